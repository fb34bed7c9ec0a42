#include "SheetView.h"
#include "SheetTestSupport.h"
#include "WorkAreaSupport.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

class TestSheetView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void columnWidthsInPixels_data();
    void columnWidthsInPixels();
    void rowHeightsInPixels();
    void rowsAreAsHighAsTheirText_data();
    void rowsAreAsHighAsTheirText();
    void sizesSurviveAFill();
    void aShortListAfterALongOne_data();
    void aShortListAfterALongOne();
    void valuesBelowAClearedBlock_data();
    void valuesBelowAClearedBlock();
    void theRowAboveAClearedBlockKeepsItsSize();
    void doubleClickRaisesRowDoubleClick();
    void activeCellFollowsBothWays();
    void topVisibleRowScrolls();
    void theFirstRowShownIsWhole_data();
    void theFirstRowShownIsWhole();
    void paintsFillsAndLines();
    void displayOptions_data();
    void displayOptions();
    void paintsTextInItsFontColour();
    void textRunsOnIntoEmptyCells_data();
    void textRunsOnIntoEmptyCells();
    void aTitleRunsOnAsFarAsItIsDrawn();
    void columnsWidenToTheirWidestText_data();
    void columnsWidenToTheirWidestText();

private:
    bool settle();
    QImage shot();
    int darkRedPixels(const QImage &image, const QRect &r) const;
    QRect cellRect(int row, int column) const;
    void setTallFont(int row, int column);
    void putTallAmount(int row, int column);
    void writeList(int column, int rows);
    QString columnTooNarrow(int row, int column) const;

    SheetView *m_view = nullptr;
    Sheet *m_sheet = nullptr;
};

void TestSheetView::init()
{
    m_view = new SheetView;
    m_sheet = m_view->sheet();
    m_view->resize(640, 400);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void TestSheetView::cleanup()
{
    delete m_view;
    m_view = nullptr;
    m_sheet = nullptr;
}

// Runs what the view put off until the event loop (its rows' layout, the
// column fit) until its places and widths stand still.
bool TestSheetView::settle()
{
    return settleLayout(m_view) && TestWorkArea::settled(m_view);
}

QImage TestSheetView::shot()
{
    return m_view->viewport()->grab().toImage();
}

QRect TestSheetView::cellRect(int row, int column) const
{
    return m_view->visualRect(m_sheet->index(row - 1, column - 1));
}

void TestSheetView::setTallFont(int row, int column)
{
    m_sheet->SelectCells(row, column, row, column);
    m_sheet->SetSelectionFont("Book Antiqua", 24, true, false, false, false, 0, false, false);
}

// An amount wider and taller than a default cell: a number, so it stays in
// its own column and asks that column's width.
void TestSheetView::putTallAmount(int row, int column)
{
    m_sheet->setCellNumber(row, column, Decimal::fromText(QStringLiteral("117000.5")));
    setTallFont(row, column);
    m_sheet->setSelectionNumberFormat(QStringLiteral("0.00"));
}

// A list below the heading row: its number in `column`, a supplier's name
// beside it.
void TestSheetView::writeList(int column, int rows)
{
    for (int r = 2; r <= rows + 1; ++r) {
        m_sheet->setCellText(r, column, QString::number(r));
        m_sheet->setCellText(r, column + 1, QStringLiteral("Supplier %1").arg(r));
    }
}

// "" when the cell's column is as wide as its text as the view draws it
// (2 pixels in from the left and 3 from the right edge); else both widths.
QString TestSheetView::columnTooNarrow(int row, int column) const
{
    const QString text = m_sheet->CellText(row, column);
    const int needs =
        QFontMetrics(m_sheet->formatAt(row, column).font(), m_view->viewport()).horizontalAdvance(text) + 5;
    const int width = m_view->columnWidth(column - 1);
    if (width >= needs)
        return QString();
    return QStringLiteral("column %1 is %2 px, \"%3\" in row %4 needs %5 px")
        .arg(column)
        .arg(width)
        .arg(text)
        .arg(row)
        .arg(needs);
}

void TestSheetView::columnWidthsInPixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("code") << 3000 << 200;
    QTest::newRow("address") << 5500 << 367;
    QTest::newRow("serial") << 1200 << 80;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("below half a pixel hides") << 7 << 0;
    QTest::newRow("zero hides") << 0 << 0;
}

