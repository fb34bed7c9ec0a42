#include "ColumnFit.h"
#include "Twips.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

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
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFit::schedule, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFit::schedule, Qt::UniqueConnection);
    };
    watch();
    // A view given its model later is followed as well.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this, watch] {
        watch();
        schedule();
    });
}

ColumnFit *ColumnFit::fromTwips(QTableView *view, const QList<int> &widthsInTwips)
{
    auto *fit = new ColumnFit(view);
    fit->setShowsAllColumns(true);
    for (int c = 0; c < widthsInTwips.size(); ++c)
        if (widthsInTwips.at(c) >= 0)
            fit->setDesignWidth(c, twipsOnScreen(widthsInTwips.at(c)));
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
        if (it.value() > 0)
            fitColumn(it.key());
    if (m_showsAll)
        m_view->setMinimumWidth(qMax(m_view->minimumWidth(), contentWidth()));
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

int ColumnFit::contentWidth() const
{
    int width = 2 * m_view->frameWidth();
    const QHeaderView *top = m_view->horizontalHeader();
    for (int c = 0; c < top->count(); ++c)
        if (!top->isSectionHidden(c))
            width += top->sectionSize(c);
    if (!m_view->verticalHeader()->isHidden())
        width += qMax(m_view->verticalHeader()->width(), m_view->verticalHeader()->sizeHint().width());
    if (m_view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += m_view->verticalScrollBar()->sizeHint().width();
    return width;
}
