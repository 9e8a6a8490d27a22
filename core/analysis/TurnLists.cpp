/*
 * Builds a table of one of four kinds from a game document and writes such a table as CSV or as
 * padded text. buildTurnList picks a row builder by kind; the builder sets the columns and pushes
 * rows whose cells stand in the same order, and that shared order is what ties a cell to its
 * heading. Small cell helpers turn game names into UTF-8 and give an empty cell for an unknown
 * province or kingdom. The two writers read just the finished TurnList and need no document.
 */
#include "core/analysis/TurnLists.h"

#include <algorithm>
#include <cctype>

#include "core/model/GameDocument.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"
#include "core/support/Text.h"

namespace marl {
namespace {

// Leaves `number` unset even when the text is made of digits, as it is for province ids.
ListCell text(std::string_view utf8) { return {std::string(utf8), std::nullopt}; }
ListCell gameText(std::string_view cp1252) { return text(cp1252ToUtf8(cp1252)); }
// Keeps the value beside its decimal text, so that a reader of the list can order 9 before 10,
// which the texts alone would not.
ListCell number(long long value) { return {std::to_string(value), value}; }
// Empty text and no number, which keeps an unknown value apart from a real 0.
ListCell unknownNumber() { return {}; }

bool knownPlace(int x, int y) { return GameDocument::validProvince(x, y); }

// Coordinates count from 0 in the document and from 1 in the text: x 4 and y 11 give "0512".
ListCell provinceId(int x, int y) { return knownPlace(x, y) ? text(format("%02d%02d", x + 1, y + 1)) : ListCell{}; }
ListCell provinceNameCell(const GameDocument& doc, int x, int y)
{
    return knownPlace(x, y) ? gameText(doc.provinceName(x, y)) : ListCell{};
}
ListCell kingdomNumber(const GameDocument& doc, int k) { return doc.validKingdom(k) ? number(k) : unknownNumber(); }
// The kingdom's number serves directly as its king's character number, so k is looked up among the
// characters without a conversion.
ListCell kingdomName(const GameDocument& doc, int k)
{
    // A kingdom is named by its king, as the results text names it.
    return doc.validKingdom(k) ? gameText(doc.character(k).name.view()) : ListCell{};
}

// Sets both coordinates or neither; a place off the map leaves the row's -1 defaults.
void setPlace(ListRow& row, int x, int y)
{
    if (knownPlace(x, y))
        row.x = x, row.y = y;
}

// The skill's name in lower camel case: "whiteMagic".
std::string skillKey(int s)
{
    // A blank is dropped and just marks the letter after it, so "White Magic" loses its blank and
    // keeps a capital M. The casts to unsigned char are needed because toupper and tolower are
    // undefined for negative char values.
    std::string key;
    bool upper = false;
    for (char ch : skillName(s)) {
        if (ch == ' ') {
            upper = true;
            continue;
        }
        key.push_back(static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(ch))
                                              : std::tolower(static_cast<unsigned char>(ch))));
        upper = false;
    }
    return key;
}

// Eight fixed columns, then one a skill in skill order. characterRows appends the skill values in
// a loop over the same range, so the two must be changed together or values land under the wrong
// heading.
void characterColumns(TurnList& list)
{
    list.columns = {{"number", "Number", true},     {"name", "Name", false},       {"province", "Province", false},
                    {"provinceName", "Province name", false}, {"race", "Race", false}, {"alignment", "Alignment", false},
                    {"temperament", "Temperament", false}, {"pay", "Pay", true}};
    for (int s = 0; s < kSkillCount; ++s)
        list.columns.push_back({skillKey(s), std::string(skillName(s)), true});
}

void characterRows(const GameDocument& doc, TurnList& list)
{
    for (uint8_t c : doc.ownCharacters) {
        if (!doc.validCharacter(c))
            continue;
        const Character& ch = doc.character(c);
        ListRow row;
        row.character = c;
        setPlace(row, ch.x, ch.y);
        row.cells = {number(c), gameText(ch.name.view()), provinceId(ch.x, ch.y), provinceNameCell(doc, ch.x, ch.y),
                     text(raceName(ch.race)), text(alignmentName(ch.alignment)), text(temperamentName(ch.temperament)),
                     number(ch.pay)};
        for (int s = 0; s < kSkillCount; ++s)
            row.cells.push_back(number(ch.modifiedSkills[static_cast<size_t>(s)]));
        list.rows.push_back(std::move(row));
    }
}

