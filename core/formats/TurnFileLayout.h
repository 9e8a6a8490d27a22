#pragma once
// The layout of the turn-result (XK) file, declared once: the fields and blocks of the fixed
// header, the sections in file order, what the format version and the file revision change, and
// the sizes and sentinels inside the records.  The turn-file reader, the ally merge and the
// fixture writer of the tests follow these names; docs/FILE-FORMATS.md describes the file with
// them.  All integers are little-endian.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/model/CapacityLimits.h"
#include "core/model/GameDocument.h"

namespace marl {

// ---- the fixed header -----------------------------------------------------------------------

// One field the program takes from the header: a byte, or a signed 16-bit word.
struct HeaderField {
    size_t offset;
    size_t size;  // 1 or 2
};

// The header is kHeaderSize (779) bytes.  What is not named here is kept as read
// (GameDocument::headerBytes) and never interpreted.
struct TurnHeader {
    static constexpr HeaderField FILE_REVISION{0, 2};
    static constexpr HeaderField LARGE_WORLD{2, 1};
    static constexpr HeaderField KING_NUMBER{3, 1};
    static constexpr HeaderField TURN{17, 2};  // the seventh of the eleven words from offset 5
    static constexpr HeaderField X_FIRST{27, 2};
    static constexpr HeaderField X_LAST{29, 2};
    static constexpr HeaderField Y_LAST{31, 2};  // the rows come last row first
    static constexpr HeaderField Y_FIRST{33, 2};
    static constexpr HeaderField FORMAT_VERSION{35, 2};
    static constexpr HeaderField VOTE_STATE{39, 2};
    static constexpr HeaderField VARIANT{43, 2};
    static constexpr HeaderField GAME_NUMBER{47, 2};
    static constexpr HeaderField DUE_DAY{49, 2};
    static constexpr HeaderField DUE_MONTH{51, 2};
    static constexpr HeaderField DUE_YEAR{53, 2};
    static constexpr HeaderField FEATURE_COUNT{59, 2};
    static constexpr HeaderField ARMY_COUNT{71, 2};
    static constexpr HeaderField KINGDOM_COUNT{73, 2};
    static constexpr HeaderField CHARACTER_COUNT{75, 2};
    static constexpr HeaderField ITEM_COUNT{184, 2};

