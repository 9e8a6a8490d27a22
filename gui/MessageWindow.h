#pragma once
// The modal "Message" window: a long text shown read-only under the caller's caption, from its
// first line, unwrapped (long lines scroll sideways), at the size the user last left it.  The
// check report's window also offers to hide the phases that have no orders yet and says above
// the text what the check found.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace marl::gui {

// The check report as the window shows it: the whole text, the text without the unspecified
// actions, and the summary line for each.
struct CheckReportTexts {
    QString full;
    QString hidden;
    QString summary;
    QString hiddenSummary;
};

class MessageWindow : public QDialog {
    Q_OBJECT
public:
    MessageWindow(const QString& title, const QString& text, QWidget* parent = nullptr);
    MessageWindow(const QString& title, const CheckReportTexts& report, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build(const QString& title);
    void setText(const QString& text);
    void showReport(bool hide);

    QPlainTextEdit* edit_ = nullptr;
    QLabel* summary_ = nullptr;
    QCheckBox* hide_ = nullptr;
    CheckReportTexts report_;
};

}  // namespace marl::gui
