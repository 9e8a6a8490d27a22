/*
 * Keeps the state behind the entry of one phase's order, or of the special encounter plan when the
 * phase is negative. An EnterMovesModel copies the phase into a working order, drafts a page of
 * lists and fields from it, and changes the working order as the player types, picks, adds and
 * deletes; the plan is untouched until store(). runPhaseEdits drives this: it makes a model, runs
 * the dialog it was given, validates, stores, reports the change and goes on to the next phase
 * when asked. A province is held as one number, x times the order radix plus y, and shown as two
 * one-based pairs of digits.
 */
#include "core/document/EnterMoves.h"

#include <algorithm>
#include <cctype>

#include "core/document/OrderCommands.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/model/Vocabulary.h"
#include "core/orders/MoveAnalysis.h"
#include "core/orders/OrderValidation.h"
#include "core/orders/OrdersSummary.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/Format.h"
#include "core/support/LeadingNumber.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

constexpr const char* kSpecialPlanHint = "Use the encounter choices to set your special encounter plan";

// The number a typed text starts with (blanks before it allowed); nullopt when it starts with
// anything else.
std::optional<int> leadingNumber(std::string_view text)
{
    // Reading goes one past the largest number taken, so 1000000 passes while 1000001 is
    // recognised as too large and refused.
    constexpr long long kLargest = 1000000;
    LeadingNumber n = readLeadingNumber(text, kLargest + 1, /*spacesOnly=*/true);
    // A sign is refused as well, so callers get no negative number and test just their upper
    // bound. "12 Tobin" gives 12, "-5" and "Tobin" give nullopt.
    if (!n.digits || n.signed_ || n.value > kLargest)
        return std::nullopt;
    return static_cast<int>(n.value);
}

// The first two letters of a typed text name an abbreviation (in either case).
bool namesAbbreviation(std::string_view text, std::string_view abbreviation)
{
    // Letters after the first two are ignored, so a whole list entry, which starts with its
    // abbreviation, matches as well as the two letters alone.
    return text.size() >= 2 && abbreviation.size() == 2 && startsWithNoCase(text, abbreviation);
}

bool isGarrisonText(std::string_view text) { return startsWithNoCase(text, "Garr") || startsWithNoCase(text, "GC"); }

// The actions whose order list holds encounter steps and whose page therefore offers encounter
// choices.
bool isEncounterAction(int action)
{
    return action == ACTION_SEARCH || action == ACTION_ENCOUNTER || action == ACTION_PURSUE;
}

// The actions whose order list holds army numbers, with ALL_ARMIES as a possible entry.
bool isArmyListAction(int action)
{
    return action == ACTION_DISBAND || action == ACTION_LEAVE || action == ACTION_PICK_UP;
}

// The abbreviation must come first: mainEdited compares the first two characters of this text, and
// addRequest recognises the entry by them when it comes back from the field.
std::string choiceEntry(int choice)
{
    return format("%s %s", std::string(encounterAbbreviation(choice)).c_str(), std::string(encounterName(choice)).c_str());
}

std::string armyTypeEntry(int type)
{
    return format("%s %s", std::string(armyTypeCode(type)).c_str(), std::string(armyTypeLong(type)).c_str());
}

std::string spellEntry(int spell)
{
    const SpellInfo& s = spellInfo(spell);
    return format("%s %s", s.abbreviation, s.name);
}

std::string abilityEntry(int ability)
{
    return format("%s %s", std::string(abilityAbbreviation(ability)).c_str(), std::string(skillName(ability)).c_str());
}

}  // namespace

// The special plan's phase of -1 does not count as before the first, so runPhaseEdits lets it
// through.
bool phaseBeforeFirst(const PhasePlan& plan, int phase) { return phase >= 0 && phase < plan.firstPhase; }

// The working order comes from one of three places: the special plan, a preset, or the order
// already stored for the phase. Changes to it do not reach the plan before store().
EnterMovesModel::EnterMovesModel(const GameDocument& doc, const PhasePlan& plan, int c, int phase,
                                 const std::optional<OrderPreset>& preset)
    : doc_(doc), plan_(plan), c_(c), phase_(phase), radix_(doc.orderRadix())
{
    nextAllowed_ = phase < plan.lastPhase;
    if (phase < 0) {
        // The special plan is dressed as an order with no action, so the code that adds, removes
        // and shows encounter steps serves both.
        order_.action = -1;
        order_.target = 0;
        order_.param2 = 0;
        order_.list = copyList(plan.specialPlan, LIST_ENCOUNTER);
        order_.listKind = LIST_ENCOUNTER;
        order_.extra = 0;
    } else if (preset) {
        order_.action = preset->action;
        order_.target = preset->target;
        order_.param2 = preset->param2;
        // The list kind follows from the action, because a preset does not carry one; what is
        // neither an encounter nor a recruitment gets army numbers.
        order_.listKind = isEncounterAction(preset->action) ? LIST_ENCOUNTER
                          : preset->action == ACTION_RECRUIT ? LIST_ARMY_TYPES
                                                             : LIST_ARMY_NUMBERS;
        order_.extra = 0;
    } else if (phase < kPhaseCount) {
        order_ = plan.orders[phase];
    }
    // The lists of things "here" depend on where the character stands in this phase rather than at
    // the start of the turn. The special plan belongs to no phase and uses phase 0.
    auto [x, y] = locationAtPhase(doc, plan, c, phase < 0 ? 0 : phase);
    position_ = {x, y};
}

// Casting names the spell directly, while using an item goes through the item's own spell. Other
// actions have none, so callers can ask without looking at the action first.
int EnterMovesModel::spellInForce() const
{
    if (order_.action == ACTION_CAST)
        return order_.target >= 0 && order_.target < kSpellCount ? order_.target : static_cast<int>(SPELL_NONE);
    if (order_.action == ACTION_USE)
        return itemSpell(doc_, order_.target);
    return SPELL_NONE;
}

std::string EnterMovesModel::caption() const
{
    std::string name = doc_.validCharacter(c_) ? doc_.character(c_).name.str() : std::string();
    if (specialPlan())
        return format("Special Encounter Plan for %s", name.c_str());
    // Phases count from 0 inside and from 1 for the player.
    return format("Orders for: %s, phase %d", name.c_str(), phase_ + 1);
}

// ---- entries ------------------------------------------------------------------------------------

std::string EnterMovesModel::provinceEntry(int x, int y) const
{
    std::string name = GameDocument::validProvince(x, y) ? doc_.provinceName(x, y) : std::string("?Province?");
    return format("%02d%02d %s", x + 1, y + 1, name.c_str());
}

