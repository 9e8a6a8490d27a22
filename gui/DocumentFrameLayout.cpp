#include "gui/DocumentFrameLayout.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPointer>
#include <QSplitter>
#include <algorithm>

#include "gui/Application.h"
#include "gui/DocumentFrame.h"
#include "gui/EditPhase.h"
#include "gui/TextView.h"
#include "gui/TextViews.h"
#include "gui/map/MapView.h"

namespace marl::gui {

namespace {

// The right-hand or lower pane gets whatever the first one leaves; the first keeps its size when
// the frame is resized, as a static splitter's first pane does.
constexpr int kRestOfTheFrame = 100000;

// Set on a splitter whose divider the player has moved (with the mouse or the keyboard).
constexpr const char* kMovedByPlayer = "marlMovedByPlayer";

class PaneTabCycler : public QObject {
public:
    PaneTabCycler(const ThreePanes& panes, QObject* parent) : QObject(parent), panes_(panes) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || (key->modifiers() & Qt::ControlModifier))
            return false;
        if (QWidget* next = nextPaneForTab(panes_, qobject_cast<QWidget*>(watched)))
            next->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    ThreePanes panes_;
};

// The keyboard move of a splitter's divider in progress, if any.
class KeyboardSplit : public QObject {
public:
    static KeyboardSplit* active;

    explicit KeyboardSplit(QSplitter* splitter) : splitter_(splitter), original_(splitter->sizes())
    {
        active = this;
        qApp->installEventFilter(this);
        QApplication::setOverrideCursor(splitter->orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
        if (QSplitterHandle* handle = splitter->handle(1))
            QCursor::setPos(handle->mapToGlobal(handle->rect().center()));
    }
    ~KeyboardSplit() override
    {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
        if (active == this)
            active = nullptr;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            bool horizontal = splitter_ && splitter_->orientation() == Qt::Horizontal;
            int step = (key->modifiers() & Qt::ControlModifier) ? 1 : 8;
            switch (key->key()) {
            case Qt::Key_Left: if (horizontal) move(-step); break;
            case Qt::Key_Right: if (horizontal) move(step); break;
            case Qt::Key_Up: if (!horizontal) move(-step); break;
            case Qt::Key_Down: if (!horizontal) move(step); break;
            case Qt::Key_Escape:
                // Put back as it was, so the divider is not the player's choice either.
                if (splitter_)
                    splitter_->setSizes(original_);
                finish(false);
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter: finish(); break;
            default: break;
            }
            return true;  // nothing else reacts to keys while the divider moves
        }
        case QEvent::ShortcutOverride:
        case QEvent::KeyRelease: return true;
        case QEvent::MouseButtonPress:
            finish();
            return true;
        default: return false;
        }
    }

private:
    void move(int delta)
    {
        if (!splitter_)
            return;
        QList<int> sizes = splitter_->sizes();
        if (sizes.size() < 2)
            return;
        int total = sizes[0] + sizes[1];
        sizes[0] = std::clamp(sizes[0] + delta, 0, total);
        sizes[1] = total - sizes[0];
        splitter_->setSizes(sizes);
    }
    void finish(bool moved = true)
    {
        // The divider stays where the player put it.
        if (splitter_ && moved)
            splitter_->setProperty(kMovedByPlayer, true);
        qApp->removeEventFilter(this);
        if (active == this)
            active = nullptr;
        deleteLater();
    }

    QPointer<QSplitter> splitter_;
    QList<int> original_;
};

KeyboardSplit* KeyboardSplit::active = nullptr;

// Without a saved arrangement the panes keep the proportions that show the game best (the map
// half the width, the orders a quarter of the right side's height) through every change of the
// frame's size, until the player moves a divider.
class DefaultProportions : public QObject {
public:
    DefaultProportions(QSplitter* splitter, int firstNumerator, int denominator)
        : QObject(splitter), splitter_(splitter), numerator_(firstNumerator), denominator_(denominator)
    {
        splitter->installEventFilter(this);
        connect(splitter, &QSplitter::splitterMoved, this, [splitter] { splitter->setProperty(kMovedByPlayer, true); });
    }
    void apply()
    {
        if (splitter_->property(kMovedByPlayer).toBool())
            return;
        int length = splitter_->orientation() == Qt::Horizontal ? splitter_->width() : splitter_->height();
        int available = length - splitter_->handleWidth();
        if (available <= 0)
            return;
        int first = available * numerator_ / denominator_;
        splitter_->setSizes({first, available - first});
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            apply();
        return false;
    }

private:
    QSplitter* splitter_;
    int numerator_;
    int denominator_;
};

}  // namespace

static void setInitialPaneSizes(const ThreePanes& p, const WindowArrangement& arrangement)
{
    // The second pane takes whatever the splitter has left; before the frame has its size that is
    // simply "the rest".
    auto apply = [](QSplitter* s, int first, int length) {
        first = std::max(0, first);
        int rest = length - first - s->handleWidth();
        s->setSizes({first, rest > 0 ? rest : kRestOfTheFrame});
    };
    apply(p.outer, arrangement.mapWidth, p.outer->width());
    apply(p.inner, arrangement.orderHeight, p.inner->height());
}

