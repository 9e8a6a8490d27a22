/*
 * Builds one JSON object from a game document, which it only reads. dumpDocument creates the
 * object and hands it by reference to the header, table, derived list, text and orders steps,
 * which add their top-level keys to it. Small converters turn one record each into a JSON value,
 * with game text going through gameText and raw byte blocks through hexBytes. The steps defined
 * here do not read each other's keys.
 */
#include "cli/DumpJson.h"

#include <string>

#include "core/support/Format.h"
#include "core/support/Text.h"

namespace marl::cli {

using nlohmann::json;

// nlohmann::json expects UTF-8 in its strings and by default throws when it dumps anything else,
// so Windows-1252 text must pass through here before it is stored; an accented letter would
// otherwise fail only at output.
json gameText(std::string_view cp1252) { return cp1252ToUtf8(cp1252); }

namespace {

// Each byte gives two digits, high half first: 0x3f becomes "3f" and 0x05 becomes "05", so byte n
// starts at character 2n. The bytes are unsigned, which keeps both digit indexes within 0 to 15.
std::string hexBytes(const uint8_t* bytes, size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 15]);
    }
    return out;
}

json lines(const LineStore& store)
{
    // Starting from an array makes an empty store come out as [] and not as null.
    json out = json::array();
    for (const std::string& line : store)
        out.push_back(gameText(line));
    return out;
}

json character(const Character& c)
{
    return {
        {"name", gameText(c.name.view())},
        {"kingdom", c.kingdom},
        {"skills", c.skills},
        {"modifiedSkills", c.modifiedSkills},
        {"x", c.x},
        {"y", c.y},
        {"race", c.race},
        {"temperament", c.temperament},
        {"alignment", c.alignment},
        {"conditionFlags", c.conditionFlags},
        {"status", c.status},
        {"pay", c.pay},
        {"opaqueBytes", c.opaqueBytes},
        {"opaqueWords", c.opaqueWords},
    };
}

json kingdom(const Kingdom& k)
{
    // movesWords becomes an array of three numbers, while the outer list becomes an object: json
    // makes an object of a braced list only when every element is a pair that starts with a
    // string.
    return {
        {"title", gameText(k.title.view())},
        {"secondName", gameText(k.secondName.view())},
        {"relation", k.relation},
        {"vote", k.vote},
        {"treatMask", k.treatMask},
        {"breakMask", k.breakMask},
        {"genderCode", k.genderCode},
        {"movesWords", {k.movesWord0, k.movesWord1, k.movesWord2}},
        {"opaqueBytes", k.opaqueBytes},
        {"opaqueWord", k.opaqueWord},
        {"opaqueLong", k.opaqueLong},
    };
}

json heraldry(const HeraldryRecord& r)
{
    // The motto is zero-terminated inside its 61 bytes.
    const char* motto = reinterpret_cast<const char*>(r.data() + HERALDRY_MOTTO);
    size_t length = 0;
    // The bound is tested before the byte is read, so a motto without a zero ends with the record
    // instead of running past it; a zero in the first byte gives an empty motto.
    while (HERALDRY_MOTTO + length < r.size() && motto[length] != 0)
        ++length;
    return {
        {"hasHeraldry", recordHasHeraldry(r)},
        {"motto", gameText(std::string_view(motto, length))},
        {"record", hexBytes(r.data(), r.size())},
    };
}

json province(const Province& p, int index)
{
    // Provinces are numbered column by column: index 0 is x 0, y 0 with id "0101", index 1 is y 1
    // with id "0102", and index kMapRows starts the next column, x 1, with id "0201". The id
    // counts from one, x and y from zero.
    int x = index / kMapRows, y = index % kMapRows;
    return {
        {"x", x},
        {"y", y},
        {"id", format("%02d%02d", x + 1, y + 1)},
        {"name", gameText(p.name.view())},
        {"owner", p.owner},
        {"terrain", p.terrain},
        {"islandTerrain", p.islandTerrain},
        {"race", p.race},
        {"tax", p.tax},
        {"armyTypes", p.armyTypes},
        {"flags", p.flags},
        {"infoLevel", p.infoLevel},
    };
}

json feature(const Feature& f)
{
    return {
        {"present", f.present}, {"x", f.x}, {"y", f.y}, {"word", f.word},
        {"monster", f.monster}, {"value", f.value}, {"kind", f.kind},
    };
}

json item(const Item& i) { return {{"kind", i.kind}, {"holder", i.holder}, {"charges", i.charges}}; }

json army(const Army& a)
{
    return {
        {"leader", a.leader}, {"x", a.x}, {"y", a.y}, {"race", a.race}, {"type", a.type},
        {"experience", a.experience}, {"movement", a.movement}, {"status", a.status},
    };
}

}  // namespace

