#include "gui/PreviewZoom.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace marl::gui {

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

}  // namespace marl::gui