ThreePanes buildThreePanes(GameDocument& doc, const WindowArrangement& arrangement)
{
    ThreePanes p;
    p.outer = new QSplitter(Qt::Horizontal);
    p.outer->setObjectName(QStringLiteral("outerSplitter"));
    p.outer->setChildrenCollapsible(true);
    p.inner = new QSplitter(Qt::Vertical);
    p.inner->setObjectName(QStringLiteral("innerSplitter"));
    p.inner->setChildrenCollapsible(true);

    p.map = new MapView(doc);
    p.orders = new OrdersView(doc);
    p.results = new TextView(doc);
    // Both the map's commands and a double-click in the orders pane open order entry.
    QObject::connect(p.orders, &OrdersView::phaseEditRequested, p.orders,
                     [&doc, orders = p.orders](int c, PhasePlan* plan, int phase) {
                         editPhase(doc, phase, c, plan, std::nullopt, orders->window());
                     });
    QObject::connect(p.map, &MapView::phaseEditRequested, p.map,
                     [&doc, map = p.map](int c, PhasePlan* plan, int phase, std::optional<OrderPreset> preset) {
                         editPhase(doc, phase, c, plan, preset, map->window());
                     });
    // A character picked on the map is framed in the orders pane (the pane selects on the map
    // itself through locateOnMap).
    QObject::connect(p.map, &MapView::characterSelected, p.orders,
                     [orders = p.orders](int c, PhasePlan* plan) { orders->showCharacter(c, plan); });
    p.outer->addWidget(p.map);
    p.outer->addWidget(p.inner);
    p.inner->addWidget(p.orders);
    p.inner->addWidget(p.results);
    for (QSplitter* s : {p.outer, p.inner}) {
        s->setStretchFactor(0, 0);
        s->setStretchFactor(1, 1);
    }
    // Panes do not insist on the scroll areas' minimum: the saved sizes are used as they stand.
    // (An explicit minimum replaces the size hint; zero would mean none.)
    for (QWidget* w : std::initializer_list<QWidget*>{p.map, p.orders, p.results, p.inner})
        w->setMinimumSize(1, 1);
    // A new frame starts with the map active.
    p.outer->setFocusProxy(p.map);
    setInitialPaneSizes(p, arrangement);
    if (!arrangement.saved) {
        new DefaultProportions(p.outer, 1, 2);
        new DefaultProportions(p.inner, 1, 4);
    }
    return p;
}

QWidget* nextPaneForTab(const ThreePanes& panes, const QWidget* focus)
{
    auto within = [focus](const QWidget* pane) { return pane && focus && (focus == pane || pane->isAncestorOf(focus)); };
    if (within(panes.orders))
        return panes.results;
    if (within(panes.results))
        return panes.map;
    return panes.orders;
}

void installPaneTabCycling(DocumentFrame& frame, const ThreePanes& panes)
{
    auto* cycler = new PaneTabCycler(panes, &frame);
    for (QWidget* w : std::initializer_list<QWidget*>{&frame, panes.map, panes.orders, panes.results, panes.outer,
                                                      panes.inner})
        w->installEventFilter(cycler);
}

void startKeyboardSplit(QSplitter* splitter)
{
    if (!splitter || KeyboardSplit::active)
        return;
    new KeyboardSplit(splitter);
}

bool keyboardSplitActive() { return KeyboardSplit::active != nullptr; }

bool saveWindowArrangement(DocumentFrame* active, Profile& profile, UserInterface& ui)
{
    if (!active)
        return false;
    if (active->isMinimized()) {
        ui.messageBox(kNotNormalSizeMessage);
        return false;
    }
    if (!active->isThreePane())
        return false;
    WindowArrangement w;
    w.mapWidth = active->mapView()->width();
    w.orderHeight = active->ordersView()->height();
    w.childFrameWidth = active->frameGeometry().width();
    w.childFrameHeight = active->frameGeometry().height();
    w.childFrameMaximized = active->isMaximized();
    bool written = writeWindowArrangement(profile, w);
    // The main window too, or the saved panes come back in a window of another size.
    if (QWidget* main = active->window(); main && main != active) {
        MainWindowPlacement m;
        QRect normal = main->normalGeometry().isValid() ? main->normalGeometry() : main->geometry();
        m.left = normal.x();
        m.top = normal.y();
        m.width = normal.width();
        m.height = normal.height();
        m.maximized = main->isMaximized();
        written = writeMainWindowPlacement(profile, m) && written;
    }
    return written;
}

WindowArrangement currentWindowArrangement()
{
    if (Application* app = Application::instance())
        return readWindowArrangement(app->profile());
    return WindowArrangement{};
}

}  // namespace marl::gui