void dumpHeader(const GameDocument& doc, json& out)
{
    // The path and the title are this system's own text, not game text.
    out["pathName"] = doc.pathName;
    out["title"] = doc.title;
    out["fileRevision"] = doc.fileRevision;
    out["largeWorld"] = doc.largeWorld;
    out["kingNumber"] = doc.kingNumber;
    out["turn"] = doc.turn;
    out["xFirst"] = doc.xFirst;
    out["xLast"] = doc.xLast;
    out["yFirst"] = doc.yFirst;
    out["yLast"] = doc.yLast;
    out["formatVersion"] = doc.formatVersion;
    out["voteState"] = doc.voteState;
    out["variant"] = doc.variant;
    out["gameNumber"] = doc.gameNumber;
    out["dueDay"] = doc.dueDay;
    out["dueMonth"] = doc.dueMonth;
    out["dueYear"] = doc.dueYear;
    out["featureCount"] = doc.featureCount;
    out["armyCount"] = doc.armyCount;
    out["kingdomCount"] = doc.kingdomCount;
    out["characterCount"] = doc.characterCount;
    out["itemCount"] = doc.itemCount;
    out["headerBytes"] = hexBytes(doc.headerBytes.data(), doc.headerBytes.size());
    out["maxCharacters"] = doc.maxCharacters;
    out["maxArmies"] = doc.maxArmies;
    out["maxFeatures"] = doc.maxFeatures;
    out["maxItems"] = doc.maxItems;
    out["provinceRadix"] = doc.provinceRadix;
    out["noKingdom"] = doc.noKingdom;
    out["treasuryGold"] = doc.treasuryGold;
    out["expectedRevenues"] = doc.expectedRevenues;
    out["expectedExpenses"] = doc.expectedExpenses;
    out["auxMerged"] = doc.auxMerged;
    out["kingIsWeak"] = doc.kingIsWeak;
    out["modified"] = doc.IsModified();
}

void dumpTables(const GameDocument& doc, json& out)
{
    // Whole tables, so that an entry's position in its array is its number in the game.
    json& characters = out["characters"] = json::array();
    // `characters` refers to the array inside `out`, so each push lands there directly. Such
    // references stay valid while later keys are added, because json keeps an object's members in
    // a std::map.
    for (const Character& c : doc.characters)
        characters.push_back(character(c));
    json& kingdoms = out["kingdoms"] = json::array();
    for (const Kingdom& k : doc.kingdoms)
        kingdoms.push_back(kingdom(k));
    json& records = out["kingdomHeraldry"] = json::array();
    for (const HeraldryRecord& r : doc.kingdomHeraldry)
        records.push_back(heraldry(r));
    json& provinces = out["provinces"] = json::array();
    // Counted by index because a province's coordinates come from its position in the table, not
    // from the record.
    for (size_t p = 0; p < doc.provinces.size(); ++p)
        provinces.push_back(province(doc.provinces[p], static_cast<int>(p)));
    json& features = out["features"] = json::array();
    for (const Feature& f : doc.features)
        features.push_back(feature(f));
    json& items = out["items"] = json::array();
    for (const Item& i : doc.items)
        items.push_back(item(i));
    json& treasureNames = out["treasureNames"] = json::array();
    for (const auto& name : doc.treasureNames)
        treasureNames.push_back(gameText(name.view()));
    json& armies = out["armies"] = json::array();
    for (const Army& a : doc.armies)
        armies.push_back(army(a));
    json& discoveries = out["discoveries"] = json::array();
    // Both inner lists are pairs that start with a string, so each discovery is pushed as one
    // object with two keys.
    for (const SageDiscovery& d : doc.discoveries)
        discoveries.push_back({{"name", gameText(d.name.view())}, {"knownBy", d.knownBy}});
    out["abilityGrants"] = doc.abilityGrants;
}

void dumpDerivedLists(const GameDocument& doc, json& out)
{
    out["ownCharacters"] = doc.ownCharacters;
    out["presentFeatures"] = doc.presentFeatures;
    out["heldItems"] = doc.heldItems;
    out["visibleArmies"] = doc.visibleArmies;
}

void dumpTextStores(const GameDocument& doc, json& out)
{
    out["resultsText"] = lines(doc.resultsText);
    out["actionsText"] = lines(doc.actionsText);
    out["turnText"] = lines(doc.turnText);
    out["analysisText"] = lines(doc.analysisText);
    out["searchText"] = lines(doc.searchText);
    json& index = out["actionIndex"] = json::array();
    for (const ActionIndexEntry& e : doc.actionIndex)
        index.push_back({{"character", e.character}, {"firstLine", e.firstLine}});
}

json dumpDocument(const GameDocument& doc)
{
    json out = json::object();
    // json sorts an object's keys by name, so the order of these calls does not show in the
    // output; if two steps wrote the same key, the later value would replace the earlier.
    dumpHeader(doc, out);
    dumpTables(doc, out);
    dumpDerivedLists(doc, out);
    dumpTextStores(doc, out);
    dumpOrders(doc, out);
    return out;
}

}  // namespace marl::cli
