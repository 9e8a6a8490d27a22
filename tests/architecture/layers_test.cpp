// The layers of the core, checked against the includes themselves: a core file may include
// headers of its own layer and of the layers below it, never one above it, never the GUI's or the
// command-line tool's, and never a Qt header; the application does not include the tool's
// sources.  The order of the layers comes from core/CMakeLists.txt, so there is one list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Empty parts are dropped, so doubled, leading or trailing separators leave no trace: "a,,b,"
// gives a and b.
std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, sep);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

struct Include {
    std::string file;  // relative to the source root
    int line = 0;
    std::string target;
    bool angled = false;
};

// The target of an #include directive on this line, and whether it is in angle brackets.
bool includeDirective(std::string_view line, std::string& target, bool& angled)
{
    // Blanks are allowed before and after the '#'. Only the text of the line counts: a directive
    // behind // is passed over because the first visible character is not '#', but one in an
    // inactive #if branch is taken.
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#')
        return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string_view::npos || line.substr(i, 7) != "include")
        return false;
    // The blank before the target is optional. #include_next and a macro as target both fail the
    // next test, since neither has a quote or an angle bracket at this point.
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string_view::npos || (line[i] != '"' && line[i] != '<'))
        return false;
    angled = line[i] == '<';
    size_t end = line.find(angled ? '>' : '"', i + 1);
    if (end == std::string_view::npos)
        return false;
    // For #include "core/low/A.h" the opening quote is at 9 and the closing one at 22, so 12
    // characters are taken from 10 on.
    target = std::string(line.substr(i + 1, end - i - 1));
    return true;
}

// Paths are given relative to the root and with forward slashes, so the messages and the split in
// layerOf do not depend on the platform's separator.
std::vector<Include> includesOf(const fs::path& root, const fs::path& file)
{
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        std::string target;
        bool angled = false;
        if (includeDirective(text, target, angled))
            found.push_back({fs::relative(file, root).generic_string(), n, target, angled});
    }
    return found;
}

