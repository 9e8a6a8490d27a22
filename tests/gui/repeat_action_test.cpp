// Action > Repeat Action on the character selected in the map view.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>

#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/MainWindow.h"
#include "gui/map/MapView.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::ModalAnswers;

TEST(RepeatAction, CopiesABasicOrderOfTheSelectedCharacterIntoItsFirstEmptyPhase)
{
    AppFixture f;
    std::filesystem::path xk = testing::writeSmallTurn(f.dir.path());
    GameDocument* doc = f.app->OpenDocumentFile(QString::fromStdString(xk.string()));
    ASSERT_NE(doc, nullptr);
    testing::settle();
    MainWindow* main = f.app->mainWindow();
    DocumentFrame* frame = main->findChild<DocumentFrame*>("documentFrame");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->mapView(), nullptr);
    QAction* repeat = main->action(cmd::RepeatAction);

    PhasePlan& king = doc->orderTable[3];
    ensurePlan(*doc, king, 3);
    ASSERT_EQ(king.firstPhase, 0);
    king.lastPhase = 4;  // the fixture's record gives the king only phase 1
    Order move;
    move.action = 0;  // Move: not a kind that repeats
    move.target = static_cast<int16_t>(4 * doc->provinceRadix + 10);
    setOrder(*doc, king, 3, 0, move);

    // Nobody selected: disabled.  The king selected with a Move before the empty phase: disabled.
    main->updateCommands();
    EXPECT_FALSE(repeat->isEnabled());
    frame->mapView()->locateOnMap(4, 11, 3, nullptr);
    main->updateCommands();
    EXPECT_FALSE(repeat->isEnabled());

    // An Explore repeats into phase 2, and the document needs saving afterwards.
    Order explore;
    explore.action = 1;
    explore.target = static_cast<int16_t>(4 * doc->provinceRadix + 11);
    setOrder(*doc, king, 3, 0, explore);
    main->updateCommands();
    ASSERT_TRUE(repeat->isEnabled());
    {
        // The short move check may have something to say; close its window if it opens.
        ModalAnswers answers({[](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        }});
        repeat->trigger();
    }
    EXPECT_EQ(king.orders[1].action, 1);
    EXPECT_EQ(king.orders[1].target, explore.target);
    EXPECT_EQ(king.orders[2].action, EMPTY_ACTION);
    EXPECT_TRUE(doc->IsModified());
}

}  // namespace
}  // namespace marl::gui