void TestSheetView::columnWidthsInPixels()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    m_sheet->setColumnCount(3);
    m_sheet->setColumnWidth(2, twips);
    m_sheet->setCellText(1, 2, "kept");
    QCOMPARE(m_view->isColumnHidden(1), pixels == 0);
    if (pixels > 0)
        QCOMPARE(m_view->columnWidth(1), pixels);
    QCOMPARE(m_view->columnWidth(0), 64); // the default column
    QCOMPARE(m_sheet->CellText(1, 2), QString("kept"));
    // A hidden column shows again when it gets a width.
    m_sheet->setColumnWidth(2, 1500);
    QVERIFY(!m_view->isColumnHidden(1));
    QCOMPARE(m_view->columnWidth(1), 100);
}

void TestSheetView::rowHeightsInPixels()
{
    m_sheet->setRowHeight(1, 500);
    m_sheet->setRowHeight(3, 0);
    QCOMPARE(m_view->rowHeight(0), 33);
    QCOMPARE(m_view->rowHeight(1), 17); // the default row
    QVERIFY(m_view->isRowHidden(2));
}

void TestSheetView::rowsAreAsHighAsTheirText_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("heightTwips"); // -1: the row's height is not set
    QTest::addColumn<bool>("columnHidden");
    QTest::newRow("report title in its row of 500") << "Book Antiqua" << 14 << 500 << false;
    QTest::newRow("unit title in a default row") << "Book Antiqua" << 10 << -1 << false;
    QTest::newRow("large title in a default row") << "Book Antiqua" << 24 << -1 << false;
    QTest::newRow("total row") << "ARIAL" << 10 << -1 << false;
    QTest::newRow("heading font in a default row") << "ARIAL" << 8 << -1 << false;
    QTest::newRow("a height above the text's") << "ARIAL" << 8 << 600 << false;
    QTest::newRow("a hidden row stays hidden") << "Book Antiqua" << 14 << 0 << false;
    QTest::newRow("a hidden column's value asks nothing") << "Book Antiqua" << 24 << -1 << true;
}

// A row is as high as a line of its tallest shown font needs, never lower
// than its height, written cell by cell or in a fill, and back to its height
// once that text goes.
void TestSheetView::rowsAreAsHighAsTheirText()
{
    QFETCH(QString, face);
    QFETCH(int, points);
    QFETCH(int, heightTwips);
    QFETCH(bool, columnHidden);
    m_sheet->setColumnCount(3);
    if (columnHidden)
        m_sheet->setColumnWidth(2, 0);
    // A line of the cell's text in its font as the view draws it, a pixel
    // above and the cell's line below.
    const auto needs = [this](int row, int column) {
        return 1 + QFontMetrics(m_sheet->formatAt(row, column).font(), m_view->viewport()).height() + 1;
    };
    const int set = heightTwips < 0 ? 17 : heightTwips / 15;
    for (const bool inFill : {false, true}) {
        const int row = inFill ? 4 : 2;
        const QString how = inFill ? QStringLiteral("in a fill") : QStringLiteral("cell by cell");
        if (inFill)
            m_sheet->beginFill();
        if (heightTwips >= 0)
            m_sheet->setRowHeight(row, heightTwips);
        m_sheet->setCellText(row, 1, "1");
        m_sheet->setCellText(row, 2, "VPL - Thiruvananthapuram");
        m_sheet->SelectCells(row, 2, row, 2);
        m_sheet->SetSelectionFont(face, points, true, false, false, false, 8388608, false, false);
        if (inFill)
            m_sheet->endFill();

        if (heightTwips == 0) {
            QVERIFY2(m_view->isRowHidden(row - 1), qPrintable(how));
            continue;
        }
        QVERIFY2(!m_view->isRowHidden(row - 1), qPrintable(how));
        QCOMPARE(rowsTooLowForTheirText(m_view, row, row), QString());
        const int withoutTitle = qMax(set, needs(row, 1));
        const int expected = columnHidden ? withoutTitle : qMax(withoutTitle, needs(row, 2));
        QVERIFY2(m_view->rowHeight(row - 1) == expected, qPrintable(QStringLiteral("%1: %2 px, needs %3")
                                                                        .arg(how)
                                                                        .arg(m_view->rowHeight(row - 1))
                                                                        .arg(expected)));

        m_sheet->ClearCells(row, 2, row, 2, 1);
        QVERIFY2(m_view->rowHeight(row - 1) == withoutTitle, qPrintable(QStringLiteral("%1, emptied: %2 px, needs %3")
                                                                            .arg(how)
                                                                            .arg(m_view->rowHeight(row - 1))
                                                                            .arg(withoutTitle)));
    }
}

