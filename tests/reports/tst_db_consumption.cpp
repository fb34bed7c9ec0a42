/*
 * Tests the newsprint consumption report window against a database fixture whose bookings have
 * known quantities and amounts. init gives each test a fresh database, a clerk context, the
 * products, a fixed clock, scripted message boxes and its own program folder, and cleanup undoes
 * these. Each test opens the window through open(), which fixes the range to July 2024, then sets
 * filters, runs Show and compares the sheet with rows(). Messages go to the scripted UI, so most
 * tests first check that none was raised, printing any that were.
 */
#include "DateBox.h"
#include "KeyboardSupport.h"
#include "NewsprintFixture.h"
#include "NewsprintReportStore.h"
#include "ProductPickModel.h"
#include "ReportsWindows.h"
#include "SheetTestSupport.h"
#include "SheetView.h"
#include "TestSupport.h"
#include "UnitBox.h"
#include "WorkAreaSupport.h"
#include "frmListView.h"
#include "frmrptConsumption.h"
#include <QMdiArea> // WindowRegistry.h reads the area inline
#include "WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// The newsprint consumption report against bookings with known totals.
class TestConsumption : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so each starts from the same database
    // and an empty folder of its own.
    void init();
    // Deletes the window first, then removes the list-view test driver, the scripted UI, the
    // program folder and the fixed clock.
    void cleanup();
    void productsAreListedAndTicked();
    void brandsGroupsAndTotals();
    void titlesWholeAtTheTopLeft();
    void filters_data();
    void filters();
    void typedUnitFiltersOnTag_data();
    void typedUnitFiltersOnTag();
    void refusals_data();
    void refusals();
    void printHoldsTheRows();
    void productLookupFillsCodeAndName();
    void namesChosenShowWhole();
    void aLongNameLookedUpKeepsTheWindowInFront();
    void enterWalksTheFilters();
    void bookingsCountUnderTheirOwnReel();
    void aMonthEndTypedReportsItsLastDay_data();
    void aMonthEndTypedReportsItsLastDay();

    void theUnitShowsItsFirstLetter_data();
    void theUnitShowsItsFirstLetter();
private:
    // Creates, shows and activates a new report window with From 01-Jul-2024 and To 31-Jul-2024,
    // and keeps it in m_w for rows() and cleanup.
    frmrptConsumption *open();
    // Reads the report's rows into '|'-joined strings over the columns in kShown, up to the
    // window's row counter.
    QStringList rows() const;
    // Created in init and reset in cleanup, so ui() may be used only while a test runs.
    std::unique_ptr<ScopedScriptedUi> m_scripted;
    ScriptedUi &ui() { return m_scripted->ui; }
    // A QPointer turns null once the window is destroyed, so cleanup deletes nullptr (which does
    // nothing) if the window is already gone.
    QPointer<frmrptConsumption> m_w;
    QString m_folder;
    // Incremented by each init, which gives each test and each data row the folder consumption1,
    // consumption2 and so on.
    int m_case = 0;
};

namespace {
// Sheet columns 1 to 8, so every expected row has eight '|'-separated fields, empty ones included.
const QList<int> kShown{1, 2, 3, 4, 5, 6, 7, 8};
// A brand heading row: the brand in column 2 and the other seven fields empty, for example "|Tamil
// Newsprint||||||".
QString heading(const QString &brand)
{
    return u'|' + brand + QString(6, u'|');
}
// A total row: the label in column 2 and the amount in column 6, matching the grand total read
// with CellNumber(15, 6).
QString total(const QString &label, const QString &amount)
{
    return u'|' + label + QStringLiteral("||||") + amount + QStringLiteral("||");
}
// Clicks the centre of the row's Name cell, which toggles that product's tick, as
// productsAreListedAndTicked shows.
void clickRow(QTableView *view, int row)
{
    const QRect r = view->visualRect(view->model()->index(row, ProductPickModel::Name));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}
} // namespace

