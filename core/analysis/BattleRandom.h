#pragma once
// The battle simulation's random numbers: a 32-bit linear congruential generator whose outputs
// are 15 bits wide.  Seeded by the caller (the time in seconds, or a seed given for a repeatable
// run), so a seed always gives the same battle.
#include <cstdint>

namespace marl {

class BattleRandom {
public:
    explicit BattleRandom(uint32_t seed) : state_(seed) {}

    // The next raw output, 0..32767.
    int next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }
    // A number in low..high (high >= low).
    int between(int low, int high) { return low + next() % (high - low + 1); }

    uint32_t state() const { return state_; }

private:
    uint32_t state_;
};

}  // namespace marl
