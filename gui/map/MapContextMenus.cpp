/*
 * Turns the core's menu table into Qt menus and maps a chosen action back to its command. The
 * command id travels in the action's data: addEntries stores it, and mapCommandOf reads it and
 * checks it against the command table.
 */
#include "gui/map/MapContextMenus.h"

#include <QAction>

#include "core/document/OrderCommands.h"

namespace marl::gui {

namespace {

void addEntries(QMenu& menu, const std::vector<MapMenuEntry>& entries)
{
    for (const MapMenuEntry& e : entries) {
        if (e.separator()) {
            menu.addSeparator();
        } else if (e.submenu) {
            QMenu* sub = menu.addMenu(QString::fromLatin1(e.submenu));
            // Submenus nest to whatever depth the table has; each one belongs to its parent menu.
            addEntries(*sub, e.entries);
        } else if (const MapCommand* command = findMapCommand(e.command)) {
            QAction* action = menu.addAction(QString::fromLatin1(command->menuText));
            action->setData(command->id);
            if (*command->statusText)
                action->setStatusTip(QString::fromLatin1(command->statusText));
        }
    }
}

}  // namespace

int mapCommandOf(const QAction* action)
{
    if (!action)
        return 0;
    bool ok = false;
    int id = action->data().toInt(&ok);
    // Separators and submenu titles carry no data, so the conversion fails and they give 0, as
    // does a number that is no command.
    return ok && findMapCommand(id) ? id : 0;
}

std::unique_ptr<QMenu> buildMapMenu(int position, QWidget* parent)
{
    auto menu = std::make_unique<QMenu>(parent);
    menu->setObjectName(QStringLiteral("mapMenu%1").arg(position));
    // The name is passed with its length, so it need not end in a null character.
    menu->setTitle(QString::fromLatin1(mapMenuName(position).data(), static_cast<qsizetype>(mapMenuName(position).size())));
    addEntries(*menu, mapMenuEntries(position));
    // A menu with a parent would also be deleted by that parent, so the caller has to let go of it
    // before the parent is destroyed.
    return menu;
}

}  // namespace marl::gui
