/*
 * Checks the values GameDocument derives from its raw tables: whom a character serves, province
 * names, items held, effective skills, ability grants, movement classes and the sort orders, and
 * also how it notifies its views. Each test starts from a fresh document, writes the few fields
 * that matter straight into the tables and compares the derived result. The rules build on each
 * other: ability grants depend on the effective skill, which depends on items held, on the kingdom
 * served and its discoveries, and on the due date. Many cases use numbers outside a table or
 * counts larger than it, because a damaged file can hold them and the lookups must then return a
 * neutral value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "tests/support/SilentUserInterface.h"

namespace marl {
namespace {

// A document as the reader leaves it for a format-5 standard game of 12 kingdoms.
class DocAccessors : public ::testing::Test {
public:
    // The format version has to be set before the capacity limits, which are worked out from it:
    // 250 characters for version 5, 100 for version 3. Since this replaces the whole document, a
    // test may call it again to wipe what an earlier case left behind.
    void SetUp() override
    {
        doc = std::make_unique<GameDocument>(ui);
        doc->formatVersion = 5;
        doc->setCapacityLimits();
        doc->kingdomCount = 12;
        doc->itemCount = 100;
        doc->dueYear = 1995;
        doc->dueMonth = 1;
    }

    Character& character(int c) { return doc->character(c); }
    // Does not raise itemCount, so an item numbered 100 or higher stays out of sight until the
    // test raises the count itself.
    void giveItem(int i, int kind, int holder)
    {
        doc->item(i).kind = kind;
        doc->item(i).holder = static_cast<int16_t>(holder);
    }
    // knownBy holds one bit per kingdom, so kingdom 3 sets the value 8. The bit is added to those
    // already set, and several kingdoms can know the same discovery.
    void know(int discovery, int kingdom) { doc->discovery(discovery).knownBy |= 1u << kingdom; }

    // Stands before the document so that it is destroyed after it.
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc;
};

// A number below the kingdom count is a king and serves itself; its kingdom byte is ignored. Any
// other character serves the kingdom of its byte if that is below the count, and otherwise gets
// 255, so the stored 254 also comes out as 255.
TEST_F(DocAccessors, KingdomOfCharacter)
{
    struct Case {
        const char* what;
        int formatVersion;
        int kingdomCount;
        int c;
        int kingdomByte;
        int expected;
    };
    const Case cases[] = {
        {"a king serves its own kingdom whatever its byte says", 5, 12, 3, 7, 3},
        {"a king whose byte says unknown", 5, 12, 11, 255, 11},
        {"a hero serves the kingdom of its byte", 5, 12, 20, 5, 5},
        {"a hero serving the last kingdom", 5, 12, 20, 11, 11},
        {"a kingdom byte beyond the kingdom count", 5, 12, 20, 12, 255},
        {"a hero of no kingdom", 5, 12, 20, 254, 255},
        {"the last character slot of the version", 5, 12, 249, 4, 4},
        {"c not below maxCharacters (250)", 5, 12, 250, 4, 255},
        {"c not below maxCharacters (100, old format)", 3, 12, 100, 4, 255},
        {"c below 100 in the old format", 3, 12, 99, 4, 4},
        {"a negative character number", 5, 12, -1, 4, 255},
        {"far outside every table", 5, 12, 100000, 4, 255},
        // A damaged header may claim more kingdoms than the table holds: kingdom numbers stay
        // inside the table.
        {"kingdom count above the table, c beyond it", 5, 40, 35, 254, 255},
        {"kingdom count above the table, byte beyond it", 5, 40, 50, 34, 255},
        {"kingdom count above the table, last kingdom", 5, 40, 32, 1, 32},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        doc->formatVersion = static_cast<int16_t>(t.formatVersion);
        // The limits do not follow a change of version by themselves; without this call the
        // version 3 cases would run with 250 characters.
        doc->setCapacityLimits();
        doc->kingdomCount = static_cast<int16_t>(t.kingdomCount);
        // Cases such as -1 and 100000 have no table entry to write to; for them only the lookup
        // itself is tested.
        if (doc->validCharacter(t.c))
            character(t.c).kingdom = static_cast<uint8_t>(t.kingdomByte);
        EXPECT_EQ(doc->kingdomOfCharacter(t.c), t.expected);
    }
}

// The higher status goes first, and among equals the lower kingdom. Character 22 (status 4,
// kingdom 3) therefore comes before 21 (status 4, kingdom 9), and both before 20 (status 1).
TEST_F(DocAccessors, OtherCharactersSortByStatusDownThenKingdomUp)
{
    character(20).status = 1;
    character(20).kingdom = 2;
    character(21).status = 4;
    character(21).kingdom = 9;
    character(22).status = 4;
    character(22).kingdom = 3;
    character(23).status = 4;
    character(23).kingdom = 254;  // counts as 255
    EXPECT_TRUE(doc->otherCharacterBefore(21, 20));
    EXPECT_FALSE(doc->otherCharacterBefore(20, 21));
    EXPECT_TRUE(doc->otherCharacterBefore(22, 21));
    EXPECT_TRUE(doc->otherCharacterBefore(21, 23));
    // A character never comes before itself; std::sort needs such a strict order.
    EXPECT_FALSE(doc->otherCharacterBefore(22, 22));
    // A number outside the table sorts after every character and never reads past it.
    EXPECT_TRUE(doc->otherCharacterBefore(20, 300));
    EXPECT_FALSE(doc->otherCharacterBefore(300, 20));
    // Of two numbers outside the table, the first is not put before the second.
    EXPECT_FALSE(doc->otherCharacterBefore(-1, 300));
}

// Only a sea (terrain 5) whose island terrain is 5 or 6 is renamed. One leading "Mare ", "the " or
// "Oceanus " is dropped in any letter case, then " Sea" is added unless the rest already contains
// exactly that, blank included. "The Sea of Storms" becomes "Sea of Storms", which has no blank
// before "Sea", and so gets a second one.
TEST_F(DocAccessors, ProvinceNameAndTheSeaNameRule)
{
    doc->xFirst = 2;
    doc->xLast = 5;
    doc->yFirst = 1;
    doc->yLast = 4;
    struct Case {
        const char* stored;
        int terrain;
        int island;
        const char* expected;
    };
    const Case cases[] = {
        {"Mare Nostrum", 5, 6, "Nostrum Sea"},
        {"MARE Nostrum", 5, 6, "Nostrum Sea"},
        {"mare Frigidum", 5, 5, "Frigidum Sea"},
        {"the Inner Sea", 5, 6, "Inner Sea"},
        {"The Sea of Storms", 5, 6, "Sea of Storms Sea"},  // " Sea" is searched after the prefix
        {"THE Narrows", 5, 6, "Narrows Sea"},
        {"Oceanus Borealis", 5, 6, "Borealis Sea"},
        {"oceanus Australis", 5, 5, "Australis Sea"},
        {"Northern Seas", 5, 6, "Northern Seas"},
        {"Gulf of Sea", 5, 6, "Gulf of Sea"},
        {"Tranquil SEA", 5, 6, "Tranquil SEA Sea"},  // the " Sea" test is exact
        {"Theodoric", 5, 6, "Theodoric Sea"},       // "the" without its blank is no prefix
        {"Mare", 5, 6, "Mare Sea"},
        {"Mare the Deep", 5, 6, "the Deep Sea"},    // only one prefix is dropped
        {"Mare Nostrum", 5, 3, "Mare Nostrum"},      // a forest island keeps its stored name
        {"Mare Nostrum", 5, 0, "Mare Nostrum"},
        {"Mare Nostrum", 0, 6, "Mare Nostrum"},      // not a sea
        {"the Marsh", 7, 6, "the Marsh"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.stored);
        Province& p = doc->province(3, 2);
        p.name = t.stored;
        p.terrain = t.terrain;
        p.islandTerrain = t.island;
        EXPECT_EQ(doc->provinceName(3, 2), t.expected);
    }

    // The last column and last row belong to the region, so its far corner still gets its name.
    Province& edge = doc->province(5, 4);
    edge.name = "Mare Ultimum";
    edge.terrain = 5;
    EXPECT_EQ(doc->provinceName(5, 4), "Ultimum Sea");
    // Outside the region, even where a stored name exists, and off the map.
    doc->province(6, 2).name = "Beyond";
    EXPECT_EQ(doc->provinceName(6, 2), "?Province?");
    EXPECT_EQ(doc->provinceName(1, 2), "?Province?");
    EXPECT_EQ(doc->provinceName(3, 0), "?Province?");
    EXPECT_EQ(doc->provinceName(3, 5), "?Province?");
    // Widening the region to x = 40 makes 35 pass the region check, but the province table ends
    // earlier, so the table's own bounds must hold as well.
    doc->xLast = 40;
    EXPECT_EQ(doc->provinceName(35, 2), "?Province?");
    EXPECT_EQ(doc->provinceName(-1, -1), "?Province?");
}

// Counts the items below itemCount whose holder matches and whose kind lies in the range, both
// ends included, and gives the highest such item number, or -1 for none. Kinds 15 to 34 find items
// 7 and 12, so the count is 2 and the last item 12.
TEST_F(DocAccessors, ItemsHeld)
{
    giveItem(3, 0, 20);
    giveItem(7, 20, 20);   // a spell item
    giveItem(9, 2, 21);    // someone else's
    giveItem(12, 34, 20);
    giveItem(40, 5, 254);  // nobody's
    giveItem(150, 0, 20);  // beyond itemCount (100)

    auto held = doc->itemsHeld(20, 0, 14);
    EXPECT_EQ(held.count, 1);
    EXPECT_EQ(held.lastItem, 3);
    held = doc->itemsHeld(20, 15, 34);
    EXPECT_EQ(held.count, 2);
    EXPECT_EQ(held.lastItem, 12);
    held = doc->itemsHeld(20, 0, 92);
    EXPECT_EQ(held.count, 3);
    EXPECT_EQ(held.lastItem, 12);
    held = doc->itemsHeld(20, 35, 91);
    EXPECT_EQ(held.count, 0);
    EXPECT_EQ(held.lastItem, -1);
    // Character numbers above 253 hold nothing, not even the items of "nobody".
    held = doc->itemsHeld(254, 0, 92);
    // Item 40 has holder 254, yet the answer is 0: that number marks an item without a holder and
    // must not be taken for a character. 253 is the highest number that can hold something.
    EXPECT_EQ(held.count, 0);
    EXPECT_EQ(held.lastItem, -1);
    EXPECT_EQ(doc->itemsHeld(255, 0, 92).count, 0);
    EXPECT_EQ(doc->itemsHeld(-1, 0, 92).count, 0);
    giveItem(50, 1, 253);
    EXPECT_EQ(doc->itemsHeld(253, 0, 92).lastItem, 50);
    // The item count bounds the scan.
    doc->itemCount = 200;
    EXPECT_EQ(doc->itemsHeld(20, 0, 0).lastItem, 150);
    doc->itemCount = 1000;  // a damaged header cannot make the scan leave the table
    // Items 3 and 150 are both of kind 0 and held by 20, so a scan stopped at the table's end
    // finds exactly two.
    EXPECT_EQ(doc->itemsHeld(20, 0, 0).count, 2);
}

// The level is the base, plus one for each held item whose kind equals the skill number, plus one
// for each of the skill's two discoveries known to the character's kingdom. Base 2 with two items
// gives 4. Skills 5 and 9 gain nothing from discoveries. Status 5 sets skill 5 to 0 even with an
// item, while condition bits 5, 6 and 7 bring the tested skills to 0 whatever else would add to
// them.
TEST_F(DocAccessors, EffectiveSkill)
{
    struct Case {
        const char* what;
        // Takes the fixture as a parameter because the document is replaced before each case; a
        // reference to the document taken while the table is built would dangle.
        std::function<void(DocAccessors&)> setup;
        int c;
        int skill;
        int expected;
    };
    const int hero = 20;  // serves kingdom 3
    const std::vector<Case> cases = {
        {"the base level", [](DocAccessors&) {}, hero, 0, 2},
        {"items of the skill's kind", [](DocAccessors& f) { f.giveItem(1, 0, 20); f.giveItem(2, 0, 20); }, hero, 0, 4},
        {"items of other kinds or holders", [](DocAccessors& f) { f.giveItem(1, 1, 20); f.giveItem(2, 0, 21); }, hero, 0, 2},
        {"both combat discoveries", [](DocAccessors& f) { f.know(0, 3); f.know(1, 3); }, hero, 0, 4},
        {"Meleeing from discoveries 8 and 9", [](DocAccessors& f) { f.know(8, 3); f.know(9, 3); }, hero, 4, 4},
        {"another kingdom's discoveries", [](DocAccessors& f) { f.know(0, 4); f.know(1, 2); }, hero, 0, 2},
        {"Druidism from discoveries 10 and 11", [](DocAccessors& f) { f.know(10, 3); f.know(11, 3); }, hero, 10, 4},
        {"Sageness from discoveries 18 and 19", [](DocAccessors& f) { f.know(18, 3); f.know(19, 3); }, hero, 14, 4},
        {"Marches gains nothing from Druidism's discoveries", [](DocAccessors& f) { f.know(10, 3); }, hero, 1, 2},
        {"magic gets no sage bonus", [](DocAccessors& f) { for (int d = 0; d < 64; ++d) f.know(d, 3); }, hero, 5, 2},
        {"Illusions gets no sage bonus", [](DocAccessors& f) { for (int d = 0; d < 64; ++d) f.know(d, 3); }, hero, 9, 2},
        {"a magic item still counts", [](DocAccessors& f) { f.giveItem(1, 7, 20); }, hero, 7, 3},
        {"a king takes its own kingdom's discoveries",
         [](DocAccessors& f) { f.character(3).kingdom = 7; f.know(2, 3); f.know(3, 7); }, 3, 1, 3},
        {"a hero of no kingdom has no sage bonus",
         [](DocAccessors& f) { f.character(20).kingdom = 254; for (int d = 0; d < 64; ++d) f.doc->discoveries[static_cast<size_t>(d)].knownBy = ~0u; },
         hero, 0, 2},
        {"status 5 silences White Magic",
         [](DocAccessors& f) { f.character(20).status = 5; f.giveItem(1, 5, 20); }, hero, 5, 0},
        {"status 5 leaves Necromancy", [](DocAccessors& f) { f.character(20).status = 5; }, hero, 6, 2},
        {"status 4 leaves White Magic", [](DocAccessors& f) { f.character(20).status = 4; }, hero, 5, 2},
        {"condition bit 5", [](DocAccessors& f) { f.character(20).conditionFlags = 1 << 5; f.know(0, 3); }, hero, 0, 0},
        {"condition bit 6", [](DocAccessors& f) { f.character(20).conditionFlags = 1 << 6; }, hero, 12, 0},
        {"condition bit 7", [](DocAccessors& f) { f.character(20).conditionFlags = 1 << 7; }, hero, 5, 0},
        {"condition bits 4 and 8", [](DocAccessors& f) { f.character(20).conditionFlags = (1 << 4) | (1 << 8); }, hero, 0, 2},
        {"skill number outside 0..14", [](DocAccessors&) {}, hero, 15, 0},
        {"character number outside the table", [](DocAccessors&) {}, 251, 0, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // Starts each case with a new document, so that items, discoveries and condition flags of
        // the case before do not add up.
        SetUp();
        character(hero).kingdom = 3;
        for (int c : {3, hero})
            for (int s = 0; s < kSkillCount; ++s)
                character(c).skills[static_cast<size_t>(s)] = 2;
        // Runs after the common base values so that a case can override them, such as the hero's
        // kingdom.
        t.setup(*this);
        EXPECT_EQ(doc->effectiveSkill(t.c, t.skill), t.expected);
    }
}

// Up to 1992 the cap depends on the month: 7 in the tested months up to June and 9 from July on.
// From 1993 it is 9 in any tested month, so January 1992 gives 7 but January 1993 gives 9.
TEST_F(DocAccessors, EffectiveSkillCapDependsOnTheDueDate)
{
    struct Case {
        int year;
        int month;
        int cap;
    };
    const Case cases[] = {
        {1991, 3, 7}, {1991, 6, 7}, {1991, 7, 9}, {1991, 12, 9}, {1992, 1, 7},
        {1992, 8, 9}, {1993, 1, 9}, {1993, 3, 9}, {2010, 2, 9}, {1989, 1, 7},
    };
    character(20).kingdom = 3;
    character(20).skills[0] = 6;
    giveItem(1, 0, 20);
    giveItem(2, 0, 20);
    know(0, 3);
    know(1, 3);
    // The cap applies to the final sum and also to a base level that is too high by itself: 12 is
    // cut to 7 or 9 without any bonus.
    character(20).skills[2] = 12;  // beyond every cap on its own
    for (const Case& t : cases) {
        SCOPED_TRACE(std::to_string(t.month) + "/" + std::to_string(t.year));
        doc->dueYear = static_cast<int16_t>(t.year);
        doc->dueMonth = static_cast<int16_t>(t.month);
        EXPECT_EQ(doc->effectiveSkill(20, 0), t.cap);  // 6 + 2 items + 2 discoveries
        EXPECT_EQ(doc->effectiveSkill(20, 2), t.cap);
    }
}

// Each skill has a row of six grants, and the result is how often the code occurs among the
// entries the level has reached. At level 7 entries 0 to 2 of Marches are reached, 6, 7 and 6, so
// code 6 counts 2; at level 9 entries 0 to 4 are reached and it counts 3.
TEST_F(DocAccessors, AbilityGrantCount)
{
    // Marches (skill 1): codes 6..11.  Level j+5 grants abilityGrants[1][j].
    doc->abilityGrants[1] = {6, 7, 6, 8, 6, 9};
    character(20).kingdom = 3;
    struct Case {
        int level;
        int code;
        int expected;
    };
    const Case cases[] = {
        {0, 6, 0}, {4, 6, 0}, {5, 6, 1}, {6, 6, 1}, {7, 6, 2}, {9, 6, 3},
        {5, 7, 0}, {6, 7, 1}, {9, 7, 1}, {9, 8, 1}, {9, 9, 0},  // the sixth entry would need level 10
        {9, 10, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::to_string(t.level) + " / " + std::to_string(t.code));
        character(20).skills[1] = static_cast<uint8_t>(t.level);
        EXPECT_EQ(doc->abilityGrantCount(20, t.code), t.expected);
    }
    // The effective level counts: an item lifts Marches from 4 to 5.
    character(20).skills[1] = 4;
    EXPECT_EQ(doc->abilityGrantCount(20, 6), 0);
    giveItem(1, 1, 20);
    EXPECT_EQ(doc->abilityGrantCount(20, 6), 1);
    // Character numbers not below maxCharacters and codes outside 0..89 have no abilities.
    character(250).skills[1] = 9;
    // Slot 250 exists in the table, as the write above shows, but lies past the version's limit of
    // 250 characters and so has no abilities.
    EXPECT_EQ(doc->abilityGrantCount(250, 6), 0);
    EXPECT_EQ(doc->abilityGrantCount(-1, 6), 0);
    // Six codes belong to each skill, so 89 is the last code of skill 14. The sixth entry needs
    // level 10, above the cap of 9, and five equal entries count.
    doc->abilityGrants[14] = {89, 89, 89, 89, 89, 89};
    character(20).skills[14] = 9;
    EXPECT_EQ(doc->abilityGrantCount(20, 89), 5);
    EXPECT_EQ(doc->abilityGrantCount(20, 90), 0);
    // At six codes per skill, 90 would lead to row 15 and -6 to row -1, both outside the table.
    EXPECT_EQ(doc->abilityGrantCount(20, -6), 0);
}

// The class follows from the type alone, except that type 14 with race 6 takes the class of type
// 16, 3 instead of 2. A class of 0 does not prove a bad number, since the valid type 15 has it
// too.
TEST_F(DocAccessors, ArmyMovementClass)
{
    const int expected[23] = {1, 2, 2, 2, 2, 4, 3, 3, 2, 3, 3, 5, 5, 4, 2, 0, 3, 1, 2, 3, 3, 4, 3};
    Army& a = doc->armies[10];
    for (int type = 0; type < 23; ++type) {
        a.type = type;
        a.race = 0;
        EXPECT_EQ(doc->armyMovementClass(10), expected[type]) << type;
    }
    a.type = 14;
    for (int race = 0; race < 15; ++race) {
        a.race = race;
        EXPECT_EQ(doc->armyMovementClass(10), race == 6 ? 3 : 2) << race;  // a Fleet of Whales moves as type 16
    }
    a.type = 13;  // Whale armies of their own type are not affected
    a.race = 6;
    EXPECT_EQ(doc->armyMovementClass(10), 4);
    for (int bad : {23, -1, 255}) {
        a.type = bad;
        EXPECT_EQ(doc->armyMovementClass(10), 0) << bad;
    }
    EXPECT_EQ(doc->armyMovementClass(1001), 0);
    EXPECT_EQ(doc->armyMovementClass(-1), 0);
}

// The keys are x, y, leader, rank of the status and type, in this order. The status does not sort
// by its number: 0, 1, 3, 2, 4 is the sequence, so at place (2, 1) under leader 5 army 107 comes
// first, then 102, the three of status 3, 100 and 108. Armies equal in all keys keep their order,
// which needs a stable sort.
TEST_F(DocAccessors, VisibleArmiesSortByPlaceLeaderStatusRankAndType)
{
    struct Placed {
        int number;
        uint8_t x, y, leader;
        int status, type;
    };
    const Placed armies[] = {
        {100, 2, 1, 5, 2, 1},  // mercenary: after the skeletal armies of its place and leader
        {101, 2, 1, 5, 3, 4},
        {102, 2, 1, 5, 1, 9},
        {103, 1, 9, 9, 1, 0},  // smaller x first
        {104, 2, 0, 9, 1, 0},  // smaller y first
        {105, 2, 1, 4, 2, 0},  // smaller leader first
        {106, 2, 1, 5, 3, 2},  // same rank: smaller type first
        {107, 2, 1, 5, 0, 22},
        {108, 2, 1, 5, 4, 0},
        {109, 2, 1, 5, 3, 2},  // equal to 106 in every key: keeps its place after it
    };
    for (const Placed& p : armies) {
        Army& a = doc->army(p.number);
        a.x = p.x;
        a.y = p.y;
        a.leader = p.leader;
        a.status = p.status;
        a.type = p.type;
        doc->visibleArmies.push_back(static_cast<int16_t>(p.number));
    }
    doc->sortVisibleArmies();
    EXPECT_EQ(doc->visibleArmies, (std::vector<int16_t>{103, 104, 105, 107, 102, 106, 109, 101, 100, 108}));

    // A damaged list with numbers outside the table: those go last and nothing is read for them.
    doc->visibleArmies = {2000, 101, -3, 100, 1001};
    doc->sortVisibleArmies();
    // Army 101 goes before 100 because status 3 ranks before 2. The numbers without an army follow
    // in rising order.
    EXPECT_EQ(doc->visibleArmies, (std::vector<int16_t>{101, 100, -3, 1001, 2000}));
}

// Keeps the sender and hint bits of each notification and can run a callback during it, which lets
// a test change the list of views while the document is still going through it.
class RecordingView : public DocumentView {
public:
    struct Call {
        DocumentView* sender;
        unsigned hint;
    };
    std::vector<Call> calls;
    std::function<void()> onUpdate;
    void OnUpdate(DocumentView* sender, Hint hint) override
    {
        // Recorded before the callback runs, so the call is counted even if the callback removes
        // this view from the document.
        calls.push_back({sender, bits(hint)});
        if (onUpdate)
            onUpdate();
    }
};

TEST_F(DocAccessors, UpdateAllViewsSkipsTheSender)
{
    RecordingView a, b, c;
    doc->addView(&a);
    doc->addView(&b);
    doc->addView(&c);
    doc->addView(&b);  // registered once
    // The sender is left out because it made the change itself; with a null sender every
    // registered view is told. The two hints combine into one call with the value 3, not into two
    // calls.
    doc->updateAllViews(&b, Hint::Orders | Hint::Route);
    ASSERT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(a.calls[0].sender, &b);
    EXPECT_EQ(a.calls[0].hint, 3u);
    EXPECT_TRUE(b.calls.empty());
    ASSERT_EQ(c.calls.size(), 1u);
    doc->updateAllViews(nullptr, Hint::Initial);
    EXPECT_EQ(a.calls.size(), 2u);
    // View b was added twice but gets one call, its first, since it was the sender in the round
    // before.
    EXPECT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(b.calls[0].hint, 0u);
    doc->removeView(&a);
    doc->updateAllViews(nullptr, Hint::All);
    EXPECT_EQ(a.calls.size(), 2u);
    EXPECT_EQ(c.calls.size(), 3u);
}

// The document must stay usable when a view leaves during the update. `closing` removes itself and
// a view whose turn has not come yet, so a loop over a plain copy of the list would call a
// destroyed object, and one over fixed positions could skip `later`.
TEST_F(DocAccessors, AViewMayLeaveWhileTheViewsUpdate)
{
    RecordingView first, closing, later;
    auto dying = std::make_unique<RecordingView>();
    // The plain pointer is used to register and remove the view; the unique_ptr stays the owner,
    // so the test decides when the view is destroyed.
    RecordingView* dyingView = dying.get();
    doc->addView(&first);
    doc->addView(&closing);
    doc->addView(dyingView);
    doc->addView(&later);
    // `closing` leaves the list and also closes the view after it, which is destroyed at once.
    closing.onUpdate = [&] {
        doc->removeView(&closing);
        // The view has to leave the list before it is destroyed, or the document would keep a
        // dangling pointer.
        doc->removeView(dyingView);
        dying.reset();
    };
    doc->updateAllViews(nullptr, Hint::Texts);
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(closing.calls.size(), 1u);
    EXPECT_EQ(later.calls.size(), 1u);  // the views after it are still told
    EXPECT_FALSE(dying);
    // Of the four views only `first` and `later` remain, and the next update reaches just these
    // two.
    EXPECT_EQ(doc->views().size(), 2u);
    doc->updateAllViews(nullptr, Hint::Texts);
    EXPECT_EQ(closing.calls.size(), 1u);
    EXPECT_EQ(later.calls.size(), 2u);
}

}  // namespace
}  // namespace marl
