#include "ColumnFit.h"
#include "Twips.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

ColumnFit::ColumnFit(QTableView *view, Widest widest) : QObject(view), m_view(view), m_widest(std::move(widest))
{
    if (!m_widest) {
        m_widest = [view](int column) {
            // Public through the base class only; the table's own override answers.
            int width = static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(column);
            if (!view->horizontalHeader()->isHidden())
                width = qMax(width, view->horizontalHeader()->sectionSizeHint(column));
            return width;
        };
    }
    const auto watch = [this] {
        QAbstractItemModel *model = m_view->model();
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFit::schedule, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFit::schedule, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFit::schedule, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnFit::schedule, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFit::schedule, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFit::schedule, Qt::UniqueConnection);
    };
    watch();
    // A view given its model later is followed as well.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this, watch] {
        watch();
        schedule();
    });
    // The room the free-text columns share changes with the view's width and
    // is known once it is shown; their tooltips are the fit's too.
    m_view->viewport()->installEventFilter(this);
    // Keys that move the cursor up or down, which may stand in a hidden column.
    m_view->installEventFilter(this);
}

ColumnFit *ColumnFit::fromTwips(QTableView *view, const QList<int> &widthsInTwips, const QSet<int> &freeText)
{
    auto *fit = new ColumnFit(view);
    fit->setShowsAllColumns(true);
    for (int c = 0; c < widthsInTwips.size(); ++c) {
        if (widthsInTwips.at(c) >= 0)
            fit->setDesignWidth(c, twipsOnScreen(widthsInTwips.at(c)));
        fit->setFreeText(c, freeText.contains(c));
    }
    return fit;
}

void ColumnFit::setDesignWidth(int column, int pixels)
{
    const auto known = m_design.constFind(column);
    const bool same = known != m_design.cend() && known.value() == pixels;
    m_design.insert(column, pixels);
    m_view->setColumnHidden(column, pixels <= 0);
    // The same design again (a sheet laid out anew) keeps the width its text
    // needed until the fit: a column does not narrow and widen back between.
    if (pixels > 0 && !same)
        m_view->setColumnWidth(column, pixels);
    if (pixels > 0)
        schedule();
}

void ColumnFit::setFreeText(int column, bool free)
{
    if (free == m_freeText.contains(column))
        return;
    if (free)
        m_freeText.insert(column);
    else
        m_freeText.remove(column);
    schedule();
}

void ColumnFit::setShowsAllColumns(bool shows)
{
    m_showsAll = shows;
    schedule();
}

void ColumnFit::schedule()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_pending)
            fitNow();
    });
}

void ColumnFit::fitNow()
{
    m_pending = false;
    for (auto it = m_design.cbegin(); it != m_design.cend(); ++it)
        if (it.value() > 0 && !m_freeText.contains(it.key()))
            fitColumn(it.key());
    fitFreeText();
    // Set, not raised: a text made shorter gives the window its room back.
    if (m_showsAll)
        m_view->setMinimumWidth(leastWidth());
}

void ColumnFit::fitColumn(int column)
{
    const int design = m_design.value(column);
    if (design <= 0 || !m_view->model() || column >= m_view->model()->columnCount())
        return;
    const int width = qMax(design, m_widest(column));
    if (m_view->columnWidth(column) != width)
        m_view->setColumnWidth(column, width);
}

void ColumnFit::fitFreeText()
{
    const QHeaderView *top = m_view->horizontalHeader();
    QList<int> free;
    int others = 0;
    for (int c = 0; c < top->count(); ++c) {
        if (top->isSectionHidden(c))
            continue;
        if (m_freeText.contains(c) && m_design.value(c) > 0)
            free << c;
        else
            others += top->sectionSize(c);
    }
    if (free.isEmpty())
        return;
    // Each free-text column has its least width; the room left beyond that
    // goes to the columns whose text wants it, in proportion to what each
    // wants, never more than that.
    QList<int> least;
    QList<int> wanted;
    int spare = m_view->viewport()->width() - others;
    qint64 wantedInAll = 0;
    for (int c : std::as_const(free)) {
        least << freeTextLeast(c);
        wanted << qMax(0, m_widest(c) - least.last());
        spare -= least.last();
        wantedInAll += wanted.last();
    }
    spare = qMax(0, spare);
    for (int i = 0; i < free.size(); ++i) {
        const qint64 extra = wantedInAll <= spare ? wanted.at(i) : wanted.at(i) * qint64(spare) / wantedInAll;
        const int width = least.at(i) + int(extra);
        if (m_view->columnWidth(free.at(i)) != width)
            m_view->setColumnWidth(free.at(i), width);
    }
}

