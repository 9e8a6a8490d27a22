/*
 * Builds the dialog that edits where and how a turn's moves are mailed, and hands the edited
 * values back as MailSettings and GameMailSettings. The constructor fills the fields from the two
 * settings passed in and writes nothing back to them. While the dialog is open, update() keeps the
 * subject preview and the enabled state of the server fields in step with the input. Send runs
 * accept(), which reads the fields through the two public getters and closes the dialog only when
 * sendMovesProblem has nothing to report.
 */
#include "gui/SendMovesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/document/SendMoves.h"

namespace marl::gui {
namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
// Blanks around a text are cut off here, so what is typed as " x " is read from the field as "x".
std::string utf8(const QString& text) { return text.trimmed().toStdString(); }

// The order is that of the entries in the encryption box: a combo index is used directly as an
// index here, so both lists must change together.
constexpr SmtpSecurity kSecurities[] = {SmtpSecurity::StartTls, SmtpSecurity::Tls, SmtpSecurity::None};

}  // namespace

SendMovesDialog::SendMovesDialog(const MailSettings& mail, const GameMailSettings& game, int gameNumber, int turn,
                                 int kingdom, QWidget* parent)
    : QDialog(parent), game_(gameNumber), turn_(turn), kingdom_(kingdom)
{
    setObjectName(QStringLiteral("sendMovesDialog"));
    setWindowTitle(QStringLiteral("Send Moves"));

    auto* where = new QGroupBox(QStringLiteral("Game %1").arg(gameNumber), this);
    auto* whereForm = new QFormLayout(where);
    moderator_ = new QLineEdit(qs(game.moderatorAddress), this);
    moderator_->setObjectName(QStringLiteral("moderator"));
    moderator_->setPlaceholderText(QStringLiteral("moderator@example.org"));
    moderator_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    // A game without a subject of its own starts with the default one, which gameSettings() then
    // returns as if it had been typed.
    subject_ = new QLineEdit(qs(game.subject.empty() ? kDefaultMovesSubject : std::string_view(game.subject)), this);
    subject_->setObjectName(QStringLiteral("subject"));
    // Wide enough for the whole default subject.
    subject_->setMinimumWidth(fontMetrics().horizontalAdvance(qs(kDefaultMovesSubject)) + fontMetrics().averageCharWidth() * 4);
    subject_->setToolTip(QStringLiteral("{game}, {turn} and {kingdom} are replaced by the numbers of this turn"));
    subjectPreview_ = new QLabel(this);
    subjectPreview_->setObjectName(QStringLiteral("subjectPreview"));
    whereForm->addRow(QStringLiteral("&Moderator's address:"), moderator_);
    whereForm->addRow(QStringLiteral("S&ubject:"), subject_);
    whereForm->addRow(QStringLiteral("Sent as:"), subjectPreview_);

    auto* how = new QGroupBox(QStringLiteral("Send through"), this);
    auto* howLayout = new QVBoxLayout(how);
    viaProgram_ = new QRadioButton(QStringLiteral("The desktop's mail &program (the moves file attached)"), this);
    viaProgram_->setObjectName(QStringLiteral("viaMailProgram"));
    viaServer_ = new QRadioButton(QStringLiteral("This outgoing mail &server (a copy to you)"), this);
    viaServer_->setObjectName(QStringLiteral("viaServer"));
    (mail.useServer ? viaServer_ : viaProgram_)->setChecked(true);
    serverBox_ = new QWidget(this);
    auto* serverForm = new QFormLayout(serverBox_);
    host_ = new QLineEdit(qs(mail.server.host), this);
    host_->setObjectName(QStringLiteral("smtpHost"));
    host_->setPlaceholderText(QStringLiteral("smtp.example.org"));
    port_ = new QSpinBox(this);
    port_->setObjectName(QStringLiteral("smtpPort"));
    // The range comes before the value, since a spin box starts with 0 to 99 and would cut a port
    // such as 587 down to 99.
    port_->setRange(1, 65535);
    port_->setValue(mail.server.port);
    security_ = new QComboBox(this);
    security_->setObjectName(QStringLiteral("smtpSecurity"));
    security_->addItems({QStringLiteral("STARTTLS"), QStringLiteral("TLS"), QStringLiteral("None (only this computer's server)")});
    // Without a match the box stays on its first entry, STARTTLS.
    for (int i = 0; i < 3; ++i)
        if (kSecurities[i] == mail.server.security)
            security_->setCurrentIndex(i);
    user_ = new QLineEdit(qs(mail.server.user), this);
    user_->setObjectName(QStringLiteral("smtpUser"));
    user_->setPlaceholderText(QStringLiteral("none: no login"));
    player_ = new QLineEdit(qs(mail.playerAddress), this);
    player_->setObjectName(QStringLiteral("playerAddress"));
    player_->setPlaceholderText(QStringLiteral("you@example.org"));
    serverForm->addRow(QStringLiteral("&Host:"), host_);
    serverForm->addRow(QStringLiteral("P&ort:"), port_);
    serverForm->addRow(QStringLiteral("&Encryption:"), security_);
    serverForm->addRow(QStringLiteral("User &name:"), user_);
    serverForm->addRow(QStringLiteral("&Your address:"), player_);
    auto* note = new QLabel(QStringLiteral("The password is asked when the moves are sent, once while the program runs, "
                                           "and never saved."), this);
    note->setWordWrap(true);
    serverForm->addRow(note);
    howLayout->addWidget(viaProgram_);
    howLayout->addWidget(viaServer_);
    howLayout->addWidget(serverBox_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton* send = buttons->addButton(QStringLiteral("&Send"), QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("send"));
    send->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &SendMovesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(how);
    layout->addWidget(buttons);

    connect(subject_, &QLineEdit::textChanged, this, &SendMovesDialog::update);
    // The two radio buttons exclude each other as siblings, so listening to one of them catches
    // both changes.
    connect(viaServer_, &QRadioButton::toggled, this, &SendMovesDialog::update);
    // Connected only after the box and the port have their saved values, so opening the dialog
    // does not rewrite the port. A port that equals none of the defaults is kept.
    connect(security_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A port left at another choice's default follows the new choice.
        for (SmtpSecurity s : kSecurities)
            if (port_->value() == defaultSmtpPort(s))
                port_->setValue(defaultSmtpPort(kSecurities[index]));
    });
    // The values above were set before the connections were made, so the preview and the server
    // fields get their first state here.
    update();
}

