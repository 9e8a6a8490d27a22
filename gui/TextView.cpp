/*
 * Paints a window of lines from a bound line store and keeps two scroll offsets, a top line and a
 * pixel shift, in step with the scroll bars. Bar actions, keys, the wheel and the search all end
 * in those offsets, which painting and click handling then read. Printing goes through the same
 * drawing routine, but with a line range passed in members and a temporarily changed line height.
 * A store must be bound through OnInitialUpdate before there is anything to show, and each print
 * scale that is begun must be ended.
 */
#include "gui/TextView.h"
#include "gui/PreviewZoom.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "core/support/Settings.h"

#include "core/support/UserInterface.h"
#include "gui/Application.h"
#include "gui/Encoding.h"
#include "gui/FindBar.h"
#include "gui/HeraldryPixmap.h"
#include "gui/MapLocate.h"
#include "gui/PrintToFile.h"
#include "gui/TextFont.h"

namespace marl::gui {

namespace {

// Translates Qt's slider actions into the steps that the scroll rules understand; an action
// without a counterpart ends the scroll.
ScrollStep stepOfAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollStep::LineBack;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollStep::LineForward;
    case QAbstractSlider::SliderPageStepSub: return ScrollStep::PageBack;
    case QAbstractSlider::SliderPageStepAdd: return ScrollStep::PageForward;
    case QAbstractSlider::SliderToMinimum: return ScrollStep::First;
    case QAbstractSlider::SliderToMaximum: return ScrollStep::Last;
    case QAbstractSlider::SliderMove: return ScrollStep::ThumbTrack;
    default: return ScrollStep::EndScroll;
    }
}

// Printers are addressed at 300 dots per inch, so that the text scale factor gives the printed

}  // namespace

TextView::TextView(GameDocument& doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(&doc)
{
    setObjectName(QStringLiteral("resultsView"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    viewport()->setPalette(pal);
    // paintEvent fills the background itself, so Qt need not do it first.
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::ArrowCursor);

    // Measured once, at the base line height; a later print scale does not change the width the
    // screen scrolls over.
    contentWidth_ = kTextViewContentChars * textViewCharWidth(textViewFont(lineHeight_));

    findBar_ = new FindBar(
        this, [this](const QString& text, bool caseSensitive, bool backward) { return findText(text, caseSensitive, backward); },
        this);
    // Showing or hiding the bar changes the height left for text, so the margins and scroll ranges
    // are redone each time.
    connect(findBar_, &FindBar::visibilityChanged, this, [this] { placeFindBar(); });

    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &TextView::onVerticalAction);
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, &TextView::onHorizontalAction);
    doc_->addView(this);
}

// The document holds a pointer to this view from the constructor on, so it must be taken out
// before the view is gone.
TextView::~TextView() { doc_->removeView(this); }

void TextView::OnInitialUpdate() { bindStore(doc_->resultsText); }

void TextView::bindStore(LineStore& store)
{
    // This runs while the previous store, or none, is still bound. The ranges are therefore
    // computed again after the switch, from the new store's size.
    OnUpdate(nullptr, Hint::Initial);
    lineStore_ = &store;
    recomputeScrollRanges();
}

void TextView::OnUpdate(DocumentView*, Hint hint)
{
    // Hints that do not concern the texts leave the search highlight and the scroll ranges alone.
    if (hint != Hint::Initial && !has(hint, Hint::Texts))
        return;
    // A found place belongs to the text it was found in.
    found_ = FoundText{};
    viewport()->update();
    recomputeScrollRanges();
}

void TextView::recomputeScrollRanges()
{
    if (!lineStore_)
        return;
    // Setting ranges and values makes Qt call scrollContentsBy. The flag makes that call return at
    // once, so half-updated bars cannot overwrite the stored offsets.
    syncing_ = true;
    int count = static_cast<int>(lineStore_->size());
    int clientHeight = viewport()->height();
    int clientWidth = viewport()->width();
    int visibleRows = clientHeight / lineHeight_;
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, verticalScrollMax(count, clientHeight, lineHeight_)));
    // A page is one row less than what fits, so that one line stays in sight as the reader pages
    // on.
    v->setPageStep(std::max(1, visibleRows - 1));
    v->setSingleStep(1);
    QScrollBar* h = horizontalScrollBar();
    // With content 800 wide in a pane of 600, the range is 0 to 200 and a page is 450 pixels.
    if (clientWidth < contentWidth_) {
        h->setRange(0, contentWidth_ - clientWidth);
        h->setPageStep(std::max(1, clientWidth * 3 / 4));
        h->setSingleStep(10);
    } else {
        // Once the content fits, a leftover shift would hide its left edge with no range left to
        // scroll it back.
        if (hScrollPos_ != 0) {
            hScrollPos_ = 0;
            viewport()->update();
        }
        h->setRange(0, 0);
    }
    // A shrunken range may have moved the bars.
    topLine_ = std::min(topLine_, std::max(0, v->maximum()));
    v->setValue(topLine_);
    h->setValue(hScrollPos_);
    syncing_ = false;
}

