#pragma once
// The fixed-pitch font of the text panes.  Heights are cell heights (ascent + descent), the way
// the panes' line arithmetic counts them: a 14-unit font gives rows 14 units apart.
#include <QFont>

namespace marl::gui {

QFont textViewFont(int cellHeight);

}  // namespace marl::gui
