// The mail transport over libcurl.  The library is opened on the first message sent, not linked:
// most runs of the programs send none, and libcurl with the TLS, directory and login libraries it
// brings costs every process start about 6 ms.
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstring>
#include <type_traits>

#include "core/document/MailTransport.h"
#include "core/support/Format.h"

namespace marl {
namespace {

// A read position in the message. It borrows the string, which must outlive the transfer.
struct Reader {
    const std::string* bytes;
    size_t offset = 0;
};

// The callback through which libcurl fetches the message. It is called repeatedly and copies as
// much as fits: a 20000-byte message and a 16384-byte buffer give 16384, then 3616, then 0, and 0
// tells libcurl that the upload has ended.
size_t readMessage(char* buffer, size_t size, size_t count, void* userData)
{
    auto* reader = static_cast<Reader*>(userData);
    size_t n = std::min(size * count, reader->bytes->size() - reader->offset);
    std::memcpy(buffer, reader->bytes->data() + reader->offset, n);
    reader->offset += n;
    return n;
}

// The functions of libcurl this transport calls.
struct Curl {
    // decltype takes the exact function types from curl's header without evaluating the
    // expressions, so the program gets no link-time reference to the library.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

// The library by its soname (that of every libcurl since 7.16), found where the system's loader
// finds libraries; kept open until the process ends.  Null with the loader's reason when it fails.
const Curl* openCurl(std::string& problem)
{
    // Static like the pointer below, so that later calls report the same reason without another
    // attempt at loading.
    static std::string failure;
    // The initialiser runs once in the process, and C++ makes concurrent first callers wait for
    // it. A failure is remembered as null and not retried.
    static const Curl* curl = [] () -> const Curl* {
        // RTLD_NOW makes unresolved symbols fail here instead of in the middle of a delivery, and
        // RTLD_LOCAL keeps the library's symbols out of later lookups by others.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* reason = dlerror();
            failure = format("the mail library could not be loaded (%s)", reason ? reason : "libcurl.so.4");
            return nullptr;
        }
        // Static because its address is returned and used long after the lambda has ended.
        static Curl api;
        auto bind = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            return function != nullptr;
        };
        if (!bind(api.globalInit, "curl_global_init") || !bind(api.easyInit, "curl_easy_init") ||
            !bind(api.setopt, "curl_easy_setopt") || !bind(api.perform, "curl_easy_perform") ||
            !bind(api.easyStrerror, "curl_easy_strerror") || !bind(api.cleanup, "curl_easy_cleanup") ||
            !bind(api.slistAppend, "curl_slist_append") || !bind(api.slistFreeAll, "curl_slist_free_all")) {
            failure = "the mail library libcurl.so.4 lacks a function this program calls";
            return nullptr;
        }
        // libcurl's global start belongs before the first easy handle; running it inside the
        // one-time initialiser ensures that order.
        if (api.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = "the mail library could not start";
            return nullptr;
        }
        return &api;
    }();
    if (!curl)
        problem = failure;
    return curl;
}

// Sends one message over a fresh curl handle. The early returns happen before a handle exists and
// so have nothing to release; after that the path runs straight down to the cleanup.
class CurlMailTransport final : public MailTransport {
public:

    MailDelivery send(const SmtpServer& server, const std::string& password, const std::string& from,
                      const std::vector<std::string>& recipients, const std::string& message) override
    {
        MailDelivery delivery;
        // Checked again here, whoever the caller: no password in the clear to another computer.
        if (std::string problem = smtpServerProblem(server); !problem.empty()) {
            delivery.reason = problem;
            return delivery;
        }
        const Curl* api = openCurl(delivery.reason);
        if (!api)
            return delivery;
        CURL* curl = api->easyInit();
        if (!curl) {
            delivery.reason = "the mail library could not start";
            return delivery;
        }
        // libcurl writes into this buffer during the transfer, so it must live as long as the
        // handle. It starts zeroed so that an empty text can be recognised below.
        char error[CURL_ERROR_SIZE] = {};
        std::string url = format("%s://%s:%d", server.security == SmtpSecurity::Tls ? "smtps" : "smtp",
                                 server.host.c_str(), server.port);
        // The list copies each string it is given, so the temporaries built here may go at once.
        // The list itself is not copied by the handle and is freed after the transfer.
        curl_slist* rcpt = nullptr;
        for (const std::string& r : recipients)
            rcpt = api->slistAppend(rcpt, ("<" + r + ">").c_str());
        std::string mailFrom = "<" + from + ">";
        Reader reader{&message};

        api->setopt(curl, CURLOPT_ERRORBUFFER, error);
        api->setopt(curl, CURLOPT_URL, url.c_str());
        api->setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        // With CURLUSESSL_ALL an "smtp" connection that cannot be upgraded to TLS fails instead of
        // going on in the clear. The cast matters because setopt is variadic and reads a long.
        api->setopt(curl, CURLOPT_USE_SSL,
                         static_cast<long>(server.security == SmtpSecurity::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
        // Without a user name no login is configured, and the password is left unused.
        if (!server.user.empty()) {
            api->setopt(curl, CURLOPT_USERNAME, server.user.c_str());
            api->setopt(curl, CURLOPT_PASSWORD, password.c_str());
        }
        api->setopt(curl, CURLOPT_MAIL_FROM, mailFrom.c_str());
        api->setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
        api->setopt(curl, CURLOPT_READFUNCTION, readMessage);
        api->setopt(curl, CURLOPT_READDATA, &reader);
        api->setopt(curl, CURLOPT_UPLOAD, 1L);
        api->setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
        // Both limits are in seconds: 20 for connecting and 120 for the whole transfer.
        api->setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
        api->setopt(curl, CURLOPT_TIMEOUT, 120L);
        // Keeps libcurl from using signals for its timeouts, which would disturb a program with
        // several threads.
        api->setopt(curl, CURLOPT_NOSIGNAL, 1L);

        CURLcode code = api->perform(curl);
        if (code == CURLE_OK) {
            delivery.ok = true;
        } else {
            delivery.loginRefused = code == CURLE_LOGIN_DENIED;
            // The buffer usually holds the more specific text, but libcurl may leave it empty, and
            // then the general text for the code is used.
            delivery.reason = error[0] != 0 ? std::string(error) : std::string(api->easyStrerror(code));
            while (!delivery.reason.empty() && (delivery.reason.back() == '\n' || delivery.reason.back() == '\r'))
                delivery.reason.pop_back();
        }
        api->slistFreeAll(rcpt);
        api->cleanup(curl);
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
