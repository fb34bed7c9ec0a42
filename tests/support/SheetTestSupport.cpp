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
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

void doubleClickSheetCell(SheetView *view, int row, int column)
{
    const QModelIndex index = view->model()->index(row - 1, column - 1);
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