void TestConsumption::init()
{
    connectAndReset();
    setClerkContext();
    insertNewsprintFixture();
    insertProducts();
    // A fixed "now", so nothing the report derives from today's date changes between runs.
    fixClock(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
    m_scripted = std::make_unique<ScopedScriptedUi>();
    m_folder = testTempDir() + QStringLiteral("/consumption%1").arg(++m_case);
    // Leftovers from an earlier run (such as a tb.prn) are removed, so the print test reads only
    // the file written in this run.
    QDir(m_folder).removeRecursively();
    QDir().mkpath(m_folder);
    // Files the window writes, such as the print file tb.prn, go into this test's folder.
    setProgramFolder(m_folder);
}

void TestConsumption::cleanup()
{
    // Deleting nullptr does nothing, so this also holds for a test that never opened the window.
    delete m_w.data();
    frmListView::setTestDriver({});
    m_scripted.reset();
    setProgramFolder(QString());
    releaseClock();
}

frmrptConsumption *TestConsumption::open()
{
    m_w = new frmrptConsumption;
    m_w->show();
    makeActive(m_w);
    m_w->findChild<DateBox *>("DtFrom")->setDate(QDate(2024, 7, 1));
    m_w->findChild<DateBox *>("Dtto")->setDate(QDate(2024, 7, 31));
    return m_w;
}

QStringList TestConsumption::rows() const
{
    // The last row read is the window's row counter; the rows below it are not compared.
    return sheetRows(*m_w->sheet(), m_w->rowCounter(), kShown);
}

void TestConsumption::productsAreListedAndTicked()
{
    frmrptConsumption *w = open();
    ProductPickModel *m = w->productModel();
    // The fixture holds three products, listed in code order P01, P02, P03, and all of them start
    // included.
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(m->code(0), QStringLiteral("P01"));
    QCOMPARE(m->data(m->index(1, ProductPickModel::Name)).toString(), QStringLiteral("Evening Edition"));
    QCOMPARE(m->includedCodes(), (QStringList{"P01", "P02", "P03"}));
    auto *grid = w->findChild<QTableView *>("GrProduct");
    clickRow(grid, 1);
    // A Flag of "1" marks the product as left out: after the click P02 drops from includedCodes.
    QCOMPARE(m->data(m->index(1, ProductPickModel::Flag)).toString(), QStringLiteral("1"));
    QCOMPARE(m->includedCodes(), (QStringList{"P01", "P03"}));
    // A second click on the same row puts P02 back, so the tick is a toggle.
    clickRow(grid, 1);
    QCOMPARE(m->includedCodes(), (QStringList{"P01", "P02", "P03"}));
    // Home and End go to the first and the last product, on the name, ticking nothing.
    for (const auto &[key, row] : {std::pair{Qt::Key_End, 2}, std::pair{Qt::Key_Home, 0}}) {
        keyboardKey(grid, key);
        QCOMPARE(grid->currentIndex().row(), row);
        QCOMPARE(grid->currentIndex().column(), int(ProductPickModel::Name));
    }
    QCOMPARE(m->includedCodes(), (QStringList{"P01", "P02", "P03"}));
}

void TestConsumption::brandsGroupsAndTotals()
{
    frmrptConsumption *w = open();
    auto *show = w->findChild<QPushButton *>("CmShow");
    // Shown with a real mouse click, not a direct call to CmShow_Click, so the button's own signal
    // path is tested.
    mouseClick(show, show->rect().center());
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    // Row 3 holds the title, which lists the included codes and the date range.
    QCOMPARE(w->sheet()->CellText(3, 1), QStringLiteral("Consumption  (P01,P02,P03)  from 01-Jul-2024 to 31-Jul-2024"));
    // A reel booked on two days for one product is one row with the sums;
    // the cancelled booking and the other company's booking never count.
    const QStringList expected{heading("Kerala Newsprint"),
                               "1|01-Jul-2024|R2|400.000|40.00|16000.00|TVM|P01",
                               "2|01-Jul-2024|R3|200.000|40.00|8000.00|TVM|P02",
                               "3|05-Jul-2024|R2|100.500|40.00|4020.00|TVM|P02",
                               total("Total (Kerala Newsprint)", "28020.00"),
                               QString(),
                               heading("Tamil Newsprint"),
                               "4|06-Jul-2024|R7|50.000|50.00|2500.00|TVM|P01",
                               total("Total  (Tamil Newsprint)", "2500.00"),
                               QString(),
                               total("Grand Total", "30520.00")};
    // The rows start at sheet row 5. Kerala comes to 16000 + 8000 + 4020 = 28020, Tamil to 2500,
    // and the grand total to 28020 + 2500 = 30520. The KTM booking R4 is absent because the window
    // opens on one unit; the "every consuming unit" row of filters clears that choice and gets it.
    QCOMPARE(rows(), expected);
    // The rows run 5 (heading), 6–8 (bookings), 9 (Kerala total), 10 (blank), 11 (heading), 12, 13
    // (total), 14 (blank), 15 (grand total).
    Sheet &s = *w->sheet();
    // A brand heading is bold with fontColor 128; a brand total's amount has fontColor 192 at 9
    // points; the quantity column is right-aligned; booking rows are not bold.
    QCOMPARE(s.formatAt(5, 2).fontColor, 128);
    QVERIFY(s.formatAt(5, 2).bold);
    QCOMPARE(s.formatAt(9, 6).fontColor, 192);
    QCOMPARE(s.formatAt(9, 6).fontSize, 9);
    QCOMPARE(s.formatAt(6, 4).horizontal, quint8(CellFormat::AlignRight));
    // The grand total is stored as a number, not only as text, so it can be read back exactly.
    QCOMPARE(s.CellNumber(15, 6), Decimal::fromInt(30520));
    QVERIFY(!s.formatAt(6, 1).bold);
}

// Every title whole in its row (the 14-point company and unit above the
// 10-point unit), as the window opens and after Show, with the sheet's
// top-left corner in sight; also run at 120 dots per inch.
void TestConsumption::titlesWholeAtTheTopLeft()
{
    frmrptConsumption *w = open();
    SheetView *view = w->sheetView();
    // Both helpers are compared with an empty string, so a failure prints whatever they report;
    // QTRY retries while the view settles.
    QTRY_COMPARE(whereTheTopLeftIs(view), QString());
    QCOMPARE(rowsTooLowForTheirText(view, 1, 4), QString());
    // Scrolled to the bottom first, so the check after Show proves that showing brings the
    // top-left corner back into view.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // Clicked where it is: on a low work area the button may lie below the
    // screen's edge, which is the window's to mend, not the sheet's.
    QTest::mouseClick(w->findChild<QPushButton *>("CmShow"), Qt::LeftButton);
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    // Four title rows plus the eleven report rows listed in brandsGroupsAndTotals.
    QCOMPARE(w->rowCounter(), 15);
    QTRY_COMPARE(whereTheTopLeftIs(view), QString());
    QCOMPARE(rowsTooLowForTheirText(view, 1, w->rowCounter()), QString());
}

void TestConsumption::filters_data()
{
    // The unit is given as both tag and text; untick is the product row to click, with -1 for
    // none; the title excludes the "Consumption  " prefix.
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("reel");
    QTest::addColumn<int>("untick");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("expected");
    const QDate july31(2024, 7, 31);
    const QString range = "from 01-Jul-2024 to 31-Jul-2024";
    // With no unit chosen, the KTM booking R4 (800.000 × 40.00 = 32000.00) joins the TVM bookings:
    // 28020 + 32000 = 60020 for Kerala, and 62520 in all.
    QTest::newRow("every consuming unit") << ""
                                          << ""
                                          << "" << -1 << july31 << "(P01,P02,P03)  " + range
                                          << QStringList{heading("Kerala Newsprint"),
                                                         "1|01-Jul-2024|R2|400.000|40.00|16000.00|TVM|P01",
                                                         "2|01-Jul-2024|R3|200.000|40.00|8000.00|TVM|P02",
                                                         "3|04-Jul-2024|R4|800.000|40.00|32000.00|KTM|P01",
                                                         "4|05-Jul-2024|R2|100.500|40.00|4020.00|TVM|P02",
                                                         total("Total (Kerala Newsprint)", "60020.00"),
                                                         QString(),
                                                         heading("Tamil Newsprint"),
                                                         "5|06-Jul-2024|R7|50.000|50.00|2500.00|TVM|P01",
                                                         total("Total  (Tamil Newsprint)", "2500.00"),
                                                         QString(),
                                                         total("Grand Total", "62520.00")};
    // Only P02's bookings: 8000 + 4020 = 12020. The Tamil heading vanishes because it has no P02
    // booking.
    const QStringList eveningOnly{heading("Kerala Newsprint"),
                                  "1|01-Jul-2024|R3|200.000|40.00|8000.00|TVM|P02",
                                  "2|05-Jul-2024|R2|100.500|40.00|4020.00|TVM|P02",
                                  total("Total  (Kerala Newsprint)", "12020.00"),
                                  QString(),
                                  total("Grand Total", "12020.00")};
    QTest::newRow("one product code") << "TVM"
                                      << "P02"
                                      << "" << -1 << july31 << "(P01,P02,P03)  " + range << eveningOnly;
    // Unticking row 0 (P01) gives the same rows as typing P02. The title lists only the ticked
    // codes, not the typed code.
    QTest::newRow("a product left out") << "TVM"
                                        << ""
                                        << "" << 0 << july31 << "(P02,P03)  " + range << eveningOnly;
    // The typed code P01 is the one left unticked, so the two filters exclude each other. No rows
    // are drawn at all, not even a grand total, and no message is raised.
    QTest::newRow("a product code not ticked") << "TVM"
                                               << "P01"
                                               << "" << 0 << july31 << "(P02,P03)  " + range << QStringList{};
    // The reel text " 7 ", spaces and all, matches only the reel R7.
    QTest::newRow("part of a reel number")
        << "TVM"
        << ""
        << " 7 " << -1 << july31 << "(P01,P02,P03)  " + range
        << QStringList{heading("Tamil Newsprint"), "1|06-Jul-2024|R7|50.000|50.00|2500.00|TVM|P01",
                       total("Total  (Tamil Newsprint)", "2500.00"), QString(), total("Grand Total", "2500.00")};
    // With To equal to From, the title reads "As on" instead of a range. R2 shows 250.000 here,
    // against 400.000 for the whole month, because its other booking falls on a later day.
    QTest::newRow("one day") << "TVM"
                             << ""
                             << "" << -1 << QDate(2024, 7, 1) << "(P01,P02,P03)  As on 01-Jul-2024"
                             << QStringList{heading("Kerala Newsprint"),
                                            "1|01-Jul-2024|R2|250.000|40.00|10000.00|TVM|P01",
                                            "2|01-Jul-2024|R3|200.000|40.00|8000.00|TVM|P02",
                                            total("Total  (Kerala Newsprint)", "18000.00"),
                                            QString(),
                                            total("Grand Total", "18000.00")};
    // The quote is taken as part of the reel text: nothing matches, and filters also checks that
    // no message is raised.
    QTest::newRow("an apostrophe in the reel box")
        << "TVM"
        << ""
        << "R'2" << -1 << july31 << "(P01,P02,P03)  " + range << QStringList{};
}

void TestConsumption::filters()
{
    QFETCH(QString, unit);
    QFETCH(QString, product);
    QFETCH(QString, reel);
    QFETCH(int, untick);
    QFETCH(QDate, to);
    QFETCH(QString, title);
    QFETCH(QStringList, expected);
    frmrptConsumption *w = open();
    auto *unitBox = w->findChild<LookupBox *>("TxUnitCode");
    // An empty unit clears both the text and the choice, so no unit limits the report.
    if (unit.isEmpty())
        unitBox->clearChoice();
    else
        unitBox->setChoice(unit, unit);
    // Typed key by key into the boxes, as a clerk would, instead of set directly.
    QTest::keyClicks(w->findChild<QLineEdit *>("TxProductCode"), product);
    QTest::keyClicks(w->findChild<QLineEdit *>("TxReelNo"), reel);
    if (untick >= 0)
        clickRow(w->findChild<QTableView *>("GrProduct"), untick);
    w->findChild<DateBox *>("Dtto")->setDate(to);
    // Called directly so that this test depends only on the filters, not on where the button lies.
    w->CmShow_Click();
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    QCOMPARE(w->sheet()->CellText(3, 1), "Consumption  " + title);
    QCOMPARE(rows(), expected);
}

void TestConsumption::typedUnitFiltersOnTag_data()
{
    QTest::addColumn<bool>("delFirst");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("reels");
    // Del empties the Tag: a name typed then chooses no unit at all.
    QTest::newRow("a unit name typed without a lookup") << true << "Kottayam" << QStringList{};
    // With the chosen tag KTM kept and the name typed over it again, the report still filters on
    // KTM and shows its reel R4.
    QTest::newRow("the chosen unit's name typed over") << false << "Kottayam" << QStringList{"R4"};
}

void TestConsumption::typedUnitFiltersOnTag()
{
    QFETCH(bool, delFirst);
    QFETCH(QString, typed);
    QFETCH(QStringList, reels);
    frmrptConsumption *w = open();
    auto *unitBox = w->findChild<LookupBox *>("TxUnitCode");
    // Tag KTM, shown text "Kottayam". The report filters on the tag, not on the text.
    unitBox->setChoice(QStringLiteral("KTM"), QStringLiteral("Kottayam"));
    unitBox->setFocus();
    if (delFirst)
        QTest::keyClick(unitBox, Qt::Key_Delete);
    // Selecting all makes the typed text replace what the box shows, so the text is the same in
    // both cases and only the tag differs.
    unitBox->selectAll();
    QTest::keyClicks(unitBox, typed);
    QCOMPARE(unitBox->text(), typed);
    w->CmShow_Click();
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    QStringList shown;
    // Only booking rows carry a serial number in column 1; heading, total and blank rows do not.
    // Column 3 of a booking row holds its reel.
    for (int r = 5; r <= w->rowCounter(); ++r)
        if (!w->sheet()->CellText(r, 1).isEmpty())
            shown << w->sheet()->CellText(r, 3);
    QCOMPARE(shown, reels);
}

void TestConsumption::refusals_data()
{
    QTest::addColumn<bool>("noProduct");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    // Message texts end with three spaces, and they are compared exactly.
    QTest::newRow("no product ticked") << true << QDate(2024, 7, 31) << "Please Select Any of the products.   "
                                       << int(MsgIcon::Critical);
    QTest::newRow("To before From") << false << QDate(2024, 6, 30) << "To date must be greater than From Date.   "
                                    << int(MsgIcon::Information);
}

void TestConsumption::refusals()
{
    QFETCH(bool, noProduct);
    QFETCH(QDate, to);
    QFETCH(QString, message);
    QFETCH(int, icon);
    frmrptConsumption *w = open();
    // Focus on Dtto is checked later, and the focus widget can be compared only once the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(w));
    if (noProduct)
        for (int r = 0; r < 3; ++r)
            clickRow(w->findChild<QTableView *>("GrProduct"), r);
    w->findChild<DateBox *>("Dtto")->setDate(to);
    w->CmShow_Click();
    QCOMPARE(ui().texts(), QStringList{message});
    QCOMPARE(int(ui().shown.first().icon), icon);
    // A refused Show leaves the opening title and the four title rows: nothing of the report is
    // drawn.
    QCOMPARE(w->sheet()->CellText(3, 1), QStringLiteral("News Print Consumption"));
    QCOMPARE(w->rowCounter(), 4);
    if (!noProduct)
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->findChild<DateBox *>("Dtto")));
    // Clears the refusal, so the next check sees only Export's own message.
    ui().clear();
    // Export with no report shown refuses with its own message.
    w->CmExport_Click();
    QCOMPARE(ui().texts(), QStringList{"No details found.   "});
}

