#pragma once
// What every turn file of the sample game shares, whoever's turn it is: the header of game 12's
// turn 5 seen by `king`, and the kings' names, titles, second names, gender, race and status.
#include "samples/SampleWorld.h"
#include "tests/support/TurnFileWriter.h"

namespace marl::sample {

marl::testing::TurnFileDescription sampleTurnHeader(const SampleWorld& world, int king);

}  // namespace marl::sample
