#include "ListTable.h"
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <algorithm>

namespace {

class RecordRowKeys : public QObject {
public:
    explicit RecordRowKeys(QTableView *view) : QObject(view), m_view(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_view || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *e = static_cast<QKeyEvent *>(event);
        const bool home = e->key() == Qt::Key_Home;
        // With Ctrl too: the last row of the list may be an empty one.
        const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier);
        if ((!home && e->key() != Qt::Key_End) || mods != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        const int row = recordRow(home);
        if (row >= 0) {
            const QModelIndex target = m_view->model()->index(row, shownColumn());
            m_view->selectionModel()->setCurrentIndex(target, selection());
            m_view->scrollTo(target);
        }
        return true;
    }

private:
    bool holdsRecord(int row) const
    {
        const QAbstractItemModel *model = m_view->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (!model->index(row, c).data(Qt::DisplayRole).toString().trimmed().isEmpty())
                return true;
        return false;
    }

    // The first row holding a record, or the last; -1 when none does.
    int recordRow(bool first) const
    {
        const int rows = m_view->model() ? m_view->model()->rowCount() : 0;
        for (int i = 0; i < rows; ++i) {
            const int row = first ? i : rows - 1 - i;
            if (holdsRecord(row))
                return row;
        }
        return -1;
    }

    // As Up and Down select: the row alone where one row is chosen at a
    // time, nothing where each row is ticked by itself.
    QItemSelectionModel::SelectionFlags selection() const
    {
        switch (m_view->selectionMode()) {
        case QAbstractItemView::SingleSelection:
        case QAbstractItemView::ExtendedSelection:
        case QAbstractItemView::ContiguousSelection: {
            QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
            if (m_view->selectionBehavior() == QAbstractItemView::SelectRows)
                flags |= QItemSelectionModel::Rows;
            else if (m_view->selectionBehavior() == QAbstractItemView::SelectColumns)
                flags |= QItemSelectionModel::Columns;
            return flags;
        }
        default: return QItemSelectionModel::NoUpdate;
        }
    }

    int shownColumn() const
    {
        const int current = m_view->currentIndex().column();
        if (current >= 0 && !m_view->isColumnHidden(current))
            return current;
        const int columns = m_view->model()->columnCount();
        for (int c = 0; c < columns; ++c)
            if (!m_view->isColumnHidden(c))
                return c;
        return std::max(current, 0);
    }

    QTableView *m_view;
};

} // namespace

void setUpListTable(QTableView *view, QAbstractItemModel *model, QAbstractItemView::SelectionMode mode)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(mode);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    // Rows are one line high: a long name is cut at the column's edge, never
    // wrapped onto a line that is not shown.
    view->setWordWrap(false);
    homeEndToRecords(view);
}

void homeEndToRecords(QTableView *view)
{
    static const char *const kKeys = "velmoraHomeEndToRecords";
    if (view->property(kKeys).toBool())
        return;
    view->setProperty(kKeys, true);
    new RecordRowKeys(view);
}
