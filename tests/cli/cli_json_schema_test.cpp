// Every JSON output of marldesk-cli checked against its JSON Schema (docs/schemas), on the
// bundled sample game and on fixtures, by python3-jsonschema; and each schema's fields against
// the fields marldesk-cli(1) lists for the command.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include "core/analysis/BattleSimulation.h"
#include "core/document/DocumentLifecycle.h"
#include "core/document/HeadlessOpen.h"
#include "core/document/Manual.h"
#include "core/formats/WarFile.h"
#include "core/model/BattleSetup.h"
#include "core/model/PhasePlan.h"
#include "core/support/UserInterface.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::CliRun;
using testing::quoted;
using testing::runCli;
using testing::TempDir;

const fs::path kSchemaDir = MARLDESK_SCHEMA_DIR;

fs::path schemaPath(const std::string& name) { return kSchemaDir / (name + ".schema.json"); }

bool haveSample() { return fs::exists(MARLDESK_SAMPLE_TURN); }
std::string sample() { return quoted(MARLDESK_SAMPLE_TURN); }

// Kingdom 3, turn 5: the king explores his home province in phase 1 and moves in phase 2; the
// other phases are empty.
std::string ordersFixture(const TempDir& dir)
{
    testing::TurnFileDescription desc;
    desc.kingNumber = 3;
    desc.turn = 5;
    desc.characterNames = {"K0", "K1", "K2", "Aldric"};
    testing::CharacterRecord king{.number = 3, .kingdom = 3, .x = 4, .y = 5};
    // Both arrays hold one entry for each of the five phases. Actions 1, 0 and 19 come out in the
    // JSON as Explore, Move and the empty phase. A province target is x * 30 + y: 4 * 30 + 5 = 125
    // is Arden, where the king stands, and 5 * 30 + 5 = 155 is Brume.
    king.actions = {1, 0, 19, 19, 19};
    king.targets = {4 * 30 + 5, 5 * 30 + 5, 0, 0, 0};
    king.lastPhase = 4;
    king.skills.fill(1);
    desc.characters.push_back(king);
    desc.statuses = std::vector<uint8_t>(251, 7);
    desc.statuses[3] = 4;
    desc.provinces.push_back({.x = 4, .y = 5, .name = "Arden", .terrain = 0, .owner = 3});
    desc.provinces.push_back({.x = 5, .y = 5, .name = "Brume", .terrain = 1, .owner = 3});
    std::vector<uint8_t> bytes = testing::writeTurnFile(desc);
    testing::writeFile(dir / "XK12T5.K3", std::string(bytes.begin(), bytes.end()));
    // Quoted for use in a command line; code that opens the file itself must build the path from
    // dir, as listsFixture does.
    return quoted(dir / "XK12T5.K3");
}

// The same turn with the king's orders saved in its moves file: phase 1 recruits light cavalry
// (an army-type list), phase 2 encounters a character (talk, then say a text), phase 3 hires a
// hero, whose nested plan holds the last two phases.
std::string listsFixture(const TempDir& dir)
{
    std::string xk = ordersFixture(dir);
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadlessWithDefaults((dir / "XK12T5.K3").string(), ui);
    if (!doc)
        return xk;
    // The plan belongs to the document, so the changes below reach the moves file when that same
    // document is saved. Phases count from 0 here: orders[0] is phase 1.
    PhasePlan& plan = doc->plan(3);
    plan.firstPhase = 0;
    plan.lastPhase = 4;
    plan.orders[0].action = ACTION_RECRUIT;
    plan.orders[0].target = 4 * 30 + 5;
    plan.orders[0].listKind = LIST_ARMY_TYPES;
    plan.orders[0].list = {{TYPE_LT_CAV, 0, ""}};
    plan.orders[1].action = ACTION_ENCOUNTER;
    plan.orders[1].target = 2;
    plan.orders[1].listKind = LIST_ENCOUNTER;
    plan.orders[1].list = {{ENC_TALK, 0, ""}, {ENC_SAY, 0, "Well met"}};
    plan.orders[2].action = ACTION_HIRE;
    plan.orders[2].target = 2;
    plan.orders[2].listKind = LIST_ARMY_TYPES;
    // The hire takes index 2, so the hero's plan covers what is left, 3 to 4, and starts at 4, 5,
    // where the king stands. The order owns it after the std::move, and hired is null from then
    // on.
    auto hired = std::make_unique<PhasePlan>();
    hired->firstPhase = 3;
    hired->lastPhase = 4;
    hired->startX = 4;
    hired->startY = 5;
    plan.orders[2].nestedPlan = std::move(hired);
    // An ASSERT would not compile here: it returns without a value, and this function returns a
    // string.
    EXPECT_TRUE(saveMovesFile(*doc, doc->pathName));
    return xk;
}

