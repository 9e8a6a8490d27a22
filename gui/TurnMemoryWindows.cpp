/*
 * Opens two windows on earlier turns: a list of the changes since the previous one, and the
 * kingdoms' figures over the turns as chart and table. Both take their data from the frame's map
 * view, so neither opens without one, and both belong to the main window and are deleted when
 * closed. The changes are listed once, at construction; the statistics window keeps its own
 * TurnHistory and rebuilds chart and table from it through refresh() whenever measure or
 * difference changes. A measure is a number from 0 to 4 that combo box, table and figure() share.
 */
#include "gui/TurnMemoryWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/formats/FileNames.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/SafeFile.h"
#include "core/support/Text.h"
#include "core/support/ViewSettings.h"
#include "gui/Application.h"
#include "gui/DocumentFrame.h"
#include "gui/Encoding.h"
#include "gui/FilePaths.h"
#include "gui/MainWindow.h"
#include "gui/map/MapImage.h"
#include "gui/map/MapView.h"

namespace marl::gui {

namespace {

// Each list item carries its hex under these roles, so a click needs no look back at the report.
constexpr int kXRole = Qt::UserRole;
constexpr int kYRole = Qt::UserRole + 1;

QString fileNameOf(const GameDocument& doc) { return fromGameText(splitName(doc.pathName).fileName); }

// The window's one line above the list: what is compared, or why nothing is.
QString changesHeading(const GameDocument& doc, const ChangesSincePrevious& c)
{
    if (!c.previous)
        return QStringLiteral("No previous turn of %1 found: nothing to compare.").arg(fileNameOf(doc));
    if (!c.report)
        return fromGameText(c.problem + ": nothing to compare.");
    // Only the first line of the report becomes the heading, so changeReportLines must return at
    // least one line.
    return fromGameText(changeReportLines(*c.report, doc).front());
}

class ChangesWindow : public QDialog {
public:
    ChangesWindow(MainWindow& main, DocumentFrame& frame) : QDialog(&main), map_(frame.mapView())
    {
        setObjectName(QStringLiteral("changesWindow"));
        setAttribute(Qt::WA_DeleteOnClose);
        GameDocument& doc = map_->document();
        setWindowTitle(QStringLiteral("Changes Since Last Turn - %1").arg(fileNameOf(doc)));
        const ChangesSincePrevious& changes = map_->changesSincePrevious();

        auto* layout = new QVBoxLayout(this);
        auto* heading = new QLabel(changesHeading(doc, changes), this);
        heading->setObjectName(QStringLiteral("changesHeading"));
        heading->setWordWrap(true);
        layout->addWidget(heading);

        list_ = new QTreeWidget(this);
        list_->setObjectName(QStringLiteral("changesList"));
        list_->setHeaderHidden(true);
        list_->setRootIsDecorated(false);
        list_->setUniformRowHeights(true);
        if (changes.report) {
            QTreeWidgetItem* group = nullptr;
            int groupKey = -2;
            for (const Change& c : changes.report->changes) {
                int key = GameDocument::validProvince(c.x, c.y) ? provinceIndex(c.x, c.y) : -1;
                // A heading is opened whenever the province differs from the one before, so a
                // province gets a single heading only if its changes stand together: the order A,
                // A, B, A gives three. Neighbouring changes without a valid province share the key
                // -1.
                if (!group || key != groupKey) {
                    groupKey = key;
                    group = new QTreeWidgetItem(list_, {fromGameText(changeGroupHeading(doc, c.x, c.y))});
                    QFont bold = group->font(0);
                    bold.setBold(true);
                    group->setFont(0, bold);
                    group->setData(0, kXRole, c.x);
                    group->setData(0, kYRole, c.y);
                    group->setExpanded(true);
                }
                auto* item = new QTreeWidgetItem(group, {fromGameText(c.text + "   [" + c.source + "]")});
                item->setData(0, kXRole, c.x);
                item->setData(0, kYRole, c.y);
            }
            list_->expandAll();
        }
        layout->addWidget(list_, 1);
        // A click on a line, or on its province's heading, centres the map on the province.
        connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { centreOn(item); });
        // Activation covers the keyboard, which sends no click.
        connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { centreOn(item); });

