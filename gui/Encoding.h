#pragma once
// The core keeps the game's Windows-1252 bytes; these convert at the edge of the widgets.
#include <QString>
#include <string>
#include <string_view>

namespace marl::gui {

QString fromGameText(std::string_view bytes);
std::string toGameText(const QString& text);

}  // namespace marl::gui
