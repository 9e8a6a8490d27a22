#pragma once
// Helpers of the GUI tests: a turn written to a temporary folder with its results text, an
// application object with its own profile, and answering the modal dialogs the program opens.
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

class QMenu;
class QTimer;

namespace marl::gui {
class Application;
}

namespace marl::testing {

// Game 12, turn 5, king 3 with a few characters, provinces and heraldry.
TurnFileDescription smallTurn();
// The moderator's text of that turn (the SE file of turn 4), LF line ends.
std::string smallTurnText();

// Writes XK12T5.K3 and SE12T4.K3 into `dir`; returns the XK path.
std::filesystem::path writeSmallTurn(const std::filesystem::path& dir);

// A test's application: a fresh profile file in a temporary folder (through MARLDESK_INI) and a
// state folder for the recovery drafts there ("state", through XDG_STATE_HOME), started with
// `commandLine`.
struct AppFixture {
    TempDir dir;
    std::unique_ptr<gui::Application> app;
    explicit AppFixture(const QString& commandLine = QStringLiteral("-e"));
    ~AppFixture();
    std::string profileText() const;
};

// Answers modal dialogs as they open, in turn: each handler gets the dialog and must close it.
// Handlers left over when the scope ends were not needed.
class ModalAnswers {
public:
    explicit ModalAnswers(std::vector<std::function<void(QWidget*)>> handlers);
    ~ModalAnswers();
    int answered() const { return answered_; }

private:
    std::vector<std::function<void(QWidget*)>> handlers_;
    QTimer* timer_;
    int answered_ = 0;
};

// Runs `handler` on the first menu that pops up while the scope lasts.
class PopupAnswer {
public:
    explicit PopupAnswer(std::function<void(QMenu*)> handler);
    ~PopupAnswer();
    bool answered() const { return done_; }

private:
    std::function<void(QMenu*)> handler_;
    QTimer* timer_;
    bool done_ = false;
};
// Clicks the menu's entry with this text, the way the player picks it (a failure when none has it).
void choose(QMenu* menu, const QString& text);

// What a message box said.
struct SeenMessage {
    QString caption;
    QString text;
    int icon = 0;
};
// A handler that records the message box it gets and presses its default or escape button.
std::function<void(QWidget*)> recordMessage(SeenMessage& seen);
// A handler that chooses `path` in the Open dialog, or cancels it when `path` is empty.
std::function<void(QWidget*)> chooseFile(const QString& path);

// A path as the program's Qt side takes it.
inline QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Lets posted events and deferred deletes run.
void settle();

}  // namespace marl::testing
