// The text panes on a real document: binding, scrolling keys, painting, shields, copying with its
// limit, update hints, following numbers to the map, and printing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>

#include "core/document/TextViewRules.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/MainWindow.h"
#include "gui/MapLocate.h"
#include "gui/TextFont.h"
#include "gui/TextViews.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::ModalAnswers;
using testing::recordMessage;
using testing::SeenMessage;

// Stands in for a map view: remembers where it was asked to go.
class FakeMap : public DocumentView, public MapLocator {
public:
    void OnUpdate(DocumentView*, Hint) override {}
    void locateOnMap(int x, int y, int c, PhasePlan*) override { calls.push_back({x, y, c}); }
    std::vector<MapTarget> calls;
};

struct OpenTurn : AppFixture {
    GameDocument* doc = nullptr;
    TurnTextView* turn = nullptr;
    TextView* results = nullptr;
    OpenTurn()
    {
        doc = app->OpenDocumentFile(QString::fromStdString(testing::writeSmallTurn(dir.path()).string()));
        if (!doc)
            return;
        results = app->mainWindow()->findChild<TextView*>("resultsView");
        app->mainWindow()->action(cmd::ResultsWindow)->trigger();
        testing::settle();
        turn = app->mainWindow()->findChild<TurnTextView*>("turnView");
    }
    // Gives the view a viewport of exactly `width` x `rows` text rows.
    static void sizeView(TextView* v, int width, int rows)
    {
        auto* frame = qobject_cast<QMdiSubWindow*>(v->parentWidget());
        QSize extra = frame->size() - v->viewport()->size();
        frame->resize(QSize(width, rows * 14) + extra);
        testing::settle();
    }
    int lineOf(const std::string& text) const
    {
        for (size_t i = 0; i < doc->turnText.size(); ++i)
            if (doc->turnText[i] == text)
                return static_cast<int>(i);
        return -1;
    }
};

