/*
 * Helpers for read-only pick lists. setUpPickGrid turns a table view into a headerless,
 * non-editable list selected by whole rows. currentPickRow reads which row is current.
 * MarkedGridModel colours one column's cells for a chosen set of rows.
 */
#include "PickGrid.h"
#include "ColumnFit.h"
#include "ListTable.h"
#include <QHeaderView>
#include <QTableView>

void setUpPickGrid(QTableView *view, QAbstractItemModel *model, const QList<int> &widthsInTwips)
{
    view->setModel(model);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    // One shown column: Home and End go to the first and last entry, not along the row.
    homeEndToRecords(view);
    ColumnFit::fromTwips(view, widthsInTwips);
}

int currentPickRow(const QTableView *view)
{
    const QModelIndex i = view->currentIndex();
    // With no current index this returns row 0, so callers act on the first row.
    return i.isValid() ? i.row() : 0;
}

MarkedGridModel::MarkedGridModel(int markedColumn, const QBrush &mark, QObject *parent)
    : GridTextModel(parent), m_column(markedColumn), m_mark(mark)
{
}

void MarkedGridModel::setMarkedRows(const QSet<int> &rows)
{
    m_rows = rows;
    // The model must have at least one row: with none, index(rowCount() - 1, …) would name row -1
    // and no change is signalled.
    if (rowCount() > 0)
        emit dataChanged(index(0, m_column), index(rowCount() - 1, m_column), {Qt::BackgroundRole});
}

QVariant MarkedGridModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::BackgroundRole && index.isValid() && index.column() == m_column && m_rows.contains(index.row()))
        return m_mark;
    return GridTextModel::data(index, role);
}
