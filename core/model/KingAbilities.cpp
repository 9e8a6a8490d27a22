/*
 * Derives each modified ability from its base value and the king's alignment, adding up the bases
 * on the way. The sum is judged last, so the modified values are written even when the warning
 * appears.
 */
#include "core/model/KingAbilities.h"

#include <algorithm>
#include <array>

#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"

namespace marl {

// The alignment that gives each ability its higher aptitude.
static constexpr std::array<int, kSkillCount> kAptitudeCodes = {9, 9, 9, 9, 9, 1, 5, 4, 2, 3, 2, 5, 4, 3, 1};

bool recomputeKingAbilities(GameDocument& doc)
{
    int k = doc.kingNumber;
    if (k < 0 || k >= kCharacterSlots)
        return true;
    Character& king = doc.character(k);
    int sum = 0;
    for (int i = 0; i < kSkillCount; ++i) {
        int base = king.skills[static_cast<size_t>(i)];
        int bonus = king.alignment == kAptitudeCodes[static_cast<size_t>(i)] ? 4 : 2;
        // Capped at 5: a base of 2 gives 4, or 5 instead of 6 with the aptitude bonus.
        king.modifiedSkills[static_cast<size_t>(i)] = static_cast<uint8_t>(std::min(base + bonus, 5));
        sum += base;
    }
    auto& modified = king.modifiedSkills;
    // Alignments 0 and 7 lose one of abilities 5 and 6 and gain a step in the other; their bases
    // may total 8, as one point is taken off.
    if (king.alignment == 0) {
        modified[6] = 0;
        modified[5] = static_cast<uint8_t>(std::min(modified[5] + 1, 5));
        --sum;
    } else if (king.alignment == 7) {
        modified[5] = 0;
        modified[6] = static_cast<uint8_t>(std::min(modified[6] + 1, 5));
        --sum;
    }
    if (sum > 7) {
        doc.ui().messageBox(kIllegalKingSkillsMessage, kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
        return false;
    }
    return true;
}

}  // namespace marl
