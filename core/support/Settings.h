#pragma once
// The program's settings as the profile file keeps them: the values the application reads at
// start-up, the ones read where they are used (window arrangement, search dialog, preview pages)
// and the recent-file list.  Every option command writes its keys at once; there is no write at
// exit.  Nothing is validated when read (the dialogs only ever write valid values).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/support/Profile.h"

namespace marl {

// Read once at start-up, in this order, into the application object.
struct AppSettings {
    double mapScale = 2.0;        // "Printing" "MapScale", stored as "%f" text, default "2"
    double textScale = 2.0;       // "Printing" "TextScale", same
    bool autoScale = false;       // "Printing" "AutoScale"
    bool inColor = false;         // "Printing" "InColor"
    bool showEmptyHexes = false;  // "Display" "ShowEmptyHexes"
    int borderType = 0;           // "Display" "BorderType": 0 none, 1 sea/land, 2 allies/enemies, 3 kingdoms
    bool thinBorders = false;     // "Display" "ThinBorders"
    int tagProvinces = 2;         // "Display" "TagProvinces": 1 own leaders, 2 foreign heroes, 4 mercenaries
    bool bigTags = false;         // "Display" "BigTags"
    bool emphasizeTags = true;    // "Display" "EmphasizeTags"
    bool showDiscoveries = true;  // "Display" "ShowDiscoveries"
    bool showTreasures = true;    // "Display" "ShowTreasures"
    bool showHeroes = true;       // "Display" "ShowHeroes"
    // "Heraldry" "Directory", default ".\" read as "./"; '\' in the stored text is read as '/'.
    std::string heraldryDirectory = "./";
};

AppSettings readAppSettings(const Profile& profile);

// Writers used by the Options commands.  Each writes exactly the keys its command writes and
// returns false when the profile could not be written (the value in memory stays changed).
bool writePrintoutScaling(Profile& profile, const AppSettings& s);  // MapScale, TextScale, AutoScale
bool writeInColor(Profile& profile, const AppSettings& s);
bool writeShowEmptyHexes(Profile& profile, const AppSettings& s);
bool writeShowDiscoveries(Profile& profile, const AppSettings& s);
bool writeShowTreasures(Profile& profile, const AppSettings& s);
bool writeShowHeroes(Profile& profile, const AppSettings& s);
bool writeBorders(Profile& profile, const AppSettings& s);          // BorderType, ThinBorders
bool writeProvincialTags(Profile& profile, const AppSettings& s);   // TagProvinces, BigTags, EmphasizeTags

// Set Heraldry Directory: an empty text changes nothing and returns false (no message is shown);
// otherwise '/' is appended unless the text ends with '/' or '\', the directory is stored in
// `s` and written, and the caller shows kReloadHeraldryMessage.  `written` tells whether the
// profile could be written.
bool setHeraldryDirectory(Profile& profile, AppSettings& s, std::string_view text, bool* written = nullptr);
inline constexpr const char* kReloadHeraldryMessage = "Reload the XK files to see the new default heraldry";

// A path text from the profile with '\' read as the directory separator '/'.
std::string profilePathText(std::string_view text);

// "Display": read by every child frame when it is created, written by Save Window Arrangement.
struct WindowArrangement {
    int mapWidth = 150;           // "MapWidth"
    int orderHeight = 100;        // "OrderHeight"
    int childFrameWidth = -1;     // "ChildFrameWidth"
    int childFrameHeight = -1;    // "ChildFrameHeight"
    bool childFrameMaximized = false;  // "ChildFrameMaximized"
};
WindowArrangement readWindowArrangement(const Profile& profile);
bool writeWindowArrangement(Profile& profile, const WindowArrangement& w);

// "SearchDialog": read to fill Find in Files, written after its OK.
struct SearchDialogSettings {
    std::array<std::string, 5> strings;  // "str1" .. "str5", default empty
    int years = 5;                       // "years"
    bool allKings = true;                // "allkings"
};
SearchDialogSettings readSearchDialog(const Profile& profile);
bool writeSearchDialog(Profile& profile, const SearchDialogSettings& s);

// "Settings" "PreviewPages": the number of pages print preview shows (1 or 2).
int readPreviewPages(const Profile& profile);
bool writePreviewPages(Profile& profile, int pages);

// "Recent File List" "File1" .. "File4": the most recent first.
class RecentFileList {
public:
    static constexpr int kSize = 4;

    void load(const Profile& profile);
    // Moves `path` to the front (adding it when it is not listed); the oldest falls off.
    void add(const std::string& path);
    void remove(const std::string& path);
    // Writes all four keys (removing those of empty places).
    bool save(Profile& profile) const;
    const std::vector<std::string>& files() const { return files_; }

private:
    std::vector<std::string> files_;
};

}  // namespace marl
