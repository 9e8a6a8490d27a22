/*
 * Runs a table of single orders through validateOrder and checks both halves of its answer, the
 * returned bool and the message box it raises. A fresh map document is built for each row, and the
 * box is recorded by the same user interface object the document was made with. An accepted order
 * must stay silent; a refused one must raise exactly one box with the expected text, caption, icon
 * and button. The rows mostly sit on either side of a limit, so a bound that shifts by one turns a
 * row red.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/orders/OrderValidation.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"

using namespace marl;

namespace {

// The meaning of target and param2 depends on the action. A Cast has the spell number in target
// and the spell's own target in param2; a Use has the item number in target and the target of the
// item's spell in param2. A Search or Move names its feature or province in target.
struct Case {
    const char* what;
    int action;
    int target;
    int param2;
    int listLength;
    const char* message;  // nullptr: accepted
};

// A 20 x 15 map (columns 0..19), province radix 30, 250 characters of which 60 are in play,
// 40 features; item 7 carries Kill Enemy, item 8 carries no spell.
class OrderValidation : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        doc = marl::testing::makeMapDocument(ui, 20, 15);
        // An item's kind is 15 plus the number of the spell it carries, so 15 + 5 gives Kill
        // Enemy; kind 3 lies below 15 and means no spell.
        doc->items[7].kind = 15 + 5;
        doc->items[8].kind = 3;
    }
    // Declared before doc, so it is destroyed after the document that was built with it.
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc;
};

TEST_P(OrderValidation, AcceptsOrRefusesWithOneMessage)
{
    const Case& c = GetParam();
    Order o;
    o.action = c.action;
    o.target = static_cast<int16_t>(c.target);
    o.param2 = static_cast<int16_t>(c.param2);
    // The list gets the encounter kind whatever the action is. The Disband row passes with one
    // such entry, so for that order a list that isn't empty is enough.
    o.listKind = LIST_ENCOUNTER;
    for (int i = 0; i < c.listLength; ++i)
        o.list.push_back({ENC_FLEE, 0, {}});

    bool accepted = validateOrder(*doc, o, ui);

    if (!c.message) {
        EXPECT_TRUE(accepted);
        EXPECT_TRUE(ui.messages.empty());
        return;
    }
    EXPECT_FALSE(accepted);
    // ASSERT rather than EXPECT, because the lines below index messages[0] and must not run on an
    // empty list.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.message);
    EXPECT_EQ(ui.messages[0].caption, "Error Entering Actions");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
}

constexpr const char* kPlan = "You must specify an encounter plan for Search/Pursue/Encounter actions";
constexpr const char* kArmies = "You must Recruit/PickUp/Leave/Disband at least one army";
constexpr const char* kSpell = "You must enter a valid Action spell for the Cast order";
constexpr const char* kItem = "An invalid item number was specified in the Use order";

// Provinces are numbered column * 30 + row: 19 * 30 + 14 is the last one on the map, 20 * 30 + 3
// lies in column 20 and 4 * 30 + 15 in row 15, both outside. Using item 8 with param2 -7 passes
// because without a spell there is no target to check.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderValidation,
    ::testing::Values(
        Case{"search without plan", ACTION_SEARCH, 3, 0, 0, kPlan},
        Case{"search with a Flee step", ACTION_SEARCH, 3, 0, 1, nullptr},
        Case{"search where there is no feature", ACTION_SEARCH, -1, 0, 1, kSearchWithoutFeatureMessage},
        Case{"encounter without plan", ACTION_ENCOUNTER, 3, 0, 0, kPlan},
        Case{"pursue without plan", ACTION_PURSUE, 3, 0, 0, kPlan},
        Case{"recruit nothing", ACTION_RECRUIT, 3, 0, 0, kArmies},
        Case{"pick up nothing", ACTION_PICK_UP, 0, 0, 0, kArmies},
        Case{"disband one", ACTION_DISBAND, 0, 0, 1, nullptr},
        Case{"cast fireball", ACTION_CAST, 11, 0, 0, kSpell},
        Case{"cast no spell", ACTION_CAST, 35, 0, 0, kSpell},
        Case{"cast a number beyond the spells", ACTION_CAST, 40, 0, 0, kSpell},
        Case{"cast gate angel", ACTION_CAST, 25, -1, 0, nullptr},
        Case{"kill enemy, nobody chosen", ACTION_CAST, 5, -1, 0, "The target of your Kill Enemy spell is not a valid character"},
        Case{"kill enemy, last character", ACTION_CAST, 5, 249, 0, nullptr},
        Case{"kill enemy, beyond the characters", ACTION_CAST, 5, 250, 0, "The target of your Kill Enemy spell is not a valid character"},
        Case{"charm the next new character", ACTION_CAST, 12, 60, 0, nullptr},
        Case{"bless inside the map", ACTION_CAST, 2, 19 * 30 + 14, 0, nullptr},
        Case{"bless one column beyond", ACTION_CAST, 2, 20 * 30 + 3, 0, "The target of your Bless spell is not a valid province"},
        Case{"flood below the last row", ACTION_CAST, 8, 4 * 30 + 15, 0, "The target of your Flood spell is not a valid province"},
        Case{"flood at a negative number", ACTION_CAST, 8, -1, 0, "The target of your Flood spell is not a valid province"},
        Case{"hide the last feature", ACTION_CAST, 18, 39, 0, nullptr},
        Case{"hide beyond the features", ACTION_CAST, 18, 40, 0, "The target of your Hide Feature spell is not a valid feature/object"},
        Case{"locate an item numbered above the features", ACTION_CAST, 31, 200, 0, nullptr},
        Case{"locate item 0", ACTION_CAST, 31, 0, 0, "The target of your Locate Object spell is not a valid feature/object"},
        Case{"use item 0", ACTION_USE, 0, 0, 0, kItem},
        Case{"use item 251", ACTION_USE, 251, 0, 0, kItem},
        Case{"use an item without spell", ACTION_USE, 8, -7, 0, nullptr},
        Case{"use kill enemy without target", ACTION_USE, 7, -1, 0, "The target of your Kill Enemy spell is not a valid character"},
        Case{"use kill enemy on a character", ACTION_USE, 7, 12, 0, nullptr},
        Case{"empty phase", EMPTY_ACTION, -1, -1, 0, nullptr},
        Case{"special plan", -1, 0, 0, 0, nullptr},
        Case{"move to no province", ACTION_MOVE, -1, 0, 0, kMoveWithoutProvinceMessage},
        Case{"move to the first province", ACTION_MOVE, 0, 0, 0, nullptr}),
    [](const ::testing::TestParamInfo<Case>& param) {
        std::string name;
        // GoogleTest allows just letters, digits and underscores here and wants unique names, so
        // two descriptions that differ in punctuation alone would clash. The cast keeps isalnum
        // defined for negative char values.
        for (const char* p = param.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
