/*
 * Runs one child frame over a document it does not own, and can put an earlier turn's panes in the
 * place of the open turn's without touching the open document. Stepping starts from the turn
 * shown, looks for the nearest turn file in the wanted direction, opens it into a document of its
 * own and then swaps the frame's widget. While an earlier turn is shown, the open turn's panes
 * stay alive but hidden, and going back puts the same widgets in again. Panes are deleted before
 * the document they show in each path here, the destructor included.
 */
#include "gui/DocumentFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSplitter>

#include "core/analysis/TurnHistory.h"
#include "core/document/DocumentLifecycle.h"
#include "core/formats/FileNames.h"
#include "core/formats/OpenDocument.h"
#include "core/model/ResultsOptions.h"
#include "core/support/Format.h"
#include "core/support/Settings.h"
#include "core/support/UserInterface.h"
#include "gui/Application.h"
#include "gui/Encoding.h"
#include "gui/MainWindow.h"
#include "gui/TextViews.h"
#include "gui/TextView.h"
#include "gui/TextViews.h"
#include "gui/map/MapView.h"

namespace marl::gui {

// An earlier turn shown in a frame: its document (with its own silent port: reading it tells the
// player nothing but what the frame says), its panes and the turn.
struct EarlierTurnView {
    // Declared before doc, which is built on it: members are destroyed in reverse order, so the
    // document goes first.
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc;
    // Plain pointers that this struct does not delete. Whoever drops the view must delete
    // panes.outer first, while doc still exists.
    ThreePanes panes;
    GameTurn file;
};

DocumentFrame::DocumentFrame(GameDocument& doc, FrameKind kind, QWidget* parent) : QMdiSubWindow(parent), doc_(&doc), kind_(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    TextView* view = nullptr;
    switch (kind) {
    case FrameKind::Search:
        setObjectName(QStringLiteral("searchFrame"));
        view = new SearchView(doc);
        break;
    case FrameKind::Results:
        setObjectName(QStringLiteral("resultsFrame"));
        view = new TurnTextView(doc);
        break;
    case FrameKind::Analysis:
        setObjectName(QStringLiteral("analysisFrame"));
        view = new AnalysisView(doc);
        break;
    case FrameKind::Standard:
        // The map on the left, the orders over the results on the right.
        setObjectName(QStringLiteral("documentFrame"));
        panes_ = buildThreePanes(doc, currentWindowArrangement());
        // The results come first, so they are what activeTextView falls back to when neither text
        // pane has the focus.
        views_ = {panes_.results, panes_.orders};
        setWidget(panes_.outer);
        panes_.map->OnInitialUpdate();
        for (TextView* v : views_)
            v->OnInitialUpdate();
        installPaneTabCycling(*this, panes_);
        setFocusProxy(panes_.map);
        return;
    }
    views_.push_back(view);
    setWidget(view);
    for (TextView* v : views_)
        v->OnInitialUpdate();
    setFocusProxy(view);
}

DocumentFrame::~DocumentFrame()
{
    // The views unregister from the document, which must still be there.
    QWidget* content = widget();
    setWidget(nullptr);
    delete content;
    // Set only while an earlier turn is shown; content is then that turn's panes. Left to the base
    // class as a hidden child, these panes would die only after the application has been told the
    // frame is gone.
    if (openPanes_ != content)
        delete openPanes_;
    openPanes_ = nullptr;
    earlier_.reset();
    views_.clear();
    if (Application* app = Application::instance())
        app->frameGone(*doc_, this);
}

MapView* DocumentFrame::mapView() const { return earlier_ ? earlier_->panes.map : panes_.map; }

GameDocument& DocumentFrame::shownDocument() const { return earlier_ ? *earlier_->doc : *doc_; }

QString DocumentFrame::earlierTurnTitle() const
{
    if (!earlier_)
        return {};
    return QStringLiteral("%1 - earlier turn, read-only").arg(fromGameText(earlier_->file.fileName));
}

namespace {

int openTurnNumber(const GameDocument& doc)
{
    // The number in the file's name wins; the turn stored in the document counts only when the
    // name yields none.
    return turnNumberOfName(splitName(doc.pathName).name).value_or(doc.turn);
}

// The turn to go to from `shown`: the nearest earlier turn in the folder in that direction, or
// the open turn itself (nullopt with `toOpen` set).
std::optional<GameTurn> turnBeside(const GameDocument& doc, int shown, int direction, bool& toOpen)
{
    toOpen = false;
    int open = openTurnNumber(doc);
    Application* app = Application::instance();
    OpenContext scratch;
    // The range stops one short of the open turn, so that turn is reported through toOpen and not
    // as a file to read.
    std::vector<GameTurn> turns = gameTurns(doc.pathName, 0, open - 1, app ? app->openContext() : scratch);
    if (direction < 0) {
        // Walking from the back finds the nearest turn because the list ascends. With turns 2, 4
        // and 5 in the folder and 7 open, going back from 7 gives 5, then 4.
        for (auto it = turns.rbegin(); it != turns.rend(); ++it)
            if (it->turn < shown)
                return *it;
        return std::nullopt;
    }
    for (const GameTurn& t : turns)
        if (t.turn > shown)
            return t;
    // With 5 shown, 7 open and nothing between, this is true. With 7 itself shown it is false, and
    // there is nowhere further to go.
    toOpen = shown < open;
    return std::nullopt;
}

}  // namespace

bool DocumentFrame::canStepTurn(int direction) const
{
    if (kind_ != FrameKind::Standard)
        return false;
    // Forward needs no look at the folder: from an earlier turn the way ends at the open turn at
    // the latest.
    if (direction > 0)
        return earlier_ != nullptr;
    bool toOpen = false;
    // Only asks whether a file is listed, without opening it, so stepTurn can still fail after a
    // true answer.
    return turnBeside(*doc_, earlier_ ? earlier_->file.turn : openTurnNumber(*doc_), direction, toOpen).has_value();
}

bool DocumentFrame::stepTurn(int direction)
{
    if (kind_ != FrameKind::Standard)
        return false;
    bool toOpen = false;
    int shown = earlier_ ? earlier_->file.turn : openTurnNumber(*doc_);
    Application* app = Application::instance();
    OpenContext scratch;
    OpenContext& context = app ? app->openContext() : scratch;
    // A damaged turn is named and passed over: the turns beyond it still show.
    std::vector<std::string> skipped;
    std::unique_ptr<EarlierTurnView> view;
    std::optional<GameTurn> next;
    // Each failed file moves shown past itself, so the search goes on in the same direction and
    // ends when no turn is left.
    while (!view) {
        next = turnBeside(*doc_, shown, direction, toOpen);
        if (!next)
            break;
        // Made afresh for each file, so the first recorded message belongs to this file and not to
        // one skipped before.
        auto candidate = std::make_unique<EarlierTurnView>();
        candidate->file = *next;
        candidate->doc = std::make_unique<GameDocument>(candidate->ui);
        bool opened = openDocument(*candidate->doc, next->path, context,
                                   app ? resultsOptions(app->settings()) : ResultsOptions{});
        // A file that opens but is cut short counts as damaged too.
        if (opened && !candidate->doc->turnFileCutShort) {
            view = std::move(candidate);
            break;
        }
        std::string why = candidate->ui.messages.empty() ? "it is not a readable turn file"
                                                         : candidate->ui.messages.front().text;
        skipped.push_back(format("%s cannot be shown: %s", next->fileName.c_str(), why.c_str()));
        shown = next->turn;
    }
    std::string skippedText;
    for (const std::string& line : skipped)
        skippedText += (skippedText.empty() ? "" : "\n") + line;
    if (!view) {
        // Reached also when the turns between are all damaged: with 3 shown, 5 unreadable and 7
        // open, the frame returns to 7 and then names 5.
        if (toOpen) {
            showOpenTurn();
            if (!skipped.empty())
                doc_->ui().messageBox(skippedText);
            return true;
        }
        if (!skipped.empty())
            doc_->ui().messageBox(skippedText);
        else
            doc_->ui().statusText(direction < 0 ? "No earlier turn of this game in the folder" : "This is the open turn");
        return false;
    }
    setPathName(*view->doc, next->path, false, context);
    view->panes = buildThreePanes(*view->doc, currentWindowArrangement());
    // Nothing of an earlier turn takes orders: no drags on its map, no Enter Moves from its panes.
    view->panes.map->setReadOnly(true);
    // The null receiver drops every connection of the signal, including the one buildThreePanes
    // made to order entry. Picking a character on the map still frames it in the orders pane.
    QObject::disconnect(view->panes.orders, &OrdersView::phaseEditRequested, nullptr, nullptr);
    QObject::disconnect(view->panes.map, &MapView::phaseEditRequested, nullptr, nullptr);
    // Only the first step away from the open turn stores its panes. On later steps widget() is an
    // earlier turn's, and storing that would lose the open ones.
    if (!openPanes_) {
        openPanes_ = widget();
        setWidget(view->panes.outer);
        // The open turn's panes wait hidden in the frame until the player comes back.
        openPanes_->setParent(this);
        openPanes_->hide();
    } else {
        setWidget(view->panes.outer);
    }
    // Keeps the old document alive until its panes are deleted below; assigning straight over
    // earlier_ would destroy it under them.
    std::unique_ptr<EarlierTurnView> previous = std::move(earlier_);
    earlier_ = std::move(view);
    earlier_->panes.map->OnInitialUpdate();
    earlier_->panes.results->OnInitialUpdate();
    earlier_->panes.orders->OnInitialUpdate();
    if (previous) {
        // The turn shown before: its panes go first, they unregister from its document.
        delete previous->panes.outer;
        previous.reset();
    }
    setFocusProxy(earlier_->panes.map);
    earlier_->panes.map->setFocus(Qt::OtherFocusReason);
    if (app && app->mainWindow())
        app->mainWindow()->updateFrameTitles();
    if (!skipped.empty())
        doc_->ui().statusText(skippedText);
    return true;
}

void DocumentFrame::showOpenTurn()
{
    if (!earlier_)
        return;
    QWidget* shown = widget();
    setWidget(openPanes_);
    openPanes_->show();
    // Null again, so that the next step back stores the open panes anew.
    openPanes_ = nullptr;
    delete shown;  // the earlier turn's panes, before their document
    earlier_.reset();
    setFocusProxy(panes_.map);
    panes_.map->setFocus(Qt::OtherFocusReason);
    if (Application* app = Application::instance(); app && app->mainWindow())
        app->mainWindow()->updateFrameTitles();
}

TextView* DocumentFrame::activeTextView() const
{
    for (TextView* v : views_)
        if (v->hasFocus())
            return v;
    return views_.isEmpty() ? nullptr : views_.front();
}

void DocumentFrame::activateNextPane(bool forward)
{
    if (isThreePane()) {
        QList<QWidget*> order{panes_.orders, panes_.results, panes_.map};
        qsizetype i = 0;
        while (i < order.size() && !(order[i]->hasFocus() || order[i]->isAncestorOf(QApplication::focusWidget())))
            ++i;
        // Wraps both ways: back from the orders is (0 + 2) % 3 = 2, the map. When no pane has the
        // focus, either direction starts at the orders.
        i = i == order.size() ? 0 : (i + (forward ? 1 : order.size() - 1)) % order.size();
        order[i]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (views_.size() < 2)
        return;
    qsizetype i = views_.indexOf(activeTextView());
    i = (i + (forward ? 1 : views_.size() - 1)) % views_.size();
    views_[i]->setFocus(Qt::OtherFocusReason);
}

void DocumentFrame::adjustSplit(Qt::Orientation divider)
{
    // A vertical divider belongs to the splitter that lays its panes side by side, hence the outer
    // one.
    if (isThreePane())
        startKeyboardSplit(divider == Qt::Vertical ? panes_.outer : panes_.inner);
}

void DocumentFrame::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the frame open; once accepted, the close also deletes it, because
    // of WA_DeleteOnClose.
    if (Application* app = Application::instance(); app && !app->canCloseFrame(*this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace marl::gui
