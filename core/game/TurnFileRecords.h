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

}  // namespace marl
