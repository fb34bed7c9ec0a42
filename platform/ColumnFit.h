#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

class QTableView;

// Keeps each column of a table view that has a design width at least that
// wide and at least as wide as its widest text, heading included, so that no
// value is cut; a column never gets narrower than its design. The fit follows
// the model: a reset, new rows or a changed cell refit the columns once the
// event loop runs again, so a fill of many cells costs one fit.
class ColumnFit : public QObject {
    Q_OBJECT
public:
    // Pixels a column needs for its widest text, margins included.
    using Widest = std::function<int(int column)>;

    // Without `widest` the view's own size hints of the heading and the cells
    // tell (up to the heading's resize precision in rows).
    explicit ColumnFit(QTableView *view, Widest widest = {});
    // The design widths of a grid shown in the desktop's face, column 0
    // first, in twips (twipsOnScreen): 0 hides the column, a negative width
    // leaves it as the view has it. The grid shows all its columns.
    static ColumnFit *fromTwips(QTableView *view, const QList<int> &widthsInTwips);

    // The view is made at least as wide as its columns (contentWidth), so
    // that a window's layout gives it room for every column side by side.
    // Off for a sheet, whose columns scroll.
    void setShowsAllColumns(bool shows);

    // The column's design width in pixels; 0 hides the column.
    void setDesignWidth(int column, int pixels);
    // Fits every column with a design width now.
    void fitNow();
    // The width the shown columns take together, with the view's frame,
    // row headings and vertical scroll bar: what the view needs to show
    // every column whole side by side.
    int contentWidth() const;

private:
    void schedule();
    void fitColumn(int column);

    QTableView *m_view;
    Widest m_widest;
    QHash<int, int> m_design;
    bool m_pending = false;
    bool m_showsAll = false;
};