void TestConsumption::printHoldsTheRows()
{
    frmrptConsumption *w = open();
    w->CmShow_Click();
    // Printing writes tb.prn to the program folder first. Without a spooler there, it then reports
    // that the file cannot be printed.
    w->CmPrint_Click();
    // No spooler in the folder: the file is written all the same.
    QCOMPARE(ui().texts(), QStringList{"File Cannot be Printed.   "});
    QFile f(m_folder + "/tb.prn");
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is split on '\n', and each line keeps its '\r', so every expected line ends in
    // '\r'.
    const QList<QByteArray> lines = f.readAll().split('\n');
    const auto line = printedFields;
    // Header and total lines are wrapped in the markers "\D" and "\d".
    QCOMPARE(lines.at(4), "\\D" + line("Sl No", "Date", "Particulars", "Quantity", "Amount") + "\\d\r");
    QCOMPARE(lines.at(6), line("", "Kerala Newsprint", "", "", "") + '\r');
    // The printed quantity has two decimals (400.00), where the sheet shows three (400.000).
    QCOMPARE(lines.at(7), line("1", "01-Jul-2024", "R2", "400.00", "16000.00") + '\r');
    QCOMPARE(lines.at(10), QByteArray(80, '-') + '\r');
    // The label field holds 21 characters, so "Total (Kerala Newsprint)" is cut to "Total (Kerala
    // Newspri".
    QCOMPARE(lines.at(11), "\\D" + line("", "Total (Kerala Newspri", "", "", "28020.00") + "\\d\r");
    QCOMPARE(lines.at(12), line("", "Tamil Newsprint", "", "", "") + '\r');
    QCOMPARE(lines.at(16), QByteArray(80, '-') + '\r');
    QCOMPARE(lines.at(17), "\\D" + line("", "Grand Total", "", "", "30520.00") + "\\d\r");
    QCOMPARE(lines.at(18), QByteArray(80, '-') + '\r');
}

