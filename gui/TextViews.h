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

    // The block and phase the keyboard works on: Up and Down move between the characters'
    // blocks (selecting the character on the map as a click does), Left and Right between the
    // phases (-1 the character's column, its special plan), Return edits that phase.
    int selectedEntry() const { return selectedEntry_; }
    int selectedPhase() const { return selectedPhase_; }
    // The map selected character c (plan `plan`): its block is framed and scrolled into view,
    // without selecting it on the map again.  No character: the frame goes.
    void showCharacter(int c, marl::PhasePlan* plan);

signals:
    // A double-click asks for order entry on `phase` of character c's plan (already usable).
    void phaseEditRequested(int c, marl::PhasePlan* plan, int phase);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The orders summary's block under viewport row y, or null.
    const ActionIndexEntry* entryAt(int y) const;
    bool selectable(int entry) const;
    // Selects the block's character on the map, as a click on the block does.
    void selectEntry(int entry);
    void scrollSelectionIntoView();
    // The rows of a block: its first line to the line before the next block.
    std::pair<int, int> entryRows(int entry) const;

    int selectedEntry_ = -1;
    int selectedPhase_ = 0;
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
