// marldesk-cli list on the bundled sample game: the CSV's rows and values are those dump shows,
// and --json and the text table carry the same rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

using marl::testing::CliRun;
using marl::testing::runCli;
using marl::testing::TempDir;
using nlohmann::json;

std::string sampleTurn() { return std::string("'") + MARLDESK_SAMPLE_TURN + "'"; }

// RFC 4180 records: the header's names to each row's fields.
std::vector<std::map<std::string, std::string>> parseCsv(const std::string& text)
{
    // One record is open from the start, and each CR LF closes the current record and opens
    // another. Well-formed text therefore leaves one empty record at the end, which is dropped
    // after the loop.
    std::vector<std::vector<std::string>> records(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote character, so "a""b" gives a"b.
            // This test has to come before the closing-quote case, which would otherwise end the
            // field at the first of the two.
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field.push_back('"'), ++i;
            else if (ch == '"')
                quoted = false;
            else
                field.push_back(ch);
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            // A moved-from string has an unspecified value, so it is cleared before the next field
            // is collected in it.
            records.back().push_back(std::move(field)), field.clear();
        } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // The last field of a record has no comma after it, so the line end stores it. Commas
            // and line ends inside quotes never get here, because the quoted branch is taken
            // first.
            records.back().push_back(std::move(field)), field.clear();
            records.emplace_back();
            ++i;
        } else {
            EXPECT_NE(ch, '\n') << "a bare LF ends no record";
            field.push_back(ch);
        }
    }
    // An unfinished last row leaves fields or text behind and fails here. Empty text passes: its
    // only record is removed and the result has no rows.
    EXPECT_TRUE(records.back().empty() && field.empty()) << "the last record ends with CR LF";
    records.pop_back();
    std::vector<std::map<std::string, std::string>> rows;
    for (size_t r = 1; r < records.size(); ++r) {
        EXPECT_EQ(records[r].size(), records[0].size()) << "record " << r;
        std::map<std::string, std::string> row;
        // The column index is bounded by both records, so a row of the wrong length is reported
        // above but never read past its end.
        for (size_t c = 0; c < records[r].size() && c < records[0].size(); ++c)
            row[records[0][c]] = records[r][c];
        rows.push_back(std::move(row));
    }
    return rows;
}

// Coordinates count from 0 and the id counts from 1, two digits each: x 4 and y 5 give 0506.
std::string provinceId(int x, int y)
{
    char id[8];
    std::snprintf(id, sizeof id, "%02d%02d", x + 1, y + 1);
    return id;
}

// Every test runs dump on the sample turn first and keeps the parsed result in state, which is the
// reference the lists are compared with. A skip or a fatal failure in SetUp keeps the test body
// from running.
class CliLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(MARLDESK_SAMPLE_TURN))
            GTEST_SKIP() << "no sample game in this build";
        CliRun dump = runCli(dir, "dump " + sampleTurn());
        ASSERT_EQ(dump.status, 0) << dump.err;
        state = json::parse(dump.out);
    }
    std::vector<std::map<std::string, std::string>> csv(const std::string& list)
    {
        CliRun run = runCli(dir, "list " + list + " " + sampleTurn() + " --csv");
        // These are EXPECT checks because an ASSERT returns without a value and would not compile
        // in a function that returns the rows.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return parseCsv(run.out);
    }
    TempDir dir;
    json state;
};

TEST_F(CliLists, CharactersAreTheOwnCharactersWithTheirModifiedSkills)
{
    auto rows = csv("characters");
    ASSERT_EQ(rows.size(), state["ownCharacters"].size());
    // The lower bound keeps the test from passing on two empty lists.
    ASSERT_GE(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // ownCharacters holds indexes into characters, and the rows must come in the same order as
        // that list.
        int c = state["ownCharacters"][i];
        const json& ch = state["characters"][c];
        EXPECT_EQ(rows[i]["Number"], std::to_string(c));
        EXPECT_EQ(rows[i]["Name"], ch["name"].get<std::string>());
        EXPECT_EQ(rows[i]["Province"], provinceId(ch["x"], ch["y"]));
        EXPECT_EQ(rows[i]["Tactics"], std::to_string(ch["modifiedSkills"][0].get<int>()));
        EXPECT_EQ(rows[i]["Sageness"], std::to_string(ch["modifiedSkills"][14].get<int>()));
        EXPECT_EQ(rows[i]["Pay"], std::to_string(ch["pay"].get<int>()));
    }
}

TEST_F(CliLists, ArmiesAreTheVisibleArmies)
{
    auto rows = csv("armies");
    ASSERT_EQ(rows.size(), state["visibleArmies"].size());
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        int a = state["visibleArmies"][i];
        const json& army = state["armies"][a];
        EXPECT_EQ(rows[i]["Number"], std::to_string(a));
        EXPECT_EQ(rows[i]["Province"], provinceId(army["x"], army["y"]));
        int leader = army["leader"];
        // A leader number of 251 or more stands for no leader: the cell must be empty, and the
        // number must not be used as an index into characters.
        EXPECT_EQ(rows[i]["Leader"], leader < 251 ? std::to_string(leader) : "");
        if (leader < 251) {
            EXPECT_EQ(rows[i]["Leader name"], state["characters"][leader]["name"].get<std::string>());
        }
    }
}

