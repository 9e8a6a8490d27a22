#pragma once
// Dialog 142 "Reset Dead King's Abilities": the new king's name, title, temper, sex and four
// ability points.  It shows a NewKingForm (core/orders/NewKing.h) and stores it on OK.
#include <QDialog>
#include <array>

#include "core/formats/ResultsText.h"
#include "core/orders/NewKing.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace marl {
class GameDocument;
}

namespace marl::gui {

class NewAbilitiesDialog : public QDialog {
    Q_OBJECT
public:
    NewAbilitiesDialog(GameDocument& doc, const ResultsOptions& options, QWidget* parent = nullptr);
    // The form as the controls hold it.
    NewKingForm form() const;

    void accept() override;

private:
    GameDocument& doc_;
    ResultsOptions options_;
    QLineEdit* name_;
    QLineEdit* title_;
    QComboBox* temper_;
    QRadioButton* male_;
    QRadioButton* female_;
    std::array<QComboBox*, kNewKingPoints> abilities_{};
    QLabel* starting_;
};

}  // namespace marl::gui
