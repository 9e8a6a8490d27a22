#include "core/orders/OrderValidation.h"

#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

// Returns false so that a check can show its message and fail in one statement.
bool refuse(UserInterface& ui, const std::string& text)
{
    ui.messageBox(text, kOrderEntryCaption, MessageIcon::Exclamation, MessageButtons::Ok);
    return false;
}

}  // namespace

bool validateSpellTarget(const GameDocument& doc, int spell, int q, UserInterface& ui)
{
    const SpellInfo& info = spellInfo(spell);
    // A spell that is no action spell passes here without a look at its target. Cast has refused
    // such spells before calling; Use has not, so an item with such a spell is accepted whatever
    // its target.
    if (!info.action)
        return true;
    switch (info.target) {
    case SpellTarget::Character:
        // The number equal to characterCount is accepted too, even where it lies outside the first
        // range.
        if ((q >= 0 && q < doc.maxCharacters) || q == doc.characterCount)
            return true;
        return refuse(ui, format("The target of your %s spell is not a valid character", info.name));
    case SpellTarget::Province: {
        // A province number is x * radix + y: with a radix of 50, 703 is x 14, y 3. Both parts are
        // then held against the map's bounds.
        int radix = doc.orderRadix();
        int x = q / radix;
        int y = q % radix;
        if (q >= 0 && x >= doc.xFirst && x <= doc.xLast && y >= doc.yFirst && y <= doc.yLast)
            return true;
        return refuse(ui, format("The target of your %s spell is not a valid province", info.name));
    }
    case SpellTarget::Feature:
        if (q >= 0 && q < doc.featureCount)
            return true;
        return refuse(ui, format("The target of your %s spell is not a valid feature/object", info.name));
    case SpellTarget::Item:
        // Locate Object looks for an item: any item number the game can have, not a feature.
        if (q >= 1 && q < kItemSlots)
            return true;
        return refuse(ui, format("The target of your %s spell is not a valid feature/object", info.name));
    case SpellTarget::None:
        break;
    }
    return true;
}

bool validateOrder(const GameDocument& doc, const Order& order, UserInterface& ui)
{
    switch (order.action) {
    case ACTION_SEARCH:
    case ACTION_ENCOUNTER:
    case ACTION_PURSUE:
        if (order.list.empty())
            return refuse(ui, "You must specify an encounter plan for Search/Pursue/Encounter actions");
        // Our own: a Search without a feature (a province that has none) would reach the moves
        // file as feature -1.
        if (order.action == ACTION_SEARCH && order.target < 0)
            return refuse(ui, kSearchWithoutFeatureMessage);
        return true;
    case ACTION_MOVE:
        // Our own: the Move page starts with no province chosen, and a Move without one would
        // reach the moves file as a province that does not exist.
        if (order.target < 0)
            return refuse(ui, kMoveWithoutProvinceMessage);
        return true;
    case ACTION_RECRUIT:
    case ACTION_DISBAND:
    case ACTION_LEAVE:
    case ACTION_PICK_UP:
        if (order.list.empty())
            return refuse(ui, "You must Recruit/PickUp/Leave/Disband at least one army");
        return true;
    case ACTION_CAST:
        if (!isActionSpell(order.target))
            return refuse(ui, "You must enter a valid Action spell for the Cast order");
        return validateSpellTarget(doc, order.target, order.param2, ui);
    case ACTION_USE:
        if (order.target < 1 || order.target > 250)
            return refuse(ui, "An invalid item number was specified in the Use order");
        return validateSpellTarget(doc, itemSpell(doc, order.target), order.param2, ui);
    default:
        return true;
    }
}

}  // namespace marl
