#pragma once
// The five menus a drop on the map opens, built from the core's menu table: every command an
// action carrying its command id, with its status-bar text where it has one.
#include <QMenu>
#include <memory>

namespace marl::gui {

// The command id an action of these menus stands for, 0 for any other action.
int mapCommandOf(const QAction* action);

// Menu `position` (0 "Pop" .. 4 "Feature"); its object name is "mapMenu" and the position.
std::unique_ptr<QMenu> buildMapMenu(int position, QWidget* parent = nullptr);

}  // namespace marl::gui
