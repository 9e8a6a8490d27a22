#pragma once
// The records of a character's orders for the coming turn: five phases, each one Order, plus the
// special encounter plan.  Lists and nested plans belong to their order and are copied deeply, so
// no two phases (and no two documents) ever share one.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marl {

inline constexpr int kPhaseCount = 5;
// Nested plans start after their parent's phase, so a real plan nests at most four deep; files
// and plans that nest deeper than this are damaged.
inline constexpr int kMaxPlanNesting = 6;
inline constexpr int32_t EMPTY_ACTION = 19;

struct ListEntry {
    int16_t value = 0;
    int16_t param = 0;
    std::string text;  // only for a Say step of an encounter plan

    bool operator==(const ListEntry&) const = default;
};

enum ListKind : uint8_t {
    LIST_NONE = 255,
    LIST_ARMY_NUMBERS = 0,
    LIST_ARMY_TYPES = 1,
    LIST_ENCOUNTER = 2,
    LIST_EXTRA_BYTE = 3,
};

struct PhasePlan;

struct Order {
    int32_t action = EMPTY_ACTION;
    int16_t target = 0;
    int16_t param2 = 0;
    uint8_t listKind = LIST_NONE;
    std::vector<ListEntry> list;
    std::unique_ptr<PhasePlan> nestedPlan;
    uint8_t extra = 0;

    Order() = default;
    Order(const Order& other);
    Order& operator=(const Order& other);
    Order(Order&&) noexcept = default;
    Order& operator=(Order&&) noexcept = default;
    ~Order();

    bool operator==(const Order& other) const;
};

struct PhasePlan {
    int8_t firstPhase = -1;
    int8_t lastPhase = -1;
    std::vector<ListEntry> specialPlan;
    Order orders[kPhaseCount];
    int32_t startX = 0;
    int32_t startY = 0;

    bool initialised() const { return !(firstPhase == -1 && lastPhase == -1); }
    bool operator==(const PhasePlan& other) const;
};

// ---- action kinds --------------------------------------------------------------------------------

enum ActionKind : int32_t {
    ACTION_MOVE = 0,
    ACTION_EXPLORE = 1,
    ACTION_SEARCH = 2,
    ACTION_RECRUIT = 3,
    ACTION_DISBAND = 4,
    ACTION_HIRE = 5,
    ACTION_FIRE = 6,
    ACTION_LEAVE = 7,
    ACTION_PICK_UP = 8,
    ACTION_CAST = 9,
    ACTION_USE = 10,
    ACTION_ENCOUNTER = 11,
    ACTION_PRACTICE = 12,
    ACTION_SPY = 13,
    ACTION_GIVE = 14,
    ACTION_DEFEND = 15,
    ACTION_PURSUE = 16,
    ACTION_TRAIL = 17,
    ACTION_WA = 18,  // never entered; shown and saved like a kind without parameters
    ACTION_EMPTY = EMPTY_ACTION,
    ACTION_ST = 20,
    ACTION_MA = 21,
};
inline constexpr int kActionKindCount = 22;

// Two-letter abbreviation ("MO", ..., "__" for the empty phase); empty outside 0..21.
std::string_view actionAbbreviation(int action);
// Name in the entry list ("Move", "Recruit Army(s)", ...); empty for kinds that are never entered.
std::string_view actionEntryName(int action);
// The kinds the Enter Moves dialog offers, in its order.
inline constexpr std::array<int, 18> kEnterableActions = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 14};
// An entry of that list: abbreviation, two blanks, name ("MO  Move").
std::string actionEntryText(int action);
// The kind of list an order of this kind carries, or LIST_NONE.
uint8_t listKindOfAction(int action);

inline constexpr int16_t ALL_ARMIES = 255;
inline constexpr int16_t GARRISON_COMMANDER = 255;

// ---- encounter plans ------------------------------------------------------------------------------

enum EncounterChoice : int16_t {
    ENC_CAST = 0,
    ENC_USE = 1,
    ENC_SQ = 2,  // never entered
    ENC_TALK = 3,
    ENC_SAY = 4,
    ENC_GIVE = 5,
    ENC_FULFILL = 6,
    ENC_STEAL = 7,
    ENC_FIRE = 8,
    ENC_MELEE = 9,
    ENC_FLEE = 10,
    ENC_BE = 11,  // never entered
    ENC_NM = 12,  // never entered
    ENC_SCOUT = 13,
};
inline constexpr int kEncounterChoiceCount = 14;
// The order of the encounter page; the special encounter plan offers the first nine only.
inline constexpr std::array<int, 11> kEncounterChoiceOrder = {0, 1, 8, 9, 4, 6, 7, 5, 10, 13, 3};
inline constexpr int kSpecialPlanChoiceCount = 9;
inline constexpr size_t kSayTextEntered = 128;  // longest Say text the dialog takes
inline constexpr size_t kSayTextRead = 130;     // longest Say text kept from a moves file

