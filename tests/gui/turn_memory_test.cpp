// Memory across turns in the running application: an earlier turn shown read-only in the frame
// and back (title, commands, the open turn's orders untouched), the Changes Since Last Turn window
// and its clicks, the map's overlays and status text, the Kingdom Statistics window's series and
// export.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "core/model/OrdersHistory.h"
#include "core/support/Profile.h"
#include "core/support/ViewSettings.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/MainWindow.h"
#include "gui/TurnMemoryWindows.h"
#include "gui/map/MapView.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

namespace mt = marl::testing;

// The small turn 5 and, beside it, its turn 4 and turn 3: Brennet (0704) passed to the player in
// turn 5 from kingdom 6, and hero 17 came from Arden (0512).
struct History : mt::AppFixture {
    GameDocument* doc = nullptr;
    DocumentFrame* frame = nullptr;
    // The flag goes into the settings file before the application starts again, so a test picks
    // the state of Show Changes by constructing History(true) or History().
    explicit History(bool showChanges = false)
    {
        Profile profile(dir.path() / "MARLDESK.INI");
        writeShowChanges(profile, showChanges);
        for (int turn : {3, 4}) {
            // A fresh description for each turn, so the edits below apply to turns 3 and 4 alike
            // and the two differ only in their turn number. Turn 5 is written later without these
            // edits, which leaves exactly two changes between 4 and 5.
            mt::TurnFileDescription d = mt::smallTurn();
            d.turn = static_cast<int16_t>(turn);
            d.provinces[1].owner = 6;
            // Coordinates in code count from zero, while the texts show column and row from one: x
            // 4, y 11 reads as 0512, and Brennet's 6, 3 reads as 0704.
            d.characters[1].x = 4;
            d.characters[1].y = 11;
            mt::writeFile(dir / ("XK12T" + std::to_string(turn) + ".K3"), mt::turnFileBytes(d));
        }
        // Settings are read when the application starts: start it again with them.
        app.reset();
        // The reset above destroys the old application first. A plain assignment of the new one
        // would construct it while the old one was still alive.
        app = std::make_unique<Application>();
        app->InitInstance(QStringLiteral("-e"));
        doc = app->OpenDocumentFile(QString::fromStdString(mt::writeSmallTurn(dir.path()).string()));
        mt::settle();
        frame = app->mainWindow()->activeFrame();
    }
    QAction* action(int id) const { return app->mainWindow()->action(id); }
};

