// marldesk-cli send-moves: to the tests' mail server on 127.0.0.1 (the password from the
// environment or standard input, never the command line), a refused login, and the desktop's
// mail program stood in for by a script earlier on the PATH that records its arguments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/cli/CliRun.h"
#include "tests/support/AllyFixtures.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

namespace fs = std::filesystem;
using marl::testing::CliRun;
using marl::testing::quoted;
using marl::testing::readFile;
using marl::testing::runCli;
using marl::testing::TempDir;

using marl::testing::ScopedEnv;

// Each test gets a folder of its own with one turn file in it. The file names stand for game 12,
// turn 5 and kingdom 3, the numbers that come back in the subject lines.
class CliSendMoves : public ::testing::Test {
protected:
    TempDir dir;
    // Both paths are built from dir, so they have to stay below it: members are initialised in the
    // order of their declaration.
    fs::path turnFile = dir / "XK12T5.K3";
    fs::path movesFile = dir / "QV12T5.K3";
    // The password variable of whoever runs the tests is cleared, because the case that is refused
    // for want of a password would otherwise find one. A test that needs it sets it through
    // ScopedEnv.
    void SetUp() override
    {
        testing::writeFile(turnFile, testing::turnFileBytes(testing::playerTurnForMerge()));
        ::unsetenv("MARLDESK_SMTP_PASSWORD");
    }
    // Only the path is quoted. The rest goes in as it is, so a test can write its own quotes and
    // even a redirection from a file.
    std::string args(const std::string& rest) { return "send-moves " + quoted(turnFile) + " " + rest; }
};

TEST_F(CliSendMoves, SendsTheMovesFileToTheServerWithThePasswordFromTheEnvironmentOrStandardInput)
{
    testing::SmtpSink sink("king3", "s3cret");
    ASSERT_GT(sink.port(), 0) << sink.problem();
    const std::string smtp = "--smtp smtp+plain://king3@127.0.0.1:" + std::to_string(sink.port());
    {
        // The inner block ends the life of this variable before the second run, which then has
        // only standard input to take the password from.
        ScopedEnv password("MARLDESK_SMTP_PASSWORD", "s3cret");
        CliRun run = runCli(dir, args("--to gm12@moderator.test --from king3@player.test " + smtp));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, movesFile.string() + " sent to gm12@moderator.test through 127.0.0.1:" +
                               std::to_string(sink.port()) + "\n");
    }
    // Read now, because the second run writes the same path again.
    std::vector<std::string> saved = {readFile(movesFile)};
    // The sink is given the password without a line break, so a successful second login shows that
    // the break at the end of the file is not taken as part of it.
    testing::writeFile(dir / "password", "s3cret\n");
    CliRun run = runCli(dir, args("--to gm12@moderator.test --from king3@player.test --subject 'Game {game}' " +
                                  smtp + " --password-stdin <" + quoted(dir / "password")));
    ASSERT_EQ(run.status, 0) << run.err;
    saved.push_back(readFile(movesFile));

    std::vector<testing::ReceivedMail> mails = sink.received();
    ASSERT_EQ(mails.size(), 2u);
    for (size_t i = 0; i < mails.size(); ++i) {
        ASSERT_NE(saved[i].find("\r\n"), std::string::npos);
        EXPECT_EQ(testing::attachmentOf(mails[i].bytes), saved[i]);
        EXPECT_EQ(mails[i].recipients, (std::vector<std::string>{"gm12@moderator.test", "king3@player.test"}));
    }
    // The line breaks on both sides pin the whole header line. Without --subject the text is made
    // from game, turn and kingdom; with it, {game} becomes 12.
    EXPECT_NE(mails[0].bytes.find("\r\nSubject: Moves game 12 turn 5 kingdom 3\r\n"), std::string::npos);
    EXPECT_NE(mails[1].bytes.find("\r\nSubject: Game 12\r\n"), std::string::npos);
}

