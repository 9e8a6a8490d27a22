// The Analysis Window, Batch Analysis and Find in Files commands with their windows and dialog.
#include <gtest/gtest.h>

#include <QStatusBar>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/MainWindow.h"
#include "gui/TextViews.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::ModalAnswers;
using testing::SeenMessage;

// The base class is constructed first, so dir and app exist when the constructor writes and opens
// the turn. doc is a plain pointer to a document the application manages; it stays null when
// opening fails, so the tests assert it before use.
struct OpenTurn : AppFixture {
    GameDocument* doc = nullptr;
    OpenTurn() { doc = app->OpenDocumentFile(QString::fromStdString(testing::writeSmallTurn(dir.path()).string())); }
    MainWindow* main() const { return app->mainWindow(); }
};

// Runs the command through its menu action, then checks both results: a frame found by object name
// and the lines left in the document's analysisText.
TEST(AnalysisWindow, OpensAFrameWithTheAnalysisOfTheOpenTurns)
{
    OpenTurn f;
    ASSERT_NE(f.doc, nullptr);
    ASSERT_TRUE(f.main()->action(cmd::AnalysisWindow)->isEnabled());
    f.main()->action(cmd::AnalysisWindow)->trigger();
    testing::settle();
    auto* frame = f.main()->findChild<DocumentFrame*>("analysisFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->kind(), FrameKind::Analysis);
    // The Window menu tells it from the document's own frame.
    EXPECT_EQ(frame->windowTitle(), QString("Analysis - XK12T5.K3"));
    EXPECT_NE(frame->findChild<AnalysisView*>("analysisView"), nullptr);
    // Must be an ASSERT: front() on an empty store would be undefined.
    ASSERT_FALSE(f.doc->analysisText.empty());
    EXPECT_EQ(f.doc->analysisText.front(), "ANALYSIS OF RECENT HERO MOVEMENTS FOR ALL KINGDOMS");
    // The progress line of the analysis goes when it ends.
    EXPECT_EQ(f.main()->statusBar()->currentMessage(), QString("Ready"));
}

TEST(BatchAnalysis, OpensTheEarlierTurnWithoutTheRecentFileList)
{
    OpenTurn f;
    ASSERT_NE(f.doc, nullptr);
    marl::testing::TurnFileDescription earlier = testing::smallTurn();
    earlier.turn = 4;
    std::vector<uint8_t> bytes = marl::testing::writeTurnFile(earlier);
    // The file name carries the same turn number as the contents, 4, and the file lies beside the
    // open XK12T5.K3, where the batch command finds it.
    marl::testing::writeFile(f.dir / "XK12T4.K3", std::string(bytes.begin(), bytes.end()));
    // Taken before the command, so the later comparison shows that the turn opened by the batch
    // left the list as it was.
    QStringList recentBefore = f.app->recentFiles();

    f.main()->action(cmd::BatchAnalysis)->trigger();
    testing::settle();
    std::vector<GameDocument*> docs = f.app->documents();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[1]->turn, 4);
    EXPECT_EQ(f.app->recentFiles(), recentBefore);
    // The flag must be down again after the batch.
    EXPECT_FALSE(f.app->openContext().batchOpening);
    auto* frame = f.main()->findChild<DocumentFrame*>("analysisFrame");
    ASSERT_NE(frame, nullptr);
    // The analysis frame belongs to the turn that was open at the start, not to the earlier one
    // the batch added.
    EXPECT_EQ(&frame->document(), f.doc);
    EXPECT_EQ(f.doc->analysisText.front(), "ANALYSIS OF RECENT HERO MOVEMENTS FOR ALL KINGDOMS");
}

TEST(FindInFiles, TheDialogSearchesSavesItsSettingsAndOpensTheSearchWindow)
{
    OpenTurn f;
    ASSERT_NE(f.doc, nullptr);
    // Declared outside the block because the handler and the timer callback inside it write to it.
    SeenMessage range;
    {
        ModalAnswers answers({[&](QWidget* w) {
                                  EXPECT_EQ(w->objectName(), "findInFilesDialog");
                                  EXPECT_EQ(w->windowTitle(), "Search Results");
                                  w->findChild<QLineEdit*>("str2")->setText(QStringLiteral("Report line 17 of"));
                                  w->findChild<QRadioButton*>("ownOnly")->setChecked(true);
                                  // 51 is the first value above the upper bound of 50, so the
                                  // first OK must be refused.
                                  w->findChild<QLineEdit*>("years")->setText(QStringLiteral("51"));
                                  // The range message is answered by a timer of its own: the
                                  // answering timer is still inside this handler.
                                  QTimer::singleShot(20, [&] {
                                      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                                          range.text = box->text();
                                          box->button(QMessageBox::Ok)->click();
                                      }
                                  });
                                  // This click returns only after the range message is closed,
                                  // which the 20 ms timer does from the message's own event loop.
                                  // The dialog must still be open afterwards for the second try
                                  // with 1.
                                  w->findChild<QPushButton*>("okButton")->click();  // refused: out of range
                                  ASSERT_TRUE(w->isVisible());
                                  w->findChild<QLineEdit*>("years")->setText(QStringLiteral("1"));
                                  w->findChild<QPushButton*>("okButton")->click();
                              }});
        f.main()->action(cmd::FindInFiles)->trigger();
        testing::settle();
        // One answer, because the range message was closed by the single-shot timer and does not
        // count here.
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(range.text, "Please enter an integer between 0 and 50.");
    auto* frame = f.main()->findChild<DocumentFrame*>("searchFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->findChild<SearchView*>("searchView"), nullptr);
    EXPECT_EQ(frame->windowTitle(), QString("Search - XK12T5.K3"));
    // Index 6 is read below, so at least seven lines are needed.
    ASSERT_GE(f.doc->searchText.size(), 7u);
    // The open turn is 5, but its results text is the SE file of turn 4, so the heading names turn
    // 4.
    EXPECT_EQ(f.doc->searchText[2], "MATCHING LINES IN RESULTS FOR TURN 4 KING #3");
    EXPECT_EQ(f.doc->searchText[6], "> Report line 17 of the moderator's results for the turn.");
    std::string profile = f.profileText();
    EXPECT_NE(profile.find("[SearchDialog]"), std::string::npos) << profile;
    EXPECT_NE(profile.find("str2=Report line 17 of"), std::string::npos) << profile;
    EXPECT_NE(profile.find("years=1"), std::string::npos) << profile;
    // Choosing ownOnly is stored as the opposite setting, allkings=0.
    EXPECT_NE(profile.find("allkings=0"), std::string::npos) << profile;

    // The next time the dialog opens with what was entered; Cancel changes nothing.
    f.doc->searchText.clear();
    {
        ModalAnswers answers({[&](QWidget* w) {
            EXPECT_EQ(w->findChild<QLineEdit*>("str2")->text(), "Report line 17 of");
            EXPECT_EQ(w->findChild<QLineEdit*>("years")->text(), "1");
            EXPECT_TRUE(w->findChild<QRadioButton*>("ownOnly")->isChecked());
            w->findChild<QPushButton*>("cancelButton")->click();
        }});
        // searchText was emptied just before, so if it is still empty after Cancel, no search ran.
        f.main()->action(cmd::FindInFiles)->trigger();
        testing::settle();
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_TRUE(f.doc->searchText.empty());
}

}  // namespace
}  // namespace marl::gui
