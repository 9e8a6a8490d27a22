/*
 * Gives orders and phase plans value semantics and turns action, encounter, spell and ability
 * codes into their texts. An order can own a nested plan, which holds orders in turn, so copying
 * and comparing recurse through the whole tree. The lookups index constant tables by code and
 * check the range first. The remaining functions copy and free lists and blank orders and plans.
 */
#include "core/model/PhasePlan.h"

namespace marl {

// Copies the nested plan itself, not the pointer, so the two orders share nothing. A field added
// to Order must be added here and in operator==, or copies lose it and changes to it go unnoticed
// by the orders history.
Order::Order(const Order& other)
    : action(other.action), target(other.target), param2(other.param2), listKind(other.listKind),
      list(other.list),
      nestedPlan(other.nestedPlan ? std::make_unique<PhasePlan>(*other.nestedPlan) : nullptr),
      extra(other.extra)
{
}

Order& Order::operator=(const Order& other)
{
    if (this != &other) {
        // The copy is complete before anything in this order is replaced, so a failed allocation
        // leaves it as it was, and other may even lie inside this order's own nested plan. The
        // move that follows needs Order's move assignment; copy assignment would call itself
        // without end.
        Order copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Defined here because deleting the nested plan needs the complete PhasePlan type.
Order::~Order() = default;

bool Order::operator==(const Order& o) const
{
    if (action != o.action || target != o.target || param2 != o.param2 || listKind != o.listKind ||
        list != o.list || extra != o.extra)
        return false;
    // Two orders without a nested plan are equal at this point; one with and one without are not.
    if (!nestedPlan || !o.nestedPlan)
        return !nestedPlan && !o.nestedPlan;
    return *nestedPlan == *o.nestedPlan;
}

bool PhasePlan::operator==(const PhasePlan& o) const
{
    if (firstPhase != o.firstPhase || lastPhase != o.lastPhase || specialPlan != o.specialPlan ||
        startX != o.startX || startY != o.startY)
        return false;
    // The phases are compared last because each may lead into a nested plan.
    for (int i = 0; i < kPhaseCount; ++i)
        if (!(orders[i] == o.orders[i]))
            return false;
    return true;
}

}  // namespace marl

namespace marl {

namespace {

struct ActionText {
    const char* abbreviation;
    const char* entryName;
};

// The row number is the action code, so a row inserted in the middle renumbers those after it. A
// missing row would leave null pointers, from which no string_view may be built. Rows with an
// empty name have only an abbreviation.
constexpr std::array<ActionText, kActionKindCount> kActionTexts = {{
    {"MO", "Move"},
    {"EX", "Explore"},
    {"SE", "Search Feature"},
    {"RE", "Recruit Army(s)"},
    {"DI", "Disband Army(s)"},
    {"HI", "Hire Hero"},
    {"FI", "Fire Hero"},
    {"LE", "Leave Army(s)"},
    {"PI", "Pick Up Army(s)"},
    {"CA", "Cast Spell"},
    {"US", "Use Magic Item"},
    {"EN", "Encounter Character"},
    {"PR", "Practice Ability"},
    {"SP", "Spy Province"},
    {"GI", "Give"},
    {"DE", "Defend"},
    {"PU", "Pursue"},
    {"TR", "Trail"},
    {"WA", ""},
    {"__", ""},
    {"ST", ""},
    {"MA", ""},
}};

// Abbreviations are unique only within their own table: FI is Fire Hero among the actions, Fire
// here and Fireball among the spells.
constexpr std::array<ActionText, kEncounterChoiceCount> kEncounterTexts = {{
    {"CA", "Cast"},
    {"US", "Use"},
    {"SQ", ""},
    {"TA", "Talk"},
    {"SA", "Say"},
    {"GI", "Give"},
    {"FU", "Fulfill"},
    {"ST", "Steal"},
    {"FI", "Fire"},
    {"ME", "Melee"},
    {"FL", "Flee"},
    {"BE", ""},
    {"NM", ""},
    {"SC", "Scout"},
}};

using ST = SpellTarget;
// Indexed by spell code, with the values in the order of SpellInfo's fields. spellInfo relies on
// SPELL_NONE being a valid row.
constexpr std::array<SpellInfo, kSpellCount> kSpells = {{
    {"RE", "Resurrection", true, false, ST::Character},
    {"PA", "Part Sea", true, false, ST::Province},
    {"BL", "Bless", true, false, ST::Province},
    {"HO", "Holy Symbol", false, true, ST::None},
    {"SK", "Skeletal Army", true, false, ST::None},
    {"KI", "Kill Enemy", true, true, ST::Character},
    {"PL", "Plague", true, false, ST::Province},
    {"HA", "Hand Of Death", false, true, ST::None},
    {"FL", "Flood", true, false, ST::Province},
    {"TO", "Tornado", true, false, ST::Province},
    {"EA", "Earthquake", true, false, ST::Province},
    {"FI", "Fireball", false, true, ST::None},
    {"CH", "Charm", true, true, ST::Character},
    {"OR", "Oratory", true, false, ST::Character},
    {"CL", "Clairvoyance", true, false, ST::Character},
    {"PS", "Psychic Blast", false, true, ST::None},
    {"IL", "Illusory Terrain", true, false, ST::Province},
    {"PH", "Phantasmal Armies", true, false, ST::Character},
    {"HI", "Hide Feature", true, false, ST::Feature},
    {"IN", "Invisibility", false, true, ST::None},
    {"SP", "Spiritwrack", false, true, ST::None},
    {"CO", "Control Undead", false, true, ST::None},
    {"IC", "Ice Suspension", false, true, ST::None},
    {"TE", "Telekinetic Storm", false, true, ST::None},
    {"MI", "Mirror-Image Phantasm", false, true, ST::None},
    {"GA", "Gate Angel", true, false, ST::None},
    {"WH", "Words of Healing", false, true, ST::None},
    {"ST", "Scar Terrain", true, false, ST::Province},
    {"GD", "Gate Demon", false, true, ST::None},
    {"MW", "Mystic Winds", true, false, ST::Character},
    {"LP", "Lava Pool", false, true, ST::None},
    {"LO", "Locate Object", true, false, ST::Item},
    {"AC", "Augur Combat", false, true, ST::None},
    {"IF", "Illusory Fog", true, false, ST::Province},
    {"IH", "Illusory Hero", false, true, ST::None},
    {"NS", "No spell", false, false, ST::None},
}};

constexpr std::array<const char*, 15> kAbilityAbbreviations = {"TA", "MA", "NA", "AR", "ME", "WH", "NE", "EL",
                                                              "PS", "IL", "DR", "TH", "EX", "SP", "SA"};

}  // namespace

// The view points at a string literal and stays valid for the whole run. For a code out of range
// it is empty and its data() is null.
std::string_view actionAbbreviation(int action)
{
    if (action < 0 || action >= kActionKindCount)
        return {};
    return kActionTexts[static_cast<size_t>(action)].abbreviation;
}

std::string_view actionEntryName(int action)
{
    if (action < 0 || action >= kActionKindCount)
        return {};
    return kActionTexts[static_cast<size_t>(action)].entryName;
}

// Code 0 gives "MO  Move"; a code out of range gives just the two spaces.
std::string actionEntryText(int action)
{
    std::string text(actionAbbreviation(action));
    text += "  ";
    text += actionEntryName(action);
    return text;
}

// Actions that fall to the default, unknown codes included, take no list.
uint8_t listKindOfAction(int action)
{
    switch (action) {
    case ACTION_SEARCH:
    case ACTION_ENCOUNTER:
    case ACTION_PURSUE:
        return LIST_ENCOUNTER;
    case ACTION_RECRUIT:
        return LIST_ARMY_TYPES;
    case ACTION_DISBAND:
    case ACTION_LEAVE:
    case ACTION_PICK_UP:
        return LIST_ARMY_NUMBERS;
    default:
        return LIST_NONE;
    }
}

std::string_view encounterAbbreviation(int code)
{
    if (code < 0 || code >= kEncounterChoiceCount)
        return {};
    return kEncounterTexts[static_cast<size_t>(code)].abbreviation;
}

std::string_view encounterName(int code)
{
    if (code < 0 || code >= kEncounterChoiceCount)
        return {};
    return kEncounterTexts[static_cast<size_t>(code)].entryName;
}

const SpellInfo& spellInfo(int spell)
{
    // A reference cannot be empty, so a bad code gets the "no spell" row instead.
    if (spell < 0 || spell >= kSpellCount)
        spell = SPELL_NONE;
    return kSpells[static_cast<size_t>(spell)];
}

std::string_view abilityAbbreviation(int ability)
{
    // The bound comes from the table itself, so it follows when an entry is added.
    if (ability < 0 || ability >= static_cast<int>(kAbilityAbbreviations.size()))
        return {};
    return kAbilityAbbreviations[static_cast<size_t>(ability)];
}

std::vector<ListEntry> copyList(const std::vector<ListEntry>& list, uint8_t listKind)
{
    std::vector<ListEntry> copy(list);
    // Only encounter lists keep their texts. Order's copy constructor does not come through here
    // and keeps them for every kind.
    if (listKind != LIST_ENCOUNTER)
        for (ListEntry& e : copy)
            e.text.clear();
    return copy;
}

// Swapping with a temporary also gives back the storage, which clear() may keep.
void freeList(std::vector<ListEntry>& list, uint8_t /*listKind*/)
{
    // The entries own their texts, so one clear frees both whatever the kind.
    std::vector<ListEntry>().swap(list);
}

// Not equal to an order blanked by clearPlan, which sets target and param2 to -1 instead of 0.
Order emptyOrder()
{
    Order o;
    o.action = EMPTY_ACTION;
    o.target = 0;
    o.param2 = 0;
    o.listKind = LIST_NONE;
    return o;
}

// Blanks every phase and destroys the nested plans with all they own. specialPlan, startX and
// startY keep their values, so two cleared plans can still compare unequal.
void clearPlan(PhasePlan& plan)
{
    for (Order& o : plan.orders) {
        freeList(o.list, o.listKind);
        o.nestedPlan.reset();
        o.action = EMPTY_ACTION;
        o.target = -1;
        o.param2 = -1;
        o.listKind = 0;
        o.extra = 0;
    }
    plan.firstPhase = -1;
    plan.lastPhase = -1;
}

}  // namespace marl