// Takes over bar values changed from outside, such as by dragging. The deltas are ignored and the
// whole viewport is repainted, because the painting works from the absolute offsets.
void TextView::scrollContentsBy(int, int)
{
    if (syncing_)
        return;
    int top = verticalScrollBar()->value();
    int left = horizontalScrollBar()->value();
    if (top != topLine_ || left != hScrollPos_) {
        topLine_ = top;
        hScrollPos_ = left;
        viewport()->update();
    }
}

// Qt emits the action after moving the slider position but before changing the value. Setting the
// position here replaces Qt's own step, and the value change that follows reaches topLine_ through
// scrollContentsBy.
void TextView::onVerticalAction(int action)
{
    if (!lineStore_)
        return;
    QScrollBar* v = verticalScrollBar();
    int target = verticalScrollTarget(stepOfAction(action), topLine_, static_cast<int>(lineStore_->size()),
                                      viewport()->height(), lineHeight_, v->sliderPosition());
    v->setSliderPosition(target);
}

void TextView::onHorizontalAction(int action)
{
    QScrollBar* h = horizontalScrollBar();
    int target = horizontalScrollTarget(stepOfAction(action), hScrollPos_, contentWidth_, viewport()->width(),
                                        h->sliderPosition());
    h->setSliderPosition(target);
}

// The path for keys and the wheel. It computes the target by the same rule as the bar actions,
// then stores the offset first and moves the bar after it.
void TextView::scrollVertically(ScrollStep step, int thumb)
{
    if (!lineStore_)
        return;
    setTopLine(verticalScrollTarget(step, topLine_, static_cast<int>(lineStore_->size()), viewport()->height(),
                                    lineHeight_, thumb));
}

void TextView::scrollHorizontally(ScrollStep step, int thumb)
{
    setHScrollPos(horizontalScrollTarget(step, hScrollPos_, contentWidth_, viewport()->width(), thumb));
}

// The line is stored as given, without clamping, so callers must pass one inside the range. The
// flag keeps the bar's own notification from being handled as a second scroll.
void TextView::setTopLine(int line)
{
    if (line == topLine_)
        return;
    topLine_ = line;
    syncing_ = true;
    verticalScrollBar()->setValue(line);
    syncing_ = false;
    viewport()->update();
}

void TextView::setHScrollPos(int pos)
{
    if (pos == hScrollPos_)
        return;
    hScrollPos_ = pos;
    syncing_ = true;
    horizontalScrollBar()->setValue(pos);
    syncing_ = false;
    viewport()->update();
}

void TextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    placeFindBar();
    recomputeScrollRanges();
}

void TextView::openFindBar() { findBar_->open(); }

void TextView::placeFindBar()
{
    // The bar takes a strip under the text, above the horizontal scroll bar.
    int height = findBar_->isVisible() ? findBar_->sizeHint().height() : 0;
    // The margin shrinks the viewport, so its geometry is read only afterwards. QRect::bottom() is
    // the last row inside the rectangle, hence the + 1 below to start under it.
    setViewportMargins(0, 0, 0, height);
    if (height > 0) {
        QRect text = viewport()->geometry();
        findBar_->setGeometry(text.left(), text.bottom() + 1, text.width(), height);
        findBar_->raise();
    }
    recomputeScrollRanges();
}

// Needs a bound store and a valid index. The search uses this text rather than the stored line, so
// that found columns match what is painted.
QString TextView::shownLine(int line) const
{
    const std::string& stored = (*lineStore_)[static_cast<size_t>(line)];
    std::optional<std::string> motto = mottoSubstitution(*doc_, stored);
    return fromGameText(motto ? std::string_view(*motto) : std::string_view(stored));
}

