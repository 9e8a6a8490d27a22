#pragma once
#include <QDialog>

namespace marl::gui {

// The user guide, rendered from its Markdown file.
class HelpDialog : public QDialog {
    Q_OBJECT
public:
    explicit HelpDialog(QWidget* parent = nullptr);
    // The guide installed with the program, else the copy built into it.
    static QString guideText();
};

}  // namespace marl::gui