        auto* offer = new QCheckBox(QStringLiteral("Show this window when a turn is opened"), this);
        offer->setObjectName(QStringLiteral("offerChanges"));
        // The box is set before the connection is made, so showing the stored choice does not
        // write it back. Without an Application there is no profile, and the box stays
        // unconnected.
        if (Application* app = Application::instance()) {
            offer->setChecked(readOfferChangesOnOpen(app->profile()));
            connect(offer, &QCheckBox::toggled, this, [app](bool on) { writeOfferChangesOnOpen(app->profile(), on); });
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
        // Close has the reject role, so its button arrives as rejected; close() then frees the
        // window through WA_DeleteOnClose.
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(offer);
        bottom->addStretch(1);
        bottom->addWidget(buttons);
        layout->addLayout(bottom);
        resize(640, 520);
    }

private:
    // Does nothing once the map view is gone, or for a change that names no valid province.
    void centreOn(QTreeWidgetItem* item)
    {
        if (!item || !map_)
            return;
        int x = item->data(0, kXRole).toInt(), y = item->data(0, kYRole).toInt();
        if (GameDocument::validProvince(x, y))
            map_->centreOnHex(x, y);
    }

    // The window belongs to the main window and can outlive the map view; the guarded pointer
    // turns null when the view is destroyed.
    QPointer<MapView> map_;
    QTreeWidget* list_ = nullptr;
};

// The position is the measure's number: figure(), the combo box and the table columns count in
// this order, so a new measure needs changes in all of them.
const char* const kMeasureNames[] = {"Provinces", "Tax", "Armies", "Strength", "Characters"};

int figure(const KingdomFigures& f, int measure)
{
    switch (measure) {
    case 0: return f.provinces;
    case 1: return f.tax;
    case 2: return f.armies;
    case 3: return f.strength;
    default: return f.characters;
    }
}

// A kingdom number beyond the turn's list gives default figures, so turns that list fewer kingdoms
// can still be compared. A negative number becomes a huge size_t and ends the same way.
KingdomFigures figuresAt(const TurnFigures& t, int k)
{
    return static_cast<size_t>(k) < t.kingdoms.size() ? t.kingdoms[static_cast<size_t>(k)] : KingdomFigures{};
}

QString kingdomLabel(const TurnHistory& h, int k)
{
    // A number without a name gives a label such as "#3 ". The name is filled in last, so a
    // percent sign in it is not taken for a place marker.
    std::string name = static_cast<size_t>(k) < h.kingdomNames().size() ? h.kingdomNames()[static_cast<size_t>(k)] : "";
    return QStringLiteral("#%1 %2").arg(k).arg(fromGameText(name));
}

QColor seriesColour(size_t i)
{
    static const QColor colours[] = {QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44),
                                     QColor(214, 39, 40),  QColor(148, 103, 189), QColor(140, 86, 75),
                                     QColor(227, 119, 194), QColor(127, 127, 127), QColor(188, 189, 34),
                                     QColor(23, 190, 207)};
    // The ten colours return in a darker shade from the eleventh series on: index 12 takes colour
    // 2, darkened. From index 20 the darker shades repeat.
    QColor c = colours[i % std::size(colours)];
    return i < std::size(colours) ? c : c.darker(150);
}

