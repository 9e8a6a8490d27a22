#pragma once
// Operations on the characters' plans that need the game state: the item-spell rule, making a
// plan usable, where a character stands at a phase, storing an order with its nested plan, Repeat
// Action and the carry-over between turns.
#include <string>
#include <string_view>
#include <utility>

#include "core/model/PhasePlan.h"

namespace marl {

class GameDocument;

// The spell an item carries: item kinds 15..34 carry spells 0..19; any other item, and item
// numbers outside 1..250, carry none (35).
int itemSpell(const GameDocument& doc, int item);
// The spell an order works with: the target of a Cast, the item's spell for a Use, else 35.
int orderSpell(const GameDocument& doc, const Order& order);
// True when an order of this kind stored in `phase` owns a nested plan: a Hire, or a Cast or Use
// of Resurrection or Charm, in phases 0..3.
bool orderTakesNestedPlan(const GameDocument& doc, const Order& order, int phase);
// The character whose plan the nested plan is: the hired hero, else the spell's target.
inline int nestedPlanCharacter(const Order& order) { return order.action == ACTION_HIRE ? order.target : order.param2; }

// Makes an uninitialised plan (first and last phase -1) usable: five empty phases 0..4, and for
// the next new character in turns up to 8 only the phases that character can already act in.
void ensurePlan(const GameDocument& doc, PhasePlan& plan, int c);
// The last phase the next new character can act in during `turn` (turns up to 8 only).
int newCharacterLastPhase(int turn);

// (column, row) of character c at the start of `phase`: from the plan's start position when its
// first phase is not 0, else from the character's place, following the Moves before `phase`.
std::pair<int, int> locationAtPhase(const GameDocument& doc, const PhasePlan& plan, int c, int phase);

// A fresh nested plan for an order stored in `phase` of `plan` (character c): every phase empty,
// phases phase+1..4, starting where the acting character stands at that phase.
PhasePlan freshNestedPlan(const GameDocument& doc, const PhasePlan& plan, int c, int phase);
// Stores an edited order into `phase`: the previous list and nested plan go with the old order;
// an order that takes a nested plan and brings none gets a fresh one, any other order has none.
void setOrder(const GameDocument& doc, PhasePlan& plan, int c, int phase, Order order);

// Repeat Action: enabled when the first empty phase of the plan is not its first phase and the
// phase before it holds a basic kind (Explore, Cast, Use, Practice, Spy, Defend, Trail).
bool canRepeat(const PhasePlan& plan);
// Copies the previous phase into the first empty phase.  The copy never shares the previous
// phase's nested plan: a Cast or Use of Resurrection or Charm gets a fresh one of its own (none
// in phase 4).  Returns false (and changes nothing) when canRepeat is false.
bool repeatAction(const GameDocument& doc, PhasePlan& plan, int c);

// The carry-over after reading the previous turn's moves file: every plan 0..maxCharacters-1 is
// cleared (only the special encounter plans survive) and the own treaty masks become 0.
void applyCarryOver(GameDocument& doc);
// Start positions of every own character's plan (the character's place) and of their nested
// plans (where the parent stands at the phase of the order).
void recomputeStartPositions(GameDocument& doc);

// The name of an undo step that changed one character's orders: "Move of Tobin Reed".
std::string orderStepName(const GameDocument& doc, std::string_view action, int c);

}  // namespace marl
