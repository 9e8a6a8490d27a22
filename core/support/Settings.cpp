/*
 * Translates between the text entries of a Profile and the settings structures, with one reader
 * and one or more writers for each group. A reader gives a missing key the fallback at its call,
 * so an absent profile yields a complete set of defaults. The writers hand over one key at a time
 * and fold the results into one bool, so false can mean that some keys of the group were stored
 * and others were not. The recent-file list works differently: load fills it, add and remove
 * change only memory, and save must follow for the change to reach the profile.
 */
#include "core/support/Settings.h"

#include <algorithm>

namespace marl {

// These names are part of the stored format: after a renaming, values saved under the old section
// are no longer found and the readers fall back to their defaults.
static constexpr std::string_view kPrinting = "Printing";
static constexpr std::string_view kDisplay = "Display";
static constexpr std::string_view kHeraldry = "Heraldry";
static constexpr std::string_view kSearchDialog = "SearchDialog";
static constexpr std::string_view kRecentFiles = "Recent File List";

std::string profilePathText(std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

AppSettings readAppSettings(const Profile& p)
{
    // Each member is assigned below, so the fallbacks here, not the initialisers in AppSettings,
    // decide what a missing key gives; keep the two in step.
    AppSettings s;
    s.mapScale = p.getReal(kPrinting, "MapScale", "2");
    s.textScale = p.getReal(kPrinting, "TextScale", "2");
    // A flag is true for any nonzero number. The fallback covers only a missing key: text without
    // a leading number, such as "yes", reads as 0 and so as false, even for flags whose fallback
    // is 1.
    s.autoScale = p.getInt(kPrinting, "AutoScale", 0) != 0;
    s.inColor = p.getInt(kPrinting, "InColor", 0) != 0;
    s.showEmptyHexes = p.getInt(kDisplay, "ShowEmptyHexes", 0) != 0;
    s.borderType = p.getInt(kDisplay, "BorderType", 0);
    s.thinBorders = p.getInt(kDisplay, "ThinBorders", 0) != 0;
    s.tagProvinces = p.getInt(kDisplay, "TagProvinces", 2);
    s.bigTags = p.getInt(kDisplay, "BigTags", 0) != 0;
    s.emphasizeTags = p.getInt(kDisplay, "EmphasizeTags", 1) != 0;
    s.showDiscoveries = p.getInt(kDisplay, "ShowDiscoveries", 1) != 0;
    s.showTreasures = p.getInt(kDisplay, "ShowTreasures", 1) != 0;
    s.showHeroes = p.getInt(kDisplay, "ShowHeroes", 1) != 0;
    // Only separators are converted here. A stored "arms" stays "arms", since the closing '/' is
    // added by setHeraldryDirectory alone.
    s.heraldryDirectory = profilePathText(p.getString(kHeraldry, "Directory", ".\\"));
    return s;
}

bool writePrintoutScaling(Profile& p, const AppSettings& s)
{
    bool ok = p.writeReal(kPrinting, "MapScale", s.mapScale);
    // The write stands to the left of `&& ok` so that it runs even after an earlier failure; with
    // `ok` first, one failed key would skip the rest. The other writers of several keys rely on
    // the same order.
    ok = p.writeReal(kPrinting, "TextScale", s.textScale) && ok;
    ok = p.writeInt(kPrinting, "AutoScale", s.autoScale ? 1 : 0) && ok;
    return ok;
}

bool writeInColor(Profile& p, const AppSettings& s) { return p.writeInt(kPrinting, "InColor", s.inColor ? 1 : 0); }

bool writeShowEmptyHexes(Profile& p, const AppSettings& s)
{
    return p.writeInt(kDisplay, "ShowEmptyHexes", s.showEmptyHexes ? 1 : 0);
}

bool writeShowDiscoveries(Profile& p, const AppSettings& s)
{
    return p.writeInt(kDisplay, "ShowDiscoveries", s.showDiscoveries ? 1 : 0);
}

bool writeShowTreasures(Profile& p, const AppSettings& s)
{
    return p.writeInt(kDisplay, "ShowTreasures", s.showTreasures ? 1 : 0);
}

bool writeShowHeroes(Profile& p, const AppSettings& s) { return p.writeInt(kDisplay, "ShowHeroes", s.showHeroes ? 1 : 0); }

bool writeBorders(Profile& p, const AppSettings& s)
{
    bool ok = p.writeInt(kDisplay, "BorderType", s.borderType);
    ok = p.writeInt(kDisplay, "ThinBorders", s.thinBorders ? 1 : 0) && ok;
    return ok;
}

bool writeProvincialTags(Profile& p, const AppSettings& s)
{
    bool ok = p.writeInt(kDisplay, "TagProvinces", s.tagProvinces);
    ok = p.writeInt(kDisplay, "BigTags", s.bigTags ? 1 : 0) && ok;
    ok = p.writeInt(kDisplay, "EmphasizeTags", s.emphasizeTags ? 1 : 0) && ok;
    return ok;
}

// The result tells whether the text was accepted, not whether it was stored: a failed write still
// returns true, and only `written` shows it.
bool setHeraldryDirectory(Profile& p, AppSettings& s, std::string_view text, bool* written)
{
    if (written)
        *written = false;
    if (text.empty())
        return false;
    std::string dir = profilePathText(text);
    // The conversion has already run, so one test covers both separators: "arms\" and "arms" both
    // end as "arms/". The empty check above makes back() valid.
    if (dir.back() != '/')
        dir += '/';
    s.heraldryDirectory = dir;
    bool ok = p.writeString(kHeraldry, "Directory", dir);
    if (written)
        *written = ok;
    return true;
}

WindowArrangement readWindowArrangement(const Profile& p)
{
    WindowArrangement w;
    w.mapWidth = p.getInt(kDisplay, "MapWidth", 150);
    w.orderHeight = p.getInt(kDisplay, "OrderHeight", 100);
    w.childFrameWidth = p.getInt(kDisplay, "ChildFrameWidth", -1);
    w.childFrameHeight = p.getInt(kDisplay, "ChildFrameHeight", -1);
    w.childFrameMaximized = p.getInt(kDisplay, "ChildFrameMaximized", 0) != 0;
    return w;
}

bool writeWindowArrangement(Profile& p, const WindowArrangement& w)
{
    bool ok = p.writeInt(kDisplay, "MapWidth", w.mapWidth);
    ok = p.writeInt(kDisplay, "OrderHeight", w.orderHeight) && ok;
    ok = p.writeInt(kDisplay, "ChildFrameWidth", w.childFrameWidth) && ok;
    ok = p.writeInt(kDisplay, "ChildFrameHeight", w.childFrameHeight) && ok;
    ok = p.writeInt(kDisplay, "ChildFrameMaximized", w.childFrameMaximized ? 1 : 0) && ok;
    return ok;
}

SearchDialogSettings readSearchDialog(const Profile& p)
{
    SearchDialogSettings s;
    for (size_t i = 0; i < s.strings.size(); ++i)
        s.strings[i] = p.getString(kSearchDialog, "str" + std::to_string(i + 1), "");
    s.years = p.getInt(kSearchDialog, "years", 5);
    s.allKings = p.getInt(kSearchDialog, "allkings", 1) != 0;
    return s;
}

bool writeSearchDialog(Profile& p, const SearchDialogSettings& s)
{
    bool ok = true;
    // An empty string is written as an empty value; its key is not removed, unlike the unused
    // places in RecentFileList::save.
    for (size_t i = 0; i < s.strings.size(); ++i)
        ok = p.writeString(kSearchDialog, "str" + std::to_string(i + 1), s.strings[i]) && ok;
    ok = p.writeInt(kSearchDialog, "years", s.years) && ok;
    ok = p.writeInt(kSearchDialog, "allkings", s.allKings ? 1 : 0) && ok;
    return ok;
}

int readPreviewPages(const Profile& p) { return p.getInt("Settings", "PreviewPages", 1); }

bool writePreviewPages(Profile& p, int pages) { return p.writeInt("Settings", "PreviewPages", pages); }

void RecentFileList::load(const Profile& p)
{
    files_.clear();
    // Empty or missing places are skipped, so gaps close: with only File1 and File3 stored, the
    // list has two entries, and the next save writes them as File1 and File2.
    for (int i = 1; i <= kSize; ++i) {
        std::string f = profilePathText(p.getString(kRecentFiles, "File" + std::to_string(i), ""));
        if (!f.empty())
            files_.push_back(f);
    }
}

// With a, b, c, d listed, adding c gives c, a, b, d, and adding e gives e, a, b, c. Paths are
// compared exactly, so a different letter case makes a separate entry.
void RecentFileList::add(const std::string& path)
{
    std::vector<std::string> next;
    next.reserve(kSize);
    next.push_back(path);
    for (std::string& f : files_)
        if (f != path && next.size() < static_cast<size_t>(kSize))
            next.push_back(std::move(f));
    files_ = std::move(next);
}

void RecentFileList::remove(const std::string& path)
{
    files_.erase(std::remove(files_.begin(), files_.end(), path), files_.end());
}

bool RecentFileList::save(Profile& p) const
{
    bool ok = true;
    for (int i = 1; i <= kSize; ++i) {
        std::string key = "File" + std::to_string(i);
        // Keys count from 1 and the vector from 0. Keys past the end must go, or a path dropped
        // from a shortened list would return at the next load.
        if (static_cast<size_t>(i) <= files_.size())
            ok = p.writeString(kRecentFiles, key, files_[static_cast<size_t>(i - 1)]) && ok;
        else
            ok = p.removeKey(kRecentFiles, key) && ok;
    }
    return ok;
}

}  // namespace marl