// With a radix of 100 the number 411 splits into x 4 and y 11, which provinceEntry shows as 0512.
// Negative numbers mean that no province is chosen and are answered before the division.
std::string EnterMovesModel::provinceOfNumber(int n) const
{
    if (n < 0)
        return std::string("?Province?");
    int x = n / radix_;
    int y = n % radix_;
    return GameDocument::validProvince(x, y) ? doc_.provinceName(x, y) : std::string("?Province?");
}

// The garrison commander is tested first because that value stands for no character slot. Other
// entries begin with the number, so leadingNumber can read a chosen entry back.
std::string EnterMovesModel::characterEntry(int c) const
{
    if (c == GARRISON_COMMANDER)
        return kGarrisonCommanderEntry;
    std::string name = doc_.validCharacter(c) ? doc_.character(c).name.str() : std::string();
    return format("%-3d %s", c, name.c_str());
}

std::string EnterMovesModel::featureEntry(int f) const
{
    std::string_view kind = f >= 0 && f < kFeatureSlots ? featureKindName(doc_.feature(f).kind) : "";
    return format("%-3d %s", f, std::string(kind).c_str());
}

std::string EnterMovesModel::itemEntry(int i) const
{
    // Items outside 1 to 250 are shown as unknown without looking them up, which lets a mistyped
    // number still appear in its field.
    if (i < 1 || i > 250)
        return format("%-3d ??Unknown??", i);
    // Kind 0 is a treasure like any other; 92 means the slot holds no item.
    int kind = doc_.item(i).kind;
    if (kind < 0 || kind >= NO_ITEM_KIND)
        return format("%-3d ??Unknown??", i);
    return format("%-3d %s", i, doc_.treasureName(kind).str().c_str());
}

// Picks the first entry with the given value. Without a match `selected` and `text` keep their
// defaults, and page() and spellPage() then take the value as typed and put it back in the field.
PageList EnterMovesModel::Listed::select(int value) const
{
    PageList out;
    out.entries = texts;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) {
            out.selected = static_cast<int>(i);
            out.text = texts[i];
            break;
        }
    return out;
}

bool EnterMovesModel::inList(int value) const
{
    return std::any_of(order_.list.begin(), order_.list.end(), [value](const ListEntry& e) { return e.value == value; });
}

bool EnterMovesModel::encounterPage() const { return specialPlan() || isEncounterAction(order_.action); }

// ---- the lists a page offers ---------------------------------------------------------------------

EnterMovesModel::Listed EnterMovesModel::featuresHere() const
{
    Listed here;
    // The list holds slot numbers in a byte, so a number is checked against the slot count before
    // it is used as an index.
    for (uint8_t f : doc_.presentFeatures)
        if (f < kFeatureSlots && doc_.features[f].x == position_.x && doc_.features[f].y == position_.y)
            here.add(featureEntry(f), f);
    return here;
}

// Lists the characters at the position of this phase. Pages where acting on oneself makes no
// sense, such as hiring, leave the character out; recruiting keeps it in.
EnterMovesModel::Listed EnterMovesModel::charactersHere(bool includeSelf) const
{
    Listed out;
    int end = std::min(doc_.maxCharacters, kCharacterSlots);
    for (int c = 0; c < end; ++c) {
        const Character& ch = doc_.character(c);
        if (ch.x != position_.x || ch.y != position_.y || (c == c_ && !includeSelf))
            continue;
        out.add(characterEntry(c), c);
    }
    return out;
}

// Slots without a name are skipped, since there would be nothing to show but a number.
EnterMovesModel::Listed EnterMovesModel::allCharacters() const
{
    Listed out;
    int end = std::min(doc_.maxCharacters, kCharacterSlots);
    for (int c = 0; c < end; ++c)
        if (!doc_.character(c).name.empty())
            out.add(characterEntry(c), c);
    return out;
}

// One step gives the neighbours; a larger value adds the neighbours of those neighbours, and no
// more than that. An unknown position gives an empty list, and the player must type a province.
EnterMovesModel::Listed EnterMovesModel::provincesAround(int steps) const
{
    Listed out;
    if (!GameDocument::validProvince(position_.x, position_.y))
        return out;
    MapGrid grid = MapGrid::of(doc_);
    std::vector<MapPoint> cells = adjacentProvinces(grid, position_.x, position_.y);
    if (steps > 1) {
        // The loop runs over a copy because `cells` grows inside it, and growth could invalidate
        // its iterators and extend the search beyond two steps. The find keeps a province reached
        // by two ways from being listed twice.
        std::vector<MapPoint> ring = cells;
        for (const MapPoint& p : ring)
            for (const MapPoint& q : adjacentProvinces(grid, p.x, p.y))
                if (std::find(cells.begin(), cells.end(), q) == cells.end())
                    cells.push_back(q);
    }
    for (const MapPoint& p : cells)
        if (GameDocument::validProvince(p.x, p.y))
            out.add(provinceEntry(p.x, p.y), provinceNumber(p.x, p.y));
    return out;
}

EnterMovesModel::Listed EnterMovesModel::encounterChoices() const
{
    Listed out;
    // The special plan may use just the first part of the common order of choices, so that table
    // must keep its choices in front.
    size_t count = specialPlan() ? kSpecialPlanChoiceCount : kEncounterChoiceOrder.size();
    for (size_t i = 0; i < count; ++i) {
        int choice = kEncounterChoiceOrder[i];
        // A once-only choice leaves the offer as soon as it is in the list and returns when it is
        // deleted. addEncounterStep checks against this same offer, so typing cannot get around
        // it.
        if (encounterOnceOnly(choice) && inList(choice))
            continue;
        out.add(choiceEntry(choice), choice);
    }
    return out;
}

EnterMovesModel::Listed EnterMovesModel::armyTypes() const
{
    Listed out;
    // Variant 10 goes on to type 22, the others stop at 19; the number that stands for no type
    // lies among them and is left out.
    int last = doc_.variant == 10 ? 22 : 19;
    for (int t = 0; t <= last; ++t)
        if (t != NO_ARMY_TYPE)
            out.add(armyTypeEntry(t), t);
    return out;
}

// Offers ALL and then the armies that fit the action and are not yet in the order's list. An army
// drops out of the offer once added.
EnterMovesModel::Listed EnterMovesModel::armies() const
{
    Listed out;
    out.add("ALL", ALL_ARMIES);
    // A king may disband armies wherever they stand; in the other cases an army must be in the
    // character's province.
    bool anywhere = order_.action == ACTION_DISBAND && c_ == doc_.kingNumber;
    for (int16_t a : doc_.visibleArmies) {
        // Army 255 cannot be named in these lists: 255 stands for all armies.
        if (a < 0 || a >= kArmySlots || a == ALL_ARMIES || inList(a))
            continue;
        const Army& army = doc_.army(a);
        if (army.status != 1 && army.status != 3)
            continue;
        if (!anywhere && (army.x != position_.x || army.y != position_.y))
            continue;
        // Leaving needs an army this character leads, and picking up needs one it does not lead
        // yet.
        if (order_.action == ACTION_LEAVE && army.leader != c_)
            continue;
        if (order_.action == ACTION_PICK_UP && army.leader == c_)
            continue;
        // The number leads the text so that addEntry can read it back with leadingNumber.
        out.add(format("%d%s %s", a, ordinalSuffix(a), std::string(armyTypeLong(army.type)).c_str()), a);
    }
    return out;
}

