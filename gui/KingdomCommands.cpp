/*
 * Carries out the kingdom commands by passing a document's data to a dialog and the accepted
 * answer back to the core. installKingdomCommands wraps each action so that it finds the active
 * document when it is triggered, then calls the matching function. Treaties and votes are applied
 * here after the dialog closes, while the message, comment and ability dialogs store their own
 * results on OK.
 */
#include "gui/KingdomCommands.h"

#include <QAction>

#include "core/model/GameDocument.h"
#include "core/model/ResultsOptions.h"
#include "core/orders/Diplomacy.h"
#include "core/orders/MoveAnalysis.h"
#include "core/orders/NewKing.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DiplomacyDialogs.h"
#include "gui/MainWindow.h"
#include "gui/NewAbilitiesDialog.h"

namespace marl::gui {
namespace {

// `kind` selects the caption, the kings marked at the start and the change applied, so both treaty
// commands share one path. Cancelling returns before applyTreaty.
void onTreaty(QWidget* parent, GameDocument& doc, TreatyKind kind)
{
    std::vector<KingEntry> entries = treatyList(doc);
    KingNamesDialog dialog(QString::fromLatin1(treatyCaption(kind)), entries, treatyPreselection(doc, kind), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    applyTreaty(doc, kind, dialog.selectedKingdoms());
}

}  // namespace

void onCheckActions(GameDocument& doc) { checkForActionErrors(doc); }

void onTreatWithKings(QWidget* parent, GameDocument& doc) { onTreaty(parent, doc, TreatyKind::Treat); }
void onBreakWithKings(QWidget* parent, GameDocument& doc) { onTreaty(parent, doc, TreatyKind::Break); }

void onVote(QWidget* parent, GameDocument& doc)
{
    // Without a vote there is nobody to choose, so the command switches the call for a vote on or
    // off and opens no dialog.
    if (!voteIsHeld(doc)) {
        toggleCallForVote(doc);
        return;
    }
    VoteDialog dialog(voteList(doc), voteSelection(doc), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    applyVote(doc, dialog.chosenKingdom());
}

void onSendMessage(QWidget* parent, GameDocument& doc)
{
    SendMessageDialog dialog(doc, parent);
    dialog.exec();  // OK has copied the changed messages back
}

void onSetNewAbilities(QWidget* parent, GameDocument& doc, const ResultsOptions& options)
{
    // Tested here as well as in kingdomCommandEnabled, so a direct call opens no dialog either.
    if (!canSetNewAbilities(doc))
        return;
    NewAbilitiesDialog dialog(doc, options, parent);
    dialog.exec();  // OK has stored the new king
}

void installKingdomCommands(MainWindow& frame, const std::function<void(int, std::function<void()>)>& handle)
{
    // The handlers run after this function has returned, so they copy this pointer; the frame must
    // outlive them.
    MainWindow* f = &frame;
    auto withDocument = [f](auto run) {
        return [f, run] {
            // Looked up at each run, so a command follows a change of the active document and does
            // nothing when there is none.
            if (GameDocument* doc = f->activeDocument())
                run(*doc);
        };
    };
    handle(cmd::CheckActions, withDocument([](GameDocument& doc) { onCheckActions(doc); }));
    handle(cmd::TreatWithKings, withDocument([f](GameDocument& doc) { onTreatWithKings(f, doc); }));
    handle(cmd::BreakWithKings, withDocument([f](GameDocument& doc) { onBreakWithKings(f, doc); }));
    handle(cmd::Vote, withDocument([f](GameDocument& doc) { onVote(f, doc); }));
    handle(cmd::SendMessage, withDocument([f](GameDocument& doc) { onSendMessage(f, doc); }));
    handle(cmd::ModeratorComments, withDocument([f](GameDocument& doc) {
        ModeratorCommentsDialog dialog(doc, f);
        dialog.exec();  // OK has stored changed comments
    }));
    handle(cmd::NewAbilities, withDocument([f](GameDocument& doc) {
        Application* app = Application::instance();
        // The settings are read at each run, so later changes count; without an Application the
        // default options serve.
        onSetNewAbilities(f, doc, app ? resultsOptions(app->settings()) : ResultsOptions{});
    }));
}

bool kingdomCommandEnabled(int id, const GameDocument* doc)
{
    if (id == cmd::NewAbilities)
        return doc != nullptr && canSetNewAbilities(*doc);
    // The other commands stay enabled even without a document; their handlers then do nothing.
    return true;
}

}  // namespace marl::gui