// The leader's cells and the kingdom are settled in one of three ways: from a valid leading
// character, as a mercenary army, or as a garrison whose kingdom is the owner of the province it
// stands in.
void armyRows(const GameDocument& doc, TurnList& list)
{
    list.columns = {{"number", "Number", true},        {"leader", "Leader", true},
                    {"leaderName", "Leader name", false}, {"kingdom", "Kingdom", true},
                    {"kingdomName", "Kingdom name", false}, {"province", "Province", false},
                    {"provinceName", "Province name", false}, {"race", "Race", false},
                    {"type", "Type", false},            {"experience", "Experience", false}};
    for (int16_t a : doc.visibleArmies) {
        if (a < 0 || a >= kArmySlots)
            continue;
        const Army& army = doc.army(a);
        ListRow row;
        setPlace(row, army.x, army.y);
        ListCell leader = unknownNumber(), leaderName;
        // This value stays for mercenaries and for a garrison at an unknown place; the kingdom
        // cells then depend on validKingdom, which gives empty cells for what it refuses.
        int kingdom = 255;
        if (doc.validCharacter(army.leader)) {
            leader = number(army.leader);
            leaderName = gameText(doc.character(army.leader).name.view());
            kingdom = doc.kingdomOfCharacter(army.leader);
            // Set in this branch alone, so rows of mercenaries and garrisons keep -1 and point to
            // no character.
            row.character = army.leader;
        } else if (army.status == 2) {
            leaderName = text("Mercenary");
        } else {
            leaderName = text("Garrison Commander");
            // The place is tested first because province() is asked for a map cell, and an unknown
            // position has none.
            if (knownPlace(army.x, army.y))
                kingdom = doc.province(army.x, army.y).owner;
        }
        row.cells = {number(a),
                     leader,
                     leaderName,
                     kingdomNumber(doc, kingdom),
                     kingdomName(doc, kingdom),
                     provinceId(army.x, army.y),
                     provinceNameCell(doc, army.x, army.y),
                     text(racePlural(army.race)),
                     text(armyTypeShort(army.type)),
                     text(experienceName(army.experience))};
        list.rows.push_back(std::move(row));
    }
}

void provinceRows(const GameDocument& doc, TurnList& list)
{
    list.columns = {{"province", "Province", false},   {"name", "Name", false},
                    {"terrain", "Terrain", false},      {"owner", "Owner", true},
                    {"ownerName", "Owner name", false}, {"population", "Population", false},
                    {"tax", "Tax", true},               {"information", "Information", true}};
    // Columns outside and rows inside give the order of the ids: 0101, 0102 and so on, then 0201.
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            const Province& p = doc.province(x, y);
            if (!doc.inRegion(x, y) || p.terrain == NO_TERRAIN)
                continue;
            ListRow row;
            setPlace(row, x, y);
            // The population cell holds the plural name of the race living there, not a count, and
            // is empty when the province has no race.
            row.cells = {provinceId(x, y),
                         provinceNameCell(doc, x, y),
                         text(terrainName(p.terrain)),
                         kingdomNumber(doc, p.owner),
                         kingdomName(doc, p.owner),
                         text(p.race == NO_RACE ? std::string_view() : racePlural(p.race)),
                         number(p.tax),
                         number(p.infoLevel)};
            list.rows.push_back(std::move(row));
        }
}

// The order of the tests decides: status 0 comes first, so a king with that status is "buried" and
// not "king". Kings occupy the first kingdomCount character numbers, so they are told by number
// before the kingdom is looked at.
std::string_view heroKind(const GameDocument& doc, int c)
{
    const Character& ch = doc.character(c);
    if (ch.status == 0)
        return "buried";
    if (c < doc.kingdomCount)
        return "king";
    if (doc.validKingdom(doc.kingdomOfCharacter(c)))
        return "hero";
    if (ch.status == 1)
        return "provincial chieftain";
    return "wandering hero";
}

void heroRows(const GameDocument& doc, TurnList& list)
{
    list.columns = {{"number", "Number", true},           {"name", "Name", false},
                    {"kingdom", "Kingdom", true},         {"kingdomName", "Kingdom name", false},
                    {"kind", "Kind", false},              {"province", "Province", false},
                    {"provinceName", "Province name", false}, {"race", "Race", false},
                    {"pay", "Pay", true}};
    std::vector<int> others = doc.otherCharactersInOrder();
    for (int c : others) {
        const Character& ch = doc.character(c);
        int k = doc.kingdomOfCharacter(c);
        ListRow row;
        row.character = c;
        setPlace(row, ch.x, ch.y);
        row.cells = {number(c),
                     gameText(ch.name.view()),
                     kingdomNumber(doc, k),
                     kingdomName(doc, k),
                     text(heroKind(doc, c)),
                     provinceId(ch.x, ch.y),
                     provinceNameCell(doc, ch.x, ch.y),
                     text(raceName(ch.race)),
                     number(ch.pay)};
        list.rows.push_back(std::move(row));
    }
}

