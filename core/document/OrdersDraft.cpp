#include "core/document/OrdersDraft.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "core/formats/MovesFile.h"
#include "core/formats/MovesFileName.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace fs = std::filesystem;

namespace {

// FNV-1a: a stable hash, the same in every run and on every machine.
uint64_t pathHash(std::string_view text)
{
    // Each byte is mixed in before the multiplication, as FNV-1a requires. Another order or
    // constant would change the names and leave existing drafts unfound. The unsigned char keeps
    // bytes above 127 from being sign-extended where char is signed.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char ch : text) {
        hash ^= ch;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Lets different spellings of a path hash alike: "/games/a/../b/t" becomes "/games/b/t". The
// tidying is purely textual, so a symbolic link still counts as a path of its own.
std::string absolutePath(std::string_view path)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(path), ec);
    return (ec ? fs::path(path) : absolute).lexically_normal().string();
}

std::optional<fs::file_time_type> writeTime(const std::string& path)
{
    std::error_code ec;
    fs::file_time_type t = fs::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    return t;
}

// Why `directory` is no folder for drafts, or empty when it is one: a real folder (not a link),
// the user's own and closed to everyone else (one of the user's own that others may enter is
// closed first).
std::string stateFolderProblem(const std::string& directory)
{
    struct stat st;
    if (::lstat(directory.c_str(), &st) != 0)
        return std::error_code(errno, std::generic_category()).message();
    if (!S_ISDIR(st.st_mode))
        return S_ISLNK(st.st_mode) ? "the folder for drafts is a symbolic link" : "the folder for drafts is not a folder";
    if (st.st_uid != ::geteuid())
        return "the folder for drafts belongs to another user";
    if ((st.st_mode & 077) != 0) {
        if (::chmod(directory.c_str(), st.st_mode & 07700) != 0)
            return "the folder for drafts is open to other users";
    }
    return {};
}

}  // namespace

std::string draftDirectory()
{
    fs::path base;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "state";
    else
        return {};
    return (base / "marldesk").string();
}

std::string draftPath(std::string_view turnFilePath, const std::string& directory)
{
    std::string absolute = absolutePath(turnFilePath);
    std::string name = fs::path(absolute).filename().string();
    name.resize(std::min(name.size(), kDraftNameLimit));
    return (fs::path(directory) / format("%s-%016llx.draft", name.c_str(), static_cast<unsigned long long>(pathHash(absolute))))
        .string();
}

WriteResult writeDraft(const GameDocument& doc, const std::string& directory)
{
    if (directory.empty())
        return WriteResult{false, kNoDraftFolderText, {}};
    struct stat st;
    if (::lstat(directory.c_str(), &st) != 0 && errno == ENOENT) {
        std::error_code ec;
        fs::path parent = fs::path(directory).parent_path();
        if (!parent.empty())
            fs::create_directories(parent, ec);
        // The orders are the player's business alone: the folder is made for the user alone.
        if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
            return WriteResult{false, directory + ": " + std::error_code(errno, std::generic_category()).message(), {}};
    }
    if (std::string why = stateFolderProblem(directory); !why.empty())
        return WriteResult{false, directory + ": " + why, {}};
    return writeFileSafely(draftPath(doc.pathName, directory), buildMovesFile(doc),
                           WriteOptions{.privateFile = true, .followLinks = false});
}

bool removeDraft(std::string_view turnFilePath, const std::string& directory)
{
    if (directory.empty())
        return true;
    std::error_code ec;
    fs::remove(draftPath(turnFilePath, directory), ec);
    return !ec;
}

std::optional<OrdersDraft> findNewerDraft(std::string_view turnFilePath, const std::string& directory)
{
    // A folder of the user's own left open to others (an older version's) is closed first.
    if (directory.empty() || !stateFolderProblem(directory).empty())
        return std::nullopt;
    OrdersDraft draft{draftPath(turnFilePath, directory), {}};
    // Only a file of the user's own, not a link someone planted at the draft's name.
    struct stat st;
    if (::lstat(draft.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return std::nullopt;
    std::optional<fs::file_time_type> written = writeTime(draft.path);
    if (!written)
        return std::nullopt;
    draft.written = *written;
    MovesFileName moves = movesFileName(turnFilePath);
    if (std::optional<std::string> saved = findFileNoCase(moves.directory, moves.fileName())) {
        std::optional<fs::file_time_type> savedTime = writeTime(*saved);
        if (savedTime && *savedTime >= draft.written)
            return std::nullopt;
    }
    return draft;
}

std::string restoreDraftQuestion(const OrdersDraft& draft)
{
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before to_time_t.
    std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(draft.written)));
    std::tm local{};
    localtime_r(&t, &local);
    char when[32];
    if (std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local) == 0)
        when[0] = '\0';
    return format(kRestoreDraftQuestion, when);
}

bool restoreDraft(GameDocument& doc, const OrdersDraft& draft, const ResultsOptions& options)
{
    // Read before anything is changed: a failure here leaves the document as it was.
    std::optional<std::string> bytes = readFileBytes(draft.path);
    if (!bytes) {
        doc.ui().messageBox(format("Sorry cannot open the file '%s'", filePathText(draft.path).c_str()), kDefaultCaption,
                            MessageIcon::None, MessageButtons::Ok);
        return false;
    }
    // The draft holds every message there was; one it does not hold was emptied since the save.
    for (std::string& message : doc.kingdomMessages)
        message.clear();
    readMovesText(doc, *bytes, MovesReadMode::CurrentTurn, draft.path);
    // Rebuilt before ordersChanged, so that the results text already matches the restored orders
    // when the views are told.
    buildResultsText(doc, options);
    ordersChanged(doc, Hint::All, kRestoreDraftStep);
    return true;
}

}  // namespace marl
