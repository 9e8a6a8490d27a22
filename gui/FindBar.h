#pragma once
// The find bar of a text pane or text window: Ctrl+F opens it, Return or F3 finds the next
// occurrence, Shift+Return or Shift+F3 the previous one (both wrap around the text), Escape
// closes it.  What is searched, highlighted and scrolled into view is the host's business: it
// hands over a find function.
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QShortcut;

namespace marl::gui {

class FindBar : public QWidget {
    Q_OBJECT
public:
    // Finds `text` after (or before) the current find, wrapping around; false when the text
    // holds none.  Called with an empty text when the bar closes, to clear the highlight.
    using FindFunction = std::function<bool(const QString& text, bool caseSensitive, bool backward)>;

    // The shortcuts work while the focus is anywhere in `host`.
    FindBar(QWidget* host, FindFunction find, QWidget* parent);

    QLineEdit* textEdit() const { return text_; }
    QCheckBox* caseBox() const { return case_; }
    QString statusText() const;

    void open();
    void findNext() { find(false); }
    void findPrevious() { find(true); }
    // Hides the bar, clears the highlight and gives the focus back to the text.
    void dismiss();

signals:
    void visibilityChanged(bool visible);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void find(bool backward);

    QWidget* host_;
    FindFunction findFunction_;
    QLineEdit* text_;
    QCheckBox* case_;
    QLabel* status_;
    QShortcut* escape_;
};

// The find function of a read-only plain text: the occurrence is selected (and so highlighted)
// and the edit scrolls to it; an empty text clears the selection.
bool findInPlainText(QPlainTextEdit& edit, const QString& text, bool caseSensitive, bool backward);

}  // namespace marl::gui
