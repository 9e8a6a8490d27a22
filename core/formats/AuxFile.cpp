/*
 * Writes what the document knows about the provinces as comma-separated text, one line per
 * province, and merges such files from other kingdoms back in. Saving builds the whole text in
 * memory and hands it to the safe writer. Merging finds the matching files beside the turn file,
 * cuts each into lines and lets every line fill in one province. What the turn itself reports has
 * precedence: the player's own provinces are never touched, and a known owner or tax is kept. The
 * field order and the spelling of taxes and islands are shared by writer and reader, so a change
 * to one needs the same change in the other.
 */
#include "core/formats/AuxFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/formats/AllyMerge.h"
#include "core/formats/FileNames.h"
#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/model/Vocabulary.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/SafeFile.h"
#include "core/support/Text.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

constexpr size_t kLineLimit = 1023;  // longest line piece read at once
constexpr int kHighestLandTerrain = 4;
constexpr int kHighestNamedRace = 12;
constexpr int kHighestNamedArmyType = 20;

// The sizes are compared first because a prefix test alone would accept a longer text that merely
// begins with the other.
bool equalsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && startsWithNoCase(a, b); }

bool startsWithDigit(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

// The leading decimal digits of a text (0 without any), held below a bound that keeps the
// arithmetic defined.
long leadingDigits(std::string_view s)
{
    long n = 0;
    for (size_t i = 0; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        n = std::min<long>(n * 10 + (s[i] - '0'), 1000000);
    return n;
}

// A sea province with a known island is written as the island's terrain plus "-island";
// terrainOfField turns that back into sea with the island terrain set.
std::string terrainField(const Province& p)
{
    if (p.terrain == TERRAIN_SEA && p.islandTerrain != NO_TERRAIN)
        return std::string(terrainName(p.islandTerrain)) + "-island";
    return std::string(terrainName(p.terrain));
}

std::string taxField(const GameDocument& doc, const Province& p)
{
    // A negative tax is the complement of an exact one learned from elsewhere: -13 is written as
    // 12. The player's own tax is exact as stored, and what remains is only a class, written as a
    // word.
    if (p.tax < 0)
        return std::to_string(~static_cast<int>(p.tax));
    if (p.owner == static_cast<uint8_t>(doc.kingNumber))
        return std::to_string(static_cast<int>(p.tax));
    return std::string(taxClassWord(p.tax));
}

void appendArmyType(std::string& line, int32_t type)
{
    if (type < 0 || type > kHighestNamedArmyType || type == NO_ARMY_TYPE)
        return;
    line += ',';
    line += armyTypeCode(type);
}

// Plain terrain names are tried first and clear the island; the "-island" forms exist for land
// terrains only and give sea as the terrain. With no match, island is left as the caller set it.
std::optional<int> terrainOfField(std::string_view field, int32_t& island)
{
    for (int t = 0; t <= TERRAIN_SEA; ++t) {
        if (equalsNoCase(field, terrainName(t))) {
            island = NO_TERRAIN;
            return t;
        }
    }
    for (int t = 0; t <= kHighestLandTerrain; ++t) {
        std::string name = std::string(terrainName(t)) + "-island";
        if (equalsNoCase(field, name)) {
            island = t;
            return TERRAIN_SEA;
        }
    }
    return std::nullopt;
}

// Accepts the plural, the singular name or the code, though auxFileText writes only the code.
std::optional<int> raceOfField(std::string_view field)
{
    for (int r = 0; r <= kHighestNamedRace; ++r)
        if (equalsNoCase(field, racePlural(r)) || equalsNoCase(field, raceName(r)) || equalsNoCase(field, raceCode(r)))
            return r;
    return std::nullopt;
}

std::optional<int> armyTypeOfField(std::string_view field)
{
    for (int t = 0; t <= kHighestNamedArmyType; ++t)
        if (equalsNoCase(field, armyTypeShort(t)) || equalsNoCase(field, armyTypeLong(t)) ||
            equalsNoCase(field, armyTypeCode(t)))
            return t;
    return std::nullopt;
}

std::optional<int8_t> taxOfField(std::string_view field)
{
    if (equalsNoCase(field, "Poor"))
        return int8_t{1};
    if (equalsNoCase(field, "Prosp"))
        return int8_t{3};
    if (equalsNoCase(field, "Rich"))
        return int8_t{7};
    if (startsWithDigit(field)) {
        // Only an exact tax whose complement is negative can be marked as learned; a larger one
        // would read back as a tax class.
        long n = leadingDigits(field);
        if (n > 127)
            return std::nullopt;
        // Stored as the complement, so 12 becomes -13 and even 0 becomes -1, which keeps an exact
        // zero apart from the 0 of an unknown tax. The limit of 127 gives -128, the lowest value
        // the type holds.
        return static_cast<int8_t>(~n);
    }
    return std::nullopt;
}

void mergeAuxLine(GameDocument& doc, std::string_view line)
{
    size_t comma = line.find(',');
    if (comma == std::string_view::npos)
        return;
    // The number is column and row counted from 1, two digits each: "0512" gives 512, so x = 5 - 1
    // = 4 and y = 12 - 1 = 11. A line without leading digits gives -1 for both, which is no
    // province.
    long n = leadingDigits(line.substr(0, comma));
    int x = static_cast<int>(n / 100) - 1;
    int y = static_cast<int>(n % 100) - 1;
    if (!doc.inRegion(x, y) || !GameDocument::validProvince(x, y))
        return;
    Province& p = doc.province(x, y);
    if (p.owner == static_cast<uint8_t>(doc.kingNumber))
        return;

    // Empty fields are kept as empty entries, so that a blank owner does not shift the tax and
    // army types after it. The views point into the line and must not outlive it.
    std::vector<std::string_view> fields;
    std::string_view rest = line.substr(comma + 1);
    for (;;) {
        size_t next = rest.find(',');
        fields.push_back(rest.substr(0, next));
        if (next == std::string_view::npos)
            break;
        rest.remove_prefix(next + 1);
    }
    auto field = [&](size_t i) -> std::optional<std::string_view> {
        if (i < fields.size())
            return fields[i];
        return std::nullopt;
    };

    // Only a province the turn says nothing about takes the file's description.
    const bool unknownThisTurn = p.infoLevel == 0;
    // Merging never raises infoLevel, so with several files the last one to name the province
    // decides its name, terrain and race, while the first to give an owner or tax keeps it.
    if (unknownThisTurn) {
        if (auto name = field(0))
            p.name = *name;
        if (auto terrain = field(1)) {
            int32_t island = NO_TERRAIN;
            if (std::optional<int> t = terrainOfField(*terrain, island)) {
                p.terrain = *t;
                p.islandTerrain = island;
            }
        }
        if (auto race = field(2))
            if (std::optional<int> r = raceOfField(*race))
                p.race = *r;
    }
    // Owner and tax are filled in even for a province the turn describes, provided they are still
    // unknown. The digit test keeps a blank owner from being read as kingdom 0.
    if (auto owner = field(3); owner && startsWithDigit(*owner) && p.owner == NONE_REF) {
        long k = leadingDigits(*owner);
        if (k < doc.kingdomCount)  // an owner outside the game would index past the kingdoms
            p.owner = static_cast<uint8_t>(k);
    }
    if (auto tax = field(4); tax && p.tax == 0)
        if (std::optional<int8_t> t = taxOfField(*tax))
            p.tax = *t;
    if (unknownThisTurn) {
        for (size_t i = 0; i < 2; ++i)
            if (auto type = field(5 + i))
                if (std::optional<int> t = armyTypeOfField(*type))
                    p.armyTypes[i] = *t;
    }
}

}  // namespace

std::string auxFileName(const GameDocument& doc) { return format("AUX%d.K%d", doc.gameNumber, doc.kingNumber); }

std::string auxFileText(const GameDocument& doc)
{
    std::string text = kAuxHeaderLine;
    text += "\r\n";
    // The region is cut to the map's bounds because its corners are used directly as province
    // indexes below.
    const int xFrom = std::max<int>(doc.xFirst, 0), xTo = std::min<int>(doc.xLast, kMapColumns - 1);
    const int yFrom = std::max<int>(doc.yFirst, 0), yTo = std::min<int>(doc.yLast, kMapRows - 1);
    for (int y = yFrom; y <= yTo; ++y) {
        for (int x = xFrom; x <= xTo; ++x) {
            const Province& p = doc.province(x, y);
            // The reader takes over the name field of a province its turn does not describe, so a
            // line with this placeholder could replace a real name there.
            if (p.name == "?Province?")
                continue;
            std::string line = format("%02d%02d", x + 1, y + 1);
            line += ',';
            line += p.name.view();
            line += ',';
            line += terrainField(p);
            line += ',';
            line += raceCode(p.race);
            line += ',';
            if (p.owner != NONE_REF && p.owner != UNKNOWN_REF)
                line += std::to_string(p.owner);
            line += ',';
            line += taxField(doc, p);
            appendArmyType(line, p.armyTypes[0]);
            appendArmyType(line, p.armyTypes[1]);
            text += line;
            text += "\r\n";
        }
    }
    return text;
}

std::string auxFilePath(const GameDocument& doc)
{
    const std::string directory = splitName(doc.pathName).directory;
    const std::string name = auxFileName(doc);
    // An existing file of this name in another letter case is the one replaced.
    DirectoryListing listing(directory);
    return listing.find(name).value_or(directory + name);
}

bool saveAuxInfo(GameDocument& doc)
{
    const std::string path = auxFilePath(doc);
    WriteResult written = writeFileSafely(path, auxFileText(doc));
    // A write that succeeded with a warning is reported too, but still counts as saved in the
    // return value.
    if (!written)
        doc.ui().messageBox(format("Could not save the auxiliary information in the file '%s': %s", filePathText(path).c_str(),
                                   filePathText(failureReason(written)).c_str()));
    else if (!written.warning.empty())
        doc.ui().messageBox(format("The auxiliary information has been saved, but %s.", filePathText(written.warning).c_str()));
    return written.ok;
}

// Sets auxMerged even for an empty text; a file that cannot be read never gets here and leaves the
// flag alone.
void readAuxFile(GameDocument& doc, std::string_view text)
{
    while (!text.empty()) {
        // One read takes a line up to its line feed, or the first 1023 characters of a longer one:
        // the line feed is looked for in those characters only.
        size_t end = text.substr(0, kLineLimit).find('\n');
        size_t take = end == std::string_view::npos ? std::min(text.size(), kLineLimit) : end + 1;
        std::string_view line = text.substr(0, take);
        text.remove_prefix(take);
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        mergeAuxLine(doc, line);
    }
    doc.auxMerged = true;
}

bool mergeAuxFile(GameDocument& doc, const std::string& path, OpenContext& context)
{
    context.currentFileName = path;
    // Bounded like the turn file: an AUX file holds a line or two per province.
    FileRead text = readRegularFile(path, kTurnFileSizeLimit);
    if (!text)
        return false;
    readAuxFile(doc, text.bytes);
    return true;
}

int mergeAuxInfo(GameDocument& doc, OpenContext& context)
{
    int merged = 0;
    for (const NumberedMatch& m : numberedSearch(splitName(doc.pathName).directory, auxFilePattern(doc))) {
        // Skips the kingdoms whose full turn file has been merged, and the player's own, since the
        // document already holds their information first-hand.
        if (isIncorporated(doc, m.name))
            continue;
        if (mergeAuxFile(doc, m.path, context))
            ++merged;
    }
    // The views are told once after all files, and also when none was merged.
    doc.updateAllViews(nullptr, Hint::All);
    return merged;
}

}  // namespace marl