    // Two blocks of 256 bytes end the header: the provinces' taxes (see TaxPlace) and the pay of
    // characters 0..250, a byte each.
    static constexpr size_t BLOCK_SIZE = 256;
    static constexpr size_t TAX_BLOCK = 267;
    static constexpr size_t PAY_BLOCK = 523;
};
static_assert(TurnHeader::TAX_BLOCK + TurnHeader::BLOCK_SIZE == TurnHeader::PAY_BLOCK);
static_assert(TurnHeader::PAY_BLOCK + TurnHeader::BLOCK_SIZE == kHeaderSize);
static_assert(kCharacterSlots <= static_cast<int>(TurnHeader::BLOCK_SIZE));

// A field's value: a byte as 0..255, a word as a signed 16-bit value.  The header must hold it.
constexpr int headerValue(std::span<const uint8_t> header, HeaderField field)
{
    if (field.size == 1)
        return header[field.offset];
    return static_cast<int16_t>(static_cast<uint16_t>(header[field.offset] | (header[field.offset + 1] << 8)));
}

// Puts the low 8 or 16 bits of `value` into a field.
constexpr void putHeaderValue(std::span<uint8_t> header, HeaderField field, int value)
{
    const auto bits = static_cast<uint16_t>(value);
    header[field.offset] = static_cast<uint8_t>(bits & 0xFF);
    if (field.size == 2)
        header[field.offset + 1] = static_cast<uint8_t>(bits >> 8);
}

// A due year outside these is how a file still in the moderator's encoded form shows itself; the
// program does not decode such a file, it refuses it.
inline constexpr int kFirstDueYear = 1989;
inline constexpr int kLastDueYear = 2089;
constexpr bool stillEncoded(int dueYear) { return dueYear < kFirstDueYear || dueYear > kLastDueYear; }

// ---- the sections ---------------------------------------------------------------------------

// The parts of the file in file order.  The numbers are the ones the fixture writer's records
// and docs/FILE-FORMATS.md use; the trailer (17) has parts of its own, TrailerPart.
enum class TurnSection {
    Header = 0,
    CharacterNames = 1,  // M strings
    CharacterRecords,    // until LIST_END
    LocatedCharacters,   // until LIST_END: number, x, y
    Races,               // M + 1 bytes
    Statuses,            // M + 1 bytes
    KingdomBytes,        // K bytes: gender codes
    OwnKingdomWord,      // one word
    Titles,              // K counted slots of kKingdomTextSlot bytes
    SecondNames,         // K counted slots of kKingdomTextSlot bytes
    Provinces,           // until LIST_END
    Features,            // until LIST_END
    Items,               // until itemListEnd(fileRevision)
    Armies,              // one record per army number below the header's count, but 255
    Discoveries,         // until LIST_END: number, string
    OwnKingdomBlock,     // fixed, see VersionLayout
    EndMarker,           // MARKER_END expected
    Trailer,             // optional: present when bytes follow the end marker
};

// The parts of the trailer, in file order.  Each of the last three is announced by its marker.
enum class TrailerPart {
    ArmyTypes = 1,   // two bytes for every province of the header's region, x outer, y inner
    FirstMarker,     // MARKER_KINGDOM_LIST announces a list of (character, kingdom) pairs
    SecondMarker,    // read whatever the first one was
    AbilityGrants,   // MARKER_ABILITY_GRANTS: kSkillCount x kAbilityLevels bytes
    IslandTerrains,  // MARKER_ISLANDS: a byte for every province of the map, x outer, y inner
    Heraldry,        // MARKER_HERALDRY: kingdom byte and a heraldry record, again and again
};

// The name under which the fixture writer marks where a section or trailer part begins.
constexpr std::string_view sectionName(TurnSection section)
{
    switch (section) {
    case TurnSection::Header: return "header";
    case TurnSection::CharacterNames: return "character names";
    case TurnSection::CharacterRecords: return "character records";
    case TurnSection::LocatedCharacters: return "located characters";
    case TurnSection::Races: return "races";
    case TurnSection::Statuses: return "statuses";
    case TurnSection::KingdomBytes: return "kingdom bytes";
    case TurnSection::OwnKingdomWord: return "own kingdom word";
    case TurnSection::Titles: return "titles";
    case TurnSection::SecondNames: return "second names";
    case TurnSection::Provinces: return "provinces";
    case TurnSection::Features: return "features";
    case TurnSection::Items: return "items";
    case TurnSection::Armies: return "armies";
    case TurnSection::Discoveries: return "discoveries";
    case TurnSection::OwnKingdomBlock: return "own kingdom block";
    case TurnSection::EndMarker: return "end marker";
    case TurnSection::Trailer: return "trailer";
    }
    return {};
}
constexpr std::string_view sectionName(TrailerPart part)
{
    switch (part) {
    case TrailerPart::ArmyTypes: return "trailer army types";
    case TrailerPart::FirstMarker: return "trailer first marker";
    case TrailerPart::SecondMarker: return "trailer second marker";
    case TrailerPart::AbilityGrants: return "ability grants";
    case TrailerPart::IslandTerrains: return "island terrains";
    case TrailerPart::Heraldry: return "heraldry record";
    }
    return {};
}

// The markers: the end of the sections and the announcements of the trailer's parts.
inline constexpr int16_t MARKER_END = 16001;
inline constexpr int16_t MARKER_KINGDOM_LIST = 16004;
inline constexpr int16_t MARKER_ABILITY_GRANTS = 16005;
inline constexpr int16_t MARKER_ISLANDS = 16006;
inline constexpr int16_t MARKER_HERALDRY = 16007;

// ---- what the format version and the file revision change ------------------------------------

// Everything that format version 4 changed in the sections.  Versions below 4 have the small
// layout, 4 and later the wide one.  The number of character slots M changes with the version
// too, and with the variant: capacityLimits(formatVersion, variant).maxCharacters.
struct VersionLayout {
    int kingdomSlots;             // K: kingdoms of sections 6, 8, 9 and of the relations
    bool wideOrderParams;         // order parameters are words (else bytes)
    bool packedTaxBlock;          // a tax nibble per province by row (else a byte by column)
    size_t kingdomBlockLongSize;  // the opaque long of the own kingdom block: 4 bytes (else 2)

