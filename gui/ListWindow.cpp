/*
 * Shows a turn list in a table through a chain of three: list_ holds the core's rows, model_ holds
 * them as items and proxy_ sorts and filters those for table_. A change of list or a document
 * update that brings new rows runs rebuild(), which fills the chain again. Each item carries its
 * row's index in list_, and that index leads back from a sorted, filtered view to the core's data
 * when a row is located or exported. The window is registered as a view of the document for its
 * whole life.
 */
#include "gui/ListWindow.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/SafeFile.h"
#include "core/support/UserInterface.h"
#include "gui/FilePaths.h"
#include "gui/MapLocate.h"

namespace marl::gui {
namespace {

// Indexed by the combo box's position, so the order must match the items added in the constructor.
// The constructor also uses the enum's value as that position, so the enum must keep this order
// too.
constexpr TurnListKind kKinds[] = {TurnListKind::Characters, TurnListKind::Armies, TurnListKind::Provinces,
                                   TurnListKind::Heroes};
// Sort values are kept apart from the displayed text, so numeric columns compare as numbers: 9
// comes before 10, while as text "10" would come first.
constexpr int kSortRole = Qt::UserRole + 1;
// The row's index in list_.rows, which sorting and filtering leave unchanged.
constexpr int kRowRole = Qt::UserRole + 2;

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

ListWindow::ListWindow(GameDocument& doc, TurnListKind kind, QWidget* parent) : QWidget(parent, Qt::Window), doc_(doc)
{
    setObjectName(QStringLiteral("listWindow"));
    // Closing deletes the window, and the destructor then takes it off the document's views.
    setAttribute(Qt::WA_DeleteOnClose);

    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("listKind"));
    kind_->addItems({QStringLiteral("Characters"), QStringLiteral("Armies"), QStringLiteral("Provinces"),
                     QStringLiteral("Foreign heroes")});
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("listFilter"));
    filter_->setPlaceholderText(QStringLiteral("Filter: rows that hold this text"));
    filter_->setClearButtonEnabled(true);
    columns_ = new QToolButton(this);
    columns_->setObjectName(QStringLiteral("listColumns"));
    columns_->setText(QStringLiteral("&Columns"));
    columns_->setPopupMode(QToolButton::InstantPopup);
    columnMenu_ = new QMenu(columns_);
    columnMenu_->setObjectName(QStringLiteral("listColumnMenu"));
    columns_->setMenu(columnMenu_);
    auto* exportButton = new QPushButton(QStringLiteral("&Export CSV..."), this);
    exportButton->setObjectName(QStringLiteral("listExport"));

    model_ = new QStandardItemModel(this);
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(model_);
    // -1 matches the filter against all columns. Columns hidden in the table still count, since
    // hiding affects the view and not the proxy.
    proxy_->setFilterKeyColumn(-1);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy_->setSortRole(kSortRole);
    proxy_->setSortCaseSensitivity(Qt::CaseInsensitive);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("listTable"));
    table_->setModel(proxy_);
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionsMovable(true);
    table_->setAlternatingRowColors(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(kind_);
    bar->addWidget(filter_, 1);
    bar->addWidget(columns_);
    bar->addWidget(exportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(table_);
    auto* hint = new QLabel(QStringLiteral("Click a heading to sort; double-click a row to centre the map on it."), this);
    layout->addWidget(hint);

    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int i) { showList(kKinds[i]); });
    connect(filter_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);
    connect(table_, &QTableView::doubleClicked, this, &ListWindow::locateRow);
    connect(exportButton, &QPushButton::clicked, this, &ListWindow::exportCsv);

    resize(900, 500);
    // Registered once the model and table exist, because OnUpdate rebuilds into them.
    doc_.addView(this);
    list_.kind = kind;
    kind_->setCurrentIndex(static_cast<int>(kind));
    // The combo box already stands at 0 after its items were added, so setting 0 again sends no
    // signal; this call fills the table in that case too.
    showList(kind);
}

// doc_ is a reference, so the document must still exist when the window is destroyed.
ListWindow::~ListWindow() { doc_.removeView(this); }

void ListWindow::OnUpdate(DocumentView*, Hint hint)
{
    // Merges and display changes bring new rows; orders do not change the lists.
    if (hint == Hint::Initial || has(hint, Hint::Texts))
        rebuild();
}

// The new kind must be in list_ before rebuild(), which compares it with shownKind_ and builds
// from it. The title takes its name from the combo box, which both callers here have already set.
void ListWindow::showList(TurnListKind kind)
{
    list_.kind = kind;
    rebuild();
    setWindowTitle(QStringLiteral("%1 - %2").arg(kind_->currentText(), QString::fromStdString(doc_.title)));
}

