/*
 * Test helpers that read a Sheet and its SheetView: a column's texts, a double-click on a cell,
 * rows too low for their text, and where the view has scrolled. Rows and columns here count from
 * 1, as Sheet's calls take them; the view's model indexes and row and column queries count from 0,
 * so each helper subtracts 1 when it asks the view.
 */
#include "SheetTestSupport.h"
#include "Sheet.h"
#include "SheetView.h"
#include <QFontMetrics>
#include <QTest>

QStringList sheetColumnTexts(const Sheet &sheet, int column, int firstRow)
{
    QStringList texts;
    for (int r = firstRow; r <= sheet.RowCount(); ++r)
        texts << sheet.CellText(r, column);
    // Only trailing empties go: "a", "", "b", "", "" becomes "a", "", "b"; an all-empty column
    // gives an empty list.
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

void doubleClickSheetCell(SheetView *view, int row, int column)
{
    const QModelIndex index = view->model()->index(row - 1, column - 1);
    // Scrolled first, so visualRect gives a point inside the viewport.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

QString rowsTooLowForTheirText(const SheetView *view, int firstRow, int lastRow)
{
    const Sheet &sheet = *view->sheet();
    QStringList low;
    for (int row = firstRow; row <= qMin(lastRow, sheet.RowCount()); ++row) {
        if (view->isRowHidden(row - 1))
            continue;
        for (int column = 1; column <= sheet.ColumnCount(); ++column) {
            const QString text = sheet.CellText(row, column);
            if (text.isEmpty() || view->isColumnHidden(column - 1))
                continue;
            const QFontMetrics metrics(sheet.formatAt(row, column).font(), view->viewport());
            // One pixel above, the font's line, one pixel for the cell's line below: a font 15 px
            // high needs 17, so a 16 px row is reported.
            const int needs = 1 + metrics.height() + 1;
            if (view->rowHeight(row - 1) < needs)
                low << QStringLiteral("row %1 is %2 px, \"%3\" in %4 needs %5 px")
                           .arg(row)
                           .arg(view->rowHeight(row - 1))
                           .arg(text, sheet.formatAt(row, column).font().toString())
                           .arg(needs);
        }
    }
    return low.join(u'\n');
}

QString whereTheTopLeftIs(const SheetView *view)
{
    const QRect corner = view->visualRect(view->model()->index(0, 0));
    // Empty only when cell (1, 1) is the first row and column shown, starts at the viewport's
    // origin and ends above its bottom edge.
    if (view->rowAt(0) == 0 && view->columnAt(0) == 0 && corner.top() == 0 && corner.left() == 0
        && corner.bottom() < view->viewport()->height())
        return QString();
    return QStringLiteral(
               "first row shown %1, first column shown %2, cell (1, 1) at %3,%4 %5x%6 in a viewport of %7x%8")
        .arg(view->rowAt(0) + 1)
        .arg(view->columnAt(0) + 1)
        .arg(corner.x())
        .arg(corner.y())
        .arg(corner.width())
        .arg(corner.height())
        .arg(view->viewport()->width())
        .arg(view->viewport()->height());
}
