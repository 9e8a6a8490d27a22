#pragma once
// Action > Repeat Action (Ctrl+R): in every map view of the document, the character selected
// there gets the order of its last filled phase copied into its first empty one.
namespace marl {
class GameDocument;
}

namespace marl::gui {

// True when some map view of `doc` has a selected character whose plan allows repeating.
bool canRepeatAction(GameDocument& doc);
// Repeats in every map view that allows it; afterwards the document is marked modified, the
// summary rebuilt, the views told (Hint::Orders | Hint::Route) and the plan's short move check shown if it finds a
// problem.  Returns whether anything was repeated.
bool runRepeatAction(GameDocument& doc);

}  // namespace marl::gui
