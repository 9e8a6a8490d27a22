/*
 * Builds a JSON value from the structured results of each report and writes it to standard output.
 * Game texts go through gameText, so that the values hold UTF-8, and many codes appear beside
 * their names, with null where a code has no name. Columns, rows and phases are stored from 0 but
 * printed from 1. A command takes the flag out of its arguments with takeJsonFlag, builds its
 * value and hands it to printJson, whose result tells whether the output was written.
 */
#include "cli/JsonReports.h"

#include <algorithm>
#include <cstdio>

#include "cli/DumpJson.h"
#include "core/analysis/BattleDialogLists.h"
#include "core/model/BattleSetup.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"

namespace marl::cli {
namespace {

using nlohmann::json;

// Zero is a real value and stays; only negative numbers become null.
json orNull(int value) { return value < 0 ? json(nullptr) : json(value); }

json nameOrNull(std::string_view name) { return name.empty() ? json(nullptr) : json(std::string(name)); }

json armiesJson(const BattleSide& side)
{
    json armies = json::array();
    for (int i = 0; i < side.armyCount; ++i) {
        const BattleArmy& a = side.army(i);
        // The average strength comes in hundredths; dividing by 100.0 and not 100 keeps the
        // fraction, so 1250 is written as 12.5.
        armies.push_back({{"description", gameText(armyDescription(a))},
                          {"race", a.race},
                          {"raceName", nameOrNull(raceName(a.race))},
                          {"type", a.type},
                          {"typeName", nameOrNull(armyTypeShort(a.type))},
                          {"quality", a.quality},
                          {"qualityName", nameOrNull(experienceName(a.quality))},
                          {"fanaticalPercent", a.fanaticalPercent},
                          {"level", a.level},
                          {"baseStrength", a.baseStrength},
                          {"engagements", a.engagementCount},
                          {"averageStrength", averageStrengthHundredths(a) / 100.0}});
    }
    return armies;
}

json sideJson(const BattleSide& side)
{
    // A negative alignment means none is set: both fields become null, and alignmentName is not
    // called with it.
    return {{"leader", gameText(side.leaderText)},
            {"leaderRace", side.leaderRace},
            {"leaderRaceName", nameOrNull(raceName(side.leaderRace))},
            {"alignment", orNull(side.alignment)},
            {"alignmentName", side.alignment < 0 ? json(nullptr) : nameOrNull(alignmentName(side.alignment))},
            {"tacticsSkill", side.tacticsSkill},
            {"druidismSkill", side.druidismSkill},
            {"explorationPercent", side.explorationPercent},
            {"fanaticalFrontUnit", side.fanaticalFrontUnit},
            {"homeProvince", side.homeProvince},
            {"oratoryChance", side.oratoryChance},
            {"phantasmalChance", side.phantasmalChance},
            {"phantasmalLevel", side.phantasmalLevel},
            {"armies", armiesJson(side)}};
}

}  // namespace

json ordersJson(const GameDocument& doc)
{
    const LineStore& lines = doc.actionsText;
    json header = json::array();
    // Without index entries the whole text is header.
    size_t firstBlock = doc.actionIndex.empty() ? lines.size() : static_cast<size_t>(doc.actionIndex.front().firstLine);
    for (size_t i = 0; i < std::min(firstBlock, lines.size()); ++i)
        header.push_back(gameText(lines[i]));
    json blocks = json::array();
    for (size_t b = 0; b < doc.actionIndex.size(); ++b) {
        const ActionIndexEntry& e = doc.actionIndex[b];
        // Clamped before the cast, since a negative line number would turn into a huge size_t.
        size_t from = static_cast<size_t>(std::max<int>(e.firstLine, 0));
        size_t to = b + 1 < doc.actionIndex.size() ? static_cast<size_t>(doc.actionIndex[b + 1].firstLine) : lines.size();
        json blockLines = json::array();
        // The limit keeps an entry that points past the end of the text from reading beyond it;
        // such a block comes out short or empty.
        for (size_t i = from; i < std::min(to, lines.size()); ++i)
            blockLines.push_back(gameText(lines[i]));
        bool valid = doc.validCharacter(e.character);
        // A block is nested when its plan is another object than the character's own plan. The
        // test compares addresses, not contents, so e.plan must point into this document. For an
        // invalid character there is no own plan, and a plan that is present counts as nested.
        const PhasePlan* own = valid ? &doc.plan(e.character) : nullptr;
        blocks.push_back({{"character", e.character},
                          {"name", valid ? gameText(doc.character(e.character).name.view()) : json("")},
                          {"nested", e.plan != nullptr && e.plan != own},
                          {"lines", std::move(blockLines)},
                          {"plan", e.plan ? dumpPhasePlan(*e.plan) : json(nullptr)}});
    }
    return {{"header", std::move(header)}, {"blocks", std::move(blocks)}, {"moderatorComments", gameText(doc.movesComments)}};
}

json checkJson(const AnalysisRun& run)
{
    json problems = json::array();
    // A problem may belong to no character or no phase, which gives null; phase 0 is printed as 1.
    for (const AnalysisProblem& p : run.problemList)
        problems.push_back({{"character", orNull(p.character)},
                            {"phase", p.phase < 0 ? json(nullptr) : json(p.phase + 1)},
                            {"text", gameText(p.text)}});
    const FiscalForecast& f = run.fiscal;
    return {{"problems", std::move(problems)},
            {"fiscal",
             {{"treasury", f.treasury},
              {"revenues", f.revenues},
              {"expenses", f.expenses},
              {"available", f.available},
              {"savings", f.savings},
              {"signingBonuses", f.signingBonuses},
              {"maintenance", f.maintenance},
              {"result", f.result},
              {"sagePercent", f.sagePercent},
              {"sageBonus", f.sageBonus},
              {"expectedTreasury", f.expectedTreasury}}},
            {"treasuryWarning", f.warning()}};
}

json analysisJson(const std::vector<KingdomAnalysis>& sections, bool batch)
{
    json kingdoms = json::array();
    for (const KingdomAnalysis& k : sections) {
        json characters = json::array();
        for (const CharacterReport& r : k.characters) {
            json notes = json::array();
            for (const std::string& line : r.notes)
                notes.push_back(gameText(line));
            // Only a Position report has a place on the map. Other kinds get null for the province
            // and its name, and NoInformation also gets null for the turn.
            bool placed = r.kind == CharacterReport::Position;
            // The province is column then row, two digits each and counted from 1: column 4, row
            // 11 gives "0512".
            characters.push_back(
                {{"character", r.character},
                 {"name", gameText(r.name)},
                 {"information", r.kind != CharacterReport::NoInformation},
                 {"turn", r.kind == CharacterReport::NoInformation ? json(nullptr) : json(r.turn)},
                 {"province", placed ? json(format("%02d%02d", r.column + 1, r.row + 1)) : json(nullptr)},
                 {"provinceName", placed ? gameText(r.provinceName) : json(nullptr)},
                 {"notes", std::move(notes)}});
        }
        kingdoms.push_back({{"kingdom", k.kingdom}, {"name", gameText(k.name)}, {"characters", std::move(characters)}});
    }
    return {{"batch", batch}, {"kingdoms", std::move(kingdoms)}};
}

json simulateJson(const BattleSetup& setup, const BattleOutcome& outcome)
{
    // The setup holds the terrain as an index into this list; an index outside it gives null
    // instead of a read past the end.
    std::vector<std::string_view> terrains = battleTerrainList(true);
    json terrain = setup.terrain >= 0 && static_cast<size_t>(setup.terrain) < terrains.size()
                       ? json(std::string(terrains[static_cast<size_t>(setup.terrain)]))
                       : json(nullptr);
    json s = {{"province", format("%02d%02d", setup.column + 1, setup.row + 1)},
              {"terrain", std::move(terrain)},
              {"island", setup.island},
              {"minWidth", setup.minWidth},
              {"maxWidth", setup.maxWidth},
              {"duelChance", setup.duelChance},
              {"attackerDuelVictory", setup.attackerDuelVictory},
              {"attacker", sideJson(setup.attacker)},
              {"defender", sideJson(setup.defender)}};
    return {{"setup", std::move(s)},
            {"runs", outcome.runs},
            {"attackerWins", outcome.attackerWins},
            {"defenderWins", outcome.defenderWins},
            {"draws", outcome.draws},
            {"P", outcome.probability},
            {"odds", outcome.odds}};
}

json findJson(const SearchDialogSettings& settings, const SearchFindings& findings)
{
    json strings = json::array();
    // Unused search strings are left out, so a position in the output need not match the position
    // in the settings.
    for (const std::string& s : settings.strings)
        if (!s.empty())
            strings.push_back(gameText(s));
    json files = json::array();
    for (const FoundFile& f : findings.files) {
        json blocks = json::array();
        // The matching lines are flagged inside their block, so the lines around them can be shown
        // as context.
        for (const auto& block : f.blocks) {
            json lines = json::array();
            for (const FoundLine& line : block)
                lines.push_back({{"text", gameText(line.text)}, {"match", line.match}});
            blocks.push_back(std::move(lines));
        }
        files.push_back({{"turn", f.turn}, {"king", f.king}, {"blocks", std::move(blocks)}});
    }
    return {{"strings", std::move(strings)},
            {"years", settings.years},
            {"allKings", settings.allKings},
            {"files", std::move(files)},
            {"terminated", findings.terminated}};
}

bool printJson(const nlohmann::json& value)
{
    // Indents by one space and leaves non-ASCII characters as UTF-8. With the replace handler,
    // invalid UTF-8 becomes the replacement character; the default handler would throw.
    std::string text = value.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output is buffered, so a failure such as a full disk may show only at the flush. The error
    // check has to come after it.
    std::fflush(stdout);
    return !std::ferror(stdout);
}

// Must run before the arguments are checked, because turnFileArgument refuses "--json" as an
// unknown option.
bool takeJsonFlag(std::vector<std::string>& args)
{
    // Arguments from "--" onward are left alone, so a "--json" there remains an ordinary argument.
    // Without "--" the search covers the whole list.
    auto end = std::find(args.begin(), args.end(), std::string("--"));
    auto it = std::find(args.begin(), end, std::string("--json"));
    if (it == end)
        return false;
    // Removes every "--json" before the "--", not just the first: {"a", "--json", "--", "--json"}
    // becomes {"a", "--", "--json"}. The kept arguments stay in order.
    args.erase(std::remove(args.begin(), end, std::string("--json")), end);
    return true;
}

}  // namespace marl::cli
