/*
 * Keeps a per-turn backup of the orders on disk and brings it back. A turn file's path is made
 * absolute, hashed and turned into a draft name, so writing, finding and removing meet on one file
 * when given the same turn and directory. Finding weighs the draft's write time against that of
 * the saved moves file, and the struct it returns feeds both the question and the restore. Nothing
 * is remembered here between calls; the file system holds the state.
 */
#include "core/document/OrdersDraft.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <system_error>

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

}  // namespace

std::string draftDirectory()
{
    fs::path base;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "state";
    else
        base = fs::temp_directory_path();
    return (base / "marldesk").string();
}

std::string draftPath(std::string_view turnFilePath, const std::string& directory)
{
    std::string absolute = absolutePath(turnFilePath);
    std::string name = fs::path(absolute).filename().string();
    return (fs::path(directory) / format("%s-%016llx.draft", name.c_str(), static_cast<unsigned long long>(pathHash(absolute))))
        .string();
}

WriteResult writeDraft(const GameDocument& doc, const std::string& directory)
{
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) {
        fs::create_directories(directory, ec);
        if (ec)
            return WriteResult{false, directory + ": " + ec.message()};
        // The orders are the player's business alone.
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return writeFileSafely(draftPath(doc.pathName, directory), buildMovesFile(doc));
}

bool removeDraft(std::string_view turnFilePath, const std::string& directory)
{
    std::error_code ec;
    // Removing a file that does not exist sets no error, so that case also answers true.
    fs::remove(draftPath(turnFilePath, directory), ec);
    return !ec;
}

std::optional<OrdersDraft> findNewerDraft(std::string_view turnFilePath, const std::string& directory)
{
    OrdersDraft draft{draftPath(turnFilePath, directory), {}};
    std::error_code ec;
    if (!fs::is_regular_file(draft.path, ec))
        return std::nullopt;
    std::optional<fs::file_time_type> written = writeTime(draft.path);
    if (!written)
        return std::nullopt;
    draft.written = *written;
    MovesFileName moves = movesFileName(turnFilePath);
    if (std::optional<std::string> saved = findFileNoCase(moves.directory, moves.fileName())) {
        std::optional<fs::file_time_type> savedTime = writeTime(*saved);
        // On equal times the saved file wins. With no saved file, or one whose time cannot be
        // read, the draft is offered.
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
