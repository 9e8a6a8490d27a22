#pragma once
// An e-mail message with one file attached, as the mail servers take it: the headers, a
// multipart/mixed body of a short text and the attachment in base64, every line ended by CR LF.
// The attachment's bytes travel unchanged whatever they hold (line ends, Windows-1252 letters).
#include <string>
#include <string_view>
#include <vector>

namespace marl {

struct MailMessage {
    std::string from;                 // an address, may be empty (the mail program fills it in)
    std::vector<std::string> to;      // addresses
    std::vector<std::string> cc;
    std::string subject;              // UTF-8
    std::string text;                 // the body before the attachment, UTF-8, lines ended by '\n'
    std::string attachmentName;       // the file's name as the receiver sees it
    std::string attachment;           // its exact bytes
};

// Base64 of `bytes` (RFC 2045), in lines of 76 characters ended by CR LF.
std::string base64Lines(std::string_view bytes);
// The bytes back from base64 text; characters outside the alphabet (line ends) are passed over.
std::string base64Decode(std::string_view text);

// Why `address` cannot go into a header or onto a command line, or empty when it can: it must be
// one plain address "name@domain" without blanks, control characters (CR and LF above all, which
// would start a header of their own), commas, quotes or angle brackets, and it may not begin
// with '-' (a program would take it for an option).
std::string addressProblem(std::string_view address);
// Why `text` cannot be a header's value (a subject, a file name), or empty: no control
// characters, no CR or LF, at most 200 bytes.
std::string headerTextProblem(std::string_view text);

// The first problem of the message's addresses, subject and attachment name, or empty.
std::string mailMessageProblem(const MailMessage& message);

// The message as it goes to the server.  `date` is the Date header's value (RFC 5322, e.g.
// "Mon, 04 Jan 2027 21:30:00 +0000"), `boundary` the multipart boundary and `messageId` the
// Message-ID without its angle brackets.  The caller has checked the message (mailMessageProblem).
std::string composeMailMessage(const MailMessage& message, std::string_view date, std::string_view boundary,
                               std::string_view messageId);

// The Date header's value for a time (seconds since 1970, UTC).
std::string mailDate(long long secondsSince1970);

}  // namespace marl
