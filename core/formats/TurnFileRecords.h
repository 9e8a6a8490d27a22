#pragma once
// Records whose layout the player's turn file and an ally's file share.  Reading a record is one
// thing; what is stored from it differs (the turn-file reader stores it, the ally merge fills in
// what the document does not know), so these only read.
#include "core/formats/TurnFileLayout.h"
#include "core/model/GameDocument.h"
#include "core/model/PhasePlan.h"
#include "core/support/ByteReader.h"

namespace marl {

class GameDocument;

class UserInterface;

// What reading a turn file, or an ally's, tells the player when it goes wrong.
inline constexpr const char* kStillEncoded = "The data file appears to still be encoded";
inline constexpr const char* kPrematureEnd =
    "Problem Reading XK File\r\nPremature End Of File encountered\r\nSome information may be missing";

// The date check of a header: true, with the player told, when `dueYear` shows the file still
// encoded (stillEncoded).
bool refuseStillEncoded(UserInterface& ui, int dueYear);

// The size check of a turn file: true, with the player told, when the file at `path` (`size`
// bytes) is too short to hold the header and so is no turn at all (an empty download).
bool refuseHeaderShort(UserInterface& ui, size_t size, const std::string& path);

// The rest of a character record after its number: the character's fields into `rec` and its
// orders (actions, targets, parameters, first and last phase) into `plan`.  Parameters are words
// in the wide layout, bytes in the small one.
void readCharacterRecord(ByteReader& in, const VersionLayout& layout, Character& rec, PhasePlan& plan);

// The rest of a feature record after its number; the feature counts as reported.
Feature readFeatureRecord(ByteReader& in);

// A province record after its column.  The marker byte says whose the province is: the
// reading kingdom's own (`ownMarker`: tax and army types follow), another's
// (PROVINCE_OWNER_FOLLOWS: the owner follows) or nobody's.
struct ProvinceRecord {
    int y = 0;
    std::string_view name;
    int32_t terrain = 0;
    int32_t race = 0;
    uint16_t flags = 0;
    uint8_t infoLevel = 0;
    uint8_t marker = 0;
    uint8_t tax = 0;
    uint8_t owner = NONE_REF;
    int32_t armyType0 = 0;
    int32_t armyType1 = 0;

    bool own(uint8_t ownMarker) const { return marker == ownMarker; }
    bool ownerGiven() const { return marker == PROVINCE_OWNER_FOLLOWS; }
};
ProvinceRecord readProvinceRecord(ByteReader& in, uint8_t ownMarker);

// The rest of an item record after its number.  `charges` is read only for the kinds that carry
// it (itemHasCharges); the name is the treasure name of the item's kind.
struct ItemRecord {
    int32_t kind = 0;
    bool hasCharges = false;
    int16_t charges = 1;
    int16_t holder = 0;
    std::string_view name;
};
ItemRecord readItemRecord(ByteReader& in);

// An army record (the army's number is its place in the section): race, type, experience and
// status, then the column; an army not placed ends there, a placed one gives its row, its leader
// and its status again.
struct ArmyRecord {
    int32_t race = 0;
    int32_t type = 0;
    int32_t experience = 0;
    int32_t firstStatus = 0;
    bool placed = false;
    uint8_t x = 0;
    uint8_t y = 0;
    uint8_t leader = 0;
    int32_t status = 0;
};
ArmyRecord readArmyRecord(ByteReader& in);

// The kingdom sections: every kingdom slot's gender code, the reading kingdom's own word, every
// slot's title and second name.  The names go into the document's kingdoms; the word is
// returned.
int16_t readKingdomSections(ByteReader& in, const VersionLayout& layout, GameDocument& doc);

// The trailer's list of characters and their kingdoms up to its end byte, into the characters.
void readKingdomList(ByteReader& in, GameDocument& doc);

// The sage discoveries' section up to its end marker: each names a discovery and adds
// `knownBit` (the kingdom that knows it) to it; numbers beyond the table are read past.
void readDiscoveryList(ByteReader& in, GameDocument& doc, uint32_t knownBit);

// The kingdom block: two opaque bytes, the relations to every kingdom slot, the vote, the words
// the moves file writes back, and the treaty masks (read past: this turn's orders start empty).
// The long word has the layout's kingdomBlockLongSize.
struct KingdomBlockRecord {
    std::array<uint8_t, 2> opaque{};
    std::span<const uint8_t> relations;
    uint16_t vote = 0;
    int16_t word0 = 0;
    uint16_t word1 = 0;
    int32_t opaqueLong = 0;
    uint16_t word2 = 0;

    // Stores the block's words into the kingdom, with empty treaty masks.
    void storeInto(Kingdom& k) const;
};
KingdomBlockRecord readKingdomBlock(ByteReader& in, const VersionLayout& layout);

}  // namespace marl
