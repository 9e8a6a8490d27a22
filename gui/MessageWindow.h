#pragma once
// The modal "Message" window: a long text shown read-only under the caller's caption.
#include <QDialog>

namespace marl::gui {

class MessageWindow : public QDialog {
    Q_OBJECT
public:
    MessageWindow(const QString& title, const QString& text, QWidget* parent = nullptr);
};

}  // namespace marl::gui