// Hides QWidget::update(): inside this class the name means this refresh, not a request to
// repaint.
void SendMovesDialog::update()
{
    subjectPreview_->setText(qs(movesSubject(utf8(subject_->text()), game_, turn_, kingdom_)));
    serverBox_->setEnabled(viaServer_->isChecked());
}

// The server fields are read even when the mail program is chosen: disabling them keeps their
// contents, so switching to the program does not lose the server's settings.
MailSettings SendMovesDialog::mailSettings() const
{
    MailSettings s;
    s.playerAddress = utf8(player_->text());
    s.useServer = viaServer_->isChecked();
    s.server.host = utf8(host_->text());
    s.server.port = port_->value();
    s.server.security = kSecurities[security_->currentIndex()];
    s.server.user = utf8(user_->text());
    return s;
}

GameMailSettings SendMovesDialog::gameSettings() const { return {utf8(moderator_->text()), utf8(subject_->text())}; }

void SendMovesDialog::accept()
{
    // The settings are checked here, so that a wrong one is mended in the dialog.
    SendMovesRequest request = sendMovesRequest(mailSettings(), gameSettings(), game_, turn_, kingdom_);
    if (std::string problem = sendMovesProblem(request); !problem.empty()) {
        QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kSendMovesCaption.data(), kSendMovesCaption.size()),
                        qs(problem), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("sendMovesProblem"));
        box.exec();
        // Returning without QDialog::accept() keeps the dialog open with everything as typed.
        return;
    }
    QDialog::accept();
}

}  // namespace marl::gui
