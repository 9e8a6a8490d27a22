#pragma once
// The earlier turns of the sample game and the results texts of other kings: turns 1 to 4 of
// Dunmere (XK12T1.K3 .. XK12T4.K3 with their results texts), the heroes a little elsewhere each
// turn, and the printed results of three other kings for turns 1 to 5 with their general
// intelligence reports, so that the hero-movement analysis and Find in Files have a history.
#include <functional>
#include <string>

#include "samples/SampleWorld.h"
#include "tests/support/TurnFileWriter.h"

namespace marl::sample {

// Writes every file through `write(fileName, bytes)`; false as soon as one write fails.
bool writeSampleHistory(const SampleWorld& world, const marl::testing::TurnFileDescription& currentTurn,
                        const std::function<bool(const std::string&, const std::string&)>& write);

}  // namespace marl::sample
