#pragma once
// The note editor: what the note is on (the province, or a character in it), its text and its
// marker colour.  OK with an empty text removes the note.
#include <QDialog>
#include <optional>
#include <vector>

#include "core/model/PlayerNotes.h"

class QComboBox;
class QLineEdit;

namespace marl {
class GameDocument;
}

namespace marl::gui {

class NoteDialog : public QDialog {
public:
    // The subjects to choose from, the first chosen; each is filled with its note, if any.
    NoteDialog(const GameDocument& doc, std::vector<std::pair<NoteSubject, int>> subjects, QWidget* parent);
    Note note() const;

private:
    void subjectChosen(int index);

    const GameDocument& doc_;
    std::vector<std::pair<NoteSubject, int>> subjects_;
    QComboBox* subject_;
    QLineEdit* text_;
    QComboBox* colour_;
};

}  // namespace marl::gui
