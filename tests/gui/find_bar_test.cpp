// Finding text in the text panes and the message window: Ctrl+F opens the bar, Return and F3 find
// the next occurrence, Shift+F3 the previous one, both round the ends of the text; the find is
// highlighted and scrolled into view; Escape closes the bar and gives the pane its focus back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTest>

#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/FindBar.h"
#include "gui/MainWindow.h"
#include "gui/MessageWindow.h"
#include "gui/TextViews.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

struct ResultsWindow : testing::AppFixture {
    GameDocument* doc = nullptr;
    TurnTextView* turn = nullptr;
    ResultsWindow()
    {
        doc = app->OpenDocumentFile(QString::fromStdString(testing::writeSmallTurn(dir.path()).string()));
        app->mainWindow()->action(cmd::ResultsWindow)->trigger();
        testing::settle();
        turn = app->mainWindow()->findChild<TurnTextView*>("turnView");
        app->mainWindow()->activateWindow();
        QApplication::setActiveWindow(app->mainWindow());
        if (turn)
            turn->setFocus();
        testing::settle();
    }
    int lineOf(const std::string& start) const
    {
        for (size_t i = 0; i < doc->turnText.size(); ++i)
            if (doc->turnText[i].starts_with(start))
                return static_cast<int>(i);
        return -1;
    }
    // Is the found text's place visible in the pane?
    bool foundInView() const
    {
        int line = turn->foundText().line;
        int rows = turn->viewport()->height() / 14 - 1;
        return line >= turn->topLine() && line < turn->topLine() + rows;
    }
};

TEST(FindBar, FindsForwardAndBackwardRoundTheEndsOfTheModeratorsText)
{
    ResultsWindow t;
    ASSERT_NE(t.turn, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), t.turn);
    QTest::keyClick(t.turn, Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = t.turn->findBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), bar->textEdit());
    // The text is found whatever its case unless the case is asked to match.
    QTest::keyClicks(bar->textEdit(), "report line 7");
    QTest::keyClick(bar->textEdit(), Qt::Key_Return);
    EXPECT_EQ(t.turn->foundText().line, t.lineOf("Report line 7 "));
    EXPECT_EQ(t.turn->foundText().column, 0);
    EXPECT_EQ(t.turn->foundText().length, 13);
    EXPECT_TRUE(t.foundInView());
    struct Step {
        Qt::KeyboardModifiers modifiers;
        const char* line;
    } steps[] = {
        {Qt::NoModifier, "Report line 70 "},    {Qt::NoModifier, "Report line 71 "},
        {Qt::ShiftModifier, "Report line 70 "}, {Qt::ShiftModifier, "Report line 7 "},
        // Round the top to the last occurrence, and round the end back to the first.
        {Qt::ShiftModifier, "Report line 79 "}, {Qt::NoModifier, "Report line 7 "},
    };
    for (const Step& s : steps) {
        QTest::keyClick(bar->textEdit(), Qt::Key_F3, s.modifiers);
        EXPECT_EQ(t.turn->foundText().line, t.lineOf(s.line)) << s.line;
        EXPECT_TRUE(t.foundInView()) << s.line;
    }
    bar->caseBox()->setChecked(true);
    QTest::keyClick(bar->textEdit(), Qt::Key_F3);
    EXPECT_EQ(t.turn->foundText().line, -1);
    EXPECT_EQ(bar->statusText(), QString("Not found"));
    bar->textEdit()->setText(QStringLiteral("Report line 7"));
    QTest::keyClick(bar->textEdit(), Qt::Key_Return);
    ASSERT_GE(t.lineOf("Report line 7 "), 0);
    EXPECT_EQ(t.turn->foundText().line, t.lineOf("Report line 7 "));
    EXPECT_TRUE(t.foundInView());
    EXPECT_TRUE(bar->statusText().isEmpty());
}