void TestConsumption::productLookupFillsCodeAndName()
{
    frmrptConsumption *w = open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QStringList offered;
    // The driver runs while the lookup list is open. It collects the codes in column 1 from row 1
    // down to the first empty cell, then searches "Even" and accepts the match with Return.
    frmListView::setTestDriver([&](frmListView &dlg) {
        for (int r = 1; !dlg.cellText(r, 1).isEmpty(); ++r)
            offered << dlg.cellText(r, 1);
        QTest::keyClicks(dlg.searchBox(), "Even");
        QTest::keyClick(dlg.searchBox(), Qt::Key_Return);
    });
    auto *code = w->findChild<QLineEdit *>("TxProductCode");
    code->setFocus();
    // F1 in the code box opens the product lookup.
    QTest::keyClick(code, Qt::Key_F1);
    QCOMPARE(offered, (QStringList{"P01", "P02", "P03"}));
    QCOMPARE(code->text(), QStringLiteral("P02"));
    QCOMPARE(w->findChild<QLineEdit *>("TxProductName")->text(), QStringLiteral("Evening Edition"));
    // Any edit of the code clears the name filled in by the lookup, so a name never stays beside a
    // code it does not belong to.
    QTest::keyClick(code, Qt::Key_Backspace);
    QCOMPARE(w->findChild<QLineEdit *>("TxProductName")->text(), QString());
}

