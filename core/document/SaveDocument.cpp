// Saving a document means saving its orders: the moves file beside the turn file.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/FileNames.h"
#include "core/formats/MovesFile.h"
#include "core/formats/MovesFileName.h"
#include "core/model/GameDocument.h"
#include "core/orders/OrdersSummary.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

// Writes `bytes` to a temporary file beside `path` and renames it over `path` once complete.
bool writeFileSafely(const std::string& path, const std::string& bytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string temp;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + format(".tmp%d", attempt);
        if (!fs::exists(temp, ec))
            break;
    }
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

}  // namespace

bool saveMovesFileTo(GameDocument& doc, const std::string& turnFilePath, const std::string& outPath)
{
    MovesFileName name = movesFileName(turnFilePath);
    MovesText text = composeMovesFile(doc, name.baseName, name.extension);
    for (int i = 0; i < text.emptyPhaseWarnings; ++i)
        doc.ui().messageBox(kEmptyPhasesMessage, kDefaultCaption, MessageIcon::None, MessageButtons::Ok);

    if (!writeFileSafely(outPath, text.bytes)) {
        doc.ui().messageBox(format("Cannot write the moves file '%s'.\r\nYour orders have not been saved.", outPath.c_str()),
                            kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
        return false;
    }
    doc.ui().putClipboard(text.bytes);
    doc.SetModifiedFlag(false);
    buildActionsText(doc);
    doc.updateAllViews(nullptr, Hint::Orders);
    return true;
}

bool saveMovesFile(GameDocument& doc, const std::string& turnFilePath)
{
    // Over the file that is there, whatever the case of its name; a new file gets the upper-case name.
    MovesFileName name = movesFileName(turnFilePath);
    std::string path = findFileNoCase(name.directory, name.fileName()).value_or(name.path());
    return saveMovesFileTo(doc, turnFilePath, path);
}

bool saveDocument(GameDocument& doc)
{
    return saveMovesFile(doc, doc.pathName);
}

}  // namespace marl