EnterMovesModel::Listed EnterMovesModel::itemsOf(int holder) const
{
    Listed out;
    for (uint8_t i : doc_.heldItems) {
        if (i >= kItemSlots)
            continue;
        // A negative holder stands for anyone, as the page for locating an item needs.
        if (holder >= 0 && doc_.items[i].holder != holder)
            continue;
        out.add(itemEntry(i), i);
    }
    return out;
}

// Adds the target fields for a spell to a page already drafted for casting or for using an item. A
// spell that has no case here returns before the page is touched, so its page shows no target
// field.
void EnterMovesModel::spellPage(EnterMovesPage& page, int spell) const
{
    Listed targets;
    const char* prompt = "";
    switch (spell) {
    case 0: prompt = "Select the leader you wish to resurrect from the list below"; targets = charactersHere(false); break;
    case 1: prompt = "Select the province to part sea in from the list below"; targets = provincesAround(1); break;
    // Offers the kingdom's own provinces with a tax above 1, wherever they are. The bounds are the
    // document's region cut to the map, so the lookups stay inside it.
    case 2: {
        prompt = "Select the province to bless from the list below";
        int xEnd = std::min<int>(doc_.xLast, kMapColumns - 1);
        int yEnd = std::min<int>(doc_.yLast, kMapRows - 1);
        for (int x = std::max<int>(doc_.xFirst, 0); x <= xEnd; ++x)
            for (int y = std::max<int>(doc_.yFirst, 0); y <= yEnd; ++y) {
                const Province& p = doc_.province(x, y);
                if (p.owner == doc_.kingNumber && p.tax > 1)
                    targets.add(format("%02d%02d %s (%dg)", x + 1, y + 1, doc_.provinceName(x, y).c_str(), p.tax),
                                provinceNumber(x, y));
            }
        break;
    }
    case 5: prompt = "Select the leader you wish to kill from the list below"; targets = charactersHere(false); break;
    case 6: prompt = "Select the province you will plague from the list below"; targets = provincesAround(1); break;
    case 27: prompt = "Select the province you will scar from the list below"; targets = provincesAround(1); break;
    case 8: prompt = "Select the province to flood from the list below"; targets = provincesAround(1); break;
    case 9: prompt = "Select the province to attack with tornadoes from the list below"; targets = provincesAround(1); break;
    case 10: prompt = "Select the province you will earthquake from the list below"; targets = provincesAround(1); break;
    case 12: prompt = "Select the leader you wish to charm from the list below"; targets = charactersHere(false); break;
    case 13:
        prompt = "Select the leader you wish to give oratory powers to from the list below";
        targets = charactersHere(true);
        break;
    // Offers the foreign kings, whose character numbers are the kingdom numbers; another hero is
    // reached by typing the number.
    case 14:
        prompt = "Select the leader you wish to view from the list below or type any hero number";
        for (int k = 0; k < doc_.kingdomCount && k < kKingdomSlots; ++k)
            if (k != doc_.kingNumber)
                targets.add(characterEntry(k), k);
        break;
    case 16: prompt = "Select the target province and terrain from the lists below"; targets = provincesAround(1); break;
    case 17:
        prompt = "Select the leader you wish to give illusory armies to from the list below";
        targets = charactersHere(true);
        break;
    case 18:
        prompt = "Select the feature you wish to hide from the list below";
        targets = featuresHere();
        break;
    case 29:
        prompt = "Select the leader who will fly on mystic winds from the list below";
        targets = charactersHere(false);
        break;
    case 31:
        prompt = "Select the item you wish to locate from the list below (or type any item number)";
        targets = itemsOf(-1);
        break;
    case 33: prompt = "Select the province for the illusion from the list below"; targets = provincesAround(1); break;
    default: return;
    }
    page.groups |= GROUP_SPELL_TARGET;
    page.spellPrompt = prompt;
    page.spellTargets = targets.select(order_.param2);
    // A typed target that is not in the list still has to show: a province with its digits and
    // name, anything else as a bare number. A negative value means none chosen and leaves the
    // field blank.
    if (page.spellTargets.selected < 0) {
        SpellTarget kind = spellInfo(spell).target;
        if (kind == SpellTarget::Province && order_.param2 >= 0)
            page.spellTargets.text = format("%02d%02d %s", order_.param2 / radix_ + 1, order_.param2 % radix_ + 1,
                                            provinceOfNumber(order_.param2).c_str());
        else if (order_.param2 >= 0)
            page.spellTargets.text = format("%d", order_.param2);
    }
    // This spell needs a second value, the terrain to show, which is kept in `extra`.
    if (spell == SPELL_ILLUSORY_TERRAIN) {
        page.groups |= GROUP_TERRAIN;
        Listed terrains;
        for (int t = 0; t < kIllusoryTerrainCount; ++t)
            terrains.add(std::string(terrainName(t)), t);
        page.terrains = terrains.select(order_.extra);
    }
}

// ---- the page -------------------------------------------------------------------------------------

// ---- the page of each kind of action -----------------------------------------------------------
// A page is drafted by the builder of its kind of action, then its lists are selected and a value
// typed rather than chosen is put back in its field.

namespace {

constexpr unsigned kEncounterGroups = GROUP_MAIN_LIST | GROUP_ORDER_LIST | GROUP_ADD_DEL;
constexpr unsigned kArmyGroups = GROUP_MAIN_LIST | GROUP_ORDER_LIST | GROUP_ADD_DEL;
// Lies outside the range of the 16-bit order fields, so it matches no list value, not even the -1
// that means none chosen.
constexpr int kNothingSelected = -100000;

}  // namespace

// What a builder hands back to page(): the lists offered and the values to select in them. A
// builder that sets no value leaves its list without a selection.
struct EnterMovesModel::PageDraft {
    EnterMovesPage page;
    Listed main;
    Listed second;
    int mainValue = kNothingSelected;
    int secondValue = kNothingSelected;
};

void EnterMovesModel::addEncounterSteps(PageDraft& d) const
{
    for (const ListEntry& e : order_.list)
        d.page.order.entries.push_back(encounterStepText(e));
}

