// Feeds arbitrary text to the line form of scripted orders and stores what it reads in a small
// game: every line is read or refused with a line number of the text, and the orders that pass
// are written to a moves file that reads back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/document/ScriptedOrders.h"
#include "core/formats/MovesFile.h"
#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/support/UserInterface.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

using marl::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    marl::SilentUserInterface ui;
    auto doc = marl::testing::makeMapDocument(ui, 12, 10);
    for (int c : {12, 20})
        marl::testing::placeCharacter(*doc, c, 5, 5, 3);
    marl::ensurePlan(*doc, doc->plan(12), 12);
    marl::ensurePlan(*doc, doc->plan(20), 20);
    marl::ParsedScript parsed = marl::parseOrderLines(*doc, text);
    size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    for (const marl::ScriptRefusal& r : parsed.refusals)
        check(r.line >= 1 && static_cast<size_t>(r.line) <= lines && !r.reason.empty());
    std::vector<marl::ScriptRefusal> refused = marl::applyScriptedOrders(*doc, parsed.orders);
    if (refused.empty()) {
        std::string moves = marl::composeMovesFile(*doc, "QV12T12", ".K3").bytes;
        auto again = marl::testing::makeMapDocument(ui, 12, 10);
        marl::readMovesText(*again, moves, marl::MovesReadMode::CurrentTurn);
    }
    return 0;
}