class StatisticsWindow : public QDialog {
public:
    StatisticsWindow(MainWindow& main, DocumentFrame& frame) : QDialog(&main), history_(frame.mapView()->turnHistory())
    {
        setObjectName(QStringLiteral("statisticsWindow"));
        setAttribute(Qt::WA_DeleteOnClose);
        GameDocument& doc = frame.mapView()->document();
        turnPath_ = pathToQString(doc.pathName);
        setWindowTitle(QStringLiteral("Kingdom Statistics - %1").arg(fileNameOf(doc)));
        auto* layout = new QVBoxLayout(this);
        if (!history_.problems().empty()) {
            std::string text;
            for (const std::string& p : history_.problems())
                text += (text.empty() ? "" : "\n") + p;
            auto* problems = new QLabel(fromGameText(text), this);
            problems->setObjectName(QStringLiteral("statisticsProblems"));
            layout->addWidget(problems);
        }
        auto* controls = new QHBoxLayout;
        measure_ = new QComboBox(this);
        measure_->setObjectName(QStringLiteral("statisticsMeasure"));
        for (const char* name : kMeasureNames)
            measure_->addItem(QString::fromLatin1(name));
        difference_ = new QCheckBox(QStringLiteral("Difference to the previous turn"), this);
        difference_->setObjectName(QStringLiteral("statisticsDifference"));
        auto* exportChart = new QPushButton(QStringLiteral("Export Chart..."), this);
        exportChart->setObjectName(QStringLiteral("exportChart"));
        auto* exportTable = new QPushButton(QStringLiteral("Export Table..."), this);
        exportTable->setObjectName(QStringLiteral("exportTable"));
        controls->addWidget(measure_);
        controls->addWidget(difference_);
        controls->addStretch(1);
        controls->addWidget(exportChart);
        controls->addWidget(exportTable);
        layout->addLayout(controls);
        chart_ = new StatisticsChart(this);
        chart_->setObjectName(QStringLiteral("statisticsChart"));
        layout->addWidget(chart_, 3);
        table_ = new QTableWidget(this);
        table_->setObjectName(QStringLiteral("statisticsTable"));
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        layout->addWidget(table_, 2);
        // Connected after the combo box is filled and chart and table exist, because adding the
        // first entry already changes the current index and refresh() uses them all.
        connect(measure_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
        connect(difference_, &QCheckBox::toggled, this, [this] { refresh(); });
        connect(exportChart, &QPushButton::clicked, this, [this] { askAndExport(true); });
        connect(exportTable, &QPushButton::clicked, this, [this] { askAndExport(false); });
        refresh();
        resize(900, 700);
    }

private:
    void refresh()
    {
        bool differences = difference_->isChecked();
        int measure = measure_->currentIndex();
        QString title = QString::fromLatin1(kMeasureNames[measure]);
        if (differences)
            title += QStringLiteral(", difference to the previous turn");
        chart_->setSeries(title, statisticsSeries(history_, measure, differences));

        const std::vector<TurnFigures>& figures = history_.figures();
        const std::vector<int>& kingdoms = history_.kingdomsKnown();
        // The first turn has nothing before it, so in difference mode the rows begin with the
        // second.
        size_t first = differences ? 1 : 0;
        table_->clear();
        // Must come to 7, for turn, kingdom and five measures, to agree with the headings and the
        // cells set below.
        table_->setColumnCount(static_cast<int>(kStatisticsColumns.size()) - 1);
        QStringList heads{QStringLiteral("Turn"), QStringLiteral("Kingdom")};
        for (const char* name : kMeasureNames)
            heads << QString::fromLatin1(name);
        table_->setHorizontalHeaderLabels(heads);
        // The test comes before the subtraction, which is unsigned and would wrap for an empty
        // history. Four turns and three kingdoms give 12 rows, or (4 - 1) * 3 = 9 as differences.
        int rows = figures.size() > first ? static_cast<int>((figures.size() - first) * kingdoms.size()) : 0;
        table_->setRowCount(rows);
        int row = 0;
        for (size_t t = first; t < figures.size(); ++t)
            for (int k : kingdoms) {
                KingdomFigures f = figuresAt(figures[t], k);
                KingdomFigures before = differences ? figuresAt(figures[t - 1], k) : KingdomFigures{};
                table_->setItem(row, 0, new QTableWidgetItem(QString::number(figures[t].turn)));
                table_->setItem(row, 1, new QTableWidgetItem(kingdomLabel(history_, k)));
                for (int m = 0; m < 5; ++m)
                    table_->setItem(row, 2 + m, new QTableWidgetItem(QString::number(figure(f, m) - figure(before, m))));
                ++row;
            }
        table_->resizeColumnsToContents();
    }

    void askAndExport(bool chart)
    {
        // The opened turn file gives the folder and the suggested name: its whole file name,
        // extension included, with the ending added, as in "x.dat-statistics.png".
        QFileInfo turn(turnPath_);
        QFileDialog dialog(this, chart ? QStringLiteral("Export Chart") : QStringLiteral("Export Table"), turn.absolutePath());
        dialog.setObjectName(QStringLiteral("exportStatisticsDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters({chart ? QStringLiteral("PNG Images (*.png)") : QStringLiteral("CSV Tables (*.csv)")});
        dialog.setDefaultSuffix(chart ? QStringLiteral("png") : QStringLiteral("csv"));
        dialog.selectFile(turn.fileName() + (chart ? QStringLiteral("-statistics.png") : QStringLiteral("-statistics.csv")));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        QString path = dialog.selectedFiles().front();
        QString error;
        // The chart is exported as it is drawn at this moment, with its present size, measure and
        // mode; the table export depends on the mode alone.
        bool ok = chart ? saveMapImage(chart_->grab().toImage(), path, &error)
                        : exportStatisticsTable(path, &error);
        if (!ok)
            if (Application* app = Application::instance())
                static_cast<UserInterface&>(app->ui()).messageBox(format("Could not write %s: %s", filePathText(pathToBytes(path)).c_str(),
                                            filePathText(error.toLocal8Bit().toStdString()).c_str()));
    }

    bool exportStatisticsTable(const QString& path, QString* error)
    {
        // The text comes in code page 1252 and is converted, so the file is written as UTF-8.
        std::string csv = cp1252ToUtf8(statisticsCsv(history_, difference_->isChecked()));
        WriteResult written = writeFileSafely(pathToBytes(path), csv);
        if (!written && error)
            *error = QString::fromLocal8Bit(failureReason(written));
        return written.ok;
    }

    TurnHistory history_;
    QString turnPath_;
    QComboBox* measure_ = nullptr;
    QCheckBox* difference_ = nullptr;
    StatisticsChart* chart_ = nullptr;
    QTableWidget* table_ = nullptr;
};

}  // namespace

void showChangesWindow(MainWindow& main, DocumentFrame& frame)
{
    if (!frame.mapView())
        return;
    auto* window = new ChangesWindow(main, frame);
    window->show();
    window->raise();
}

void offerChangesWindow(MainWindow& main, GameDocument& doc)
{
    Application* app = Application::instance();
    if (!app || !readOfferChangesOnOpen(app->profile()))
        return;
    for (DocumentFrame* f : main.frames())
        if (&f->document() == &doc && f->mapView()) {
            // Tests for a previous turn, not for a report: when the comparison failed, the window
            // still opens and names the problem.
            if (f->mapView()->changesSincePrevious().previous)
                showChangesWindow(main, *f);
            // One window is enough for a document shown in several frames; the first frame with a
            // map view decides.
            return;
        }
}

void showStatisticsWindow(MainWindow& main, DocumentFrame& frame)
{
    if (!frame.mapView())
        return;
    auto* window = new StatisticsWindow(main, frame);
    window->show();
    window->raise();
}

// Gives one series for each known kingdom, in the history's order. Tax of 40, 55 and 50 in turns
// 3, 4 and 5 gives the points (3, 40), (4, 55) and (5, 50), or as differences (4, 15) and (5, -5).
std::vector<StatisticsChart::Series> statisticsSeries(const TurnHistory& history, int measure, bool differences)
{
    std::vector<StatisticsChart::Series> series;
    const std::vector<TurnFigures>& figures = history.figures();
    for (int k : history.kingdomsKnown()) {
        StatisticsChart::Series s{kingdomLabel(history, k), {}};
        for (size_t t = differences ? 1 : 0; t < figures.size(); ++t) {
            int value = figure(figuresAt(figures[t], k), measure);
            if (differences)
                value -= figure(figuresAt(figures[t - 1], k), measure);
            s.points.emplace_back(figures[t].turn, value);
        }
        series.push_back(std::move(s));
    }
    return series;
}

StatisticsChart::StatisticsChart(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(360, 220);
    // The palette's white is painted only with auto fill on; paintEvent() draws no background
    // itself.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void StatisticsChart::setSeries(const QString& title, std::vector<Series> series)
{
    title_ = title;
    series_ = std::move(series);
    update();
}

void StatisticsChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFontMetrics fm(font());
    const int legendWidth = 170;
    // Room is left for the value labels on the left, the title above, the turns below and the
    // legend on the right. The label width is measured on a six-character sample.
    QRect plot = rect().adjusted(fm.horizontalAdvance(QStringLiteral("-00000")) + 12, fm.height() * 2,
                                 -legendWidth - 12, -fm.height() * 2);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 4, width() - legendWidth, fm.height()), Qt::AlignHCenter, title_);
    if (plot.width() < 20 || plot.height() < 20)
        return;

