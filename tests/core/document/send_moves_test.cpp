// Send Moves: the moves file saved, then sent as an attachment of its exact bytes to a mail
// server on 127.0.0.1 (aiosmtpd) or handed to the mail program; what is refused before anything
// is saved, and what a failed send leaves (the file saved, the document as the save left it).
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "core/document/DocumentLifecycle.h"
#include "core/document/SendMoves.h"
#include "core/formats/MovesFile.h"
#include "core/formats/OpenDocument.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/model/ResultsOptions.h"
#include "core/orders/Diplomacy.h"
#include "core/support/UserInterface.h"
#include "tests/support/AllyFixtures.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

// Counts the messages it is given and delivers none of them.
class RecordingTransport : public MailTransport {
public:
    // Zero after a test shows that the message never got as far as the transport.
    int calls = 0;
    // Reports success, so a request that wrongly gets this far shows up in the outcome as well as
    // in the count.
    MailDelivery send(const SmtpServer&, const std::string&, const std::string&, const std::vector<std::string>&,
                      const std::string&) override
    {
        ++calls;
        return {true, {}, false};
    }
};

// Each test starts with a turn opened from disk and one unsaved change, then calls sendMoves with
// a transport and a function that runs the mail program. What counts afterwards is the outcome,
// the moves file on disk, the modified flag and the messages recorded by ui.
class SendMovesTest : public ::testing::Test {
protected:
    // Comes first because the paths below are built from it, and so that the folder outlives the
    // document.
    testing::TempDir dir;
    RecordingUserInterface ui;
    OpenContext context;
    ResultsOptions options;
    std::string turnFile = (dir / "XK12T5.K3").string();
    // The moves file lies beside the turn file, with QV in place of XK in its name.
    std::string movesFile = (dir / "QV12T5.K3").string();
    std::unique_ptr<GameDocument> doc;

    void SetUp() override
    {
        testing::writeFile(turnFile, testing::turnFileBytes(testing::playerTurnForMerge()));
        doc = std::make_unique<GameDocument>(ui);
        ASSERT_TRUE(openDocument(*doc, turnFile, context, options));
        setPathName(*doc, turnFile, false, context);
        // A change to send: a message to the moderator with a letter outside ASCII.
        MessageSlots slots;
        // The literal is split because a hex escape takes every hex digit that follows: without
        // the break, the e would be read as part of \xdf.
        slots[0] = "Gr\xfc\xdf" "e from the north.";
        ASSERT_TRUE(applyMessages(*doc, slots));
        ASSERT_TRUE(doc->IsModified());
        // Drops whatever opening the turn reported, so the tests count only the messages of
        // sendMoves.
        ui.messages.clear();
    }

    SendMovesRequest smtpRequest(int port, const std::string& user = "", const std::string& password = "")
    {
        SendMovesRequest r;
        r.to = "gm12@moderator.test";
        r.subject = movesSubject(kDefaultMovesSubject, doc->gameNumber, doc->turn, doc->kingNumber);
        r.playerAddress = "king3@player.test";
        r.server = {"127.0.0.1", port, SmtpSecurity::None, user};
        r.password = password;
        return r;
    }

    // Works on its own copy, so it can wrap smtpRequest() directly in a table of cases.
    static SendMovesRequest startTls(SendMovesRequest r)
    {
        r.server.security = SmtpSecurity::StartTls;
        return r;
    }

    // Stands in for the mail program where it must not be started. ADD_FAILURE is used because the
    // fatal ASSERT macros return without a value and cannot stand in a function that returns one.
    static ProgramRun noMailProgram(const std::vector<std::string>&)
    {
        ADD_FAILURE() << "the mail program was started";
        return {};
    }
};

TEST_F(SendMovesTest, TheServerReceivesTheMovesFilesExactBytesWithACopyToThePlayer)
{
    // The sink asks for this login, so the test also covers a password sent to the local machine
    // without encryption.
    testing::SmtpSink sink("king3", "s3cret");
    ASSERT_GT(sink.port(), 0) << sink.problem();
    SendMovesResult result = sendMoves(*doc, smtpRequest(sink.port(), "king3", "s3cret"), curlMailTransport(), noMailProgram);

    ASSERT_EQ(result.outcome, SendMovesOutcome::Sent) << (ui.messages.empty() ? "" : ui.messages.back().text);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(doc->IsModified());
    const std::string saved = readFile(movesFile);
    ASSERT_NE(saved.find("\r\n"), std::string::npos);
    ASSERT_NE(saved.find("Gr\xfc\xdf" "e"), std::string::npos);  // Windows-1252, as the moderator reads it

    std::vector<testing::ReceivedMail> mails = sink.received();
    ASSERT_EQ(mails.size(), 1u);
    // Compared byte for byte with the file on disk, so a changed line end or a recoded letter
    // would fail here.
    EXPECT_EQ(testing::attachmentOf(mails[0].bytes), saved);
    EXPECT_EQ(mails[0].from, "king3@player.test");
    // The player's copy is a second recipient of the same mail, not a mail of its own, which is
    // why only one mail arrived.
    EXPECT_EQ(mails[0].recipients, (std::vector<std::string>{"gm12@moderator.test", "king3@player.test"}));
    EXPECT_NE(mails[0].bytes.find("\r\nSubject: Moves game 12 turn 5 kingdom 3\r\n"), std::string::npos);
    EXPECT_NE(mails[0].bytes.find("filename=\"QV12T5.K3\""), std::string::npos);
    ASSERT_FALSE(ui.statusTexts.empty());
    EXPECT_EQ(ui.statusTexts.back(), "QV12T5.K3 sent to gm12@moderator.test, a copy to king3@player.test");
}

