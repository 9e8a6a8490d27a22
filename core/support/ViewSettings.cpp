/*
 * Keeps each view preference as integers in the caller's Profile, with one reader and one writer
 * apiece. Nothing is cached here, so every read asks the Profile again. Both functions of a pair
 * must name the same section and key, and the reader alone supplies the default.
 */
#include "core/support/ViewSettings.h"

#include <algorithm>

namespace marl {

namespace {
constexpr const char* kMessageWindow = "Message Window";
}

MessageWindowSize readMessageWindowSize(const Profile& p)
{
    MessageWindowSize s;
    // The struct's initial 1040 is the fallback, and a stored 100 comes back as 240; there is no
    // upper limit.
    s.width = std::max(p.getInt(kMessageWindow, "Width", s.width), MessageWindowSize::kMinWidth);
    s.height = std::max(p.getInt(kMessageWindow, "Height", s.height), MessageWindowSize::kMinHeight);
    return s;
}

bool writeMessageWindowSize(Profile& p, const MessageWindowSize& s)
{
    // Values go out unclamped; reading applies the minimums. A failed width write skips the
    // height, while a failed height write returns false after the width succeeded.
    return p.writeInt(kMessageWindow, "Width", s.width) && p.writeInt(kMessageWindow, "Height", s.height);
}

// Nonzero values such as 2 or -1 also read as on.
bool readHideCharactersWithoutOrders(const Profile& p) { return p.getInt(kMessageWindow, "HideWithoutOrders", 0) != 0; }

bool writeHideCharactersWithoutOrders(Profile& p, bool hide) { return p.writeInt(kMessageWindow, "HideWithoutOrders", hide ? 1 : 0); }

bool readShowHeroSightings(const Profile& p) { return p.getInt("Display", "HeroSightings", 0) != 0; }

bool writeShowHeroSightings(Profile& p, bool show) { return p.writeInt("Display", "HeroSightings", show ? 1 : 0); }

bool readShowNotes(const Profile& p) { return p.getInt("Display", "Notes", 1) != 0; }

bool writeShowNotes(Profile& p, bool show) { return p.writeInt("Display", "Notes", show ? 1 : 0); }

bool readShowOverview(const Profile& p) { return p.getInt("Display", "Overview", 1) != 0; }

bool writeShowOverview(Profile& p, bool show) { return p.writeInt("Display", "Overview", show ? 1 : 0); }
bool readShowChanges(const Profile& p) { return p.getInt("Display", "ShowChanges", 0) != 0; }

bool writeShowChanges(Profile& p, bool show) { return p.writeInt("Display", "ShowChanges", show ? 1 : 0); }

bool readShowAgeOfKnowledge(const Profile& p) { return p.getInt("Display", "AgeOfKnowledge", 0) != 0; }

bool writeShowAgeOfKnowledge(Profile& p, bool show) { return p.writeInt("Display", "AgeOfKnowledge", show ? 1 : 0); }

// The fallback is 1, so turning the offer off takes a stored 0.
bool readOfferChangesOnOpen(const Profile& p) { return p.getInt("Display", "OfferChanges", 1) != 0; }

bool writeOfferChangesOnOpen(Profile& p, bool offer) { return p.writeInt("Display", "OfferChanges", offer ? 1 : 0); }

}  // namespace marl
