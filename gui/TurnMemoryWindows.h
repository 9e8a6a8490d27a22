#pragma once
// The windows of memory across turns: Changes Since Last Turn (the changes of the turn a frame
// shows since the turn before, grouped by province; a click on a line centres the frame's map on
// its province) and Kingdom Statistics (the kingdoms' figures over the turns of the game as a
// chart and a table, their differences turn to turn, PNG and CSV export).  What they show is
// worked out in the core (core/analysis/TurnHistory.h); the map pane keeps it.
#include <QWidget>
#include <vector>

#include "core/analysis/TurnHistory.h"

namespace marl::gui {

class DocumentFrame;
class MainWindow;

// View > Changes Since Last Turn for the frame's shown turn.
void showChangesWindow(MainWindow& main, DocumentFrame& frame);
// After a turn opened: the Changes Since Last Turn window when the setting asks for it and the
// turn before is in the folder.
void offerChangesWindow(MainWindow& main, GameDocument& doc);

// View > Kingdom Statistics for the frame's shown turn.
void showStatisticsWindow(MainWindow& main, DocumentFrame& frame);

// The chart of the statistics window: one line a kingdom over the turns, painted with QPainter.
class StatisticsChart : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsChart(QWidget* parent = nullptr);
    struct Series {
        QString name;
        std::vector<QPointF> points;  // (turn, value)
    };
    void setSeries(const QString& title, std::vector<Series> series);
    const std::vector<Series>& series() const { return series_; }
    QSize sizeHint() const override { return {720, 360}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    std::vector<Series> series_;
};

// The figure `measure` (an index of kStatisticsColumns from "provinces" on) of every kingdom known,
// turn by turn, or its change from the turn before.
std::vector<StatisticsChart::Series> statisticsSeries(const TurnHistory& history, int measure, bool differences);

}  // namespace marl::gui
