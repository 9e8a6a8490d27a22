#pragma once
// View > Locate Hero and View > Locate Province: a one-line dialog asks for the hero or the
// province (and, when several heroes' names hold the text, a list asks which one), the core finds it, every map view of the document is centred on it and the answer
// is shown through the document's user interface.
#include <QDialog>
#include <optional>
#include <vector>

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

// Several heroes' names hold the text typed: the list of them, the first chosen; the hero chosen,
// nothing when cancelled.
std::optional<int> chooseHero(const GameDocument& doc, const std::vector<int>& choices, QWidget* parent);
void runLocateHero(GameDocument& doc, QWidget* parent);
void runLocateProvince(GameDocument& doc, QWidget* parent);

}  // namespace marl::gui
