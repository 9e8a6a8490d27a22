#pragma once
// Settings of the report windows and of the map's extra layers that the program keeps for the
// next session: the size the message window was last left at, whether the check report hides
// the characters that have no orders yet, and whether the map shows where foreign heroes were
// last seen.  Each is read where it is used and written when the user changes it.
#include "core/support/Profile.h"

namespace marl {

// "Message Window" "Width" / "Height": the message window's size in pixels.  Values below the
// smallest useful window are raised to it.
struct MessageWindowSize {
    static constexpr int kMinWidth = 240;
    static constexpr int kMinHeight = 160;
    int width = 1040;  // the fiscal lines of the check report at their full length
    int height = 600;
};
MessageWindowSize readMessageWindowSize(const Profile& profile);
bool writeMessageWindowSize(Profile& profile, const MessageWindowSize& size);

// "Message Window" "HideWithoutOrders": the check report's toggle, default off.
bool readHideCharactersWithoutOrders(const Profile& profile);
bool writeHideCharactersWithoutOrders(Profile& profile, bool hide);

// "Display" "HeroSightings": View > Hero Sightings, default off.
bool readShowHeroSightings(const Profile& profile);
bool writeShowHeroSightings(Profile& profile, bool show);

// "Display" "Notes": View > Notes, the player's notes on the map, default on.
bool readShowNotes(const Profile& profile);
bool writeShowNotes(Profile& profile, bool show);

// "Display" "Overview": View > Overview Map (the dockable minimap), default on.
bool readShowOverview(const Profile& profile);
bool writeShowOverview(Profile& profile, bool show);
// "Display" "ShowChanges": View > Show Changes (the changes since last turn on the map), default off.
bool readShowChanges(const Profile& profile);
bool writeShowChanges(Profile& profile, bool show);
// "Display" "AgeOfKnowledge": View > Age of Knowledge, default off.
bool readShowAgeOfKnowledge(const Profile& profile);
bool writeShowAgeOfKnowledge(Profile& profile, bool show);
// "Display" "OfferChanges": whether opening a turn whose previous turn is in its folder offers
// the Changes Since Last Turn window, default on.
bool readOfferChangesOnOpen(const Profile& profile);
bool writeOfferChangesOnOpen(Profile& profile, bool offer);

}  // namespace marl
