// The mail transport over libcurl.
#include <curl/curl.h>

#include <cstring>

#include "core/document/MailTransport.h"
#include "core/support/Format.h"

namespace marl {
namespace {

struct Reader {
    const std::string* bytes;
    size_t offset = 0;
};

size_t readMessage(char* buffer, size_t size, size_t count, void* userData)
{
    auto* reader = static_cast<Reader*>(userData);
    size_t n = std::min(size * count, reader->bytes->size() - reader->offset);
    std::memcpy(buffer, reader->bytes->data() + reader->offset, n);
    reader->offset += n;
    return n;
}

class CurlMailTransport final : public MailTransport {
public:
    CurlMailTransport() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    MailDelivery send(const SmtpServer& server, const std::string& password, const std::string& from,
                      const std::vector<std::string>& recipients, const std::string& message) override
    {
        MailDelivery delivery;
        // Checked again here, whoever the caller: no password in the clear to another computer.
        if (std::string problem = smtpServerProblem(server); !problem.empty()) {
            delivery.reason = problem;
            return delivery;
        }
        CURL* curl = curl_easy_init();
        if (!curl) {
            delivery.reason = "the mail library could not start";
            return delivery;
        }
        char error[CURL_ERROR_SIZE] = {};
        std::string url = format("%s://%s:%d", server.security == SmtpSecurity::Tls ? "smtps" : "smtp",
                                 server.host.c_str(), server.port);
        curl_slist* rcpt = nullptr;
        for (const std::string& r : recipients)
            rcpt = curl_slist_append(rcpt, ("<" + r + ">").c_str());
        std::string mailFrom = "<" + from + ">";
        Reader reader{&message};

        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        curl_easy_setopt(curl, CURLOPT_USE_SSL,
                         static_cast<long>(server.security == SmtpSecurity::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
        if (!server.user.empty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, server.user.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.c_str());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMessage);
        curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

        CURLcode code = curl_easy_perform(curl);
        if (code == CURLE_OK) {
            delivery.ok = true;
        } else {
            delivery.loginRefused = code == CURLE_LOGIN_DENIED;
            delivery.reason = error[0] != 0 ? std::string(error) : std::string(curl_easy_strerror(code));
            while (!delivery.reason.empty() && (delivery.reason.back() == '\n' || delivery.reason.back() == '\r'))
                delivery.reason.pop_back();
        }
        curl_slist_free_all(rcpt);
        curl_easy_cleanup(curl);
        return delivery;
    }
};

}  // namespace

MailTransport& curlMailTransport()
{
    static CurlMailTransport transport;
    return transport;
}

}  // namespace marl
