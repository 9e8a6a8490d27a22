/*
 * Writes one small made-up turn to a temporary folder, starts an application on a profile kept
 * there, and answers the dialogs and menus it opens. AppFixture redirects the profile and state
 * paths through the environment, so the variables have to be set before the application object
 * exists. Modal dialogs and popup menus block the calling test, so ModalAnswers and PopupAnswer
 * poll from timers that fire inside the blocking event loop. They must therefore be constructed
 * before the call that opens the dialog or menu. Functions such as recordMessage and chooseFile
 * build the handlers ModalAnswers runs.
 */
#include "tests/gui/GuiFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "gui/Application.h"

namespace marl::testing {

TurnFileDescription smallTurn()
{
    TurnFileDescription desc;
    desc.kingNumber = 3;
    desc.turn = 5;
    desc.gameNumber = 12;
    desc.characterNames = {"Aldric", "Brann", "Corwen", "Dorian", "Eamon", "Fergus", "Gareth", "Hale",
                           "Ivor", "Jory", "Kell", "Lorn", "Mace", "Nial", "Osric", "Pell", "Quill", "Rhys"};
    desc.characters.push_back({.number = 3, .kingdom = 3, .x = 4, .y = 11});
    desc.characters.push_back({.number = 17, .kingdom = 3, .x = 6, .y = 3});
    desc.provinces.push_back({.x = 4, .y = 11, .name = "Arden", .terrain = 0, .owner = 3, .marker = {}});
    desc.provinces.push_back({.x = 6, .y = 3, .name = "Brennet", .terrain = 3, .owner = 3, .marker = {}});
    desc.titles.assign(12, "Kingdom");
    for (int k : {2, 3, 5}) {
        HeraldryEntry h;
        h.kingdom = k;
        // Fills the first 14 bytes of four 30-byte groups: offsets 0-13, 30-43, 60-73 and 90-103.
        // Even r gives 0x0F and odd r 0xF0, so g = 1, r = 1 puts 0xF0 at offset 31. Offsets 121
        // and 125, set below, lie outside these groups.
        for (int g = 0; g < 4; ++g)
            for (int r = 0; r < 14; ++r)
                h.record[static_cast<size_t>(g * 30 + r)] = static_cast<uint8_t>(r % 2 ? 0xF0 : 0x0F);
        h.record[121] = static_cast<uint8_t>(k + 8);
        h.record[125] = 1;
        h.setMotto(k == 3 ? "Strength and honour" : "Ever onward");
        desc.trailer.heraldry.push_back(h);
    }
    return desc;
}

std::string smallTurnText()
{
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "\n";
    text += "Kingdom of Arden #3\n";
    text += "  Gold in treasury:   12345\n";
    text += "The armies of the realm\n";
    text += "  ATTACKING ARMY\n";
    text += "   ***  *** 2 Hv 3 Lt\n";
    text += "  DEFENDING ARMY\n";
    text += "Province 0512 was taken by Aldric(#17).\n";
    // Numbered lines give the tests text they can search for: the Find in Files test looks for
    // number 17.
    for (int i = 0; i < 80; ++i)
        text += "Report line " + std::to_string(i) + " of the moderator's results for the turn.\n";
    return text;
}

std::filesystem::path writeSmallTurn(const std::filesystem::path& dir)
{
    std::vector<uint8_t> bytes = writeTurnFile(smallTurn());
    writeFile(dir / "XK12T5.K3", std::string(bytes.begin(), bytes.end()));
    writeFile(dir / "SE12T4.K3", smallTurnText());
    return dir / "XK12T5.K3";
}

AppFixture::AppFixture(const QString& commandLine)
{
    std::string ini = (dir.path() / "MARLDESK.INI").string();
    setenv("MARLDESK_INI", ini.c_str(), 1);
    // Recovery drafts go to the test's own state folder.
    std::string state = (dir.path() / "state").string();
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    // Constructed after both setenv calls, so that the application can find the test's paths from
    // its first lookup on. An empty command line opens a modal dialog during InitInstance, so its
    // answerer must already exist.
    app = std::make_unique<gui::Application>();
    app->InitInstance(commandLine);
    settle();
}

AppFixture::~AppFixture()
{
    // The application goes while the variables still point into dir; the folder itself is removed
    // later, when the members are destroyed.
    app.reset();
    settle();
    unsetenv("MARLDESK_INI");
    unsetenv("XDG_STATE_HOME");
}

std::string AppFixture::profileText() const
{
    std::filesystem::path ini = dir.path() / "MARLDESK.INI";
    return std::filesystem::exists(ini) ? readFile(ini) : std::string();
}

ModalAnswers::ModalAnswers(std::vector<std::function<void(QWidget*)>> handlers)
    : handlers_(std::move(handlers)), timer_(new QTimer)
{
    timer_->setInterval(5);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || static_cast<size_t>(answered_) >= handlers_.size())
            return;
        // One dialog at a time: the handler closes it before the next one can open.
        auto handler = handlers_[static_cast<size_t>(answered_++)];
        handler(modal);
    });
    timer_->start();
}

ModalAnswers::~ModalAnswers() { delete timer_; }

PopupAnswer::PopupAnswer(std::function<void(QMenu*)> handler) : handler_(std::move(handler)), timer_(new QTimer)
{
    timer_->setInterval(5);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || done_)
            return;
        // Set before the handler runs, so a later tick cannot run it a second time.
        done_ = true;
        handler_(menu);
    });
    timer_->start();
}

PopupAnswer::~PopupAnswer() { delete timer_; }

void choose(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text) {
            // A real mouse click at the entry's place goes through the menu's own event handling,
            // which QAction::trigger() would bypass.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
    menu->close();
}

std::function<void(QWidget*)> recordMessage(SeenMessage& seen)
{
    // Holds a reference, so the SeenMessage must outlive the handler.
    return [&seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            seen.caption = QStringLiteral("<not a message box: %1>").arg(w->metaObject()->className());
            w->close();
            return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        QAbstractButton* b = box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton()) : box->escapeButton();
        // With neither a default nor an escape button, the first button closes the box, so the
        // blocked caller can go on.
        if (!b && !box->buttons().isEmpty())
            b = box->buttons().front();
        b->click();
    };
}

std::function<void(QWidget*)> chooseFile(const QString& path)
{
    return [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            w->close();
            return;
        }
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

void settle()
{
    // Handling one event can post others, hence several rounds. Deferred deletes are sent
    // explicitly because processEvents() does not deliver them.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

}  // namespace marl::testing
