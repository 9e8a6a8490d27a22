#pragma once
// The dialogs of the kingdom-level orders: Names of Kings (treat and break), Vote For King and
// Send Diplomatic Messages.  They show what core/orders/Diplomacy.h lists and hand the choice
// back; the rules stay in the core.
#include <QDialog>
#include <vector>

#include "core/orders/Diplomacy.h"

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace marl {
class GameDocument;
}

namespace marl::gui {

// Dialog 109 "Names of Kings": a multi-selection list of kings.
class KingNamesDialog : public QDialog {
    Q_OBJECT
public:
    KingNamesDialog(const QString& caption, const std::vector<KingEntry>& entries, const std::vector<int>& selected,
                     QWidget* parent = nullptr);
    // The kingdom numbers of the selected entries, in list order.
    std::vector<int> selectedKingdoms() const;

private:
    QListWidget* list_;
    std::vector<KingEntry> entries_;
};

// Dialog 133 "Vote For King": one king, or Don't Vote.
class VoteDialog : public QDialog {
    Q_OBJECT
public:
    VoteDialog(const std::vector<KingEntry>& entries, int selected, QWidget* parent = nullptr);
    // The kingdom voted for; -1 for Don't Vote.
    int chosenKingdom() const;

private:
    QListWidget* list_;
    QPushButton* ok_;
    std::vector<KingEntry> entries_;
    bool dontVote_ = false;
};

// Dialog 144 "Send Diplomatic Messages": works on a copy of the message slots and copies the
// changed ones back on OK, once every message keeps to the line limits.
class SendMessageDialog : public QDialog {
    Q_OBJECT
public:
    SendMessageDialog(GameDocument& doc, QWidget* parent = nullptr);

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeCurrent();
    void showSlot(int index);

    GameDocument& doc_;
    MessageSlots slots_;
    std::vector<int> slotOfEntry_;
    int shown_ = -1;  // entry whose text the edit field holds
    QComboBox* recipients_;
    QPlainTextEdit* edit_;
};

// "Comments to the Moderator": the text the moves file holds after the orders outside every
// message, edited as a whole.  OK stores a changed text as one undoable step; an unchanged one is
// left as the file had it, byte for byte.
class ModeratorCommentsDialog : public QDialog {
    Q_OBJECT
public:
    ModeratorCommentsDialog(GameDocument& doc, QWidget* parent = nullptr);

    void accept() override;

private:
    GameDocument& doc_;
    QString shown_;
    QPlainTextEdit* edit_;
};

}  // namespace marl::gui