TEST(TurnMemoryGui, AnEarlierTurnIsShownReadOnlyAndTheOpenTurnComesBackUntouched)
{
    History h;
    ASSERT_NE(h.frame, nullptr);
    // Kept to prove at the end that the same view object comes back, not a new one built for the
    // open turn.
    MapView* openMap = h.frame->mapView();
    // A copy of the order lines joined into one string, taken before leaving the open turn and
    // compared after the return.
    std::string openActions = [&] {
        std::string all;
        for (const std::string& l : h.doc->actionsText)
            all += l;
        return all;
    }();
    // The enabled states are refreshed by hand before they are read, here and after later steps.
    // The open turn 5 has turn 4 before it and nothing after it.
    h.app->mainWindow()->updateCommands();
    EXPECT_TRUE(h.action(cmd::PreviousTurn)->isEnabled());
    EXPECT_FALSE(h.action(cmd::NextTurn)->isEnabled());

    h.action(cmd::PreviousTurn)->trigger();
    mt::settle();
    ASSERT_TRUE(h.frame->showingEarlierTurn());
    EXPECT_EQ(h.frame->windowTitle(), QStringLiteral("XK12T4.K3 - earlier turn, read-only"));
    EXPECT_EQ(h.frame->shownDocument().turn, 4);
    EXPECT_NE(h.frame->mapView(), openMap);
    EXPECT_TRUE(h.frame->mapView()->readOnly());
    EXPECT_FALSE(openMap->isVisible());
    h.app->mainWindow()->updateCommands();
    for (int id : {cmd::FileSave, cmd::EditUndo, cmd::RepeatAction, cmd::Merge, cmd::Vote, cmd::SendMessage})
        EXPECT_FALSE(h.action(id)->isEnabled()) << id;
    // Turn 4 lies between turn 3 and the open turn, so both directions are available, and commands
    // that only look stay usable.
    for (int id : {cmd::NextTurn, cmd::PreviousTurn, cmd::ZoomIn, cmd::ChangesWindow})
        EXPECT_TRUE(h.action(id)->isEnabled()) << id;

    // A right-button drag on the earlier map picks nothing up.
    MapView* earlierMap = h.frame->mapView();
    QTest::mousePress(earlierMap->viewport(), Qt::RightButton, {}, QPoint(80, 60));
    // Read while the button is still down, because after the release a drag would be over in
    // either case.
    EXPECT_FALSE(earlierMap->state().dragging);
    QTest::mouseRelease(earlierMap->viewport(), Qt::RightButton, {}, QPoint(80, 60));

    // Alt+Left again: turn 3; then there is none before it.
    h.action(cmd::PreviousTurn)->trigger();
    mt::settle();
    EXPECT_EQ(h.frame->shownDocument().turn, 3);
    h.app->mainWindow()->updateCommands();
    EXPECT_FALSE(h.action(cmd::PreviousTurn)->isEnabled());

    // Forward twice: turn 4, then the open turn as it was.
    h.action(cmd::NextTurn)->trigger();
    mt::settle();
    EXPECT_EQ(h.frame->shownDocument().turn, 4);
    h.action(cmd::NextTurn)->trigger();
    mt::settle();
    EXPECT_FALSE(h.frame->showingEarlierTurn());
    EXPECT_EQ(h.frame->mapView(), openMap);
    // Addresses are compared: the frame must show the very document that was opened, not a copy
    // loaded again from disk.
    EXPECT_EQ(&h.frame->shownDocument(), h.doc);
    EXPECT_TRUE(openMap->isVisible());
    // Looking at earlier turns must leave no trace in the open turn: no unsaved change and no step
    // to undo.
    EXPECT_FALSE(h.doc->IsModified());
    EXPECT_FALSE(h.doc->ordersHistory().canUndo());
    std::string after;
    for (const std::string& l : h.doc->actionsText)
        after += l;
    EXPECT_EQ(after, openActions);
    EXPECT_EQ(h.frame->windowTitle().contains(QStringLiteral("read-only")), false);
}

TEST(TurnMemoryGui, ADamagedEarlierTurnIsNamedAndPassedOver)
{
    History h;
    // These files are written after turn 5 was opened, so the test also needs stepping to use the
    // folder as it is at the time of the command, not a list made on opening.
    mt::TurnFileDescription two = mt::smallTurn();
    two.turn = 2;
    mt::writeFile(h.dir / "XK12T2.K3", mt::turnFileBytes(two));
    std::string three = mt::turnFileBytes(mt::smallTurn());
    // Half of a valid file replaces the good turn 3, so it is still found by its name but cannot
    // be read to its end.
    mt::writeFile(h.dir / "XK12T3.K3", three.substr(0, three.size() / 2));
    h.action(cmd::PreviousTurn)->trigger();
    mt::settle();
    ASSERT_EQ(h.frame->shownDocument().turn, 4);
    h.action(cmd::PreviousTurn)->trigger();
    mt::settle();
    // One command goes from 4 to 2: turn 3 fails to load and the step carries on to the next older
    // file instead of stopping.
    EXPECT_EQ(h.frame->shownDocument().turn, 2);
    EXPECT_EQ(h.frame->windowTitle(), QStringLiteral("XK12T2.K3 - earlier turn, read-only"));
    EXPECT_TRUE(h.app->mainWindow()->statusBar()->currentMessage().startsWith(QStringLiteral("XK12T3.K3 cannot be shown: ")))
        << h.app->mainWindow()->statusBar()->currentMessage().toStdString();
    // Forward passes over it too, to turn 4.
    h.action(cmd::NextTurn)->trigger();
    mt::settle();
    EXPECT_EQ(h.frame->shownDocument().turn, 4);
}

