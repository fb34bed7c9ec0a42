#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <functional>

class QTableView;

// Keeps each column of a table view that has a design width at least that
// wide. A column of figures, dates or codes is as wide as its widest text,
// heading included, so that no value is cut. A free-text column (a name, a
// description, a narration) is at least its design width and its heading's,
// and takes the room that is left, up to its widest text: the room the view
// has beyond the other columns, and for a grid that shows all its columns the
// room its window may still grow into inside the area it lies in (the main
// window's work area, or the screen). A longer text shows its beginning, and
// the whole of it in the cell's tooltip. The fit follows the model both ways:
// a reset, new rows or a changed cell refit the columns once the event loop
// runs again, so a fill of many cells costs one fit, and a text made shorter
// gives its width back. A cursor standing in a hidden column moves up and
// down by the keys all the same, from the nearest shown column of its row.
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
    // leaves it as the view has it. The grid shows all its columns; those in
    // `freeText` are free-text columns.
    static ColumnFit *fromTwips(QTableView *view, const QList<int> &widthsInTwips, const QSet<int> &freeText = {});

    // The view's least width is its leastWidth(), so that a window's layout
    // gives it room for every column side by side, and gives that room back
    // when the texts get shorter. Off for a sheet, whose columns scroll.
    void setShowsAllColumns(bool shows);

    // The column's design width in pixels; 0 hides the column.
    void setDesignWidth(int column, int pixels);
    void setFreeText(int column, bool free = true);
    // The widest the view may become, for a view whose window is laid out
    // before it is shown (a dialog sized for its screen); 0 goes back to the
    // room its window has in the area it lies in.
    void setRoom(int pixels) { m_room = pixels; }
    bool isFreeText(int column) const { return m_freeText.contains(column); }
    // Fits every column with a design width now.
    void fitNow();
    // A fit waits for the event loop: the view's widths are not yet its texts'.
    bool isPending() const { return m_pending; }
    // The width the view needs, with its frame, row headings and vertical
    // scroll bar, to show side by side every shown column whole and each
    // free-text column at its least width, widened towards its text as far as
    // the room in the area allows.
    int leastWidth() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void schedule();
    void fitColumn(int column);
    void fitFreeText();
    int headingWidth(int column) const;
    // The least width of a free-text column.
    int freeTextLeast(int column) const;
    // The widest the view may become with its window inside the area it lies
    // in; its own width while it is hidden or its window cannot grow.
    int roomInArea() const;
    bool showsTooltip(QEvent *event);
    void leaveHiddenColumn();

    QTableView *m_view;
    Widest m_widest;
    QHash<int, int> m_design;
    QSet<int> m_freeText;
    bool m_pending = false;
    bool m_showsAll = false;
    int m_room = 0;
};
