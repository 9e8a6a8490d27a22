#pragma once
// What sends a finished message to an outgoing mail server.  The program's transport is libcurl
// (CurlMailTransport.cpp, the one file that includes it); tests stand in their own.
#include <string>
#include <vector>

#include "core/support/MailSettings.h"

namespace marl {

struct MailDelivery {
    bool ok = false;
    std::string reason;         // why it was not delivered, as the server or the network said
    bool loginRefused = false;  // the server refused the user name or the password
};

class MailTransport {
public:
    virtual ~MailTransport() = default;
    // Sends `message` (composeMailMessage) from `from` to every one of `recipients`.
    virtual MailDelivery send(const SmtpServer& server, const std::string& password, const std::string& from,
                              const std::vector<std::string>& recipients, const std::string& message) = 0;
};

// The transport over libcurl: smtp:// with STARTTLS required, smtps://, or plain SMTP; at most
// 20 seconds to connect and 120 for the whole message.
MailTransport& curlMailTransport();

}  // namespace marl
