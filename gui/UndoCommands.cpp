/*
 * Puts undo and redo of a document's orders behind two commands of the main window. The handlers
 * look up the active document when they are triggered, so connecting them once is enough, while
 * the texts and the enabled state have to be refreshed for the document of the moment.
 */
#include "gui/UndoCommands.h"

#include <QAction>

#include "core/document/UndoOrders.h"
#include "core/model/GameDocument.h"
#include "core/model/ResultsOptions.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/Encoding.h"
#include "gui/MainWindow.h"

namespace marl::gui {

namespace {

// A character's name may hold an ampersand: it is shown, not taken for the menu's accelerator.
QString menuText(const std::string& text, const char* shortcut)
{
    QString shown = fromGameText(text);
    // Doubling comes before the leading ampersand is added, or that one would be doubled too:
    // "Undo A&B" becomes "&Undo A&&B", then a tab and the shortcut.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&") + shown + QLatin1Char('\t') + QLatin1String(shortcut);
}

ResultsOptions currentOptions()
{
    Application* app = Application::instance();
    return app ? resultsOptions(app->settings()) : ResultsOptions{};
}

}  // namespace

void installUndoCommands(MainWindow& frame, const std::function<void(int, std::function<void()>)>& handle)
{
    // The handlers keep this pointer, so the frame must outlive them.
    MainWindow* f = &frame;
    handle(cmd::EditUndo, [f] {
        if (GameDocument* doc = f->activeDocument())
            undoOrders(*doc, currentOptions());
    });
    handle(cmd::EditRedo, [f] {
        if (GameDocument* doc = f->activeDocument())
            redoOrders(*doc, currentOptions());
    });
}

void updateUndoCommands(MainWindow& frame, const GameDocument* doc)
{
    QAction* undo = frame.action(cmd::EditUndo);
    QAction* redo = frame.action(cmd::EditRedo);
    undo->setText(menuText(doc ? undoMenuText(*doc) : "Undo", "Ctrl+Z"));
    redo->setText(menuText(doc ? redoMenuText(*doc) : "Redo", "Ctrl+Y"));
    // This can only switch an action off, never on, so whatever enables it in general has to run
    // before this call.
    undo->setEnabled(undo->isEnabled() && doc && canUndoOrders(*doc));
    redo->setEnabled(redo->isEnabled() && doc && canRedoOrders(*doc));
}

}  // namespace marl::gui
