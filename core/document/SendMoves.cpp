/*
 * Checks a request to mail the moves, saves the moves file and passes it on by mail. The settings
 * and the game's numbers are first made into a request, whose empty server host means the
 * desktop's mail program and a filled one means SMTP. Sending stops at the first step that fails,
 * tells the player why and returns how far it came. The request is checked before the save, so a
 * wrong address or server leaves the files and the document alone.
 */
#include "core/document/SendMoves.h"

#include <chrono>
#include <random>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/MovesFileName.h"
#include "core/model/GameDocument.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/MailMessage.h"
#include "core/support/MessageText.h"
#include "core/support/UserInterface.h"

namespace marl {
namespace {

// Returns the whole path when it has no slash: both 'a/b' and 'b' give 'b'.
std::string fileNameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void tell(GameDocument& doc, const std::string& text)
{
    doc.ui().messageBox(text, kSendMovesCaption, MessageIcon::None, MessageButtons::Ok);
}

}  // namespace

SendMovesRequest sendMovesRequest(const GameDocument& doc, const MailSettings& mail, const GameMailSettings& game)
{
    return sendMovesRequest(mail, game, doc.gameNumber, doc.turn, doc.kingNumber);
}

// The password is not filled in here; a caller using a server that needs one must set it before
// sending.
SendMovesRequest sendMovesRequest(const MailSettings& mail, const GameMailSettings& game, int gameNumber, int turn,
                                  int kingdom)
{
    SendMovesRequest r;
    r.to = game.moderatorAddress;
    r.subject = movesSubject(game.subject.empty() ? kDefaultMovesSubject : std::string_view(game.subject), gameNumber,
                             turn, kingdom);
    r.playerAddress = mail.playerAddress;
    // Otherwise the server keeps its default, even if the settings still name one, so switching
    // the option off is enough to change the route.
    if (mail.useServer)
        r.server = mail.server;
    return r;
}

// The first problem found is the one returned. The player's own address may be missing only
// without a server, but one that is given is checked on both routes.
std::string sendMovesProblem(const SendMovesRequest& request)
{
    if (request.to.empty())
        return "No moderator's address is set up for this game.";
    if (std::string p = addressProblem(request.to); !p.empty())
        return format("The moderator's address '%s' cannot be used: %s.", request.to.c_str(), p.c_str());
    if (std::string p = headerTextProblem(request.subject); !p.empty())
        return format("The subject cannot be used: %s.", p.c_str());
    bool smtp = !request.server.host.empty();
    if (smtp && request.playerAddress.empty())
        return "Sending through a mail server needs your own address (the sender and the copy).";
    if (!request.playerAddress.empty())
        if (std::string p = addressProblem(request.playerAddress); !p.empty())
            return format("Your address '%s' cannot be used: %s.", request.playerAddress.c_str(), p.c_str());
    if (smtp)
        if (std::string p = smtpServerProblem(request.server); !p.empty())
            return format("The mail server %s cannot be used: %s.", serverName(request.server).c_str(), p.c_str());
    return {};
}

std::vector<std::string> mailProgramArguments(const SendMovesRequest& request, const std::string& movesPath)
{
    // The address comes last, after every option, and may not begin with '-' (sendMovesProblem).
    return {"xdg-email", "--subject", request.subject, "--attach", movesPath, request.to};
}

// Tells three cases apart: the program never started, it has a negative status and so only
// run.problem to explain it, or it ended with a code. Codes other than 1 to 5 keep the general
// reason.
std::string mailProgramFailureText(const ProgramRun& run)
{
    if (!run.started)
        return format("The desktop's mail program could not be started (%s).", run.problem.c_str());
    if (run.exitStatus < 0)
        return format("The desktop's mail program failed (%s).", run.problem.c_str());
    const char* reason = "it failed";
    switch (run.exitStatus) {
    case 1: reason = "it did not understand its command line"; break;
    case 2: reason = "the moves file could not be found"; break;
    case 3: reason = "no mail program is set up on this desktop"; break;
    case 4: reason = "the mail program failed"; break;
    case 5: reason = "it has no permission to read the moves file"; break;
    default: break;
    }
    return format("The desktop's mail program could not take the moves: xdg-email ended with status %d (%s).",
                  run.exitStatus, reason);
}

MailMessage movesMessage(const SendMovesRequest& request, const std::string& movesFileName, const std::string& bytes)
{
    MailMessage m;
    m.from = request.playerAddress;
    m.to = {request.to};
    // A player who is also the moderator gets no copy, which would put the same address among the
    // recipients twice.
    if (!request.playerAddress.empty() && request.playerAddress != request.to)
        m.cc = {request.playerAddress};
    m.subject = request.subject;
    m.text = format("The moves file %s is attached.\n", movesFileName.c_str());
    m.attachmentName = movesFileName;
    m.attachment = bytes;
    return m;
}

// The outcome starts as Refused and is moved on as the steps succeed, so each early return reports
// the stage reached.
SendMovesResult sendMoves(GameDocument& doc, const SendMovesRequest& request, MailTransport& transport,
                          const MailProgramStarter& startMailProgram)
{
    SendMovesResult result;
    if (std::string problem = sendMovesProblem(request); !problem.empty()) {
        tell(doc, problem + "\r\nNothing has been saved or sent.");
        return result;
    }
    // Found by the same function saveMovesFile uses, so it names the file about to be written,
    // including an existing one whose name differs in case.
    result.movesPath = movesFilePath(doc.pathName);
    if (!saveMovesFile(doc, doc.pathName)) {
        result.outcome = SendMovesOutcome::NotSaved;
        return result;
    }
    // Set before either route is tried, so the failures below report a file that is saved but not
    // sent.
    result.outcome = SendMovesOutcome::NotSent;
    const std::string shownPath = filePathText(result.movesPath);
    const std::string name = fileNameOf(result.movesPath);

    if (request.server.host.empty()) {
        ProgramRun run = startMailProgram(mailProgramArguments(request, result.movesPath));
        if (!run.ok()) {
            tell(doc, mailProgramFailureText(run) + format("\r\nYour moves are saved in %s.", shownPath.c_str()));
            return result;
        }
        // Kept apart from Sent, because handing the file over does not show that the mail has
        // left.
        result.outcome = SendMovesOutcome::MailProgram;
        doc.ui().statusText(format("%s handed to the mail program for %s", name.c_str(), request.to.c_str()));
        return result;
    }

    // The attachment is taken from the disk, so what is sent is what the saved file holds.
    std::optional<std::string> bytes = readFileBytes(result.movesPath);
    if (!bytes) {
        tell(doc, format("Cannot read the saved moves file %s back to send it.", shownPath.c_str()));
        return result;
    }
    MailMessage message = movesMessage(request, name, *bytes);
    // The finished message is checked before the server is contacted; the moves are saved by now,
    // so the text says where.
    if (std::string problem = mailMessageProblem(message); !problem.empty()) {
        tell(doc, format("The moves cannot be sent: %s.\r\nYour moves are saved in %s.", problem.c_str(),
                         shownPath.c_str()));
        return result;
    }
    std::random_device random;
    // Two random values of eight hex digits each make a 16-digit tag; 0x1a becomes 0000001a. The
    // boundary and the message's identifier share it.
    std::string tag = format("%08x%08x", random(), random());
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // The part after the '@' of the player's address, which sendMovesProblem requires to be
    // present on this route.
    std::string host = request.playerAddress.substr(request.playerAddress.find('@') + 1);
    std::string bytesOut = composeMailMessage(message, mailDate(now.count()), "=_marldesk_" + tag,
                                              format("marldesk.%s.%s@%s", tag.c_str(), name.c_str(), host.c_str()));

    // The transport is given its recipients as a list of their own, so the copy's address has to
    // be added to the moderator's here.
    std::vector<std::string> recipients = message.to;
    recipients.insert(recipients.end(), message.cc.begin(), message.cc.end());
    // No return stands between the two cursor calls, so a refused delivery restores the cursor as
    // well.
    doc.ui().beginWaitCursor();
    MailDelivery delivery = transport.send(request.server, request.password, request.playerAddress, recipients, bytesOut);
    doc.ui().endWaitCursor();
    if (!delivery.ok) {
        // Passed on separately from the outcome, so the caller can tell a refused login from other
        // failures.
        result.loginRefused = delivery.loginRefused;
        tell(doc, format("Cannot send the moves through the mail server %s: %s.\r\nYour moves are saved in %s.",
                         serverName(request.server).c_str(), delivery.reason.c_str(), shownPath.c_str()));
        return result;
    }
    result.outcome = SendMovesOutcome::Sent;
    // On this route the player's address is never empty, so a missing copy means that it equals
    // the moderator's.
    if (message.cc.empty())
        doc.ui().statusText(format("%s sent to %s", name.c_str(), request.to.c_str()));
    else
        doc.ui().statusText(format("%s sent to %s, a copy to %s", name.c_str(), request.to.c_str(),
                                   request.playerAddress.c_str()));
    return result;
}

}  // namespace marl