QImage grabViewport(TextView* v)
{
    v->viewport()->repaint();
    return v->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool anyDark(const QImage& img, QRect r)
{
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST(TextView, ScrollingKeys)
{
    OpenTurn t;
    ASSERT_NE(t.turn, nullptr);
    OpenTurn::sizeView(t.turn, 300, 21);
    t.turn->setFocus();
    int count = static_cast<int>(t.doc->turnText.size());
    ASSERT_GT(count, 60);
    int page = t.turn->viewport()->height() / 14 - 1;
    ASSERT_GT(page, 8);

    QTest::keyClick(t.turn, Qt::Key_Down);
    EXPECT_EQ(t.turn->topLine(), 1);
    QTest::keyClick(t.turn, Qt::Key_Up);
    QTest::keyClick(t.turn, Qt::Key_Up);
    EXPECT_EQ(t.turn->topLine(), 0);
    QTest::keyClick(t.turn, Qt::Key_PageDown);
    EXPECT_EQ(t.turn->topLine(), page * 3 / 4);
    EXPECT_EQ(t.turn->verticalScrollBar()->value(), page * 3 / 4);
    QTest::keyClick(t.turn, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(t.turn->topLine(), count - page);
    QTest::keyClick(t.turn, Qt::Key_PageDown);
    EXPECT_EQ(t.turn->topLine(), count - page);
    EXPECT_EQ(t.turn->verticalScrollBar()->value(), count - page);
    QTest::keyClick(t.turn, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(t.turn->topLine(), 0);

    // Horizontally by pixels: 300 wide against 82 characters.
    int maxLeft = t.turn->contentWidth() - t.turn->viewport()->width();
    ASSERT_GT(maxLeft, 10);
    QTest::keyClick(t.turn, Qt::Key_Right);
    EXPECT_EQ(t.turn->hScrollPos(), 10);
    QTest::keyClick(t.turn, Qt::Key_End);
    EXPECT_EQ(t.turn->hScrollPos(), maxLeft);
    EXPECT_EQ(t.turn->topLine(), 0);
    QTest::keyClick(t.turn, Qt::Key_Home);
    EXPECT_EQ(t.turn->hScrollPos(), 0);
    QTest::keyClick(t.turn, Qt::Key_Left);
    EXPECT_EQ(t.turn->hScrollPos(), 0);

    // Scrolled right, a window grown wider than the text goes back to the left edge.
    QTest::keyClick(t.turn, Qt::Key_End);
    OpenTurn::sizeView(t.turn, t.turn->contentWidth() + 40, 21);
    EXPECT_EQ(t.turn->hScrollPos(), 0);
}

TEST(TextView, ColumnsOfTheFixedPitchFontLineUp)
{
    QFont font = textViewFont(14);
    QFontMetrics fm(font);
    EXPECT_LE(fm.height(), 14);
    EXPECT_GE(fm.height(), 12);
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    // A bar in cell 61 after 60 wide letters and after 60 narrow ones: the
    // strokes fall on the same pixel columns.
    int w = textViewCharWidth(font);
    QImage img(82 * w + 20, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(Qt::black);
        drawFixedText(p, QPointF(0, fm.ascent()), QString(60, QLatin1Char('m')) + QStringLiteral(" |"), font, w);
        drawFixedText(p, QPointF(0, 14 + fm.ascent()), QString(60, QLatin1Char('i')) + QStringLiteral(" |"), font, w);
    }
    auto darkColumns = [&](int y0) {
        QList<int> cols;
        for (int x = 60 * w + w / 2; x < 62 * w + w / 2; ++x)
            for (int y = y0; y < y0 + 14; ++y)
                if (qGray(img.pixel(x, y)) < 100) {
                    cols << x;
                    break;
                }
        return cols;
    };
    QList<int> bar = darkColumns(0);
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(bar, darkColumns(14));
    // ... inside cell 61 of the whole-pixel grid that clicks and shields count in.
    EXPECT_GE(bar.front(), 61 * w);
    EXPECT_LT(bar.back(), 62 * w);
}

TEST(TextView, PaintsRowsBelowTheEmptyMargin)
{
    OpenTurn t;
    ASSERT_NE(t.results, nullptr);
    ASSERT_FALSE(t.doc->resultsText.empty());
    ASSERT_FALSE(t.doc->resultsText.front().empty());
    QImage img = grabViewport(t.results);
    EXPECT_FALSE(anyDark(img, QRect(0, 0, img.width(), 14)));
    EXPECT_TRUE(anyDark(img, QRect(0, 14, img.width(), 14)));

    // An empty store draws nothing but white.
    t.doc->resultsText.clear();
    t.doc->updateAllViews(nullptr, Hint::Texts);
    img = grabViewport(t.results);
    EXPECT_FALSE(anyDark(img, img.rect()));
}

TEST(TextView, ShieldsBesideTheModeratorsText)
{
    OpenTurn t;
    ASSERT_NE(t.turn, nullptr);
    // A plain red shield for kingdoms 2 and 3 (colour entry 4 of the bitmap's table).
    t.doc->heraldryImages.resize(static_cast<size_t>(t.doc->kingdomCount));
    for (int k : {2, 3}) {
        HeraldryImage& h = t.doc->heraldryImages[static_cast<size_t>(k)];
        h.header.fill(0);
        h.header[40 + 4 * 4 + 2] = 255;
        h.pixels.assign(1024, 4);
    }
    OpenTurn::sizeView(t.turn, 600, 30);
    QImage img = grabViewport(t.turn);
    auto isRed = [&](int x, int y) { return img.pixel(x, y) == qRgb(255, 0, 0); };
    // The player's own shield at double size at the top.
    EXPECT_TRUE(isRed(12, 12));
    EXPECT_TRUE(isRed(72, 72));
    EXPECT_FALSE(isRed(76, 76));

    // Scrolled down: the kingdom heading's shield at 32 x 32 beside its line, the battle line's
    // small shield of kingdom 2 at its number.
    int heading = t.lineOf("       Kingdom of Arden #3");
    ASSERT_GE(heading, 0);
    t.turn->scrollVertically(ScrollStep::ThumbTrack, heading);
    ASSERT_EQ(t.turn->topLine(), heading);
    img = grabViewport(t.turn);
    EXPECT_TRUE(isRed(12, 12));
    EXPECT_TRUE(isRed(40, 40));
    EXPECT_FALSE(isRed(44, 44));
    int battle = t.lineOf("   :::  ::: 2 Hv 3 Lt");
    ASSERT_GT(battle, heading);
    int charWidth = textViewCharWidth(textViewFont(14));
    int x = 12 * charWidth + 7 + (2 * charWidth - 16) / 2;
    int y = 14 + (battle - heading) * 14;
    EXPECT_TRUE(isRed(x + 8, y + 8));
    EXPECT_TRUE(isRed(x + 15, y + 12));
}

TEST(TextView, CopyPutsTheWholeStoreOnTheClipboard)
{
    OpenTurn t;
    ASSERT_NE(t.turn, nullptr);
    t.doc->turnText = {"Kingdom of Arden", "", "Caf\xE9 \x80 1"};  // Windows-1252 bytes
    t.doc->updateAllViews(nullptr, Hint::Texts);
    t.turn->setFocus();
    t.app->mainWindow()->updateCommands();
    ASSERT_EQ(t.app->mainWindow()->activeTextView(), t.turn);
    t.app->mainWindow()->action(cmd::EditCopy)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("Kingdom of Arden\r\n\r\nCaf\xC3\xA9 \xE2\x82\xAC 1\r\n"));

    // Exactly 63999 bytes with the line breaks are copied; 64000 are refused.
    t.doc->turnText.assign(999, std::string(62, 'x'));
    t.doc->turnText.push_back(std::string(61, 'y'));
    t.turn->copyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text().size(), 63999);

    t.doc->turnText.back().push_back('y');
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    SeenMessage seen;
    {
        ModalAnswers answers({recordMessage(seen)});
        t.turn->copyToClipboard();
    }
    EXPECT_EQ(seen.text, QString("Contents to large to copy to clipboard"));
    EXPECT_EQ(seen.caption, QString("Error"));
    EXPECT_EQ(seen.icon, static_cast<int>(QMessageBox::Warning));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("before"));
}

TEST(TextView, UpdateHintsByKindOfView)
{
    OpenTurn t;
    ASSERT_NE(t.turn, nullptr);
    OpenTurn::sizeView(t.turn, 400, 11);
    int before = t.turn->verticalScrollBar()->maximum();
    t.doc->turnText.resize(t.doc->turnText.size() + 50);
    t.doc->updateAllViews(nullptr, Hint::Orders);  // not for the results window
    EXPECT_EQ(t.turn->verticalScrollBar()->maximum(), before);
    t.doc->updateAllViews(nullptr, Hint::Texts);
    EXPECT_EQ(t.turn->verticalScrollBar()->maximum(), before + 50);

    // The orders pane also follows orders changes.
    OrdersView actions(*t.doc);
    actions.resize(400, 200);
    actions.OnInitialUpdate();
    t.doc->actionsText.assign(100, "line");
    t.doc->updateAllViews(nullptr, Hint::Orders);
    int base = actions.verticalScrollBar()->maximum();
    t.doc->actionsText.resize(t.doc->actionsText.size() + 40);
    t.doc->updateAllViews(nullptr, Hint::Orders);
    EXPECT_EQ(actions.verticalScrollBar()->maximum(), base + 40);
    t.doc->actionsText.resize(t.doc->actionsText.size() + 5);
    t.doc->updateAllViews(nullptr, Hint::Route);  // nothing for any text pane
    EXPECT_EQ(actions.verticalScrollBar()->maximum(), base + 40);
}

TEST(TextView, ClickOnANumberAsksTheMapViews)
{
    OpenTurn t;
    ASSERT_NE(t.turn, nullptr);
    OpenTurn::sizeView(t.turn, 700, 30);
    FakeMap map;
    t.doc->addView(&map);
    int line = t.lineOf("Province 0512 was taken by Aldric(#17).");
    ASSERT_GE(line, 0);
    t.turn->scrollVertically(ScrollStep::ThumbTrack, line);
    int w = textViewCharWidth(textViewFont(14));
    int row = line - t.turn->topLine();
    auto clickColumn = [&](int column) {
        QPoint p(7 + column * w + w / 2, (row + 1) * 14 + 7);
        QTest::mouseClick(t.turn->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    };
    clickColumn(10);  // on the 5 of 0512
    clickColumn(35);  // on the 7 of (#17)
    clickColumn(2);   // on a letter: the line's first number
    t.doc->removeView(&map);
    ASSERT_EQ(map.calls.size(), 3u);
    EXPECT_EQ(map.calls[0], (MapTarget{4, 11, 254}));
    EXPECT_EQ(map.calls[1], (MapTarget{6, 3, 17}));
    EXPECT_EQ(map.calls[2], (MapTarget{4, 11, 254}));
}

TEST(TextView, PrintsPagesAtTheTextScaleAndRestoresTheScreen)
{
    OpenTurn t;
    ASSERT_NE(t.turn, nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(300);
    printer.setOutputFormat(QPrinter::PdfFormat);
    std::string pdf = (t.dir / "out.pdf").string();
    printer.setOutputFileName(QString::fromStdString(pdf));
    t.turn->beginPrintScale(2.0);
    EXPECT_EQ(t.turn->lineHeight(), 28);
    t.turn->printPages(printer);
    t.turn->endPrintScale();
    EXPECT_EQ(t.turn->lineHeight(), 14);
    std::string bytes = testing::readFile(t.dir / "out.pdf");
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // About 100 lines fit on one A4 or Letter page in two columns at 300 dpi.
    size_t pages = 0;
    for (size_t p = bytes.find("/Type /Page\n"); p != std::string::npos; p = bytes.find("/Type /Page\n", p + 1))
        ++pages;
    EXPECT_EQ(pages, 1u);
}

}  // namespace
}  // namespace marl::gui

namespace marl::gui {
namespace {

TEST(TextView, PrintPreviewShowsThePagesAndKeepsTheLayoutChosen)
{
    OpenTurn t;
    ASSERT_NE(t.turn, nullptr);
    t.app->profile().writeInt("Settings", "PreviewPages", 2);
    int pagesShown = -1;
    bool facing = false;
    {
        ModalAnswers answers({[&](QWidget* w) {
            auto* preview = w->findChild<QPrintPreviewWidget*>();
            ASSERT_NE(preview, nullptr);
            facing = preview->viewMode() == QPrintPreviewWidget::FacingPagesView;
            pagesShown = preview->pageCount();
            preview->setViewMode(QPrintPreviewWidget::SinglePageView);
            w->close();
        }});
        t.turn->filePrintPreview();
    }
    EXPECT_TRUE(facing);
    EXPECT_EQ(pagesShown, 1);
    EXPECT_NE(t.profileText().find("PreviewPages=1"), std::string::npos);
    EXPECT_EQ(t.turn->lineHeight(), 14);
}

TEST(ActionView, ClickSelectsTheCharacterOfTheBlock)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    ASSERT_GE(t.doc->actionIndex.size(), 2u);
    const ActionIndexEntry second = t.doc->actionIndex[1];
    OrdersView view(*t.doc);
    view.resize(600, 400);
    view.show();
    view.OnInitialUpdate();
    FakeMap map;
    t.doc->addView(&map);
    // Rows are drawn below a one-row margin: store line L lies at pixels (L + 1) * 14 ..
    auto rowOf = [](int line) { return QPoint(20, (line + 1) * 14 + 3); };
    const ActionIndexEntry first = t.doc->actionIndex[0];
    ASSERT_GT(first.firstLine, 0);  // the header line comes first
    // A click on the second block's first line, then one with Shift that does nothing special.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rowOf(second.firstLine));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, rowOf(second.firstLine));
    // The header line and the margin above it select nothing.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rowOf(0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 3));
    // The last row of the first block is still the first block's.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rowOf(second.firstLine - 1));
    t.doc->removeView(&map);
    auto target = [&](const ActionIndexEntry& e) {
        const Character& ch = t.doc->characters[static_cast<size_t>(e.character)];
        return MapTarget{ch.x, ch.y, e.character};
    };
    ASSERT_EQ(map.calls.size(), 2u);
    EXPECT_EQ(map.calls[0], target(second));
    EXPECT_EQ(map.calls[1], target(first));
}

}  // namespace
}  // namespace marl::gui