TEST(FindBar, TheFindIsHighlightedAndEscapeClosesTheBar)
{
    ResultsWindow t;
    ASSERT_NE(t.turn, nullptr);
    QTest::keyClick(t.turn, Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = t.turn->findBar();
    QTest::keyClicks(bar->textEdit(), "Gold in treasury");
    QTest::keyClick(bar->textEdit(), Qt::Key_F3);
    const TextView::FoundText found = t.turn->foundText();
    ASSERT_EQ(found.line, t.lineOf("  Gold in treasury"));
    EXPECT_EQ(found.column, 2);
    // The bar takes its strip below the text, not the text's rows.
    EXPECT_GE(bar->geometry().top(), t.turn->viewport()->geometry().bottom());
    auto highlighted = [&t, found] {
        t.turn->viewport()->repaint();
        QImage shot = t.turn->viewport()->grab().toImage();
        int y = (found.line - t.turn->topLine() + 1) * 14 + 1;
        int yellow = 0;
        for (int x = 0; x < shot.width(); ++x)
            yellow += shot.pixel(x, y) == qRgb(255, 230, 0) ? 1 : 0;
        return yellow;
    };
    EXPECT_GT(highlighted(), 20);
    QTest::keyClick(bar->textEdit(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(t.turn->foundText().line, -1);
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(QApplication::focusWidget(), t.turn);
    // The window stays open; Edit > Find opens the bar of the pane again.
    EXPECT_TRUE(t.turn->isVisible());
    t.app->mainWindow()->updateCommands();
    QAction* find = t.app->mainWindow()->action(cmd::FindText);
    ASSERT_TRUE(find->isEnabled());
    find->trigger();
    EXPECT_TRUE(bar->isVisible());
}

TEST(FindBar, EachPaneOfTheDocumentFrameHasItsOwn)
{
    ResultsWindow t;
    ASSERT_NE(t.doc, nullptr);
    DocumentFrame* frame = t.app->mainWindow()->findChild<DocumentFrame*>("documentFrame");
    ASSERT_NE(frame, nullptr);
    t.app->mainWindow()->mdiArea()->setActiveSubWindow(frame);
    OrdersView* orders = frame->ordersView();
    TextView* results = frame->panes().results;
    orders->setFocus();
    testing::settle();
    QTest::keyClick(orders, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(orders->findBar()->isVisible());
    EXPECT_FALSE(results->findBar()->isVisible());
    QTest::keyClicks(orders->findBar()->textEdit(), "Dorian");
    QTest::keyClick(orders->findBar()->textEdit(), Qt::Key_Return);
    ASSERT_GE(orders->foundText().line, 0);
    EXPECT_NE(t.doc->actionsText[static_cast<size_t>(orders->foundText().line)].find("Dorian"), std::string::npos);
    EXPECT_EQ(results->foundText().line, -1);
}

TEST(FindBar, InTheMessageWindowTheFindIsSelectedAndTheFirstEscapeClosesOnlyTheBar)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1 of the report\n").arg(i);
    text += QStringLiteral("Simulation Complete: 77%\n");
    MessageWindow window(QStringLiteral("Simulation Complete"), text);
    window.show();
    QApplication::setActiveWindow(&window);
    auto* edit = window.findChild<QPlainTextEdit*>("messageText");
    auto* bar = window.findChild<FindBar*>("findBar");
    ASSERT_TRUE(edit && bar);
    edit->setFocus();
    edit->moveCursor(QTextCursor::Start);
    testing::settle();
    QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    QTest::keyClicks(bar->textEdit(), "simulation");
    QTest::keyClick(bar->textEdit(), Qt::Key_Return);
    EXPECT_EQ(edit->textCursor().selectedText(), QString("Simulation"));
    EXPECT_EQ(edit->textCursor().blockNumber(), 200);
    // Scrolled to it: the found line is inside the edit's viewport.
    QRect caret = edit->cursorRect();
    EXPECT_TRUE(edit->viewport()->rect().contains(caret.center()));
    // The next find goes round the end to the same (only) occurrence.
    QTest::keyClick(bar->textEdit(), Qt::Key_F3);
    EXPECT_EQ(edit->textCursor().blockNumber(), 200);
    bar->textEdit()->setText(QStringLiteral("no such text"));
    QTest::keyClick(bar->textEdit(), Qt::Key_Return);
    EXPECT_EQ(bar->statusText(), QString("Not found"));
    // Return belongs to the find, not to the window's OK button.
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(bar->textEdit(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace marl::gui