bool TextView::findText(const QString& text, bool caseSensitive, bool backward)
{
    // The old place is kept as the starting point, while the member is cleared so that a failed
    // search leaves no highlight.
    FoundText before = found_;
    found_ = FoundText{};
    if (text.isEmpty() || !lineStore_ || lineStore_->empty()) {
        if (before.line >= 0)
            viewport()->update();
        return false;
    }
    Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int count = static_cast<int>(lineStore_->size());
    // A remembered line beyond the end of the store cannot serve as a start.
    bool haveStart = before.line >= 0 && before.line < count;
    // From just after (or before) the last find, else from the top line shown.
    int line = haveStart ? before.line : (backward ? std::max(0, topLine_ - 1) : topLine_);
    std::optional<qsizetype> from;
    // After a find at column 4, the search goes on from 5 forwards or from 3 backwards, so
    // overlapping occurrences are found too. Without a value the whole line is searched.
    if (haveStart)
        from = backward ? before.column - 1 : before.column + 1;
    // The loop runs count + 1 times so that the starting line comes up twice, the second time in
    // full. With three lines and a start at 1 the order forwards is 1, 2, 0, 1, which also finds a
    // sole occurrence again.
    for (int visited = 0; visited <= count; ++visited) {
        QString shown = shownLine(line);
        qsizetype at = -1;
        // A backward start of -1 means the last find was at column 0 and nothing is left before
        // it. The line is then skipped, because lastIndexOf would take -1 as the end of the line.
        if (!backward)
            at = shown.indexOf(text, from.value_or(0), cs);
        else if (!from || *from >= 0)
            at = shown.lastIndexOf(text, from.value_or(-1), cs);
        if (at >= 0) {
            found_ = FoundText{line, static_cast<int>(at), static_cast<int>(text.size())};
            break;
        }
        line = backward ? (line + count - 1) % count : (line + 1) % count;
        from.reset();
    }
    viewport()->update();
    if (found_.line < 0)
        return false;

    // Into view: the line a third down the pane, the found text inside it sideways.
    int rows = std::max(1, viewport()->height() / lineHeight_ - 1);
    if (found_.line < topLine_ || found_.line >= topLine_ + rows)
        setTopLine(std::clamp(found_.line - rows / 3, 0, std::max(0, verticalScrollBar()->maximum())));
    int charWidth = textViewCharWidth(textViewFont(lineHeight_));
    // The same left margin of half a row that drawLines uses, so these edges are those of the
    // painted highlight.
    int left = baseFontHeight_ / 2 + found_.column * charWidth;
    int right = left + found_.length * charWidth;
    if (left < hScrollPos_ || right > hScrollPos_ + viewport()->width())
        setHScrollPos(std::clamp(left - viewport()->width() / 4, 0, std::max(0, horizontalScrollBar()->maximum())));
    return true;
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp: scrollVertically(ScrollStep::PageBack); break;
    case Qt::Key_PageDown: scrollVertically(ScrollStep::PageForward); break;
    // Home and End move sideways on their own and through the whole text with Ctrl.
    case Qt::Key_Home: ctrl ? scrollVertically(ScrollStep::First) : scrollHorizontally(ScrollStep::First); break;
    case Qt::Key_End: ctrl ? scrollVertically(ScrollStep::Last) : scrollHorizontally(ScrollStep::Last); break;
    case Qt::Key_Left: scrollHorizontally(ScrollStep::LineBack); break;
    case Qt::Key_Right: scrollHorizontally(ScrollStep::LineForward); break;
    case Qt::Key_Up: scrollVertically(ScrollStep::LineBack); break;
    case Qt::Key_Down: scrollVertically(ScrollStep::LineForward); break;
    // Returning here skips the accept below, leaving the event as the base class decided.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void TextView::wheelEvent(QWheelEvent* event)
{
    // Three lines per notch of the wheel, each a Line Up or Line Down step.
    int notches = event->angleDelta().y() / 120;
    // A delta of 240 is two notches, so six single steps. Each step starts from the topLine_ the
    // one before it left.
    for (int i = 0; i < std::abs(notches) * 3; ++i)
        scrollVertically(notches > 0 ? ScrollStep::LineBack : ScrollStep::LineForward);
    int sideways = event->angleDelta().x() / 120;
    for (int i = 0; i < std::abs(sideways); ++i)
        scrollHorizontally(sideways > 0 ? ScrollStep::LineBack : ScrollStep::LineForward);
    event->accept();
}

void TextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !lineStore_) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    QPoint pos = event->position().toPoint();
    int w = textViewCharWidth(textViewFont(lineHeight_));
    // Reverses the x position of drawLines. With rows 14 high, cells 8 wide and no sideways
    // scroll, a click at x 31 gives (31 - 7) / 8, column 3.
    int column = (pos.x() + hScrollPos_ - baseFontHeight_ / 2) / w;
    int row = (pos.y() + baseFontHeight_ * topLine_) / baseFontHeight_ - 1;
    if (row < 0 || row >= static_cast<int>(lineStore_->size()))
        return;
    if (auto target = followNumber(*doc_, (*lineStore_)[static_cast<size_t>(row)], column))
        locateOnMap(*doc_, target->x, target->y, target->character, nullptr);
}

void TextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    // The background is filled before this shift because the event's rectangle is in viewport
    // coordinates; the clip passed on is moved into the shifted ones.
    painter.translate(-hScrollPos_, 0);
    OnDraw(painter, event->rect().translated(hScrollPos_, 0), false);
}

void TextView::OnDraw(QPainter& painter, const QRect& clip, bool printing)
{
    if (!lineStore_)
        return;
    int count = static_cast<int>(lineStore_->size());
    // Values of -1 in the print members stand for no limit, giving the whole store.
    int from = printFirstLine_ < 1 ? 0 : printFirstLine_;
    int end = printEndLine_ < 0 ? count : printEndLine_;
    // On the screen, with no print range set, the lines are narrowed to those in the pane. The
    // start stays at topLine_ even if the clip begins lower, since drawLines puts its first line
    // at a fixed height.
    if (!printing && from == 0 && end == count) {
        int rowHeight = baseFontHeight_;
        from = topLine_;
        end = (clip.bottom() + 1) / rowHeight + topLine_;
        from = std::clamp(from, 0, count);
        end = std::clamp(end, 0, count);
    }
    drawLines(painter, from, end, printing);
}

void TextView::drawLines(QPainter& painter, int from, int end, bool printing)
{
    // Rows are the font's cell height; textViewFont makes that the height asked for.
    int rowHeight = printing ? lineHeight_ : baseFontHeight_;
    QFont font = textViewFont(rowHeight);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Metrics and cell width are taken for the painter's own device, as a printer's resolution
    // differs from the screen's.
    QFontMetrics fm(font, painter.device());
    int charWidth = textViewCharWidth(font, painter.device());
    // Centres a 16-pixel shield over two character cells: cells 10 wide give an offset of 2.
    int iconOffset = (2 * charWidth - 16) / 2;
    int ascent = fm.ascent();
    int count = static_cast<int>(lineStore_->size());

    int x = rowHeight / 2;
    // The first line goes one row down, leaving an empty row on top that the click arithmetic and
    // page layout must allow for.
    int y = rowHeight;
    for (int i = from; i < end && i < count; ++i) {
        const std::string& line = (*lineStore_)[static_cast<size_t>(i)];
        std::optional<std::string> motto = mottoSubstitution(*doc_, line);
        std::string_view text = motto ? std::string_view(*motto) : std::string_view(line);
        // Printed lines are cut to a fixed number of characters, counted before conversion, and
        // carry neither highlight nor shields.
        if (printing) {
            drawFixedText(painter, QPointF(x, y + ascent), fromGameText(text.substr(0, kTextViewPrintChars)), font,
                          charWidth);
        } else {
            // Filled before the text is drawn, so the letters stay visible on top of the colour.
            if (i == found_.line)
                painter.fillRect(QRect(x + found_.column * charWidth, y, found_.length * charWidth, rowHeight),
                                 QColor(255, 230, 0));
            drawFixedText(painter, QPointF(x, y + ascent), fromGameText(text), font, charWidth);
            for (const LineShield& s : battleLineShields(*doc_, line)) {
                QImage image = heraldryImage(*doc_, s.kingdom);
                painter.drawImage(QRect(s.column * charWidth + rowHeight / 2 + iconOffset, y, 16, 16), image);
            }
        }
        y += rowHeight;
    }

    if (!printing && isShowing(doc_->turnText)) {
        // Starts three lines early, so a shield whose heading has scrolled off the top can still
        // show its lower part. With rows 14 high, a heading two lines above the first is drawn at
        // y -18.
        for (int i = from - 3; i < end && i < count; ++i) {
            if (i < 0)
                continue;
            int k = kingdomHeadingShield(*doc_, (*lineStore_)[static_cast<size_t>(i)]);
            if (k >= 0)
                painter.drawImage(QPoint(10, 10 + (i - from) * rowHeight), heraldryImage(*doc_, k));
        }
        // The large picture belongs to the head of the text and moves up with it; further down it
        // is left out.
        if (topLine_ < 5 && kingdomHasImage(*doc_, doc_->kingNumber)) {
            painter.drawImage(QRect(10, 10 - topLine_ * rowHeight, 64, 64), heraldryImage(*doc_, doc_->kingNumber));
        }
    }
    painter.restore();
}

