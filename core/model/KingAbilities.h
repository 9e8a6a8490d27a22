#pragma once
// The new king's modified abilities, recomputed from his base abilities, and the check that the
// base abilities are a legal set.
namespace marl {

class GameDocument;

inline constexpr const char* kIllegalKingSkillsMessage =
    "This player seems to have altered his file to give his King illegal skill levels.  This may be cheating.";

// Recomputes the modified abilities of the king (character kingNumber) and shows the warning when
// his base abilities add up to more than a new king may have.  Returns false when it warned.
bool recomputeKingAbilities(GameDocument& doc);

}  // namespace marl
