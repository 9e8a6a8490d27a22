#pragma once
// The order an edit of one phase starts from when a map command opens the Enter Moves dialog
// with a preset (Search of the dropped-on feature, Recruit led by the character itself, ...).
#include <cstdint>

namespace marl {

struct OrderPreset {
    int32_t action = 0;
    int16_t target = 0;
    int16_t param2 = 0;
};

}  // namespace marl
