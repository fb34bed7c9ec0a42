#include "BillReportStore.h"
#include "DateBox.h"
#include "NewsprintFixture.h"
#include "ReportsWindows.h"
#include "Sheet.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "frmrptFABills.h"
#include "frmrptFAPendingBills.h"
#include "frmrptFixedAssetBillDetails.h"
#include "frmrptFixedAssetInvoice.h"
#include "mdlVelmora.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

// Stands in for the fixed-asset bill window of the purchases subsystem: the
// reports reach it by its registry name and hand it a code and a database.
class BillWindowStandIn : public QWidget {
    Q_OBJECT
public:
    static inline QList<QPair<QString, QString>> shown;
    // Q_INVOKABLE makes the method callable by name through Qt's meta-object system; each call
    // appends exactly one pair and shows nothing.
    Q_INVOKABLE void showRecord(const QString &code, const QString &storesDb) { shown.append({code, storesDb}); }
};

// The four bill reports over the two-year fixture: the fixed-asset bills of
// both years with their payments and vouchers, the other-stores bills, and
// the extra bills below.
//   vstores_2023: A0000001 Kerala 500.00 (01-May-2023), A0000007 Old Paper
//     Suppliers 1000.00 paid PV0001 333.33, PV0002 333.33, PV0003 50.00
//     cancelled, and PV0001 333.34 in the current year; A0000008 Kerala 90.00
//     without a date; a payment PV0004 of A0000001 whose voucher is missing.
//   vstores_2024: A0000001 Kerala 2360.00, A0000002 Hindustan 1180.00 (PV0010
//     1000.00; PV0011 without a voucher), A0000003 Kerala 300.00 in KTM,
//     A0000004 Hindustan 400.00 cheque received, A0000005 of a supplier that
//     is a head of company 02 only, A0000901 of company 02.
//   Newsprint: INV1 Kerala 1000.00 in both years (same key, amount, head),
//     INV2 in KTM.
class TestBillReports : public QObject {
    Q_OBJECT
private slots:
    // initTestCase runs once per run, while init and cleanup wrap every test function and every
    // row of a _data function, so each row sees a freshly reset fixture.
    void initTestCase();
    void init();
    void cleanup();
    void billsBySupplier_data();
    void billsBySupplier();
    void billOfAnyHeadOfTheCompanyCounts();
    void billDetailsBlocksAndPayments();
    void billDetailsYears_data();
    void billDetailsYears();
    void pendingBills_data();
    void pendingBills();
    void pendingBillsNeedsAType();
    void pendingInvoices_data();
    void pendingInvoices();
    void chainBillsToDetailsToBillWindow();
    void chainPendingToInvoicesToBillWindow_data();
    void chainPendingToInvoicesToBillWindow();
    void pendingInvoicesPrint();
    void supplierLookupReadsCurrentAccounts();

private:
    // Built in init and destroyed in cleanup, so ui() may only be used inside a test body, between
    // the two.
    std::unique_ptr<ScopedScriptedUi> m_scripted;
    ScriptedUi &ui() { return m_scripted->ui; }
    // Holds program1, program2 and so on: m_case rises on every init, so no case writes into a
    // folder left by another.
    QString m_folder;
    int m_case = 0;
};

using Handed = QList<QPair<QString, QString>>; // code and stores database, in order

