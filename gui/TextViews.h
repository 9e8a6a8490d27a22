#pragma once
// The four kinds of text pane besides the results text: they differ in the store they show.
#include "gui/CMarlTextView.h"

namespace marl::gui {

// The orders summary of the standard frame.
class CActionView : public CMarlTextView {
    Q_OBJECT
public:
    explicit CActionView(CMarlDoc& doc, QWidget* parent = nullptr);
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
class CTurnView : public CMarlTextView {
    Q_OBJECT
public:
    explicit CTurnView(CMarlDoc& doc, QWidget* parent = nullptr);
    void OnInitialUpdate() override;
};

// The analysis of hero movements.
class CAnalysisView : public CMarlTextView {
    Q_OBJECT
public:
    explicit CAnalysisView(CMarlDoc& doc, QWidget* parent = nullptr);
    void OnInitialUpdate() override;
};

// The results of Find in Files.
class CSearchView : public CMarlTextView {
    Q_OBJECT
public:
    explicit CSearchView(CMarlDoc& doc, QWidget* parent = nullptr);
    void OnInitialUpdate() override;
};

}  // namespace marl::gui
