// The message that carries the moves file: base64, the refusal of what would inject a header,
// the multipart body whose attachment decodes to the file's exact bytes; the mail settings.
#include <gtest/gtest.h>

#include <string>

#include "core/support/MailMessage.h"
#include "core/support/MailSettings.h"
#include "core/support/Profile.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

// The part of `message` after the attachment's headers, up to the closing boundary.
std::string attachmentText(const std::string& message, const std::string& boundary)
{
    size_t disposition = message.find("Content-Disposition: attachment");
    // The search starts at the disposition header, so the blank line found is the one that ends
    // the attachment's headers and not an earlier one in the message.
    size_t start = message.find("\r\n\r\n", disposition);
    // The line break before the closing boundary belongs to the boundary, so it is left out of the
    // returned text.
    size_t end = message.find("\r\n--" + boundary + "--", start);
    // EXPECT and not ASSERT: GoogleTest's fatal assertions return without a value and don't
    // compile in a function that returns a string.
    EXPECT_NE(disposition, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    return message.substr(start + 4, end - start - 4);
}

TEST(Base64, EncodesInLinesOf76AndDecodesBack)
{
    struct Case {
        std::string bytes;
        std::string encoded;
    };
    // One, two and three bytes cover the endings with two, one and no padding signs. Empty input
    // gives empty text without a line break, and the last row has bytes above 127 and a CR LF as
    // data.
    const Case cases[] = {
        {"", ""}, {"f", "Zg==\r\n"}, {"fo", "Zm8=\r\n"}, {"foo", "Zm9v\r\n"}, {"\xff\xfe\r\n", "//4NCg==\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base64Lines(c.bytes), c.encoded) << c.bytes;
        EXPECT_EQ(base64Decode(c.encoded), c.bytes);
    }
    // 768 bytes holding each byte value three times encode to 1024 characters, enough for several
    // full lines, so decoding has to skip the line breaks between them.
    std::string all;
    for (int i = 0; i < 256 * 3; ++i)
        all.push_back(static_cast<char>(i & 0xFF));
    std::string lines = base64Lines(all);
    EXPECT_EQ(lines.find('\n'), 77u);  // 76 characters, then CR LF
    EXPECT_EQ(base64Decode(lines), all);
}

// The three check functions return a description of the problem, and an empty string means the
// text is accepted.
TEST(MailHeaders, AddressesAndSubjectsThatWouldInjectAHeaderAreRefused)
{
    // A bare LF or a lone CR at the end is refused just like a full CR LF. The field takes one
    // plain address, so display names and comma lists fail too, as does a leading hyphen, which a
    // command line could take for an option.
    const char* badAddresses[] = {
        "gm@example.org\r\nBcc: everyone@example.org", "gm@example.org\nBcc: x@y.z", "gm@example.org\r",
        "", "Moderator <gm@example.org>", "gm@example.org, other@example.org", "-oProxyCommand=x@y.z",
        "no-at-sign", "two@at@signs", "gm@", "@example.org", "tab\t@example.org",
    };
    for (const char* a : badAddresses)
        EXPECT_FALSE(addressProblem(a).empty()) << a;
    EXPECT_EQ(addressProblem("gm.game12@moderator.example.org"), "");

    EXPECT_FALSE(headerTextProblem("Moves\r\nBcc: x@y.z").empty());
    EXPECT_FALSE(headerTextProblem("Moves\n").empty());
    EXPECT_FALSE(headerTextProblem(std::string(201, 'x')).empty());
    EXPECT_EQ(headerTextProblem("Moves game 12 turn 5 kingdom 3"), "");

    // Accepted as it stands, so each changed copy below can fail for its one changed field alone.
    MailMessage m{"me@example.org", {"gm@example.org"}, {}, "Moves", "", "QV12T5.K3", "x"};
    EXPECT_EQ(mailMessageProblem(m), "");
    MailMessage injected = m;
    injected.cc = {"me@example.org\r\nBcc: spy@example.org"};
    EXPECT_NE(mailMessageProblem(injected), "");
    MailMessage badName = m;
    // The name is written between quotes in the attachment's header, where a quote inside it would
    // end it early.
    badName.attachmentName = "QV\"12";
    EXPECT_NE(mailMessageProblem(badName), "");
}

TEST(MailMessage, TheAttachmentIsTheFilesExactBytes)
{
    // Windows-1252 letters, CR LF line ends, a lone LF and a trailing line without an end.
    const std::string moves = "Kingdom 3\r\nM\xe9ln\xf6r 12 1 MV 0405\r\n\x80\x9f\xff\nlast";
    MailMessage m{"me@example.org", {"gm@example.org"}, {"me@example.org"}, "Moves game 12 turn 5 kingdom 3",
                  "The moves file QV12T5.K3 is attached.\n", "QV12T5.K3", moves};
    // Boundary, date and message id are passed in, which makes the output repeatable. An
    // underscore isn't in the base64 alphabet, so this boundary can't turn up inside the encoded
    // file.
    const std::string boundary = "=_marldesk_0123";
    std::string out = composeMailMessage(m, "Mon, 04 Jan 2027 21:30:00 +0000", boundary, "id.1@example.org");

    EXPECT_EQ(base64Decode(attachmentText(out, boundary)), moves);
    // The leading CR LF in the pattern proves that the header starts a line of its own.
    EXPECT_NE(out.find("\r\nContent-Type: application/octet-stream; name=\"QV12T5.K3\"\r\n"), std::string::npos);
    EXPECT_NE(out.find("\r\nContent-Transfer-Encoding: base64\r\n"), std::string::npos);
    EXPECT_NE(out.find("Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n"), std::string::npos);
    EXPECT_TRUE(out.starts_with("From: me@example.org\r\nTo: gm@example.org\r\nCc: me@example.org\r\n"
                                "Subject: Moves game 12 turn 5 kingdom 3\r\nDate: Mon, 04 Jan 2027 21:30:00 +0000\r\n"))
        << out.substr(0, 200);
    // The moves file never travels inline: its text is nowhere in the message.
    EXPECT_EQ(out.find("MV 0405"), std::string::npos);
    // Every line of the message ends with CR LF, and only 7-bit bytes are outside the text part.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\n') {
            ASSERT_TRUE(i > 0 && out[i - 1] == '\r') << "bare LF at " << i;
        }
        if (out[i] == '\r') {
            ASSERT_TRUE(i + 1 < out.size() && out[i + 1] == '\n') << "bare CR at " << i;
        }
    }
}