void EnterMovesModel::addChosenArmies(PageDraft& d) const
{
    for (const ListEntry& e : order_.list) {
        // ALL_ARMIES is tested first, because the same number would otherwise be taken for an army
        // and shown with its type.
        if (e.value == ALL_ARMIES) {
            d.page.order.entries.push_back("ALL");
            continue;
        }
        // A number outside the slots is shown with the name for no type instead of being used as
        // an index.
        int type = e.value >= 0 && e.value < kArmySlots ? doc_.army(e.value).type : NO_ARMY_TYPE;
        d.page.order.entries.push_back(format("%d%s %s", e.value, ordinalSuffix(e.value), std::string(armyTypeLong(type)).c_str()));
    }
}

// A move reaches the adjacent provinces and a defence is offered up to two steps away; both keep
// the province in the target.
void EnterMovesModel::draftProvincePage(PageDraft& d) const
{
    d.page.hint = order_.action == ACTION_MOVE
                      ? "Select the province you wish to move to from the list of adjacent provinces below, or enter a province"
                      : "Select the province you wish to defend from the list of adjacent provinces below, or enter a province";
    d.page.groups = GROUP_MAIN_LIST;
    d.main = provincesAround(order_.action == ACTION_MOVE ? 1 : 2);
    d.mainValue = order_.target;
}

// Shows a hint and sets no groups, because there is nothing to choose: changeAction has already
// aimed the order at the character's province.
void EnterMovesModel::draftLookPage(PageDraft& d) const
{
    d.page.hint = format(order_.action == ACTION_EXPLORE ? "Exploring %02d%02d (%s)" : "Spying on %02d%02d (%s)",
                         order_.target / radix_ + 1, order_.target % radix_ + 1, provinceOfNumber(order_.target).c_str());
}

// The feature to search goes in the second list. The main list offers steps to add rather than a
// value of the order, so no main value is set for it.
void EnterMovesModel::draftSearchPage(PageDraft& d) const
{
    d.page.hint = "Select the feature you wish to search from the list and then enter your encounter plan";
    d.page.groups = kEncounterGroups | GROUP_SECOND_LIST;
    d.page.secondLabel = "&Feature:";
    d.second = featuresHere();
    d.secondValue = order_.target;
    d.main = encounterChoices();
    addEncounterSteps(d);
}

void EnterMovesModel::draftChallengePage(PageDraft& d) const
{
    d.page.hint = order_.action == ACTION_ENCOUNTER
                      ? "Select the character you wish to challenge from the list and then enter your encounter plan"
                      : "Select the character you wish to pursue from the list and then enter your encounter plan";
    d.page.groups = kEncounterGroups | GROUP_SECOND_LIST;
    d.page.secondLabel = "&Character:";
    // A challenge needs someone present who belongs to another kingdom, so the kingdom's own
    // characters and those of no kingdom are left out. A pursuit may name anyone whose name is
    // known.
    if (order_.action == ACTION_ENCOUNTER) {
        for (int c : charactersHere(false).values) {
            int k = doc_.kingdomOfCharacter(c);
            if (k != doc_.kingNumber && k < doc_.kingdomCount)
                d.second.add(characterEntry(c), c);
        }
    } else {
        d.second = allCharacters();
    }
    d.secondValue = order_.target;
    d.main = encounterChoices();
    addEncounterSteps(d);
}

void EnterMovesModel::draftRecruitPage(PageDraft& d) const
{
    d.page.hint = "Select the army types you wish to recruit from the list below";
    d.page.groups = kArmyGroups | GROUP_SECOND_LIST;
    d.page.secondLabel = "&For Leader:";
    d.main = armyTypes();
    // The garrison commander heads the list, since he is no character and would not come from
    // charactersHere. The character is included too and can recruit for itself.
    d.second.add(kGarrisonCommanderEntry, GARRISON_COMMANDER);
    for (int c : charactersHere(true).values)
        d.second.add(characterEntry(c), c);
    d.secondValue = order_.target;
    for (const ListEntry& e : order_.list)
        d.page.order.entries.push_back(armyTypeEntry(e.value));
}

void EnterMovesModel::draftArmiesPage(PageDraft& d) const
{
    d.page.hint = order_.action == ACTION_DISBAND
                      ? "Select the army(s) you wish to disband from the list below.  Use the Add and Delete buttons to create the list..."
                  : order_.action == ACTION_LEAVE
                      ? "Select the army(s) you wish to leave from the list below.  Use the Add and Delete buttons to create the list..."
                      : "Select the army(s) you wish to pick up from the list below.  Use the Add and Delete buttons to create the list...";
    d.page.groups = kArmyGroups;
    d.main = armies();
    // Leaving also needs the one who takes over. The target is not used for that; the new leader
    // goes into param2.
    if (order_.action == ACTION_LEAVE) {
        d.page.groups |= GROUP_SECOND_LIST;
        d.page.secondLabel = "&For Leader:";
        d.second.add(kGarrisonCommanderEntry, GARRISON_COMMANDER);
        for (int c : charactersHere(false).values)
            d.second.add(characterEntry(c), c);
        d.secondValue = order_.param2;
    }
    addChosenArmies(d);
}

void EnterMovesModel::draftHirePage(PageDraft& d) const
{
    d.page.hint = "Select the hero you wish to hire and the price you are willing to pay from the lists below";
    d.page.groups = GROUP_MAIN_LIST | GROUP_ORDER_LIST;
    // A kingdom number of kingdomCount or above means the character serves no kingdom, which is
    // what makes him open to hire.
    for (int c : charactersHere(false).values)
        if (doc_.kingdomOfCharacter(c) >= doc_.kingdomCount)
            d.main.add(characterEntry(c), c);
    d.mainValue = order_.target;
    for (int g = 1; g <= 4; ++g)
        d.page.order.entries.push_back(format("for %d Gold", g));
    d.page.order.selected = order_.param2 >= 1 && order_.param2 <= 4 ? order_.param2 - 1 : -1;
}

void EnterMovesModel::draftFirePage(PageDraft& d) const
{
    d.page.hint = "Select the hero you wish to fire from the list below";
    d.page.groups = GROUP_MAIN_LIST;
    // The king may dismiss characters wherever they are, another character just those in its own
    // province. The king himself is not offered.
    bool king = c_ == doc_.kingNumber;
    for (uint8_t c : doc_.ownCharacters) {
        if (c == doc_.kingNumber || c >= kCharacterSlots)
            continue;
        const Character& ch = doc_.character(c);
        if (king || (ch.x == position_.x && ch.y == position_.y))
            d.main.add(characterEntry(c), c);
    }
    d.mainValue = order_.target;
}

void EnterMovesModel::draftTrailPage(PageDraft& d) const
{
    d.page.hint = "Select the character you wish to trail from the list";
    d.page.groups = GROUP_MAIN_LIST;
    d.main = allCharacters();
    d.mainValue = order_.target;
}