void TextView::copyToClipboard()
{
    if (!lineStore_)
        return;
    UserInterface& ui = doc_->ui();
    std::optional<std::string> text = clipboardText(*lineStore_);
    // No text means the store was too large to copy, which gets a different message from a
    // clipboard that refuses the text.
    if (!text) {
        ui.messageBox(kCopyTooLarge, kCopyCaption, MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    if (!ui.putClipboard(*text))
        ui.messageBox(kCopyNoClipboard, kCopyCaption, MessageIcon::Exclamation, MessageButtons::Ok);
}

// Rounds to the nearest whole height: 14 at a scale of 0.75 is 10.5 and becomes 11. The minimum of
// 1 matters because the line height is used as a divisor. Rebinding then recomputes the scroll
// ranges for the new height.
void TextView::beginPrintScale(double textScale)
{
    lineHeight_ = static_cast<int>(std::floor(baseFontHeight_ * textScale + 0.5));
    if (lineHeight_ < 1)
        lineHeight_ = 1;
    OnInitialUpdate();
}

void TextView::endPrintScale()
{
    lineHeight_ = baseFontHeight_;
    OnInitialUpdate();
}

namespace {

}  // namespace

void TextView::filePrint()
{
    std::unique_ptr<QPrinter> own;
    // The printer is used by reference, so own has to stay alive until the dialog and the printing
    // are done.
    QPrinter& printer = sessionPrinter(own);
    beginPrintScale(Application::textScale());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (dialog.exec() == QDialog::Accepted)
        printSafely(printer, [this](QPagedPaintDevice& device) { printPages(device); }, doc_->ui());
    // Runs after a cancelled dialog as well, or the pane would keep the print line height.
    endPrintScale();
}

void TextView::filePrintPreview()
{
    std::unique_ptr<QPrinter> own;
    QPrinter& printer = sessionPrinter(own);
    beginPrintScale(Application::textScale());
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("printPreview"));
    // Each repaint of the preview runs the whole page loop again, so the print scale stays set
    // until runPreview returns.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { printPages(*p); });
    runPreview(preview);
    endPrintScale();
}

void TextView::printPages(QPagedPaintDevice& printer)
{
    if (!lineStore_)
        return;
    QPainter painter;
    // A device that cannot be opened is left before the print range is touched.
    if (!painter.begin(&printer))
        return;
    QRect page = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
    int pageWidth = page.width();
    int pageHeight = page.height();
    // The ruler is measured as it is drawn: in whole character cells.
    int rulerWidth = static_cast<int>(kPrintRuler.size()) * textViewCharWidth(textViewFont(lineHeight_), &printer);
    // On a page 2400 wide, a ruler of 1100 gives two columns; one of 1200 does not, because it
    // must be narrower than half.
    bool twoColumns = rulerWidth < pageWidth / 2;
    int count = static_cast<int>(lineStore_->size());
    PrintLayout layout = printLayout(count, pageHeight, lineHeight_, twoColumns);
    int rows = pageHeight / lineHeight_;
    // The clip ends on a whole row: a page 3000 high with rows of 58 holds 51 of them, so it is
    // cut at 2958.
    QRect clip(0, 0, pageWidth, rows * lineHeight_);
    for (int p = 1; p <= layout.pageCount; ++p) {
        // The painter already stands on the first page, so a new one is started only from the
        // second on.
        if (p > 1)
            printer.newPage();
        painter.setClipRect(clip);
        auto [first, end] = printColumnRange(layout, p, 0);
        // OnDraw takes its line range from these members, so they must be set before each column
        // is drawn.
        printFirstLine_ = first;
        printEndLine_ = end;
        OnDraw(painter, clip, true);
        if (twoColumns) {
            std::tie(first, end) = printColumnRange(layout, p, 1);
            printFirstLine_ = first;
            printEndLine_ = end;
            // The shift to the right half is undone afterwards, or the next page's first column
            // would start there too.
            painter.save();
            painter.translate(pageWidth / 2, 0);
            OnDraw(painter, clip, true);
            painter.restore();
        }
        if (printEndLine_ >= count)
            break;
    }
    // Without this reset the screen would go on painting the last printed range instead of the
    // lines scrolled into view.
    printFirstLine_ = -1;
    printEndLine_ = -1;
    painter.end();
}

}  // namespace marl::gui