TEST(TurnMemoryGui, ChangesWindowListsByProvinceAndAClickCentresTheMap)
{
    History h;
    showChangesWindow(*h.app->mainWindow(), *h.frame);
    mt::settle();
    auto* window = h.app->mainWindow()->findChild<QDialog*>(QStringLiteral("changesWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("changesHeading"))->text(),
              QStringLiteral("Changes from turn 4 (XK12T4.K3) to turn 5 (XK12T5.K3): 2"));
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("changesList"));
    // Both changes stand under one province: the owner change happened in Brennet, and the hero's
    // move is listed where he arrived, not in Arden where he left.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Brennet (0704)"));
    ASSERT_EQ(list->topLevelItem(0)->childCount(), 2);
    QTreeWidgetItem* owner = list->topLevelItem(0)->child(0);
    EXPECT_EQ(owner->text(0), QStringLiteral("Owner #6 Gareth -> #3 Dorian   [provinces]"));
    EXPECT_TRUE(list->topLevelItem(0)->child(1)->text(0).endsWith(
        QStringLiteral(" (17) moved from Arden (0512)   [character records]")));

    MapView* map = h.frame->mapView();
    // A view this small leaves the map something to scroll; if the whole map fitted, centring
    // would not move the scroll bar.
    map->resize(160, 120);
    mt::settle();
    map->centreOnHex(6, 3);
    int centred = map->verticalScrollBar()->value();
    map->centreOnHex(4, 11);
    // Without this check the last comparison could pass with no click at all. Rows 3 and 11 must
    // give different scroll positions, so only the click can bring the first one back.
    ASSERT_NE(map->verticalScrollBar()->value(), centred);
    // The rectangle is in viewport coordinates, hence the click goes to the list's viewport. It is
    // empty for an item under a collapsed parent, so the province has to be expanded.
    QRect at = list->visualItemRect(owner);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    mt::settle();
    EXPECT_EQ(map->verticalScrollBar()->value(), centred);

    // The check box keeps the setting.
    auto* offer = window->findChild<QCheckBox*>(QStringLiteral("offerChanges"));
    // Inverting the present state makes a real change whatever the default is; setting a fixed
    // value might change nothing and so store nothing.
    offer->setChecked(!offer->isChecked());
    EXPECT_EQ(readOfferChangesOnOpen(h.app->profile()), offer->isChecked());
    window->close();
}

TEST(TurnMemoryGui, ShowChangesPutsTheOverlayOnThePaneAndTheChangesInTheStatusBar)
{
    History h(true);
    MapView* map = h.frame->mapView();
    MapDisplayOptions options = map->displayOptions();
    ASSERT_NE(options.changes, nullptr);
    // The owner change outlines Brennet, and the hero's move becomes the single arrow checked
    // next. The knowledge overlay stays absent because it is not part of this switch.
    EXPECT_EQ(options.changes->outlined, std::vector<int>{provinceIndex(6, 3)});
    ASSERT_EQ(options.changes->arrows.size(), 1u);
    EXPECT_EQ(options.knowledge, nullptr);
    // The pointer over the changed province puts its changes in the status bar.
    map->resize(600, 500);
    map->centreOnHex(6, 3);
    mt::settle();
    MapLayout layout = MapLayout::screen(MapGrid::of(map->document()), map->state());
    MapPoint o = layout.cellOrigin(6, 3);
    // Half a hex across and three quarters down from the cell's origin is a point inside the cell.
    // The origin is in map coordinates, so the scroll position is subtracted to get the viewport
    // position the mouse event needs.
    QPoint inCell(o.x + map->state().metrics.hexWidth / 2 - map->scrollPosition().x(),
                  o.y + map->state().metrics.hexHeight * 3 / 4 - map->scrollPosition().y());
    QTest::mouseMove(map->viewport(), inCell);
    mt::settle();
    // Only the beginning is compared, since the hero's arrival is a change of the same province
    // and may follow in the text.
    EXPECT_TRUE(h.app->mainWindow()->statusBar()->currentMessage().startsWith(QStringLiteral("Owner #6 Gareth -> #3 Dorian")))
        << h.app->mainWindow()->statusBar()->currentMessage().toStdString();

    // An earlier turn shown has its own changes, since the turn before it; the switch reaches it.
    h.action(cmd::PreviousTurn)->trigger();
    mt::settle();
    ASSERT_TRUE(h.frame->showingEarlierTurn());
    // Taken from the frame's present map view, which belongs to turn 4; the variable map still
    // points to the view of the open turn.
    const MapChangeOverlay* earlier = h.frame->mapView()->displayOptions().changes;
    ASSERT_NE(earlier, nullptr);
    EXPECT_TRUE(earlier->outlined.empty()) << "turns 3 and 4 are alike";
    h.action(cmd::NextTurn)->trigger();
    mt::settle();

    // Toggling it off takes the overlay away and keeps the choice.
    h.app->toggleOption(cmd::ShowChanges);
    // The options are fetched again, because the variable options holds a copy made while the
    // overlay was on.
    EXPECT_EQ(map->displayOptions().changes, nullptr);
    EXPECT_FALSE(readShowChanges(h.app->profile()));
}