namespace {

// Must run after connectAndReset, because that reset would wipe these rows; it adds the undated
// A0000008, the voucherless PV0004 payment, A0000004 with inv_chq_rec = 1, A0000005, company 02's
// A0000901 and the newsprint invoices INV1 and INV2.
void insertBillFixture()
{
    gConnection.runScript(QStringLiteral(R"(
INSERT INTO vstores_2023.inv_asset (unit_code, comp_code, inv_code, inv_invoice_no, inv_supp_code, inv_date, inv_grand_total) VALUES
 ('TVM', '01', 'A0000008', 'PY-108', '441200001', NULL, 90.00);
INSERT INTO vstores_2023.inv_asset_adjustbill (inv_no, voucher_no, adjust_amount, adjust_cancel_flag) VALUES
 ('A0000001', 'PV0004', 100.00, 0);
INSERT INTO vstores_2024.inv_asset (unit_code, comp_code, inv_code, inv_invoice_no, inv_supp_code, inv_date, inv_grand_total, inv_chq_rec) VALUES
 ('TVM', '01', 'A0000004', 'CY-204', '441200002', '2024-08-01', 400.00, 1),
 ('TVM', '01', 'A0000005', 'CY-205', '441200009', '2024-08-02', 55.00, 0),
 ('TVM', '02', 'A0000901', 'OC-901', '441200001', '2024-06-15', 777.00, 0);
INSERT INTO vstores_2023.inv_invoice (unit_code, comp_code, inv_trans_id, inv_invoice_no, inv_date, inv_supp_code, inv_grand_total) VALUES
 ('TVM', '01', 'INV1', '1234', '2023-09-01', '441200001', 1000.00);
INSERT INTO vstores_2024.inv_invoice (unit_code, comp_code, inv_trans_id, inv_invoice_no, inv_date, inv_supp_code, inv_grand_total) VALUES
 ('TVM', '01', 'INV1', '5678', '2024-09-01', '441200001', 1000.00),
 ('KTM', '01', 'INV2', 'K-2', '2024-09-02', '441200001', 10.00);
)"));
}

// The sheet's rows from 5 to the row counter, cells of `columns` joined by "|".
QStringList rowsOf(const ReportWindow *w, const QList<int> &columns)
{
    // The row counter is inclusive: in the expectations the last string, the total row, sits at
    // rowCounter().
    return sheetRows(*w->sheet(), w->rowCounter(), columns);
}

template <class W> W *openReport(const QString &name)
{
    // qobject_cast yields null when the opened window is not a W, which the QVERIFY(w) checks
    // catch.
    return qobject_cast<W *>(WindowRegistry::instance().open(name));
}

void choose(ReportWindow *w, const char *box, const QString &code, const QString &name)
{
    // Sets both the code and the displayed name on the named LookupBox, as a pick from the lookup
    // would.
    w->findChild<LookupBox *>(box)->setChoice(code, name);
}

} // namespace

void TestBillReports::initTestCase()
{
    registerReportsWindows();
    WindowRegistry::instance().registerWindow(QStringLiteral("frmFAInvoiceMaster"),
                                              [] { return new BillWindowStandIn; });
}

void TestBillReports::init()
{
    // Order matters: the database is reset before the clerk context and the extra fixture rows go
    // in.
    connectAndReset();
    setClerkContext();
    insertBillFixture();
    // Every "As on 09-Dec-2026" title in the expectations comes from this fixed clock.
    fixClock(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
    m_scripted = std::make_unique<ScopedScriptedUi>();
    m_folder = testTempDir() + QStringLiteral("/program%1").arg(++m_case);
    // Removing the folder and then recreating it leaves it empty even if an earlier run left files
    // there; setProgramFolder then points output such as tb.prn at it.
    QDir(m_folder).removeRecursively();
    QDir().mkpath(m_folder);
    setProgramFolder(m_folder);
    BillWindowStandIn::shown.clear();
}

void TestBillReports::cleanup()
{
    // Closing every window makes the registry's instance counts start at zero in the next test.
    WindowRegistry::instance().unloadAll();
    // Override cursors stack, so restoring until none is left keeps a wait cursor from one test
    // out of the next.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    // The scripted UI is dropped only after the windows are unloaded, so any message raised while
    // they close still has somewhere to go.
    m_scripted.reset();
    setProgramFolder(QString());
    releaseClock();
}

void TestBillReports::billsBySupplier_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("supplier");
    // An empty value means no previous year; "vstores_2024" names the current year's database
    // twice.
    QTest::addColumn<QString>("prevStores"); // the previous year's stores database
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rows");
    // From a to b covers both years of the fixture, 01-Apr-2023 to 31-Mar-2025.
    const QDate a(2023, 4, 1), b(2025, 3, 31);
    // Other companies' bills and heads never count; a supplier without a head
    // of the company is left out; the bill without a date is out of any range.
    QTest::newRow("both years") << a << b << QString() << "vstores_2023"
                                << "Fixed Asset Bills from 01-Apr-2023 to 31-Mar-2025"
                                << QStringList{"1|Hindustan Paper Traders|2|1580.00",
                                               "2|Kerala Newsprint Mills|3|3160.00", "3|Old Paper Suppliers|1|1000.00",
                                               "", "|Total|6|5740.00"};
    // When From equals To, the title reads "as on" with the single date; only A0000001 of
    // 10-Jun-2024, 2360.00, falls on that day.
    QTest::newRow("one day") << QDate(2024, 6, 10) << QDate(2024, 6, 10) << QString() << "vstores_2023"
                             << "Fixed Asset Bills as on 10-Jun-2024"
                             << QStringList{"1|Kerala Newsprint Mills|1|2360.00", "", "|Total|1|2360.00"};
    // Supplier 441200002 keeps only Hindustan's two bills: A0000002 at 1180.00 and A0000004 at
    // 400.00.
    QTest::newRow("supplier narrows") << a << b << "441200002"
                                      << "vstores_2023"
                                      << "Fixed Asset Bills from 01-Apr-2023 to 31-Mar-2025"
                                      << QStringList{"1|Hindustan Paper Traders|2|1580.00", "", "|Total|2|1580.00"};
    // Without a previous year only vstores_2024 counts, so Old Paper drops out and Kerala keeps
    // 2360.00 + 300.00 = 2660.00.
    QTest::newRow("first year") << a << b << QString() << QString()
                                << "Fixed Asset Bills from 01-Apr-2023 to 31-Mar-2025"
                                << QStringList{"1|Hindustan Paper Traders|2|1580.00",
                                               "2|Kerala Newsprint Mills|2|2660.00", "", "|Total|4|4240.00"};
    // Naming the current database as the previous one counts its bills once, not twice: the rows
    // equal those of "first year".
    QTest::newRow("both years name one database")
        << a << b << QString() << "vstores_2024"
        << "Fixed Asset Bills from 01-Apr-2023 to 31-Mar-2025"
        << QStringList{"1|Hindustan Paper Traders|2|1580.00", "2|Kerala Newsprint Mills|2|2660.00", "",
                       "|Total|4|4240.00"};
    // The reversed range keeps its order in the title and matches no bill, leaving only the blank
    // row and a zero total.
    QTest::newRow("nothing found") << b << a << QString() << "vstores_2023"
                                   << "Fixed Asset Bills from 31-Mar-2025 to 01-Apr-2023"
                                   << QStringList{"", "|Total|0|0.00"};
}

void TestBillReports::billsBySupplier()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, supplier);
    QFETCH(QString, prevStores);
    QFETCH(QString, title);
    QFETCH(QStringList, rows);
    // For vstores_2024 the previous accounts database is made the current one; for an empty name
    // it is cleared; otherwise the accounts database left by init stays.
    gPrevInvDbName = DbName(prevStores);
    if (prevStores == u"vstores_2024")
        gPrevAcDbName = gAcDbName;
    else if (prevStores.isEmpty())
        gPrevAcDbName = DbName();
    auto *w = openReport<frmrptFABills>(QStringLiteral("frmrptFABills"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Fixed Assets Bills"));
    // This report has no print button.
    QVERIFY(!w->findChild<QPushButton *>("CmPrint"));
    w->findChild<DateBox *>("DtFrom")->setDate(from);
    w->findChild<DateBox *>("Dtto")->setDate(to);
    if (!supplier.isEmpty())
        choose(w, "TxSuppCode", supplier, QStringLiteral("Some Supplier"));
    // An empty ui().shown means no message box was raised; on failure, the texts of any messages
    // are printed.
    w->CmShow_Click();
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    QCOMPARE(w->sheet()->CellText(3, 1), title);
    QCOMPARE(rowsOf(w, {1, 2, 3, 4}), rows);
    // t is the total row: its amount cell has font colour 128, and the sheet ends five rows past
    // it.
    const int t = w->rowCounter();
    QCOMPARE(w->sheet()->formatAt(t, 4).fontColor, 128);
    QCOMPARE(w->sheet()->RowCount(), t + 5);
    // The account code is a key of the row, never a cell.
    QCOMPARE(w->sheet()->CellText(5, 5), QString());
}

// The one-day range of 03-Aug-2024 isolates the new A0000006, whose supplier 441300001 still comes
// out named as a head of the company.
void TestBillReports::billOfAnyHeadOfTheCompanyCounts()
{
    // The supplier lookup offers only the usual creditor codes; a bill stored
    // with another head of the company is still the company's bill.
    gConnection.execute(QStringLiteral(
        "INSERT INTO vstores_2024.inv_asset (unit_code, comp_code, inv_code, inv_invoice_no, inv_supp_code, "
        "inv_date, inv_grand_total, inv_chq_rec) VALUES ('TVM', '01', 'A0000006', 'CY-206', '441300001', "
        "'2024-08-03', 25.00, 0)"));
    auto *w = openReport<frmrptFABills>(QStringLiteral("frmrptFABills"));
    QVERIFY(w);
    w->findChild<DateBox *>("DtFrom")->setDate(QDate(2024, 8, 3));
    w->findChild<DateBox *>("Dtto")->setDate(QDate(2024, 8, 3));
    w->CmShow_Click();
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    QCOMPARE(rowsOf(w, {1, 2, 3, 4}), (QStringList{"1|Printing Ink Creditors|1|25.00", "", "|Total|1|25.00"}));
}

void TestBillReports::billDetailsBlocksAndPayments()
{
    auto *w = openReport<frmrptFixedAssetBillDetails>(QStringLiteral("frmrptFixedAssetBillDetails"));
    // SetValues fills the sheet itself, with no Show click; the empty supplier code and name take
    // every supplier of unit TVM.
    w->SetValues("TVM", "Thiruvananthapuram", QString(), QString(), QDate(2023, 4, 1), QDate(2025, 3, 31));
    QCOMPARE(w->sheet()->CellText(3, 1), QStringLiteral("Fixed Asset Bills from 01-Apr-2023 to 31-Mar-2025"));
    // A previous-year bill shows its payments of both years, each with its
    // own year's cheque; a payment without a voucher shows no line.
    const QStringList expected{
        "1|Kerala Newsprint Mills|01-May-2023|PY-100|500.00|A0000001||vstores_2023|vacc_2023||",
        "2|Old Paper Suppliers|10-Nov-2023|PY-107|1000.00|A0000007|100001|vstores_2023|vacc_2023|333.33|PV0001",
        "||||||100002|vstores_2023|vacc_2023|333.33|PV0002",
        "||||||100003|vstores_2023|vacc_2023|50.00|PV0003",
        "||||||200001|vstores_2023|vacc_2023|333.34|PV0001",
        "",
        "3|Kerala Newsprint Mills|10-Jun-2024|CY-201|2360.00|A0000001||vstores_2024|vacc_2024||",
        "4|Hindustan Paper Traders|02-Jul-2024|CY-202|1180.00|A0000002|200010|vstores_2024|vacc_2024|1000.00|PV0010",
        "5|Hindustan Paper Traders|01-Aug-2024|CY-204|400.00|A0000004||vstores_2024|vacc_2024||",
        "",
        "|Total No of Items. 5|||5440.00||||||",
    };
    // The total 5440.00 is 500.00 + 1000.00 + 2360.00 + 1180.00 + 400.00; the undated A0000008 and
    // the KTM bill A0000003 are absent, while the cancelled PV0003 still gets its own line.
    QCOMPARE(rowsOf(w, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), expected);
    // Here rows 6 to 9 are Old Paper's bill and its three payment lines, row 10 is blank, row 15
    // is the total, and rows 11 and 12 are single-line bills.
    const Sheet &s = *w->sheet();
    // The block of the bill with four lines is boxed and tinted; the bill
    // with one line is not.
    for (int r = 6; r <= 9; ++r)
        QCOMPARE(s.formatAt(r, 3).patternForeground, 16777152);
    QCOMPARE(s.formatAt(6, 1).borderStyle[CellFormat::Top], quint8(1));
    QCOMPARE(s.formatAt(12, 1).pattern, quint8(0));
    QCOMPARE(s.formatAt(11, 1).pattern, quint8(0));
    // The voucher cell on the first line of a multi-line block is bold.
    QVERIFY(s.formatAt(6, 11).bold);
    QCOMPARE(s.formatAt(15, 2).fontColor, 128);
    // Columns 6 (bill code) and 8 (stores database) have zero width, yet CellText still reads
    // them, which the chain tests rely on.
    QCOMPARE(s.ColumnWidth(6), 0);
    QCOMPARE(s.ColumnWidth(8), 0);
}

void TestBillReports::billDetailsYears_data()
{
    QTest::addColumn<QString>("prevStores");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("total");
    // First year only, unit TVM: 2360.00 + 1180.00 + 400.00 = 3940.00, without A0000003, which is
    // in KTM.
    QTest::newRow("first year") << QString() << "TVM" << QString() << QStringList{"A0000001", "A0000002", "A0000004"}
                                << "3940.00";
    QTest::newRow("same database both years")
        << "vstores_2024"
        << "TVM" << QString() << QStringList{"A0000001", "A0000002", "A0000004"} << "3940.00";
    // With no unit, supplier 441200001 gets A0000001 of both years plus A0000003 in KTM: 500.00 +
    // 2360.00 + 300.00 = 3160.00; the undated A0000008 is left out.
    QTest::newRow("no unit, one supplier")
        << "vstores_2023" << QString() << "441200001" << QStringList{"A0000001", "A0000001", "A0000003"} << "3160.00";
}

void TestBillReports::billDetailsYears()
{
    QFETCH(QString, prevStores);
    QFETCH(QString, unit);
    QFETCH(QString, supplier);
    QFETCH(QStringList, codes);
    QFETCH(QString, total);
    gPrevInvDbName = DbName(prevStores);
    if (prevStores == u"vstores_2024")
        gPrevAcDbName = gAcDbName;
    else if (prevStores.isEmpty())
        gPrevAcDbName = DbName();
    auto *w = openReport<frmrptFixedAssetBillDetails>(QStringLiteral("frmrptFixedAssetBillDetails"));
    // The names passed in are placeholders; only the codes and dates decide which rows appear.
    w->SetValues(unit, unit.isEmpty() ? QString() : QStringLiteral("Some Unit"), supplier,
                 supplier.isEmpty() ? QString() : QStringLiteral("Kerala"), QDate(2023, 4, 1), QDate(2025, 3, 31));
    QStringList got;
    // Only bill rows carry a serial number in column 1, so payment lines and blank rows add
    // nothing to got.
    for (int r = 5; r < w->rowCounter(); ++r)
        if (!w->sheet()->CellText(r, 1).isEmpty())
            got << w->sheet()->CellText(r, 6);
    QCOMPARE(got, codes);
    // The total amount is in column 5 of the row-counter row.
    QCOMPARE(w->sheet()->CellText(w->rowCounter(), 5), total);
}

void TestBillReports::pendingBills_data()
{
    // The type is a CbType index: 0 for newsprint, 1 for other stores and 2 for fixed assets,
    // matching the row names below.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QStringList>("rows");
    // Fixed assets: unpaid bills of every unit; the bill without a date counts.
    QTest::newRow("fixed assets") << 2 << "TVM" << QString()
                                  << QStringList{"1|Hindustan Paper Traders|1|1180.00",
                                                 "2|Kerala Newsprint Mills|4|3250.00",
                                                 "3|Old Paper Suppliers|1|1000.00", "", "|Total|6|5430.00"};
    QTest::newRow("fixed assets, one supplier")
        << 2 << "TVM"
        << "441200003" << QStringList{"1|Old Paper Suppliers|1|1000.00", "", "|Total|1|1000.00"};
    QTest::newRow("other stores of the unit")
        << 1 << "TVM" << QString()
        << QStringList{"1|Hindustan Paper Traders|1|473.50", "2|Kerala Newsprint Mills|4|807.49", "",
                       "|Total|5|1280.99"};
    // One key, amount and head in both years: two bills, counted twice.
    QTest::newRow("newsprint of the unit")
        << 0 << "TVM" << QString() << QStringList{"1|Kerala Newsprint Mills|2|2000.00", "", "|Total|2|2000.00"};
    // Without a unit, INV2 in KTM joins: 1000 + 1000 + 10 = 2010.00 over three bills.
    QTest::newRow("newsprint without a unit")
        << 0 << QString() << QString() << QStringList{"1|Kerala Newsprint Mills|3|2010.00", "", "|Total|3|2010.00"};
}

void TestBillReports::pendingBills()
{
    QFETCH(int, type);
    QFETCH(QString, unit);
    QFETCH(QString, supplier);
    QFETCH(QStringList, rows);
    auto *w = openReport<frmrptFAPendingBills>(QStringLiteral("frmrptFAPendingBills"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Fixed Assets Pending Bills"));
    // Only the empty unit touches the unit box; the "TVM" rows rely on the value the box starts
    // with.
    w->findChild<QComboBox *>("CbType")->setCurrentIndex(type);
    if (unit.isEmpty())
        w->findChild<LookupBox *>("TxUnitCode")->clearChoice();
    if (!supplier.isEmpty())
        choose(w, "TxSuppCode", supplier, QStringLiteral("Some Supplier"));
    w->CmShow_Click();
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    // The title has two spaces before "As on".
    QCOMPARE(w->sheet()->CellText(3, 1), QStringLiteral("Pending Bills  As on 09-Dec-2026"));
    QCOMPARE(rowsOf(w, {1, 2, 3, 4}), rows);
}

void TestBillReports::pendingBillsNeedsAType()
{
    auto *w = openReport<frmrptFAPendingBills>(QStringLiteral("frmrptFAPendingBills"));
    auto *type = w->findChild<QComboBox *>("CbType");
    // The type list opens with nothing selected.
    QCOMPARE(type->currentIndex(), -1);
    type->setCurrentIndex(2);
    w->CmShow_Click();
    // With fixed assets selected, rows 5 to 7 hold the three suppliers, row 8 is blank and row 9
    // is the total.
    QCOMPARE(w->rowCounter(), 9);
    // A Show without a type raises one critical message, pulls the row counter back to 4 and
    // empties row 5, so double-clicking that row opens no invoices window.
    type->setCurrentIndex(-1);
    w->CmShow_Click();
    QCOMPARE(ui().texts(), QStringList{"Please Select a Type"});
    QCOMPARE(ui().shown.last().icon, MsgIcon::Critical);
    QCOMPARE(w->rowCounter(), 4);
    QCOMPARE(w->sheet()->CellText(5, 2), QString());
    w->sheet()->doubleClickCell(5, 2);
    QVERIFY(WindowRegistry::instance().instances(QStringLiteral("frmrptFixedAssetInvoice")).isEmpty());
}

void TestBillReports::pendingInvoices_data()
{
    // Here the type travels as text, the form that SetValues takes.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QStringList>("rows");
    // The bill without a date comes first; "Generated" follows each bill's own
    // year's payments (and the current year's for a previous-year bill).
    QTest::newRow("fixed assets of one supplier")
        << "2"
        << "441200001"
        << QStringList{"1|Kerala Newsprint Mills||PY-108|90.00|A0000008|",
                       "2|Kerala Newsprint Mills|01-May-2023|PY-100|500.00|A0000001|Generated",
                       "3|Kerala Newsprint Mills|10-Jun-2024|CY-201|2360.00|A0000001|", "",
                       "|Total No of Items. 3|||2950.00||"};
    // 90 + 500 + 1000 + 2360 + 1180 = 5130.00; A0000004, whose cheque is received, does not
    // appear.
    QTest::newRow("fixed assets of every supplier")
        << "2" << QString()
        << QStringList{"1|Kerala Newsprint Mills||PY-108|90.00|A0000008|",
                       "2|Kerala Newsprint Mills|01-May-2023|PY-100|500.00|A0000001|Generated",
                       "3|Old Paper Suppliers|10-Nov-2023|PY-107|1000.00|A0000007|Generated",
                       "4|Kerala Newsprint Mills|10-Jun-2024|CY-201|2360.00|A0000001|",
                       "5|Hindustan Paper Traders|02-Jul-2024|CY-202|1180.00|A0000002|Generated",
                       "",
                       "|Total No of Items. 5|||5130.00||"};
    // INV2 in KTM is outside unit TVM; the Generated column stays empty for every newsprint row.
    QTest::newRow("newsprint: never Generated")
        << "0"
        << "441200001"
        << QStringList{"1|Kerala Newsprint Mills|01-Sep-2023|1234|1000.00|INV1|",
                       "2|Kerala Newsprint Mills|01-Sep-2024|5678|1000.00|INV1|", "",
                       "|Total No of Items. 2|||2000.00||"};
    // The heading text of the pending sheet, used as a supplier code, matches no bill and leaves
    // only the blank and zero rows.
    QTest::newRow("heading row handed over: nothing") << "2"
                                                      << "Ac Code" << QStringList{"", "|Total No of Items. 0|||0.00||"};
}

void TestBillReports::pendingInvoices()
{
    QFETCH(QString, type);
    QFETCH(QString, supplier);
    QFETCH(QStringList, rows);
    auto *w = openReport<frmrptFixedAssetInvoice>(QStringLiteral("frmrptFixedAssetInvoice"));
    w->SetValues("TVM", "Thiruvananthapuram", supplier, supplier.isEmpty() ? QString() : QStringLiteral("Kerala"),
                 type);
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    QCOMPARE(w->sheet()->CellText(3, 1), QStringLiteral("Pending Fixed Asset Bills As on 09-Dec-2026"));
    QCOMPARE(rowsOf(w, {1, 2, 3, 4, 5, 6, 7}), rows);
    // The databases are keys of the rows, never cells.
    QCOMPARE(w->sheet()->CellText(5, 8), QString());
}

void TestBillReports::chainBillsToDetailsToBillWindow()
{
    auto *bills = openReport<frmrptFABills>(QStringLiteral("frmrptFABills"));
    bills->findChild<DateBox *>("DtFrom")->setDate(QDate(2023, 4, 1));
    bills->findChild<DateBox *>("Dtto")->setDate(QDate(2025, 3, 31));
    // After the Show, rows 5 to 7 are Hindustan, Kerala and Old Paper, row 8 is blank and row 9 is
    // the total; rows 1, 4 and 10 are also clicked.
    bills->CmShow_Click();
    // Heading, empty and total rows open nothing.
    for (int r : {1, 4, 8, 9, 10})
        bills->sheet()->doubleClickCell(r, 2);
    QVERIFY(WindowRegistry::instance().instances(QStringLiteral("frmrptFixedAssetBillDetails")).isEmpty());
    // The dates and unit of the Show go with the supplier, not what the boxes hold since.
    bills->findChild<DateBox *>("DtFrom")->setDate(QDate(2026, 1, 1));
    // Double-clicking Kerala's row fills the details window with 441200001 and the From date of
    // the Show, 01-Apr-2023, not the 2026 date typed after it.
    bills->sheet()->doubleClickCell(6, 1);
    auto *details =
        WindowRegistry::instance().find<frmrptFixedAssetBillDetails>(QStringLiteral("frmrptFixedAssetBillDetails"));
    QVERIFY(details);
    QCOMPARE(details->findChild<LookupBox *>("TxSuppCode")->tag(), QStringLiteral("441200001"));
    QCOMPARE(details->findChild<LookupBox *>("TxSuppCode")->text(), QStringLiteral("Kerala Newsprint Mills"));
    QCOMPARE(details->findChild<DateBox *>("DtFrom")->date(), QDate(2023, 4, 1));
    QCOMPARE(rowsOf(details, {1, 6, 8}),
             (QStringList{"1|A0000001|vstores_2023", "2|A0000001|vstores_2024", "", ""})); // A0000003 lies in KTM
    // A second supplier reuses the one details window.
    bills->sheet()->doubleClickCell(7, 1);
    QCOMPARE(WindowRegistry::instance().instances(QStringLiteral("frmrptFixedAssetBillDetails")).size(), 1);
    QCOMPARE(details->findChild<LookupBox *>("TxSuppCode")->tag(), QStringLiteral("441200003"));
    // Payment lines, the empty row and the totals open nothing; a bill row
    // opens its bill from its own year.
    for (int r : {4, 6, 7, 8})
        details->sheet()->doubleClickCell(r, 3);
    QVERIFY(BillWindowStandIn::shown.isEmpty());
    details->sheet()->doubleClickCell(5, 3);
    QCOMPARE(BillWindowStandIn::shown,
             (QList<QPair<QString, QString>>{{QStringLiteral("A0000007"), QStringLiteral("vstores_2023")}}));
}

void TestBillReports::chainPendingToInvoicesToBillWindow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Handed>("opened");
    // Kerala's invoices are the undated A0000008 of 2023, then A0000001 of 2023 and A0000001 of
    // 2024; clicking rows 5 and 7 hands over the first and third.
    QTest::newRow("fixed assets") << 2 << Handed{{"A0000008", "vstores_2023"}, {"A0000001", "vstores_2024"}};
    QTest::newRow("newsprint opens no bill window") << 0 << Handed{};
}

void TestBillReports::chainPendingToInvoicesToBillWindow()
{
    QFETCH(int, type);
    QFETCH(Handed, opened);
    auto *pending = openReport<frmrptFAPendingBills>(QStringLiteral("frmrptFAPendingBills"));
    auto *list = pending->findChild<QComboBox *>("CbType");
    list->setCurrentIndex(type);
    pending->CmShow_Click();
    // The kind of the Show goes with the supplier, even after the list changed.
    list->setCurrentIndex(-1);
    // With fixed assets, Hindustan comes first, so Kerala is row 6; with newsprint, Kerala is
    // alone in row 5.
    const int kerala = type == 2 ? 6 : 5;
    QCOMPARE(pending->sheet()->CellText(kerala, 2), QStringLiteral("Kerala Newsprint Mills"));
    pending->sheet()->doubleClickCell(kerala, 2);
    auto *invoices =
        WindowRegistry::instance().find<frmrptFixedAssetInvoice>(QStringLiteral("frmrptFixedAssetInvoice"));
    QVERIFY(invoices);
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    QCOMPARE(invoices->findChild<QComboBox *>("CbType")->currentIndex(), type);
    QCOMPARE(invoices->findChild<LookupBox *>("TxSuppCode")->tag(), QStringLiteral("441200001"));
    // Title, heading, empty and total rows open nothing.
    const int t = invoices->rowCounter();
    for (int r : {1, 4, t - 1, t})
        invoices->sheet()->doubleClickCell(r, 2);
    invoices->sheet()->doubleClickCell(5, 2);
    invoices->sheet()->doubleClickCell(7, 4);
    QCOMPARE(BillWindowStandIn::shown, opened);
    // Each supplier's invoices open in a window of their own.
    pending->findChild<QComboBox *>("CbType")->setCurrentIndex(type);
    pending->sheet()->doubleClickCell(kerala, 2);
    QCOMPARE(WindowRegistry::instance().instances(QStringLiteral("frmrptFixedAssetInvoice")).size(), 2);
}

void TestBillReports::pendingInvoicesPrint()
{
    // Creates an empty file under this name in the program folder and marks it executable for its
    // owner before printing.
    QFile spooler(m_folder + "/didevadeduv");
    QVERIFY(spooler.open(QIODevice::WriteOnly));
    spooler.setPermissions(spooler.permissions() | QFileDevice::ExeOwner);
    spooler.close();
    auto *w = openReport<frmrptFixedAssetInvoice>(QStringLiteral("frmrptFixedAssetInvoice"));
    w->SetValues("TVM", "Thiruvananthapuram", "441200001", "Kerala Newsprint Mills", "0");
    w->CmPrint_Click();
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    // Printing must add exactly one entry to ui().started and write tb.prn into the program
    // folder.
    QCOMPARE(ui().started.size(), 1);
    QFile f(m_folder + "/tb.prn");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();

    const QByteArray rule(80, '-');
    // Field widths 10, 21, 21, 12 and 12 plus four single spaces make 80 columns, the width of
    // rule; leftJustified pads without cutting, so the 22-character "Kerala Newsprint Mills"
    // appears cut to 21 here, as the report must print it.
    auto line = [](const char *a, const char *b, const char *c, const char *d, const char *e) {
        return QByteArray(a).leftJustified(10) + ' ' + QByteArray(b).leftJustified(21) + ' '
            + QByteArray(c).leftJustified(21) + ' ' + QByteArray(d).rightJustified(12) + ' '
            + QByteArray(e).rightJustified(12);
    };
    // The invoice numbers print as they stand and take no part in any sum;
    // the count-and-total row is not printed.
    QList<QByteArray> expected{
        "\\E\\D" + QByteArray("01 - Thiruvananthapuram").leftJustified(40) + "\\e\\d",
        "\\E\\C" + QByteArray("Thiruvananthapuram").leftJustified(40) + "\\e\\c",
        "\\D\\C" + QByteArray("Pending Fixed Asset Bills As on 09-Dec-2026").leftJustified(136) + "\\d\\c",
        rule,
        "\\D" + line("Sl No", "Supplier", "Invoice Date", "Invoice No", "Amount") + "\\d",
        rule,
        line("1", "Kerala Newsprint Mill", "01-Sep-2023", "1234", "1000.00"),
        line("2", "Kerala Newsprint Mill", "01-Sep-2024", "5678", "1000.00"),
        rule,
        "",
        "",
        "",
        "",
        QByteArray(58, ' ') + "Circulation Manager   ",
    };
    // The page is padded with empty lines to 72, and each line ends in CR LF; the comparison is
    // byte for byte.
    while (expected.size() < 72)
        expected << "";
    QByteArray golden;
    for (const QByteArray &l : std::as_const(expected))
        golden += l + "\r\n";
    QCOMPARE(bytes, golden);
}

void TestBillReports::supplierLookupReadsCurrentAccounts()
{
    // The lookup returns its SQL and its bound values separately, and they are run here just as
    // the report would run them.
    const LookupQuery q = BillReportStore::current().supplierLookup(QStringLiteral("Mills"));
    RecordSet rs = gConnection.query(q.sql, q.values);
    QStringList names;
    while (rs.next())
        names << rs.text(1);
    // Company 01's supplier heads of the current accounts year; "O'Brien"-like
    // text is bound, never pasted.
    QCOMPARE(names, QStringList{"Kerala Newsprint Mills"});
    // The quote in "O'Brien" reaches the query only as a bound value, so the query runs and simply
    // finds no row instead of failing.
    const LookupQuery quote = BillReportStore::current().supplierLookup(QStringLiteral("O'Brien"));
    QCOMPARE(gConnection.query(quote.sql, quote.values).next(), false);
}

// QTEST_MAIN supplies main and the application object; the .moc include is needed because both
// Q_OBJECT classes are declared in this .cpp.
QTEST_MAIN(TestBillReports)
#include "tst_db_billreports.moc"
