/*
 * Sets up a document for kingdom 3 and then gives its characters orders of many shapes.
 * prepareMovesKingdom has to run first, because it fills ownCharacters, the list that
 * fillFullPlans walks. For each character and phase, phaseOrder picks an order by a rotating
 * number and make packs its fields. Start positions are recomputed only after the orders are in
 * place.
 */
#include "tests/support/MovesFixtures.h"

#include <string>

#include "core/model/PlanOperations.h"
#include "core/support/Format.h"

namespace marl::testing {

void prepareMovesKingdom(GameDocument& doc, int heroes)
{
    doc.formatVersion = 5;
    doc.setCapacityLimits();
    doc.kingdomCount = 12;
    doc.characterCount = static_cast<int16_t>(12 + heroes + 1);
    doc.turn = 5;
    doc.kingNumber = 3;
    doc.xFirst = 0;
    doc.xLast = 29;
    doc.yFirst = 0;
    doc.yLast = 14;
    for (int k = 0; k < 12; ++k) {
        doc.character(k).kingdom = static_cast<uint8_t>(k);
        doc.kingdom(k).genderCode = 'M';
        doc.kingdom(k).title = "Baron";
    }
    doc.characters[3].name = "Aldric";
    doc.characters[3].skills.fill(1);
    doc.characters[3].x = 4;
    doc.characters[3].y = 5;
    doc.ownCharacters = {3};
    // Heroes follow the king in rising number, so ownCharacters stays sorted. The second condition
    // stops at the end of the character table.
    for (int i = 0; i < heroes && 12 + i < kCharacterSlots; ++i) {
        Character& hero = doc.character(12 + i);
        hero.kingdom = 3;
        hero.name = format("Hero %d", 12 + i);
        hero.x = static_cast<uint8_t>(i % 30);
        hero.y = static_cast<uint8_t>(i % 15);
        doc.ownCharacters.push_back(static_cast<uint8_t>(12 + i));
    }
    doc.items[41].kind = 15 + SPELL_CHARM;
    doc.items[42].kind = 15 + SPELL_ILLUSORY_TERRAIN;
    doc.items[43].kind = 50;
}

namespace {

Order make(int action, int target, int param2, uint8_t listKind = LIST_NONE, std::vector<ListEntry> list = {},
           uint8_t extra = 0)
{
    Order o;
    o.action = action;
    o.target = static_cast<int16_t>(target);
    o.param2 = static_cast<int16_t>(param2);
    o.listKind = listKind;
    o.list = std::move(list);
    o.extra = extra;
    return o;
}

// The kind picks one of twelve shapes. The caller passes index + phase, so the king gets cases 0
// to 4 and the first hero 1 to 5; the default case is first reached by the eighth character (7 + 4
// = 11), which takes seven heroes.
Order phaseOrder(int kind, int phase, int c)
{
    std::vector<ListEntry> encounter = {{ENC_CAST, 11, ""}, {ENC_SAY, 0, "We come in peace and would talk about the old treaty between our two houses"},
                                        {ENC_GIVE, 30, ""}, {ENC_STEAL, 0, ""}, {ENC_MELEE, 0, ""}, {ENC_FLEE, 0, ""}};
    std::vector<ListEntry> armies;
    // Twelve numbers per character, with no overlap between characters: c = 3 gets 136 to 147 and
    // c = 4 starts at 148.
    for (int a = 0; a < 12; ++a)
        armies.push_back({static_cast<int16_t>(100 + c * 12 + a), 0, ""});
    int province = (c % 30) * 30 + phase;
    switch (kind % 12) {
    case 0: return make(ACTION_MOVE, province, 0);
    case 1: return make(ACTION_SEARCH, 20 + phase, 0, LIST_ENCOUNTER, encounter);
    case 2: return make(ACTION_RECRUIT, 255, 0, LIST_ARMY_TYPES, {{1, 0, ""}, {2, 0, ""}, {5, 0, ""}});
    case 3: return make(ACTION_LEAVE, 0, 255, LIST_ARMY_NUMBERS, armies);
    case 4: return make(ACTION_HIRE, 200 + phase, 3, LIST_ARMY_TYPES);
    case 5: return make(ACTION_CAST, SPELL_BLESS, province);
    case 6: return make(ACTION_CAST, SPELL_CHARM, 150 + phase, LIST_ARMY_TYPES);
    case 7: return make(ACTION_USE, 42, province, LIST_EXTRA_BYTE, {}, 3);
    case 8: return make(ACTION_PURSUE, 77, 0, LIST_ENCOUNTER, encounter);
    case 9: return make(ACTION_GIVE, 41, 3, LIST_EXTRA_BYTE, {}, 120);
    case 10: return make(ACTION_DISBAND, 0, 0, LIST_ARMY_NUMBERS, armies);
    default: return make(ACTION_PRACTICE, phase, 0);
    }
}

}  // namespace

void fillFullPlans(GameDocument& doc)
{
    int index = 0;
    for (uint8_t c : doc.ownCharacters) {
        PhasePlan& plan = doc.orderTable[c];
        clearPlan(plan);
        ensurePlan(doc, plan, c);
        plan.specialPlan = {{ENC_SAY, 0, "Peace be with you, stranger of the road"}, {ENC_FULFILL, 0, ""}, {ENC_FLEE, 0, ""}};
        for (int p = 0; p < kPhaseCount; ++p) {
            setOrder(doc, plan, c, p, phaseOrder(index + p, p, c));
            // Not every order has a nested plan, hence the null test. Its orders are written
            // directly, not through setOrder, from its own first phase on.
            if (PhasePlan* nested = plan.orders[p].nestedPlan.get()) {
                for (int q = nested->firstPhase; q < kPhaseCount; ++q)
                    nested->orders[q] = make(ACTION_SPY, (q * 30) + 2, 0);
            }
        }
        ++index;
    }
    // Runs after the loop, when the nested plans are filled too.
    recomputeStartPositions(doc);
    // Slots 0, 1 and 7 are filled, leaving a gap between them; two of the texts hold line breaks,
    // the last one a blank line as well.
    doc.kingdomMessages[0] = "Please confirm my new king.\r\nAnd send the map.";
    doc.kingdomMessages[1] = "To all the kingdoms of the west: the roads are open.";
    doc.kingdomMessages[2 + 5] = "Your border troops are too close.\r\n\r\nWithdraw them.";
}

}  // namespace marl::testing
