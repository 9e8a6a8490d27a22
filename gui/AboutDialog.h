#pragma once
#include <QDialog>

namespace marl::gui {

// "About MARLDESK": the icon, the version line and the credits.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace marl::gui
