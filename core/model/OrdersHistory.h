#pragma once
// The undo history of one document's orders.
//
// A step holds what one change of the orders touched, as it was before and after: the plans of
// the characters it changed (deep copies, nested plans and lists included), the kingdom-level
// orders of the player's kingdom (treaty masks, vote, the new king's definition), the message
// slots, the comments to the moderator (as one more slot, after the messages) and the player's
// notes.  The history keeps a copy of the orders as they stood after its last step; recording
// compares the document with that copy, so a change is recorded by naming it once it is made,
// and what changed between two steps without being named is taken into the next one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Hint.h"
#include "core/model/PhasePlan.h"
#include "core/model/PlayerNotes.h"
#include "core/support/Text.h"

namespace marl {

class GameDocument;

// The orders the player's kingdom gives as a whole, and the king a dead king's player defines.
struct KingdomOrders {
    uint32_t treatMask = 0;
    uint32_t breakMask = 0;
    uint16_t vote = 0;
    uint8_t genderCode = 0;
    FixedText<16> title;
    FixedText<16> kingName;
    std::array<uint8_t, 16> skills{};
    std::array<uint8_t, 16> modifiedSkills{};
    int32_t temperament = 0;

    bool operator==(const KingdomOrders&) const = default;
};

KingdomOrders captureKingdomOrders(const GameDocument& doc);
// Nothing happens for a document whose king number names no kingdom.
void restoreKingdomOrders(GameDocument& doc, const KingdomOrders& orders);

struct PlanChange {
    int character = 0;
    PhasePlan before;
    PhasePlan after;
};

struct MessageChange {
    int slot = 0;
    std::string before;
    std::string after;
};

struct OrdersStep {
    std::string name;   // "Move of Tobin Reed"
    Hint hint = Hint::Orders;  // the update hint the change was sent with
    std::vector<PlanChange> plans;
    std::optional<KingdomOrders> kingdomBefore;  // both set when the kingdom-level orders changed
    std::optional<KingdomOrders> kingdomAfter;
    std::vector<MessageChange> messages;
    std::optional<PlayerNotes> notesBefore;  // both set when the player's notes changed
    std::optional<PlayerNotes> notesAfter;

    bool empty() const { return plans.empty() && !kingdomBefore && messages.empty() && !notesBefore; }
};

class OrdersHistory {
public:
    static constexpr size_t kDefaultLimit = 500;

    explicit OrdersHistory(size_t limit = kDefaultLimit);

    // Forgets every step: the document's orders as they are now are the saved state.
    void reset(const GameDocument& doc);
    // The same for a new document, whose plans and messages are all still empty: the history's
    // copies of them stay empty, which stands for that (a step fills them in).
    void resetNew(const GameDocument& doc);

    // Records what changed since the last step as the step `name`.  False, and nothing recorded,
    // when nothing did.  Steps that were undone are dropped; beyond the limit the oldest goes.
    bool record(const GameDocument& doc, std::string_view name, Hint hint);

    // Takes what changed since the last step into the history's copy without a step: a change
    // that is no order of the player's (a merge) and is neither undone nor part of the next step.
    // The recorded steps forget the plans it replaced.
    void absorb(const GameDocument& doc);

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < steps_.size(); }
    // The names of the step Undo and Redo would take back or do again; empty when there is none.
    std::string undoName() const;
    std::string redoName() const;

    // Puts the orders of before the last step back into the document (after the next one, for
    // redo).  Returns that step, or null when there is none.  The caller rebuilds and notifies.
    const OrdersStep* undo(GameDocument& doc);
    const OrdersStep* redo(GameDocument& doc);

    // The orders as they are at this point of the history are those of the file on disk.
    void markSaved() { saved_ = position_; }
    bool atSavedState() const { return saved_ && *saved_ == position_; }

    size_t size() const { return steps_.size(); }
    size_t position() const { return position_; }
    const std::vector<OrdersStep>& steps() const { return steps_; }

private:
    void apply(GameDocument& doc, const OrdersStep& step, bool forward);

    size_t limit_;
    std::vector<OrdersStep> steps_;
    size_t position_ = 0;
    // The position whose orders were saved last; none when the steps leading there were dropped.
    std::optional<size_t> saved_ = 0;

    // The orders after the last step (or as reset).
    std::vector<PhasePlan> plans_;
    KingdomOrders kingdom_;
    PlayerNotes notes_;
    std::vector<std::string> messages_;
};

}  // namespace marl
