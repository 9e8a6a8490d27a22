#pragma once
// What changed, as the document tells its views through updateAllViews.  Views are passive: each
// repaints what a hint concerns.  Map commands send Orders | Route, the Enter Moves dialog,
// diplomacy and saving Orders, opening, merging and display-option changes All, and the first
// update of a new view Initial (everything).
namespace marl {

enum class Hint : unsigned {
    Initial = 0,  // a view's first update: everything
    Orders = 1,   // the orders changed (the orders pane, the map's selection)
    Route = 2,    // the selected character's route must be rebuilt
    Texts = 4,    // the texts and the known map changed
    All = Orders | Route | Texts,
};

constexpr Hint operator|(Hint a, Hint b) { return static_cast<Hint>(static_cast<unsigned>(a) | static_cast<unsigned>(b)); }
constexpr unsigned bits(Hint h) { return static_cast<unsigned>(h); }
// True when `hint` holds any of the bits of `what`.
constexpr bool has(Hint hint, Hint what) { return (bits(hint) & bits(what)) != 0; }

}  // namespace marl
