/*
 * Turns the text typed for a hero or a province into a LocateResult: a place to centre on, a
 * message, or a list of heroes to choose from. locateHero settles on a character number and passes
 * it to locateCharacter, which also serves a number chosen from that list. Columns and rows count
 * from 0 in the result and from 1 in texts.
 */
#include "core/document/Locate.h"

#include <algorithm>

#include "core/model/GameDocument.h"
#include "core/support/Format.h"
#include "core/support/Profile.h"
#include "core/support/Text.h"

namespace marl {

namespace {

bool sameNameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && startsWithNoCase(a, b);
}

bool containsNoCase(std::string_view text, std::string_view part)
{
    // Written as a sum because sizes are unsigned: with a part longer than the text, a subtraction
    // would wrap round.
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (startsWithNoCase(text.substr(i), part))
            return true;
    return false;
}

int characterLimit(const GameDocument& doc) { return std::min(doc.maxCharacters, kCharacterSlots); }

}  // namespace

LocateResult locateHero(const GameDocument& doc, std::string_view text)
{
    LocateResult result;
    std::string typed(text);
    int c = leadingInt(text);
    // A 0 counts as character 0 if the text begins with that digit; otherwise it means that no
    // number was read.
    if (c == 0 && !text.starts_with('0')) {
        // A name.  Slots without a name are nobody's and match nothing, not even an empty text.
        int found = -1;
        // Whole names go first: with an Ann and an Annabel in the game, "ann" finds Ann and offers
        // no choice. Of two equal names the lower number wins.
        for (int i = 0; i < characterLimit(doc) && found < 0; ++i) {
            std::string_view name = doc.character(i).name.view();
            if (!name.empty() && sameNameNoCase(name, text))
                found = i;
        }
        if (found < 0 && !text.empty()) {
            // No whole name: the names that hold the text.
            std::vector<int> holding;
            for (int i = 0; i < characterLimit(doc); ++i) {
                std::string_view name = doc.character(i).name.view();
                if (!name.empty() && containsNoCase(name, text))
                    holding.push_back(i);
            }
            if (holding.size() == 1) {
                found = holding.front();
            } else if (holding.size() > 1) {
                // The result carries the choices alone, with no message and no centre.
                result.choices = std::move(holding);
                return result;
            }
        }
        if (found < 0) {
            result.message = format("%s is not a valid hero name in this game", typed.c_str());
            return result;
        }
        c = found;
    }
    return locateCharacter(doc, c);
}

std::string heroChoiceEntry(const GameDocument& doc, int c)
{
    return format("%s (%d)", doc.character(c).name.c_str(), c);
}

LocateResult locateCharacter(const GameDocument& doc, int c)
{
    LocateResult result;
    // A negative number names nobody either.
    if (c < 0 || c >= characterLimit(doc)) {
        result.message = format("%d is not a valid leader number in this game", c);
        return result;
    }

    const Character& ch = doc.character(c);
    // A location outside the map's tables is no better known than 255.
    if (ch.x == UNKNOWN_REF || ch.y == UNKNOWN_REF || !GameDocument::validProvince(ch.x, ch.y)) {
        // The centre stays false and the character stays 254, so the message is the whole answer.
        result.message = format("%s (%d): whereabouts unknown", ch.name.c_str(), c);
        return result;
    }
    result.centre = true;
    result.x = ch.x;
    result.y = ch.y;
    result.character = c;
    result.message = format("%s (%d): %s %02d%02d (%s)", ch.name.c_str(), c,
                            ch.status != 0 ? "is currently in" : "is currently buried in", ch.x + 1, ch.y + 1,
                            doc.provinceName(ch.x, ch.y).c_str());
    return result;
}

LocateResult locateProvince(const GameDocument& doc, std::string_view text)
{
    LocateResult result;
    if (text.empty() || text.starts_with('?'))
        return result;

    if (int n = leadingInt(text); n != 0) {
        // 1403 gives column 1403 / 100 - 1 = 13 and row 1403 % 100 - 1 = 2. A number that fails
        // the checks below returns an empty result, without a message.
        int x = n / 100 - 1;
        int y = n % 100 - 1;
        if (doc.inRegion(x, y) && GameDocument::validProvince(x, y)) {
            result.centre = true;
            result.x = x;
            result.y = y;
        }
        return result;
    }

    result.message = "The following provinces match the requested name:\r\n\r\n";
    int xEnd = std::min<int>(doc.xLast, kMapColumns - 1);
    int yEnd = std::min<int>(doc.yLast, kMapRows - 1);
    for (int x = std::max<int>(doc.xFirst, 0); x <= xEnd; ++x) {
        for (int y = std::max<int>(doc.yFirst, 0); y <= yEnd; ++y) {
            std::string_view name = doc.province(x, y).name.view();
            if (!startsWithNoCase(name, text))
                continue;
            appendFormat(result.message, "%02d%02d %s\r\n", x + 1, y + 1, doc.province(x, y).name.c_str());
            // The list names all matches, but the first one, in the lowest column and then the
            // lowest row, sets the centre.
            if (!result.centre) {
                result.centre = true;
                result.x = x;
                result.y = y;
            }
        }
    }
    if (!result.centre)
        result.message += "No known provinces\r\n";
    return result;
}

}  // namespace marl
