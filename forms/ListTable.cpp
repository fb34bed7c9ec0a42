#include "ListTable.h"
#include <QCoreApplication>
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
        // Installed on the list alone: every event here is the list's.
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *e = static_cast<QKeyEvent *>(event);
        const bool home = e->key() == Qt::Key_Home;
        if ((!home && e->key() != Qt::Key_End) || !m_view->model() || !m_view->selectionModel())
            return QObject::eventFilter(watched, event);
        const int row = recordRow(home);
        if (row >= 0)
            moveTo(m_view->model()->index(row, shownColumn()), e->modifiers());
        return true;
    }

private:
    // As Up and Down choose: the row alone where one row is chosen at a time
    // (whatever key is held with them); where several may be, by the list's
    // own steps (below); nothing where each row is ticked by itself.
    void moveTo(const QModelIndex &target, Qt::KeyboardModifiers held)
    {
        QItemSelectionModel *selection = m_view->selectionModel();
        const QAbstractItemView::SelectionMode mode = m_view->selectionMode();
        const bool several =
            mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::ContiguousSelection;
        if (several && m_view->currentIndex().isValid()) {
            stepTo(target.row(), held);
        } else if (mode == QAbstractItemView::SingleSelection || several) {
            QItemSelectionModel::SelectionFlags rows = QItemSelectionModel::NoUpdate;
            if (m_view->selectionBehavior() == QAbstractItemView::SelectRows)
                rows = QItemSelectionModel::Rows;
            selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | rows);
        } else {
            selection->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
        }
        // The list scrolls to its new current row by itself, as for Up and Down.
    }

    // In a list of several choices the list goes there row by row, as by Up
    // or Down with the same key held, so the choice is the one those keys
    // leave: alone the row is chosen, Ctrl moves without touching the
    // choice, and Shift (with Ctrl or without) chooses the rows from where
    // the list's range began, keeping the rows chosen before it with Ctrl.
    void stepTo(int row, Qt::KeyboardModifiers held)
    {
        const bool shift = held & Qt::ShiftModifier;
        const Qt::KeyboardModifiers with = shift ? Qt::ShiftModifier
            : (held & Qt::ControlModifier)       ? Qt::ControlModifier
                                                 : Qt::NoModifier;
        const bool down = row > m_view->currentIndex().row();
        QKeyEvent step(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, with);
        for (int at = m_view->currentIndex().row(); down ? at < row : at > row;) {
            QCoreApplication::sendEvent(m_view, &step);
            const int now = m_view->currentIndex().row();
            if (now == at)
                break; // no row further that way
            at = now;
        }
    }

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
        const int rows = m_view->model()->rowCount();
        for (int i = 0; i < rows; ++i) {
            const int row = first ? i : rows - 1 - i;
            if (holdsRecord(row))
                return row;
        }
        return -1;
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
    new RecordRowKeys(view);
}
