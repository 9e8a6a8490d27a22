// Fuzzes the moderator's results text: the turn-text loader (headings, battle rows, joining and
// rewriting) and the parser of fiscal figures and hero advertisements.  The same bytes are also
// read as a turn-result file and the results text is built from whatever state that leaves, so
// damaged tables reach the builder's range checks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "core/formats/ResultsText.h"
#include "core/formats/TurnFileReader.h"
#include "core/formats/TurnText.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "tests/support/SilentUserInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static marl::SilentUserInterface ui;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto doc = std::make_unique<marl::GameDocument>(ui);
    doc->kingdomCount = 33;
    doc->maxCharacters = 250;
    marl::loadTurnText(doc->turnText, text);
    marl::parseTurnText(*doc);
    doc->kingdomHeraldry.resize(33);
    doc->kingNumber = static_cast<int8_t>(size % 40);
    marl::placeOwnMotto(*doc);

    auto read = std::make_unique<marl::GameDocument>(ui);
    if (marl::readTurnFile(*read, std::span<const uint8_t>(data, size), "fuzz")) {
        read->turnText = doc->turnText;
        marl::parseTurnText(*read);
        marl::buildResultsText(*read, marl::ResultsOptions{});
        marl::buildResultsText(*read, marl::ResultsOptions{false, false, false});
    }
    return 0;
}
