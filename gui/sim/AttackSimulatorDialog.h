#pragma once
// The "Attack Simulator" dialog: the player describes a battle (province, terrain, the two
// commanders and their armies), fills what it can from the game state, fights it with the battle
// simulation and saves or loads it as a .war file.  The dialog only shows the setup and forwards
// the player's gestures; the rules live in core/model (BattleSetup) and core/analysis.
#include <QDialog>
#include <array>

#include "core/model/BattleSetup.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace marl {
class GameDocument;
class UserInterface;
}  // namespace marl

namespace marl::gui {

class AttackSimulatorDialog : public QDialog {
    Q_OBJECT
public:
    AttackSimulatorDialog(const GameDocument& doc, UserInterface& ui, QWidget* parent = nullptr);
    ~AttackSimulatorDialog() override;

    const BattleSetup& setup() const { return setup_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SideControls {
        QGroupBox* group = nullptr;
        QLineEdit* commanderEdit = nullptr;
        QLabel* commanderName = nullptr;
        QLineEdit* tacticsEdit = nullptr;
        QLineEdit* druidismEdit = nullptr;
        QComboBox* alignList = nullptr;
        QListWidget* armyList = nullptr;
        QPushButton* addButton = nullptr;
        QPushButton* editButton = nullptr;
        QPushButton* removeButton = nullptr;
        QPushButton* duplicateButton = nullptr;
        QPushButton* optionsButton = nullptr;
        // The commander text was typed since the army list was last filled from the game state.
        bool commanderTyped = false;
    };

    QGroupBox* buildSide(BattleSideId id);
    void createCommanderFields(SideControls& c, BattleSideId id);
    void createArmyControls(SideControls& c, BattleSideId id);
    static void layOutSide(const SideControls& c, BattleSideId id);
    void connectSide(const SideControls& c, BattleSideId id);
    SideControls& controls(BattleSideId id) { return sides_[id == BattleSideId::Attacker ? 0 : 1]; }
    const SideControls& controls(BattleSideId id) const { return sides_[id == BattleSideId::Attacker ? 0 : 1]; }

    // Reactions.
    void provinceChanged();
    void terrainChosen(int position);
    void islandClicked(bool on);
    void commanderChanged(BattleSideId id);
    void commanderLeft(BattleSideId id);
    void skillsChanged(BattleSideId id);
    void alignmentChosen(BattleSideId id, int position);
    void addArmy(BattleSideId id);
    void editArmy(BattleSideId id);
    void removeArmy(BattleSideId id);
    void duplicateArmy(BattleSideId id);
    void editOptions(BattleSideId id);
    void exchange();
    void logInputs();
    void simulate();
    void load();
    void save();

    // Shows the setup in the controls (without reacting to the changes this makes).
    void refresh();
    void fillArmyList(BattleSideId id, int selectRow);
    int selectedArmy(BattleSideId id) const;
    void showCommanderNames();

    const GameDocument& doc_;
    UserInterface& ui_;
    bool emberCrown_ = false;
    BattleSetup setup_;
    bool refreshing_ = false;

    QLineEdit* provinceEdit_ = nullptr;
    QLabel* provinceName_ = nullptr;
    QComboBox* terrainList_ = nullptr;
    QCheckBox* islandCheck_ = nullptr;
    std::array<SideControls, 2> sides_;
};

// "Simulate Battle...": the dialog for `doc`, modal on `parent`.
void runSimulateBattle(const GameDocument& doc, UserInterface& ui, QWidget* parent);

}  // namespace marl::gui
