#pragma once
// Writing a whole file so that a failed or interrupted save never damages what was there.
//
// The bytes go to a temporary file in the target's folder, named ".NAME.marldesk-tmp-PID-XXXXXX"
// so that one left by a killed process is recognised; every write and the close are checked, the
// file is flushed to the disk, renamed over the target and the folder is flushed too.  The new
// file keeps the old one's permissions (a new file gets those the umask allows).  A target that
// is a symbolic link is followed: the file the link points to is replaced and the link stays.
// Temporary files of the same target left by a process that no longer runs are removed first.
// A target that exists and is neither a regular file nor a folder (a device, a pipe) cannot be
// replaced and is written in place.
#include <string>
#include <string_view>

namespace marl {

struct WriteResult {
    bool ok = false;
    std::string error;  // "<path as given>: <system reason>", e.g. "/x/QV12T5.K3: No space left on device"
    // Set on a written file whose group could not be kept: "<path>: the file now belongs to group
    // 1000 instead of 50 (Operation not permitted)".  The caller tells the player.
    std::string warning;
    explicit operator bool() const { return ok; }
};

struct WriteOptions {
    // A new file is for the user alone (0600) instead of what the umask allows.
    bool privateFile = false;
    // A symbolic link at the target's name is replaced by the new file instead of followed.
    bool followLinks = true;
};

WriteResult writeFileSafely(const std::string& path, std::string_view bytes, const WriteOptions& options = {});

// The system's reason of a failed write ("No space left on device"), without the path.
std::string failureReason(const WriteResult& result);

// The prefix of the temporary files writeFileSafely makes for a target named `fileName`.
std::string safeWriteTempPrefix(std::string_view fileName);

}  // namespace marl