void TestSheetView::aShortListAfterALongOne_data()
{
    QTest::addColumn<int>("list");   // the first of the list's two columns
    QTest::addColumn<int>("beside"); // the column of an amount beside the list
    QTest::newRow("an amount right of the list") << 1 << 3;
    QTest::newRow("an amount left of the list") << 2 << 1;
}

// A list refilled as the list windows do it (the rows kept, their values
// cleared): rows the long list made taller, or the clerk dragged, go back to
// the standard height; set heights and a tall amount beside the cleared block
// stay, the amount's column as wide as its text, and the short list's own
// rows fit their text.
void TestSheetView::aShortListAfterALongOne()
{
    QFETCH(int, list);
    QFETCH(int, beside);
    m_sheet->setColumnCount(3);
    const auto fill = [&](int rows) {
        m_sheet->beginFill();
        m_sheet->ClearCells(2, list, m_sheet->RowCount(), list + 1, 1);
        writeList(list, rows);
        m_sheet->endFill();
    };
    m_sheet->setRowHeight(280, 600);
    m_sheet->setRowHeight(290, 0);
    fill(300);
    setTallFont(250, list + 1);
    setTallFont(5, list + 1);
    putTallAmount(200, beside);
    const int standard = m_view->verticalHeader()->defaultSectionSize();
    QVERIFY(m_view->rowHeight(249) > standard);
    QVERIFY(m_view->rowHeight(199) > standard);
    QVERIFY(settle());
    QCOMPARE(columnTooNarrow(200, beside), QString());
    m_view->verticalHeader()->resizeSection(259, 60); // dragged by the clerk

    fill(10);
    QVERIFY(settle());
    QCOMPARE(m_sheet->CellText(250, list + 1), QString());
    QCOMPARE(m_view->rowHeight(249), standard);
    QCOMPARE(m_view->rowHeight(259), standard);
    QCOMPARE(m_view->rowHeight(279), 40);
    QVERIFY(m_view->isRowHidden(289));
    QCOMPARE(m_sheet->CellText(200, beside), QString("117000.50"));
    QVERIFY2(m_sheet->valueRowCount() >= 200, qPrintable(QString::number(m_sheet->valueRowCount())));
    QVERIFY(m_view->rowHeight(199) > standard);
    QCOMPARE(columnTooNarrow(200, beside), QString());
    QCOMPARE(rowsTooLowForTheirText(m_view, 1, 11), QString());
    QVERIFY(m_view->rowHeight(4) > standard);

    // Its column hidden, its row asks nothing for it; shown again, it does.
    m_sheet->setColumnWidth(beside, 0);
    QCOMPARE(m_view->rowHeight(199), standard);
    m_sheet->setColumnWidth(beside, 1500);
    QVERIFY(m_view->rowHeight(199) > standard);
    QVERIFY(settle());
    QCOMPARE(columnTooNarrow(200, beside), QString());
    // The amount goes too: its row goes back as well.
    m_sheet->ClearCells(2, 1, m_sheet->RowCount(), 3, 1);
    QCOMPARE(m_view->rowHeight(199), standard);
    QCOMPARE(m_view->rowHeight(4), standard);
    QCOMPARE(m_view->rowHeight(279), 40);
}

void TestSheetView::valuesBelowAClearedBlock_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("an amount in a column of the block") << 2;
    QTest::newRow("an amount in a column beside the block") << 3;
}

// A block cleared above the last rows that hold values (a report writing its
// heading again over its body) leaves those rows as they were: an amount
// below the block keeps its column as wide as its text and its row as high.
void TestSheetView::valuesBelowAClearedBlock()
{
    QFETCH(int, column);
    m_sheet->setColumnCount(3);
    m_sheet->beginFill();
    writeList(1, 299);
    m_sheet->endFill();
    putTallAmount(200, column);
    // Row 201 holds the list's values alone.
    const auto plain = [this] { return m_view->rowHeight(200); };
    QVERIFY(settle());
    QCOMPARE(columnTooNarrow(200, column), QString());

    m_sheet->ClearCells(2, 1, 11, 2, 1);
    QVERIFY(settle());
    QCOMPARE(m_sheet->CellText(12, 2), QString("Supplier 12"));
    QCOMPARE(m_sheet->CellText(200, column), QString("117000.50"));
    QVERIFY2(m_sheet->valueRowCount() >= 300, qPrintable(QString::number(m_sheet->valueRowCount())));
    QVERIFY(m_view->rowHeight(199) > plain());
    QCOMPARE(columnTooNarrow(200, column), QString());

    // Its column hidden, its row asks nothing for it; shown again, it does.
    m_sheet->setColumnWidth(column, 0);
    QCOMPARE(m_view->rowHeight(199), plain());
    m_sheet->setColumnWidth(column, 1500);
    QVERIFY(m_view->rowHeight(199) > plain());
    QCOMPARE(rowsTooLowForTheirText(m_view, 199, 201), QString());
    QVERIFY(settle());
    QCOMPARE(columnTooNarrow(200, column), QString());
}