void EnterMovesModel::draftCastPage(PageDraft& d) const
{
    d.page.hint = "Select the action spell you wish to cast from the list below, or enter a secret spell";
    d.page.groups = GROUP_MAIN_LIST;
    for (int s : kListedActionSpells)
        d.main.add(spellEntry(s), s);
    d.mainValue = order_.target;
    // Must follow the assignment of `groups`, because spellPage adds its own groups to what is
    // there.
    spellPage(d.page, spellInForce());
}

void EnterMovesModel::draftUsePage(PageDraft& d) const
{
    d.page.hint = "Select the item you wish to use from the list below";
    d.page.groups = GROUP_MAIN_LIST;
    d.main = itemsOf(c_);
    d.mainValue = order_.target;
    spellPage(d.page, spellInForce());
}

void EnterMovesModel::draftPracticePage(PageDraft& d) const
{
    d.page.hint = "Select the ability you wish to practice from the list below";
    d.page.groups = GROUP_MAIN_LIST;
    for (int a = 0; a < kSkillCount; ++a)
        d.main.add(abilityEntry(a), a);
    d.mainValue = order_.target;
}

void EnterMovesModel::draftGivePage(PageDraft& d) const
{
    d.page.hint = "Select the item you wish to give and the recipient.  Or enter the amount of gold you wish to give/recieve.";
    d.page.groups = GROUP_MAIN_LIST | GROUP_SECOND_LIST | GROUP_GOLD;
    d.page.secondLabel = "&For Leader:";
    d.main = itemsOf(c_);
    d.mainValue = order_.target;
    d.second = charactersHere(false);
    d.secondValue = order_.param2;
    // An amount of 255 is shown as an empty field.
    d.page.gold = order_.extra == 255 ? std::string() : format("%d", order_.extra);
}

void EnterMovesModel::draftEmptyPage(PageDraft& d) const
{
    // An empty phase (or a kind that cannot be entered) has no page of its own.
    d.page.hint = kChooseActionHint;
}

// Maps an action to the member function that drafts its page, which page() then calls. An action
// missing here gets the empty page with its hint, so a new action needs a case.
EnterMovesModel::PageBuilder EnterMovesModel::pageBuilder(int action)
{
    switch (action) {
    case ACTION_MOVE:
    case ACTION_DEFEND:
        return &EnterMovesModel::draftProvincePage;
    case ACTION_EXPLORE:
    case ACTION_SPY:
        return &EnterMovesModel::draftLookPage;
    case ACTION_SEARCH:
        return &EnterMovesModel::draftSearchPage;
    case ACTION_ENCOUNTER:
    case ACTION_PURSUE:
        return &EnterMovesModel::draftChallengePage;
    case ACTION_RECRUIT:
        return &EnterMovesModel::draftRecruitPage;
    case ACTION_DISBAND:
    case ACTION_LEAVE:
    case ACTION_PICK_UP:
        return &EnterMovesModel::draftArmiesPage;
    case ACTION_HIRE:
        return &EnterMovesModel::draftHirePage;
    case ACTION_FIRE:
        return &EnterMovesModel::draftFirePage;
    case ACTION_TRAIL:
        return &EnterMovesModel::draftTrailPage;
    case ACTION_CAST:
        return &EnterMovesModel::draftCastPage;
    case ACTION_USE:
        return &EnterMovesModel::draftUsePage;
    case ACTION_PRACTICE:
        return &EnterMovesModel::draftPracticePage;
    case ACTION_GIVE:
        return &EnterMovesModel::draftGivePage;
    default:
        return &EnterMovesModel::draftEmptyPage;
    }
}

// The text a main field shows for a value typed rather than chosen from the list.
std::string EnterMovesModel::typedMainText() const
{
    switch (order_.action) {
    case ACTION_MOVE:
    case ACTION_DEFEND:
        return order_.target >= 0 ? provinceEntry(order_.target / radix_, order_.target % radix_) : std::string();
    case ACTION_CAST:
        return order_.target >= 0 && order_.target < kSpellCount && order_.target != SPELL_NONE ? spellEntry(order_.target)
                                                                                                : std::string();
    case ACTION_USE:
        return itemEntry(order_.target);
    case ACTION_HIRE:
    case ACTION_FIRE:
    case ACTION_TRAIL:
        return characterEntry(order_.target);
    default:
        return {};
    }
}

// Works in a fixed order: the builder drafts, the lists are selected, and then typed values fill
// the fields where nothing was selected. It reads the working order and changes nothing, so it can
// be called again after an edit.
EnterMovesPage EnterMovesModel::page() const
{
    PageDraft d;
    if (specialPlan()) {
        d.page.hint = kSpecialPlanHint;
        d.page.groups = kEncounterGroups;
        d.main = encounterChoices();
        addEncounterSteps(d);
        // Returns early because the special plan has no action to pick a builder by and no second
        // list.
        d.page.main = d.main.select(d.mainValue);
        return d.page;
    }

    (this->*pageBuilder(order_.action))(d);

    d.page.main = d.main.select(d.mainValue);
    d.page.second = d.second.select(d.secondValue);
    // A value typed rather than chosen still shows in its field.
    if (d.page.main.selected < 0) {
        // An empty result leaves the field as select() made it.
        if (std::string typed = typedMainText(); !typed.empty())
            d.page.main.text = std::move(typed);
    }
    // The last test keeps the field blank both for -1 and for a builder that set no value. Only a
    // search has features in its second list; the other pages have characters.
    if (d.page.second.selected < 0 && (d.page.groups & GROUP_SECOND_LIST) && d.secondValue >= 0)
        d.page.second.text = order_.action == ACTION_SEARCH ? featureEntry(d.secondValue) : characterEntry(d.secondValue);
    return d.page;
}

// ---- changing the action --------------------------------------------------------------------------

void EnterMovesModel::changeAction(int action)
{
    // Choosing the action already set is not a change, so what was entered for it stays.
    if (specialPlan() || action == order_.action)
        return;
    order_.action = action;
    // The same fields mean something else under another action: a target may be a province, a
    // spell or a character. Everything is cleared before the new action gets its defaults.
    order_.list.clear();
    order_.nestedPlan.reset();
    order_.target = 0;
    order_.param2 = 0;
    order_.extra = 0;
    order_.listKind = listKindOfAction(action);
    switch (action) {
    case ACTION_MOVE:
        // No province until one is chosen: the character's own would be a Move that stays put.
        order_.target = -1;
        break;
    case ACTION_EXPLORE:
    case ACTION_SPY:
    case ACTION_DEFEND:
        // These orders start out aimed at the character's own province, and for exploring and
        // spying that is also the province the page names.
        order_.target = static_cast<int16_t>(provinceNumber(position_.x, position_.y));
        break;
    case ACTION_RECRUIT:
        // Recruits for the character itself unless another leader is chosen.
        order_.target = static_cast<int16_t>(c_);
        break;
    case ACTION_HIRE:
        // One gold is the lowest of the four prices offered; the 0 set above would select none of
        // them.
        order_.param2 = 1;
        break;
    case ACTION_SEARCH: {
        // The first feature of the province, or none: feature 0 lies somewhere else.
        Listed here = featuresHere();
        order_.target = static_cast<int16_t>(here.values.empty() ? -1 : here.values.front());
        break;
    }
    case ACTION_CAST:
        // No spell until one is chosen (spell 0 would be Resurrection aimed at character 0).
        order_.target = SPELL_NONE;
        order_.param2 = -1;
        break;
    default:
        break;
    }
}

