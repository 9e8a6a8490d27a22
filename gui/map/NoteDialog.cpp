/*
 * Fills a small form for one map note and turns the form back into a Note. The constructor builds
 * the widgets and loads the first subject; a later change of subject goes through subjectChosen,
 * which looks its note up in the document. The document is only read here: the caller takes the
 * result from note().
 */
#include "gui/map/NoteDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPixmap>

#include "core/document/NoteCommands.h"
#include "core/formats/NotesFile.h"
#include "core/model/GameDocument.h"
#include "gui/Encoding.h"

namespace marl::gui {

NoteDialog::NoteDialog(const GameDocument& doc, std::vector<std::pair<NoteSubject, int>> subjects, QWidget* parent)
    : QDialog(parent), doc_(doc), subjects_(std::move(subjects))
{
    setObjectName(QStringLiteral("noteDialog"));
    setWindowTitle(QStringLiteral("Note"));
    subject_ = new QComboBox(this);
    subject_->setObjectName(QStringLiteral("noteSubject"));
    // Rows go in the order of subjects_, so a row's index is also the subject's index there;
    // subjectChosen and note() rely on this.
    for (const auto& [kind, id] : subjects_)
        subject_->addItem(fromGameText(noteSubjectName(doc_, kind, id)));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("noteText"));
    text_->setMaxLength(static_cast<int>(kMaxNoteText));
    text_->setMinimumWidth(360);
    colour_ = new QComboBox(this);
    colour_->setObjectName(QStringLiteral("noteColour"));
    for (const NoteColour& c : kNoteColours) {
        QPixmap swatch(14, 14);
        swatch.fill(QColor(static_cast<QRgb>(c.rgb)));
        colour_->addItem(QIcon(swatch), QString::fromLatin1(c.name), QVariant::fromValue(c.rgb));
    }
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&On:"), subject_);
    form->addRow(QStringLiteral("&Text:"), text_);
    form->addRow(QStringLiteral("&Colour:"), colour_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the rows are in, since adding the first row already changes the current
    // index; the first subject is therefore loaded by the direct call below.
    connect(subject_, &QComboBox::currentIndexChanged, this, &NoteDialog::subjectChosen);
    subjectChosen(0);
}

void NoteDialog::subjectChosen(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= subjects_.size())
        return;
    const Note* n = doc_.notes.find(subjects_[static_cast<size_t>(index)].first, subjects_[static_cast<size_t>(index)].second);
    text_->setText(n ? fromGameText(n->text) : QString());
    // A subject without a note, or a note whose colour is not in the list, gets the first colour.
    int colour = 0;
    for (int i = 0; n && i < colour_->count(); ++i)
        if (colour_->itemData(i).toUInt() == n->colour)
            colour = i;
    colour_->setCurrentIndex(colour);
}

Note NoteDialog::note() const
{
    Note n;
    // An empty combo box reports -1, which becomes 0 and then fails the bounds check, leaving
    // subject and id at their defaults.
    size_t i = static_cast<size_t>(std::max(0, subject_->currentIndex()));
    if (i < subjects_.size()) {
        n.subject = subjects_[i].first;
        n.id = subjects_[i].second;
    }
    n.text = toGameText(text_->text().trimmed());
    n.colour = colour_->currentData().toUInt();
    return n;
}

}  // namespace marl::gui