TEST_F(CliLists, ProvincesAreTheKnownOnesOfTheRegion)
{
    auto rows = csv("provinces");
    std::vector<int> known;
    // The expected order is by x and then by y, both ends included. A province sits at x * 15 + y,
    // so x 4 and y 5 is entry 65; entries with terrain 6 are left out.
    for (int x = state["xFirst"]; x <= state["xLast"]; ++x)
        for (int y = state["yFirst"]; y <= state["yLast"]; ++y)
            if (state["provinces"][x * 15 + y]["terrain"] != 6)
                known.push_back(x * 15 + y);
    ASSERT_EQ(rows.size(), known.size());
    ASSERT_GT(rows.size(), 100u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& p = state["provinces"][known[i]];
        EXPECT_EQ(rows[i]["Province"], p["id"].get<std::string>());
        EXPECT_EQ(rows[i]["Tax"], std::to_string(p["tax"].get<int>()));
        EXPECT_EQ(rows[i]["Information"], std::to_string(p["infoLevel"].get<int>()));
        int owner = p["owner"];
        // An owner number at or above the kingdom count is no kingdom, and its cell is empty.
        EXPECT_EQ(rows[i]["Owner"], owner < state["kingdomCount"].get<int>() ? std::to_string(owner) : "");
        if (p["terrain"] != 5) {  // sea provinces are shown by their sea's name
            EXPECT_EQ(rows[i]["Name"], p["name"].get<std::string>());
        }
    }
}

TEST_F(CliLists, HeroesAreTheForeignCharactersWhosePlaceIsKnown)
{
    auto rows = csv("heroes");
    std::set<int> own(state["ownCharacters"].begin(), state["ownCharacters"].end());
    // The key is the number as the CSV writes it, so this test does not depend on the order of the
    // rows. The pointers lead into state, which must not be changed while they are in use.
    std::map<std::string, const json*> expected;
    for (int c = 0; c < state["maxCharacters"].get<int>() && c < 251; ++c) {
        const json& ch = state["characters"][c];
        // A 255 in either coordinate marks a character whose place is not known.
        if (ch["x"] != 255 && ch["y"] != 255 && !own.count(c))
            expected[std::to_string(c)] = &ch;
    }
    ASSERT_EQ(rows.size(), expected.size());
    ASSERT_FALSE(rows.empty());
    for (auto& row : rows) {
        // This must be fatal: looking up an unknown number below would insert a null pointer and
        // then follow it.
        ASSERT_TRUE(expected.count(row["Number"])) << row["Number"];
        const json& ch = *expected[row["Number"]];
        EXPECT_EQ(row["Name"], ch["name"].get<std::string>());
        EXPECT_EQ(row["Province"], provinceId(ch["x"], ch["y"]));
    }
}

TEST_F(CliLists, JsonAndTextCarryTheSameRows)
{
    for (const char* list : {"characters", "armies", "provinces", "heroes"}) {
        SCOPED_TRACE(list);
        auto rows = csv(list);
        CliRun structured = runCli(dir, std::string("list ") + list + " " + sampleTurn() + " --json");
        ASSERT_EQ(structured.status, 0) << structured.err;
        json j = json::parse(structured.out);
        EXPECT_EQ(j["list"], list);
        ASSERT_EQ(j["rows"].size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (const json& column : j["columns"]) {
                // JSON rows are keyed by a column's key and CSV rows by its heading; the columns
                // array ties the two together.
                const json& value = j["rows"][i][column["key"].get<std::string>()];
                // A null is an empty CSV cell. Strings are taken as they are, since dump() would
                // put quotes around them, and numbers are written by dump().
                std::string text = value.is_null() ? "" : value.is_string() ? value.get<std::string>() : value.dump();
                EXPECT_EQ(text, rows[i][column["heading"].get<std::string>()]) << column["key"];
            }
        CliRun text = runCli(dir, std::string("list ") + list + " " + sampleTurn());
        EXPECT_EQ(text.status, 0);
        // One heading line and one line for each row, so a cell may not break its line.
        EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), static_cast<long>(rows.size() + 1));
    }
    for (const char* wrong : {"list", "list monsters X", "list heroes", "list heroes X --csv --json"}) {
        CliRun run = runCli(dir, wrong);
        EXPECT_EQ(run.status, 2) << wrong;
        EXPECT_NE(run.err.find("usage: marldesk-cli list"), std::string::npos) << wrong;
    }
}

}  // namespace
}  // namespace marl
