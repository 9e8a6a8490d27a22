#pragma once
// Documents with orders for the moves-file tests, benchmark and fuzzer: a kingdom whose
// characters hold full plans of every kind, with lists, nested plans, Say texts and messages.
#include "core/model/GameDocument.h"

namespace marl::testing {

// Kingdom 3 of twelve, format version 5, turn 5; characters 12.. (`heroes` of them) serve it;
// items 41..43 carry Charm, Illusory Terrain and no spell.
void prepareMovesKingdom(GameDocument& doc, int heroes);
// Gives the king and every hero a plan of five phases (the kinds rotating from one character to
// the next), a special plan, and fills three message slots.
void fillFullPlans(GameDocument& doc);

}  // namespace marl::testing
