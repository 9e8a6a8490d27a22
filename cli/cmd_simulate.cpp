// marldesk-cli simulate WARFILE --xk XKFILE [--seed N] [--runs N]: fights the battle a .war file
// describes against the turn's game state and prints the report as the Attack Simulator shows it.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "cli/JsonReports.h"
#include "core/analysis/BattleFromGame.h"
#include "core/analysis/BattleSimulation.h"
#include "core/formats/WarFile.h"

namespace marl::cli {
namespace {

// Accepts a text only when strtoll uses all of it as a decimal number that fits a long long, so
// "12x" and an out-of-range number both give nullopt. Leading blanks and a plus sign pass, since
// strtoll takes them.
std::optional<long long> parseInteger(const std::string& text)
{
    // On an empty text strtoll would give 0 with end at the terminator, which the test below would
    // take for a number.
    if (text.empty())
        return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // make a good number fail.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0')
        return std::nullopt;
    return value;
}

int runSimulate(const std::vector<std::string>& args)
{
    std::string warPath, xkPath;
    std::optional<long long> seed;
    long runs = kBattleRuns;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--json") {
            json = true;
        } else if (a == "--xk" && hasValue) {
            xkPath = args[++i];
        } else if (a == "--seed" && hasValue) {
            // A negative seed is accepted; the cast to uint32_t below wraps it modulo 2^32, so -1
            // starts the generator at 4294967295.
            seed = parseInteger(args[++i]);
            if (!seed)
                return usageError("simulate", "--seed needs a whole number");
        } else if (a == "--runs" && hasValue) {
            std::optional<long long> n = parseInteger(args[++i]);
            // The range is tested on the long long, before the cast, so the value fits even where
            // long has 32 bits; there the bound is 2147483647 / 100 = 21474836.
            if (!n || *n < 1 || *n > LONG_MAX / 100)
                return usageError("simulate", "--runs needs a whole number of at least 1");
            runs = static_cast<long>(*n);
        } else if ((a == "--xk" || a == "--seed" || a == "--runs") && !hasValue) {
            return usageError("simulate", a + " needs a value");
        } else if (!isOption(a) && warPath.empty()) {
            warPath = a;
        } else {
            return usageError("simulate", unexpected(a));
        }
    }
    if (warPath.empty())
        return usageError("simulate", "missing WARFILE");
    if (xkPath.empty())
        return usageError("simulate", "missing --xk XKFILE");

    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadlessWithDefaults(xkPath, ui);
    if (!doc)
        return 1;
    BattleSetup setup;
    // Loading takes the document's game number, so the turn has to be open first.
    if (!loadWarFile(warPath, doc->gameNumber, setup, ui))
        return 1;
    std::string refusal = simulationRefusal(setup);
    if (!refusal.empty()) {
        static_cast<UserInterface&>(ui).messageBox(refusal);
        return 1;
    }
    // As the dialog does: the generator starts from the time in seconds, or from the given seed as
    // if that were the time.
    uint32_t start = static_cast<uint32_t>(seed ? *seed : static_cast<long long>(std::time(nullptr)));
    // This call sorts the armies in setup and fills their statistics, so simulateJson has to read
    // setup after it.
    BattleOutcome outcome = simulateBattle(setup, battleRulesFromGame(*doc), start, runs);
    if (json)
        return printJson(simulateJson(setup, outcome)) ? 0 : 1;
    printLine(unixLineEnds(outcome.report));
    // Flushing first brings a failed write of buffered text into the stream's error flag, which
    // then decides the exit status.
    std::fflush(stdout);
    return std::ferror(stdout) ? 1 : 0;
}

const CommandRegistration registration(
    "simulate", "WARFILE --xk XKFILE [--seed N] [--runs N] [--json]   the battle report of a .war file", runSimulate);

}  // namespace
}  // namespace marl::cli
