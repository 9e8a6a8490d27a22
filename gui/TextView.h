#pragma once
// The read-only text pane: shows one of the document's line stores in the fixed-pitch font,
// scrolls by line vertically and by pixel horizontally, copies the whole store, prints it in one
// or two columns per page, and follows clicked character and province numbers to the map.
#include <QAbstractScrollArea>

#include "core/document/TextViewRules.h"
#include "core/model/GameDocument.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace marl::gui {

class FindBar;

class TextView : public QAbstractScrollArea, public DocumentView {
    Q_OBJECT
public:
    explicit TextView(GameDocument& doc, QWidget* parent = nullptr);
    ~TextView() override;

    GameDocument& document() const { return *doc_; }
    const LineStore* lineStore() const { return lineStore_; }
    int topLine() const { return topLine_; }
    int hScrollPos() const { return hScrollPos_; }
    int lineHeight() const { return lineHeight_; }
    int contentWidth() const { return contentWidth_; }

    // Binds the store this kind of view shows, then recomputes the scroll ranges.
    virtual void OnInitialUpdate();
    void OnUpdate(DocumentView* sender, Hint hint) override;

    // The one paint routine of screen, image and printer.  `clip` is in the painter's
    // coordinates, the horizontal scroll already applied on the screen.
    void OnDraw(QPainter& painter, const QRect& clip, bool printing);

    // Edit Copy: the whole store as plain text.
    void copyToClipboard();
    // File Print and Print Preview.
    void filePrint();
    void filePrintPreview();
    // The print loop over the pages, for the printer and the preview alike.
    void printPages(QPagedPaintDevice& printer);
    void beginPrintScale(double textScale);
    void endPrintScale();

    // Find: the bar under the text (Ctrl+F), and the occurrence found last, highlighted.
    struct FoundText {
        int line = -1;
        int column = 0;
        int length = 0;
    };
    void openFindBar();
    FindBar* findBar() const { return findBar_; }
    const FoundText& foundText() const { return found_; }
    // Finds the next (or previous) occurrence after the one found last, wrapping around, and
    // scrolls it into view; an empty text clears the highlight.
    bool findText(const QString& text, bool caseSensitive, bool backward);

    // Scroll steps of the scroll bars and the keyboard.
    void scrollVertically(ScrollStep step, int thumb = 0);
    void scrollHorizontally(ScrollStep step, int thumb = 0);

protected:
    void bindStore(LineStore& store);
    void recomputeScrollRanges();
    bool isShowing(const LineStore& store) const { return lineStore_ == &store; }
    static constexpr int baseFontHeight_ = kTextViewBaseFontHeight;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void onVerticalAction(int action);
    void onHorizontalAction(int action);
    void setTopLine(int line);
    void setHScrollPos(int pos);
    void drawLines(QPainter& painter, int from, int end, bool printing);

    GameDocument* doc_;
    int lineHeight_ = kTextViewBaseFontHeight;
    LineStore* lineStore_ = nullptr;
    int topLine_ = 0;
    int printFirstLine_ = -1;
    int printEndLine_ = -1;
    int hScrollPos_ = 0;
    int contentWidth_ = 0;
    bool syncing_ = false;
    FindBar* findBar_ = nullptr;
    FoundText found_;
    void placeFindBar();
    // The text a line shows (a motto line of the moderator's text shows the motto).
    QString shownLine(int line) const;
};

}  // namespace marl::gui
