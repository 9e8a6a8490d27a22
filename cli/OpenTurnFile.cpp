#include "cli/OpenTurnFile.h"

#include "cli/CliDocument.h"
#include "core/game/OpenContext.h"
#include "core/game/ResultsText.h"

namespace marl::cli {

std::unique_ptr<CMarlDoc> openTurnFile(const std::string& path, UserInterface& ui)
{
    auto doc = std::make_unique<CMarlDoc>(ui);
    // The whole opening sequence of the application: name checks, the results text, the turn
    // file, saved orders and the texts, with every display option on.
    OpenContext context;
    setHeraldryPlaces(context, nullptr);
    if (!doc->OnOpenDocument(path, context, ResultsOptions{}))
        return nullptr;
    doc->SetPathName(path, false, context);
    return doc;
}

}  // namespace marl::cli
