#pragma once
// View > Locate Hero and View > Locate Province: a one-line dialog asks for the hero or the
// province, the core finds it, every map view of the document is centred on it and the answer
// is shown through the document's user interface.
#include <QDialog>

class QLineEdit;

namespace marl {
class GameDocument;
}

namespace marl::gui {

// Dialog 124 (hero number or name) and dialog 129 (province number or the start of its name).
class LocateDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Hero, Province };
    LocateDialog(Kind kind, QWidget* parent);
    QString text() const;

private:
    QLineEdit* edit_;
};

void runLocateHero(GameDocument& doc, QWidget* parent);
void runLocateProvince(GameDocument& doc, QWidget* parent);

}  // namespace marl::gui
