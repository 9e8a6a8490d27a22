#pragma once
// "Simulation Options" for one side of the Attack Simulator: the commander's race, the chances of
// a duel, oratory and phantasmal armies, exploration, home province, a fanatical front unit and
// the front width range (the duel chance and the width range are shared by both sides).
#include <QDialog>

#include "core/model/BattleSetup.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace marl {
class UserInterface;
}

namespace marl::gui {

class SimulationOptionsDialog : public QDialog {
    Q_OBJECT
public:
    SimulationOptionsDialog(const SimulationOptions& options, UserInterface& ui, QWidget* parent = nullptr);

    // The values as the dialog left them (meaningful after OK).
    SimulationOptions options() const { return options_; }

    void accept() override;

private:
    UserInterface& ui_;
    SimulationOptions options_;
    QComboBox* leaderRaceList_ = nullptr;
    QLineEdit* duelChanceEdit_ = nullptr;
    QLineEdit* victoryChanceEdit_ = nullptr;
    QLineEdit* phantasmalChanceEdit_ = nullptr;
    QLineEdit* spellLevelEdit_ = nullptr;
    QLineEdit* explorationEdit_ = nullptr;
    QCheckBox* homeProvinceCheck_ = nullptr;
    QLineEdit* oratoryEdit_ = nullptr;
    QCheckBox* fanaticalFrontCheck_ = nullptr;
    QLineEdit* minWidthEdit_ = nullptr;
    QLineEdit* maxWidthEdit_ = nullptr;
};

}  // namespace marl::gui
