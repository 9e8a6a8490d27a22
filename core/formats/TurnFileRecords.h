#pragma once
// Records whose layout the player's turn file and an ally's file share.  Reading a record is one
// thing; what is stored from it differs (the turn-file reader stores it, the ally merge fills in
// what the document does not know), so these only read.
#include "core/model/GameDocument.h"
#include "core/model/PhasePlan.h"
#include "core/support/ByteReader.h"

namespace marl {

// Markers of the optional trailer sections and the end of a list of records.
inline constexpr int16_t MARKER_END = 16001;
inline constexpr int16_t MARKER_KINGDOM_LIST = 16004;
inline constexpr int16_t MARKER_ABILITY_GRANTS = 16005;
inline constexpr int16_t MARKER_ISLANDS = 16006;
inline constexpr int16_t MARKER_HERALDRY = 16007;
inline constexpr uint8_t LIST_END = 254;

// What reading a turn file, or an ally's, tells the player when it goes wrong.
inline constexpr const char* kStillEncoded = "The data file appears to still be encoded";
inline constexpr const char* kPrematureEnd =
    "Problem Reading XK File\r\nPremature End Of File encountered\r\nSome information may be missing";

// The rest of a character record after its number: the character's fields into `rec` and its
// orders (actions, targets, parameters, first and last phase) into `plan`.  Parameters are words
// from format version 4 on, bytes before.
void readCharacterRecord(ByteReader& in, bool wideParams, Character& rec, PhasePlan& plan);

// The rest of a feature record after its number; the feature counts as reported.
Feature readFeatureRecord(ByteReader& in);

// A province record after its column.  The marker byte says whose the province is: the
// reading kingdom's own (`ownMarker`: tax and army types follow), another's (255: the owner
// follows) or nobody's.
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
    bool ownerGiven() const { return marker == 255; }
};
ProvinceRecord readProvinceRecord(ByteReader& in, uint8_t ownMarker);

// The kingdom block: two opaque bytes, the relations to every kingdom slot, the vote, the words
// the moves file writes back, and the treaty masks (read past: this turn's orders start empty).
// The long word is two bytes before format version 4, four from then on.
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
KingdomBlockRecord readKingdomBlock(ByteReader& in, int formatVersion, int kingdomSlots);

}  // namespace marl
