#pragma once
// The List window: one of the turn's lists (core/analysis/TurnLists.h) in a sortable table, with
// a filter field, a chooser of the columns shown and an export of what is shown as CSV.  A
// double click on a row centres the map on its province.
#include <QWidget>

#include "core/analysis/TurnLists.h"
#include "core/model/GameDocument.h"

class QComboBox;
class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QMenu;

namespace marl::gui {

class ListWindow : public QWidget, public DocumentView {
    Q_OBJECT
public:
    ListWindow(GameDocument& doc, TurnListKind kind, QWidget* parent);
    ~ListWindow() override;

    void OnUpdate(DocumentView* sender, Hint hint) override;

    void showList(TurnListKind kind);
    // The CSV of the rows and columns shown, in the order shown.
    std::string shownCsv() const;
    // Export CSV...: asks for the file and writes it.
    void exportCsv();

private:
    void rebuild();
    void locateRow(const QModelIndex& index);

    GameDocument& doc_;
    TurnList list_;
    TurnListKind shownKind_ = TurnListKind::Characters;  // the list the table holds
    QComboBox* kind_;
    QLineEdit* filter_;
    QToolButton* columns_;
    QMenu* columnMenu_;
    QTableView* table_;
    QStandardItemModel* model_;
    QSortFilterProxyModel* proxy_;
};

}  // namespace marl::gui
