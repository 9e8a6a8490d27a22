/*
 * Composes the status line and the tooltip for a province, both empty outside the map. The tooltip
 * joins the notes and the detail text, then copies whole lines up to the limit.
 */
#include "core/map/ProvinceHover.h"

#include "core/map/HexGeometry.h"
#include "core/map/ProvinceDetail.h"
#include "core/model/GameDocument.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"

namespace marl {

std::string provinceStatusText(const GameDocument& doc, int x, int y, int zoomPercent)
{
    if (!GameDocument::validProvince(x, y))
        return {};
    std::string text = provinceId(x, y);
    // Returns before name, terrain and owner are read, so an unknown province reveals only its id.
    if (!isKnownProvince(doc, x, y)) {
        appendFormat(text, " unknown - Zoom %d%%", zoomPercent);
        return text;
    }
    const Province& p = doc.province(x, y);
    appendFormat(text, " %s - %s", doc.provinceName(x, y).c_str(), std::string(terrainName(p.terrain)).c_str());
    // A kingdom is known by its king's name, the character of the same number.
    if (doc.validKingdom(p.owner) && doc.validCharacter(p.owner))
        appendFormat(text, " - %s", doc.character(p.owner).name.c_str());
    appendFormat(text, " - Zoom %d%%", zoomPercent);
    return text;
}

std::string provinceTooltipText(const GameDocument& doc, int x, int y, int lines)
{
    if (!GameDocument::validProvince(x, y))
        return {};
    std::string text = provinceDetailTitle(doc, x, y);
    // The player's own notes first: they are what the player wrote down to see here.
    std::string detail = provinceNoteLines(doc, x, y) + provinceDetailText(doc, x, y);
    size_t at = 0;
    for (int n = 0; at < detail.size(); ++n) {
        size_t end = detail.find("\r\n", at);
        if (end == std::string::npos)
            end = detail.size();
        // Reached only while text remains, so the dots mean that a line was really cut: with a
        // limit of 8, eight lines get none and a ninth brings them.
        if (n == lines) {
            text += "\r\n...";
            break;
        }
        text += "\r\n";
        text.append(detail, at, end - at);
        // Skips the CR LF; after an unterminated last line this passes the end and stops the loop.
        at = end + 2;
    }
    return text;
}

}  // namespace marl
