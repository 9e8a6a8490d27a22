#pragma once
// The Send Moves dialog: where the moves go (the moderator's address and the subject of this
// game) and how (the desktop's mail program, or an outgoing mail server).  It only edits the
// settings; sending is core/document/SendMoves.
#include <QDialog>

#include "core/support/MailSettings.h"

class QLineEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QComboBox;
class QWidget;

namespace marl::gui {

class SendMovesDialog : public QDialog {
    Q_OBJECT
public:
    SendMovesDialog(const MailSettings& mail, const GameMailSettings& game, int gameNumber, int turn, int kingdom,
                    QWidget* parent = nullptr);

    MailSettings mailSettings() const;
    GameMailSettings gameSettings() const;

    void accept() override;

private:
    void update();

    int game_, turn_, kingdom_;
    QLineEdit* moderator_;
    QLineEdit* subject_;
    QLabel* subjectPreview_;
    QRadioButton* viaProgram_;
    QRadioButton* viaServer_;
    QWidget* serverBox_;
    QLineEdit* host_;
    QSpinBox* port_;
    QComboBox* security_;
    QLineEdit* user_;
    QLineEdit* player_;
};

}  // namespace marl::gui
