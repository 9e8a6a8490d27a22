#pragma once
// The records of a character's orders for the coming turn: five phases, each one Order, plus the
// special encounter plan.  Lists and nested plans belong to their order and are copied deeply, so
// no two phases (and no two documents) ever share one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace marl {

inline constexpr int kPhaseCount = 5;
inline constexpr int32_t EMPTY_ACTION = 19;

struct ListEntry {
    int16_t value = 0;
    int16_t param = 0;
    std::string text;  // only for a Say step of an encounter plan

    bool operator==(const ListEntry&) const = default;
};

enum ListKind : uint8_t {
    LIST_NONE = 255,
    LIST_ARMY_NUMBERS = 0,
    LIST_ARMY_TYPES = 1,
    LIST_ENCOUNTER = 2,
    LIST_EXTRA_BYTE = 3,
};

struct PhasePlan;

struct Order {
    int32_t action = EMPTY_ACTION;
    int16_t target = 0;
    int16_t param2 = 0;
    uint8_t listKind = LIST_NONE;
    std::vector<ListEntry> list;
    std::unique_ptr<PhasePlan> nestedPlan;
    uint8_t extra = 0;

    Order() = default;
    Order(const Order& other);
    Order& operator=(const Order& other);
    Order(Order&&) noexcept = default;
    Order& operator=(Order&&) noexcept = default;
    ~Order();

    bool operator==(const Order& other) const;
};

struct PhasePlan {
    int8_t firstPhase = -1;
    int8_t lastPhase = -1;
    std::vector<ListEntry> specialPlan;
    Order orders[kPhaseCount];
    int32_t startX = 0;
    int32_t startY = 0;

    bool initialised() const { return !(firstPhase == -1 && lastPhase == -1); }
    bool operator==(const PhasePlan& other) const;
};

}  // namespace marl
