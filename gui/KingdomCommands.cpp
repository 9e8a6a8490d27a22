#include "gui/KingdomCommands.h"

#include <QAction>

#include "core/model/CMarlDoc.h"
#include "core/orders/Diplomacy.h"
#include "core/orders/NewKing.h"
#include "core/orders/MoveAnalysis.h"
#include "core/model/ResultsOptions.h"
#include "gui/CMainFrame.h"
#include "gui/CMarlApp.h"
#include "gui/Commands.h"
#include "gui/DiplomacyDialogs.h"
#include "gui/NewAbilitiesDialog.h"

namespace marl::gui {
namespace {

void onTreaty(QWidget* parent, CMarlDoc& doc, TreatyKind kind)
{
    std::vector<KingEntry> entries = treatyList(doc);
    CKingNamesDialog dialog(QString::fromLatin1(treatyCaption(kind)), entries, treatyPreselection(doc, kind), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    applyTreaty(doc, kind, dialog.selectedKingdoms());
}

}  // namespace

void onCheckActions(CMarlDoc& doc) { checkForActionErrors(doc); }

void onTreatWithKings(QWidget* parent, CMarlDoc& doc) { onTreaty(parent, doc, TreatyKind::Treat); }
void onBreakWithKings(QWidget* parent, CMarlDoc& doc) { onTreaty(parent, doc, TreatyKind::Break); }

void onVote(QWidget* parent, CMarlDoc& doc)
{
    if (!voteIsHeld(doc)) {
        toggleCallForVote(doc);
        return;
    }
    CVoteDialog dialog(voteList(doc), voteSelection(doc), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    applyVote(doc, dialog.chosenKingdom());
}

void onSendMessage(QWidget* parent, CMarlDoc& doc)
{
    CSendMessageDialog dialog(doc, parent);
    dialog.exec();  // OK has copied the changed messages back
}

void onSetNewAbilities(QWidget* parent, CMarlDoc& doc, const ResultsOptions& options)
{
    if (!canSetNewAbilities(doc))
        return;
    CNewAbilitiesDialog dialog(doc, options, parent);
    dialog.exec();  // OK has stored the new king
}

void installKingdomCommands(CMainFrame& frame, const std::function<void(int, std::function<void()>)>& handle)
{
    frame.action(cmd::TreatWithKings)->setStatusTip(QStringLiteral("Offer to treat with some Kings..."));
    frame.action(cmd::BreakWithKings)->setStatusTip(QStringLiteral("Break treaty with some kings..."));
    frame.action(cmd::Vote)->setStatusTip(QStringLiteral("Call for a vote, or vote for a king as appropriate"));
    frame.action(cmd::SendMessage)->setStatusTip(QStringLiteral("Send a diplomatic message to other players or the GM"));

    CMainFrame* f = &frame;
    auto withDocument = [f](auto run) {
        return [f, run] {
            if (CMarlDoc* doc = f->activeDocument())
                run(*doc);
        };
    };
    handle(cmd::CheckActions, withDocument([](CMarlDoc& doc) { onCheckActions(doc); }));
    handle(cmd::TreatWithKings, withDocument([f](CMarlDoc& doc) { onTreatWithKings(f, doc); }));
    handle(cmd::BreakWithKings, withDocument([f](CMarlDoc& doc) { onBreakWithKings(f, doc); }));
    handle(cmd::Vote, withDocument([f](CMarlDoc& doc) { onVote(f, doc); }));
    handle(cmd::SendMessage, withDocument([f](CMarlDoc& doc) { onSendMessage(f, doc); }));
    handle(cmd::NewAbilities, withDocument([f](CMarlDoc& doc) {
        CMarlApp* app = CMarlApp::instance();
        onSetNewAbilities(f, doc, app ? resultsOptions(app->settings()) : ResultsOptions{});
    }));
}

bool kingdomCommandEnabled(int id, const CMarlDoc* doc)
{
    if (id == cmd::NewAbilities)
        return doc != nullptr && canSetNewAbilities(*doc);
    return true;
}

}  // namespace marl::gui
