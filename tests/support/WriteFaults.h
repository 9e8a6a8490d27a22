#pragma once
// Saving under a fault: a full disk (a small file system mounted over the folder in a mount
// namespace of a forked child), a file-size limit (RLIMIT_FSIZE with SIGXFSZ ignored) or a
// folder without write permission.  The save runs in a forked child so that neither the mount
// nor the limit reaches the test process; the child reports what the save said and what the
// folder held afterwards.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace marl::testing {

enum class WriteFault { FullDisk, FileSizeLimit, ReadOnlyFolder };

const char* faultName(WriteFault fault);

struct FaultOutcome {
    bool skipped = false;       // the fault cannot be made here (no mount, running as root)
    std::string reported;       // the save's report: its error text, empty when it claimed success
    bool oldFileIntact = false;  // the target still holds the old bytes exactly
    std::vector<std::string> strayFiles;  // files in the folder besides the target
};

// A file-size limit of `bytes` on this process with SIGXFSZ ignored, so that a write beyond it
// fails with EFBIG; the old limit and signal action come back at the end of the scope.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(unsigned long bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    unsigned long oldSoft_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

// In a child: applies `fault` to `folder`, writes `oldBytes` to folder/target, runs `save` (which
// returns what the program reported, empty for success) and inspects the folder.
FaultOutcome saveUnderFault(WriteFault fault, const std::filesystem::path& folder, const std::string& target,
                            const std::string& oldBytes, const std::function<std::string()>& save);

}  // namespace marl::testing
