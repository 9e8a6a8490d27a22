#pragma once
// The View menu's Locate Hero and Locate Province: what the typed text finds, what to tell the
// player and where to centre the map.  The GUI asks for the text and carries the result out.
#include <string>
#include <string_view>
#include <vector>

namespace marl {

class GameDocument;

struct LocateResult {
    // Centre the document's map views on (x, y) and select `character` (254: nobody).
    bool centre = false;
    int x = 0;
    int y = 0;
    int character = 254;
    // What to show; empty for nothing.  Locate Hero shows it in a message box captioned
    // kLocateHeroCaption with the exclamation icon, Locate Province in the message window
    // titled kLocateProvinceTitle.
    std::string message;
    // Locate Hero: the heroes whose names hold the text, when no whole name matched and more
    // than one does; the player chooses one (heroChoiceEntry, locateCharacter).
    std::vector<int> choices;
};

inline constexpr std::string_view kLocateHeroCaption = "Locate Hero";
inline constexpr std::string_view kLocateProvinceTitle = "Locate Province";
// The longest texts the two dialogs take.
inline constexpr int kLocateHeroTextLimit = 50;
inline constexpr int kLocateProvinceTextLimit = 80;

// `text` is a character number or a name (any case), in the game's 8-bit text.  When no whole
// name matches, a part of a name does (any case): one such hero is found as by its name, several
// are offered as `choices`.
LocateResult locateHero(const GameDocument& doc, std::string_view text);
// What Locate Hero finds for character `c`.
LocateResult locateCharacter(const GameDocument& doc, int c);
// The line of a choice: "Karg Ironjaw (19)".
std::string heroChoiceEntry(const GameDocument& doc, int c);
// `text` is a four-digit province id, or the first characters of province names.
LocateResult locateProvince(const GameDocument& doc, std::string_view text);

}  // namespace marl