std::vector<fs::path> sourcesUnder(const fs::path& dir)
{
    std::vector<fs::path> files;
    if (!fs::exists(dir))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    // The directory iterator gives no fixed order; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

// The second component of "core/LAYER/...", empty for anything else.
std::string layerOf(const std::string& path)
{
    // A file name must follow the layer: "core/low/A.h" gives low, while "core/A.h" has two parts
    // and gives an empty string. layerViolations reports a source file with an empty layer but
    // passes over an include target with one.
    std::vector<std::string> parts = split(path, '/');
    return parts.size() >= 3 && parts[0] == "core" ? parts[1] : std::string();
}

// Every breach of the layer rules in the tree at `root`, one line each.
std::vector<std::string> layerViolations(const fs::path& root, const std::vector<std::string>& layers)
{
    std::vector<std::string> problems;
    // A layer's rank is its place in the list, lowest first, so a layer may include those with a
    // smaller rank; -1 means not listed.
    auto rank = [&](const std::string& layer) {
        auto it = std::find(layers.begin(), layers.end(), layer);
        return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
    };
    std::map<std::string, std::set<std::string>> uses;  // layer -> layers it includes
    for (const fs::path& file : sourcesUnder(root / "core")) {
        const std::string own = layerOf(fs::relative(file, root).generic_string());
        if (rank(own) < 0) {
            // Without a rank there is nothing to compare the includes with, so the file is
            // reported once and not read.
            problems.push_back(fs::relative(file, root).generic_string() + ": folder '" + own +
                               "' is not a layer of core/CMakeLists.txt");
            continue;
        }
        for (const Include& inc : includesOf(root, file)) {
            const std::string where = inc.file + ":" + std::to_string(inc.line) + ": ";
            if (inc.angled) {
                if (inc.target.rfind("Q", 0) == 0 || inc.target.rfind("qt", 0) == 0)
                    problems.push_back(where + "Qt header <" + inc.target + "> in the core");
                continue;
            }
            if (inc.target.rfind("gui/", 0) == 0 || inc.target.rfind("cli/", 0) == 0) {
                problems.push_back(where + "the core includes " + inc.target);
                continue;
            }
            const std::string used = layerOf(inc.target);
            if (used.empty())
                continue;
            if (rank(used) < 0) {
                problems.push_back(where + inc.target + " is in no layer");
                continue;
            }
            // The edge is recorded before the rank test, so that an upward include also enters the
            // graph searched for cycles. Includes within one layer are left out, as they would
            // make the layer a cycle of itself.
            if (used != own)
                uses[own].insert(used);
            if (rank(used) > rank(own))
                problems.push_back(where + own + " includes " + inc.target + " of the higher layer " + used);
        }
    }
    // A cycle among the layers as they really use each other (whatever the declared order says).
    std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& layer) {
        state[layer] = 1;
        path.push_back(layer);
        // uses[...] adds an empty entry for a layer that includes no other. Nested visits may
        // therefore insert into the map during this loop, which std::map allows, as insertion
        // leaves references and iterators valid.
        for (const std::string& next : uses[layer]) {
            if (state[next] == 1) {
                std::string cycle;
                // next is still on the path, so the stretch from its place to the end is the
                // cycle.
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += *it + " -> ";
                problems.push_back("cycle: " + cycle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[layer] = 2;
    };
    // The layers need not be connected, so each one not yet reached starts a walk of its own.
    for (const std::string& layer : layers)
        if (state[layer] == 0)
            visit(layer);
    // The application and the tool share the core, not each other's sources.
    for (const fs::path& file : sourcesUnder(root / "gui"))
        for (const Include& inc : includesOf(root, file))
            if (!inc.angled && inc.target.rfind("cli/", 0) == 0)
                problems.push_back(inc.file + ":" + std::to_string(inc.line) + ": the GUI includes " + inc.target);
    return problems;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

// MARLDESK_LAYERS is a comma-separated string, and its order, lowest layer first, decides every
// rank.
const std::vector<std::string> kLayers = split(MARLDESK_LAYERS, ',');

TEST(Layers, TheSourceTreeKeepsItsLayers)
{
    // With fewer than two layers no include could point to a higher one, and that rule would go
    // untested.
    ASSERT_GE(kLayers.size(), 2u);
    std::vector<std::string> problems = layerViolations(MARLDESK_SOURCE_DIR, kLayers);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The checker itself on a small tree: each planted breach is found, and a clean tree passes.
class PlantedTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test name gives each test its own directory; leftovers of an interrupted run under
        // the same name are cleared before the tree is written.
        root = fs::temp_directory_path() / ("marldesk-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // The tree holds what the rules allow: an include of a lower layer, one within the layer,
        // and a Qt header in the GUI. CleanTreePasses thus also guards against false alarms.
        write("core/low/A.h", "#pragma once\n#include <string>\n");
        write("core/high/B.cpp", "#include \"core/low/A.h\"\n#include \"core/high/B.h\"\n");
        write("core/high/B.h", "#pragma once\n");
        write("gui/View.cpp", "#include \"core/high/B.h\"\n#include <QWidget>\n");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& rel, const std::string& text)
    {
        fs::create_directories((root / rel).parent_path());
        // The temporary stream is closed at the end of the statement, so check() then reads the
        // whole text.
        std::ofstream(root / rel) << text;
    }
    std::vector<std::string> check() { return layerViolations(root, {"low", "high"}); }
    fs::path root;
};

TEST_F(PlantedTree, CleanTreePasses) { EXPECT_TRUE(check().empty()) << joined(check()); }

TEST_F(PlantedTree, EachBreachIsReported)
{
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"core/low/Up.cpp", "#include \"core/high/B.h\"\n", "core/low/Up.cpp:1: low includes core/high/B.h of the higher layer high"},
        {"core/low/Qt.cpp", "#include <QString>\n", "core/low/Qt.cpp:1: Qt header <QString> in the core"},
        {"core/high/Gui.cpp", "\n#include \"gui/View.h\"\n", "core/high/Gui.cpp:2: the core includes gui/View.h"},
        {"core/extra/C.cpp", "#include \"core/low/A.h\"\n", "core/extra/C.cpp: folder 'extra' is not a layer of core/CMakeLists.txt"},
        {"gui/Export.cpp", "#include \"cli/CliDocument.h\"\n", "gui/Export.cpp:1: the GUI includes cli/CliDocument.h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.text);
        std::vector<std::string> problems = check();
        // The line is searched for among all problems, because one breach can bring others: Up.cpp
        // makes low include high, and B.cpp already includes low, so a cycle is reported as well.
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.expected), problems.end()) << joined(problems);
        // Removed so that the next case starts from the clean tree; an empty folder such as
        // core/extra holds no sources and is not reported.
        fs::remove(root / c.file);
    }
}

TEST_F(PlantedTree, AnUpwardIncludeIsReportedAsACycle)
{
    // B.cpp already makes high use low. The walk starts at low, the first layer, goes on to high
    // and finds low still on the path, which gives exactly the text expected below.
    write("core/low/Up.h", "#include \"core/high/B.h\"\n");
    std::vector<std::string> problems = check();
    EXPECT_NE(std::find(problems.begin(), problems.end(), "cycle: low -> high -> low"), problems.end()) << joined(problems);
}

}  // namespace
