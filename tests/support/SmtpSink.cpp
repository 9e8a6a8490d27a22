/*
 * Starts a Python mail server as a child process and reads back what it stored. The constructor
 * makes a temporary folder, passes it to the server and waits for the port number on the server's
 * standard output; a failure leaves the port at 0 and a text in problem_. received() then parses
 * the files found in that folder, and the destructor stops the process before deleting it. Two
 * free helpers find an unused port and decode an attachment.
 */
#include "tests/support/SmtpSink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "core/support/MailMessage.h"

extern char** environ;

namespace marl::testing {
namespace {

std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

SmtpSink::SmtpSink(std::string user, std::string password)
{
    char pattern[] = "/tmp/marldesk-smtp-XXXXXX";
    if (!mkdtemp(pattern)) {
        problem_ = "no temporary folder";
        return;
    }
    dir_ = pattern;
    int out[2];
    if (pipe(out) != 0) {
        problem_ = "no pipe";
        return;
    }
    std::vector<std::string> args = {MARLDESK_PYTHON3, MARLDESK_SMTP_SINK, dir_.string()};
    if (!user.empty())
        args.insert(args.end(), {user, password});
    std::vector<char*> argv;
    // argv points into the strings of `args`, which must stay unchanged until the spawn.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a server that exits early ends the read loop at once
    // instead of at the timeout.
    close(out[1]);
    if (error != 0) {
        // Keeps the destructor from signalling a process that was never started.
        pid_ = -1;
        close(out[0]);
        problem_ = std::string("cannot start ") + MARLDESK_PYTHON3;
        return;
    }
    // The port comes as the first line, within ten seconds.
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    // The port may arrive in pieces, so reading goes on until the newline; the ten seconds apply
    // to each wait. With no input the line stays empty and atoi gives 0.
    while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
        char buffer[64];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    port_ = std::atoi(line.c_str());
    if (port_ <= 0)
        problem_ = "the mail server did not start (is python3-aiosmtpd installed?)";
}

SmtpSink::~SmtpSink()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waiting for the exit reaps the process and ensures it writes nothing more into the
        // folder removed next.
        waitpid(pid_, &status, 0);
    }
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

std::vector<ReceivedMail> SmtpSink::received() const
{
    std::vector<ReceivedMail> mails;
    // Messages are numbered from 1 and the first missing .env ends the list. Its first line is the
    // sender, each further line a recipient; the .eml of the same number holds the message.
    for (int n = 1;; ++n) {
        std::filesystem::path env = dir_ / (std::to_string(n) + ".env");
        if (!std::filesystem::exists(env))
            break;
        ReceivedMail m;
        std::istringstream lines(slurp(env));
        std::getline(lines, m.from);
        for (std::string r; std::getline(lines, r);)
            m.recipients.push_back(r);
        m.bytes = slurp(dir_ / (std::to_string(n) + ".eml"));
        mails.push_back(std::move(m));
    }
    return mails;
}

int unusedPort()
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    // sin_port is still zero here, which lets the kernel choose a free port; getsockname then
    // reads the choice back.
    bind(s, reinterpret_cast<sockaddr*>(&a), size);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    close(s);
    return ntohs(a.sin_port);
}

std::string attachmentOf(const std::string& message)
{
    size_t disposition = message.find("Content-Disposition: attachment");
    if (disposition == std::string::npos)
        return {};
    size_t start = message.find("\r\n\r\n", disposition);
    size_t end = message.find("\r\n--", start);
    if (start == std::string::npos || end == std::string::npos)
        return {};
    // The body lies between the blank line and the next boundary: with the blank line at 100 and
    // the boundary at 180, 76 characters from 104 are decoded.
    return base64Decode(message.substr(start + 4, end - start - 4));
}

}  // namespace marl::testing
