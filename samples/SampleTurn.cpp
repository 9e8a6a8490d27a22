/*
 * Fills in the part of a turn description that is the same for every viewing kingdom, apart from
 * the king number itself. The kings take character numbers 0 to 9 in the order of w.kingdoms, and
 * the name list ends after them, so a caller appends the heroes' names in number order.
 */
#include "samples/SampleTurn.h"

namespace marl::sample {

marl::testing::TurnFileDescription sampleTurnHeader(const SampleWorld& w, int king)
{
    marl::testing::TurnFileDescription s;
    s.fileRevision = 14;
    s.largeWorld = 1;
    s.kingNumber = static_cast<uint8_t>(king);
    s.turn = kTurn;
    s.xFirst = 0;
    s.xLast = kColumns - 1;
    s.yFirst = 0;
    s.yLast = kRows - 1;
    s.formatVersion = 5;
    s.variant = 0;
    s.gameNumber = kGame;
    s.dueDay = 15;
    s.dueMonth = 3;
    s.dueYear = 1996;
    s.kingdomCount = kKingdoms;
    s.featureCount = w.featureCount;
    s.armyCount = w.armyCount;
    s.itemCount = w.itemCount;
    s.characterCount = kKingdoms + static_cast<int>(w.heroes.size());

    s.races.assign(static_cast<size_t>(s.maxCharacters() + 1), 0);
    // Slots past the kings keep 7 until the caller sets them, as buildPlayerTurn does for the
    // heroes.
    s.statuses.assign(static_cast<size_t>(s.maxCharacters() + 1), 7);
    for (int k = 0; k < kKingdoms; ++k) {
        const KingdomInfo& info = w.kingdoms[static_cast<size_t>(k)];
        s.characterNames.push_back(info.name);
        s.titles.push_back(info.title);
        s.secondNames.push_back(info.secondName);
        s.genderCodes.push_back(static_cast<uint8_t>(info.gender));
        s.races[static_cast<size_t>(k)] = static_cast<uint8_t>(info.race);
        s.statuses[static_cast<size_t>(k)] = 4;
    }
    return s;
}

}  // namespace marl::sample
