#include "core/map/HexContents.h"

#include <algorithm>
#include <cctype>

#include "core/map/HexGeometry.h"
#include "core/model/GameDocument.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"

namespace marl {

namespace {

void addItem(std::string& text, std::string_view item)
{
    if (!text.empty())
        text += ' ';
    text += item;
}

bool validArmy(int a) { return a >= 0 && a < kArmySlots; }

// Appends the armies of visibleArmies that match, as runs of consecutive entries of one type:
// the type's abbreviation, preceded by the run's length when it is longer than one.  Returns
// false when no army matched.
template <class Match>
bool appendArmyRuns(std::string& out, const GameDocument& doc, Match match)
{
    const std::vector<int16_t>& list = doc.visibleArmies;
    bool any = false;
    size_t i = 0;
    while (i < list.size()) {
        int a = list[i];
        if (!validArmy(a) || !match(doc.army(a))) {
            ++i;
            continue;
        }
        any = true;
        int type = doc.army(a).type;
        size_t j = i + 1;
        while (j < list.size() && validArmy(list[j]) && match(doc.army(list[j])) &&
               doc.army(list[j]).type == type)
            ++j;
        int run = static_cast<int>(j - i);
        std::string_view abbreviation = mapArmyTypeAbbreviation(type);
        if (run > 1)
            appendFormat(out, "%d%.*s", run, static_cast<int>(abbreviation.size()), abbreviation.data());
        else
            out += abbreviation;
        i = j;
    }
    return any;
}

// "=" and the runs of the armies led by character c, appended to its token without a space.
void appendCharacterArmies(std::string& text, const GameDocument& doc, int c)
{
    std::string runs;
    if (appendArmyRuns(runs, doc, [c](const Army& army) { return army.leader == c; })) {
        text += '=';
        text += runs;
    }
}

// The last place from `from` to `to` where a run of the army list in the word that reaches
// `from` starts: after the word's "=", each run is an optional count and a type abbreviation.
size_t lastArmyRunStart(std::string_view text, size_t from, size_t to)
{
    size_t lastSpace = text.substr(0, from).rfind(' ');
    size_t at = text.find('=', lastSpace == std::string_view::npos ? 0 : lastSpace + 1);
    if (at >= from)
        return kNoLineBreak;
    size_t found = kNoLineBreak;
    ++at;
    while (at < text.size() && at <= to) {
        size_t runStart = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
            ++at;
        size_t length = 0;
        for (int type = 0; type < kArmyTypeCount && length == 0; ++type) {
            std::string_view code = mapArmyTypeAbbreviation(type);
            if (!code.empty() && text.substr(at).starts_with(code))
                length = code.size();
        }
        if (length == 0)
            break;  // not an army run: the list ends here
        if (runStart >= from)
            found = runStart;
        at += length;
    }
    return found;
}

bool isAt(const Character& ch, int x, int y) { return ch.x == x && ch.y == y; }

}  // namespace

HexContents hexContents(const GameDocument& doc, const MapViewState& view, int x, int y, bool withRoute)
{
    HexContents out;
    std::string& text = out.text;

    int pathLength = withRoute ? std::min(view.pathLength, kRouteEntries) : 0;
    if (pathLength > 0) {
        int limit = 6;
        if (view.pathCharacter == doc.characterCount && doc.turn <= 8)
            limit = (doc.turn + 1) / 2 + 1;
        if (pathLength < limit && view.onRoute(pathLength - 1, x, y))
            addItem(text, format("<<< L%d_After_%d >>>", view.pathCharacter, pathLength - 1));
        for (int i = 1; i <= pathLength - 1; ++i)
            if (view.onRoute(i, x, y))
                addItem(text, format("<%d>", i));
    }

    if (!isKnownProvince(doc, x, y))
        return out;
    const Province& province = doc.province(x, y);

    for (uint8_t c : doc.ownCharacters) {
        if (!doc.validCharacter(c) || !isAt(doc.characters[c], x, y))
            continue;
        std::string token = format("L%d", c);
        int k = doc.kingdomOfCharacter(c);
        if (k != c && k < doc.kingdomCount && k != doc.kingNumber)
            appendFormat(token, ":%d", k);
        appendCharacterArmies(token, doc, c);
        addItem(text, token);
        out.tagBits |= TAG_OWN_LEADER;
    }

    auto unled = [x, y](const Army& army) { return army.x == x && army.y == y && army.leader >= 254; };
    std::string runs;
    if (appendArmyRuns(runs, doc, [&](const Army& army) { return unled(army) && (army.status == 1 || army.status == 3); }))
        addItem(text, "G=" + runs);
    runs.clear();
    if (appendArmyRuns(runs, doc, [&](const Army& army) { return unled(army) && army.status == 2; })) {
        addItem(text, "M=" + runs);
        out.tagBits |= TAG_MERCENARIES;
    }

    int characterEnd = std::min(doc.maxCharacters, kCharacterSlots);
    for (int c = 0; c < characterEnd; ++c) {
        const Character& ch = doc.character(c);
        if (!isAt(ch, x, y) || c == province.owner || doc.isOwnCharacter(c))
            continue;
        int k = doc.kingdomOfCharacter(c);
        if (k == doc.kingNumber)
            continue;
        char letter = ch.status == 0 ? 'h' : 'H';
        std::string token = format("%c%d", letter, c);
        if (k != c && letter == 'H' && k < doc.kingdomCount)
            appendFormat(token, ":%d", k);
        appendCharacterArmies(token, doc, c);
        addItem(text, token);
        out.tagBits |= TAG_FOREIGN_HERO;
    }

    for (uint8_t f : doc.presentFeatures) {
        if (f >= kFeatureSlots)
            continue;
        const Feature& feature = doc.features[f];
        if (feature.x == x && feature.y == y)
            addItem(text, format("%c%d", feature.monster == NO_MONSTER ? 'f' : 'F', f));
    }
    return out;
}

size_t nextLineBreak(std::string_view text)
{
    if (text.empty())
        return kNoLineBreak;
    if (text.starts_with("<<< ")) {
        size_t end = text.find(">>>");
        if (end != std::string_view::npos)
            return end + 3;
    }
    if (text.size() < 20)
        return kNoLineBreak;
    for (size_t i = 19; i >= 11; --i)
        if (text[i] == ' ' || text[i] == '=')
            return i;
    if (text[10] == ' ' || text[10] == '=')
        return 10;
    // A long army list: the next line starts a run (its count or its type abbreviation), so that
    // no number or abbreviation is cut in two; the "h" of a cut "Ph" reads as a dead hero.
    auto isDigitAt = [text](size_t i) { return std::isdigit(static_cast<unsigned char>(text[i])) != 0; };
    for (size_t i = 19; i >= 11; --i)
        if (isDigitAt(i) && !isDigitAt(i - 1))
            return i;
    if (size_t run = lastArmyRunStart(text, 11, 19); run != kNoLineBreak)
        return run;
    // No such place: a text that is no army list (or one number too long for a line).
    for (size_t i = 19; i >= 11; --i)
        if (isDigitAt(i))
            return i;
    return 10;
}

std::vector<std::string> contentsLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        size_t b = nextLineBreak(text);
        if (b == kNoLineBreak || b >= text.size()) {
            lines.emplace_back(text);
            break;
        }
        lines.emplace_back(text.substr(0, b));
        text.remove_prefix(text[b] == ' ' ? b + 1 : b);
    }
    return lines;
}