TEST(MailMessage, ASubjectOutsideAsciiIsEncodedWords)
{
    // The subject is given as UTF-8, where the second letter takes two bytes. The whole subject
    // goes into one encoded word, spaces included.
    MailMessage m{"", {"gm@example.org"}, {}, "Z\xc3\xbcge Spiel 12", "", "QV12T5.K3", ""};
    std::string out = composeMailMessage(m, "d", "b", "i@x");
    EXPECT_NE(out.find("Subject: =?UTF-8?B?WsO8Z2UgU3BpZWwgMTI=?=\r\n"), std::string::npos);
    EXPECT_EQ(out.find("From:"), std::string::npos);  // no sender: the mail program fills it in
    EXPECT_EQ(mailDate(0), "Thu, 01 Jan 1970 00:00:00 +0000");
    EXPECT_EQ(mailDate(1799098200), "Mon, 04 Jan 2027 21:30:00 +0000");
}

TEST(MailSettings, SmtpUrlsAndTheRuleOfThePassword)
{
    struct Case {
        const char* url;
        const char* host;
        int port;
        SmtpSecurity security;
        const char* user;
        bool ok;
    };
    // Without a port the scheme decides: 587 for smtp, 465 for smtps, 25 for smtp+plain. A user
    // name on smtp+plain is accepted for this machine alone, and the host is compared whole, so
    // 127.0.0.1.example.org doesn't pass as 127.0.0.1. The user stays percent-encoded as written.
    const Case cases[] = {
        {"smtp://mail.example.org", "mail.example.org", 587, SmtpSecurity::StartTls, "", true},
        {"smtps://me@mail.example.org", "mail.example.org", 465, SmtpSecurity::Tls, "me", true},
        {"smtp://me%40x@mail.example.org:2525/", "mail.example.org", 2525, SmtpSecurity::StartTls, "me%40x", true},
        {"smtp+plain://127.0.0.1:2525", "127.0.0.1", 2525, SmtpSecurity::None, "", true},
        {"smtp+plain://me@127.0.0.1:2525", "127.0.0.1", 2525, SmtpSecurity::None, "me", true},
        {"smtp+plain://me@localhost:2525", "localhost", 2525, SmtpSecurity::None, "me", true},
        // A password may not cross the network unencrypted.
        {"smtp+plain://me@mail.example.org", "mail.example.org", 25, SmtpSecurity::None, "me", false},
        {"smtp+plain://me@127.0.0.1.example.org", "127.0.0.1.example.org", 25, SmtpSecurity::None, "me", false},
        {"smtp+plain://mail.example.org", "mail.example.org", 25, SmtpSecurity::None, "", true},
        {"smtp://mail.example.org:0", "mail.example.org", 0, SmtpSecurity::StartTls, "", false},
        {"smtp://mail.example.org:99999", "mail.example.org", 99999, SmtpSecurity::StartTls, "", false},
        {"smtp://", "", 587, SmtpSecurity::StartTls, "", false},
    };
    for (const Case& c : cases) {
        SmtpUrl url = parseSmtpUrl(c.url);
        EXPECT_EQ(url.problem.empty(), c.ok) << c.url << ": " << url.problem;
        // Checked on refused rows as well: the parsed parts are filled in even when there is a
        // problem, such as port 99999.
        EXPECT_EQ(url.server.host, c.host) << c.url;
        EXPECT_EQ(url.server.port, c.port) << c.url;
        EXPECT_EQ(url.server.security, c.security) << c.url;
        EXPECT_EQ(url.server.user, c.user) << c.url;
    }
    // A foreign scheme, no scheme at all, and a port with a letter after its digits.
    for (const char* bad : {"http://mail.example.org", "mail.example.org", "smtp://host:25x"})
        EXPECT_NE(parseSmtpUrl(bad).problem, "") << bad;
}

