/*
 * Copies provinces, commanders and armies from the game document into a BattleSetup, describes
 * that setup as text and starts the simulation with it. enterProvince sets the terrain that
 * enterCommander needs to choose between two skills, and fillArmiesFromGame reads the leader text
 * to find whose armies to take, so the order of calls matters. The document is only read; the
 * setup is changed in place. Numbers from the game are mapped or checked here before they enter
 * the setup's lists.
 */
#include "core/analysis/BattleFromGame.h"

#include "core/model/BattleTables.h"
#include "core/model/GameDocument.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

// Skill numbers as effectiveSkill takes them; the first two also pick rows of abilityGrants.
constexpr int SKILL_TACTICS = 0;
constexpr int SKILL_NAVIGATION = 2;
constexpr int SKILL_DRUIDISM = 10;

// The simulator's terrain (list position) for a terrain number of the game state.
int battleTerrainOf(int terrain)
{
    // 0 to 5 are the same in both numberings; 7 and 8 are mapped to the list's own Swamp and Lava.
    switch (terrain) {
    case 7: return BATTLE_SWAMP;
    case 8: return BATTLE_LAVA;
    default: return terrain >= 0 && terrain <= 5 ? terrain : BATTLE_PLAINS;  // 6 "No Terrain" fights as Plains
    }
}

// Commander alignment (list position) for a character's alignment.
int battleAlignmentOf(int alignment)
{
    if (alignment >= 0 && alignment <= 5)
        return alignment;
    // 7 becomes Undead; 6 and every number outside 0 to 7 become Pagan.
    return alignment == 7 ? ALIGN_UNDEAD : ALIGN_PAGAN;
}

// The character a side's text names, or -1 when it names none the document holds.
int namedCharacter(const BattleSide& side)
{
    // 254 and above are no characters, so the chieftain's "254" gives -1 just as unreadable text
    // does; callers use that to tell a garrison from a led army.
    std::optional<int> a = leaderNumber(side.leaderText);
    if (!a || *a < 0 || *a > 253 || *a >= kCharacterSlots)
        return -1;
    return *a;
}

std::string characterName(const GameDocument& doc, int c)
{
    return doc.validCharacter(c) ? doc.character(c).name.str() : std::string();
}

// Singular forms for running text ("is a Plain province"); the order must follow the BATTLE_
// terrain numbers.
constexpr const char* kBattleTerrainNames[kBattleTerrainCount] = {"Plain", "Desert", "Jungle", "Forest",
                                                                  "Mountain", "Sea", "Swamp", "Lava"};
constexpr const char* kBattleAlignmentNames[kBattleAlignmentCount] = {"Divine", "Good", "Druidic", "Neutral",
                                                                      "Pagan", "Evil", "Undead"};

// A terrain of -1, meaning none chosen, gives an empty text rather than a read before the table.
const char* tableText(const char* const* table, int size, int i) { return i >= 0 && i < size ? table[i] : ""; }

bool usableArmy(const Army& army)
{
    // Race and type later serve as table indexes in the simulation, so an army with numbers
    // outside the tables must not enter the setup.
    return battle::validRace(army.race) && battle::validType(army.type) && army.experience >= 0 &&
           army.experience < kQualityCount;
}

}  // namespace

BattleRules battleRulesFromGame(const GameDocument& doc)
{
    BattleRules rules;
    rules.variant = doc.variant;
    rules.tacticsGrants = doc.abilityGrants[SKILL_TACTICS];
    rules.navigationGrants = doc.abilityGrants[SKILL_NAVIGATION];
    return rules;
}

static bool provinceOfNumber(const GameDocument& doc, int n, int& column, int& row)
{
    // 1203 gives column 11 and row 2, both counted from 0. The position is written even when it is
    // invalid, so callers must look at the result first.
    column = n / 100 - 1;
    row = n % 100 - 1;
    // validProvince comes first so that inRegion is asked only about a position on the map.
    return GameDocument::validProvince(column, row) && doc.inRegion(column, row);
}

std::string provinceNameText(const BattleSetup& setup, const GameDocument& doc)
{
    int column = 0, row = 0;
    if (!provinceOfNumber(doc, setup.provinceNumber, column, row))
        return "Invalid Province";
    return doc.province(column, row).name.str();
}

