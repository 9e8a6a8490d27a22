#pragma once
// The four kinds of text pane besides the results text: they differ in the store they show.
#include "gui/TextView.h"

namespace marl::gui {

// The orders summary of the standard frame.
class OrdersView : public TextView {
    Q_OBJECT
public:
    explicit OrdersView(GameDocument& doc, QWidget* parent = nullptr);
    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, Hint hint) override;
    // The phase of the column under viewport x: -1 for the character's column (its special plan),
    // 0..4 for the phase columns (and beyond them, as the column arithmetic gives).
    int phaseAt(int x) const;

signals:
    // A double-click asks for order entry on `phase` of character c's plan (already usable).
    void phaseEditRequested(int c, marl::PhasePlan* plan, int phase);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The orders summary's block under viewport row y, or null.
    const ActionIndexEntry* entryAt(int y) const;
};

// The moderator's results text: the "Results Window".
class TurnTextView : public TextView {
    Q_OBJECT
public:
    explicit TurnTextView(GameDocument& doc, QWidget* parent = nullptr);
    void OnInitialUpdate() override;
};

// The analysis of hero movements.
class AnalysisView : public TextView {
    Q_OBJECT
public:
    explicit AnalysisView(GameDocument& doc, QWidget* parent = nullptr);
    void OnInitialUpdate() override;
};

// The results of Find in Files.
class SearchView : public TextView {
    Q_OBJECT
public:
    explicit SearchView(GameDocument& doc, QWidget* parent = nullptr);
    void OnInitialUpdate() override;
};

}  // namespace marl::gui