int ColumnFit::headingWidth(int column) const
{
    const QHeaderView *top = m_view->horizontalHeader();
    return top->isHidden() ? 0 : top->sectionSizeHint(column);
}

int ColumnFit::freeTextLeast(int column) const
{
    return qMax(m_design.value(column), headingWidth(column));
}

int ColumnFit::leastWidth() const
{
    int width = 2 * m_view->frameWidth();
    int wanted = 0;
    const QHeaderView *top = m_view->horizontalHeader();
    for (int c = 0; c < top->count(); ++c) {
        if (top->isSectionHidden(c))
            continue;
        if (m_freeText.contains(c) && m_design.value(c) > 0) {
            width += freeTextLeast(c);
            wanted += qMax(0, m_widest(c) - freeTextLeast(c));
        } else {
            width += top->sectionSize(c);
        }
    }
    if (!m_view->verticalHeader()->isHidden())
        width += qMax(m_view->verticalHeader()->width(), m_view->verticalHeader()->sizeHint().width());
    if (m_view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += m_view->verticalScrollBar()->sizeHint().width();
    if (wanted > 0)
        width += qBound(0, roomInArea() - width, wanted);
    return width;
}

int ColumnFit::roomInArea() const
{
    if (m_room > 0)
        return m_room;
    if (!m_view->isVisible())
        return m_view->width();
    const QWidget *frame = m_view->window();
    int area = 0;
    for (QWidget *w = m_view->parentWidget(); w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            frame = sub;
            area = sub->mdiArea() ? sub->mdiArea()->viewport()->width() : 0;
            break;
        }
    }
    if (frame->isWindow() && frame->screen())
        area = frame->screen()->availableGeometry().width() - (frame->frameGeometry().width() - frame->width());
    if (area <= 0 || frame->minimumWidth() == frame->maximumWidth())
        return m_view->width();
    // What the window takes beside the view: a view given a new least width
    // runs past its window until the window has grown to it, so the window's
    // edge beside it is taken to be as wide as the one on its left.
    const int left = m_view->mapTo(frame, QPoint(0, 0)).x();
    return area - qMax(frame->width() - m_view->width(), 2 * left);
}

bool ColumnFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: leaveHiddenColumn(); break;
        default: break;
        }
    }
    if (watched == m_view->viewport()) {
        // Shown, the room is known at once: the window grows to it as it opens.
        if (event->type() == QEvent::Show && !m_freeText.isEmpty())
            fitNow();
        else if (event->type() == QEvent::Resize && !m_freeText.isEmpty())
            schedule();
        else if (event->type() == QEvent::ToolTip && showsTooltip(event))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// The table moves no cursor up or down from a column it does not show: a
// current cell in a hidden column (a list opened on its hidden code) would
// keep Up and Down from moving it. Before such a key the cursor goes to the
// nearest shown column of its row; the row, and what is selected, stay.
// Keys along the row already leave a hidden column as they should.
void ColumnFit::leaveHiddenColumn()
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || !m_view->isColumnHidden(current.column()) || !m_view->selectionModel())
        return;
    const int columns = m_view->model()->columnCount(current.parent());
    for (int step = 1; step < columns; ++step) {
        for (const int column : {current.column() + step, current.column() - step}) {
            if (column >= 0 && column < columns && !m_view->isColumnHidden(column)) {
                m_view->selectionModel()->setCurrentIndex(current.siblingAtColumn(column),
                                                          QItemSelectionModel::NoUpdate);
                return;
            }
        }
    }
}

bool ColumnFit::showsTooltip(QEvent *event)
{
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = m_view->indexAt(help->pos());
    if (!index.isValid() || !m_freeText.contains(index.column()))
        return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return false;
    QToolTip::showText(help->globalPos(), text, m_view->viewport(), m_view->visualRect(index));
    return true;
}