// The text a,b becomes "a,b" in quotes, and a"b becomes "a""b". A field without a special
// character, the empty one included, is returned unquoted.
std::string csvField(std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string out = "\"";
    for (char ch : field) {
        if (ch == '"')
            out.push_back('"');
        out.push_back(ch);
    }
    out.push_back('"');
    return out;
}

// The width of a UTF-8 text in characters.
size_t characterCount(std::string_view utf8)
{
    // Continuation bytes in UTF-8 have the form 10xxxxxx, so counting the other bytes counts code
    // points: é is the bytes C3 A9 and counts as 1.
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(),
                                             [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

}  // namespace

std::string_view turnListName(TurnListKind kind)
{
    switch (kind) {
    case TurnListKind::Characters: return "characters";
    case TurnListKind::Armies: return "armies";
    case TurnListKind::Provinces: return "provinces";
    case TurnListKind::Heroes: return "heroes";
    }
    // Reached just for a value outside the enumeration.
    return "characters";
}

// The inverse of turnListName, found by trying the kinds in turn. The match is exact and minds
// letter case; an unknown name gives nullopt.
std::optional<TurnListKind> turnListKind(std::string_view name)
{
    for (TurnListKind k : {TurnListKind::Characters, TurnListKind::Armies, TurnListKind::Provinces, TurnListKind::Heroes})
        if (turnListName(k) == name)
            return k;
    return std::nullopt;
}

TurnList buildTurnList(const GameDocument& doc, TurnListKind kind)
{
    TurnList list;
    list.kind = kind;
    switch (kind) {
    case TurnListKind::Characters:
        characterColumns(list);
        characterRows(doc, list);
        break;
    case TurnListKind::Armies: armyRows(doc, list); break;
    case TurnListKind::Provinces: provinceRows(doc, list); break;
    case TurnListKind::Heroes: heroRows(doc, list); break;
    }
    return list;
}

// Both vectors hold indexes into the list, and an index given twice is written twice. Lookups go
// through at(), so an index out of range throws std::out_of_range; a negative one does too, since
// the cast makes it huge.
std::string turnListCsv(const TurnList& list, const std::vector<int>& columns, const std::vector<int>& rows)
{
    std::vector<int> cols = columns;
    if (cols.empty())
        for (size_t i = 0; i < list.columns.size(); ++i)
            cols.push_back(static_cast<int>(i));
    // Takes the cell lookup as a parameter, so that the heading line and the rows share one way of
    // picking columns, quoting and ending the record.
    auto record = [&](auto cell) {
        std::string line;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (i > 0)
                line.push_back(',');
            line += csvField(cell(static_cast<size_t>(cols[i])));
        }
        return line + "\r\n";
    };
    std::string out = record([&](size_t c) -> std::string_view { return list.columns.at(c).heading; });
    auto writeRow = [&](const ListRow& row) { out += record([&](size_t c) -> std::string_view { return row.cells.at(c).text; }); };
    // An empty selection means the whole list, so a caller whose filter matched nothing must not
    // pass its empty result here.
    if (rows.empty())
        for (const ListRow& row : list.rows)
            writeRow(row);
    else
        for (int r : rows)
            writeRow(list.rows.at(static_cast<size_t>(r)));
    return out;
}

// Works in two passes, because a column's width is known only after its heading and cells have
// been measured.
std::string turnListText(const TurnList& list)
{
    std::vector<size_t> widths;
    for (const ListColumn& c : list.columns)
        widths.push_back(characterCount(c.heading));
    for (const ListRow& row : list.rows)
        for (size_t i = 0; i < row.cells.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], characterCount(row.cells[i].text));
    auto line = [&](auto cell) {
        std::string out;
        for (size_t i = 0; i < list.columns.size(); ++i) {
            std::string_view t = cell(i);
            // The subtraction cannot wrap below zero, since the width is the largest count found
            // among the heading and the cells of this column.
            std::string pad(widths[i] - characterCount(t), ' ');
            if (i > 0)
                out += "  ";
            // With a width of 6 the number 12 gets four blanks before it, while a text gets its
            // blanks behind. A text in the last column gets none.
            out += list.columns[i].numeric ? pad + std::string(t) : std::string(t) + (i + 1 < list.columns.size() ? pad : "");
        }
        // Empty cells at the end of a row would otherwise leave their padding and separators as
        // trailing blanks.
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        return out + "\n";
    };
    std::string out = line([&](size_t i) -> std::string_view { return list.columns[i].heading; });
    // Cells are indexed without a check, so a row must have at least as many cells as the list has
    // columns; the builders above keep to that.
    for (const ListRow& row : list.rows)
        out += line([&](size_t i) -> std::string_view { return row.cells[i].text; });
    return out;
}

}  // namespace marl