// A list refilled empty under its heading: the row just above the cleared
// block still holds its value, so its column stays as wide as its text and
// the row as high.
void TestSheetView::theRowAboveAClearedBlockKeepsItsSize()
{
    m_sheet->setColumnCount(3);
    m_sheet->beginFill();
    writeList(1, 299);
    m_sheet->endFill();
    putTallAmount(1, 2);
    const int standard = m_view->verticalHeader()->defaultSectionSize();
    QVERIFY(settle());

    m_sheet->ClearCells(2, 1, m_sheet->RowCount(), 3, 1);
    QVERIFY(settle());
    QCOMPARE(m_sheet->CellText(1, 2), QString("117000.50"));
    QVERIFY(m_view->rowHeight(0) > standard);
    QCOMPARE(columnTooNarrow(1, 2), QString());
}

// A bulk fill resets the model; the view keeps the widths, heights and hidden
// columns it was given.
void TestSheetView::sizesSurviveAFill()
{
    m_sheet->setColumnCount(4);
    m_sheet->setColumnWidth(1, 3000);
    m_sheet->setColumnWidth(3, 0);
    m_sheet->beginFill();
    m_sheet->setRowHeight(2, 600);
    m_sheet->setColumnWidth(4, 2250);
    for (int r = 1; r <= 500; ++r)
        m_sheet->setCellText(r, 1, QString::number(r));
    m_sheet->endFill();
    QCOMPARE(m_view->model()->rowCount(), 500);
    QCOMPARE(m_view->columnWidth(0), 200);
    QVERIFY(m_view->isColumnHidden(2));
    QCOMPARE(m_view->columnWidth(3), 150);
    QCOMPARE(m_view->rowHeight(1), 40);
}

void TestSheetView::doubleClickRaisesRowDoubleClick()
{
    m_sheet->setColumnCount(3);
    m_sheet->setCellText(3, 1, "C002");
    QSignalSpy viewSpy(m_view, &SheetView::RowDoubleClick);
    QSignalSpy sheetSpy(m_sheet, &Sheet::RowDoubleClick);
    // A double-click is a click followed by a double-click event.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, cellRect(3, 2).center());
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, cellRect(3, 2).center());
    QCOMPARE(viewSpy.size(), 1);
    QCOMPARE(viewSpy.at(0).at(0).toInt(), 3);
    QCOMPARE(viewSpy.at(0).at(1).toInt(), 2);
    QCOMPARE(sheetSpy.size(), 1);
    QCOMPARE(m_sheet->ActiveRow(), 3);
}

void TestSheetView::activeCellFollowsBothWays()
{
    m_sheet->SetActiveCell(5, 3);
    QCOMPARE(m_view->currentIndex(), m_sheet->index(4, 2));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, cellRect(2, 4).center());
    QCOMPARE(m_sheet->ActiveRow(), 2);
    QCOMPARE(m_sheet->ActiveColumn(), 4);
}

void TestSheetView::topVisibleRowScrolls()
{
    m_sheet->setRowCount(200);
    m_sheet->setTopVisibleRow(40);
    QCOMPARE(m_view->rowAt(0), 39);
    m_view->verticalScrollBar()->setValue(10);
    QCOMPARE(m_sheet->TopVisibleRow(), 11);
    // Set before the rows exist (a fill scrolls as it goes): applied once they do.
    m_sheet->setRowCount(5);
    m_sheet->setTopVisibleRow(150);
    m_sheet->beginFill();
    for (int r = 1; r <= 300; ++r)
        m_sheet->setCellText(r, 1, "x");
    m_sheet->endFill();
    QCOMPARE(m_view->rowAt(0), 149);
}

