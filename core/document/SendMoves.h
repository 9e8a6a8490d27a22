#pragma once
// Send Moves: the moves file saved as Save Moves saves it, then sent to the moderator as an
// attachment of its exact bytes, either over the player's outgoing mail server (with a copy to
// the player) or handed to the desktop's mail program (xdg-email) to send.
#include <functional>
#include <string>
#include <vector>

#include "core/document/MailTransport.h"
#include "core/support/MailMessage.h"
#include "core/support/MailSettings.h"
#include "core/support/RunProgram.h"

namespace marl {

class GameDocument;

inline constexpr std::string_view kSendMovesCaption = "Send Moves";

struct SendMovesRequest {
    std::string to;             // the moderator's address
    std::string subject;        // as sent (movesSubject already applied)
    std::string playerAddress;  // the sender over SMTP and the copy's receiver; may be empty for xdg-email
    SmtpServer server;          // host empty: through the mail program
    std::string password;       // of server.user
};

// The request for the document from the settings: the game's moderator and subject pattern, and
// the mail server when the player chose to send through it.
SendMovesRequest sendMovesRequest(const GameDocument& doc, const MailSettings& mail, const GameMailSettings& game);
SendMovesRequest sendMovesRequest(const MailSettings& mail, const GameMailSettings& game, int gameNumber, int turn,
                                  int kingdom);

// Why the request cannot be sent (an address, the subject, the server), or empty.  Checked before
// anything is saved.
std::string sendMovesProblem(const SendMovesRequest& request);

// The mail program's command line: xdg-email --subject SUBJECT --attach FILE ADDRESS.
std::vector<std::string> mailProgramArguments(const SendMovesRequest& request, const std::string& movesPath);
// What the player is told when xdg-email ended with `status` (its documented exit codes).
std::string mailProgramFailureText(const ProgramRun& run);

// The message sent over SMTP for the saved moves file's bytes.
MailMessage movesMessage(const SendMovesRequest& request, const std::string& movesFileName, const std::string& bytes);

enum class SendMovesOutcome {
    Refused,      // the request was wrong: nothing saved, nothing sent
    NotSaved,     // the moves file could not be written (the save said why)
    NotSent,      // saved, but the server or the mail program failed
    Sent,         // delivered to the server
    MailProgram,  // handed to the mail program
};

struct SendMovesResult {
    SendMovesOutcome outcome = SendMovesOutcome::Refused;
    std::string movesPath;      // the file saved
    bool loginRefused = false;  // the server refused the login (the caller forgets the password)
};

// How the mail program is started: returns what became of it.  The GUI starts it without
// waiting; the command-line tool runs it to its end (runProgram).
using MailProgramStarter = std::function<ProgramRun(const std::vector<std::string>& argv)>;

// Checks the request, saves the moves file (saveMovesFile: the file, the clipboard, the modified
// mark), reads the saved bytes back and sends them.  Every refusal and failure is shown through
// doc.ui() under kSendMovesCaption, naming the server or the program and the reason; a failure
// after the save leaves the document as the save left it.  A success is told in the status bar.
SendMovesResult sendMoves(GameDocument& doc, const SendMovesRequest& request, MailTransport& transport,
                          const MailProgramStarter& startMailProgram);

}  // namespace marl