std::string_view wealthWord(int taxClass)
{
    if (taxClass <= 2)
        return "Poor";
    if (taxClass <= 6)
        return "Prosp";
    // Classes above 10 are richer still.
    return "Rich";
}

std::string ownerLine(const GameDocument& doc, int x, int y)
{
    const Province& p = doc.province(x, y);
    int v = p.tax;
    int s = p.infoLevel;
    int o = p.owner;
    std::string text;
    if (o == doc.kingNumber || v < 0) {
        int g = v < 0 ? ~v : v;
        text = s < 2 ? format("%dg", g) : format("%dg/%d%%", g, s);
    } else if (s == 100) {
        text = format("%dg/%d%%", v, 100);
    } else {
        std::string_view word = wealthWord(v);
        text = s > 1 ? format("%.*s/%d%%", static_cast<int>(word.size()), word.data(), s) : std::string(word);
    }
    if (o != NONE_REF && o != UNKNOWN_REF)
        appendFormat(text, " #%u", static_cast<unsigned>(o));
    return text;
}

std::optional<std::string> holderLine(const GameDocument& doc, int x, int y)
{
    int o = doc.province(x, y).owner;
    if (o < doc.kingdomCount || o >= NONE_REF)
        return std::nullopt;
    // Owners 251..253 name no character the tables hold: the line stays, empty.
    if (!doc.validCharacter(o))
        return std::string();
    return doc.character(o).name.str();
}

std::string provinceInfoLine(const GameDocument& doc, int x, int y)
{
    const Province& p = doc.province(x, y);
    std::string text(mapRaceAbbreviation(p.race));
    int first = p.armyTypes[0];
    int second = p.armyTypes[1];
    if (first != NO_ARMY_TYPE) {
        if (!text.empty())
            text += ' ';
        text += mapArmyTypeAbbreviation(first);
    }
    if (second != first && second != NO_ARMY_TYPE) {
        text += ' ';
        text += mapArmyTypeAbbreviation(second);
    }
    return text;
}

std::string tagLetters(unsigned bits)
{
    std::string letters;
    if (bits & TAG_OWN_LEADER) letters += 'L';
    if (bits & TAG_FOREIGN_HERO) letters += 'H';
    if (bits & TAG_MERCENARIES) letters += 'M';
    return letters;
}

}  // namespace marl