void TestSheetView::theFirstRowShownIsWhole_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("viewHeight");
    // A view whose height holds no whole number of rows, scrolled to the end
    // of its range (a report showing its total row) and short of it.
    for (int height : {400, 333, 241}) {
        QTest::addRow("%d px, near the end", height) << 40 << 38 << height;
        QTest::addRow("%d px, the last row", height) << 40 << 40 << height;
        QTest::addRow("%d px, the middle", height) << 40 << 12 << height;
    }
}

// The row the sheet names as its top is shown whole at the top of the view:
// at the end of the range too, where a view scrolled by pixels would cut it.
void TestSheetView::theFirstRowShownIsWhole()
{
    QFETCH(int, rows);
    QFETCH(int, top);
    QFETCH(int, viewHeight);
    m_view->resize(640, viewHeight);
    QTRY_COMPARE(m_view->height(), viewHeight);
    m_sheet->setColumnCount(3);
    m_sheet->beginFill();
    for (int r = 1; r <= rows; ++r)
        m_sheet->setCellText(r, 1, QString::number(r));
    // A taller heading and total, as the reports have.
    m_sheet->setRowHeight(4, 400);
    m_sheet->setRowHeight(rows, 330);
    m_sheet->setTopVisibleRow(top);
    m_sheet->endFill();
    const auto firstRowWhole = [&] {
        const int first = m_view->rowAt(0);
        return first >= 0 && m_view->rowViewportPosition(first) == 0;
    };
    const auto rowWhole = [&](int row) {
        const int y = m_view->rowViewportPosition(row - 1);
        return y >= 0 && y + m_view->rowHeight(row - 1) <= m_view->viewport()->height();
    };
    QScrollBar *bar = m_view->verticalScrollBar();
    const auto where = [&] {
        const int first = m_view->rowAt(0);
        return QStringLiteral("row %1 at %2 px, row %3 at %4 px of %5, scroll bar at %6 of %7")
            .arg(first + 1)
            .arg(m_view->rowViewportPosition(first))
            .arg(rows)
            .arg(m_view->rowViewportPosition(rows - 1))
            .arg(m_view->viewport()->height())
            .arg(bar->value())
            .arg(bar->maximum());
    };
    // The view lays its rows out again once the event loop runs: whole after that.
    QVERIFY(settle());
    QVERIFY2(firstRowWhole(), qPrintable(where()));
    QVERIFY(m_view->rowAt(0) + 1 <= top);
    // The row named as the top is in view, whole: at the end, the total row.
    QVERIFY2(rowWhole(top), qPrintable(where()));
    // So it stays as the clerk scrolls back to the start and down to the end:
    // the bar dragged to its end stays there, over the whole total row.
    bar->setValue(0);
    QCOMPARE(m_sheet->TopVisibleRow(), 1);
    bar->setValue(bar->maximum());
    QVERIFY(settle());
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY2(firstRowWhole(), qPrintable(where()));
    QVERIFY2(rowWhole(rows), qPrintable(where()));
    QCOMPARE(m_sheet->TopVisibleRow(), m_view->rowAt(0) + 1);
}

// The heading look of a list: grey fill, thin black lines on every side. A
// cell's line is drawn on the pixels it shares with its neighbour, also when
// only the neighbour has the line.
void TestSheetView::paintsFillsAndLines()
{
    m_sheet->setColumnCount(4);
    m_sheet->SelectCells(2, 2, 2, 3);
    m_sheet->SetSelectionPattern(1, 12632256, 12632256);
    m_sheet->SetSelectionBorder(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0);
    m_sheet->SelectCells(4, 2, 4, 2);
    m_sheet->SetSelectionBorder(-1, 1, 0, 0, 0, 0, -1, 255, -1, -1, -1); // red left line only
    const QImage image = shot();
    const QRect heading = cellRect(2, 2);
    QCOMPARE(QColor(image.pixel(heading.center())), QColor(192, 192, 192));
    QCOMPARE(QColor(image.pixel(heading.right(), heading.center().y())), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(heading.center().x(), heading.bottom())), QColor(Qt::black));
    // The line above row 2 lies on row 1's bottom pixels.
    const QRect above = cellRect(1, 2);
    QCOMPARE(QColor(image.pixel(above.center().x(), above.bottom())), QColor(Qt::black));
    // Row 4, column 2 has a red left line: drawn on column 1's right pixels.
    const QRect left = cellRect(4, 1);
    QCOMPARE(QColor(image.pixel(left.right(), left.center().y())), QColor(Qt::red));
    // A plain cell: white inside, a light grid line at its edge.
    const QRect plain = cellRect(6, 3);
    QCOMPARE(QColor(image.pixel(plain.center())), QColor(Qt::white));
    const QColor grid(image.pixel(plain.right(), plain.center().y()));
    QVERIFY2(grid != QColor(Qt::white) && grid != QColor(Qt::black), qPrintable(grid.name()));
}

