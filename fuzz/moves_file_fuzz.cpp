// Feeds arbitrary text to the moves-file reader in both modes, checks that what it stored stays
// inside the tables, builds the orders summary from it, and checks that writing the result and
// reading it back settles: the second and third writings are the same to the byte.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/formats/MovesFile.h"
#include "core/model/GameDocument.h"
#include "core/orders/OrdersSummary.h"
#include "core/support/UserInterface.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/MovesFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace {

using marl::fuzz::check;

void checkList(const std::vector<marl::ListEntry>& list, bool encounter)
{
    for (const marl::ListEntry& e : list) {
        if (encounter) {
            check(e.value >= 0 && e.value < marl::kEncounterChoiceCount);
            check(e.text.size() <= marl::kSayTextRead);
        }
        check(e.text.find('\n') == std::string::npos);
    }
}

void checkPlan(const marl::PhasePlan& plan, int depth)
{
    check(depth <= 8);
    check(plan.firstPhase >= -1 && plan.firstPhase <= 4);
    check(plan.lastPhase >= -1 && plan.lastPhase <= 4);
    checkList(plan.specialPlan, true);
    for (const marl::Order& o : plan.orders) {
        check(o.action >= 0 && o.action < marl::kActionKindCount);
        checkList(o.list, o.listKind == marl::LIST_ENCOUNTER);
        if (o.nestedPlan)
            checkPlan(*o.nestedPlan, depth + 1);
    }
}

std::unique_ptr<marl::GameDocument> baseDocument(marl::UserInterface& ui)
{
    auto doc = std::make_unique<marl::GameDocument>(ui);
    marl::testing::prepareMovesKingdom(*doc, 6);
    doc->characters[3].skills.fill(0);  // a dead king: the new-king lines are read too
    return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static marl::SilentUserInterface ui;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    bool previous = size > 0 && (data[0] & 1);

    auto doc = baseDocument(ui);
    marl::readMovesText(*doc, text, previous ? marl::MovesReadMode::PreviousTurn : marl::MovesReadMode::CurrentTurn);
    for (const marl::PhasePlan& plan : doc->orderTable)
        checkPlan(plan, 0);
    marl::buildActionsText(*doc);
    for (uint8_t c : doc->ownCharacters)
        check(!marl::orderStatusLine(*doc, c, doc->orderTable[c]).empty());

    std::string first = marl::composeMovesFile(*doc, "QV12T5", ".K3").bytes;
    auto second = baseDocument(ui);
    check(marl::readMovesText(*second, first, marl::MovesReadMode::CurrentTurn).complete);
    std::string again = marl::composeMovesFile(*second, "QV12T5", ".K3").bytes;
    auto third = baseDocument(ui);
    check(marl::readMovesText(*third, again, marl::MovesReadMode::CurrentTurn).complete);
    check(marl::composeMovesFile(*third, "QV12T5", ".K3").bytes == again);
    return 0;
}
