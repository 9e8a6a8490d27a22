/*
 * Checks and writes a mail with one text part and one base64 attachment, and supplies the base64
 * and date helpers for it. The checking functions return an empty string when all is well and
 * otherwise the reason. composeMailMessage checks nothing and copies addresses, names, date,
 * boundary and id into the headers as given, so mailMessageProblem must have passed the message
 * first.
 */
#include "core/support/MailMessage.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "core/support/Format.h"

namespace marl {
namespace {

// A character's position is its 6-bit value; encoding indexes the table and base64Decode searches
// it, so the order must not change.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters, "Man" giving "TWFu". A short tail is padded to four: "Ma"
// gives "TWE=" and "M" gives "TQ==".
std::string base64(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the casts a byte above 0x7F could be sign-extended and push the table index out
        // of range.
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    if (size_t rest = bytes.size() - i; rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], rest == 2 ? kAlphabet[(v >> 6) & 63] : '=', '='};
    }
    return out;
}

bool isAscii(std::string_view text)
{
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    return true;
}

// A subject with letters outside ASCII as RFC 2047 encoded words, each of at most 45 bytes of
// text (60 of base64) and never splitting a UTF-8 character, folded onto lines of their own.
std::string encodedSubject(std::string_view subject)
{
    if (isAscii(subject))
        return std::string(subject);
    std::string out;
    size_t start = 0;
    while (start < subject.size()) {
        // 45 bytes make 60 base64 characters, and the 12 of framing bring the word to 72, under
        // the limit of 75 for an encoded word.
        size_t end = std::min(subject.size(), start + 45);
        // A byte of the form 10xxxxxx continues a character, so the cut moves back to that
        // character's first byte: with a letter in bytes 44 and 45, end goes from 45 to 44.
        // Stopping at start + 1 keeps the loop advancing on malformed UTF-8.
        while (end < subject.size() && end > start + 1 && (static_cast<unsigned char>(subject[end]) & 0xC0) == 0x80)
            --end;
        // The line break and blank fold the header. Readers drop white space between neighbouring
        // encoded words, so the pieces join without a gap.
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + base64(subject.substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

// The body's text with every line ended by CR LF.
std::string crlfText(std::string_view text)
{
    std::string out;
    for (char ch : text) {
        // Dropping each CR and expanding each LF makes LF and CR LF input come out alike, with no
        // doubled CR.
        if (ch == '\r')
            continue;
        if (ch == '\n')
            out += "\r\n";
        else
            out.push_back(ch);
    }
    // An empty text also gets a line end, so the body is never without one.
    if (!out.ends_with("\r\n"))
        out += "\r\n";
    return out;
}

std::string joinAddresses(const std::vector<std::string>& addresses)
{
    std::string out;
    for (const std::string& a : addresses)
        out += (out.empty() ? "" : ", ") + a;
    return out;
}

}  // namespace

std::string base64Lines(std::string_view bytes)
{
    std::string plain = base64(bytes);
    std::string out;
    // Room for two more characters per line, the last + 2 covering a short final line: 100
    // characters need 76 + 2 + 24 + 2 = 104.
    out.reserve(plain.size() + plain.size() / 76 * 2 + 2);
    for (size_t i = 0; i < plain.size(); i += 76)
        out.append(plain, i, 76).append("\r\n");
    return out;
}

// Collects six bits per character and emits a byte whenever eight are there. For "TQ==", 19 and 16
// make 1232 in 12 bits; shifted right by 4 that is 77, 'M', and the 4 bits left over are dropped.
// Characters outside the alphabet are skipped, not reported.
std::string base64Decode(std::string_view text)
{
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char ch : text) {
        // strchr also finds the terminating zero, so a zero byte would otherwise decode as value
        // 64.
        const char* at = ch != 0 ? std::strchr(kAlphabet, ch) : nullptr;
        if (!at)
            continue;  // line ends and the '=' padding
        // Old high bits run off the top of the unsigned value; only the lowest `bits` bits still
        // matter.
        value = (value << 6) | static_cast<unsigned>(at - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((value >> bits) & 0xFF));
        }
    }
    return out;
}