void ListWindow::rebuild()
{
    // The same list built again (after a merge) keeps its hidden columns and its sorting; another
    // list starts with every column, in its own order.
    const bool sameList = model_->columnCount() > 0 && shownKind_ == list_.kind;
    // Saved by logical column, before model_->clear() drops the columns. It stays empty for
    // another list and for the first build, where shownKind_ holds just its default and the column
    // count of 0 tells the difference.
    std::vector<bool> hidden;
    for (int c = 0; sameList && c < model_->columnCount(); ++c)
        hidden.push_back(table_->isColumnHidden(c));
    // Column -1 makes the proxy keep the source order.
    const int sortColumn = sameList ? proxy_->sortColumn() : -1;
    const Qt::SortOrder sortOrder = proxy_->sortOrder();

    list_ = buildTurnList(doc_, list_.kind);
    shownKind_ = list_.kind;
    model_->clear();
    QStringList headings;
    for (const ListColumn& c : list_.columns)
        headings.push_back(qs(c.heading));
    model_->setHorizontalHeaderLabels(headings);
    for (size_t r = 0; r < list_.rows.size(); ++r) {
        QList<QStandardItem*> items;
        for (size_t c = 0; c < list_.columns.size(); ++c) {
            const ListCell& cell = list_.rows[r].cells[c];
            auto* item = new QStandardItem(qs(cell.text));
            if (list_.columns[c].numeric) {
                // Unknown values sort before every number.
                item->setData(cell.number ? QVariant::fromValue(*cell.number)
                                          : QVariant::fromValue(std::numeric_limits<long long>::min()),
                              kSortRole);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                item->setData(qs(cell.text), kSortRole);
            }
            // Set on each cell, because a double click can land in any column while shownCsv()
            // asks column 0.
            item->setData(static_cast<int>(r), kRowRole);
            items.push_back(item);
        }
        model_->appendRow(items);
    }
    // The list's own order until a heading is clicked.
    table_->horizontalHeader()->setSortIndicator(sortColumn, sortOrder);
    // The header signals a sort just when its indicator changes, so after a rebuild with the same
    // sorting the proxy is sorted here directly.
    proxy_->sort(sortColumn, sortOrder);
    columnMenu_->clear();
    for (size_t c = 0; c < list_.columns.size(); ++c) {
        // An empty `hidden` shows every column.
        bool show = c >= hidden.size() || !hidden[c];
        table_->setColumnHidden(static_cast<int>(c), !show);
        QAction* a = columnMenu_->addAction(qs(list_.columns[c].heading));
        a->setCheckable(true);
        a->setChecked(show);
        // Connected after setChecked(), so setting the first state does not call the handler. The
        // column captured is the logical one, which stays right when headings are dragged.
        connect(a, &QAction::toggled, this, [this, c](bool on) { table_->setColumnHidden(static_cast<int>(c), !on); });
    }
    table_->resizeColumnsToContents();
}

void ListWindow::locateRow(const QModelIndex& index)
{
    // `index` belongs to the proxy, so its own row number is the position on screen; the role
    // gives the row in list_. With a sort that puts list row 7 on top, a click there has index row
    // 0 and r = 7.
    int r = proxy_->data(index, kRowRole).toInt();
    if (r < 0 || static_cast<size_t>(r) >= list_.rows.size())
        return;
    const ListRow& row = list_.rows[static_cast<size_t>(r)];
    if (row.x < 0) {
        doc_.ui().statusText("The place of this row is not known");
        return;
    }
    // The && order matters: ownership is asked just for a valid character, and a plan is passed to
    // the map just for an own one. Other rows are located without a plan.
    PhasePlan* plan = doc_.validCharacter(row.character) && doc_.isOwnCharacter(row.character) ? &doc_.plan(row.character)
                                                                                            : nullptr;
    locateOnMap(doc_, row.x, row.y, row.character >= 0 ? row.character : NONE_REF, plan);
}

std::string ListWindow::shownCsv() const
{
    // Columns are collected in visual order but stored as logical indices. With columns 0, 1, 2,
    // column 2 dragged to the front and column 1 hidden, this gives {2, 0}.
    std::vector<int> columns, rows;
    QHeaderView* header = table_->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        int logical = header->logicalIndex(visual);
        if (!table_->isColumnHidden(logical))
            columns.push_back(logical);
    }
    for (int r = 0; r < proxy_->rowCount(); ++r)
        rows.push_back(proxy_->data(proxy_->index(r, 0), kRowRole).toInt());
    // With every column hidden the CSV is an empty text, without even a header.
    if (columns.empty())
        return {};
    // An empty row list means every row to the core: a filter that hides all leaves the header.
    if (rows.empty())
        return turnListCsv(TurnList{list_.kind, list_.columns, {}}, columns);
    return turnListCsv(list_, columns, rows);
}

void ListWindow::exportCsv()
{
    std::string folder = absolutePathBytes(pathToQString(doc_.pathName));
    // Keeps the folder with its final slash: "/games/turn" gives "/games/". Without a slash,
    // rfind's npos + 1 wraps to 0 and the suggestion is a bare file name.
    folder = folder.substr(0, folder.rfind('/') + 1);
    QString suggested = pathToQString(folder + std::string(turnListName(list_.kind)) + ".csv");
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"), suggested,
                                                QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    // The bytes are recovered before writing, so a folder whose name is not valid UTF-8 can still
    // be reached.
    std::string target = dialogPathToBytes(path);
    if (WriteResult written = writeFileSafely(target, shownCsv()); !written) {
        doc_.ui().messageBox(format("Cannot write '%s': %s.", filePathText(target).c_str(),
                                    filePathText(failureReason(written)).c_str()),
                             kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
        return;
    }
    doc_.ui().statusText(format("%s written", filePathText(target).c_str()));
}

}  // namespace marl::gui
