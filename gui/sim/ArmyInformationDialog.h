#pragma once
// "Army Information": race, type, quality and fanatical percent of one army of the Attack
// Simulator.  The race and type lists are coupled (a race whose armies are always of one type
// selects it and locks the type list).
#include <QDialog>

#include "core/analysis/BattleDialogLists.h"
#include "core/model/BattleSetup.h"

class QComboBox;
class QLineEdit;

namespace marl {
class UserInterface;
}

namespace marl::gui {

class ArmyInformationDialog : public QDialog {
    Q_OBJECT
public:
    ArmyInformationDialog(const BattleArmy& army, bool emberCrown, UserInterface& ui, QWidget* parent = nullptr);

    // The army as the dialog left it (meaningful after OK).
    BattleArmy army() const { return army_; }

    void accept() override;

private:
    void showState();
    void raceChosen(int position);
    void typeChosen(int position);

    UserInterface& ui_;
    bool emberCrown_;
    BattleArmy army_;
    ArmyListState state_;
    QComboBox* raceList_ = nullptr;
    QComboBox* typeList_ = nullptr;
    QComboBox* qualityList_ = nullptr;
    QLineEdit* fanaticalEdit_ = nullptr;
};

}  // namespace marl::gui
