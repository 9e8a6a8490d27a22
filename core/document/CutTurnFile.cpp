/*
 * Decides whether saving from a turn file that was cut short needs the player's consent, words the
 * question for the kind of file, and asks it.
 */
#include "core/document/CutTurnFile.h"

#include <sys/stat.h>

#include "core/formats/FileNames.h"
#include "core/model/GameDocument.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/UserInterface.h"

namespace marl {

std::optional<std::string> cutTurnSaveQuestion(const GameDocument& doc, CutTurnSave kind, const std::string& path)
{
    if (!doc.turnFileCutShort)
        return std::nullopt;
    struct stat st;
    // A path that stat cannot find holds nothing to overwrite, so no question is made.
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    std::string name = filePathText(splitName(path).fileName);
    int read = static_cast<int>(doc.ownCharacters.size());
    // The two kinds lose different things: a moves file loses orders, an aux file provinces.
    if (kind == CutTurnSave::MovesFile)
        return format("This turn file was cut short: only %d of your characters were read. Saving now would drop "
                      "the orders of the others from %s. Save anyway?",
                      read, name.c_str());
    return format("This turn file was cut short: only %d of your characters were read. Saving now would drop "
                  "the provinces that were not read from %s. Save anyway?",
                  read, name.c_str());
}

bool confirmCutTurnSave(GameDocument& doc, CutTurnSave kind, const std::string& path)
{
    std::optional<std::string> question = cutTurnSaveQuestion(doc, kind, path);
    // Without a question the message box is skipped and the save goes ahead; with one, only Yes
    // lets it.
    return !question || doc.ui().messageBox(*question, kDefaultCaption, MessageIcon::Question,
                                            MessageButtons::YesNoDefaultNo) == MessageResult::Yes;
}

}  // namespace marl