void TestSheetView::displayOptions_data()
{
    QTest::addColumn<bool>("rowHeadings");
    QTest::addColumn<bool>("columnHeadings");
    QTest::addColumn<bool>("gridLines");
    QTest::newRow("a new sheet shows all") << true << true << true;
    QTest::newRow("a report layout shows none") << false << false << false;
    QTest::newRow("grid lines only") << false << false << true;
    QTest::newRow("headings only") << true << true << false;
}

// Row numbers, column letters and grid lines come and go with the sheet's
// display options; borders are drawn either way.
void TestSheetView::displayOptions()
{
    QFETCH(bool, rowHeadings);
    QFETCH(bool, columnHeadings);
    QFETCH(bool, gridLines);
    m_sheet->setColumnCount(4);
    m_sheet->SelectCells(2, 2, 2, 2);
    m_sheet->SetSelectionBorder(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0);
    m_sheet->setShowRowHeadings(rowHeadings);
    m_sheet->setShowColumnHeadings(columnHeadings);
    m_sheet->setShowGridLines(gridLines);
    QCoreApplication::processEvents();

    QCOMPARE(m_view->verticalHeader()->isVisible(), rowHeadings);
    QCOMPARE(m_view->horizontalHeader()->isVisible(), columnHeadings);
    const QImage image = shot();
    const QRect plain = cellRect(5, 3);
    const QColor edge(image.pixel(plain.right(), plain.center().y()));
    QCOMPARE(edge == QColor(Qt::white), !gridLines);
    const QRect bordered = cellRect(2, 2);
    QCOMPARE(QColor(image.pixel(bordered.right(), bordered.center().y())), QColor(Qt::black));
}

int TestSheetView::darkRedPixels(const QImage &image, const QRect &r) const
{
    int count = 0;
    for (int y = r.top(); y < r.bottom(); ++y)
        for (int x = r.left(); x < r.right(); ++x) {
            const QColor c(image.pixel(x, y));
            if (c.red() > 60 && c.green() < 40 && c.blue() < 40)
                ++count;
        }
    return count;
}

void TestSheetView::paintsTextInItsFontColour()
{
    m_sheet->setCellText(2, 2, "MMMMMMMM");
    m_sheet->SelectCells(2, 2, 2, 2);
    m_sheet->SetSelectionFont("Arial", 10, true, false, false, false, 128, false, false); // dark red
    const int count = darkRedPixels(shot(), cellRect(2, 2));
    QVERIFY2(count > 10, qPrintable(QString::number(count)));
}

void TestSheetView::textRunsOnIntoEmptyCells_data()
{
    QTest::addColumn<QString>("neighbour");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<bool>("runsOn");
    QTest::newRow("empty neighbour") << "" << 1 << true;
    QTest::newRow("left-aligned text") << "" << 2 << true;
    QTest::newRow("neighbour holds a value") << "x" << 1 << false;
    QTest::newRow("right-aligned text stays in its cell") << "" << 4 << false;
}

// A report's title rows hold their text in column 1 only; it shows across the
// empty cells to its right, as in a spreadsheet.
void TestSheetView::textRunsOnIntoEmptyCells()
{
    QFETCH(QString, neighbour);
    QFETCH(int, horizontal);
    QFETCH(bool, runsOn);
    m_sheet->setColumnWidth(1, 600);
    m_sheet->setCellText(2, 1, "WWWWWWWWWWWWWWWWWWWWWWWW");
    m_sheet->setCellText(2, 2, neighbour);
    m_sheet->SelectCells(2, 1, 2, 1);
    m_sheet->SetSelectionFont("Arial", 12, true, false, false, false, 128, false, false);
    m_sheet->SetSelectionAlignment(horizontal, false, 3, 0);
    const QImage image = shot();
    const QRect next = cellRect(2, 2);
    QCOMPARE(darkRedPixels(image, next.adjusted(6, 0, 0, 0)) > 10, runsOn);
}

