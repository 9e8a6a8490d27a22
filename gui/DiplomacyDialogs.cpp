/*
 * Builds the kingdom-level dialogs on shared helpers for the font, the king list, the text boxes
 * and the line-end conversion. The two king dialogs only collect a choice: the caller runs them
 * and then asks for kingdom numbers, which are found by matching list rows to a kept copy of the
 * entries. The two text dialogs hold a reference to the document, which must outlive them, and
 * change it only in accept(), so Cancel leaves it as it was. Text passes through fromMessageText
 * on its way to the screen and toMessageText on its way back.
 */
#include "gui/DiplomacyDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "gui/Encoding.h"

namespace marl::gui {
namespace {

QFont listFont()
{
    QFont font(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint makes Qt look for another typewriter face.
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(14);
    return font;
}

// A text of several lines under its label, in the dialog's layout.
QPlainTextEdit* addTextBox(QDialog* dialog, QVBoxLayout* layout, const QString& label, const QString& name)
{
    auto* caption = new QLabel(label, dialog);
    auto* edit = new QPlainTextEdit(dialog);
    edit->setObjectName(name);
    edit->setFont(listFont());
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The buddy makes the label's & shortcut move the focus to the edit field.
    caption->setBuddy(edit);
    layout->addWidget(caption);
    layout->addWidget(edit, 1);
    return edit;
}

// OK and Cancel under a text box: neither is the default button, since Enter belongs to the text.
void addTextButtons(QDialog* dialog, QVBoxLayout* layout)
{
    auto* buttons = new QDialogButtonBox(dialog);
    // A button added by text has no standard role, so AcceptRole is what makes the box emit
    // accepted() for it.
    auto* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
}

// Rows are added in the order of the entries, so row i is entries[i]. The dialogs rely on this to
// get from a row to a kingdom; sorting or filtering the list would break it.
QListWidget* kingList(QWidget* parent, const std::vector<KingEntry>& entries, QAbstractItemView::SelectionMode mode)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("kingList"));
    list->setFont(listFont());
    list->setSelectionMode(mode);
    for (const KingEntry& e : entries)
        list->addItem(fromGameText(e.text));
    return list;
}

// The box must have been created with this button: button() gives null for one it lacks, and the
// next line uses the pointer unchecked.
QPushButton* namedButton(QDialogButtonBox* box, QDialogButtonBox::StandardButton which, const char* name)
{
    QPushButton* b = box->button(which);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Edit fields hold LF line ends; the messages keep CR LF, as the file and the limits count them.
std::string toMessageText(const QString& shown)
{
    std::string lf = toGameText(shown);
    std::string out;
    // Room for one added CR per 40 bytes, so 400 bytes reserve 410. It is only a guess at the
    // size; the string still grows if there are more lines.
    out.reserve(lf.size() + lf.size() / 40);
    for (char ch : lf) {
        // Any CR already there is dropped first, so a line end cannot come out as CR CR LF. "a\nb"
        // and "a\r\nb" both give "a\r\nb", 4 bytes.
        if (ch == '\r')
            continue;
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

// The way back from toMessageText. Every CR goes, including one without an LF after it, so a text
// with such bytes does not survive the round trip unchanged.
QString fromMessageText(const std::string& text)
{
    QString shown = fromGameText(text);
    shown.remove(QLatin1Char('\r'));
    return shown;
}

}  // namespace

// ---- Names of Kings ------------------------------------------------------------------------------

KingNamesDialog::KingNamesDialog(const QString& caption, const std::vector<KingEntry>& entries,
                                   const std::vector<int>& selected, QWidget* parent)
    : QDialog(parent), entries_(entries)
{
    setObjectName(QStringLiteral("kingNamesDialog"));
    setWindowTitle(caption);
    auto* layout = new QHBoxLayout(this);
    list_ = kingList(this, entries, QAbstractItemView::MultiSelection);
    // The selected values are row indexes, not kingdom numbers; those outside the list are
    // ignored.
    for (int i : selected)
        if (i >= 0 && i < list_->count())
            list_->item(i)->setSelected(true);
    layout->addWidget(list_, 1);

    auto* side = new QVBoxLayout;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    namedButton(buttons, QDialogButtonBox::Ok, "okButton");
    namedButton(buttons, QDialogButtonBox::Cancel, "cancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    side->addWidget(buttons);
    auto addButton = [&](const QString& text, const char* name, auto action) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Without this, Enter could press the focused side button instead of OK.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        side->addWidget(b);
    };
    addButton(QStringLiteral("&Select All"), "selectAllButton", [this] { list_->selectAll(); });
    addButton(QStringLiteral("&Clear All"), "clearAllButton", [this] { list_->clearSelection(); });
    addButton(QStringLiteral("&Reverse All"), "reverseAllButton", [this] {
        for (int i = 0; i < list_->count(); ++i)
            list_->item(i)->setSelected(!list_->item(i)->isSelected());
    });
    side->addStretch(1);
    layout->addLayout(side);
    resize(520, 280);
}

// Translates rows to kingdoms: with entries for kingdoms 4, 7 and 9 and the first and last rows
// selected, the result is 4, 9. An empty result means that nothing was selected.
std::vector<int> KingNamesDialog::selectedKingdoms() const
{
    std::vector<int> out;
    for (int i = 0; i < list_->count() && i < static_cast<int>(entries_.size()); ++i)
        if (list_->item(i)->isSelected())
            out.push_back(entries_[static_cast<size_t>(i)].kingdom);
    return out;
}

// ---- Vote For King -------------------------------------------------------------------------------

VoteDialog::VoteDialog(const std::vector<KingEntry>& entries, int selected, QWidget* parent)
    : QDialog(parent), entries_(entries)
{
    setObjectName(QStringLiteral("voteDialog"));
    setWindowTitle(QStringLiteral("Vote For King"));
    auto* layout = new QHBoxLayout(this);
    list_ = kingList(this, entries, QAbstractItemView::SingleSelection);
    // An index outside the list, such as -1, opens the dialog with no king chosen and OK disabled.
    if (selected >= 0 && selected < list_->count())
        list_->setCurrentRow(selected);
    layout->addWidget(list_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    ok_ = namedButton(buttons, QDialogButtonBox::Ok, "okButton");
    namedButton(buttons, QDialogButtonBox::Cancel, "cancelButton");
    // A button with ActionRole triggers neither accepted() nor rejected(), so it gets its own
    // connection below.
    auto* dontVote = buttons->addButton(QStringLiteral("&Don't Vote"), QDialogButtonBox::ActionRole);
    dontVote->setObjectName(QStringLiteral("dontVoteButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(dontVote, &QPushButton::clicked, this, [this] {
        // Set before accept() so that chosenKingdom() gives -1 even if a king is still selected in
        // the list.
        dontVote_ = true;
        accept();
    });
    // OK needs a king; Don't Vote is the way to vote for no one.
    auto updateOk = [this] { ok_->setEnabled(!list_->selectedItems().isEmpty()); };
    connect(list_, &QListWidget::itemSelectionChanged, this, updateOk);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    // The initial selection was made before the signal was connected, so the state of OK is worked
    // out once by hand.
    updateOk();
    layout->addWidget(buttons);
    resize(520, 280);
}

// Gives -1 for Don't Vote and also when no row is selected. Cancel does not clear the selection,
// so the caller must check that the dialog was accepted before using the result.
int VoteDialog::chosenKingdom() const
{
    if (dontVote_)
        return -1;
    QList<QListWidgetItem*> chosen = list_->selectedItems();
    if (chosen.isEmpty())
        return -1;
    int row = list_->row(chosen.front());
    return row >= 0 && row < static_cast<int>(entries_.size()) ? entries_[static_cast<size_t>(row)].kingdom : -1;
}

// ---- Send Diplomatic Messages --------------------------------------------------------------------

SendMessageDialog::SendMessageDialog(GameDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc)
{
    setObjectName(QStringLiteral("sendMessageDialog"));
    setWindowTitle(QStringLiteral("Send Diplomatic Messages"));
    // The dialog edits this copy; the document's messages stay untouched until accept().
    std::copy(doc.kingdomMessages.begin(), doc.kingdomMessages.end(), slots_.begin());
    // Maps a position in the recipient box to a message slot. The two numbers can differ, so every
    // access to slots_ goes through this table.
    slotOfEntry_ = messageDialogSlots(doc);

    auto* layout = new QVBoxLayout(this);
    auto* toLabel = new QLabel(QStringLiteral("&Send Message To: "), this);
    recipients_ = new QComboBox(this);
    recipients_->setObjectName(QStringLiteral("recipientList"));
    for (int slot : slotOfEntry_)
        recipients_->addItem(fromGameText(messageEntryText(doc, slot, !slots_[static_cast<size_t>(slot)].empty())));
    toLabel->setBuddy(recipients_);
    auto* row = new QHBoxLayout;
    row->addWidget(toLabel);
    row->addWidget(recipients_, 1);
    layout->addLayout(row);

    edit_ = addTextBox(this, layout, QStringLiteral("&Message:"), QStringLiteral("messageEdit"));
    edit_->installEventFilter(this);
    addTextButtons(this, layout);

    // Connected only after the box is filled and edit_ exists, because adding the first item
    // already changes the current index. The old text must be stored before the new one is shown:
    // going from entry 0 to 2, storeCurrent() still sees shown_ as 0 and writes to that entry's
    // slot.
    connect(recipients_, &QComboBox::currentIndexChanged, this, [this](int index) {
        storeCurrent();
        showSlot(index);
    });
    recipients_->setCurrentIndex(0);
    // Called directly because the box normally stands at index 0 already, and setting the same
    // index again sends no signal.
    showSlot(0);
    resize(630, 430);
}

// Writes the edit field back to the slot of the entry in shown_, then renews that entry's text in
// the box, which depends on whether the message is empty. Does nothing while shown_ is not a valid
// entry, as before the first showSlot().
void SendMessageDialog::storeCurrent()
{
    if (shown_ < 0 || shown_ >= static_cast<int>(slotOfEntry_.size()))
        return;
    int slot = slotOfEntry_[static_cast<size_t>(shown_)];
    slots_[static_cast<size_t>(slot)] = toMessageText(edit_->toPlainText());
    recipients_->setItemText(shown_, fromGameText(messageEntryText(doc_, slot, !slots_[static_cast<size_t>(slot)].empty())));
}

void SendMessageDialog::showSlot(int index)
{
    // Also set for an invalid index; storeCurrent() then finds it out of range and does not save
    // the cleared field anywhere.
    shown_ = index;
    if (index < 0 || index >= static_cast<int>(slotOfEntry_.size())) {
        edit_->clear();
        return;
    }
    edit_->setPlainText(fromMessageText(slots_[static_cast<size_t>(slotOfEntry_[static_cast<size_t>(index)])]));
}

bool SendMessageDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Storing when the field loses the focus brings the recipient's entry up to date before the
    // player opens the list. The event is still passed on, so the field handles it as usual.
    if (watched == edit_ && event->type() == QEvent::FocusOut)
        storeCurrent();
    return QDialog::eventFilter(watched, event);
}

ModeratorCommentsDialog::ModeratorCommentsDialog(GameDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc)
{
    setObjectName(QStringLiteral("moderatorCommentsDialog"));
    setWindowTitle(QStringLiteral("Comments to the Moderator"));
    auto* layout = new QVBoxLayout(this);
    edit_ = addTextBox(this, layout, QStringLiteral("&Comments to the moderator (written after your orders):"),
                       QStringLiteral("moderatorComments"));
    // Kept in the converted form, the same form the edit field returns, so that differing line
    // ends alone do not count as a change in accept().
    shown_ = fromMessageText(doc.movesComments);
    edit_->setPlainText(shown_);
    addTextButtons(this, layout);
    resize(630, 330);
}

void ModeratorCommentsDialog::accept()
{
    QString text = edit_->toPlainText();
    if (text != shown_) {
        // Every line end is now CR LF, so looking at the last byte is enough: "Thanks" is stored
        // as "Thanks" plus CR LF, while an emptied text stays empty.
        std::string comments = toMessageText(text);
        // The messages after the comments start on a line of their own.
        if (!comments.empty() && comments.back() != '\n')
            comments += "\r\n";
        applyModeratorComments(doc_, comments);
    }
    QDialog::accept();
}

void SendMessageDialog::accept()
{
    // The field may still have the focus, with its latest text not yet in slots_, so it is stored
    // before the check.
    storeCurrent();
    if (std::optional<std::string> problem = messageProblem(slots_)) {
        // The dialog stays open with every text as typed.
        doc_.ui().messageBox(*problem, kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
        return;
    }
    // Reached only when the check has passed for the slots as a whole, so a refused message keeps
    // the others from being applied too.
    applyMessages(doc_, slots_);
    QDialog::accept();
}

}  // namespace marl::gui