TEST(TurnMemoryGui, StatisticsSeriesFollowTheTurnsAndTheirDifferences)
{
    History h;
    const TurnHistory& history = h.frame->mapView()->turnHistory();
    ASSERT_EQ(history.turns(), (std::vector<int>{3, 4, 5}));
    std::vector<StatisticsChart::Series> provinces = statisticsSeries(history, 0, false);
    auto player = std::find_if(provinces.begin(), provinces.end(),
                               [](const auto& s) { return s.name.startsWith(QStringLiteral("#3 ")); });
    ASSERT_NE(player, provinces.end());
    // The points are turn and value: the player holds one province in turns 3 and 4, and two in
    // turn 5 once Brennet has passed to him.
    EXPECT_EQ(player->points, (std::vector<QPointF>{{3, 1}, {4, 1}, {5, 2}}));
    std::vector<StatisticsChart::Series> change = statisticsSeries(history, 0, true);
    auto playerChange = std::find_if(change.begin(), change.end(),
                                     [](const auto& s) { return s.name.startsWith(QStringLiteral("#3 ")); });
    // A difference needs a turn before it, so the series starts at turn 4: 1 - 1 = 0, then 2 - 1 =
    // 1 for turn 5.
    EXPECT_EQ(playerChange->points, (std::vector<QPointF>{{4, 0}, {5, 1}}));

    showStatisticsWindow(*h.app->mainWindow(), *h.frame);
    mt::settle();
    auto* window = h.app->mainWindow()->findChild<QDialog*>(QStringLiteral("statisticsWindow"));
    ASSERT_NE(window, nullptr);
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("statisticsTable"));
    // The table has a row for each pair of turn and kingdom: three turns as plain values, but two
    // once differences are shown, because turn 3 has nothing to be compared with.
    EXPECT_EQ(table->rowCount(), 3 * static_cast<int>(history.kingdomsKnown().size()));
    window->findChild<QCheckBox*>(QStringLiteral("statisticsDifference"))->setChecked(true);
    EXPECT_EQ(table->rowCount(), 2 * static_cast<int>(history.kingdomsKnown().size()));
    auto* chart = window->findChild<StatisticsChart*>(QStringLiteral("statisticsChart"));
    EXPECT_EQ(chart->series().size(), history.kingdomsKnown().size());

    // The table goes out as CSV of the differences shown, the chart as a PNG picture.
    QString csv = QString::fromStdString((h.dir / "stats.csv").string());
    {
        // The answer must be in place before the click, which does not return until the file
        // dialog has been closed.
        mt::ModalAnswers answers({mt::chooseFile(csv)});
        window->findChild<QPushButton*>(QStringLiteral("exportTable"))->click();
        EXPECT_EQ(answers.answered(), 1);
    }
    // The second argument is true because the difference box is still ticked, and the export
    // follows what the table shows.
    EXPECT_EQ(mt::readFile(h.dir / "stats.csv"), statisticsCsv(history, true));
    QString png = QString::fromStdString((h.dir / "chart.png").string());
    {
        mt::ModalAnswers answers({mt::chooseFile(png)});
        window->findChild<QPushButton*>(QStringLiteral("exportChart"))->click();
        EXPECT_EQ(answers.answered(), 1);
    }
    QImage image(png);
    // The picture has the chart's size on screen, with no scaling for the export.
    EXPECT_EQ(image.size(), chart->size());
    window->close();
}

}  // namespace
}  // namespace marl::gui
