#pragma once
// Running part of a test as another user of the same machine: a forked child that gives up root
// (to `uid`, with `gid` and the supplementary `groups`) runs `body`, whose returned text comes
// back to the test.  Without root the child runs as the test's own user, who is then the "other"
// user already; what needs a chosen group is skipped there (nullopt).
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace marl::testing {

inline constexpr uid_t kNobody = 65534;

bool runningAsRoot();

// nullopt when the child could not become that user (not root, and `uid` is not the test's own).
std::optional<std::string> runAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                                     const std::function<std::string()>& body);

// As nobody when root, else as the test's own user.
std::string runUnprivileged(const std::function<std::string()>& body);

// `body` in a forked child as the test's own user, ended after `timeoutSeconds`: nullopt when it
// did not return in time (or died), so that a hang fails the test instead of holding it.
// `beforeBody` runs in the child first (a limit, a filter of system calls).
// Installs a filter of system calls in this process that kills it at its first fchmod: a save
// stops right after creating its temporary file, which stays for the test to look at.
bool dieAtFirstFchmod();

std::optional<std::string> runInChild(const std::function<std::string()>& body, unsigned timeoutSeconds,
                                      const std::function<void()>& beforeBody = {});

}  // namespace marl::testing