// Always keeps the typed number; an invalid one resets the position but leaves terrain, widths and
// defender as they were. For a province without a kingdom the defender's armies and skills are
// replaced as well.
ProvinceEntry enterProvince(BattleSetup& setup, const GameDocument& doc, int n)
{
    ProvinceEntry entry;
    setup.provinceNumber = n;
    int column = 0, row = 0;
    if (!provinceOfNumber(doc, n, column, row)) {
        setup.column = 0;
        setup.row = 0;
        entry.provinceName = "Invalid Province";
        return entry;
    }
    entry.valid = true;
    setup.column = column;
    setup.row = row;
    const Province& p = doc.province(column, row);
    entry.provinceName = p.name.str();

    setup.terrain = battleTerrainOf(p.terrain);
    // Cleared on every valid entry, or an island entered earlier would still count.
    setup.island = false;
    if (setup.terrain == BATTLE_SEA && p.islandTerrain != NO_TERRAIN) {
        // The island's terrain goes through the same mapping as the province's, so that a Swamp
        // island fights as Swamp.
        setup.terrain = battleTerrainOf(p.islandTerrain);
        setup.island = true;
    }
    // Terrain is settled by now, so an island gets the widths of its own terrain; with no range
    // the old widths stay.
    if (auto range = terrainWidthRange(setup.terrain)) {
        setup.minWidth = range->minimum;
        setup.maxWidth = range->maximum;
    }

    // Owners below kingdomCount are kingdoms, whose defender is left alone; higher numbers are a
    // character or the chieftain.
    if (p.owner >= doc.kingdomCount) {
        BattleSide& d = setup.defender;
        entry.defenderChanged = true;
        if (p.owner > 253) {
            d.leaderText = "254";
            entry.defenderName = "Provincial Chieftain";
        } else {
            d.leaderText = format("%d", p.owner);
            entry.defenderName = characterName(doc, p.owner);
        }
        // Read as an unsigned byte, so a stored -1 counts as 255 and gives the largest garrison.
        int tax = static_cast<uint8_t>(p.tax);
        // Tax 2 gives one army, 6 gives two and 7 gives three; without a first army type there are
        // none.
        int count = tax <= 2 ? 1 : (tax <= 6 ? 2 : 3);
        if (p.armyTypes[0] == NO_ARMY_TYPE)
            count = 0;
        d.clearArmies();
        for (int i = 0; i < count; ++i) {
            BattleArmy a;
            a.race = p.race;
            // Types alternate: three armies take the first, second and first type, or the first
            // throughout when there is no second.
            a.type = (i % 2 == 1 && p.armyTypes[1] != NO_ARMY_TYPE) ? p.armyTypes[1] : p.armyTypes[0];
            a.quality = QUALITY_AVERAGE;
            a.fanaticalPercent = 0;
            d.addArmy(a);
        }
        // Exactly the threshold, so the garrison loses no levels for a leader of another race.
        d.druidismSkill = battle::druidismThreshold(p.race);
        d.tacticsSkill = 0;
        d.alignment = ALIGN_NEUTRAL;
        d.explorationPercent = 100;
    }
    return entry;
}

std::string commanderName(const BattleSide& side, const GameDocument& doc)
{
    int c = namedCharacter(side);
    return c < 0 ? std::string("Unknown Leader") : characterName(doc, c);
}

std::string enterCommander(BattleSetup& setup, BattleSideId id, const GameDocument& doc)
{
    BattleSide& side = setup.side(id);
    int c = namedCharacter(side);
    if (c < 0) {
        side.leaderRace = RACE_HUMAN;
        return "Unknown Leader";
    }
    const Character& ch = doc.character(c);
    side.alignment = battleAlignmentOf(ch.alignment);
    side.leaderRace = ch.race;
    // The terrain must be entered before the commander: at sea and on an island the Navigation
    // skill fills the same field Tactics fills on land.
    bool atSea = setup.terrain == BATTLE_SEA || setup.island;
    side.tacticsSkill = doc.effectiveSkill(c, atSea ? SKILL_NAVIGATION : SKILL_TACTICS);
    side.druidismSkill = doc.effectiveSkill(c, SKILL_DRUIDISM);
    return ch.name.str();
}

ArmyFill fillArmiesFromGame(BattleSetup& setup, BattleSideId id, const GameDocument& doc)
{
    ArmyFill fill;
    BattleSide& side = setup.side(id);
    // Only a character leads armies: a chieftain's "254" (or any text naming nobody) keeps the
    // list, so the garrison a province entry put there is not replaced by every leaderless army.
    int c = namedCharacter(side);
    if (c < 0)
        return fill;
    side.clearArmies();
    for (int16_t number : doc.visibleArmies) {
        // A number outside the army table is skipped uncounted, before it can be used as an index.
        if (number < 0 || number >= kArmySlots)
            continue;
        const Army& army = doc.army(number);
        if (army.leader != c)
            continue;
        // Tested after the leader, so only this commander's armies count as unusable.
        if (!usableArmy(army)) {
            ++fill.unusable;
            continue;
        }
        BattleArmy a;
        a.race = army.race;
        a.type = army.type;
        a.quality = army.experience;
        a.fanaticalPercent = 0;
        // The loop goes on when the side is full, so that dropped holds the exact number left out.
        if (side.addArmy(a))
            ++fill.added;
        else
            ++fill.dropped;
    }
    return fill;
}

std::string armyFillMessage(const ArmyFill& fill, BattleSideId id)
{
    const char* who = id == BattleSideId::Attacker ? "attacker" : "defender";
    std::string text;
    if (fill.dropped > 0)
        text = format("The %s's commander leads more armies than a side can hold: only the first %d were "
                      "added, %d were left out.",
                      who, kMaxBattleArmies, fill.dropped);
    if (fill.unusable > 0) {
        if (!text.empty())
            text += "  ";
        appendFormat(text, "%d of the %s's armies have a race, type or experience no army can have and were "
                           "left out.",
                     fill.unusable, who);
    }
    return text;
}