std::string_view encounterAbbreviation(int code);  // "CA", ...; empty outside 0..13
std::string_view encounterName(int code);          // "Cast", ...; empty for the codes never entered
// Cast, Use and Give carry a parameter (spell, item, amount).
inline constexpr bool encounterHasParam(int code) { return code == ENC_CAST || code == ENC_USE || code == ENC_GIVE; }
// Steps that may occur at most once in one plan (Cast: at most once per spell).
inline constexpr bool encounterOnceOnly(int code)
{
    return code == ENC_TALK || code == ENC_STEAL || code == ENC_FIRE || code == ENC_FLEE;
}

// ---- spells -----------------------------------------------------------------------------------------

enum Spell : int {
    SPELL_RESURRECTION = 0,
    SPELL_PART_SEA = 1,
    SPELL_BLESS = 2,
    SPELL_SKELETAL_ARMY = 4,
    SPELL_KILL_ENEMY = 5,
    SPELL_CHARM = 12,
    SPELL_CLAIRVOYANCE = 14,
    SPELL_ILLUSORY_TERRAIN = 16,
    SPELL_HIDE_FEATURE = 18,
    SPELL_INVISIBILITY = 19,
    SPELL_MIRROR_IMAGE = 24,
    SPELL_GATE_ANGEL = 25,
    SPELL_LOCATE_OBJECT = 31,
    SPELL_ILLUSORY_HERO = 34,
    SPELL_NONE = 35,
};
inline constexpr int kSpellCount = 36;  // 0..34 and 35 = no spell

// What the second parameter of a Cast order names, by the spell's class.
enum class SpellTarget { None, Character, Province, Feature, Item };

struct SpellInfo {
    const char* abbreviation;
    const char* name;
    bool action;        // can be the target of a Cast order
    bool combat;        // can be the parameter of a Cast encounter step
    SpellTarget target; // for action spells
};
// Spells 0..35; a number outside gives the entry of 35 (no spell).
const SpellInfo& spellInfo(int spell);
inline bool isActionSpell(int spell) { return spellInfo(spell).action; }
inline bool isCombatSpell(int spell) { return spellInfo(spell).combat; }
// Spells whose cast brings the target character under command for the rest of the turn.
inline constexpr bool spellHasNestedPlan(int spell) { return spell == SPELL_RESURRECTION || spell == SPELL_CHARM; }
// The action spells the Cast page lists, in its order; the other action spells are typed as
// secret spells.
inline constexpr std::array<int, 15> kListedActionSpells = {0, 1, 2, 12, 13, 14, 16, 17, 18, 8, 9, 10, 4, 5, 6};
// The personal combat spell dialog's list, with the names it shows.
struct CombatSpellEntry {
    int spell;
    const char* name;
};
inline constexpr std::array<CombatSpellEntry, 12> kCombatSpellList = {{
    {3, "Holy Symbol"}, {20, "Spiritwrack"}, {12, "Charm"}, {15, "Psychic Blast"},
    {23, "Telekinetic Storm"}, {19, "Invisibility"}, {24, "Mirror Image"}, {11, "Fireball"},
    {22, "Ice Suspension"}, {5, "Kill Enemy"}, {7, "Hand of Death"}, {21, "Control Undead"},
}};
// The spell of an item of the given kind: kinds 15..34 carry spells 0..19, others none (35).
inline constexpr int spellOfItemKind(int kind) { return kind >= 15 && kind <= 34 ? kind - 15 : SPELL_NONE; }

// Ability abbreviations of the Practice order, 0..14 (TA MA NA ... SA); empty outside.
std::string_view abilityAbbreviation(int ability);
// Terrains an Illusory Terrain may show (the order's extra byte): Plain .. Sea = 0..5.
inline constexpr int kIllusoryTerrainCount = 6;

// ---- list and plan operations --------------------------------------------------------------------------

// Deep copy of a list; Say texts are kept only for an encounter plan (listKind 2).
std::vector<ListEntry> copyList(const std::vector<ListEntry>& list, uint8_t listKind);
// Frees a list's entries (and its Say texts).
void freeList(std::vector<ListEntry>& list, uint8_t listKind);
// Frees every phase's list and nested plan and leaves the plan uninitialised (first and last
// phase -1, every order empty with target and parameter -1).  The special plan is kept.
void clearPlan(PhasePlan& plan);
// The order of an empty phase as ensurePlan and the readers make it.
Order emptyOrder();
// A phase that holds nothing (action 19).
inline bool isEmptyPhase(const Order& o) { return o.action == EMPTY_ACTION; }

// One block of the orders summary: the character, the block's first line in actionsText, and the
// plan shown there (a plan of orderTable or a nested plan).
struct ActionIndexEntry {
    int16_t character = 0;
    int16_t firstLine = 0;
    PhasePlan* plan = nullptr;
};

}  // namespace marl
