#pragma once
// The sample game seen from an ally's side: Brightwater (kingdom 1), allied with Dunmere, sends
// its turn-result file of the same turn and an auxiliary file of what it knows of the provinces.
#include <string>

#include "samples/SampleWorld.h"
#include "tests/support/TurnFileWriter.h"

namespace marl::sample {

inline constexpr int kAllyKing = 1;

// The ally's turn-result file XK12T5.K1, from the same world.
marl::testing::TurnFileDescription buildAllyTurn(const SampleWorld& world);

// The ally's auxiliary file AUX12.K1 (CR LF lines), as the ally's own Save Aux Info writes it.
std::string buildAllyAuxText(const SampleWorld& world);

}  // namespace marl::sample
