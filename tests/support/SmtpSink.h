#pragma once
// The tests' mail server (tests/support/smtp_sink.py, Python's aiosmtpd) on 127.0.0.1: started on
// a free port for the scope of a test and stopped at its end; it ends by itself after 60 seconds.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace marl::testing {

struct ReceivedMail {
    std::string from;
    std::vector<std::string> recipients;
    std::string bytes;  // the message as the client sent it
};

class SmtpSink {
public:
    // With a user and a password the server requires that login (plain text, no TLS).
    explicit SmtpSink(std::string user = {}, std::string password = {});
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    // 0 when the server did not start (problem() says why).
    int port() const { return port_; }
    const std::string& problem() const { return problem_; }
    // The messages received so far, in order.
    std::vector<ReceivedMail> received() const;

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string problem_;
};

// A port on 127.0.0.1 that nothing listens on (bound and released again).
int unusedPort();

// The attachment of a received message: the base64 body of the part with
// "Content-Disposition: attachment", decoded.
std::string attachmentOf(const std::string& message);

}  // namespace marl::testing