// The product's and the material's names, as their lookups fill them beside
// the codes, show whole, however often chosen: the boxes widen to them.
void TestConsumption::namesChosenShowWhole()
{
    const QString product = QStringLiteral("Velmora Daily Edition with the Sunday Magazine");
    const QString material = QStringLiteral("Offset Printing Plates, Thermal, Positive Working");
    // Extra rows with names long enough to widen the boxes: product P09, and materials M1 and M2
    // for the current company.
    gConnection.execute("Insert into velmora.productmaster (product_code, product_name, product_priority) "
                        "values ('P09', ?, 9)",
                        {product});
    gConnection.execute("Insert into velmora.inv_materialmaster (comp_code, mat_code, mat_name) values (?, 'M1', ?), "
                        "(?, 'M2', 'Ink')",
                        {gCompCode, material, gCompCode});
    frmrptConsumption *w = open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Installs a driver that searches and accepts with Return, opens the lookup from the named
    // code box with F1, then waits for the report to be active and its layout settled.
    const auto choose = [&](const char *codeBox, const QString &search) {
        frmListView::setTestDriver([search](frmListView &dlg) {
            QTest::keyClicks(dlg.searchBox(), search);
            QTest::keyClick(dlg.searchBox(), Qt::Key_Return);
        });
        auto *code = w->findChild<QLineEdit *>(QString::fromLatin1(codeBox));
        // The material list holds the names containing the box's text: all of them for none.
        code->clear();
        code->setFocus();
        keyboardKey(code, Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(settleLayout(w));
    };
    auto *productName = w->findChild<QLineEdit *>(QStringLiteral("TxProductName"));
    auto *materialName = w->findChild<QLineEdit *>(QStringLiteral("TxMaterialName"));
    const auto whole = [](QLineEdit *box) {
        return QStringLiteral("\"%1\" in a box %2 px wide").arg(box->text()).arg(box->width());
    };
    // Chosen twice, so a repeat lookup of the same name must show it whole as well.
    for (int time = 1; time <= 2; ++time) {
        choose("TxProductCode", QStringLiteral("Velmora"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("TxProductCode"))->text(), QStringLiteral("P09"));
        QCOMPARE(productName->text(), product);
        QVERIFY2(showsWhole(productName), qPrintable(whole(productName)));
    }
    choose("TxMaterialCode", QStringLiteral("Offset"));
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("TxMaterialCode"))->text(), QStringLiteral("M1"));
    QCOMPARE(materialName->text(), material);
    QVERIFY2(showsWhole(materialName), qPrintable(whole(materialName)));
    // The product name must still show whole after the material box has grown beside it.
    QVERIFY2(showsWhole(productName), qPrintable(whole(productName)));
    // A shorter name leaves the box as wide as it grew: nothing beside it moves.
    const int width = materialName->width();
    choose("TxMaterialCode", QStringLiteral("Ink"));
    QCOMPARE(materialName->text(), QStringLiteral("Ink"));
    // Choosing "Ink" after the long material name leaves the box at its grown width.
    QCOMPARE(materialName->width(), width);
    QCOMPARE(ui().texts(), QStringList());
}

