#include "gui/SendMovesCommand.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <map>
#include <string>

#include "core/document/CutTurnFile.h"
#include "core/document/DocumentLifecycle.h"
#include "core/document/OrdersDraft.h"
#include "core/document/SendMoves.h"
#include "core/model/GameDocument.h"
#include "core/support/MailSettings.h"
#include "core/support/UserInterface.h"
#include "gui/Application.h"
#include "gui/SendMovesDialog.h"

namespace marl::gui {
namespace {

// The passwords given while the program runs, by user, host and port.  Never written anywhere.
std::map<std::string, std::string>& passwords()
{
    static std::map<std::string, std::string> given;
    return given;
}

std::string passwordKey(const SmtpServer& s) { return s.user + "@" + serverName(s); }

// Starts xdg-email without waiting for it (a mail program may stay open until the player sends),
// its arguments byte for byte (a folder's name need not be UTF-8): a failure to start is told at
// once, a failure it reports when it ends is told then.
ProgramRun startMailProgram(Application& app, QWidget* parent, const std::vector<std::string>& argv)
{
    ProgramRun run;
    ProgramStart start = startProgram(argv);
    if (start.pid == 0) {
        run.problem = start.problem;
        return run;
    }
    run.started = true;
    run.exitStatus = 0;
    QPointer<Application> owner(&app);
    auto* watch = new QTimer(parent);
    watch->setInterval(200);
    QObject::connect(watch, &QTimer::timeout, watch, [owner, watch, pid = start.pid] {
        ProgramRun ended;
        if (!programEnded(pid, ended))
            return;
        watch->stop();
        watch->deleteLater();
        if (owner && !ended.ok())
            owner->ui().messageBox(mailProgramFailureText(ended), kSendMovesCaption, MessageIcon::None, MessageButtons::Ok);
    });
    watch->start();
    return run;
}

}  // namespace

void forgetMailPasswords() { passwords().clear(); }

void sendMovesCommand(Application& app, GameDocument& doc, QWidget* parent)
{
    if (!confirmCutTurnSave(doc, CutTurnSave::MovesFile, movesFilePath(doc.pathName)))
        return;
    Profile& profile = app.profile();
    SendMovesDialog dialog(readMailSettings(profile), readGameMailSettings(profile, doc.gameNumber), doc.gameNumber,
                           doc.turn, doc.kingNumber, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    MailSettings mail = dialog.mailSettings();
    GameMailSettings game = dialog.gameSettings();
    // The settings are kept for the next turn even when this send fails.
    writeMailSettings(profile, mail);
    writeGameMailSettings(profile, doc.gameNumber, game);

    SendMovesRequest request = sendMovesRequest(doc, mail, game);
    std::string key = passwordKey(request.server);
    if (!request.server.host.empty() && !request.server.user.empty()) {
        auto known = passwords().find(key);
        if (known == passwords().end()) {
            bool ok = false;
            QString password = QInputDialog::getText(
                parent, QStringLiteral("Send Moves"),
                QStringLiteral("Password of %1 at %2:")
                    .arg(QString::fromStdString(request.server.user), QString::fromStdString(serverName(request.server))),
                QLineEdit::Password, QString(), &ok);
            if (!ok)
                return;
            known = passwords().emplace(key, password.toStdString()).first;
        }
        request.password = known->second;
    }

    SendMovesResult result = sendMoves(doc, request, curlMailTransport(), [&](const std::vector<std::string>& argv) {
        return startMailProgram(app, parent, argv);
    });
    if (result.loginRefused)
        passwords().erase(key);  // asked again next time
    if (result.outcome == SendMovesOutcome::NotSent || result.outcome == SendMovesOutcome::Sent ||
        result.outcome == SendMovesOutcome::MailProgram)
        removeDraft(doc.pathName, draftDirectory());  // the moves file holds the orders now
}

}  // namespace marl::gui