// ---- typed values --------------------------------------------------------------------------------

std::optional<int> EnterMovesModel::typedProvince(std::string_view text) const
{
    // Demands exactly four digits after the blanks, so a half-typed "051" gives nullopt and
    // callers keep the old province. "0512 Name" gives 512, split into 5 and 12, which become x 4
    // and y 11.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    size_t digits = 0;
    while (i + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[i + digits])))
        ++digits;
    if (digits != 4)
        return std::nullopt;
    // Four digits make at most 9999, which leadingNumber accepts, so the result cannot be empty
    // here.
    int n = *leadingNumber(text);
    int xx = n / 100;
    int yy = n % 100;
    // The upper bounds are the last column and row of the document's region, cut to the map; the
    // lower bound is 1 in both directions.
    int lastColumn = std::min<int>(doc_.xLast, kMapColumns - 1);
    int lastRow = std::min<int>(doc_.yLast, kMapRows - 1);
    if (xx < 1 || yy < 1 || xx - 1 > lastColumn || yy - 1 > lastRow)
        return std::nullopt;
    return provinceNumber(xx - 1, yy - 1);
}

// Gives the new spell a starting target, since the old one may be of another kind. A character
// starts as -1, none chosen; a province as the character's own; an item to locate as item 1; the
// rest as 0.
void EnterMovesModel::resetSpellTarget(int spell)
{
    const SpellInfo& info = spellInfo(spell);
    if (!info.action)
        order_.param2 = 0;
    else if (info.target == SpellTarget::Character)
        order_.param2 = -1;
    else if (info.target == SpellTarget::Province)
        order_.param2 = static_cast<int16_t>(provinceNumber(position_.x, position_.y));
    else if (spell == SPELL_LOCATE_OBJECT)
        order_.param2 = 1;
    else
        order_.param2 = 0;
}

// Takes the text after a keystroke or a choice. Text that names nothing valid mostly leaves the
// order as it was, so it keeps its last good value while the player is still typing. The result
// may ask for the field to be completed or the page to be drawn anew.
EnterMovesModel::Edit EnterMovesModel::mainEdited(std::string_view text)
{
    Edit edit;
    if (encounterPage()) {
        // On an encounter page the order is not changed; two letters are just completed to the
        // whole entry. The exact length matters: the completed text is longer, so it does not set
        // off another completion.
        if (text.size() == 2)
            for (const std::string& entry : encounterChoices().texts)
                if (namesAbbreviation(text, std::string_view(entry).substr(0, 2))) {
                    edit.text = entry;
                    break;
                }
        return edit;
    }
    int maxCharacter = std::min(doc_.maxCharacters, kCharacterSlots - 1);
    switch (order_.action) {
    case ACTION_MOVE:
    case ACTION_DEFEND:
        if (auto p = typedProvince(text))
            order_.target = static_cast<int16_t>(*p);
        break;
    case ACTION_HIRE:
    case ACTION_FIRE:
    case ACTION_TRAIL:
        if (auto n = leadingNumber(text); n && *n <= maxCharacter)
            order_.target = static_cast<int16_t>(*n);
        break;
    case ACTION_CAST: {
        if (text.size() < 2)
            break;
        // Unlike the other actions, two letters that match no spell do change the order: the
        // search ends with no spell, and the old one is dropped.
        int spell = SPELL_NONE;
        for (int s = 0; s < SPELL_NONE; ++s)
            if (namesAbbreviation(text, spellInfo(s).abbreviation)) {
                spell = s;
                break;
            }
        order_.target = static_cast<int16_t>(spell);
        resetSpellTarget(spell);
        // The target list belongs to the spell, so the dialog must draw the page again.
        edit.pageChanged = true;
        break;
    }
    case ACTION_USE:
        // The target is a 16-bit field, and a larger number would wrap in the cast.
        if (auto n = leadingNumber(text); n && *n <= 32767) {
            order_.target = static_cast<int16_t>(*n);
            resetSpellTarget(itemSpell(doc_, *n));
            edit.pageChanged = true;
        }
        break;
    case ACTION_PRACTICE:
        // The comparison runs the other way round here: the entry must start with the typed text,
        // so a single letter already picks the first ability that fits. Empty text would fit the
        // first ability and is skipped.
        if (!text.empty())
            for (int a = 0; a < kSkillCount; ++a)
                if (startsWithNoCase(abilityEntry(a), text)) {
                    order_.target = static_cast<int16_t>(a);
                    break;
                }
        break;
    case ACTION_GIVE:
        if (auto n = leadingNumber(text); n && *n <= 32767)
            order_.target = static_cast<int16_t>(*n);
        break;
    default:
        break;
    }
    return edit;
}

// Gives the full entry for the value now in the order. After a typed "0512" the field gets the
// number with its name, and after a refused text it gets the value still in force. nullopt tells
// the caller to leave the field alone.
std::optional<std::string> EnterMovesModel::mainLeft() const
{
    if (specialPlan())
        return std::nullopt;
    switch (order_.action) {
    case ACTION_MOVE:
    case ACTION_DEFEND:
        if (order_.target < 0)
            return std::nullopt;
        return provinceEntry(order_.target / radix_, order_.target % radix_);
    case ACTION_HIRE:
    case ACTION_FIRE:
    case ACTION_TRAIL:
        return characterEntry(order_.target);
    case ACTION_PRACTICE:
        return abilityEntry(order_.target);
    default:
        return std::nullopt;
    }
}

