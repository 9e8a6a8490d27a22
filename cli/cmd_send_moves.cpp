// marldesk-cli send-moves XKFILE [--to ADDRESS] [--smtp URL] [--from ADDRESS] [--subject TEXT]
// [--password-stdin] [--force]: saves the moves file as save-moves does and sends it to the
// moderator, over the mail server or through the desktop's mail program (core/document/SendMoves.h).
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/document/CutTurnFile.h"
#include "core/document/DocumentLifecycle.h"
#include "core/document/SendMoves.h"
#include "core/support/Profile.h"

namespace marl::cli {
namespace {

// Builds a mail request from the profile, the turn and the command line and hands it to
// sendMoves(). The profile gives the mail settings and, once the turn is open and its game number
// known, the settings of that game. Options then replace single values in these local copies.
// sendMovesRequest() has to come after the last replacement, since the sending works from the
// request, and the password is added to it afterwards. An unknown argument or a bad server URL
// ends the run before the turn is opened.
constexpr const char* kPasswordVariable = "MARLDESK_SMTP_PASSWORD";

int runSendMoves(const std::vector<std::string>& args)
{
    std::string turnFile, to, smtp, from, subject;
    // The have flags tell an empty value from a missing option: --subject "" replaces the
    // profile's subject with an empty one, while an empty --to, which has no flag, leaves the
    // profile's address in place.
    bool haveSmtp = false, haveFrom = false, haveSubject = false, passwordStdin = false, force = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next argument is taken as the value whatever it looks like: --subject --force makes
        // "--force" the subject.
        bool value = i + 1 < args.size();
        if (a == "--to" || a == "--smtp" || a == "--from" || a == "--subject") {
            if (!value)
                return usageError("send-moves", a + (a == "--smtp" ? " needs a URL" : a == "--subject" ? " needs a TEXT"
                                                                                                      : " needs an ADDRESS"));
            const std::string& v = args[++i];
            if (a == "--to")
                to = v;
            else if (a == "--smtp")
                smtp = v, haveSmtp = true;
            else if (a == "--from")
                from = v, haveFrom = true;
            else
                subject = v, haveSubject = true;
        } else if (a == "--password-stdin") {
            passwordStdin = true;
        } else if (a == "--force") {
            force = true;
        } else if (turnFile.empty() && !isOption(a)) {
            turnFile = a;
        } else {
            return usageError("send-moves", unexpected(a));
        }
    }
    if (turnFile.empty())
        return usageError("send-moves", "missing XKFILE");

    Profile profile(profilePath());
    MailSettings mail = readMailSettings(profile);
    if (haveSmtp) {
        SmtpUrl url = parseSmtpUrl(smtp);
        if (!url.problem.empty())
            return usageError("send-moves", "--smtp: " + url.problem);
        // The server from the URL replaces the profile's as a whole, not field by field, and
        // sending by server is turned on whatever the profile says.
        mail.server = url.server;
        mail.useServer = true;
    }
    if (haveFrom)
        mail.playerAddress = from;

    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadlessWithDefaults(turnFile, ui);
    if (!doc)
        return 1;
    GameMailSettings game = readGameMailSettings(profile, doc->gameNumber);
    if (!to.empty())
        game.moderatorAddress = to;
    if (haveSubject)
        game.subject = subject;
    SendMovesRequest request = sendMovesRequest(*doc, mail, game);

    // The password never comes from the command line, where every user of the computer sees it.
    if (!request.server.host.empty() && !request.server.user.empty()) {
        // Standard input wins over the environment when both are there. Without a host and a user
        // this block is skipped and --password-stdin reads nothing.
        if (passwordStdin) {
            std::getline(std::cin, request.password);
            // getline() drops the newline but keeps the carriage return of a CRLF line, which
            // would otherwise become part of the password.
            if (!request.password.empty() && request.password.back() == '\r')
                request.password.pop_back();
        } else if (const char* env = std::getenv(kPasswordVariable)) {
            request.password = env;
        } else {
            return usageError("send-moves", std::string("the mail server's password is read from ") + kPasswordVariable +
                                                " or, with --password-stdin, from standard input");
        }
    }
    if (!force && !confirmCutTurnSave(*doc, CutTurnSave::MovesFile, movesFilePath(doc->pathName)))
        return 1;
    SendMovesResult result = sendMoves(*doc, request, curlMailTransport(), runProgram);
    switch (result.outcome) {
    case SendMovesOutcome::Sent:
        std::printf("%s sent to %s through %s\n", result.movesPath.c_str(), request.to.c_str(),
                    serverName(request.server).c_str());
        return 0;
    // Status 0 means here that the mail program was given the message, not that the message has
    // gone out.
    case SendMovesOutcome::MailProgram:
        std::printf("%s handed to the mail program for %s\n", result.movesPath.c_str(), request.to.c_str());
        return 0;
    default: return 1;
    }
}

const CommandRegistration registration("send-moves",
                                       "XKFILE [--to ADDRESS] [--smtp URL] [--from ADDRESS] [--subject TEXT] [--password-stdin] [--force]    save the moves file and send it to the moderator",
                                       runSendMoves);

}  // namespace
}  // namespace marl::cli