// A battle of two armies a side on the plains, saved as the Attack Simulator saves it.
std::string battleFixture(const TempDir& dir)
{
    std::string xk = ordersFixture(dir);
    BattleSetup setup;
    setup.terrain = BATTLE_PLAINS;
    setup.minWidth = 2;
    setup.maxWidth = 4;
    setup.attacker.alignment = ALIGN_GOOD;
    // One object is filled in for both sides: two light cavalry armies of quality 3 attack a
    // single phalanx of quality 5, 20 percent of it fanatical.
    BattleArmy a;
    a.type = TYPE_LT_CAV;
    a.quality = 3;
    setup.attacker.addArmy(a);
    setup.attacker.addArmy(a);
    a.type = TYPE_PHALANX;
    a.quality = 5;
    a.fanaticalPercent = 20;
    setup.defender.addArmy(a);
    std::vector<uint8_t> war = encodeWarFile(setup, 12);
    testing::writeFile(dir / "battle.war", std::string(war.begin(), war.end()));
    // This is more than a path: the --xk option comes with it, so it must directly follow
    // "simulate ".
    return quoted(dir / "battle.war") + " --xk " + xk;
}

// One row of the table: a schema and a way to produce an output it must accept. The arguments are
// a function so that a fixture is written into the folder of the test that runs the row, and not
// when the table is built.
struct SchemaCase {
    const char* schema;  // docs/schemas/<schema>.schema.json
    const char* what;
    bool needsSample;
    // Writes what the command reads into the folder and returns the arguments (with --json).
    std::function<std::string(const TempDir& dir)> arguments;
};