std::string battleParametersText(const BattleSetup& setup, const GameDocument& doc)
{
    // Taken from the stored position, not from provinceNumber; column 11 and row 2 are printed as
    // 1203.
    std::string province = doc.provinceName(setup.column, setup.row);
    std::string text;
    appendFormat(text, "The battle will occur in %s (%02d%02d) in game %d.\r\n", province.c_str(), setup.column + 1,
                 setup.row + 1, doc.gameNumber);
    appendFormat(text, "%s is a %s province.  The front width will be %d to %d.\r\n", province.c_str(),
                 tableText(kBattleTerrainNames, kBattleTerrainCount, setup.terrain), setup.minWidth, setup.maxWidth);
    if (setup.attacker.homeProvince)
        appendFormat(text, "%s is the attacker's home province.\r\n", province.c_str());
    if (setup.defender.homeProvince)
        appendFormat(text, "%s is the defender's home province.\r\n", province.c_str());
    appendFormat(text, "The attackers have %d%% provincial exploration.\r\n", setup.attacker.explorationPercent);
    appendFormat(text, "The defenders have %d%% provincial exploration.\r\n", setup.defender.explorationPercent);
    appendFormat(text, "There is a %d%% chance of a duel.\r\n", setup.duelChance);
    appendFormat(text, "If there is a duel, the attacker will win %d%% of the time.\r\n", setup.attackerDuelVictory);

    for (BattleSideId id : {BattleSideId::Attacker, BattleSideId::Defender}) {
        const BattleSide& s = setup.side(id);
        bool attacker = id == BattleSideId::Attacker;
        int c = namedCharacter(s);
        // A text that names no character stands for the province's chieftain, number 254.
        std::string name = c < 0 ? std::string("Provincial Chieftain") : characterName(doc, c);
        int number = c < 0 ? 254 : c;
        // Of the alignment names only Evil and Undead begin with a vowel.
        const char* article = (s.alignment == ALIGN_EVIL || s.alignment == ALIGN_UNDEAD) ? "an" : "a";
        const char* alignment = tableText(kBattleAlignmentNames, kBattleAlignmentCount, s.alignment);
        std::string race(raceName(s.leaderRace));
        appendFormat(text,
                     attacker ? "\r\nThe attackers are lead by %s (#%d) %s %s %s.\r\n"
                              : "\r\nThe defenders are lead by %s (#%d) %s %s %s.\r\n",
                     name.c_str(), number, article, alignment, race.c_str());
        appendFormat(text, "%s has %d TA/NA and %d DR.\r\n", name.c_str(), s.tacticsSkill, s.druidismSkill);
        if (s.fanaticalFrontUnit)
            text += attacker ? "The attackers will get one fanatical front unit.\r\n"
                             : "The defenders will get one fanatical front unit.\r\n";
        if (s.oratoryChance > 0)
            appendFormat(text,
                         attacker ? "There is a %d%% chance of oratory for the attackers.\r\n"
                                  : "There is a %d%% chance of oratory for the defenders.\r\n",
                         s.oratoryChance);
        if (s.phantasmalChance > 0)
            appendFormat(text,
                         attacker ? "There is a %d%% chance of a level %d phantasmal armies spell for the attackers.\r\n"
                                  : "There is a %d%% chance of a level %d phantasmal armies spell for the defenders.\r\n",
                         s.phantasmalChance, s.phantasmalLevel);
    }
    return text;
}

void showBattleParameters(const BattleSetup& setup, const GameDocument& doc, UserInterface& ui)
{
    std::string text = battleParametersText(setup, doc);
    // The copy is made before this line is added, so the clipboard holds the parameters alone.
    if (ui.putClipboard(text))
        text += "\r\nSimulation parameters copied to clipboard.";
    ui.messageWindow("Simulation Parameters", text);
}

BattleOutcome runAttackSimulator(BattleSetup& setup, const GameDocument& doc, uint32_t seed, UserInterface& ui)
{
    BattleOutcome outcome;
    // A setup that is not ready only beeps, with the reason in the outcome; other problems open a
    // message box.
    if (!battleReady(setup)) {
        ui.beep();
        outcome.problem = simulationRefusal(setup);
        return outcome;
    }
    std::string problem = battleSetupProblem(setup);
    if (!problem.empty()) {
        ui.messageBox(problem);
        outcome.problem = problem;
        return outcome;
    }
    std::string text;
    {
        // The cursor object lives only in this block, so it is gone before the message window
        // opens.
        WaitCursor wait(ui);
        // This sorts the armies and writes their strengths in the caller's own setup.
        outcome = simulateBattle(setup, battleRulesFromGame(doc), seed);
        text = outcome.report;
        if (ui.putClipboard(text))
            text += "\r\n\r\nBattle results copied to clipboard.";
    }
    ui.messageWindow("Simulation Complete", text);
    return outcome;
}

}  // namespace marl