// A product's name too long for the work area, chosen with F1 while another
// window is open: the report widens and scrolls, and stays the window in
// front, the caret in the product's code box, where the next key goes.
void TestConsumption::aLongNameLookedUpKeepsTheWindowInFront()
{
    // As long as the column takes.
    const QString product = QStringLiteral("VELMORA DAILY EDITION WITH THE SUNDAY MAGAZINE AND ITS SUPPLEMENTS ")
                                .repeated(2)
                                .left(100);
    gConnection.execute("Insert into velmora.productmaster (product_code, product_name, product_priority) "
                        "values ('P09', ?, 9)",
                        {product});
    // The report opens through the window registry inside a test work area, set as the centre
    // area, so it sits in an MDI subwindow. The scope guard closes every window and restores the
    // centre area on any exit.
    registerReportsWindows();
    TestWorkArea work;
    QVERIFY(QTest::qWaitForWindowExposed(&work.area()));
    setCenterArea([&work] { return work.area().viewport(); });
    auto unload = qScopeGuard([] {
        WindowRegistry::instance().unloadAll();
        setCenterArea({});
    });
    // A second window is opened first and takes focus, so the report must win the front from
    // another window.
    QPointer<QWidget> other = WindowRegistry::instance().open(QStringLiteral("frmrptNewsprintStock"));
    QVERIFY(other);
    QTRY_VERIFY(QApplication::focusWidget() && other->isAncestorOf(QApplication::focusWidget()));
    QPointer<frmrptConsumption> w =
        qobject_cast<frmrptConsumption *>(WindowRegistry::instance().open(QStringLiteral("frmrptConsumption")));
    QVERIFY(w);
    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(frame);
    QTRY_COMPARE(work.area().activeSubWindow(), frame);
    QVERIFY(settleLayout(frame));
    // The report starts without scrolling; the long name must make it scroll (checked after the
    // lookup).
    QVERIFY(!w->scrollsContents());
    auto *code = w->findChild<QLineEdit *>(QStringLiteral("TxProductCode"));
    mouseClick(code, code->rect().center());
    QTRY_COMPARE(QApplication::focusWidget(), code);
    // The list takes the keys as the clerk types them: on a real display it
    // is the active window until Enter closes it.
    frmListView::setTestDriver([](frmListView &dlg) {
        keyboardType(dlg.searchBox(), QStringLiteral("VELMORA"));
        keyboardKey(dlg.searchBox(), Qt::Key_Return);
    });
    keyboardKey(code, Qt::Key_F1);
    // Removed at once, so no later lookup in this test is driven by it.
    frmListView::setTestDriver({});
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("TxProductName"))->text(), product);
    QVERIFY(settleLayout(frame));
    QVERIFY(w->scrollsContents());
    QTRY_COMPARE(work.area().activeSubWindow(), frame);
    QTRY_COMPARE(QApplication::focusWidget(), code);
    QCOMPARE(code->text(), QStringLiteral("P09"));
    // Moves the caret to the end, so the typed X must arrive after P09 if the keys really reach
    // this box.
    code->end(false);
    keyboardType(code, QStringLiteral("X"));
    QCOMPARE(code->text(), QStringLiteral("P09X"));
    QCOMPARE(work.area().activeSubWindow(), frame);
    QCOMPARE(ui().texts(), QStringList());
}