TEST_F(CliSendMoves, FailuresNameTheServerAndTheReasonAndTheMovesFileStaysSaved)
{
    testing::SmtpSink sink("king3", "s3cret");
    ASSERT_GT(sink.port(), 0) << sink.problem();
    ScopedEnv password("MARLDESK_SMTP_PASSWORD", "wrong");
    const int down = testing::unusedPort();
    struct Case {
        int port;
        const char* reason;
    };
    for (const Case& c : {Case{sink.port(), "Login denied"}, Case{down, "Couldn't connect to server"}}) {
        // The file of the previous round is removed, so that finding one below proves that this
        // run saved it although the sending failed.
        fs::remove(movesFile);
        CliRun run = runCli(dir, args("--to gm12@moderator.test --from king3@player.test --smtp smtp+plain://king3@127.0.0.1:" +
                                      std::to_string(c.port)));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("Send Moves: Cannot send the moves through the mail server 127.0.0.1:" +
                               std::to_string(c.port) + ": "),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_TRUE(fs::exists(movesFile));
    }
    EXPECT_TRUE(sink.received().empty());
}

TEST_F(CliSendMoves, WhatWouldLeakAPasswordOrInjectAHeaderIsRefused)
{
    struct Case {
        std::string arguments;
        int status;
        const char* says;
    };
    const Case cases[] = {
        // The password is never taken from the command line, nor sent unencrypted over a network.
        {"--to gm@x.test --from me@x.test --smtp smtp+plain://me@mail.example.org", 2, "unencrypted"},
        {"--to gm@x.test --from me@x.test --smtp smtps://me@mail.example.org", 2, "MARLDESK_SMTP_PASSWORD"},
        {"--to gm@x.test --password s3cret", 2, "usage: marldesk-cli send-moves"},
        {"--to 'gm@x.test\r\nBcc: spy@x.test'", 1, "line break"},
        {"--to gm@x.test --subject 'Moves\nBcc: spy@x.test'", 1, "line break"},
        {"", 1, "No moderator's address"},
    };
    for (const Case& c : cases) {
        CliRun run = runCli(dir, args(c.arguments));
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << "\n" << run.err;
        // Unlike a failed login or connection, these refusals come before the moves are saved.
        EXPECT_FALSE(fs::exists(movesFile)) << c.arguments;
    }
}

TEST_F(CliSendMoves, WithoutAServerTheMailProgramGetsTheFileTheAddressAndTheSubject)
{
    fs::create_directories(dir / "bin");
    const fs::path record = dir / "xdg-email.args";
    // The script prints each argument on a line of its own, so the record shows where one argument
    // ends and the next begins, not just their joined text.
    testing::writeFile(dir / "bin" / "xdg-email",
                       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + quoted(record) + "\n");
    fs::permissions(dir / "bin" / "xdg-email", fs::perms::owner_all);
    ScopedEnv path("PATH", (dir / "bin").string() + ":" + std::getenv("PATH"));
    // The moderator's address and subject of game 12 from the profile.
    testing::writeFile(dir / "MARLDESK.INI", "[Mail Game 12]\nModerator=gm12@moderator.test\nSubject=Orders {game}/{turn} $(reboot)\n");

    // The same empty arguments are refused in the test above; here the address comes from the
    // profile.
    CliRun run = runCli(dir, args(""));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, movesFile.string() + " handed to the mail program for gm12@moderator.test\n");
    // {game}/{turn} becomes 12/5, while $(reboot) has to arrive as plain text: a shell on the way
    // to the mail program would have replaced it.
    EXPECT_EQ(readFile(record), "--subject\nOrders 12/5 $(reboot)\n--attach\n" + movesFile.string() + "\ngm12@moderator.test\n");

    // A desktop without a mail program (xdg-email's status 3).
    testing::writeFile(dir / "bin" / "xdg-email", "#!/bin/sh\nexit 3\n");
    run = runCli(dir, args("--to other@moderator.test"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("xdg-email ended with status 3 (no mail program is set up on this desktop)"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Your moves are saved in"), std::string::npos);
}

}  // namespace
}  // namespace marl