std::string addressProblem(std::string_view address)
{
    if (address.empty())
        return "the address is empty";
    if (address.size() > 254)
        return "the address is longer than 254 characters";
    for (char ch : address) {
        // Taken as unsigned, bytes from 0x80 up are not mistaken for control characters, so
        // letters outside ASCII pass.
        auto c = static_cast<unsigned char>(ch);
        if (c == '\r' || c == '\n')
            return "the address holds a line break";
        if (c < 0x20 || c == 0x7F)
            return "the address holds a control character";
        // These characters separate, quote or comment addresses in a header, so one entry could
        // otherwise read as several or as something else.
        if (c == ' ' || c == '\t' || c == ',' || c == ';' || c == '<' || c == '>' || c == '"' || c == '(' || c == ')' ||
            c == '\\')
            return format("the address holds '%c'; give one plain address such as name@example.org", ch);
    }
    if (address.front() == '-')
        return "the address begins with '-'";
    size_t at = address.find('@');
    // Exactly one '@' with text on both sides is required; a dot in the domain is not.
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size() || address.find('@', at + 1) != std::string_view::npos)
        return "it is not an address of the form name@domain";
    return {};
}

// A line break in the text would end its header and start another. The limit counts bytes, so 100
// two-byte letters already fill it.
std::string headerTextProblem(std::string_view text)
{
    if (text.size() > 200)
        return "the text is longer than 200 bytes";
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\r' || c == '\n')
            return "the text holds a line break";
        if (c < 0x20 || c == 0x7F)
            return "the text holds a control character";
    }
    return {};
}

std::string mailMessageProblem(const MailMessage& message)
{
    // Reports only the first bad address of a list, naming the list it came from.
    auto addressList = [](const std::vector<std::string>& list, const char* what) -> std::string {
        for (const std::string& a : list)
            if (std::string p = addressProblem(a); !p.empty())
                return format("%s address '%s': %s", what, a.c_str(), p.c_str());
        return {};
    };
    if (message.to.empty())
        return "no address to send to";
    // An empty sender is allowed; composeMailMessage then leaves the From line out.
    if (!message.from.empty())
        if (std::string p = addressProblem(message.from); !p.empty())
            return format("sender's address '%s': %s", message.from.c_str(), p.c_str());
    if (std::string p = addressList(message.to, "receiver's"); !p.empty())
        return p;
    if (std::string p = addressList(message.cc, "copy's"); !p.empty())
        return p;
    if (std::string p = headerTextProblem(message.subject); !p.empty())
        return "subject: " + p;
    if (message.attachmentName.empty())
        return "the attachment has no name";
    // The name goes between quotes unescaped, so quotes and backslashes are refused along with
    // blanks, slashes and everything outside printable ASCII.
    for (char ch : message.attachmentName)
        if (static_cast<unsigned char>(ch) <= 0x20 || static_cast<unsigned char>(ch) >= 0x7F || ch == '"' || ch == '\\' ||
            ch == '/')
            return format("the attachment's name '%s' holds a character a mail header cannot carry",
                          message.attachmentName.c_str());
    return {};
}

std::string composeMailMessage(const MailMessage& message, std::string_view date, std::string_view boundary,
                               std::string_view messageId)
{
    std::string out;
    if (!message.from.empty())
        out += "From: " + message.from + "\r\n";
    out += "To: " + joinAddresses(message.to) + "\r\n";
    if (!message.cc.empty())
        out += "Cc: " + joinAddresses(message.cc) + "\r\n";
    out += "Subject: " + encodedSubject(message.subject) + "\r\n";
    out += "Date: " + std::string(date) + "\r\n";
    out += "Message-ID: <" + std::string(messageId) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    // The boundary must not begin a line of the text after "--"; the caller has to choose it so.
    // The attachment cannot clash, since base64 has no '-'.
    out += "Content-Type: multipart/mixed; boundary=\"" + std::string(boundary) + "\"\r\n";
    // The empty line ends the headers; what follows is shown only by programs that do not know
    // MIME.
    out += "\r\n";
    out += "This is a message with an attachment in MIME format.\r\n";
    out += "\r\n--" + std::string(boundary) + "\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    out += crlfText(message.text);
    // The line break before "--" belongs to the delimiter, not to the text above it.
    out += "\r\n--" + std::string(boundary) + "\r\n";
    // Sent as bytes: no mail program or server may convert its line ends or its letters.
    out += "Content-Type: application/octet-stream; name=\"" + message.attachmentName + "\"\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; filename=\"" + message.attachmentName + "\"\r\n\r\n";
    out += base64Lines(message.attachment);
    // The "--" after the boundary marks the end of the last part.
    out += "\r\n--" + std::string(boundary) + "--\r\n";
    return out;
}

std::string mailDate(long long secondsSince1970)
{
    // Fixed English names, because a mail date must not follow the user's locale. Both tables are
    // indexed from 0, as tm_wday (Sunday 0) and tm_mon (January 0) count.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm tm{};
    // UTC is what makes the fixed +0000 true. Second 0 gives "Thu, 01 Jan 1970 00:00:00 +0000".
    gmtime_r(&t, &tm);
    return format("%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[tm.tm_wday], tm.tm_mday, kMonths[tm.tm_mon],
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace marl