void TestConsumption::enterWalksTheFilters()
{
    frmrptConsumption *w = open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Each pair is a box and the widget that Enter moves focus to. The unit box and the material
    // box both go straight to Show.
    const QList<QPair<QString, QString>> steps{{"DtFrom", "Dtto"},
                                               {"Dtto", "TxUnitCode"},
                                               {"TxUnitCode", "CmShow"},
                                               {"TxProductCode", "TxMaterialCode"},
                                               {"TxMaterialCode", "CmShow"}};
    for (const auto &[from, to] : steps) {
        auto *widget = w->findChild<QWidget *>(from);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
    }
    // Walking the boxes with Enter raises no message.
    QVERIFY(ui().shown.isEmpty());
}

void TestConsumption::bookingsCountUnderTheirOwnReel()
{
    // Extra KTM data. The filter below names no unit, so KTM rows count as well as TVM rows.
    insertSharedIdOfKtm();
    ConsumptionFilter f;
    f.from = QDate(2024, 7, 1);
    f.to = QDate(2024, 7, 31);
    f.products = {QStringLiteral("P01"), QStringLiteral("P02")};
    f.reelNo = QStringLiteral("R2");
    QStringList got;
    // The store is queried directly, without the window. The callback runs once per row, and the
    // rows come in the order they are listed.
    NewsprintReportStore::current().consumption(f, [&](const ConsumptionRow &r) {
        got << r.brandName + u'/' + r.productCode + u'/' + r.qty.toText(3) + u'/' + r.amount.toText(2) + u'/'
                + r.unitCode;
    });
    // Reel R2 of the month: P01's two TVM bookings summed to 400.000, P02 at 100.500, and the KTM
    // booking at 300.000 × 30.00 = 9000.00.
    QCOMPARE(got,
             QStringList({"Kerala Newsprint/P01/400.000/16000.00/TVM", "Kerala Newsprint/P02/100.500/4020.00/TVM",
                          "Tamil Newsprint/P01/300.000/9000.00/KTM"}));
}