// One row or more for every JSON output: a new --json command adds its schema file and rows here.
const std::vector<SchemaCase>& schemaCases()
{
    // Built on the first call and shared by two tests: one runs the rows, the other only looks
    // whether a command has one.
    static const std::vector<SchemaCase> cases = {
        {"orders", "sample game", true, [](const TempDir&) { return "orders " + sample() + " --json"; }},
        {"orders", "explore and move", false, [](const TempDir& d) { return "orders " + ordersFixture(d) + " --json"; }},
        {"orders", "lists and a nested plan", false, [](const TempDir& d) { return "orders " + listsFixture(d) + " --json"; }},
        {"check", "lists and a nested plan", false, [](const TempDir& d) { return "check " + listsFixture(d) + " --json"; }},
        {"check", "sample game", true, [](const TempDir&) { return "check " + sample() + " --json"; }},
        {"check", "explore and move", false, [](const TempDir& d) { return "check " + ordersFixture(d) + " --json"; }},
        {"analysis", "sample game", true, [](const TempDir&) { return "analysis " + sample() + " --json"; }},
        {"analysis", "sample game, batch", true, [](const TempDir&) { return "analysis " + sample() + " --batch --json"; }},
        {"analysis", "no foreign kingdom seen", false,
         [](const TempDir& d) { return "analysis " + ordersFixture(d) + " --json"; }},
        {"find", "sample game, matches", true,
         [](const TempDir&) { return "find " + sample() + " --turns-back 5 Tobin the army --json"; }},
        {"find", "sample game, own texts, no match", true,
         [](const TempDir&) { return "find " + sample() + " --own-only --turns-back 0 --json -- --nowhere--"; }},
        {"list", "sample game, characters", true, [](const TempDir&) { return "list characters " + sample() + " --json"; }},
        {"list", "sample game, armies", true, [](const TempDir&) { return "list armies " + sample() + " --json"; }},
        {"list", "sample game, provinces", true, [](const TempDir&) { return "list provinces " + sample() + " --json"; }},
        {"list", "sample game, heroes", true, [](const TempDir&) { return "list heroes " + sample() + " --json"; }},
        {"list", "a turn of one character", false,
         [](const TempDir& d) { return "list characters " + ordersFixture(d) + " --json"; }},
        {"simulate", "plains battle", false,
         [](const TempDir& d) { return "simulate " + battleFixture(d) + " --seed 1700000000 --runs 50 --json"; }},
        {"changes", "sample game", true, [](const TempDir&) { return "changes " + sample() + " --json"; }},
        {"changes", "no turn before", false, [](const TempDir& d) { return "changes " + ordersFixture(d) + " --json"; }},
        {"changes", "a cut turn before", false,
         [](const TempDir& d) {
             // The fixture has to come first, as its bytes are read back. Half of them under turn
             // 4's name make a turn that is found but cannot be read to its end. Only the name
             // says turn 4; the content is turn 5's.
             std::string xk = ordersFixture(d);
             std::string bytes = testing::readFile(d / "XK12T5.K3");
             testing::writeFile(d / "XK12T4.K3", bytes.substr(0, bytes.size() / 2));
             return "changes " + xk + " --json";
         }},
        {"stats", "sample game", true, [](const TempDir&) { return "stats " + sample() + " --json"; }},
        {"stats", "one turn", false, [](const TempDir& d) { return "stats " + ordersFixture(d) + " --json"; }},
    };
    return cases;
}

// What the checker said of one document: status 0 when it conforms, 1 when it is refused, -1 when
// there was no normal exit. The report holds both of its output streams.
struct Validation {
    int status = -1;
    std::string report;
};

Validation validate(const TempDir& dir, const fs::path& schema, const fs::path& document)
{
    fs::path report = dir / "validation.txt";
    std::string command = quoted(MARLDESK_PYTHON) + " " + quoted(MARLDESK_JSON_VALIDATOR) + " " + quoted(schema) + " " +
                          quoted(document) + " >" + quoted(report) + " 2>&1";
    int raw = std::system(command.c_str());
    // std::system gives a wait status, not an exit code: on Linux an exit with 1 comes back as
    // 256, which WEXITSTATUS turns into 1.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testing::readFile(report)};
}

TEST(CliJsonSchemas, EveryOutputConformsToItsSchema)
{
    for (const SchemaCase& c : schemaCases()) {
        SCOPED_TRACE(std::string(c.schema) + ": " + c.what);
        // This passes over one row and does not skip the test, so the rows on fixtures still run
        // where the sample is missing.
        if (c.needsSample && !haveSample())
            continue;
        // Each row gets a new folder: a moves file or a turn 4 left by one fixture would change
        // what the next command reads.
        TempDir dir;
        CliRun run = runCli(dir, c.arguments(dir));
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(json::accept(run.out)) << run.out.substr(0, 200);
        testing::writeFile(dir / "output.json", run.out);
        Validation v = validate(dir, schemaPath(c.schema), dir / "output.json");
        EXPECT_EQ(v.status, 0) << v.report;
    }
}