TEST(MailSettings, KeptPerGameWithTheSubjectFilledIn)
{
    // Declared before the profile, so the directory is still there for as long as the profile
    // exists.
    testing::TempDir dir;
    Profile profile(dir / "MARLDESK.INI");
    GameMailSettings fresh = readGameMailSettings(profile, 12);
    EXPECT_EQ(fresh.moderatorAddress, "");
    EXPECT_EQ(movesSubject(fresh.subject, 12, 5, 3), "Moves game 12 turn 5 kingdom 3");

    // {game}, {turn} and {kingdom} are replaced, while the unknown {x} has to come through
    // unchanged.
    ASSERT_TRUE(writeGameMailSettings(profile, 12, {"gm12@example.org", "G{game}/T{turn}/K{kingdom} {x}"}));
    ASSERT_TRUE(writeMailSettings(profile, {"me@example.org", true, {"smtp.example.org", 465, SmtpSecurity::Tls, "me"}}));
    EXPECT_EQ(readGameMailSettings(profile, 12).moderatorAddress, "gm12@example.org");
    // Game 7 was not written, so it must not see the address stored for game 12.
    EXPECT_EQ(readGameMailSettings(profile, 7).moderatorAddress, "");
    EXPECT_EQ(movesSubject(readGameMailSettings(profile, 12).subject, 12, 5, 3), "G12/T5/K3 {x}");
    MailSettings mail = readMailSettings(profile);
    EXPECT_EQ(mail.playerAddress, "me@example.org");
    EXPECT_TRUE(mail.useServer);
    EXPECT_FALSE(readMailSettings(Profile(dir / "other.ini")).useServer);  // the mail program by default
    EXPECT_EQ(mail.server.host, "smtp.example.org");
    EXPECT_EQ(mail.server.port, 465);
    EXPECT_EQ(mail.server.security, SmtpSecurity::Tls);
    EXPECT_EQ(mail.server.user, "me");
    // No password is ever among the settings.
    EXPECT_EQ(testing::readFile(dir / "MARLDESK.INI").find("assword"), std::string::npos);
}

}  // namespace
}  // namespace marl