void TestConsumption::aMonthEndTypedReportsItsLastDay_data()
{
    QTest::addColumn<QString>("typed"); // into To, after a click into it
    QTest::addColumn<bool>("enter");    // Enter leaves To before Show is clicked
    QTest::addColumn<QString>("title"); // empty: nothing is shown

    // The same July title is expected whether Show or Enter ends the typing. An impossible date
    // leaves the title empty.
    const QString july = "(P01,P02,P03)  from 01-Jul-2024 to 31-Jul-2024";
    QTest::newRow("31Jul2024, then Show") << "31Jul2024" << false << july;
    QTest::newRow("31-07-2024, then Enter") << "31-07-2024" << true << july;
    QTest::newRow("31 June, which is no date") << "31Jun2024" << true << "";
}

// To showing 30-Jun-2024: the clerk clicks into it and types the month's end.
void TestConsumption::aMonthEndTypedReportsItsLastDay()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(QString, title);
    // Moves booking CN7 to 31 Jul, so its row appears only if To really lands on the month's last
    // day.
    gConnection.execute(
        QStringLiteral("Update vstores_2024.inv_consumption set cons_date='2024-07-31' where cons_no='CN7'"));
    frmrptConsumption *w = open();
    auto *to = w->findChild<DateBox *>("Dtto");
    // To starts a month early, at 30 Jun, so only the typed text can bring it to 31 Jul.
    to->setDate(QDate(2024, 6, 30));
    // The Tab reason gives focus to From the way a clerk's Tab would; the click then moves it into
    // To.
    w->findChild<DateBox *>("DtFrom")->setFocus(Qt::TabFocusReason);
    QLineEdit *editor = to->findChild<QLineEdit *>();
    // The caret is placed at position 1 and the click lands on the caret's rectangle, so the click
    // point inside the editor is fixed.
    editor->setCursorPosition(1);
    mouseClick(editor, editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    // Sent to the window, so the keys go to whichever widget holds focus after the click.
    keyboardType(w, typed);
    if (enter)
        keyboardKey(w, Qt::Key_Return);
    if (title.isEmpty()) {
        // Enter keeps the clerk in To, and the report waits.
        QVERIFY(to->hasFocus());
        QVERIFY(to->showsNoDate());
        QCOMPARE(w->sheet()->CellText(3, 1), QStringLiteral("News Print Consumption"));
        return;
    }
    if (enter)
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->findChild<QLineEdit *>("TxUnitCode")));
    auto *show = w->findChild<QPushButton *>("CmShow");
    mouseClick(show, show->rect().center());
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    // Once shown, To holds the typed month's end.
    QCOMPARE(to->date(), QDate(2024, 7, 31));
    QCOMPARE(w->sheet()->CellText(3, 1), "Consumption  " + title);
    // The moved booking shows as row 4, dated 31-Jul-2024.
    QVERIFY2(rows().contains("4|31-Jul-2024|R7|50.000|50.00|2500.00|TVM|P01"), qPrintable(rows().join(u'\n')));
}

void TestConsumption::theUnitShowsItsFirstLetter_data()
{
    QTest::addColumn<bool>("lookedUp"); // chosen by the clerk in the unit list (F1)
    QTest::newRow("as the window opens") << false;
    QTest::newRow("chosen in the list") << true;
}

void TestConsumption::theUnitShowsItsFirstLetter()
{
    QFETCH(bool, lookedUp);
    // Delegates to a shared check, once with the unit as the window opens and once with it chosen
    // in the list.
    checkTheUnitShowsItsFirstLetter(open(), lookedUp);
}

// QTEST_MAIN supplies main(), which creates the QApplication and runs each private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestConsumption)
#include "tst_db_consumption.moc"