// The second field feeds `target` for a search, a recruitment, a challenge and a pursuit, but
// `param2` for leaving and giving, where the target is taken or unused. Unusable text changes
// nothing.
void EnterMovesModel::secondEdited(std::string_view text)
{
    if (specialPlan())
        return;
    auto character = [&]() -> std::optional<int> {
        auto n = leadingNumber(text);
        if (n && *n < std::min(doc_.maxCharacters, kCharacterSlots))
            return n;
        return std::nullopt;
    };
    switch (order_.action) {
    case ACTION_SEARCH:
        if (auto n = leadingNumber(text); n && *n < doc_.featureCount)
            order_.target = static_cast<int16_t>(*n);
        break;
    case ACTION_RECRUIT:
        // Tested before the number, because the garrison commander is entered by words and has no
        // character number to type.
        if (isGarrisonText(text))
            order_.target = GARRISON_COMMANDER;
        else if (auto n = character())
            order_.target = static_cast<int16_t>(*n);
        break;
    case ACTION_ENCOUNTER:
    case ACTION_PURSUE:
        if (auto n = character())
            order_.target = static_cast<int16_t>(*n);
        break;
    case ACTION_LEAVE:
        if (isGarrisonText(text))
            order_.param2 = GARRISON_COMMANDER;
        else if (auto n = character())
            order_.param2 = static_cast<int16_t>(*n);
        break;
    case ACTION_GIVE:
        if (auto n = character())
            order_.param2 = static_cast<int16_t>(*n);
        break;
    default:
        break;
    }
}

// The counterpart of mainLeft for the second field.
std::optional<std::string> EnterMovesModel::secondLeft() const
{
    if (specialPlan())
        return std::nullopt;
    switch (order_.action) {
    case ACTION_SEARCH:
        // An empty string clears the field when no feature is chosen, whereas nullopt would leave
        // its text standing.
        return order_.target >= 0 ? featureEntry(order_.target) : std::string();
    case ACTION_RECRUIT:
    case ACTION_ENCOUNTER:
    case ACTION_PURSUE:
        return characterEntry(order_.target);
    case ACTION_LEAVE:
    case ACTION_GIVE:
        return characterEntry(order_.param2);
    default:
        return std::nullopt;
    }
}

void EnterMovesModel::orderLineSelected(int line)
{
    if (order_.action == ACTION_HIRE && !specialPlan() && line >= 0 && line < 4)
        order_.param2 = static_cast<int16_t>(line + 1);
}

bool EnterMovesModel::goldEdited(std::string_view text)
{
    // The gold is kept in one byte: larger amounts are not taken rather than cut to a wrong one.
    auto n = leadingNumber(text);
    if (n && *n > 255)
        return false;
    // Text without a number keeps the amount set before and still counts as accepted; 300 was
    // refused above.
    if (n)
        order_.extra = static_cast<uint8_t>(*n);
    return true;
}

void EnterMovesModel::spellTargetEdited(std::string_view text)
{
    // The spell in force decides how the text is read, so this serves a cast spell and an item's
    // spell alike. A spell without a target takes no text.
    SpellTarget kind = spellInfo(spellInForce()).target;
    if (!isActionSpell(spellInForce()) || kind == SpellTarget::None)
        return;
    if (kind == SpellTarget::Province) {
        if (auto p = typedProvince(text))
            order_.param2 = static_cast<int16_t>(*p);
    } else if (auto n = leadingNumber(text); n && *n <= 32767) {
        order_.param2 = static_cast<int16_t>(*n);
    }
}

void EnterMovesModel::terrainSelected(int index)
{
    // The page lists terrains from 0 upwards without gaps, so the line's index is the terrain's
    // number.
    if (index >= 0 && index < kIllusoryTerrainCount)
        order_.extra = static_cast<uint8_t>(index);
}

// ---- Add and Del ------------------------------------------------------------------------------------

AddRequest EnterMovesModel::addRequest(std::string_view mainText) const
{
    // Works out what pressing Add would do, without doing it: whether the text names a choice
    // still on offer, and which further answer the player must give. The dialog then passes that
    // answer to addEncounterStep.
    AddRequest r;
    if (!encounterPage())
        return r;
    Listed offered = encounterChoices();
    for (int choice : offered.values) {
        if (!namesAbbreviation(mainText, encounterAbbreviation(choice)))
            continue;
        r.possible = true;
        r.choice = choice;
        r.companion = choice == ENC_CAST ? Companion::CombatSpell
                      : choice == ENC_USE ? Companion::UseItem
                      : choice == ENC_GIVE ? Companion::GiveItem
                      : choice == ENC_SAY  ? Companion::Say
                                           : Companion::None;
        break;
    }
    return r;
}

// Leaves out combat spells the plan already casts, the same duplicates that addEncounterStep
// refuses.
std::vector<std::string> EnterMovesModel::combatSpellChoices() const
{
    std::vector<std::string> out;
    for (const CombatSpellEntry& e : kCombatSpellList) {
        bool taken = std::any_of(order_.list.begin(), order_.list.end(),
                                 [&](const ListEntry& s) { return s.value == ENC_CAST && s.param == e.spell; });
        if (!taken)
            out.push_back(format("%s %s", spellInfo(e.spell).abbreviation, e.name));
    }
    return out;
}

std::vector<std::string> EnterMovesModel::itemChoices() const { return itemsOf(c_).texts; }

// Checks the choice and its answer first and appends the step at the very end, so a false result
// leaves the list as it was.
bool EnterMovesModel::addEncounterStep(int choice, std::string_view answer)
{
    if (!encounterPage())
        return false;
    Listed offered = encounterChoices();
    if (std::find(offered.values.begin(), offered.values.end(), choice) == offered.values.end())
        return false;
    ListEntry step;
    step.value = static_cast<int16_t>(choice);
    switch (choice) {
    case ENC_CAST: {
        int spell = -1;
        // Going through the spell table, it passes over spells that are not for combat, so an
        // abbreviation can match combat spells alone.
        for (int s = 0; s < SPELL_NONE; ++s)
            if (isCombatSpell(s) && namesAbbreviation(answer, spellInfo(s).abbreviation)) {
                spell = s;
                break;
            }
        if (spell < 0)
            return false;
        bool taken = std::any_of(order_.list.begin(), order_.list.end(),
                                 [&](const ListEntry& s) { return s.value == ENC_CAST && s.param == spell; });
        if (taken)
            return false;
        step.param = static_cast<int16_t>(spell);
        break;
    }
    case ENC_USE:
    case ENC_GIVE: {
        auto n = leadingNumber(answer);
        // Item numbers above 255 are refused; whether the character holds the item is not asked
        // here.
        if (!n || *n > 255)
            return false;
        step.param = static_cast<int16_t>(*n);
        break;
    }
    case ENC_SAY:
        // Longer speech is cut at the limit without a message; the step is added all the same.
        step.text = std::string(answer.substr(0, std::min(answer.size(), kSayTextEntered)));
        break;
    default:
        break;
    }
    order_.list.push_back(std::move(step));
    return true;
}

