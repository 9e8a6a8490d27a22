/*
 * Implements editing, conversion and checking for the battle model. The army operations keep the
 * used slots contiguous from 0 to armyCount - 1, which comparison and checking rely on. Simulation
 * options are a flat copy of one side plus the shared values, taken by simulationOptionsFor and
 * written back by applySimulationOptions, with the duel chance turned to that side's view.
 * battleSetupProblem reports the first value out of range as text, while battleReady separately
 * tests whether there is anything to fight.
 */
#include "core/model/BattleSetup.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <utility>

#include "core/model/BattleTables.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"

namespace marl {

bool BattleSide::addArmy(const BattleArmy& army)
{
    if (full())
        return false;
    // The first free slot is armyCount itself, so the army is stored there and the count raised in
    // one step.
    this->army(armyCount++) = army;
    return true;
}

bool BattleSide::removeArmy(int i)
{
    if (i < 0 || i >= armyCount)
        return false;
    // Moving the later armies down one slot keeps their order. The old last slot keeps its
    // contents, but the lowered count takes it out of use.
    for (int j = i + 1; j < armyCount; ++j)
        army(j - 1) = army(j);
    --armyCount;
    return true;
}

bool BattleSide::duplicateArmy(int i)
{
    if (i < 0 || i >= armyCount || full())
        return false;
    // The copy lands at the end of the list, not beside army i, and takes the values computed by
    // the simulation with it.
    BattleArmy copy = army(i);
    return addArmy(copy);
}

bool BattleSide::operator==(const BattleSide& o) const
{
    if (leaderText != o.leaderText || leaderRace != o.leaderRace || alignment != o.alignment ||
        tacticsSkill != o.tacticsSkill || druidismSkill != o.druidismSkill ||
        explorationPercent != o.explorationPercent || fanaticalFrontUnit != o.fanaticalFrontUnit ||
        homeProvince != o.homeProvince || oratoryChance != o.oratoryChance ||
        phantasmalChance != o.phantasmalChance || phantasmalLevel != o.phantasmalLevel || armyCount != o.armyCount)
        return false;
    // The second bound keeps the loop inside the array even if both sides carry the same count
    // above the limit.
    for (int i = 0; i < armyCount && i < kMaxBattleArmies; ++i)
        if (!(army(i) == o.army(i)))
            return false;
    return true;
}

std::optional<WidthRange> terrainWidthRange(int terrain)
{
    if (!battle::validTerrain(terrain))
        return std::nullopt;
    return battle::kTerrainWidths[static_cast<size_t>(terrain)];
}

void exchangeSides(BattleSetup& setup)
{
    std::swap(setup.attacker, setup.defender);
    // A chance of 70 becomes 30, because the former defender is now the attacker. Exchanging twice
    // restores the setup; terrain, widths and the chance of a duel are shared and stay.
    setup.attackerDuelVictory = 100 - setup.attackerDuelVictory;
}

SimulationOptions simulationOptionsFor(const BattleSetup& setup, BattleSideId id)
{
    const BattleSide& s = setup.side(id);
    SimulationOptions o;
    o.leaderRace = s.leaderRace;
    o.duelChance = setup.duelChance;
    // Only the attacker's chance is stored. With 70 stored, the defender's options show 30.
    o.victoryChance = id == BattleSideId::Attacker ? setup.attackerDuelVictory : 100 - setup.attackerDuelVictory;
    o.phantasmalChance = s.phantasmalChance;
    o.spellLevel = s.phantasmalLevel;
    o.explorationPercent = s.explorationPercent;
    o.homeProvince = s.homeProvince;
    o.oratoryChance = s.oratoryChance;
    o.fanaticalFrontUnit = s.fanaticalFrontUnit;
    o.minWidth = setup.minWidth;
    o.maxWidth = setup.maxWidth;
    return o;
}

void applySimulationOptions(BattleSetup& setup, BattleSideId id, const SimulationOptions& o)
{
    BattleSide& s = setup.side(id);
    // A commander race the list cannot show (one taken from the game state) stays as it is when
    // the list has no selection.
    if (o.leaderRace >= 0)
        s.leaderRace = o.leaderRace;
    setup.duelChance = o.duelChance;
    // Reverses the conversion in simulationOptionsFor: 30 entered for the defender is stored as 70
    // for the attacker.
    setup.attackerDuelVictory = id == BattleSideId::Attacker ? o.victoryChance : 100 - o.victoryChance;
    s.phantasmalChance = o.phantasmalChance;
    s.phantasmalLevel = o.spellLevel;
    s.explorationPercent = o.explorationPercent;
    s.homeProvince = o.homeProvince;
    s.oratoryChance = o.oratoryChance;
    s.fanaticalFrontUnit = o.fanaticalFrontUnit;
    setup.minWidth = o.minWidth;
    setup.maxWidth = o.maxWidth;
    // Only setting the flag touches the other side. Clearing it leaves the other side alone, so
    // both sides may be without a home province.
    if (o.homeProvince)
        setup.side(id == BattleSideId::Attacker ? BattleSideId::Defender : BattleSideId::Attacker).homeProvince = false;
}

// Race 7 (RACE_NONE) has no place in the list, so positions from 7 on lie one below the race
// number: position 6 is race 6, position 7 is race 8.
int raceAtListPosition(int position)
{
    if (position >= 0 && position <= 6)
        return position;
    if (position >= 7 && position <= 13)
        return position + 1;
    return -1;
}

// The inverse of raceAtListPosition; race 7 gives -1 like a number out of range.
int listPositionOfRace(int race)
{
    if (race >= 0 && race <= 6)
        return race;
    if (race >= 8 && race <= 14)
        return race - 1;
    return -1;
}

// The gap here is type 15 (TYPE_NONE): position 14 is type 14, position 15 is type 16.
int typeAtListPosition(int position)
{
    if (position >= 0 && position <= 14)
        return position;
    if (position >= 15 && position <= 21)
        return position + 1;
    return -1;
}

// The inverse of typeAtListPosition, with -1 for type 15.
int listPositionOfType(int type)
{
    if (type >= 0 && type <= 14)
        return type;
    if (type >= 16 && type <= 22)
        return type - 1;
    return -1;
}

namespace {
struct RaceType {
    int race;
    int type;
};
// Each race and each type occurs once, so the table can be searched in both directions and the
// first match is the only one. A second entry for either would make the two lookups disagree.
constexpr RaceType kBoundTypes[] = {
    {4, TYPE_DRAGONS}, {5, TYPE_EAGLES}, {6, TYPE_LEAGUE}, {8, TYPE_MERMEN}, {9, TYPE_ENTS},
    {10, TYPE_TROLLS}, {11, TYPE_WERES}, {12, TYPE_DINOSAURS}, {13, TYPE_VAMPIRES},
};
}  // namespace

int boundTypeOfRace(int race)
{
    for (const RaceType& rt : kBoundTypes)
        if (rt.race == race)
            return rt.type;
    // Races missing from the table, such as Human or Elf, are not tied to one type.
    return -1;
}

int boundRaceOfType(int type)
{
    for (const RaceType& rt : kBoundTypes)
        if (rt.type == type)
            return rt.race;
    return -1;
}

std::string armyDescription(const BattleArmy& army)
{
    std::string text(experienceName(army.quality));
    text += ' ';
    std::string_view code = armyRaceCode(army.race);
    // A race without a code is left out together with its blank, so no double blank appears before
    // the type.
    if (!code.empty()) {
        text += code;
        text += ' ';
    }
    text += armyTypeShort(army.type);
    // The share is mentioned only when above zero, so an ordinary army ends with its type.
    if (army.fanaticalPercent > 0)
        appendFormat(text, " (%d%% fanatical)", army.fanaticalPercent);
    return text;
}

std::optional<int> leaderNumber(std::string_view text)
{
    size_t i = 0;
    // The cast is needed because the character functions are undefined for negative values, which
    // a plain char above 127 may have.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    // The sign is consumed whether it is plus or minus, so the digit test that follows looks at
    // the next character.
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // A lone sign, blanks or a word give no number, which keeps them distinct from a typed 0.
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    long value = 0;
    // Reading stops at the first character that is not a digit, and the rest is ignored: " -7x"
    // gives -7.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<long>(value * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

// An empty result means the value is in range; both limits are allowed.
static std::string rangeProblem(const char* what, int value, int low, int high)
{
    if (value >= low && value <= high)
        return {};
    return format("The %s is %d; it must be between %d and %d.", what, value, low, high);
}

// Returns the first problem found, prefixed with the side's name, or an empty text. Single values
// come first, then the army count, then the armies.
static std::string sideProblem(const BattleSide& s, const char* who)
{
    struct Check {
        const char* what;
        int value;
        int low;
        int high;
    };
    // Alignment starts at -1 because a commander without a chosen alignment is accepted.
    const Check checks[] = {
        {"TA/NA", s.tacticsSkill, 0, kMaxSkill},
        {"DR", s.druidismSkill, 0, kMaxSkill},
        {"provincial exploration", s.explorationPercent, 0, kMaxPercent},
        {"chance of oratory", s.oratoryChance, 0, kMaxPercent},
        {"chance of phantasmal armies", s.phantasmalChance, 0, kMaxPercent},
        {"level of the phantasmal armies spell", s.phantasmalLevel, 0, kMaxSkill},
        {"alignment", s.alignment, -1, kBattleAlignmentCount - 1},
    };
    for (const Check& c : checks) {
        std::string p = rangeProblem(c.what, c.value, c.low, c.high);
        if (!p.empty())
            return format("%s: ", who) + p;
    }
    // The count has to be checked before the loop, since army(i) indexes the array without a check
    // of its own.
    if (s.armyCount < 0 || s.armyCount > kMaxBattleArmies)
        return format("%s: the side has %d armies; a side holds at most %d.", who, s.armyCount, kMaxBattleArmies);
    // Only armies in use are examined, and the message numbers them from 1.
    for (int i = 0; i < s.armyCount; ++i) {
        const BattleArmy& a = s.army(i);
        if (!battle::validRace(a.race) || !battle::validType(a.type) || a.quality < 0 ||
            a.quality >= kQualityCount || a.fanaticalPercent < 0 || a.fanaticalPercent > kMaxPercent)
            return format("%s: army %d (race %d, type %d, quality %d, %d%% fanatical) is not a usable army.", who,
                          i + 1, a.race, a.type, a.quality, a.fanaticalPercent);
    }
    return {};
}

std::string battleSetupProblem(const BattleSetup& setup)
{
    // A terrain of -1 passes here, since not having chosen one is for battleReady to notice.
    if (setup.terrain < -1 || setup.terrain >= kBattleTerrainCount)
        return format("The terrain %d is not a battle terrain.", setup.terrain);
    std::string p = rangeProblem("minimum front width", setup.minWidth, kMinFrontWidth, kMaxFrontWidth);
    if (p.empty())
        p = rangeProblem("maximum front width", setup.maxWidth, kMinFrontWidth, kMaxFrontWidth);
    if (!p.empty())
        return p;
    // The widths are compared only after each has passed its own range. Equal values are allowed
    // and fix the front at one width.
    if (setup.minWidth > setup.maxWidth)
        return format("The minimum front width (%d) is greater than the maximum front width (%d).  "
                      "Correct the width of front in the Simulation Options.",
                      setup.minWidth, setup.maxWidth);
    p = rangeProblem("chance of a duel", setup.duelChance, 0, kMaxPercent);
    if (p.empty())
        p = rangeProblem("attacker's chance of winning a duel", setup.attackerDuelVictory, 0, kMaxPercent);
    if (!p.empty())
        return p;
    // The defender is examined only when the attacker has no problem, so one message is reported
    // at a time.
    p = sideProblem(setup.attacker, "Attacker");
    if (p.empty())
        p = sideProblem(setup.defender, "Defender");
    return p;
}

bool battleReady(const BattleSetup& setup)
{
    // This does not check ranges, so a setup has to pass battleSetupProblem as well; that function
    // in turn accepts a side with no armies.
    return setup.terrain >= 0 && setup.attacker.armyCount > 0 && setup.defender.armyCount > 0;
}

}  // namespace marl