// A report's title ends a few pixels into the third column: that column
// shows its end, at whatever dots per inch the view draws it (also run at
// 120 dots per inch).
void TestSheetView::aTitleRunsOnAsFarAsItIsDrawn()
{
    const QString title = QStringLiteral("01 - Thiruvananthapuram");
    m_sheet->setCellText(1, 1, title);
    m_sheet->SelectCells(1, 1, 1, 1);
    m_sheet->SetSelectionFont("Book Antiqua", 14, true, false, false, false, 128, false, false);
    m_sheet->setRowHeight(1, 500);
    const int drawn = 2 + QFontMetrics(m_sheet->formatAt(1, 1).font(), m_view->viewport()).horizontalAdvance(title);
    // Column 3 begins 12 pixels before the title's end.
    m_sheet->setColumnWidth(1, 600);
    m_sheet->setColumnWidth(2, (drawn - 12 - 40) * 15);
    QCOMPARE(cellRect(1, 3).left(), drawn - 12);
    const int inThird = darkRedPixels(shot(), cellRect(1, 3).adjusted(0, 0, -cellRect(1, 3).width() + 12, 0));
    QVERIFY2(inThird > 10, qPrintable(QStringLiteral("%1 dark red pixels in the title's last 12").arg(inThird)));
}

// A column is as wide as its width or as its widest text, whichever is more;
// a text that runs on into an empty cell to its right asks nothing of its own
// column. Column 2 is 600 twips (40 pixels), column 3 holds "x" or nothing.
void TestSheetView::columnsWidenToTheirWidestText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("numberFormat"); // empty: the text as text
    QTest::addColumn<bool>("rightEmpty");
    QTest::addColumn<bool>("widens");
    QTest::newRow("short text") << "Lontrix" << QString() << false << false;
    QTest::newRow("long text") << "Nilgava Newsprint" << QString() << false << true;
    QTest::newRow("long text running on") << "Nilgava Newsprint" << QString() << true << false;
    QTest::newRow("short amount") << "12.5" << "0.00" << false << false;
    QTest::newRow("long amount") << "117000" << "0.00" << false << true;
    QTest::newRow("long negative amount") << "-117000.555" << "0.00" << true << true;
    QTest::newRow("long number without a format") << "117000.125" << QString() << false << true;
}

void TestSheetView::columnsWidenToTheirWidestText()
{
    QFETCH(QString, text);
    QFETCH(QString, numberFormat);
    QFETCH(bool, rightEmpty);
    QFETCH(bool, widens);
    m_sheet->setColumnCount(3);
    m_sheet->setColumnWidth(2, 600);
    m_sheet->setCellText(1, 2, "Brand");
    if (!rightEmpty)
        m_sheet->setCellText(2, 3, "x");
    const bool number = text.front().isDigit() || text.front() == u'-';
    if (number)
        m_sheet->setCellNumber(2, 2, Decimal::fromText(text));
    else
        m_sheet->setCellText(2, 2, text);
    m_sheet->SelectCells(2, 2, 2, 2);
    m_sheet->SetSelectionFont("ARIAL", 8, false, false, false, false, 0, false, false);
    if (!numberFormat.isEmpty())
        m_sheet->setSelectionNumberFormat(numberFormat);
    QTest::qWait(1); // the columns fit once the event loop runs

    const QString shown = m_sheet->CellText(2, 2);
    // Drawn 2 pixels in from the left and 3 from the right edge.
    const int needs = QFontMetrics(m_sheet->formatAt(2, 2).font(), m_view->viewport()).horizontalAdvance(shown) + 5;
    QVERIFY2(m_view->columnWidth(1) >= 40, qPrintable(shown));
    if (widens) {
        QVERIFY2(m_view->columnWidth(1) >= needs, qPrintable(shown));
        QVERIFY2(m_view->columnWidth(1) <= needs + 12, qPrintable(shown)); // no more than a digit or two spare
    } else {
        QCOMPARE(m_view->columnWidth(1), 40);
    }

    // A fill without that text gives the column its width back.
    m_sheet->beginFill();
    m_sheet->ClearCells(2, 1, 2, 3, 1);
    m_sheet->endFill();
    QTest::qWait(1);
    QCOMPARE(m_view->columnWidth(1), 40);
}

QTEST_MAIN(TestSheetView)
#include "tst_sheetview.moc"