    // The value range starts as 0 to 1 and only grows, so zero is always on the chart: values from
    // 30 to 80 give an axis from 0 to 80. The turn range starts from the first point instead, or
    // the axis would begin at turn 0.
    double minX = 0, maxX = 1, minY = 0, maxY = 1;
    bool first = true;
    for (const Series& s : series_)
        for (const QPointF& p : s.points) {
            if (first) {
                minX = maxX = p.x();
                first = false;
            }
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    // A single turn would give a zero range and a division by zero in toScreen. Turn 5 alone gets
    // an axis from 5 to 6, with its points at the left edge.
    if (maxX <= minX)
        maxX = minX + 1;
    if (maxY <= minY)
        maxY = minY + 1;
    // Screen y grows downwards, so values are subtracted from the bottom. On an axis from -20 to
    // 80 the value 30 is (30 + 20) / 100 = 0.5, halfway up.
    auto toScreen = [&](QPointF p) {
        return QPointF(plot.left() + (p.x() - minX) / (maxX - minX) * plot.width(),
                       plot.bottom() - (p.y() - minY) / (maxY - minY) * plot.height());
    };

    // Axes, the turns below and five steps of the values beside.
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawRect(plot);
    // The lines lie at the exact quarters while the labels are rounded: an axis from 0 to 10 is
    // marked 0, 3, 5, 8, 10.
    for (int i = 0; i <= 4; ++i) {
        double v = minY + (maxY - minY) * i / 4;
        QPointF at = toScreen({minX, v});
        painter.setPen(QPen(QColor(225, 225, 225), 1));
        painter.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, at.y() - fm.height() / 2.0, plot.left() - 6, fm.height()), Qt::AlignRight,
                         QString::number(std::lround(v)));
    }
    // Each whole turn in the range is marked, even one that has no figures.
    for (int turn = static_cast<int>(std::ceil(minX)); turn <= static_cast<int>(maxX); ++turn) {
        QPointF at = toScreen({static_cast<double>(turn), minY});
        painter.drawText(QRectF(at.x() - 20, plot.bottom() + 4, 40, fm.height()), Qt::AlignHCenter,
                         QStringLiteral("T%1").arg(turn));
    }
    // Needed only when a value is negative; otherwise the bottom edge is zero already.
    if (minY < 0 && maxY > 0) {
        painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        QPointF zero = toScreen({minX, 0});
        painter.drawLine(QPointF(plot.left(), zero.y()), QPointF(plot.right(), zero.y()));
    }

    int legendTop = plot.top();
    for (size_t i = 0; i < series_.size(); ++i) {
        const Series& s = series_[i];
        // The colour depends on the position alone, and a kingdom keeps its position when measure
        // or mode changes.
        QPen pen(seriesColour(i), 2);
        painter.setPen(pen);
        QPolygonF line;
        for (const QPointF& p : s.points)
            line << toScreen(p);
        painter.drawPolyline(line);
        // The dots make a series of one point visible, for which drawPolyline draws nothing.
        for (const QPointF& p : line)
            painter.drawEllipse(p, 2.5, 2.5);
        int y = legendTop + static_cast<int>(i) * (fm.height() + 2);
        painter.drawLine(plot.right() + 12, y + fm.height() / 2, plot.right() + 30, y + fm.height() / 2);
        painter.setPen(Qt::black);
        painter.drawText(QRect(plot.right() + 34, y, legendWidth - 36, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         s.name);
    }
}

}  // namespace marl::gui
