/*
 * Runs a print preview at page width and carries the choice of one or two pages over to the next
 * preview through the application's profile.
 */
#include "gui/PreviewZoom.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include "core/support/Settings.h"
#include "gui/Application.h"

namespace marl::gui {

namespace {

// The button is found by its English text with any & removed; when no checkable action matches,
// the widget is fitted directly.
void fitPreviewToWidth(QPrintPreviewDialog& preview)
{
    // The dialog's own "Fit width" button, so that its tool bar shows the zoom in force.
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->isCheckable() && action->text().remove(QLatin1Char('&')).compare(QStringLiteral("Fit width"), Qt::CaseInsensitive) == 0) {
            action->trigger();
            return;
        }
    }
    if (auto* widget = preview.findChild<QPrintPreviewWidget*>())
        widget->fitToWidth();
}

}  // namespace

void runPreview(QPrintPreviewDialog& preview)
{
    auto* widget = preview.findChild<QPrintPreviewWidget*>();
    Application* app = Application::instance();
    if (widget && app && readPreviewPages(app->profile()) == 2)
        widget->setViewMode(QPrintPreviewWidget::FacingPagesView);
    // Comes after the view mode, so that the width is fitted to the pages really shown.
    fitPreviewToWidth(preview);
    preview.exec();
    if (widget && app) {
        // A view other than facing pages counts as 1, and the profile is written only when the
        // count has changed.
        int pages = widget->viewMode() == QPrintPreviewWidget::FacingPagesView ? 2 : 1;
        if (pages != readPreviewPages(app->profile()))
            writePreviewPages(app->profile(), pages);
    }
}

}  // namespace marl::gui