// The checker fails an output that strays from the schema: a phase counted from 0, a name left
// out beside its code, a field the schema does not know.
TEST(CliJsonSchemas, TheCheckerRefusesWhatTheSchemaDoesNotAllow)
{
    TempDir dir;
    CliRun run = runCli(dir, "orders " + ordersFixture(dir) + " --json");
    ASSERT_EQ(run.status, 0) << run.err;
    json good = json::parse(run.out);
    // This will point into good, which must stay alive and unchanged while it is used; the faults
    // go into copies.
    json* king = nullptr;
    for (json& block : good["blocks"])
        if (block["character"] == 3)
            king = &block;
    ASSERT_NE(king, nullptr);
    json& plan = (*king)["plan"];
    // The fixture's phases 0 to 4 must come out as 1 to 5. These checks fix the starting point, so
    // that each fault below spoils a value known to be right.
    EXPECT_EQ(plan["firstPhase"], 1);
    EXPECT_EQ(plan["lastPhase"], 5);
    EXPECT_EQ(plan["orders"][0]["actionCode"], "EX");
    EXPECT_EQ(plan["orders"][0]["actionName"], "Explore");
    EXPECT_EQ(plan["orders"][1]["actionName"], "Move");
    EXPECT_EQ(plan["orders"][2]["actionCode"], "__");
    EXPECT_EQ(plan["orders"][2]["listKindName"], "none");

    struct Fault {
        const char* what;
        std::function<void(json&)> apply;
        const char* said;  // part of the checker's report
    } faults[] = {
        {"phase from 0", [](json& p) { p["firstPhase"] = 0; }, "firstPhase"},
        {"no actionName", [](json& p) { p["orders"][0].erase("actionName"); }, "actionName"},
        {"unknown field", [](json& p) { p["orders"][1]["phase"] = 2; }, "phase"},
        {"empty phase with a code", [](json& p) { p["orders"][3]["actionCode"] = "MO"; }, "__"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        json broken = good;
        for (json& block : broken["blocks"])
            if (block["character"] == 3)
                f.apply(block["plan"]);
        testing::writeFile(dir / "broken.json", broken.dump());
        Validation v = validate(dir, schemaPath("orders"), dir / "broken.json");
        // Exactly 1, as another code would mean that the checker itself did not run. A Python
        // script that dies of an exception ends with 1 as well, so the report must also name the
        // part that was broken.
        EXPECT_EQ(v.status, 1) << v.report;
        EXPECT_NE(v.report.find(f.said), std::string::npos) << v.report;
    }
}

// The lists and the nested plan come out with the names of their codes and phases from 1.
TEST(CliJsonSchemas, ListsAndNestedPlansCarryTheirNames)
{
    TempDir dir;
    CliRun run = runCli(dir, "orders " + listsFixture(dir) + " --json");
    ASSERT_EQ(run.status, 0) << run.err;
    json orders;
    // Held in a named variable, because a loop over a part of a temporary can be left walking an
    // object that is already gone.
    const json output = json::parse(run.out);
    for (const json& block : output["blocks"])
        if (block["character"] == 3 && !block["nested"].get<bool>())
            orders = block["plan"]["orders"];
    // If no block fitted, orders is still null with size 0, and the test stops before the indexing
    // below.
    ASSERT_EQ(orders.size(), 5u) << run.out;
    EXPECT_EQ(orders[0]["actionName"], "Recruit Army(s)");
    EXPECT_EQ(orders[0]["listKindName"], "armyTypes");
    EXPECT_EQ(orders[0]["list"], json::parse(R"([{"value": 5, "param": 0, "name": "Lt Cav"}])"));
    EXPECT_EQ(orders[1]["listKindName"], "encounter");
    EXPECT_EQ(orders[1]["list"], json::parse(R"([{"value": 3, "param": 0, "code": "TA", "name": "Talk"},
                                               {"value": 4, "param": 0, "code": "SA", "name": "Say", "text": "Well met"}])"));
    EXPECT_EQ(orders[2]["actionCode"], "HI");
    ASSERT_TRUE(orders[2].contains("nestedPlan"));
    EXPECT_EQ(orders[2]["nestedPlan"]["firstPhase"], 4);
    EXPECT_EQ(orders[2]["nestedPlan"]["lastPhase"], 5);
    // A phase without a nested plan leaves the field out instead of writing null.
    EXPECT_FALSE(orders[3].contains("nestedPlan"));
}

// Every property a schema names, anywhere in it.
void collectProperties(const json& node, std::set<std::string>& names)
{
    // The names go into one flat set without their paths: {"properties": {"plan": {"properties":
    // {"target": {}}}}} gives plan and target, and a name used at two depths counts once.
    if (node.is_object()) {
        if (node.contains("properties") && node["properties"].is_object())
            for (const auto& [name, sub] : node["properties"].items())
                names.insert(name);
        // Each key is followed, not only "properties", so fields inside array items or shared
        // definitions are found too.
        for (const auto& [key, sub] : node.items())
            collectProperties(sub, names);
    } else if (node.is_array()) {
        for (const json& sub : node)
            collectProperties(sub, names);
    }
}

// The field names in the manual's terms ("plan.orders[].target, plan.orders[].param2").
std::set<std::string> documentedNames(const ManualCommand& command)
{
    // Terms are cut at each character that is not a letter, digit or underscore: the example above
    // gives plan, orders, target and param2.
    std::set<std::string> names;
    for (const ManualItem& item : command.jsonFields) {
        std::string word;
        // There is no end condition, because the closing zero has to pass through the body as a
        // separator: it puts the last word into the set before the break. Ending in the loop head
        // would lose param2 in the example.
        for (const char* p = item.term;; ++p) {
            // The cast is needed because isalnum is undefined for a negative char.
            if (*p && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_')) {
                word += *p;
                continue;
            }
            if (!word.empty())
                names.insert(word);
            word.clear();
            if (!*p)
                break;
        }
    }
    return names;
}

// Manual, schema files and table are held together in both directions: a command with --json needs
// a schema with the same field names and at least one row, and a schema file needs its command. A
// new JSON field therefore goes into the schema and the manual together.
TEST(CliJsonSchemas, EachJsonCommandHasASchemaWhoseFieldsTheManualLists)
{
    std::set<std::string> jsonCommands;
    for (const ManualCommand& c : cliManual().commands) {
        bool takesJson = false;
        for (const ManualItem& o : c.options)
            takesJson = takesJson || std::string(o.term) == "--json";
        if (!takesJson)
            continue;
        jsonCommands.insert(c.name);
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fs::exists(schemaPath(c.name))) << schemaPath(c.name);
        json schema = json::parse(testing::readFile(schemaPath(c.name)));
        std::set<std::string> properties;
        collectProperties(schema, properties);
        std::set<std::string> documented = documentedNames(c);
        for (const std::string& p : properties)
            EXPECT_TRUE(documented.count(p)) << "'" << p << "' is not in the manual's JSON fields";
        for (const std::string& d : documented)
            EXPECT_TRUE(properties.count(d)) << "the manual lists '" << d << "', which the schema lacks";
        bool checked = false;
        for (const SchemaCase& row : schemaCases())
            checked = checked || row.schema == std::string(c.name);
        EXPECT_TRUE(checked) << "no row checks the output of " << c.name;
    }
    // No schema without its command.
    for (const auto& entry : fs::directory_iterator(kSchemaDir)) {
        std::string file = entry.path().filename().string();
        // This is an ASSERT since the next line subtracts the ending's length, and with a shorter
        // name the unsigned size would wrap. A file of another kind in the schema folder fails the
        // test.
        ASSERT_TRUE(file.ends_with(".schema.json")) << file;
        EXPECT_TRUE(jsonCommands.count(file.substr(0, file.size() - std::string(".schema.json").size()))) << file;
    }
}

}  // namespace
}  // namespace marl
