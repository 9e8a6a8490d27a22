#pragma once
// "Copy Text Map...": asks for the province to centre on, names it while it is typed, and on OK
// lets the core put the text map on the clipboard.
#include <QDialog>

class QLabel;
class QLineEdit;

namespace marl {
class GameDocument;
}

namespace marl::gui {

class TextMapDialog : public QDialog {
public:
    TextMapDialog(const GameDocument& doc, QWidget* parent);

    // The province id the dialog was accepted with.
    int focusId() const { return focusId_; }
    void accept() override;

private:
    void showProvinceName();

    const GameDocument& doc_;
    QLineEdit* focus_;
    QLabel* provinceName_;
    int focusId_ = 0;
};

// The Edit menu command: runs the dialog and, on OK, copies the map.
void runCopyTextMap(const GameDocument& doc, QWidget* parent);

}  // namespace marl::gui
