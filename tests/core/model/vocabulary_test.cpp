/*
 * Checks the lookups that turn game numbers into the words shown to the player or written as
 * codes. A table-driven test walks the gap-free tables and their edges, and spot checks pin single
 * entries. The remaining tests cover what one table cannot express: codes with holes in the
 * middle, limits on text length, texts composed from other lookups, and number ranges whose
 * meaning follows a formula. Throughout, an index without an entry must give an empty text rather
 * than fail.
 */
#include "core/model/Vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace marl {
namespace {

using Lookup = std::function<std::string_view(int)>;

// Rows are filled by position, so the order of these fields matters. Each index from first up to
// size - 1 must have a text, which is why tables with a hole, such as the race codes, are tested
// separately.
struct TableCase {
    const char* name;
    Lookup lookup;
    int first;  // first index with a text
    int size;   // one past the last index with a text
    int spotIndex;
    const char* spotText;
};

// Every table: its size (the last entry is there, the one after is empty), below-range indices
// empty, and one entry each where a slip of the pen would change what the player reads.
const std::vector<TableCase>& tableCases()
{
    // The month row reads: indices 1 to 12 have a text, 0 and 13 are empty, and 12 is "Dec". A
    // table that grows needs its size raised here, or the check just past the end fails.
    static const std::vector<TableCase> cases = {
        {"terrain", terrainName, 0, 9, 6, "No Terrain"},
        {"race", raceName, 0, 15, 7, "no race"},
        {"racePlural", racePlural, 0, 15, 14, "Riders"},
        {"armyTypeShort", armyTypeShort, 0, 23, 5, "Lt Cav"},
        {"armyTypeLong", armyTypeLong, 0, 23, 19, "Were-host"},
        {"skill", skillName, 0, 16, 15, "None"},
        {"skillHead", skillHead, 0, 15, 14, "Sa"},
        {"ability", abilityName, 0, 90, 82, "Super Slueth"},
        {"alignment", alignmentName, 0, 10, 6, "Anti-Holy"},
        {"alignmentShort", alignmentShort, 0, 10, 3, "Neutrl"},
        {"temperament", temperamentName, 0, 4, 3, "Berserk"},
        {"temperamentShort", temperamentShort, 0, 4, 1, "Cauts"},
        {"experience", experienceName, 0, 9, 8, "Super-Elite++"},
        {"experienceShort", experienceShort, 0, 6, 4, "Crk"},
        {"featureKind", featureKindName, 0, 32, 31, "encounter area"},
        {"monster", monsterName, 0, 61, 18, "Elemental Sorceror"},
        {"taxClass", taxClassWord, 0, 16, 6, "Prosp"},
        {"discovery", discoveryName, 0, 64, 33, "Observation Ballons"},
        {"discoveryBonus", discoveryBonus, 0, 64, 33, "Anti-spell: Phant. Armies"},
        {"heraldrySymbol", heraldrySymbolName, 0, 27, 19, "PORTCULL"},
        {"month", monthAbbreviation, 1, 13, 12, "Dec"},
        {"fameWord", fameWord, 1, 10, 4, "world-famous for "},
        {"westmark", westmarkKingdomName, 0, 12, 8, "Mongolian Khanate of the Golden Horde"},
        {"orb", orbKingdomName, 0, 26, 25, "The most New Atlantis"},
    };
    return cases;
}

TEST(Vocabulary, TablesHaveTheirSizeAndAreEmptyOutside)
{
    for (const TableCase& t : tableCases()) {
        // All tables run through the same expectations, so a failure would not otherwise tell
        // which table it came from.
        SCOPED_TRACE(t.name);
        for (int i = t.first; i < t.size; ++i)
            EXPECT_FALSE(t.lookup(i).empty()) << "index " << i;
        EXPECT_TRUE(t.lookup(t.size).empty());
        // This is index -1 for most tables, but 0 for month and fameWord, which start at 1.
        EXPECT_TRUE(t.lookup(t.first - 1).empty());
        EXPECT_TRUE(t.lookup(-1000).empty());
        EXPECT_TRUE(t.lookup(1 << 20).empty());
        EXPECT_EQ(t.lookup(t.spotIndex), t.spotText);
    }
}

TEST(Vocabulary, SpotTexts)
{
    EXPECT_EQ(terrainName(5), "Sea");
    EXPECT_EQ(raceName(11), "Were");
    EXPECT_EQ(racePlural(11), "Werefolk");
    EXPECT_EQ(racePlural(2), "Dwarves");
    EXPECT_EQ(raceCode(4), "Drg");
    EXPECT_EQ(raceCode(10), "Trl");
    EXPECT_EQ(armyTypeShort(6), "Hvy Cav");
    EXPECT_EQ(armyTypeLong(9), "Camel Corps");
    EXPECT_EQ(armyTypeCode(10), "WR");
    EXPECT_EQ(abilityName(0), "Tactical +10%");
    EXPECT_EQ(abilityName(24), "Melee +10%, +1");
    EXPECT_EQ(abilityName(79), "Trail 'n Mail");
    // Index 89 is the last ability: skill 14, sixth slot, since 14 * 6 + 5 = 89.
    EXPECT_EQ(abilityName(89), "SA6");
    EXPECT_EQ(monsterName(32), "Rakshasha");
    EXPECT_EQ(monsterName(59), "Mermaid");
    EXPECT_EQ(monsterName(60), "no monster");
    EXPECT_EQ(discoveryName(0), "LandShip");
    EXPECT_EQ(discoveryName(17), "2-Way Mirrors");
    EXPECT_EQ(discoveryBonus(23), "Anti-spell: Hand Of Death");
    EXPECT_EQ(heraldrySymbolName(0), "SCOTLAND");
    EXPECT_EQ(heraldrySymbolName(26), "TRILION");
    EXPECT_EQ(alignmentShort(6), "UnHoly");
    EXPECT_EQ(orbKingdomName(11), "Mongolian Empire of Genghis Khan");
}

// The short, long and code tables are independent: at index 13 the short name differs while the
// code "Wh" follows the long name. Deriving one table from another would break this entry.
TEST(Vocabulary, ArmyType13IsLeagueInResultsAndWhalesInAuxFile)
{
    EXPECT_EQ(armyTypeShort(13), "League");
    EXPECT_EQ(armyTypeLong(13), "Whales");
    EXPECT_EQ(armyTypeCode(13), "Wh");
}

// Race 7 and army type 15 sit inside the valid range and have a name but no code, so an empty code
// does not prove that the number is out of range.
TEST(Vocabulary, NoRaceAndNoArmyTypeHaveNoCode)
{
    EXPECT_EQ(raceName(7), "no race");
    EXPECT_TRUE(raceCode(7).empty());
    EXPECT_EQ(armyTypeShort(15), "None");
    EXPECT_EQ(armyTypeLong(15), "None");
    EXPECT_TRUE(armyTypeCode(15).empty());
    // Every other race and type has a code (the auxiliary file and the map tags rely on them).
    for (int r = 0; r < kRaceCount; ++r) {
        if (r != 7) {
            EXPECT_EQ(raceCode(r).size(), 3u) << r;
        }
    }
    for (int t = 0; t < kArmyTypeCount; ++t) {
        if (t != 15) {
            EXPECT_EQ(armyTypeCode(t).size(), 2u) << t;
        }
    }
}

TEST(Vocabulary, ArmyRaceCodesAndMapAbbreviations)
{
    // The range runs past both ends of the race table. Only four races have an army code; race 4,
    // for example, has the general code "Drg" but stays empty here.
    for (int r = -1; r <= 16; ++r) {
        std::string expected;
        if (r == 1) expected = "Elf";
        if (r == 2) expected = "Dwf";
        if (r == 3) expected = "Orc";
        if (r == 14) expected = "Roh";
        EXPECT_EQ(armyRaceCode(r), expected) << r;
        EXPECT_EQ(mapRaceAbbreviation(r), expected) << r;
    }
    // Both bounds lie outside the table on purpose, so the two lookups must also agree on being
    // empty at -1, at kArmyTypeCount and at type 15.
    for (int t = -1; t <= kArmyTypeCount; ++t)
        EXPECT_EQ(mapArmyTypeAbbreviation(t), armyTypeCode(t)) << t;
}

// These are upper limits, so shorter texts pass. Some entries use the full width, such as "UnHoly"
// with 6 characters and "Cauts" with 5, which leaves no room for a longer spelling.
TEST(Vocabulary, ShortFormsFitTheirColumns)
{
    for (int a = 0; a < kAlignmentCount; ++a)
        EXPECT_LE(alignmentShort(a).size(), 6u) << a;
    for (int t = 0; t < kTemperamentCount; ++t)
        EXPECT_LE(temperamentShort(t).size(), 5u) << t;
    for (int t = 0; t < kArmyTypeCount; ++t)
        EXPECT_LE(armyTypeShort(t).size(), 10u) << t;
    for (int m = 0; m < kMonsterCount; ++m)
        EXPECT_LE(monsterName(m).size(), 20u) << m;
}

TEST(Vocabulary, TaxClassWords)
{
    // The steps are 0 to 2 poor, 3 to 6 prosperous and 7 to 10 rich.
    const char* expected[] = {"Poor", "Poor", "Poor", "Prosp", "Prosp", "Prosp", "Prosp", "Rich", "Rich", "Rich", "Rich"};
    for (int c = 0; c <= 10; ++c)
        EXPECT_EQ(taxClassWord(c), expected[c]) << c;
    // The four-bit tax block also holds 11..15: shown as the richest word.
    for (int c = 11; c <= 15; ++c)
        EXPECT_EQ(taxClassWord(c), "Rich") << c;
    // 16 is the first value that four bits cannot hold, so it counts as out of range instead of
    // rich.
    EXPECT_TRUE(taxClassWord(16).empty());
    EXPECT_TRUE(taxClassWord(-1).empty());
}

TEST(Vocabulary, FameWordsAndSkeletalMarker)
{
    // The trailing space belongs to the text, so whatever follows can be appended directly.
    EXPECT_EQ(fameWord(1), "well known for ");
    EXPECT_EQ(fameWord(5), "revered for ");
    for (int level = 6; level <= 9; ++level)
        EXPECT_EQ(fameWord(level), "worshipped for ") << level;
    EXPECT_TRUE(fameWord(0).empty());
    EXPECT_EQ(skeletalMarker(3), " Skeletal ");
    // Other statuses give one space, not an empty text, so the marker always separates the words
    // on either side of it.
    for (int status : {0, 1, 2, 4, 7, -1, 255})
        EXPECT_EQ(skeletalMarker(status), " ") << status;
}

TEST(Vocabulary, DiscoveryDisplayTexts)
{
    // The bonus starts at column 25: "Pony Express" has 12 characters and gets 13 spaces,
    // "Hieroglyphic Translation" has 24 and gets one. The loop below does not look at the padding
    // itself, so these literals are what pins it.
    EXPECT_EQ(discoveryDisplayText(2), "Pony Express             (+1 skill in Marches)");
    EXPECT_EQ(discoveryDisplayText(18), "Hieroglyphic Translation (+1 skill in Sageness)");
    EXPECT_EQ(discoveryDisplayText(32), "Ultraviolet Lenses       (Anti-spell: Illusory Terrain)");
    for (int d = 0; d < kDiscoveryCount; ++d) {
        std::string_view text = discoveryDisplayText(d);
        std::string_view name = discoveryName(d);
        // Strictly less keeps at least one space between name and bonus. It is an ASSERT because
        // the column checks after it make no sense for a name that overruns its width.
        ASSERT_LT(name.size(), static_cast<size_t>(kDiscoveryNameWidth)) << d;
        EXPECT_EQ(text.substr(0, name.size()), name) << d;
        EXPECT_EQ(text.substr(kDiscoveryNameWidth), "(" + std::string(discoveryBonus(d)) + ")") << d;
    }
    EXPECT_TRUE(discoveryDisplayText(64).empty());
    EXPECT_TRUE(discoveryDisplayText(-1).empty());
}

TEST(Vocabulary, DiscoveryBonusesMatchTheSkillsTheyRaise)
{
    // Discoveries 2s and 2s+1 raise combat skill s, 10..19 the special skills 10..14.
    for (int d = 0; d < 20; ++d) {
        // Discovery 2 gives skill 1, and discovery 18 gives 10 + 8 / 2 = 14. Reordering either the
        // skills or the discoveries breaks this link.
        int skill = d < 10 ? d / 2 : 10 + (d - 10) / 2;
        EXPECT_EQ(discoveryBonus(d), "+1 skill in " + std::string(skillName(skill))) << d;
    }
    for (int d = 20; d < 36; ++d)
        EXPECT_EQ(discoveryBonus(d).substr(0, 12), "Anti-spell: ") << d;
    // The revenue bonus cycles through 1 to 4 percent: 36 gives +1%, 39 gives +4%, 40 starts again
    // at +1%, and 63 ends on +4%.
    for (int d = 36; d < 64; ++d)
        EXPECT_EQ(discoveryBonus(d), "+" + std::to_string((d - 36) % 4 + 1) + "% revenue") << d;
}

TEST(Vocabulary, DiscoveryDisplayOrderIsAPermutation)
{
    // Sorting works on a copy, and the position checks have to come before it. Once sorted, a
    // permutation has value i at index i, so a duplicate or a missing discovery shows up as a
    // mismatch.
    std::vector<int> order(kDiscoveryDisplayOrder.begin(), kDiscoveryDisplayOrder.end());
    EXPECT_EQ(order.front(), 2);
    EXPECT_EQ(order[9], 10);
    EXPECT_EQ(order.back(), 19);
    std::sort(order.begin(), order.end());
    for (int i = 0; i < kDiscoveryCount; ++i)
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_EQ(discoveryAtDisplayPosition(0), 2);
    EXPECT_EQ(discoveryAtDisplayPosition(63), 19);
    // Positions outside the list give -1, for which discoveryDisplayText in turn returns an empty
    // text.
    EXPECT_EQ(discoveryAtDisplayPosition(64), -1);
    EXPECT_EQ(discoveryAtDisplayPosition(-1), -1);
}

TEST(Vocabulary, AbilityPlaceholdersNameTheirSkill)
{
    // Six codes per skill: the unnamed ones are the skill head in capitals and the slot number.
    EXPECT_EQ(abilityName(9), "MA4");
    EXPECT_EQ(abilityName(29), "ME6");
    EXPECT_EQ(abilityName(70), "TH5");
    EXPECT_EQ(abilityName(85), "SA2");
    EXPECT_EQ(abilityName(84), "Super Sage");
}

TEST(Vocabulary, VariantNames)
{
    EXPECT_EQ(variantName(2), "Westmark Variant");
    EXPECT_EQ(variantName(3), "Orb Variant");
    EXPECT_EQ(variantName(4), "Frosthome Variant");
    EXPECT_EQ(variantName(10), "Ember Crown");
    EXPECT_EQ(variantName(11), "Umber Reach");
    // Variant numbers are sparse, so these probes include 5 and 9, the two ends of the gap between
    // 4 and 10.
    for (int v : {0, 1, 5, 9, 12, -1})
        EXPECT_TRUE(variantName(v).empty()) << v;
    EXPECT_EQ(westmarkKingdomName(2), "Kingdom of England");
    EXPECT_EQ(orbKingdomName(0), "Roman Empire");
}

}  // namespace
}  // namespace marl
