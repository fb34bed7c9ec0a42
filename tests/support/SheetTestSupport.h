#pragma once
#include <QString>
#include <QStringList>

class Sheet;
class SheetView;

// The texts of a sheet column from `firstRow` down, the empty rows after the
// last text dropped.
QStringList sheetColumnTexts(const Sheet &sheet, int column, int firstRow = 2);
// A clerk's double-click on a cell (row and column from 1): a click, then the
// double-click, scrolled into view first.
void doubleClickSheetCell(SheetView *view, int row, int column);
// The rows from `firstRow` to `lastRow` lower on screen than a line of the
// text of one of their shown cells needs in its font as the view draws it,
// with a pixel above it and the cell's line under it; one line each with its
// sizes, "" when every text shows whole.
QString rowsTooLowForTheirText(const SheetView *view, int firstRow, int lastRow);
// "" when row 1 and column 1 lie whole in sight at the view's top-left
// corner; else where the view has scrolled to.
QString whereTheTopLeftIs(const SheetView *view);
