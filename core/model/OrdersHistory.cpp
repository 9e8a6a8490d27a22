/*
 * Keeps a private copy of the orders beside the list of steps and finds changes by comparing the
 * document with it. record turns the differences into a step, absorb takes them in without one,
 * and undo and redo write a step's before or after values into both the document and the copy.
 * position_ counts the steps now in effect, so the steps from that index on are those redo can
 * apply. A reset comes first, since until then the copy is blank.
 */
#include "core/model/OrdersHistory.h"

#include <algorithm>

#include "core/model/GameDocument.h"

namespace marl {

namespace {

bool validKing(const GameDocument& doc) { return doc.kingNumber >= 0 && doc.kingNumber < kKingdomSlots; }

// The history's text slots: the kingdom's message slots and, after them, the comments to the
// moderator.
template <typename Doc>
auto& textOfSlot(Doc& doc, size_t s)
{
    // With 10 message slots, slots 0 to 9 are messages and slot 10 is the comments; messages_ is
    // indexed the same way.
    return s < doc.kingdomMessages.size() ? doc.kingdomMessages[s] : doc.movesComments;
}

}  // namespace

KingdomOrders captureKingdomOrders(const GameDocument& doc)
{
    KingdomOrders o;
    // Without a valid king the result is all defaults, so two such captures compare equal and no
    // kingdom change is recorded.
    if (!validKing(doc))
        return o;
    const Kingdom& kingdom = doc.kingdom(doc.kingNumber);
    const Character& king = doc.character(doc.kingNumber);
    o.treatMask = kingdom.treatMask;
    o.breakMask = kingdom.breakMask;
    o.vote = kingdom.vote;
    o.genderCode = kingdom.genderCode;
    o.title = kingdom.title;
    o.kingName = king.name;
    o.skills = king.skills;
    o.modifiedSkills = king.modifiedSkills;
    o.temperament = king.temperament;
    return o;
}

void restoreKingdomOrders(GameDocument& doc, const KingdomOrders& o)
{
    if (!validKing(doc))
        return;
    Kingdom& kingdom = doc.kingdom(doc.kingNumber);
    Character& king = doc.character(doc.kingNumber);
    kingdom.treatMask = o.treatMask;
    kingdom.breakMask = o.breakMask;
    kingdom.vote = o.vote;
    kingdom.genderCode = o.genderCode;
    kingdom.title = o.title;
    king.name = o.kingName;
    king.skills = o.skills;
    king.modifiedSkills = o.modifiedSkills;
    king.temperament = o.temperament;
}

// A limit of 0 would make record erase the step it has just added.
OrdersHistory::OrdersHistory(size_t limit) : limit_(std::max<size_t>(limit, 1)) {}

void OrdersHistory::reset(const GameDocument& doc)
{
    // Empties steps_ and plans_ first, so absorb has nothing to strip and only fills the copies.
    resetNew(doc);
    absorb(doc);
}

void OrdersHistory::resetNew(const GameDocument& doc)
{
    steps_.clear();
    position_ = 0;
    saved_ = 0;
    plans_.clear();
    messages_.clear();
    kingdom_ = captureKingdomOrders(doc);
    notes_ = doc.notes;
}

void OrdersHistory::absorb(const GameDocument& doc)
{
    // A plan the change replaced (a merge clears the plans of characters the player cannot
    // place) is no longer the one the recorded steps changed: taking it back or forward would
    // bring back orders the change removed, so those steps forget it.
    for (size_t c = 0; c < plans_.size() && c < doc.orderTable.size(); ++c) {
        if (doc.orderTable[c] == plans_[c])
            continue;
        // A step left without plans stays in the list, so position_ and saved_ keep their meaning.
        for (OrdersStep& step : steps_)
            std::erase_if(step.plans, [c](const PlanChange& change) { return change.character == static_cast<int>(c); });
    }
    plans_.assign(doc.orderTable.begin(), doc.orderTable.end());
    kingdom_ = captureKingdomOrders(doc);
    messages_.assign(doc.kingdomMessages.begin(), doc.kingdomMessages.end());
    // The comments go last, at the index textOfSlot expects.
    messages_.push_back(doc.movesComments);
    notes_ = doc.notes;
}

bool OrdersHistory::record(const GameDocument& doc, std::string_view name, Hint hint)
{
    // A history that was never reset compares with empty plans and messages.
    plans_.resize(doc.orderTable.size());
    messages_.resize(doc.kingdomMessages.size() + 1);
    OrdersStep step;
    step.name = name;
    step.hint = hint;
    for (size_t c = 0; c < doc.orderTable.size(); ++c) {
        if (doc.orderTable[c] == plans_[c])
            continue;
        step.plans.push_back({static_cast<int>(c), plans_[c], doc.orderTable[c]});
        plans_[c] = doc.orderTable[c];
    }
    KingdomOrders kingdom = captureKingdomOrders(doc);
    if (!(kingdom == kingdom_)) {
        step.kingdomBefore = kingdom_;
        step.kingdomAfter = kingdom;
        kingdom_ = kingdom;
    }
    for (size_t s = 0; s < messages_.size(); ++s) {
        const std::string& now = textOfSlot(doc, s);
        if (now == messages_[s])
            continue;
        step.messages.push_back({static_cast<int>(s), messages_[s], now});
        messages_[s] = now;
    }
    if (!(doc.notes == notes_)) {
        step.notesBefore = notes_;
        step.notesAfter = doc.notes;
        notes_ = doc.notes;
    }
    if (step.empty())
        return false;

    // Drops the undone steps: with 3 steps and position_ 1, steps 1 and 2 go and the new one
    // becomes step 1.
    steps_.resize(position_);
    if (saved_ && *saved_ > position_)
        saved_.reset();  // the saved orders were undone and are now out of reach
    steps_.push_back(std::move(step));
    ++position_;
    if (steps_.size() > limit_) {
        steps_.erase(steps_.begin());
        // Positions shift down with the oldest step gone: a saved position of 3 becomes 2, while 0
        // can no longer be reached and is forgotten.
        --position_;
        if (saved_)
            saved_ = *saved_ == 0 ? std::nullopt : std::optional<size_t>(*saved_ - 1);
    }
    return true;
}

std::string OrdersHistory::undoName() const { return canUndo() ? steps_[position_ - 1].name : std::string(); }

std::string OrdersHistory::redoName() const { return canRedo() ? steps_[position_].name : std::string(); }

void OrdersHistory::apply(GameDocument& doc, const OrdersStep& step, bool forward)
{
    for (const PlanChange& change : step.plans) {
        const PhasePlan& plan = forward ? change.after : change.before;
        auto c = static_cast<size_t>(change.character);
        doc.orderTable[c] = plan;
        // The copy must follow the document, or the next record would take the undo itself for a
        // new change.
        plans_[c] = plan;
    }
    if (step.kingdomBefore && step.kingdomAfter) {
        kingdom_ = forward ? *step.kingdomAfter : *step.kingdomBefore;
        // Base and modified skills are both in the snapshot, so nothing has to be recomputed here.
        restoreKingdomOrders(doc, kingdom_);
    }
    for (const MessageChange& change : step.messages) {
        auto s = static_cast<size_t>(change.slot);
        messages_[s] = forward ? change.after : change.before;
        textOfSlot(doc, s) = messages_[s];
    }
    if (step.notesBefore && step.notesAfter) {
        notes_ = forward ? *step.notesAfter : *step.notesBefore;
        doc.notes = notes_;
    }
}

const OrdersStep* OrdersHistory::undo(GameDocument& doc)
{
    if (!canUndo())
        return nullptr;
    // From position_ 3 this goes to 2 and reverts step 2; redo applies step 2 and then moves to 3.
    // The returned pointer leads into steps_, so a later record or reset can invalidate it.
    const OrdersStep& step = steps_[--position_];
    apply(doc, step, false);
    return &step;
}

const OrdersStep* OrdersHistory::redo(GameDocument& doc)
{
    if (!canRedo())
        return nullptr;
    const OrdersStep& step = steps_[position_++];
    apply(doc, step, true);
    return &step;
}

}  // namespace marl
