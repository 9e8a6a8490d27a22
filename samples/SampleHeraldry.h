#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "core/model/GameDocument.h"

namespace marl::sample {

// Packs a 32 x 28 one-bit pattern and the quadrant colours into a heraldry record.
HeraldryRecord makeHeraldry(bool (*pattern)(int row, int column), const uint8_t foreground[4],
                            const uint8_t background[4], bool pointFlag, const char* motto);

// The kingdoms whose heraldry the sample turn file carries.
std::vector<std::pair<int, HeraldryRecord>> sampleHeraldry();

}  // namespace marl::sample