    bool operator==(const VersionLayout&) const = default;
};

constexpr VersionLayout versionLayout(int formatVersion)
{
    if (formatVersion < 4)
        return {.kingdomSlots = 12, .wideOrderParams = false, .packedTaxBlock = false, .kingdomBlockLongSize = 2};
    return {.kingdomSlots = 33, .wideOrderParams = true, .packedTaxBlock = true, .kingdomBlockLongSize = 4};
}

// The byte that ends the item section: LIST_END, or 92 in files before revision 13 (where an
// item numbered 254 is an item like any other).
inline constexpr uint8_t LIST_END = 254;
inline constexpr int kItemListEndRevision = 13;
inline constexpr uint8_t OLD_ITEM_LIST_END = 92;
constexpr uint8_t itemListEnd(int fileRevision)
{
    return fileRevision < kItemListEndRevision ? OLD_ITEM_LIST_END : LIST_END;
}

// ---- the tax block --------------------------------------------------------------------------

// Where province (x, y)'s tax lies in the tax block.  In the small layout a byte per province,
// nine to a column (rows 0..8) from column 0 on: byte 9x + y.  In the wide layout a nibble per
// province, sixteen bytes to a row after sixteen leading bytes: byte 16 + 16y + x/2, the even
// column in the low nibble.
struct TaxPlace {
    enum class Part { Byte, LowNibble, HighNibble };
    size_t byte = 0;
    Part part = Part::Byte;
};
inline constexpr int kSmallTaxRows = 9;

// None when the place lies outside the block.
constexpr std::optional<TaxPlace> taxPlace(const VersionLayout& layout, int x, int y)
{
    if (x < 0 || y < 0)
        return std::nullopt;
    TaxPlace place;
    if (layout.packedTaxBlock) {
        place.byte = static_cast<size_t>(16 + 16 * y + x / 2);
        place.part = x % 2 == 0 ? TaxPlace::Part::LowNibble : TaxPlace::Part::HighNibble;
    } else {
        place.byte = static_cast<size_t>(kSmallTaxRows * x + y);
    }
    if (place.byte >= TurnHeader::BLOCK_SIZE)
        return std::nullopt;
    return place;
}

constexpr uint8_t taxAt(std::span<const uint8_t> block, const TaxPlace& place)
{
    const uint8_t b = block[place.byte];
    switch (place.part) {
    case TaxPlace::Part::LowNibble: return b & 0x0F;
    case TaxPlace::Part::HighNibble: return b >> 4;
    case TaxPlace::Part::Byte: break;
    }
    return b;
}

constexpr void putTax(std::span<uint8_t> block, const TaxPlace& place, uint8_t tax)
{
    uint8_t& b = block[place.byte];
    switch (place.part) {
    case TaxPlace::Part::LowNibble: b = static_cast<uint8_t>((b & 0xF0) | (tax & 0x0F)); return;
    case TaxPlace::Part::HighNibble: b = static_cast<uint8_t>((b & 0x0F) | ((tax & 0x0F) << 4)); return;
    case TaxPlace::Part::Byte: b = tax; return;
    }
}

// The header's region cut to the map: the provinces the sections describe.
struct MapRegion {
    int xFrom, xTo, yFrom, yTo;
};
constexpr MapRegion mapRegion(int xFirst, int xLast, int yFirst, int yLast)
{
    return {std::max(xFirst, 0), std::min(xLast, kMapColumns - 1), std::max(yFirst, 0), std::min(yLast, kMapRows - 1)};
}

// Calls visit(x, y, place) for every province whose tax the block holds.  The small layout holds
// rows 0..8 of column 0 and of the region's columns (column 0 twice when the region begins there);
// the wide layout the provinces of the region.
template <typename Visit>
void forEachTaxedProvince(const VersionLayout& layout, const MapRegion& region, Visit visit)
{
    if (layout.packedTaxBlock) {
        for (int x = region.xFrom; x <= region.xTo; ++x)
            for (int y = region.yFrom; y <= region.yTo; ++y)
                if (std::optional<TaxPlace> place = taxPlace(layout, x, y))
                    visit(x, y, *place);
        return;
    }
    auto column = [&](int x) {
        for (int y = 0; y < kSmallTaxRows; ++y)
            if (std::optional<TaxPlace> place = taxPlace(layout, x, y))
                visit(x, y, *place);
    };
    column(0);
    for (int x = region.xFrom; x <= region.xTo; ++x)
        column(x);
}

// ---- inside the records ---------------------------------------------------------------------

// Titles and second names of the kingdoms: counted slots of 16 bytes.
inline constexpr size_t kKingdomTextSlot = 16;

// A province record's ownership marker: the reading kingdom's number (tax and army types follow),
// PROVINCE_OWNER_FOLLOWS (the owner's number follows) or anything else (nothing follows).
inline constexpr uint8_t PROVINCE_OWNER_FOLLOWS = 255;

// Items of kinds 70..91 carry a charges byte after their kind.
constexpr bool itemHasCharges(int kind) { return kind > 69 && kind < 92; }

// Army number 255 has no record in the army section.  An army whose place byte is
// ARMY_NOT_PLACED has no place, and its record ends there.
inline constexpr int ARMY_WITHOUT_RECORD = 255;
inline constexpr uint8_t ARMY_NOT_PLACED = NONE_REF;

// The list after MARKER_KINGDOM_LIST ends with this character number.
inline constexpr uint8_t KINGDOM_LIST_END = 255;

// The motto of a heraldry record arrives as a counted slot of 61 bytes at HERALDRY_MOTTO.
inline constexpr size_t kMottoSlotSize = 61;
static_assert(HERALDRY_MOTTO + kMottoSlotSize == kHeraldryRecordSize);

}  // namespace marl