// Adds an army type or an army to the order's list. Encounter steps go through addEncounterStep
// instead, since they may need an answer.
bool EnterMovesModel::addEntry(std::string_view mainText)
{
    if (specialPlan())
        return false;
    if (order_.action == ACTION_RECRUIT) {
        for (int type : armyTypes().values)
            if (namesAbbreviation(mainText, armyTypeCode(type))) {
                // Added without looking for the type in the list, because the same type may be
                // recruited several times in one order.
                order_.list.push_back({static_cast<int16_t>(type), 0, {}});
                return true;
            }
        return false;
    }
    if (!isArmyListAction(order_.action))
        return false;
    size_t i = 0;
    while (i < mainText.size() && mainText[i] == ' ')
        ++i;
    if (startsWithNoCase(mainText.substr(i), "ALL")) {
        // ALL covers the armies named before, so it replaces them.
        order_.list.clear();
        order_.list.push_back({ALL_ARMIES, 0, {}});
        return true;
    }
    auto n = leadingNumber(mainText);
    // The number of ALL_ARMIES is refused here as well; stored, it would turn an order for one
    // army into one for all.
    if (!n || *n >= doc_.armyCount || *n >= kArmySlots || *n == ALL_ARMIES)
        return false;
    // Naming a single army takes ALL back out, so the two do not stand in one list: from ALL,
    // adding 12 leaves just 12. An army already listed is not added twice, yet the call still
    // succeeds.
    std::erase_if(order_.list, [](const ListEntry& e) { return e.value == ALL_ARMIES; });
    if (!inList(*n))
        order_.list.push_back({static_cast<int16_t>(*n), 0, {}});
    return true;
}

// Returns the line to select next, or -1 for none. Deleting the last of three entries gives 1, the
// new last line; deleting the first gives 0, the entry that moved up.
int EnterMovesModel::removeEntry(int line)
{
    // The lines of a hire are prices, so there is nothing to delete and the selection stays.
    if (order_.action == ACTION_HIRE && !specialPlan())
        return line;
    if (line < 0 || static_cast<size_t>(line) >= order_.list.size())
        return -1;
    order_.list.erase(order_.list.begin() + line);
    if (order_.list.empty())
        return -1;
    return std::min(line, static_cast<int>(order_.list.size()) - 1);
}

// ---- closing ----------------------------------------------------------------------------------------

void EnterMovesModel::clear()
{
    // Empties the working order alone; the plan follows when it is stored. The special plan
    // returns before the action is reset, because its action and list kind mark it as an encounter
    // list.
    order_.list.clear();
    order_.nestedPlan.reset();
    order_.target = 0;
    order_.param2 = 0;
    order_.extra = 0;
    if (specialPlan())
        return;
    order_.action = EMPTY_ACTION;
    order_.listKind = LIST_NONE;
}

// Gives the order a fresh nested plan when it takes one and drops a leftover one otherwise. A
// nested plan the order already had is replaced, not kept.
void EnterMovesModel::accept()
{
    if (!specialPlan() && orderTakesNestedPlan(doc_, order_, phase_))
        order_.nestedPlan = std::make_unique<PhasePlan>(freshNestedPlan(doc_, plan_, c_, phase_));
    else
        order_.nestedPlan.reset();
}

// The nested plan is settled first, so that validation sees the order as it would be stored. The
// validator gets the document's user interface to speak to the player.
bool EnterMovesModel::acceptIfValid()
{
    accept();
    return validateOrder(doc_, order_, doc_.ui());
}

// The special plan is copied back as a list alone; a phase goes through setOrder. The working
// order is left intact, so the step name can still be made from it afterwards.
void EnterMovesModel::store(GameDocument& doc, PhasePlan& plan) const
{
    if (specialPlan()) {
        plan.specialPlan = copyList(order_.list, LIST_ENCOUNTER);
        return;
    }
    setOrder(doc, plan, c_, phase_, order_);
}

// ---- the edit loop ------------------------------------------------------------------------------------

namespace {

// The undo step of a stored phase: the kind stored ("Move of Tobin Reed"), "Clear" for an emptied
// phase, the special encounter plan by its name.
std::string storedStepName(const GameDocument& doc, const EnterMovesModel& model)
{
    // The special plan is asked about first because its action is -1, which has no name. An action
    // without an entry name falls back to its abbreviation.
    std::string action;
    if (model.specialPlan())
        action = model.working().list.empty() ? "Clear Special Encounter Plan" : "Special Encounter Plan";
    else if (isEmptyPhase(model.working()))
        action = "Clear";
    else if (!actionEntryName(model.working().action).empty())
        action = actionEntryName(model.working().action);
    else
        action = actionAbbreviation(model.working().action);
    return orderStepName(doc, action, model.character());
}

}  // namespace

// Edits one phase after another until the player closes, cancels or moves away. A phase of -1 is
// the special plan. Phases already stored stay stored when a later one is cancelled, and each has
// its own undo step.
void runPhaseEdits(GameDocument& doc, int phase, int c, PhasePlan& plan, std::optional<OrderPreset> preset,
                   const std::function<DialogEnd(EnterMovesModel&)>& runDialog,
                   const std::function<void(const EnterMovesModel&)>& afterStore)
{
    while (phase >= -1 && phase < kPhaseCount) {
        // A phase before the plan's first cannot be changed; a beep says so and the loop ends.
        if (phaseBeforeFirst(plan, phase)) {
            doc.ui().beep();
            return;
        }
        EnterMovesModel model(doc, plan, c, phase, phase >= 0 ? preset : std::nullopt);
        // The preset belongs to the phase opened first. Left in place, it would fill the following
        // phases with the same order.
        preset.reset();
        DialogEnd end = runDialog(model);
        // A refused order goes back to the player with the entries as they were (the dialog
        // itself asks before it closes; this holds for any dialog that does not).
        while (end != DialogEnd::Cancel && end != DialogEnd::MoveTo && !model.acceptIfValid())
            end = runDialog(model);
        if (end == DialogEnd::Cancel)
            return;
        // Takes the province from the working order and hands it to moveCharacterTo; the order
        // itself is neither validated nor stored. The loop ends here even when the move is not
        // allowed.
        if (end == DialogEnd::MoveTo) {
            if (model.moveToAllowed()) {
                int radix = doc.orderRadix();
                int target = model.working().target;
                moveCharacterTo(doc, c, plan, phase, {target / radix, target % radix});
            }
            return;
        }
        // The order of the next steps matters: the plan must hold the new order before the
        // callback, the change notice and the check of the plan look at it.
        model.store(doc, plan);
        if (afterStore)
            afterStore(model);
        ordersChanged(doc, Hint::Orders, storedStepName(doc, model));
        // Skipped for the special plan, which changes no phase.
        if (phase >= 0)
            checkPlanAfterEntry(doc, c, plan);
        if (end != DialogEnd::NextPhase)
            return;
        // From the special plan it goes to the first phase that may be changed, otherwise one on.
        // After the last phase the loop condition ends it.
        phase = phase < 0 ? plan.firstPhase : phase + 1;
    }
}

}  // namespace marl
