#pragma once
// The Enter Moves dialog: shows the page the core's model builds for the working action and
// forwards every edit to it; the companion dialogs that ask for a combat spell, an item or a
// sentence; and the small window that waits while the dialog is hidden.
#include <QDialog>
#include <optional>

#include "core/document/EnterMoves.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace marl::gui {

// An edit field above a list that is always open (the platform's "simple" combo box).
class SimpleCombo : public QWidget {
public:
    explicit SimpleCombo(const QString& name, QWidget* parent = nullptr);
    QLineEdit* edit() const { return edit_; }
    QListWidget* list() const { return list_; }
    // Entries, the selected one (-1 none) and the field's text; emits nothing.
    void setPage(const PageList& page);

private:
    QLineEdit* edit_;
    QListWidget* list_;
};

class EnterMovesDialog : public QDialog {
public:
    EnterMovesDialog(EnterMovesModel& model, QWidget* parent);

    // Shows the dialog modally until it is closed; Cancel unless OK, Next Phase or Clear closed it.
    DialogEnd run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize roomForEveryPage();
    void createActionList(int charWidth);
    void createPageFields(int charWidth);
    void createButtons();
    void layOut();
    void connectFields();
    void sizeForEveryPage();
    void buildPage(bool keepMainText = false);
    void actionChosen(int row);
    void actionTyped(const QString& text);
    void mainTyped(const QString& text);
    void followTypedText();
    void mainChosen(int row);
    void secondTyped(const QString& text);
    void add();
    void del();
    void finish(DialogEnd end);
    void clearPhase();
    void hideUntilUnhide();

    EnterMovesModel& model_;
    DialogEnd end_ = DialogEnd::Cancel;
    bool building_ = false;

    QLabel* actionLabel_;
    SimpleCombo* action_;
    QLabel* hint_;
    SimpleCombo* main_;
    QLabel* secondLabel_;
    QComboBox* second_;
    QPushButton* add_;
    QPushButton* del_;
    QListWidget* order_;
    QLabel* goldLabel_;
    QLineEdit* gold_;
    QLabel* spellPrompt_;
    SimpleCombo* spellTarget_;
    QLabel* terrainLabel_;
    QComboBox* terrain_;
    QPushButton* nextPhase_;
    QPushButton* moveTo_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* hide_ = nullptr;
};

// The companion dialogs: the text typed or chosen, nothing when cancelled.
std::optional<QString> askCombatSpell(const std::vector<std::string>& choices, QWidget* parent);
std::optional<QString> askItem(bool give, const std::vector<std::string>& choices, QWidget* parent);
std::optional<QString> askSay(QWidget* parent);

}  // namespace marl::gui
