#pragma once
// Turn files of two allies of game 12, turn 5: the player (kingdom 3) and an ally (kingdom 7 by
// default), made so that every storing rule of a merge decides something.  The comments in
// AllyFixtures.cpp say what each record is there for.
#include "tests/support/TurnFileWriter.h"

namespace marl::testing {

// Kingdom 3's own turn.
TurnFileDescription playerTurnForMerge();

// The ally's turn of the same game and turn, seen from the ally's side.  It also carries records
// with numbers outside their tables (and an over-long province name), each followed by a record
// that must still be read.
TurnFileDescription allyTurnForMerge(uint8_t ally = 7);

}  // namespace marl::testing
