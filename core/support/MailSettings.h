#pragma once
// Where the moves go and how: the moderator's address and the subject of each game, the
// player's own address and the outgoing mail server, as the profile keeps them.  The password
// of the server is never kept: it is asked when it is needed.
#include <string>
#include <string_view>

#include "core/support/Profile.h"

namespace marl {

enum class SmtpSecurity { None, StartTls, Tls };

struct SmtpServer {
    std::string host;  // empty: no server set up, the desktop's mail program sends
    int port = 587;
    SmtpSecurity security = SmtpSecurity::StartTls;
    std::string user;  // empty: the server takes mail without a login
};

// "SMTP" "Use", "Host", "Port", "Security" ("none", "starttls", "tls"), "User"; "Mail" "From".
struct MailSettings {
    std::string playerAddress;  // "Mail" "From": the sender, and the copy of every message sent
    bool useServer = false;     // send through `server`; otherwise through the desktop's mail program
    SmtpServer server;
};

// "Mail Game N" "Moderator", "Subject" (default kDefaultMovesSubject).
struct GameMailSettings {
    std::string moderatorAddress;
    std::string subject;
};

// The subject the moderator's program expects; {game}, {turn} and {kingdom} are filled in.
inline constexpr std::string_view kDefaultMovesSubject = "Moves game {game} turn {turn} kingdom {kingdom}";

MailSettings readMailSettings(const Profile& profile);
bool writeMailSettings(Profile& profile, const MailSettings& s);
GameMailSettings readGameMailSettings(const Profile& profile, int game);
bool writeGameMailSettings(Profile& profile, int game, const GameMailSettings& s);

std::string_view securityName(SmtpSecurity security);  // "none", "starttls", "tls"
// The default port of each: 25, 587, 465.
int defaultSmtpPort(SmtpSecurity security);

// Whether `host` is this computer ("localhost", 127.x.x.x, "::1"): mail to it never crosses a network.
bool isLoopbackHost(std::string_view host);

// Why the program will not send through `server`, or empty: a host is needed, the port is
// 1..65535, and a login's password is never sent unencrypted to another computer (STARTTLS or
// TLS is required there; without encryption only this computer's own server may be given one).
std::string smtpServerProblem(const SmtpServer& server);

// A server as a URL names it: smtp://[USER@]HOST[:PORT] (STARTTLS), smtps://... (TLS) or
// smtp+plain://... (no encryption).  Empty `problem` when it could be read.
struct SmtpUrl {
    SmtpServer server;
    std::string problem;
};
SmtpUrl parseSmtpUrl(std::string_view url);

// "host:port" as messages name a server.
std::string serverName(const SmtpServer& server);

// The subject with {game}, {turn} and {kingdom} replaced by the numbers.
std::string movesSubject(std::string_view pattern, int game, int turn, int kingdom);

}  // namespace marl
