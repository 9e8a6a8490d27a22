/*
 * Moves the mail settings between the profile's text entries and their structures, and decides
 * whether a mail server is acceptable. Reading supplies a default for each missing entry.
 * smtpServerProblem() holds the rules for host, port, user and encryption: parseSmtpUrl() ends by
 * calling it, while readMailSettings() does not, so settings read from the profile still need that
 * check before use. No connection is opened here and no password is read or written.
 */
#include "core/support/MailSettings.h"

#include <charconv>

#include "core/support/Format.h"

namespace marl {
namespace {

// Reading and writing both build the section name here, so they agree on it: game 3 has its
// entries under "Mail Game 3".
std::string gameSection(int game) { return format("Mail Game %d", game); }

// Only these exact lower-case words match. Anything else gives `fallback`; readMailSettings()
// passes StartTls, so a misspelt entry does not turn encryption off.
SmtpSecurity securityFromName(std::string_view name, SmtpSecurity fallback)
{
    if (name == "none")
        return SmtpSecurity::None;
    if (name == "starttls")
        return SmtpSecurity::StartTls;
    if (name == "tls")
        return SmtpSecurity::Tls;
    return fallback;
}

}  // namespace

// Gives exactly the words securityFromName() accepts, so a setting that was written reads back as
// the same value.
std::string_view securityName(SmtpSecurity security)
{
    switch (security) {
    case SmtpSecurity::None: return "none";
    case SmtpSecurity::StartTls: return "starttls";
    case SmtpSecurity::Tls: return "tls";
    }
    // Reached only by a value outside the enumeration; the answer agrees with the default in
    // SmtpServer.
    return "starttls";
}

int defaultSmtpPort(SmtpSecurity security)
{
    switch (security) {
    case SmtpSecurity::None: return 25;
    case SmtpSecurity::StartTls: return 587;
    case SmtpSecurity::Tls: return 465;
    }
    return 587;
}

MailSettings readMailSettings(const Profile& profile)
{
    MailSettings s;
    s.playerAddress = profile.getString("Mail", "From", "");
    s.useServer = profile.getInt("SMTP", "Use", 0) != 0;
    s.server.host = profile.getString("SMTP", "Host", "");
    // The security has to be read before the port, whose default is derived from it:
    // "Security=tls" without a "Port" entry gives 465.
    s.server.security = securityFromName(profile.getString("SMTP", "Security", "starttls"), SmtpSecurity::StartTls);
    s.server.port = profile.getInt("SMTP", "Port", defaultSmtpPort(s.server.security));
    s.server.user = profile.getString("SMTP", "User", "");
    return s;
}

// Each entry is a write of its own and the chain stops at the first failure, so after false the
// earlier entries may be new and the later ones old.
bool writeMailSettings(Profile& profile, const MailSettings& s)
{
    return profile.writeString("Mail", "From", s.playerAddress) && profile.writeInt("SMTP", "Use", s.useServer ? 1 : 0) &&
           profile.writeString("SMTP", "Host", s.server.host) &&
           profile.writeInt("SMTP", "Port", s.server.port) &&
           profile.writeString("SMTP", "Security", securityName(s.server.security)) &&
           profile.writeString("SMTP", "User", s.server.user);
}

// The subject is returned as a pattern, its fields still in braces; movesSubject() fills them in.
GameMailSettings readGameMailSettings(const Profile& profile, int game)
{
    return {profile.getString(gameSection(game), "Moderator", ""),
            profile.getString(gameSection(game), "Subject", kDefaultMovesSubject)};
}

bool writeGameMailSettings(Profile& profile, int game, const GameMailSettings& s)
{
    return profile.writeString(gameSection(game), "Moderator", s.moderatorAddress) &&
           profile.writeString(gameSection(game), "Subject", s.subject);
}

// Judges the spelling alone, without looking the name up. smtpServerProblem() relies on it to
// allow a login without encryption, so accepting more names here loosens that rule.
bool isLoopbackHost(std::string_view host)
{
    if (host == "localhost" || host == "::1" || host == "[::1]")
        return true;
    // 127.0.0.0/8 written as four decimal numbers.
    if (!host.starts_with("127."))
        return false;
    int parts = 0;
    size_t i = 0;
    // `<=` gives a trailing dot one more round with an empty part, which is refused. With `<`,
    // "127.0.0.1." would end the loop after four good parts and pass.
    while (i <= host.size()) {
        size_t dot = host.find('.', i);
        std::string_view part = host.substr(i, dot == std::string_view::npos ? std::string_view::npos : dot - i);
        int value = -1;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (ec != std::errc() || end != part.data() + part.size() || part.empty() || value > 255)
            return false;
        ++parts;
        if (dot == std::string_view::npos)
            break;
        i = dot + 1;
    }
    // Short forms are refused: "127.1" has only two parts.
    return parts == 4;
}

std::string smtpServerProblem(const SmtpServer& server)
{
    if (server.host.empty())
        return "no mail server is set up";
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters.
    for (char ch : server.host)
        if (static_cast<unsigned char>(ch) <= 0x20 || ch == '/' || ch == '@' || ch == '?' || ch == '#' || ch == 0x7F)
            return format("the server's name '%s' is not a host name", server.host.c_str());
    if (server.port < 1 || server.port > 65535)
        return format("the port %d is not between 1 and 65535", server.port);
    for (char ch : server.user)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
            return "the user name holds a control character";
    // Without a user there is no login and so no password to protect; an unencrypted server is
    // then accepted on any host.
    if (server.security == SmtpSecurity::None && !server.user.empty() && !isLoopbackHost(server.host))
        return format("the password would cross the network unencrypted to %s; choose STARTTLS or TLS",
                      server.host.c_str());
    return {};
}

SmtpUrl parseSmtpUrl(std::string_view url)
{
    SmtpUrl out;
    std::string_view rest;
    if (url.starts_with("smtp://")) {
        out.server.security = SmtpSecurity::StartTls;
        rest = url.substr(7);
    } else if (url.starts_with("smtps://")) {
        out.server.security = SmtpSecurity::Tls;
        rest = url.substr(8);
    } else if (url.starts_with("smtp+plain://")) {
        out.server.security = SmtpSecurity::None;
        rest = url.substr(13);
    } else {
        out.problem = format("'%.*s' is not an smtp://, smtps:// or smtp+plain:// URL", static_cast<int>(url.size()),
                             url.data());
        return out;
    }
    // Only one slash is dropped; a path leaves a '/' in the host, which smtpServerProblem()
    // refuses.
    if (rest.ends_with("/"))
        rest.remove_suffix(1);
    // The last '@' separates user and host, so a user name that is itself a mail address stays
    // whole.
    if (size_t at = rest.rfind('@'); at != std::string_view::npos) {
        out.server.user = std::string(rest.substr(0, at));
        rest = rest.substr(at + 1);
    }
    out.server.port = defaultSmtpPort(out.server.security);
    size_t colon = rest.rfind(':');
    bool bracketed = rest.starts_with("[");
    // The colons inside a bracketed IPv6 address do not start a port. "[::1]" therefore keeps the
    // default port, while "[::1]:2525" is split after the bracket. The brackets stay in the host,
    // a form isLoopbackHost() knows.
    if (colon != std::string_view::npos && (!bracketed || colon > rest.find(']'))) {
        std::string_view port = rest.substr(colon + 1);
        int value = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (port.empty() || ec != std::errc() || end != port.data() + port.size()) {
            out.problem = format("the port '%.*s' is not a number", static_cast<int>(port.size()), port.data());
            return out;
        }
        out.server.port = value;
        rest = rest.substr(0, colon);
    }
    out.server.host = std::string(rest);
    // A port such as 70000 parses as a number and is refused only here, by the range check.
    out.problem = smtpServerProblem(out.server);
    return out;
}

std::string serverName(const SmtpServer& server) { return format("%s:%d", server.host.c_str(), server.port); }

// Goes through the pattern once from left to right, so inserted digits are not searched again. The
// default pattern with 3, 12 and 5 gives "Moves game 3 turn 12 kingdom 5".
std::string movesSubject(std::string_view pattern, int game, int turn, int kingdom)
{
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        auto field = [&](std::string_view name, int value) {
            if (pattern.substr(i).starts_with(name)) {
                out += std::to_string(value);
                i += name.size();
                return true;
            }
            return false;
        };
        // A field that matches has already moved `i` past itself, and `||` keeps the others from
        // being tried in the same round. Text in braces that is no known field is copied as it
        // stands.
        if (field("{game}", game) || field("{turn}", turn) || field("{kingdom}", kingdom))
            continue;
        out.push_back(pattern[i++]);
    }
    return out;
}

}  // namespace marl