TEST_F(SendMovesTest, AFailedSendNamesTheServerAndTheReasonAndKeepsTheSavedFile)
{
    testing::SmtpSink sink("king3", "s3cret");
    ASSERT_GT(sink.port(), 0) << sink.problem();
    // Nothing listens on this port, so the connection itself fails.
    const int down = testing::unusedPort();
    struct Case {
        const char* what;
        SendMovesRequest request;
        const char* reason;
        // True only for the rejected password, so a caller can tell a wrong login from a server
        // that is down or lacks STARTTLS.
        bool loginRefused;
    };
    const Case cases[] = {
        {"server down", smtpRequest(down, "king3", "s3cret"), "Couldn't connect to server", false},
        {"wrong password", smtpRequest(sink.port(), "king3", "wrong"), "Login denied", true},
        // STARTTLS asked of a server that does not offer it: nothing goes out unencrypted, the
        // password least of all.
        {"no STARTTLS", startTls(smtpRequest(sink.port(), "king3", "s3cret")), "STARTTLS", false},
    };
    // Taken before any send, as the text each case must find both in the saved file and in the
    // document.
    const std::string movesBefore = buildMovesFile(*doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round saves the file and clears the modified flag, so all three are reset here;
        // otherwise the results of the case before could satisfy the checks below.
        ui.messages.clear();
        fs::remove(movesFile);
        doc->SetModifiedFlag(true);

        SendMovesResult result = sendMoves(*doc, c.request, curlMailTransport(), noMailProgram);
        EXPECT_EQ(result.outcome, SendMovesOutcome::NotSent);
        EXPECT_EQ(result.loginRefused, c.loginRefused);
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& text = ui.messages[0].text;
        EXPECT_EQ(ui.messages[0].caption, kSendMovesCaption);
        EXPECT_NE(text.find("Cannot send the moves through the mail server 127.0.0.1:" +
                            std::to_string(c.request.server.port) + ": "),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_NE(text.find("Your moves are saved in"), std::string::npos) << text;
        // Saved as Save Moves saves, and the orders are those the player entered.
        EXPECT_EQ(readFile(movesFile), movesBefore);
        EXPECT_EQ(buildMovesFile(*doc), movesBefore);
        EXPECT_FALSE(doc->IsModified());
    }
    // The sink was reachable in two of the cases, and still no mail got through to it.
    EXPECT_TRUE(sink.received().empty());
}

// Every case spoils one field of a request that is otherwise complete, so the text in the message
// can be traced to that field.
TEST_F(SendMovesTest, AWrongRequestIsRefusedBeforeAnythingIsSaved)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(SendMovesRequest&);
        const char* says;
    };
    const Case cases[] = {
        {"no moderator", [](SendMovesRequest& r) { r.to.clear(); }, "No moderator's address"},
        {"header in the address", [](SendMovesRequest& r) { r.to = "gm@x.test\r\nBcc: spy@x.test"; }, "line break"},
        {"header in the subject", [](SendMovesRequest& r) { r.subject = "Moves\r\nBcc: spy@x.test"; }, "line break"},
        {"header in the copy", [](SendMovesRequest& r) { r.playerAddress = "me@x.test\nBcc: spy@x.test"; }, "line break"},
        {"an option for the mail program", [](SendMovesRequest& r) { r.to = "--utf8@x.test"; }, "begins with '-'"},
        {"password in the clear",
         [](SendMovesRequest& r) { r.server.host = "mail.example.org"; },
         "the password would cross the network unencrypted to mail.example.org"},
        {"server without a sender", [](SendMovesRequest& r) { r.playerAddress.clear(); }, "needs your own address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        // No server has to listen on 2525, because the transport below opens no connection.
        SendMovesRequest request = smtpRequest(2525, "king3", "s3cret");
        c.change(request);
        // Made anew for each case so that its count starts at zero.
        RecordingTransport transport;
        SendMovesResult result = sendMoves(*doc, request, transport, noMailProgram);
        EXPECT_EQ(result.outcome, SendMovesOutcome::Refused);
        EXPECT_EQ(transport.calls, 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find(c.says), std::string::npos) << ui.messages[0].text;
        EXPECT_NE(ui.messages[0].text.find("Nothing has been saved or sent."), std::string::npos);
        // The missing file and the flag still set show that the checks come before the save. They
        // also leave the document ready for the next case without a reset.
        EXPECT_FALSE(fs::exists(movesFile));
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(SendMovesTest, WithoutAServerTheMailProgramGetsTheSavedFileAsAnArgument)
{
    SendMovesRequest request = smtpRequest(0);
    // The empty host is what selects the mail program. The player's address may then be empty too,
    // though sending through a server refuses that.
    request.server.host.clear();
    request.playerAddress.clear();
    request.subject = "Moves; rm -rf ~ $(reboot) `x` 'q' \"d\"";  // an argument, never shell text
    std::vector<std::string> seen;
    RecordingTransport transport;
    // Captures the arguments instead of starting anything, and reports a program that started and
    // ended with status 0, which counts as success.
    SendMovesResult result = sendMoves(*doc, request, transport, [&](const std::vector<std::string>& argv) {
        seen = argv;
        EXPECT_TRUE(fs::exists(movesFile));  // saved before the mail program sees it
        ProgramRun run;
        run.started = true;
        run.exitStatus = 0;
        return run;
    });
    EXPECT_EQ(result.outcome, SendMovesOutcome::MailProgram);
    EXPECT_EQ(transport.calls, 0);
    // The subject must come through as a single element, unchanged, and the moderator's address
    // stands last, after the options.
    EXPECT_EQ(seen, (std::vector<std::string>{"xdg-email", "--subject", request.subject, "--attach",
                                              result.movesPath, "gm12@moderator.test"}));
    EXPECT_EQ(fs::path(result.movesPath), fs::path(movesFile));
    EXPECT_FALSE(doc->IsModified());

    // A desktop without a mail program: the player is told, the file stays saved.
    ui.messages.clear();
    // The document has no unsaved change by now, and sending it again is still allowed. A program
    // that started but ended with a status other than 0 counts as not sent.
    result = sendMoves(*doc, request, transport, [](const std::vector<std::string>&) {
        ProgramRun run;
        run.started = true;
        run.exitStatus = 3;
        return run;
    });
    EXPECT_EQ(result.outcome, SendMovesOutcome::NotSent);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("xdg-email ended with status 3 (no mail program is set up on this desktop)"),
              std::string::npos)
        << ui.messages[0].text;
    EXPECT_TRUE(fs::exists(movesFile));

    // A desktop without xdg-email at all.
    ui.messages.clear();
    // Takes the arguments by value so that the program's name can be replaced, then calls the real
    // runProgram; the reason in the message is thus the system's own.
    result = sendMoves(*doc, request, transport, [](std::vector<std::string> argv) {
        argv[0] = "marldesk-no-such-program";
        return runProgram(argv);
    });
    EXPECT_EQ(result.outcome, SendMovesOutcome::NotSent);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("The desktop's mail program could not be started (marldesk-no-such-program "
                                       "could not be started: No such file or directory)."),
              std::string::npos)
        << ui.messages[0].text;
}

