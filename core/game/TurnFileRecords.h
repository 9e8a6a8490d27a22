#pragma once
// Records whose layout the player's turn file and an ally's file share.  Reading a record is one
// thing; what is stored from it differs (the turn-file reader stores it, the ally merge fills in
// what the document does not know), so these only read.
#include "core/game/CMarlDoc.h"
#include "core/orders/PhasePlan.h"
#include "core/support/ByteReader.h"

namespace marl {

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

}  // namespace marl