// Calls the transport directly, without sendMoves and its checks, so the transport must refuse by
// itself. The reason has to speak of encryption, since a mere failure to connect would also leave
// ok false.
TEST(CurlMailTransport, RefusesToSendAPasswordInTheClearWhoeverAsks)
{
    MailDelivery d = curlMailTransport().send({"mail.example.org", 25, SmtpSecurity::None, "me"}, "s3cret", "me@x.test",
                                              {"gm@x.test"}, "Subject: x\r\n\r\nx\r\n");
    EXPECT_FALSE(d.ok);
    EXPECT_NE(d.reason.find("unencrypted"), std::string::npos) << d.reason;
}

TEST(RunProgram, RunsAnArgumentListWithoutAShell)
{
    testing::TempDir dir;
    const std::string out = (dir / "args").string();
    // Each argument reaches the program as it is, blanks and shell characters included.
    ProgramRun run = runProgram({"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b", "$(false)", ";x"});
    EXPECT_TRUE(run.ok()) << run.problem;
    EXPECT_EQ(readFile(out), "a b|$(false)|;x|");
    EXPECT_EQ(runProgram({"/bin/sh", "-c", "exit 3"}).exitStatus, 3);
    // Started without waiting, then asked until it has ended (at most ten seconds).
    ProgramStart started = startProgram({"/bin/sh", "-c", "exit 4"});
    ASSERT_GT(started.pid, 0) << started.problem;
    ProgramRun ended;
    // 1000 rounds of 10000 microseconds make the ten seconds. The loop stops as soon as
    // programEnded reports the end and has filled in ended.
    for (int i = 0; i < 1000 && !programEnded(started.pid, ended); ++i)
        ::usleep(10000);
    EXPECT_TRUE(ended.started);
    EXPECT_EQ(ended.exitStatus, 4);
    // A program that cannot be started is known at once, by a pid of 0, although startProgram does
    // not wait for the program to end.
    EXPECT_EQ(startProgram({"marldesk-no-such-program"}).pid, 0);
    ProgramRun missing = runProgram({"marldesk-no-such-program"});
    EXPECT_FALSE(missing.started);
    EXPECT_NE(missing.problem.find("marldesk-no-such-program could not be started"), std::string::npos);
}

}  // namespace
}  // namespace marl
