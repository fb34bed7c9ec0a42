/*
 * Drives the fixed-asset bill window (frmFAInvoiceMaster) and FAInvoiceStore against a live
 * database holding two stores years, vstores_2023 and vstores_2024, as QtTest slots. Each test
 * starts in init(), which calls connectAndReset(), sets the clerk context and installs a
 * ScopedScriptedUi; that object queues the answers to questions and records the messages shown.
 * cleanup() unloads the registry's windows before it drops that script. The helpers open the
 * window through WindowRegistry, answer frmListView lists by scripting their search box, and fill
 * header boxes and grid cells directly. Stored rows are then read back with SQL and compared with
 * what the window showed. Several tests arrange windows in a TestWorkArea MDI area, or hand the
 * focus to another program on a real display, to check where the caret and any open cell end up.
 */
#include "AssetGrid.h"
#include "BillYears.h"
#include "DateBox.h"
#include "FAInvoiceStore.h"
#include "GridTestSupport.h"
#include "KeyboardSupport.h"
#include "PurchasesWindows.h"
#include "TestSupport.h"
#include "TextLengths.h"
#include "WorkAreaSupport.h"
#include "XServerInput.h"
#include "frmFAInvoiceMaster.h"
#include "ListWindow.h"
#include "frmListView.h"
#include "mdlVelmora.h"
#include <QMdiArea> // WindowRegistry.h reads the area inline
#include "WindowRegistry.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <atomic>
#include <future>
#include <thread>

// The fixed-asset bill window and its store on the real server, over the two
// stores years of the fixtures: a bill keyed in and saved, edited and loaded
// again; bills of the previous year opened as a report opens them; the year
// lock; finalising and the cheque mark acting on the shown bill only.
class TestFAInvoice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keyedInSavedAndLoadedAgain();
    void loadCurrentYearBill();
    void previousYearBillReadsBothYears();
    void firstYearWithoutPreviousDatabases();
    void chequeReceivedEnabled_data();
    void chequeReceivedEnabled();
    void chequeReceivedTouchesOnlyThatBill_data();
    void chequeReceivedTouchesOnlyThatBill();
    void chequeReceivedRechecksPayments();
    void chequeReceivedWaitsForAnotherStationsLock();
    void finalizeTouchesOnlyThatBill_data();
    void finalizeTouchesOnlyThatBill();
    void editKeepsLinesWithMissingMasters();
    void editRefusals_data();
    void editRefusals();
    void editOfBillFinalisedMeanwhile();
    void yearLock_data();
    void yearLock();
    void duplicateInvoiceNumber();
    void textsStopAtTheirColumns();
    void textBeyondItsColumnRefused_data();
    void textBeyondItsColumnRefused();
    void loadedTextsShownWhole();
    void enterChainRefusals_data();
    void enterChainRefusals();
    void saveChecks_data();
    void saveChecks();
    void newClearsTheChequeMark();
    void masterCodeOfTwoCompaniesShowsOnce();
    void paymentsBeyondTheDecimalRangeAreReported();
    void lineRule_data();
    void lineRule();
    void repeatedLineSavedWithoutEnter();
    void emptiedNameOfStoredLine();
    void savedTotalsAddUp_data();
    void savedTotalsAddUp();
    void storeRefusesWhatDoesNotAddUp_data();
    void storeRefusesWhatDoesNotAddUp();
    void newShowsZeroInEveryAmount();
    void drillDownToMissingBillClears();
    void scrollingHidesTheEditor();
    void brandChoiceCountsOnlyWithEnter_data();
    void brandChoiceCountsOnlyWithEnter();
    void ctrlARepeatsTheItem_data();
    void ctrlARepeatsTheItem();
    void cancelledNewReachesNoBillStoredElsewhere_data();
    void cancelledNewReachesNoBillStoredElsewhere();
    void itemChosenAfterCtrlAIsStored();
    void doubleClickOpensTheEditor();
    void longDescriptionKeepsTheBillInTheArea_data();
    void longDescriptionKeepsTheBillInTheArea();
    void anOpenCellOutlastsTheFrame_data();
    void anOpenCellOutlastsTheFrame();
    void anotherWindowInFrontKeepsTheOpenCell_data();
    void anotherWindowInFrontKeepsTheOpenCell();
    void leavingTheEntryClosesWhatWasLeftOpen_data();
    void leavingTheEntryClosesWhatWasLeftOpen();
    void aClickFromAnotherProgramGoesToTheBoxClicked_data();
    void aClickFromAnotherProgramGoesToTheBoxClicked();
    void aClickFromAnotherProgramEndsWhatWasLeftOpen_data();
    void aClickFromAnotherProgramEndsWhatWasLeftOpen();

private:
    // A new bill with its header filled, the grid empty.
    void startBill(const QString &invoiceNo = QStringLiteral("N1"));
    // Item|Item Code|Brand|Brand Code|Qty|Rate into a grid row.
    void putLine(int row, const QString &cells);
    // Opens the Invoice Date box, or line 1's Description or Warranty Upto
    // cell, and types `typed` there: after what a cell holds, over a date's
    // text. Nothing when the box does not take the focus.
    OpenCell typeLeftOpen(const QString &where, const QString &typed);
    // Counts current-year bills only. The refusal tests compare this count with 3, the number they
    // expect before anything new is stored, to show that a refused save added no header row.
    QString billCount() { return field("Select count(*) from vstores_2024.inv_asset"); }
    frmFAInvoiceMaster *open(const QString &code = QString(), const QString &db = QString());
    void pick(QWidget *target, const QString &search);
    // Returns the first field of the first row of sql, with values bound to its ? placeholders in
    // order. Most stored-value checks in the tests go through it, often with concat_ws so that one
    // string carries several columns.
    QString field(const QString &sql, const QVariantList &values = {}) { return GetFirstValue(sql, values); }
    QStringList lines(const QString &db, const QString &code);
    QStringList shown() const;

    // A fresh one is made in init() and dropped in cleanup(). ui.answers.enqueue() supplies the
    // reply to the next question the window asks, and ui.shown records each message box, which
    // shown() formats for comparison.
    std::unique_ptr<ScopedScriptedUi> m_scripted;
    // A QPointer, so it turns null once unloadAll() deletes the window. open() overwrites it with
    // each window it opens, so after a second open() the earlier window is no longer reachable
    // through it.
    QPointer<frmFAInvoiceMaster> m_w;
};

void TestFAInvoice::initTestCase()
{
    // Registration by class name is what lets WindowRegistry::open("frmFAInvoiceMaster") and
    // open("frmFAInvoice") further down create the bill window and the bill list. It is done once
    // for the whole run, not per test.
    registerPurchasesWindows();
}

void TestFAInvoice::init()
{
    // Many later checks assume each test meets the same starting rows: billCount() is expected to
    // be 3, and numbersetup's next code A0000004, before anything is saved.
    connectAndReset();
    setClerkContext();
    // Cleared so that a selection left by an earlier test cannot reach a window opened without a
    // code. keyedInSavedAndLoadedAgain sets these two globals itself, and
    // drillDownToMissingBillClears checks that gSelectedCode stays empty.
    gSelectedCode.clear();
    gSelectedDbName = DbName();
    // A new script per test, so answers left unused and messages recorded in one test never count
    // in the next one.
    m_scripted = std::make_unique<ScopedScriptedUi>();
}

void TestFAInvoice::cleanup()
{
    // Clears any list driver a test left set, so the next test's F1 opens a list that nobody
    // answers unless that test installs its own driver.
    frmListView::setTestDriver({});
    // The windows are unloaded while the scripted UI still exists; m_scripted is reset only
    // afterwards, so messages raised while windows close still meet the script.
    WindowRegistry::instance().unloadAll();
    m_scripted.reset();
}

frmFAInvoiceMaster *TestFAInvoice::open(const QString &code, const QString &db)
{
    // A null from the registry, or a widget of another class, makes qobject_cast give null; open()
    // then returns null and leaves m_w null.
    m_w = qobject_cast<frmFAInvoiceMaster *>(WindowRegistry::instance().open(QStringLiteral("frmFAInvoiceMaster")));
    if (!m_w)
        return nullptr;
    // The window is activated and waited for because the tests check hasFocus() and follow Enter
    // chains, and those depend on the window being the active one. A timeout only prints a
    // warning, so the test goes on and fails at its own checks.
    m_w->activateWindow();
    if (!QTest::qWaitForWindowActive(m_w))
        qWarning("bill window not active");
    // As a report opens a bill: by code and stores database.
    if (!code.isEmpty())
        QMetaObject::invokeMethod(m_w, "showRecord", Q_ARG(QString, code), Q_ARG(QString, db));
    // When a code was given, showRecord(code, db) has been invoked by name through the meta-object
    // system, so the window must keep it invokable with two QString parameters. An empty db loads
    // the current year's bill: open("A0000001") shows CY-201, while open("A0000001",
    // "vstores_2023") shows PY-100.
    return m_w;
}

void TestFAInvoice::pick(QWidget *target, const QString &search)
{
    // The driver runs on the list view that F1 opens. It types the search text into the list's
    // search box and presses Return, which takes the match into target. The lambda captures search
    // by value.
    frmListView::setTestDriver([search](frmListView &lv) {
        QTest::keyClicks(lv.searchBox(), search);
        QTest::keyClick(lv.searchBox(), Qt::Key_Return);
    });
    // F1 on the target is what opens the list, so the driver must already be set. The tests read
    // the chosen value right after this call, so the list has been answered and closed by the time
    // keyClick returns.
    QTest::keyClick(target, Qt::Key_F1);
    // Dropped at once, so a later F1 in the same test does not repeat this search.
    frmListView::setTestDriver({});
}

QStringList TestFAInvoice::lines(const QString &db, const QString &code)
{
    QStringList out;
    // Reads the lines of one bill from the stores year given. DbName(db).table() qualifies the
    // table with that database, so the vstores_2023 and vstores_2024 lines of the same code stay
    // apart. Each row becomes slno|item|brand|narration|warranty|qty|rate|amount|finalize, for
    // example 2|I0001|B0002|MINI||1.00|333.33|333.33|0, where a line without a warranty date gives
    // an empty field.
    RecordSet rs = gConnection.query(
        QStringLiteral("Select invtrans_slno, invtrans_item_code, invtrans_brand_code, invtrans_narration, "
                       "invtrans_war_date, invtrans_qty, invtrans_rate, invtrans_amount, invtrans_finalize from ")
            + DbName(db).table("inv_asset_trans") + QStringLiteral(" where invtrans_id=? order by invtrans_slno"),
        {code});
    while (rs.next()) {
        QStringList cells;
        // Nine matches the number of columns in the select list above; a column added there needs
        // this count raised too.
        for (int c = 0; c < 9; ++c)
            cells << rs.text(c);
        out << cells.join(u'|');
    }
    return out;
}

QStringList TestFAInvoice::shown() const
{
    QStringList out;
    // Each recorded message becomes its icon's prefix followed by its text: C: for critical, I:
    // for information, ?: for question and -: for any other icon. So the warranty question, shown
    // without the question icon, reads "-:Do You Want to Set the Warranty Date. ". Texts keep
    // their trailing blanks, and the expected strings match them blank for blank.
    for (const ShownMessage &m : m_scripted->ui.shown)
        out << QString::fromLatin1(m.icon == MsgIcon::Critical      ? "C:"
                                   : m.icon == MsgIcon::Information ? "I:"
                                   : m.icon == MsgIcon::Question    ? "?:"
                                                                    : "-:")
                + m.text;
    return out;
}

void TestFAInvoice::keyedInSavedAndLoadedAgain()
{
    // The clock is fixed at 20 Aug 2024 so that the default dates are known. The warranty date
    // proposed a year after the invoice date is then 20 Aug 2025.
    fixClock(QDateTime(QDate(2024, 8, 20), QTime(10, 0)));
    open();
    // New shows the next code from numbersetup without storing anything: A0000004 here. The save
    // keeps that code and moves numbersetup on to A0000005, as checked after the save.
    m_w->CmNew_Click();
    QCOMPARE(m_w->LbSerialNo->text(), QString("A0000004"));
    QCOMPARE(m_w->TxPreparedBy->text(), QString("clerk"));
    QVERIFY(m_w->TxInvoiceNo->hasFocus());
    // The number is typed with blanks around it; it is stored as INV-77, so the save trims it.
    QTest::keyClicks(m_w->TxInvoiceNo, " INV-77 ");
    QTest::keyClick(m_w->TxInvoiceNo, Qt::Key_Return);
    QVERIFY(m_w->TxPO->hasFocus());
    QTest::keyClicks(m_w->TxPO, "PO-9");
    QTest::keyClick(m_w->TxPO, Qt::Key_Return);
    QVERIFY(m_w->DtPO->hasFocus());
    // Return on each date box takes its default, the fixed clock's date, and moves on. The PO date
    // is stored as 2024-08-20.
    QTest::keyClick(m_w->DtPO, Qt::Key_Return);
    QTest::keyClick(m_w->DtInvoice, Qt::Key_Return);
    QTest::keyClick(m_w->DtReceipt, Qt::Key_Return);
    QVERIFY(m_w->TxSuppCode->hasFocus());
    // The supplier comes from the list: the pick fills the name, and the following Return moves
    // into the grid's editor.
    pick(m_w->TxSuppCode, "Kerala");
    QCOMPARE(m_w->TxSuppName->text(), QString("Kerala Newsprint Mills"));
    QTest::keyClick(m_w->TxSuppCode, Qt::Key_Return);

    QLineEdit *editor = m_w->grid()->editor();
    QVERIFY(editor->hasFocus());
    // Line 1: warranty set (a year after the invoice date); line 2: declined.
    for (int line = 1; line <= 2; ++line) {
        // Each line follows the grid's Enter chain: item from the list, brand from the list,
        // description, warranty date picker, quantity, then rate. The description is stored in
        // capitals, so "tower" becomes TOWER.
        pick(editor, "DESK");
        QTest::keyClick(editor, Qt::Key_Return);
        pick(editor, "Lon");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, line == 1 ? "tower" : "mini");
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(m_w->grid()->datePicker()->hasFocus());
        QCOMPARE(m_w->grid()->datePicker()->date(), QDate(2025, 8, 20));
        m_scripted->ui.answers.enqueue(line == 1 ? MsgAnswer::Yes : MsgAnswer::No);
        QTest::keyClick(m_w->grid()->datePicker(), Qt::Key_Return);
        QTest::keyClicks(editor, line == 1 ? "2" : "1");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, line == 1 ? "1500" : "333.33");
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Return on the empty third line leaves the grid for the freight box.
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(m_w->TxFreight->hasFocus());
    QTest::keyClicks(m_w->TxFreight, "50");
    QTest::keyClick(m_w->TxFreight, Qt::Key_Return);
    QTest::keyClicks(m_w->TxVat, "90");
    QTest::keyClick(m_w->TxVat, Qt::Key_Return);
    QTest::keyClicks(m_w->TxCess, "90");
    QTest::keyClick(m_w->TxCess, Qt::Key_Return);
    QTest::keyClicks(m_w->TxRoundOffPlus, "0.67");
    QTest::keyClick(m_w->TxRoundOffPlus, Qt::Key_Return);
    QVERIFY(m_w->TxRoundOffMinus->hasFocus());
    // Worked totals: 2 x 1500 + 1 x 333.33 = 3333.33 gross. Adding freight 50, VAT 90, cess 90 and
    // round-off plus 0.67 gives 3333.33 + 230 + 0.67 = 3564.00 as the grand total.
    QCOMPARE(m_w->TxTotal->text(), QString("3333.33"));
    QCOMPARE(m_w->TxGrandTotal->text(), QString("3564.00"));
    // Return on Round Off - moves the focus to the New button. In entry mode that button saves, so
    // the click that follows stores the bill.
    QTest::keyClick(m_w->TxRoundOffMinus, Qt::Key_Return);
    QVERIFY(m_w->newButton()->hasFocus());
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    // Only the two warranty questions were shown, so the save itself raised no message.
    QCOMPARE(shown(), (QStringList{"-:Do You Want to Set the Warranty Date. ", "-:Do You Want to Set the Warranty Date. "}));
    QVERIFY(!m_w->isEntering());
    QCOMPARE(m_w->LbSerialNo->text(), QString("A0000004"));
    QVERIFY(m_w->CmFinalize->isEnabled());

    // The header as stored: the trimmed invoice number, the PO date from the fixed clock, gross
    // 3333.33 and grand 3564.00, and neither the finalise mark nor the cheque mark set.
    QCOMPARE(field("Select concat_ws('|', inv_invoice_no, inv_po, inv_po_date, inv_supp_code, inv_total, "
                   "inv_grand_total, inv_finalize, inv_chq_rec, created_by) from vstores_2024.inv_asset where "
                   "inv_code='A0000004'"),
             QString("INV-77|PO-9|2024-08-20|441200001|3333.33|3564.00|0|0|2"));
    QCOMPARE(lines("vstores_2024", "A0000004"),
             (QStringList{"1|I0001|B0002|TOWER|2025-08-20|2.00|1500.00|3000.00|0",
                          "2|I0001|B0002|MINI||1.00|333.33|333.33|0"}));
    // numbersetup has moved past the saved code, so the next New gets A0000005.
    QCOMPARE(field("Select no_value from vstores_2024.numbersetup where no_id='INVA_01_TVM'"), QString("A0000005"));

    // Opened again from the list: the same bill, warranty dates as saved.
    WindowRegistry::instance().unloadAll();
    // No code is passed to open() this time. The test sets gSelectedCode and gSelectedDbName
    // beforehand and expects bill A0000004 on view afterwards, so the checks read reloaded fields,
    // not what was typed.
    gSelectedCode = QStringLiteral("A0000004");
    gSelectedDbName = gInvDbName;
    open();
    m_w->CmCancel_Click();
    QCOMPARE(m_w->TxInvoiceNo->text(), QString("INV-77"));
    QCOMPARE(m_w->TxPO->text(), QString("PO-9"));
    QCOMPARE(m_w->grid()->cell(1, AssetGrid::Warranty), QString("20-Aug-2025"));
    QCOMPARE(m_w->grid()->cell(2, AssetGrid::Warranty), QString());
    QCOMPARE(m_w->grid()->cell(2, AssetGrid::Description), QString("MINI"));
    QCOMPARE(m_w->TxGrandTotal->text(), QString("3564.00"));
    // Releases the fixed clock before the test ends.
    fixClock({});
}

void TestFAInvoice::loadCurrentYearBill()
{
    // No database is given, so the current year's A0000001 loads, not the previous year's bill of
    // the same code (PY-100).
    open(QStringLiteral("A0000001"));
    QCOMPARE(m_w->TxInvoiceNo->text(), QString("CY-201"));
    QCOMPARE(m_w->TxSuppName->text(), QString("Kerala Newsprint Mills"));
    QCOMPARE(m_w->DtPO->date(), QDate(2024, 6, 8));
    QCOMPARE(m_w->TxPreparedBy->text(), QString("clerk"));
    QCOMPARE(m_w->grid()->cell(1, AssetGrid::Warranty), QString("10-Jun-2025"));
    // The line whose brand has no master row is shown with the brand's code, and counts.
    QCOMPARE(m_w->grid()->cell(2, AssetGrid::ItemName), QString("DESKTOP COMPUTER"));
    QCOMPARE(m_w->grid()->cell(2, AssetGrid::Brand), QString("B0099"));
    QCOMPARE(m_w->grid()->cell(2, AssetGrid::Amount), QString("500.00"));
    QCOMPARE(m_w->TxGrandTotal->text(), QString("2360.00"));
    QCOMPARE(m_w->grid()->cell(2, AssetGrid::BrandCode), QString("B0099"));
    QCOMPARE(m_w->grid()->cell(2, AssetGrid::Warranty), QString());
    // Button state of this saved bill that is not finalised: Finalize on, Cheque Received off,
    // Cheque Details on.
    QVERIFY(m_w->CmFinalize->isEnabled());
    QVERIFY(m_w->LbFinalize->text().isEmpty());
    QVERIFY(!m_w->CmChqReceived->isEnabled());
    QVERIFY(m_w->CmChqDetails->isEnabled());
    // shownRecord() describes the stored bill on view. Its stores database is the one that Edit,
    // Finalize and Cheque Received act on.
    QVERIFY(m_w->shownRecord());
    QCOMPARE(m_w->shownRecord()->stores, gInvDbName);

    // A bill entered in another unit by a user who has no user row still loads.
    open(QStringLiteral("A0000003"));
    QCOMPARE(m_w->TxInvoiceNo->text(), QString("CY-203"));
    // With no user row for its author, Prepared By is left empty and the load still succeeds.
    QCOMPARE(m_w->TxPreparedBy->text(), QString());
    QCOMPARE(m_w->shownRecord()->unit, QString("KTM"));
}

void TestFAInvoice::previousYearBillReadsBothYears()
{
    // Opened by code and an explicit database, vstores_2023.
    open(QStringLiteral("A0000007"), QStringLiteral("vstores_2023"));
    QCOMPARE(m_w->TxInvoiceNo->text(), QString("PY-107"));
    // The supplier is a head of the previous accounts year only.
    QCOMPARE(m_w->TxSuppName->text(), QString("Old Paper Suppliers"));
    QCOMPARE(m_w->grid()->cell(1, AssetGrid::Description), QString("RACK 42U"));
    // A finalised bill: the label reads Finalized and Finalize is turned off.
    QCOMPARE(m_w->LbFinalize->text(), QString("Finalized"));
    QVERIFY(!m_w->CmFinalize->isEnabled());
    // 333.33 + 333.33 in its own year, 333.34 in this one, the cancelled 50.00 left out.
    QVERIFY(m_w->CmChqReceived->isEnabled());
    // loadRecord takes the bill's own database and the list of years whose payments count. With
    // both years, 333.33 + 333.33 + 333.34 = 1000.00, which equals the grand total, so Cheque
    // Received is on. The bill's own year alone gives only 666.66.
    const std::optional<FABill> bill =
        FAInvoiceStore::current().loadRecord(QStringLiteral("A0000007"), DbName(QStringLiteral("vstores_2023")),
                                             {gInvDbName, DbName(QStringLiteral("vstores_2023"))});
    QVERIFY(bill);
    QCOMPARE(bill->adjusted.toText(2), QString("1000.00"));
    QCOMPARE(bill->grandTotal.toText(2), QString("1000.00"));
    const std::optional<FABill> ownYearOnly = FAInvoiceStore::current().loadRecord(
        QStringLiteral("A0000007"), DbName(QStringLiteral("vstores_2023")), {DbName(QStringLiteral("vstores_2023"))});
    QCOMPARE(ownYearOnly->adjusted.toText(2), QString("666.66"));

    // The same code in the previous year is another bill.
    open(QStringLiteral("A0000001"), QStringLiteral("vstores_2023"));
    QCOMPARE(m_w->TxInvoiceNo->text(), QString("PY-100"));
    QCOMPARE(m_w->grid()->cell(1, AssetGrid::Description), QString("HESTRON LP-200"));
    QCOMPARE(m_w->grid()->cell(2, AssetGrid::ItemName), QString());
}

void TestFAInvoice::firstYearWithoutPreviousDatabases()
{
    // Both previous-year names are emptied, so billYearsFor() lists the current year alone.
    // Loading the bill and marking its cheque must then work without any previous database.
    gPrevInvDbName = DbName();
    gPrevAcDbName = DbName();
    QCOMPARE(billYearsFor(gInvDbName).size(), 1);
    open(QStringLiteral("A0000002"));
    QCOMPARE(m_w->TxInvoiceNo->text(), QString("CY-202"));
    QVERIFY(m_w->CmChqReceived->isEnabled());
    // Yes answers the confirmation, and the mark is stored as inv_chq_rec = 1.
    m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
    QTest::mouseClick(m_w->CmChqReceived, Qt::LeftButton);
    QCOMPARE(m_w->LbChq->text(), QString("Cheque Received"));
    QCOMPARE(field("Select inv_chq_rec from vstores_2024.inv_asset where inv_code='A0000002'"), QString("1"));
}

void TestFAInvoice::chequeReceivedEnabled_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("label");
    // Each row runs one SQL change before A0000002 is opened. With no change, its payments equal
    // its grand total and the button is on.
    QTest::newRow("payments equal the grand total") << "" << true << "";
    // A cancelled payment no longer counts, so the sum falls short and the button is off.
    QTest::newRow("one payment cancelled")
        << "Update vstores_2024.inv_asset_adjustbill set adjust_cancel_flag=1 where voucher_no='PV0011'" << false << "";
    // A bill already marked shows the label and keeps the button off.
    QTest::newRow("already marked") << "Update vstores_2024.inv_asset set inv_chq_rec=1 where inv_code='A0000002'"
                                    << false << "Cheque Received";
    // The comparison is exact: lowering one payment by a single cent turns the button off.
    QTest::newRow("a cent short")
        << "Update vstores_2024.inv_asset_adjustbill set adjust_amount=179.99 where voucher_no='PV0011'" << false << "";
}

void TestFAInvoice::chequeReceivedEnabled()
{
    QFETCH(QString, change);
    QFETCH(bool, enabled);
    QFETCH(QString, label);
    // The change runs before open(), so the window reads the changed state when it loads.
    if (!change.isEmpty())
        gConnection.execute(change);
    open(QStringLiteral("A0000002"));
    QCOMPARE(m_w->CmChqReceived->isEnabled(), enabled);
    QCOMPARE(m_w->LbChq->text(), label);
}

void TestFAInvoice::chequeReceivedTouchesOnlyThatBill_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("db");
    QTest::addColumn<QString>("marks"); // inv_chq_rec of 2023 A1, 2023 A7, 2024 A1, 2024 A2
    // The expected marks follow the order given in the column comment. For the previous-year
    // A0000007 only the second field becomes 1; for the current-year A0000002 only the fourth.
    // A0000001 stays 0 in both years.
    QTest::newRow("previous-year bill") << "A0000007" << "vstores_2023" << "0|1|0|0";
    QTest::newRow("current-year bill") << "A0000002" << "" << "0|0|0|1";
}

void TestFAInvoice::chequeReceivedTouchesOnlyThatBill()
{
    QFETCH(QString, code);
    QFETCH(QString, db);
    QFETCH(QString, marks);
    open(code, db);
    m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
    QTest::mouseClick(m_w->CmChqReceived, Qt::LeftButton);
    // One question is asked, with the question icon and gCompName as its title. Yes marks the bill
    // and the button turns off.
    QCOMPARE(shown(), QStringList{"?:Are you sure you Received The Cheque of This Invoice?"});
    QCOMPARE(m_scripted->ui.shown.first().title, gCompName);
    QCOMPARE(m_w->LbChq->text(), QString("Cheque Received"));
    QVERIFY(!m_w->CmChqReceived->isEnabled());
    // One query reads the mark of four bills across both years, so a change to any bill other than
    // the one on view would show up in the joined string.
    QCOMPARE(field("Select concat_ws('|', (Select inv_chq_rec from vstores_2023.inv_asset where inv_code='A0000001'), "
                   "(Select inv_chq_rec from vstores_2023.inv_asset where inv_code='A0000007'), "
                   "(Select inv_chq_rec from vstores_2024.inv_asset where inv_code='A0000001'), "
                   "(Select inv_chq_rec from vstores_2024.inv_asset where inv_code='A0000002'))"),
             marks);
}

void TestFAInvoice::chequeReceivedRechecksPayments()
{
    open(QStringLiteral("A0000002"));
    QVERIFY(m_w->CmChqReceived->isEnabled());
    // The accounts application cancels a payment while the bill is on view.
    gConnection.execute("Update vstores_2024.inv_asset_adjustbill set adjust_cancel_flag=1 where voucher_no='PV0010'");
    m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
    QTest::mouseClick(m_w->CmChqReceived, Qt::LeftButton);
    // There are two messages, the question and then a critical one: the payments are summed again
    // after Yes and no longer cover the grand total. The label stays empty and nothing is stored.
    QCOMPARE(shown().size(), 2);
    QCOMPARE(m_scripted->ui.shown.at(1).icon, MsgIcon::Critical);
    QVERIFY(m_w->LbChq->text().isEmpty());
    QCOMPARE(field("Select inv_chq_rec from vstores_2024.inv_asset where inv_code='A0000002'"), QString("0"));
}

void TestFAInvoice::chequeReceivedWaitsForAnotherStationsLock()
{
    open(QStringLiteral("A0000002"));
    QVERIFY(m_w->CmChqReceived->isEnabled());
    // This station gives up a wait for a row lock after a second, so its
    // first attempt surely meets the other station's lock.
    gConnection.execute(QStringLiteral("Set session innodb_lock_wait_timeout=1"));
    // This station's own connection, watched in the server's transaction list:
    // other test programs on the same server wait for locks of their own.
    const QString waiter = gConnection.firstValue(QStringLiteral("Select connection_id()"));
    std::promise<QString> holding; // the other station's error, empty once it holds the bill's row
    // done tells the other thread to stop polling and commit, and waitsSeen carries its count of
    // waits back. They are atomic because both threads use them.
    std::atomic<bool> done{false};
    std::atomic<int> waitsSeen{0};
    // Written only by the other thread and read after join(), which orders the write before the
    // read.
    QString stationError;
    // The other station runs on its own thread with its own Database, because a blocking row lock
    // needs two connections open at once. It begins a transaction and locks A0000002's header row
    // with select ... for update.
    std::thread station([&] {
        bool told = false;
        try {
            Database other(QStringLiteral("other-station"));
            openTestDatabase(other);
            other.begin();
            other.query(QStringLiteral("Select inv_code from vstores_2024.inv_asset where inv_code='A0000002' "
                                       "for update"));
            // Tells the main thread that the lock is held. told keeps the catch block from setting
            // the promise a second time, which std::promise would refuse by throwing.
            holding.set_value(QString());
            told = true;
            // Held until this station has waited in vain once and waits again:
            // two waits of its connection, told apart by when each began.
            QSet<QString> waits;
            // Polls INNODB_TRX for this station's connection in LOCK WAIT. Each distinct
            // trx_wait_started value is one wait, so two values mean the first wait timed out
            // after a second and a second wait began. The loop also ends as soon as done is set.
            while (!done && waits.size() < 2) {
                const QString began = other.firstValue(
                    QStringLiteral("Select trx_wait_started from information_schema.INNODB_TRX "
                                   "where trx_mysql_thread_id=? and trx_state='LOCK WAIT'"),
                    {waiter});
                if (!began.isEmpty())
                    waits.insert(began);
                // The server refreshes that list only when it was not read
                // for a tenth of a second; the wait lasts a whole second.
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
            waitsSeen = int(waits.size());
            // The commit releases the row lock, letting the waiting update through on its second
            // try.
            other.commit();
        } catch (const DbError &e) {
            stationError = e.serverText();
            if (!told)
                holding.set_value(e.serverText());
        }
    });
    // The guard stops and joins the thread on every way out of the test, including a failed
    // QCOMPARE that returns early. Destroying a std::thread that is still joinable would call
    // std::terminate.
    const auto release = qScopeGuard([&] {
        done = true;
        if (station.joinable())
            station.join();
    });
    // Blocks until the other station holds the lock. If it could not take the lock, the value is
    // its server error text and the comparison fails.
    QCOMPARE(holding.get_future().get(), QString());

    m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
    // The click blocks the main thread. Its update waits on the locked row, gives up after a
    // second, and is tried again while the other station still holds the row; the station commits
    // once it has seen the second wait.
    QTest::mouseClick(m_w->CmChqReceived, Qt::LeftButton);
    QCOMPARE(shown(), QStringList{"?:Are you sure you Received The Cheque of This Invoice?"});
    QCOMPARE(m_w->LbChq->text(), QString("Cheque Received"));
    QVERIFY(!m_w->CmChqReceived->isEnabled());
    QCOMPARE(field("Select inv_chq_rec from vstores_2024.inv_asset where inv_code='A0000002'"), QString("1"));
    // Stopped and joined here, so stationError and waitsSeen are read after the thread has ended;
    // the guard later finds the thread no longer joinable.
    done = true;
    station.join();
    QCOMPARE(stationError, QString());
    // The mark went in on the second try, after this station had waited twice.
    QCOMPARE(int(waitsSeen), 2);
}

void TestFAInvoice::finalizeTouchesOnlyThatBill_data()
{
    QTest::addColumn<QString>("db");
    QTest::addColumn<QString>("marks"); // header and line marks of 2023 A1, then of 2024 A1
    // The marks read as: 2023 header, max over the 2023 lines, 2024 header, then min and max over
    // the 2024 lines. Finalising the 2023 bill gives 1|1 there and leaves 0|0|0 for 2024.
    QTest::newRow("previous-year bill of a shared code") << "vstores_2023" << "1|1|0|0|0";
    QTest::newRow("current-year bill of a shared code") << "" << "0|0|1|1|1";
}

void TestFAInvoice::finalizeTouchesOnlyThatBill()
{
    QFETCH(QString, db);
    QFETCH(QString, marks);
    open(QStringLiteral("A0000001"), db);
    m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
    QTest::mouseClick(m_w->CmFinalize, Qt::LeftButton);
    QCOMPARE(m_w->LbFinalize->text(), QString("Finalized"));
    QVERIFY(!m_w->CmFinalize->isEnabled());
    // min and max over the 2024 lines show that every line of the current-year bill was marked,
    // not just one; the 2023 max shows whether any line of the other bill was touched.
    QCOMPARE(field("Select concat_ws('|', (Select inv_finalize from vstores_2023.inv_asset where inv_code='A0000001'), "
                   "(Select max(invtrans_finalize) from vstores_2023.inv_asset_trans where invtrans_id='A0000001'), "
                   "(Select inv_finalize from vstores_2024.inv_asset where inv_code='A0000001'), "
                   "(Select min(invtrans_finalize) from vstores_2024.inv_asset_trans where invtrans_id='A0000001'), "
                   "(Select max(invtrans_finalize) from vstores_2024.inv_asset_trans where invtrans_id='A0000001'))"),
             marks);
}

void TestFAInvoice::editKeepsLinesWithMissingMasters()
{
    open(QStringLiteral("A0000001"));
    QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
    QVERIFY(m_w->editMode());
    // The boxes are set directly, without the Enter chain. The PO number with blanks around it is
    // stored trimmed, as PO-201A.
    m_w->TxNarration->setText(QStringLiteral("Office computers, second floor"));
    m_w->TxPO->setText(QStringLiteral(" PO-201A "));
    // New in edit mode saves the edit; no message is shown and the window leaves entry mode.
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{});
    QVERIFY(!m_w->isEntering());
    // The edit records modified_by and keeps the grand total at 2360.00.
    QCOMPARE(field("Select concat_ws('|', inv_narration, inv_po, modified_by, inv_grand_total) from "
                   "vstores_2024.inv_asset where inv_code='A0000001'"),
             QString("Office computers, second floor|PO-201A|2|2360.00"));
    QCOMPARE(lines("vstores_2024", "A0000001"),
             (QStringList{"1|I0001|B0002|TARVEN TOWER 500|2025-06-10|1.00|1500.00|1500.00|0",
                          "2|I0001|B0099|UPS||2.00|250.00|500.00|0"}));
    // The previous year's bill of the same code is untouched.
    QCOMPARE(field("Select inv_narration from vstores_2023.inv_asset where inv_code='A0000001'"), QString("Old printer"));
}

void TestFAInvoice::editRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("db");
    QTest::addColumn<QString>("message");
    QTest::newRow("a bill of another year")
        << "A0000007" << "vstores_2023" << "C:You Are Not Allowed to Modify the Data of this Financial Year.   ";
    // A bill of another unit (KTM), no bill on view, and a code stored nowhere all get the same
    // message about the invoice not being saved in this unit.
    QTest::newRow("a bill of another unit") << "A0000003" << "" << "C:This Invoice Is Not Saved in This Unit.   ";
    QTest::newRow("a finalised bill") << "A0000002" << "" << "C:You Cannot Edit Finalized Invoice.   ";
    // With an empty code, open() loads no record, so Edit has no stored bill to act on.
    QTest::newRow("no bill shown") << "" << "" << "C:This Invoice Is Not Saved in This Unit.   ";
    QTest::newRow("a code stored nowhere") << "A0000099" << "" << "C:This Invoice Is Not Saved in This Unit.   ";
}

void TestFAInvoice::editRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, db);
    QFETCH(QString, message);
    open(code, db);
    // Each refusal is a single critical message, and the window does not enter entry mode.
    QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{message});
    QVERIFY(!m_w->isEntering());
}

void TestFAInvoice::editOfBillFinalisedMeanwhile()
{
    open(QStringLiteral("A0000001"));
    QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
    QVERIFY(m_w->editMode());
    // The bill is finalised from outside after Edit began. The save reads the flag again, refuses,
    // stays in edit mode and leaves the stored narration unchanged.
    gConnection.execute("Update vstores_2024.inv_asset set inv_finalize=1 where inv_code='A0000001'");
    m_w->TxNarration->setText(QStringLiteral("changed"));
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{"C:You Cannot Edit Finalized Invoice.   "});
    QVERIFY(m_w->editMode());
    QCOMPARE(field("Select inv_narration from vstores_2024.inv_asset where inv_code='A0000001'"),
             QString("Office computers"));
}

void TestFAInvoice::yearLock_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("New") << "new";
    QTest::newRow("Edit") << "edit";
    QTest::newRow("Save") << "save";
}

void TestFAInvoice::yearLock()
{
    QFETCH(QString, command);
    open(QStringLiteral("A0000001"));
    // For the Save row, Edit is clicked while the year is still open, so the lock meets the save
    // rather than the edit.
    if (command == "save")
        QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
    // With gInvDefault false the year is locked. New and Edit are refused at once; Save, clicked
    // in edit mode, is refused and leaves the entry open.
    gInvDefault = false;
    QTest::mouseClick(command == "edit" ? m_w->editButton() : m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{"C:You Are Not Allowed to Modify the Data of this Financial Year.   "});
    QCOMPARE(m_w->isEntering(), command == "save");
    // The bill on view is unchanged: its code still shows.
    QCOMPARE(m_w->LbSerialNo->text(), QString("A0000001"));
    // Finalising is not locked.
    m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
    m_w->CmFinalize_Click();
    QCOMPARE(field("Select inv_finalize from vstores_2024.inv_asset where inv_code='A0000001'"), QString("1"));
}

void TestFAInvoice::duplicateInvoiceNumber()
{
    open();
    m_w->CmNew_Click();
    // A number of the KTM bill, with blanks around it.
    m_w->TxInvoiceNo->setText(QStringLiteral(" CY-203 "));
    m_w->TxPO->setText(QStringLiteral("PO-1"));
    // The supplier is set as though chosen from the list; a code typed alone would leave the name
    // empty (see enterChainRefusals).
    m_w->TxSuppCode->setChoice(QStringLiteral("441200001"), QStringLiteral("441200001"));
    m_w->TxSuppName->setText(QStringLiteral("Kerala Newsprint Mills"));
    // The line goes straight into the grid cells, bypassing the Enter chain.
    m_w->grid()->setCell(1, AssetGrid::ItemName, QStringLiteral("DESKTOP COMPUTER"));
    m_w->grid()->setCell(1, AssetGrid::ItemCode, QStringLiteral("I0001"));
    m_w->grid()->setCell(1, AssetGrid::Brand, QStringLiteral("LONTRIX"));
    m_w->grid()->setCell(1, AssetGrid::BrandCode, QStringLiteral("B0002"));
    m_w->grid()->setCell(1, AssetGrid::Qty, QStringLiteral("1.00"));
    m_w->grid()->setCell(1, AssetGrid::Rate, QStringLiteral("10.00"));
    m_w->TxFreight->setText(QStringLiteral("1"));
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    // After trimming, the number equals CY-203, the number of the other unit's bill, and the save
    // is refused. The message is informational, the entry stays open and numbersetup does not
    // advance.
    QCOMPARE(shown(), QStringList{"I:The Same Invoice Number Already Exists.   "});
    QVERIFY(m_w->isEntering());
    QCOMPARE(field("Select no_value from vstores_2024.numbersetup where no_id='INVA_01_TVM'"), QString("A0000004"));
    m_w->TxInvoiceNo->setText(QStringLiteral("CY-299"));
    m_scripted->ui.shown.clear();
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{});
    // With a new number the bill saves under A0000004, the code New read, with its one line.
    QCOMPARE(field("Select count(*) from vstores_2024.inv_asset_trans where invtrans_id='A0000004'"), QString("1"));
}

void TestFAInvoice::textsStopAtTheirColumns()
{
    // The invoice number starts empty, so the 100 nines typed next are the box's whole text.
    startBill(QString());
    QTest::keyClicks(m_w->TxInvoiceNo, QString(100, u'9'));
    m_w->TxPO->clear();
    QTest::keyClicks(m_w->TxPO, QString(100, u'P'));
    QTest::keyClicks(m_w->TxNarration, QString(300, u'n'));
    // Typing stops at each column's size whatever is typed beyond it: 60 characters for the
    // invoice and PO numbers, 250 for the narration.
    QCOMPARE(m_w->TxInvoiceNo->text(), QString(60, u'9'));
    QCOMPARE(m_w->TxPO->text(), QString(60, u'P'));
    QCOMPARE(m_w->TxNarration->text(), QString(250, u'n'));
    putLine(1, QStringLiteral("DESKTOP COMPUTER|I0001|LONTRIX|B0002|1|100"));
    ItemGrid *g = m_w->grid();
    // CurRow and CurCol choose the cell and MoveEditor opens the editor on it; several tests open
    // a cell this way.
    g->CurRow = 1;
    g->CurCol = AssetGrid::Description;
    g->MoveEditor();
    QTest::keyClicks(g->editor(), QString(300, u'd'));
    QCOMPARE(g->editor()->text(), QString(250, u'd'));
    QTest::keyClick(g->editor(), Qt::Key_Return);
    // Enter stores the description in capitals: 250 lowercase d become 250 D.
    QCOMPARE(g->cell(1, AssetGrid::Description), QString(250, u'D'));

    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{});
    QVERIFY(!m_w->isEntering());
    const QString code = m_w->LbSerialNo->text();
    // Stored exactly as shown, with nothing cut or padded.
    QCOMPARE(field("Select concat_ws('|', inv_invoice_no, inv_po, inv_narration) from vstores_2024.inv_asset "
                   "where inv_code=?",
                   {code}),
             QStringList({m_w->TxInvoiceNo->text(), m_w->TxPO->text(), m_w->TxNarration->text()}).join(u'|'));
    QCOMPARE(field("Select invtrans_narration from vstores_2024.inv_asset_trans where invtrans_id=?", {code}),
             g->cell(1, AssetGrid::Description));
}

void TestFAInvoice::textBeyondItsColumnRefused_data()
{
    QTest::addColumn<QString>("code"); // empty: a new bill; else that stored bill edited
    QTest::addColumn<QString>("box");  // a box, or the first line's description cell
    QTest::addColumn<QString>("text");
    // As if the box or cell had no limit of its own.
    QTest::newRow("invoice number of a new bill") << ""
                                                  << "TxInvoiceNo" << QString(61, u'9');
    QTest::newRow("P.O number of an edit") << "A0000001"
                                           << "TxPO" << QString(61, u'P');
    QTest::newRow("narration of a new bill") << ""
                                             << "TxNarration" << QString(251, u'n');
    QTest::newRow("description of an edit") << "A0000001"
                                            << "Description" << QString(251, u'D');
    // Typed into the editor within its limit, the description grows in capitals.
    QTest::newRow("description longer in capitals") << ""
                                                    << "editor" << QString(249, u'd') + QChar(0xDF);
}

void TestFAInvoice::textBeyondItsColumnRefused()
{
    QFETCH(QString, code);
    QFETCH(QString, box);
    QFETCH(QString, text);
    // stored joins the bill count, A0000001's header texts, numbersetup's next code and A0000001's
    // lines, so one comparison shows that a refusal stored nothing anywhere.
    const auto stored = [this] {
        return field("Select concat_ws('|', (Select count(*) from vstores_2024.inv_asset), "
                     "(Select concat_ws(',', inv_invoice_no, inv_po, inv_narration) from vstores_2024.inv_asset "
                     "where inv_code='A0000001'), "
                     "(Select no_value from vstores_2024.numbersetup where no_id='INVA_01_TVM'))")
            + lines(QStringLiteral("vstores_2024"), QStringLiteral("A0000001")).join(u';');
    };
    const QString before = stored();
    // An empty code starts a new bill with one whole line; otherwise the stored A0000001 is put
    // into edit mode.
    if (code.isEmpty()) {
        startBill(QStringLiteral("LONG-1"));
        putLine(1, QStringLiteral("DESKTOP COMPUTER|I0001|LONTRIX|B0002|1|100"));
    } else {
        open(code);
        QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
        QVERIFY(m_w->editMode());
    }
    ItemGrid *g = m_w->grid();
    // The editor case ends in this branch: Enter on the cell is refused, and no save is tried.
    if (box == QStringLiteral("editor")) {
        g->CurRow = 1;
        g->CurCol = AssetGrid::Description;
        g->MoveEditor();
        g->editor()->setText(text);
        // Enter refuses it: the cell would not fit in capitals. The editor keeps the text.
        QTest::keyClick(g->editor(), Qt::Key_Return);
        // kTextTooLong is shown as information. The cell stays empty while the editor keeps the
        // text and the focus, so the clerk can shorten it.
        QCOMPARE(shown(), QStringList{"I:" + kTextTooLong});
        QCOMPARE(g->cell(1, AssetGrid::Description), QString());
        QCOMPARE(g->editor()->text(), text);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g->editor()));
        QCOMPARE(stored(), before);
        return;
    } else if (box == QStringLiteral("Description")) {
        g->setCell(1, AssetGrid::Description, text);
    } else {
        auto *b = m_w->findChild<QLineEdit *>(box);
        b->setText(text);
    }
    m_scripted->ui.shown.clear();
    // New in entry or edit mode tries to save. It is refused with the same message, and the entry
    // stays open.
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{"I:" + kTextTooLong});
    QVERIFY(m_w->isEntering());
    QCOMPARE(stored(), before);
}

void TestFAInvoice::loadedTextsShownWhole()
{
    // Another program stored narrations of 246 characters, six of them emoji:
    // 252 UTF-16 units in columns of 250 characters.
    QString emoji;
    // Six emoji alternating between two kinds, each two UTF-16 units. So 240 + 6 = 246 characters,
    // but 240 + 12 = 252 units.
    for (int i = 0; i < 6; ++i)
        emoji += QString::fromUtf8(i % 2 ? "\U0001F4F0" : "\U0001F600");
    const QString narration = QString(240, u'n') + emoji;
    const QString description = QString(240, u'D') + emoji;
    // Written by SQL, as another program would write it, so no limit of the window applies.
    gConnection.execute("Update vstores_2024.inv_asset set inv_narration=? where inv_code='A0000001'", {narration});
    gConnection.execute("Update vstores_2024.inv_asset_trans set invtrans_narration=? "
                        "where invtrans_id='A0000001' and invtrans_slno=1",
                        {description});
    open(QStringLiteral("A0000001"));
    // All 252 units show: the boxes count characters, not UTF-16 units.
    QCOMPARE(m_w->TxNarration->text(), narration);
    ItemGrid *g = m_w->grid();
    QCOMPARE(g->cell(1, AssetGrid::Description), description);

    // An edit of something else stores both whole, the editor having visited the line.
    QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
    QVERIFY(m_w->editMode());
    g->CurRow = 1;
    g->CurCol = AssetGrid::Description;
    g->MoveEditor();
    QCOMPARE(g->editor()->text(), description);
    // Enter on the unchanged description keeps it whole: its letters are already capitals, and the
    // emoji have no case.
    QTest::keyClick(g->editor(), Qt::Key_Return);
    QCOMPARE(g->cell(1, AssetGrid::Description), description);
    // Only the freight changes, to 75; the save must still write the narration and the description
    // back unchanged.
    m_w->TxFreight->setFocus();
    m_w->TxFreight->selectAll();
    QTest::keyClicks(m_w->TxFreight, QStringLiteral("75"));
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{});
    QVERIFY(!m_w->isEntering());
    QCOMPARE(field("Select concat_ws('|', inv_narration, inv_freight) from vstores_2024.inv_asset "
                   "where inv_code='A0000001'"),
             narration + QStringLiteral("|75.00"));
    QCOMPARE(lines("vstores_2024", "A0000001").value(0).section(u'|', 3, 3), description);

    // Typing stops at the column's 250 characters, the emoji each counted once.
    QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
    QVERIFY(m_w->editMode());
    m_w->TxNarration->setFocus();
    m_w->TxNarration->end(false);
    // 246 characters plus wxyz reach 250, so the ! is refused.
    QTest::keyClicks(m_w->TxNarration, QStringLiteral("wxyz!"));
    QCOMPARE(m_w->TxNarration->text(), narration + QStringLiteral("wxyz"));
}

void TestFAInvoice::enterChainRefusals_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: the focus moves on
    QTest::addColumn<QString>("next");
    // When message is set it is expected as a critical message with the focus kept; otherwise next
    // names the box that takes the focus.
    QTest::newRow("empty invoice number") << "TxInvoiceNo" << "" << "Please Enter the Invoice Number.    " << "";
    // A single blank passes Enter, unlike an empty box.
    QTest::newRow("blank invoice number passes") << "TxInvoiceNo" << " " << "" << "TxPO";
    QTest::newRow("empty supplier code") << "TxSuppCode" << "" << "Please Select The Supplier Name.   " << "";
    // A typed supplier code passes Enter and moves on to TxMove, but the supplier name stays
    // empty, as the last check of the test shows.
    QTest::newRow("a typed supplier code opens the grid") << "TxSuppCode" << "4412" << "" << "TxMove";
    // Round Off + needs no value: an empty box passes on to Round Off -.
    QTest::newRow("Round Off + to Round Off -") << "TxRoundOffPlus" << "" << "" << "TxRoundOffMinus";
}

void TestFAInvoice::enterChainRefusals()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, next);
    open();
    m_w->CmNew_Click();
    auto *from = m_w->findChild<QLineEdit *>(box);
    QVERIFY(from);
    // The box gets the focus and its text first, so Return reaches its Enter handling with that
    // content.
    from->setFocus();
    from->setText(typed);
    QTest::keyClick(from, Qt::Key_Return);
    if (message.isEmpty()) {
        QCOMPARE(shown(), QStringList{});
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    } else {
        QCOMPARE(shown(), QStringList{"C:" + message});
        QVERIFY(from->hasFocus());
    }
    // A typed supplier code is no choice: its name stays empty.
    QVERIFY(m_w->TxSuppName->text().isEmpty());
}

void TestFAInvoice::saveChecks_data()
{
    QTest::addColumn<QString>("invoiceNo");
    QTest::addColumn<QString>("po");
    QTest::addColumn<bool>("supplier");
    QTest::addColumn<QString>("roundPlus");
    QTest::addColumn<QString>("roundMinus");
    QTest::addColumn<QString>("message"); // empty: saved
    // Each row changes one thing of an otherwise valid bill that has one line of 1 x 100.00; an
    // empty message means the save goes through.
    QTest::newRow("no invoice number") << "" << "P" << true << "0" << "0" << "Please Enter a Invoice Number.   ";
    QTest::newRow("blank purchase order") << "N1" << "  " << true << "0" << "0"
                                          << "Please Enter the Purchase Order Number.   ";
    QTest::newRow("no supplier") << "N1" << "P" << false << "0" << "0" << "Please Select the Supplier.   ";
    QTest::newRow("round off + above 10") << "N1" << "P" << true << "10.01" << "0"
                                          << "You Are allowed to Round Off Upto Rs 10 Only  ";
    // The limit of 10 is inclusive: 10 passes, 10.01 is refused.
    QTest::newRow("round off + of 10 passes") << "N1" << "P" << true << "10" << "0" << "";
    // A grand total saved with a round-off the window refused would not add up.
    QTest::newRow("round off - above 10") << "N1" << "P" << true << "0" << "12"
                                          << "You Are allowed to Round Off Upto Rs 10 Only  ";
    QTest::newRow("round off - of 10 passes") << "N1" << "P" << true << "0" << "10" << "";
}

void TestFAInvoice::saveChecks()
{
    QFETCH(QString, invoiceNo);
    QFETCH(QString, po);
    QFETCH(bool, supplier);
    QFETCH(QString, roundPlus);
    QFETCH(QString, roundMinus);
    QFETCH(QString, message);
    open();
    m_w->CmNew_Click();
    m_w->TxInvoiceNo->setText(invoiceNo);
    m_w->TxPO->setText(po);
    if (supplier) {
        m_w->TxSuppCode->setChoice(QStringLiteral("441200001"), QStringLiteral("441200001"));
        m_w->TxSuppName->setText(QStringLiteral("Kerala Newsprint Mills"));
    }
    m_w->grid()->setCell(1, AssetGrid::ItemName, QStringLiteral("DESKTOP COMPUTER"));
    m_w->grid()->setCell(1, AssetGrid::ItemCode, QStringLiteral("I0001"));
    m_w->grid()->setCell(1, AssetGrid::Brand, QStringLiteral("LONTRIX"));
    m_w->grid()->setCell(1, AssetGrid::BrandCode, QStringLiteral("B0002"));
    m_w->grid()->setCell(1, AssetGrid::Qty, QStringLiteral("1.00"));
    m_w->grid()->setCell(1, AssetGrid::Rate, QStringLiteral("100.00"));
    m_w->TxRoundOffPlus->setText(roundPlus);
    m_w->TxRoundOffMinus->setText(roundMinus);
    // Cleared so that only messages raised by the save are compared.
    m_scripted->ui.shown.clear();
    // Taken before the click, to show that a refused round-off never entered the grand total on
    // view.
    const QString grandBefore = m_w->TxGrandTotal->text();
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    if (message.isEmpty()) {
        QCOMPARE(shown(), QStringList{});
        QVERIFY(!m_w->isEntering());
    } else {
        // A refused round-off stays out of the grand total on view.
        QCOMPARE(m_w->TxGrandTotal->text(), grandBefore);
        QCOMPARE(shown(), QStringList{"C:" + message});
        QVERIFY(m_w->isEntering());
        // A refused save adds no header row, so the current year still holds its three bills.
        QCOMPARE(field("Select count(*) from vstores_2024.inv_asset"), QString("3"));
        // When Round Off - is over 10, the refusal puts the caret back in that box.
        if (Decimal::fromText(roundMinus) > Decimal::fromInt(10))
            QVERIFY(m_w->TxRoundOffMinus->hasFocus());
    }
}

void TestFAInvoice::newClearsTheChequeMark()
{
    // The bill is marked first, so the label reads Cheque Received before New.
    gConnection.execute("Update vstores_2024.inv_asset set inv_chq_rec=1 where inv_code='A0000002'");
    open(QStringLiteral("A0000002"));
    QCOMPARE(m_w->LbChq->text(), QString("Cheque Received"));
    m_w->CmNew_Click();
    // New clears the label and turns off Cheque Received and Finalize; a null shownRecord() means
    // no stored bill is on view.
    QVERIFY(m_w->LbChq->text().isEmpty());
    QVERIFY(!m_w->CmChqReceived->isEnabled());
    QVERIFY(!m_w->CmFinalize->isEnabled());
    QVERIFY(!m_w->shownRecord());
    // Cancel after New: the unsaved code is on view but is no stored bill.
    m_w->CmCancel_Click();
    m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
    // With Yes queued for the question, Cheque Received finds no stored bill for the code on view
    // and ends with the critical not-saved message.
    m_w->CmChqReceived_Click();
    QCOMPARE(shown().last(), QString("C:This Invoice Is Not Saved in This Unit.   "));
}

void TestFAInvoice::masterCodeOfTwoCompaniesShowsOnce()
{
    // Adds an item row with code I0001 and a brand row with code B0002 under other comp_code
    // values. The window must keep the names of the original rows and still show two lines, so
    // this bill's lookups take neither added row and duplicate no line.
    gConnection.execute("Insert into vstores_2024.inv_itemmaster (unit_code, comp_code, item_code, item_name, item_type) "
                        "values ('TVM', '02', 'I0001', 'PRESS COMPUTER', 0)");
    gConnection.execute("Insert into vstores_2024.inv_brandmaster (unit_code, comp_code, brand_code, brand_name, "
                        "brand_group) values ('TVM', '00', 'B0002', 'AAA BRAND', 1)");
    open(QStringLiteral("A0000001"));
    QCOMPARE(m_w->grid()->cell(1, AssetGrid::ItemName), QString("DESKTOP COMPUTER"));
    QCOMPARE(m_w->grid()->cell(1, AssetGrid::Brand), QString("Lontrix"));
    QCOMPARE(m_w->grid()->filledRows(), 2);
}

void TestFAInvoice::paymentsBeyondTheDecimalRangeAreReported()
{
    // The accounts application's column holds more than the program's decimals reach.
    gConnection.execute("Insert into vstores_2024.inv_asset_adjustbill (inv_no, voucher_no, adjust_amount) "
                        "values ('A0000002', 'PV0099', 99999999999999.99)");
    open(QStringLiteral("A0000002"));
    // The load reports Decimal's overflow message and shows no bill instead of a wrong sum, and
    // Cheque Received stays off.
    QCOMPARE(shown(), QStringList{"C:" + Decimal::overflowMessage()});
    QVERIFY(!m_w->shownRecord());
    QVERIFY(!m_w->CmChqReceived->isEnabled());
}

void TestFAInvoice::startBill(const QString &invoiceNo)
{
    // Opens the window, starts New and fills the header so that a save needs only lines: PO "P"
    // and the supplier set as though chosen. An empty invoiceNo lets a test type its own number.
    open();
    m_w->CmNew_Click();
    m_w->TxInvoiceNo->setText(invoiceNo);
    m_w->TxPO->setText(QStringLiteral("P"));
    m_w->TxSuppCode->setChoice(QStringLiteral("441200001"), QStringLiteral("441200001"));
    m_w->TxSuppName->setText(QStringLiteral("Kerala Newsprint Mills"));
}

void TestFAInvoice::putLine(int row, const QString &cells)
{
    // Split on '|'. Empty fields set empty cells, and a shorter string fills only the first
    // columns: DESKTOP COMPUTER|I0001|LONTRIX|B0002 leaves Qty and Rate untouched.
    const QStringList c = cells.split(u'|');
    const int columns[] = {AssetGrid::ItemName, AssetGrid::ItemCode, AssetGrid::Brand,
                           AssetGrid::BrandCode, AssetGrid::Qty, AssetGrid::Rate};
    // At most six fields are used, matching columns[]; any further fields are ignored.
    for (int i = 0; i < c.size() && i < 6; ++i)
        m_w->grid()->setCell(row, columns[i], c.at(i));
}

OpenCell TestFAInvoice::typeLeftOpen(const QString &where, const QString &typed)
{
    ItemGrid *g = m_w->grid();
    // Starts as the Invoice Date box with its inner line edit; the grid branch below replaces it
    // with the cell's open part.
    OpenCell open{m_w->DtInvoice, m_w->DtInvoice->findChild<QLineEdit *>()};
    if (where == QLatin1String("Invoice Date")) {
        // A real click, so the date box takes the focus as it would from a clerk. If it has no
        // focus by the end of the wait, an empty OpenCell is returned.
        mouseClick(open.part, open.part->rect().center());
        if (!QTest::qWaitFor([&open] { return open.part->hasFocus(); }))
            return {};
    } else {
        g->CurRow = 1;
        g->CurCol = where == QLatin1String("Description") ? AssetGrid::Description : AssetGrid::Warranty;
        g->MoveEditor();
        // MoveEditor opens the Description editor or the warranty date picker; openCell() names
        // whichever is open once it has the focus.
        if (!QTest::qWaitFor([g] { return openCell(*g).part && openCell(*g).part->hasFocus(); }))
            return {};
        open = openCell(*g);
    }
    // Of the three targets only the Description editor holds text. Ctrl+A selects a date box's
    // whole text so that typing replaces it, while in the editor typing goes after the cell's
    // text: DESC plus hello gives DESChello.
    if (open.part != g->editor())
        keyboardKey(open.part, Qt::Key_A, Qt::ControlModifier);
    keyboardType(open.part, typed);
    return open;
}

void TestFAInvoice::lineRule_data()
{
    QTest::addColumn<QStringList>("given"); // grid rows from 1: Item|Item Code|Brand|Brand Code|Qty|Rate
    QTest::addColumn<QString>("message");   // empty: saved
    QTest::addColumn<QString>("cell");      // "row,col" of the editor after a refusal
    QTest::addColumn<QString>("stored");    // after a save: the stored line amounts and the header total

    // A complete line: quantity 1 at rate 100.
    const QString whole = "DESKTOP COMPUTER|I0001|LONTRIX|B0002|1|100";
    const QString item = "Please Select the Item Properly.   ";
    QTest::newRow("a line without a brand above a whole one")
        << QStringList{"DESKTOP COMPUTER|I0001|||1|100", whole} << "Please Select the Brand.   " << "1,2" << "";
    QTest::newRow("a brand name without its code")
        << QStringList{whole, "DESKTOP COMPUTER|I0001|LONTRIX||2|50"} << "Please Select the Brand.   " << "2,2" << "";
    QTest::newRow("a line without an item") << QStringList{"||LONTRIX|B0002|1|100"} << item << "1,1" << "";
    QTest::newRow("an item name without its code") << QStringList{"DESK||LONTRIX|B0002|1|100"} << item << "1,1" << "";
    QTest::newRow("no quantity") << QStringList{whole, "DESKTOP COMPUTER|I0001|LONTRIX|B0002||100"}
                                 << "Please Enter the Qty"
                                 << "2,5" << "";
    // A rate of 0.00 counts as no rate.
    QTest::newRow("no rate") << QStringList{"DESKTOP COMPUTER|I0001|LONTRIX|B0002|3|0.00"} << "Please Enter the Rate"
                             << "1,6" << "";
    // With no lines at all, the editor is sent to 1,1.
    QTest::newRow("no line at all") << QStringList{} << "Please Fill the Details Properly.   " << "1,1" << "";
    // A line below an empty row is sent back, never dropped: the editor goes to the empty row.
    QTest::newRow("a line below an empty row")
        << QStringList{whole, "|||||", "DESK||||1|"} << item << "2,1" << "";
    // Even when the line below it is whole, the empty row above is what is reported.
    QTest::newRow("a line below an empty row, whole") << QStringList{whole, "|||||", whole} << item << "2,1" << "";
    // Saved: 1 x 100 = 100.00 and 2 x 12.35 = 24.70, giving a gross of 124.70 that leaves out the
    // freight of 50.
    QTest::newRow("two whole lines") << QStringList{whole, "DESKTOP COMPUTER|I0001|LONTRIX|B0002|2|12.35"} << ""
                                     << "" << "100.00,24.70|124.70";
}

void TestFAInvoice::lineRule()
{
    QFETCH(QStringList, given);
    QFETCH(QString, message);
    QFETCH(QString, cell);
    QFETCH(QString, stored);
    startBill();
    // Lines go into grid rows from 1, in order.
    for (int i = 0; i < given.size(); ++i)
        putLine(i + 1, given.at(i));
    // A service charge alone is no bill.
    m_w->TxFreight->setText(QStringLiteral("50"));
    m_scripted->ui.shown.clear();
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    if (message.isEmpty()) {
        QCOMPARE(shown(), QStringList{});
        QVERIFY(!m_w->isEntering());
        const QString code = m_w->LbSerialNo->text();
        // The stored line amounts in serial order, then the header's gross, joined as one string
        // such as 100.00,24.70|124.70.
        QCOMPARE(field("Select concat(group_concat(invtrans_amount order by invtrans_slno), '|', "
                       "(Select inv_total from vstores_2024.inv_asset where inv_code=?)) "
                       "from vstores_2024.inv_asset_trans where invtrans_id=?",
                       {code, code}),
                 stored);
        return;
    }
    QCOMPARE(shown(), QStringList{"C:" + message});
    QVERIFY(m_w->isEntering());
    // After a refusal the editor stands on the faulty cell, as the text editor or as the date
    // picker.
    QCOMPARE(QString("%1,%2").arg(m_w->grid()->CurRow).arg(m_w->grid()->CurCol), cell);
    QVERIFY(m_w->grid()->editor()->hasFocus() || m_w->grid()->datePicker()->hasFocus());
    QCOMPARE(billCount(), QString("3"));
}

void TestFAInvoice::repeatedLineSavedWithoutEnter()
{
    startBill();
    putLine(1, QStringLiteral("DESKTOP COMPUTER|I0001|LONTRIX|B0002|1|100"));
    ItemGrid *g = m_w->grid();
    g->CurRow = 2;
    g->CurCol = AssetGrid::ItemName;
    g->MoveEditor();
    QTest::keyClick(g->editor(), Qt::Key_A, Qt::ControlModifier);
    // The repeated line counts in the totals as it stands, without an item.
    QCOMPARE(m_w->TxTotal->text(), QString("200.00"));
    m_scripted->ui.shown.clear();
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    // The save refuses the repeated line, whose item has not been taken yet, and puts the editor
    // on its item name (row 2, ItemName).
    QCOMPARE(shown(), QStringList{"C:Please Select the Item Properly.   "});
    QCOMPARE(g->CurRow, 2);
    QCOMPARE(g->CurCol, int(AssetGrid::ItemName));
    QCOMPARE(billCount(), QString("3"));
    // Its item chosen, the bill is stored as shown: two lines, 200.00.
    frmListView::setTestDriver([](frmListView &lv) { QTest::keyClick(lv.searchBox(), Qt::Key_Return); });
    QTest::keyClick(g->editor(), Qt::Key_F1);
    frmListView::setTestDriver({});
    // Enter then commits the chosen item to the line.
    QTest::keyClick(g->editor(), Qt::Key_Return);
    m_scripted->ui.shown.clear();
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{});
    const QString code = m_w->LbSerialNo->text();
    // Two lines of 100.00 each: 2|200.00, with the gross matching.
    QCOMPARE(field("Select concat(count(*), '|', sum(invtrans_amount)) from vstores_2024.inv_asset_trans "
                   "where invtrans_id=?",
                   {code}),
             QString("2|200.00"));
    QCOMPARE(field("Select inv_total from vstores_2024.inv_asset where inv_code=?", {code}), QString("200.00"));
}

void TestFAInvoice::emptiedNameOfStoredLine()
{
    open(QStringLiteral("A0000001"));
    QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
    ItemGrid *g = m_w->grid();
    g->CurRow = 1;
    g->CurCol = AssetGrid::ItemName;
    g->MoveEditor();
    // Delete empties the item name and Down leaves the cell; the name and the code are then both
    // empty.
    QTest::keyClick(g->editor(), Qt::Key_Delete);
    QTest::keyClick(g->editor(), Qt::Key_Down);
    QCOMPARE(g->cell(1, AssetGrid::ItemName), QString());
    QCOMPARE(g->cell(1, AssetGrid::ItemCode), QString());
    m_scripted->ui.shown.clear();
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    // The save is refused with the editor on 1,1, and the stored bill keeps its two lines and its
    // totals.
    QCOMPARE(shown(), QStringList{"C:Please Select the Item Properly.   "});
    QVERIFY(m_w->isEntering());
    QCOMPARE(QString("%1,%2").arg(g->CurRow).arg(g->CurCol), QString("1,1"));
    // Nothing of the stored bill changed.
    QCOMPARE(lines("vstores_2024", "A0000001").size(), 2);
    QCOMPARE(field("Select concat_ws('|', inv_total, inv_grand_total) from vstores_2024.inv_asset "
                   "where inv_code='A0000001'"),
             QString("2000.00|2360.00"));
}

void TestFAInvoice::savedTotalsAddUp_data()
{
    QTest::addColumn<QString>("typed");  // box=text pairs typed after the line
    QTest::addColumn<QString>("header"); // stored gross|service|CGST|SGST|round +|round -|grand
    // Worked: 2 x 100 = 200 gross, and 200 + 50 + 9 + 9 + 0.40 - 0.10 = 268.30.
    QTest::newRow("charges, taxes and round-offs")
        << "TxFreight=50 TxVat=9 TxCess=9 TxRoundOffPlus=0.40 TxRoundOffMinus=0.10"
        << "200.00|50.00|9.00|9.00|0.40|0.10|268.30";
    // The two round-offs at 10 cancel out: 200 + 10 - 10 = 200.00.
    QTest::newRow("round-offs at the limit") << "TxRoundOffPlus=10 TxRoundOffMinus=10"
                                             << "200.00|0.00|0.00|0.00|10.00|10.00|200.00";
    // A grand total or gross typed over is worked out again by Save.
    QTest::newRow("grand total typed over") << "TxVat=5 TxGrandTotal=999" << "200.00|0.00|5.00|0.00|0.00|0.00|205.00";
    // A gross typed as 50 is replaced by the sum of the lines, 200.00.
    QTest::newRow("gross typed over") << "TxTotal=50" << "200.00|0.00|0.00|0.00|0.00|0.00|200.00";
}

void TestFAInvoice::savedTotalsAddUp()
{
    QFETCH(QString, typed);
    QFETCH(QString, header);
    startBill();
    putLine(1, QStringLiteral("DESKTOP COMPUTER|I0001|LONTRIX|B0002|2|100"));
    // Each pair is box=text, split at the first '='. The box is found by object name, so the names
    // must match the window's boxes.
    for (const QString &pair : typed.split(u' ')) {
        QLineEdit *box = m_w->findChild<QLineEdit *>(pair.section(u'=', 0, 0));
        QVERIFY(box);
        box->setText(pair.section(u'=', 1));
    }
    m_scripted->ui.shown.clear();
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{});
    const QString code = m_w->LbSerialNo->text();
    const QString sql = QStringLiteral("Select concat_ws('|', inv_total, inv_freight, inv_vat, inv_cess, "
                                       "inv_round_plus, inv_round_minus, inv_grand_total) from vstores_2024.inv_asset "
                                       "where inv_code=?");
    // The header is compared field by field, in the order given in the data's column comment.
    QCOMPARE(field(sql, {code}), header);
    // What was saved is what the window showed, and shows again when reopened.
    QCOMPARE(m_w->TxGrandTotal->text(), header.section(u'|', 6));
    // Reopened after unloading, so the figures come from the database and not from the window that
    // saved them.
    WindowRegistry::instance().unloadAll();
    open(code);
    QCOMPARE(QStringList({m_w->TxTotal->text(), m_w->TxFreight->text(), m_w->TxVat->text(), m_w->TxCess->text(),
                          m_w->TxRoundOffPlus->text(), m_w->TxRoundOffMinus->text(), m_w->TxGrandTotal->text()})
                 .join(u'|'),
             header);
}

void TestFAInvoice::storeRefusesWhatDoesNotAddUp_data()
{
    QTest::addColumn<int>("what");
    QTest::newRow("a line without a brand code") << 0;
    QTest::newRow("a line without an item code") << 1;
    QTest::newRow("a line of quantity 0") << 2;
    QTest::newRow("a line amount that is not quantity times rate") << 3;
    QTest::newRow("a gross that is not the sum of the lines") << 4;
    QTest::newRow("a grand total that is not the sum of its parts") << 5;
    QTest::newRow("a round-off above 10, though it adds up") << 6;
    // Stored as 2.00 x 33.34 = 66.67, which does not multiply out.
    QTest::newRow("a rate of three decimals, though it multiplies out") << 7;
    QTest::newRow("a quantity of three decimals") << 8;
    QTest::newRow("an amount of three decimals") << 9;
}

void TestFAInvoice::storeRefusesWhatDoesNotAddUp()
{
    QFETCH(int, what);
    // The store is built directly on gConnection over vstores_2024 and both accounts databases, so
    // its own checks are exercised without the window's.
    FAInvoiceStore store(gConnection, DbName("vstores_2024"), DbName("vacc_2024"), DbName("vacc_2023"),
                         QStringLiteral("01"), QStringLiteral("TVM"), 2);
    FABill bill;
    bill.invoiceNo = QStringLiteral("ST-1");
    bill.suppCode = QStringLiteral("441200001");
    bill.invoiceDate = bill.receiptDate = bill.poDate = QDate(2024, 8, 1);
    // Two lines of rate 33.33 at quantities 1 and 2: amounts 33.33 and 66.66, gross 99.99, and
    // grand total 99.99 + 9 = 108.99.
    for (int i = 1; i <= 2; ++i) {
        FABillLine l;
        l.itemCode = QStringLiteral("I0001");
        l.brandCode = QStringLiteral("B0002");
        l.qty = Decimal::fromInt(i);
        l.rate = Decimal::fromText("33.33");
        l.amount = (l.qty * l.rate).rounded(2);
        bill.total += l.amount;
        bill.lines << l;
    }
    bill.vat = Decimal::fromText("9");
    bill.grandTotal = bill.total + bill.vat;
    // The bill as built is stored; each case spoils one thing of a copy.
    FABill spoilt = bill;
    switch (what) {
    // Cases 0 and 1: a line with no brand code, and a line whose item code is a single blank.
    case 0: spoilt.lines[1].brandCode.clear(); break;
    case 1: spoilt.lines[0].itemCode = QStringLiteral(" "); break;
    // Quantity 0 with the amount and the totals made to add up, so only the quantity is at fault.
    case 2:
        spoilt.lines[1].qty = Decimal();
        spoilt.lines[1].amount = Decimal();
        spoilt.total = spoilt.lines[0].amount;
        spoilt.grandTotal = spoilt.total + spoilt.vat;
        break;
    // A line amount one cent off quantity times rate.
    case 3: spoilt.lines[0].amount += Decimal::fromText("0.01"); break;
    // Gross and grand total both raised by a cent, so only the sum of the lines disagrees.
    case 4:
        spoilt.total += Decimal::fromText("0.01");
        spoilt.grandTotal += Decimal::fromText("0.01");
        break;
    // The VAT is left out of the grand total.
    case 5: spoilt.grandTotal -= spoilt.vat; break;
    // 2 x 33.335 = 66.67 exactly, and the totals agree with it; only the rate's third decimal is
    // at fault.
    case 7:
        spoilt.lines[1].rate = Decimal::fromText("33.335");
        spoilt.lines[1].amount = Decimal::fromText("66.67");
        spoilt.total = spoilt.lines[0].amount + spoilt.lines[1].amount;
        spoilt.grandTotal = spoilt.total + spoilt.vat;
        break;
    // 1.001 x 33.33 = 33.36333, rounded to 33.36, and the totals agree; only the quantity's third
    // decimal is at fault.
    case 8:
        spoilt.lines[0].qty = Decimal::fromText("1.001");
        spoilt.lines[0].amount = (spoilt.lines[0].qty * spoilt.lines[0].rate).rounded(2);
        spoilt.total = spoilt.lines[0].amount + spoilt.lines[1].amount;
        spoilt.grandTotal = spoilt.total + spoilt.vat;
        break;
    // The amount and both totals carry the same 0.001 and agree with each other, so only the third
    // decimal is wrong.
    case 9:
        spoilt.lines[0].amount += Decimal::fromText("0.001");
        spoilt.total += Decimal::fromText("0.001");
        spoilt.grandTotal += Decimal::fromText("0.001");
        break;
    // Case 6 lands here: a round-off minus of 12 is taken off the grand total so that it adds up,
    // and it is refused only for being over 10.
    default:
        spoilt.roundMinus = Decimal::fromText("12");
        spoilt.grandTotal -= spoilt.roundMinus;
        break;
    }
    // Both saveNew and saveEdit refuse. The edit is aimed at the stored A0000001, which keeps its
    // two lines.
    QCOMPARE(store.saveNew(spoilt), FAInvoiceStore::Saved::Refused);
    spoilt.code = QStringLiteral("A0000001");
    QCOMPARE(store.saveEdit(spoilt), FAInvoiceStore::Saved::Refused);
    QCOMPARE(billCount(), QString("3"));
    QCOMPARE(lines("vstores_2024", "A0000001").size(), 2);
    // The unspoilt bill is stored, showing that each refusal came from the one field spoilt;
    // saveNew also sets bill.code, which the query that follows uses.
    QCOMPARE(store.saveNew(bill), FAInvoiceStore::Saved::Saved);
    QCOMPARE(field("Select concat_ws('|', inv_total, inv_grand_total) from vstores_2024.inv_asset where inv_code=?",
                   {bill.code}),
             QString("99.99|108.99"));
}

void TestFAInvoice::newShowsZeroInEveryAmount()
{
    open(QStringLiteral("A0000001"));
    m_w->TxRoundOffMinus->setText(QStringLiteral("3")); // a bill with SGST and a round-off on view
    QCOMPARE(m_w->TxTotal->text(), QString("2000.00"));
    m_w->CmNew_Click();
    // After New every amount box shows 0.00 rather than an empty text, including the round-off
    // typed before New.
    for (QLineEdit *box : {m_w->TxTotal, m_w->TxFreight, m_w->TxVat, m_w->TxCess, m_w->TxRoundOffPlus,
                           m_w->TxRoundOffMinus, m_w->TxGrandTotal})
        QVERIFY2(box->text() == QString("0.00"), qPrintable(box->objectName() + " shows " + box->text()));
    QCOMPARE(m_w->grid()->cell(1, AssetGrid::ItemName), QString());
}

void TestFAInvoice::drillDownToMissingBillClears()
{
    open(QStringLiteral("A0000001"));
    QCOMPARE(m_w->TxInvoiceNo->text(), QString("CY-201"));
    // A code that is stored nowhere in the current year clears what the earlier bill showed
    // instead of leaving CY-201 on view.
    QMetaObject::invokeMethod(m_w, "showRecord", Q_ARG(QString, QStringLiteral("A0000099")), Q_ARG(QString, QString()));
    QVERIFY(!m_w->shownRecord());
    QCOMPARE(m_w->LbSerialNo->text(), QString());
    QCOMPARE(m_w->TxInvoiceNo->text(), QString());
    QCOMPARE(m_w->TxSuppName->text(), QString());
    QCOMPARE(m_w->TxPreparedBy->text(), QString());
    QCOMPARE(m_w->TxTotal->text(), QString("0.00"));
    QCOMPARE(m_w->TxGrandTotal->text(), QString("0.00"));
    QCOMPARE(m_w->grid()->cell(1, AssetGrid::ItemName), QString());
    QVERIFY(!m_w->CmChqReceived->isEnabled());
    // Cheque details then name no earlier bill.
    m_w->CmChqDetails_Click();
    QCOMPARE(gSelectedCode, QString());
}

void TestFAInvoice::scrollingHidesTheEditor()
{
    startBill();
    ItemGrid *g = m_w->grid();
    g->CurRow = 1;
    g->CurCol = AssetGrid::ItemName;
    g->MoveEditor();
    QVERIFY(g->editor()->isVisible());
    // Scrolling three steps moves the cell away, and the editor hides instead of staying over
    // another row.
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() + 3);
    QVERIFY(!g->editor()->isVisible());
}

void TestFAInvoice::brandChoiceCountsOnlyWithEnter_data()
{
    QTest::addColumn<QString>("how");
    // One row for each way of leaving a cell that waysToLeaveACell() returns.
    for (const QString &how : waysToLeaveACell())
        QTest::newRow(qPrintable(how)) << how;
}

void TestFAInvoice::brandChoiceCountsOnlyWithEnter()
{
    QFETCH(QString, how);
    // Adds a second brand, Zentor, which the search "Zen" finds.
    gConnection.execute("Insert into vstores_2024.inv_brandmaster (unit_code, comp_code, brand_code, brand_name, "
                        "brand_group, created_by, created_date, created_time) values "
                        "('TVM', '01', 'B0009', 'Zentor', 1, 1, '2024/04/02', '09:03:00')");
    startBill();
    putLine(1, QStringLiteral("DESKTOP COMPUTER|I0001|LONTRIX|B0002|2|100"));
    // The bill is saved first and then edited, so the brand change meets a stored line.
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{});
    const QString code = m_w->LbSerialNo->text();

    QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
    ItemGrid *g = m_w->grid();
    g->CurRow = 1;
    g->CurCol = AssetGrid::Brand;
    g->MoveEditor();
    // Delete empties the brand text before the list opens.
    QTest::keyClick(g->editor(), Qt::Key_Delete);
    pick(g->editor(), QStringLiteral("Zen"));
    QCOMPARE(g->editor()->text(), QString("Zentor"));
    // Nothing of the choice reaches the line before Enter commits it.
    QCOMPARE(g->cell(1, AssetGrid::BrandCode), QString("B0002"));
    // leaveCell leaves by the way under test; the Qty cell, the narration box and the New button
    // are the places it may go to.
    leaveCell(*g, how, 1, AssetGrid::Qty, m_w->TxNarration, m_w->newButton());
    const bool chosen = how == QLatin1String("Enter");
    // Enter stores the brand name in capitals with its code; every other way puts back
    // LONTRIX|B0002.
    QCOMPARE(g->cell(1, AssetGrid::Brand) + u'|' + g->cell(1, AssetGrid::BrandCode),
             QString(chosen ? "ZENTOR|B0009" : "LONTRIX|B0002"));
    // The Save row has already saved while leaving, so no second click is made.
    if (how != QLatin1String("Save"))
        QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{});
    QVERIFY(!m_w->isEntering());

    const QString stored = chosen ? "B0009|ZENTOR" : "B0002|LONTRIX";
    QCOMPARE(field("Select invtrans_brand_code from vstores_2024.inv_asset_trans where invtrans_id=?", {code}),
             stored.section(u'|', 0, 0));
    WindowRegistry::instance().unloadAll();
    open(code);
    QCOMPARE(m_w->grid()->cell(1, AssetGrid::Brand).toUpper(), stored.section(u'|', 1));
}

void TestFAInvoice::ctrlARepeatsTheItem_data()
{
    QTest::addColumn<int>("column"); // where the editor stands at Ctrl+A
    QTest::newRow("in the item") << int(AssetGrid::ItemName);
    QTest::newRow("in the brand") << int(AssetGrid::Brand);
    QTest::newRow("in the description") << int(AssetGrid::Description);
    QTest::newRow("in the quantity") << int(AssetGrid::Qty);
}

void TestFAInvoice::ctrlARepeatsTheItem()
{
    QFETCH(int, column);
    startBill();
    putLine(1, QStringLiteral("LAPTOP COMPUTER|I0001|LONTRIX|B0002|1|100"));
    ItemGrid *g = m_w->grid();
    g->CurRow = 2;
    g->CurCol = column;
    g->MoveEditor();
    QTest::keyClick(g->editor(), Qt::Key_A, Qt::ControlModifier);
    // From any column the name is proposed on the item; the brand keeps the brand copied.
    QCOMPARE(QString("%1,%2").arg(g->CurRow).arg(g->CurCol), QString("2,%1").arg(int(AssetGrid::ItemName)));
    QCOMPARE(g->editor()->text(), QString("LAPTOP COMPUTER1"));
    QCOMPARE(g->cell(2, AssetGrid::Brand) + u'|' + g->cell(2, AssetGrid::BrandCode), QString("LONTRIX|B0002"));
    // Enter on the repeated name keeps the item of the line above.
    QTest::keyClick(g->editor(), Qt::Key_Return);
    QCOMPARE(shown(), QStringList{});
    QCOMPARE(QString("%1,%2").arg(g->CurRow).arg(g->CurCol), QString("2,%1").arg(int(AssetGrid::Brand)));
    QCOMPARE(g->cell(2, AssetGrid::ItemName) + u'|' + g->cell(2, AssetGrid::ItemCode),
             QString("LAPTOP COMPUTER1|I0001"));
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{});
    const QString code = m_w->LbSerialNo->text();
    // Both lines are stored with item I0001 and brand B0002 at 100.00 each.
    QCOMPARE(field("Select group_concat(concat_ws('/', invtrans_slno, invtrans_item_code, invtrans_brand_code, "
                   "invtrans_amount) order by invtrans_slno) from vstores_2024.inv_asset_trans where invtrans_id=?",
                   {code}),
             QString("1/I0001/B0002/100.00,2/I0001/B0002/100.00"));
}

void TestFAInvoice::cancelledNewReachesNoBillStoredElsewhere_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("messages");
    const QString notStored = QStringLiteral("C:This Invoice Is Not Saved in This Unit.   ");
    // Edit is refused at once. Finalize and Cheque Received ask their question first and then
    // refuse with the same message.
    QTest::newRow("Edit") << "edit" << QStringList{notStored};
    QTest::newRow("Finalize") << "finalize"
                              << QStringList{"?:Are you sure you want to Finalize This Invoice?", notStored};
    QTest::newRow("Cheque Received")
        << "cheque" << QStringList{"?:Are you sure you Received The Cheque of This Invoice?", notStored};
}

void TestFAInvoice::cancelledNewReachesNoBillStoredElsewhere()
{
    // A bill started here and cancelled; another station then saves its own
    // bill under the code this window read at New.
    QFETCH(QString, command);
    QFETCH(QStringList, messages);
    startBill(QStringLiteral("CANCELLED-1"));
    putLine(1, QStringLiteral("DESKTOP COMPUTER|I0001|LONTRIX|B0002|1|100"));
    // Cancel leaves the code read at New on view, though nothing was stored under it.
    m_w->CmCancel_Click();
    const QString code = m_w->LbSerialNo->text();

    // A second connection stands for another workstation, whose store saves a bill of its own.
    Database other(QStringLiteral("other-workstation"));
    openTestDatabase(other);
    FABill bill;
    bill.invoiceNo = QStringLiteral("THEIRS-1");
    bill.po = QStringLiteral("PO-9");
    bill.poDate = bill.invoiceDate = bill.receiptDate = QDate(2024, 6, 1);
    bill.suppCode = QStringLiteral("441200001");
    FABillLine line;
    line.itemCode = QStringLiteral("I0001");
    line.brandCode = QStringLiteral("B0002");
    line.qty = Decimal::fromText("2");
    line.rate = Decimal::fromText("300");
    line.amount = Decimal::fromText("600");
    bill.lines << line;
    bill.total = bill.grandTotal = line.amount;
    FAInvoiceStore theirs(other, DbName("vstores_2024"), DbName("vacc_2024"), DbName(), QStringLiteral("01"),
                          QStringLiteral("TVM"), 3);
    QCOMPARE(theirs.saveNew(bill), FAInvoiceStore::Saved::Saved);
    // The other station's save took the same code that this window read at New and still shows
    // after Cancel.
    QCOMPARE(bill.code, code);
    // Paid in full, so that only the shown bill's identity stops the cheque mark.
    other.execute("Insert into vstores_2024.inv_asset_adjustbill (inv_no, voucher_no, adjust_amount) values (?, "
                  "'PV0100', 600)",
                  {code});
    other.close();
    // The stored state compared before and after: invoice number, finalise mark, cheque mark,
    // modifier ('-' when null) and the bill's lines.
    const QString stored = QStringLiteral(
        "Select concat_ws('|', inv_invoice_no, inv_finalize, inv_chq_rec, ifnull(modified_by, '-'), "
        "(Select group_concat(concat(invtrans_item_code, '/', invtrans_amount)) from vstores_2024.inv_asset_trans "
        "where invtrans_id=a.inv_code)) from vstores_2024.inv_asset a where inv_code=?");
    const QString before = field(stored, {code});
    QCOMPARE(before, QStringLiteral("THEIRS-1|0|0|-|I0001/600.00"));

    // If Edit does open an entry, New then tries to save it.
    if (command == QStringLiteral("edit")) {
        QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
        if (m_w->isEntering())
            QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    } else {
        m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
        if (command == QStringLiteral("finalize"))
            m_w->CmFinalize_Click();
        else
            m_w->CmChqReceived_Click();
    }
    QCOMPARE(shown(), messages);
    QVERIFY(!m_w->isEntering());
    // None of the three commands touched the other station's bill.
    QCOMPARE(field(stored, {code}), before);
}

void TestFAInvoice::itemChosenAfterCtrlAIsStored()
{
    // Two items whose names differ only in their last number.
    gConnection.execute("Insert into vstores_2024.inv_itemmaster (unit_code, comp_code, item_code, item_name, "
                        "item_measure, item_type, created_by, created_date, created_time) values "
                        "('TVM','01','501','BINDER CLIP 19','M0001',0,1,'2024/04/02','09:05:00'), "
                        "('TVM','01','502','BINDER CLIP 20','M0001',0,1,'2024/04/02','09:06:00')");
    startBill();
    putLine(1, QStringLiteral("BINDER CLIP 19|501|LONTRIX|B0002|1|100"));
    ItemGrid *g = m_w->grid();
    g->CurRow = 2;
    g->CurCol = AssetGrid::ItemName;
    g->MoveEditor();
    // Ctrl+A proposes BINDER CLIP 20 for the item of the line above; the list then gives item 502.
    QTest::keyClick(g->editor(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(g->editor()->text(), QString("BINDER CLIP 20"));
    // The list is searched for the proposed name and gives item 502, which Enter then commits with
    // its code.
    pick(g->editor(), QStringLiteral("BINDER CLIP 20"));
    QTest::keyClick(g->editor(), Qt::Key_Return);
    QCOMPARE(g->cell(2, AssetGrid::ItemName) + u'|' + g->cell(2, AssetGrid::ItemCode), QString("BINDER CLIP 20|502"));
    QTest::mouseClick(m_w->newButton(), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{});
    QCOMPARE(field("Select group_concat(concat_ws('/', invtrans_slno, invtrans_item_code) order by invtrans_slno) "
                   "from vstores_2024.inv_asset_trans where invtrans_id=?",
                   {m_w->LbSerialNo->text()}),
             QString("1/501,2/502"));
}

void TestFAInvoice::doubleClickOpensTheEditor()
{
    open(QStringLiteral("A0000001"));
    QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
    ItemGrid *g = m_w->grid();
    doubleClickCell(*g, 1, AssetGrid::Brand);
    // As a click: the editor on the line's item, and it takes the keys.
    QVERIFY(g->editor()->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g->editor()));
    QCOMPARE(QString("%1,%2").arg(g->CurRow).arg(g->CurCol), QString("1,%1").arg(int(AssetGrid::ItemName)));
    // Return on the item name moves on to the brand without any message.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QString("%1,%2").arg(g->CurRow).arg(g->CurCol), QString("1,%1").arg(int(AssetGrid::Brand)));
    QCOMPARE(shown(), QStringList{});
}

void TestFAInvoice::anotherWindowInFrontKeepsTheOpenCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");  // before the other window comes forward
    QTest::addColumn<QString>("more");   // once the bill is back
    QTest::addColumn<QString>("result"); // the cell's editor then
    QTest::addColumn<QString>("there");  // how the list comes forward
    QTest::addColumn<QString>("back");   // how the bill comes back
    // The list brought forward from P.O No first, and the bill brought back
    // by a click on the cell: the bill is to come back to the cell, not to
    // the box it was left from the time before.
    QTest::addColumn<bool>("earlier");
    // Each pair gives how the list comes forward and how the bill comes back.
    const QList<QStringList> ways{{"Ctrl+Tab", "Ctrl+Tab"}, {"click", "title"}, {"click", "heading"}, {"menu", "menu"}, {"click", "Ctrl+Tab"}};
    for (const bool earlier : {false, true}) {
        for (const QStringList &way : ways) {
            const QString name = QStringLiteral(", there by %1, back by %2%3")
                                     .arg(way.at(0), way.at(1), earlier ? ", after a switch from P.O No" : "");
            // Qty: Delete empties the cell, and typing 5 shows 5.00 with the caret after the 5, so
            // a further 7 gives 57.00.
            QTest::newRow(qPrintable(QStringLiteral("Qty") + name))
                << int(AssetGrid::Qty) << "5" << "7" << "57.00" << way.at(0) << way.at(1) << earlier;
            // Warranty: 15-06-202 is typed over the selected date, and a further 7 completes
            // 15-06-2027.
            QTest::newRow(qPrintable(QStringLiteral("Warranty Upto") + name))
                << int(AssetGrid::Warranty) << "15-06-202" << "7" << "15-06-2027" << way.at(0) << way.at(1) << earlier;
        }
    }
}

// The bill's open cell, with the bill list brought forward and the bill
// brought back (Ctrl+Tab twice, a click on the list and on the bill's title
// bar or heading, the menu item of a window already open), is open as the
// clerk left it: the next key goes on in the cell, never into a box of the
// bill he did not go to.
void TestFAInvoice::anotherWindowInFrontKeepsTheOpenCell()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, more);
    QFETCH(QString, result);
    QFETCH(QString, there);
    QFETCH(QString, back);
    QFETCH(bool, earlier);
    TestWorkArea work;
    // A real MDI area shown on screen, because activation and focus moves need exposed windows.
    QVERIFY(QTest::qWaitForWindowExposed(&work.area()));
    QPointer<QWidget> list = WindowRegistry::instance().open(QStringLiteral("frmFAInvoice"));
    QVERIFY(list);
    startBill();
    m_w->TxPO->setText(QStringLiteral("PO2"));
    // The MDI subwindow frames of the bill and of the list, which the test moves and activates.
    auto *frame = qobject_cast<QMdiSubWindow *>(m_w->parentWidget());
    auto *listFrame = qobject_cast<QMdiSubWindow *>(list->parentWidget());
    QVERIFY(frame && listFrame);
    QTRY_VERIFY(TestWorkArea::settled(m_w));
    // Side by side, the list partly under the bill and below its first line,
    // so that a click reaches the title bar of either and the line's cells.
    frame->move(0, 0);
    ItemGrid *g = m_w->grid();
    const QRect firstLine = g->visualRect(g->model()->index(0, 0));
    const int belowFirstLine = g->viewport()->mapTo(work.area().viewport(), firstLine.bottomLeft()).y() + 10;
    // The list's left third lies under the bill; the rest of its title bar is to the right of the
    // bill.
    listFrame->move(frame->width() - listFrame->width() / 3, belowFirstLine);
    work.area().setActiveSubWindow(frame);
    // The visible span of the list's title bar in list coordinates runs from the bill's right edge
    // to the list's edge or the area's edge, less 80 pixels for the buttons. list->y() / 2 is
    // halfway down the frame above the list's content.
    const int listTitleLeft = frame->geometry().right() + 1 - listFrame->x();
    const int listTitleRight = std::min(listFrame->width(), work.area().viewport()->width() - listFrame->x()) - 80;
    // At least 20 pixels must remain clickable.
    QVERIFY(listTitleRight - listTitleLeft > 20);
    const QPoint listTitle((listTitleLeft + listTitleRight) / 2, list->y() / 2);
    // No Qty or Rate is given, so the cell under test starts empty.
    putLine(1, QStringLiteral("DESKTOP COMPUTER|I0001|LONTRIX|B0002"));
    const QRect cell = g->visualRect(g->model()->index(0, column));
    // In the earlier rows the list is brought forward once from P.O No, so the bill has an older
    // focus it could fall back to.
    if (earlier) {
        m_w->TxPO->setFocus();
        keyboardKey(m_w->TxPO, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(work.area().activeSubWindow(), listFrame);
    }
    // A real click on the cell activates the bill and opens that cell.
    mouseClick(g->viewport(), cell.center());
    QTRY_COMPARE(work.area().activeSubWindow(), frame);
    QTRY_VERIFY(openCell(*g).part && openCell(*g).part->hasFocus());
    const auto [part, text] = openCell(*g);
    const bool date = part == g->datePicker();
    QCOMPARE(date, column == AssetGrid::Warranty);
    // Ctrl+A selects the date so that it is typed over; Delete empties the quantity.
    if (date)
        keyboardKey(part, Qt::Key_A, Qt::ControlModifier);
    else
        keyboardKey(part, Qt::Key_Delete);
    keyboardType(part, typed);
    // held and caret are what must survive the switch away and back.
    const QString held = text->text();
    const int caret = text->cursorPosition();
    QCOMPARE(held, date ? typed : QStringLiteral("5.00"));
    QCOMPARE(text->selectedText(), QString());
    // The texts that boxTextsBeside reports, kept to show later keys reached none of those boxes.
    const QStringList before = boxTextsBeside(*g, m_w);

    // The list is brought forward by Ctrl+Tab from the cell, by setActiveSubWindow as a menu item
    // would do, or by a click on the title-bar point worked out above.
    if (there == QLatin1String("Ctrl+Tab"))
        keyboardKey(part, Qt::Key_Tab, Qt::ControlModifier);
    else if (there == QLatin1String("menu"))
        work.area().setActiveSubWindow(listFrame);
    else
        mouseClick(listFrame, listTitle);
    QTRY_COMPARE(work.area().activeSubWindow(), listFrame);
    // The cell stays open while the bill is behind the list.
    QVERIFY(part->isVisible());

    // The bill is brought back by Ctrl+Tab from the focus widget (or from the list if no widget
    // has the focus), by setActiveSubWindow, by a click on the Label3 heading, or by a click on
    // the bill's title bar a quarter of the way in.
    if (back == QLatin1String("Ctrl+Tab"))
        keyboardKey(QApplication::focusWidget() ? QApplication::focusWidget() : list.data(), Qt::Key_Tab,
                    Qt::ControlModifier);
    else if (back == QLatin1String("menu"))
        work.area().setActiveSubWindow(frame);
    else if (back == QLatin1String("heading"))
        mouseClick(m_w->findChild<QLabel *>(QStringLiteral("Label3")), QPoint(10, 5));
    else
        mouseClick(frame, QPoint(frame->width() / 4, m_w->y() / 2));
    QTRY_COMPARE(work.area().activeSubWindow(), frame);
    // The focus returns to the open cell itself, with the same text, the same caret position and
    // no selection.
    QTRY_COMPARE(QApplication::focusWidget(), part);
    QVERIFY(part->isVisible());
    QCOMPARE(text->text(), held);
    QCOMPARE(text->cursorPosition(), caret);
    QCOMPARE(text->selectedText(), QString());
    // The next key continues where typing stopped, giving 57.00 or 15-06-2027.
    keyboardType(part, more);
    QCOMPARE(text->text(), result);
    QCOMPARE(boxTextsBeside(*g, m_w), before);
    QCOMPARE(m_w->TxPO->text(), QStringLiteral("PO2"));
    QCOMPARE(shown(), QStringList());
}

void TestFAInvoice::leavingTheEntryClosesWhatWasLeftOpen_data()
{
    QTest::addColumn<QString>("where"); // a column of the lines, or "Invoice Date"
    QTest::addColumn<QString>("typed"); // after what the cell or box held
    QTest::addColumn<QString>("how");   // what the list does while it is in front
    QTest::addColumn<QString>("cell");  // the line's Description and Warranty Upto, and the Invoice Date, then
    // Two actions in the list: New (F2) saves the bill, and a double click on a row cancels the
    // entry.
    for (const char *how : {"New", "a row"}) {
        // The hello typed into Description is dropped, and the stored DESC stays.
        QTest::newRow(qPrintable(QStringLiteral("Description, the list's %1").arg(how)))
            << "Description" << "hello" << how << "DESC||20-Aug-2024";
        QTest::newRow(qPrintable(QStringLiteral("Warranty Upto, the list's %1").arg(how)))
            << "Warranty Upto" << "15-06-202" << how << "DESC||20-Aug-2024";
        // A half-typed date returns to the clock's 20-Aug-2024.
        QTest::newRow(qPrintable(QStringLiteral("half an Invoice Date, the list's %1").arg(how)))
            << "Invoice Date" << "15-06-202" << how << "DESC||20-Aug-2024";
        // A whole date is the date the save stored, and the box shows it as a date.
        QTest::newRow(qPrintable(QStringLiteral("a whole Invoice Date, the list's %1").arg(how)))
            << "Invoice Date" << "1-7-24" << how << "DESC||01-Jul-2024";
    }
    // Minimised, the bill keeps its cell open; saved so, it shows what is
    // stored once restored, and a click in it tells nothing of the cell.
    QTest::newRow("Description, the bill minimised, the list's New")
        << "Description" << "hello" << "New, the bill minimised" << "DESC||20-Aug-2024";
    QTest::newRow("Warranty Upto, the bill minimised, the list's New")
        << "Warranty Upto" << "15-06-202" << "New, the bill minimised" << "DESC||20-Aug-2024";
}

// A bill whose cell or date box was left open with typing in it, while the
// bill list was brought forward, leaves its entry from the list (its New
// saves the bill, a row of it cancels the entry): the bill then shows only
// what is stored, and no key reaches the cell.
void TestFAInvoice::leavingTheEntryClosesWhatWasLeftOpen()
{
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, cell);
    fixClock(QDateTime(QDate(2024, 8, 20), QTime(10, 0)));
    TestWorkArea work;
    QVERIFY(QTest::qWaitForWindowExposed(&work.area()));
    // The list is opened before the bill, so it holds the focus before the bill opens over it.
    QPointer<ListWindow> list = qobject_cast<ListWindow *>(WindowRegistry::instance().open(QStringLiteral("frmFAInvoice")));
    QVERIFY(list);
    // The clerk was in the list before he opened the bill.
    QTRY_VERIFY(QApplication::focusWidget() && list->isAncestorOf(QApplication::focusWidget()));
    startBill();
    auto *frame = qobject_cast<QMdiSubWindow *>(m_w->parentWidget());
    auto *listFrame = qobject_cast<QMdiSubWindow *>(list->parentWidget());
    QVERIFY(frame && listFrame);
    QTRY_COMPARE(work.area().activeSubWindow(), frame);
    ItemGrid *g = m_w->grid();
    putLine(1, QStringLiteral("DESKTOP COMPUTER|I0001|LONTRIX|B0002|1|100"));
    // The description that typeLeftOpen types after.
    g->setCell(1, AssetGrid::Description, QStringLiteral("DESC"));
    // Opens the cell or date box under test and leaves typing in it.
    const auto [part, text] = typeLeftOpen(where, typed);
    QVERIFY(part);
    const QString held = text->text();
    QVERIFY(held.endsWith(typed));

    const bool minimised = how.endsWith(QLatin1String("minimised"));
    // A minimised bill is left by activating the list with setActiveSubWindow; otherwise Ctrl+Tab
    // is pressed from the open part.
    if (minimised) {
        frame->showMinimized();
        QTRY_VERIFY(frame->isMinimized());
        work.area().setActiveSubWindow(listFrame);
    } else {
        keyboardKey(part, Qt::Key_Tab, Qt::ControlModifier);
    }
    QTRY_COMPARE(work.area().activeSubWindow(), listFrame);
    // While the bill is behind, its open part remains shown within it with its text unchanged.
    QVERIFY(part->isVisibleTo(m_w));
    QCOMPARE(text->text(), held);
    QTRY_VERIFY(QApplication::focusWidget() && list->isAncestorOf(QApplication::focusWidget()));
    QWidget *inList = QApplication::focusWidget();
    if (how.startsWith(QLatin1String("New"))) {
        // F2 in the list is its New, which ends the bill's entry by saving the bill.
        keyboardKey(inList, Qt::Key_F2);
    } else {
        // FillList loads the rows, and a double click on row 1, column 1 brings a bill forward,
        // cancelling the entry.
        list->FillList();
        list->FbookClient_RowDoubleClick(1, 1);
    }
    QTRY_COMPARE(work.area().activeSubWindow(), frame);
    QVERIFY(!m_w->isEntering());
    QCOMPARE(shown(), QStringList());

    // Nothing open over the lines; the cells and the date box as stored.
    if (minimised) {
        frame->showNormal();
        QTRY_VERIFY(!frame->isMinimized());
        QTRY_VERIFY(TestWorkArea::settled(m_w));
    }
    // Once entry is over, nothing is left open over the lines.
    QVERIFY(!g->editor()->isVisible());
    QVERIFY(!g->datePicker()->isVisible());
    const QString dateShown = m_w->DtInvoice->findChild<QLineEdit *>()->text();
    QCOMPARE(QStringList({g->cell(1, AssetGrid::Description), g->cell(1, AssetGrid::Warranty), dateShown}).join(u'|'),
             cell);
    // The date box shows the formatted form of its date, not half-typed text.
    QCOMPARE(dateShown, dateText(m_w->DtInvoice->date()));
    if (how.startsWith(QLatin1String("New"))) {
        const QString code = m_w->LbSerialNo->text();
        QCOMPARE(field("Select inv_date from vstores_2024.inv_asset where inv_code=?", {code}), dateShown);
        QCOMPARE(lines("vstores_2024", code).value(0).section(u'|', 3, 4), QStringLiteral("DESC|"));
    }
    // The keys that follow change nothing shown.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && focus->isVisible());
    // Typing, then a click on the Description cell and more typing, change nothing: no cell opens
    // in a bill that is only on view.
    keyboardType(focus, QStringLiteral("Z7"));
    // A click on the lines opens no cell in a bill on view.
    mouseClick(g->viewport(), g->visualRect(g->model()->index(0, AssetGrid::Description)).center());
    keyboardType(focus, QStringLiteral("Z7"));
    QVERIFY(!g->editor()->isVisible());
    QVERIFY(!g->datePicker()->isVisible());
    QCOMPARE(g->cell(1, AssetGrid::Description), QStringLiteral("DESC"));
    QCOMPARE(m_w->DtInvoice->findChild<QLineEdit *>()->text(), dateShown);
    QCOMPARE(shown(), QStringList());
}

void TestFAInvoice::aClickFromAnotherProgramGoesToTheBoxClicked_data()
{
    QTest::addColumn<bool>("selected"); // Narration entered by Tab, its text selected, else clicked and typed into
    QTest::addColumn<QString>("back");  // how the bill comes back
    QTest::addColumn<QString>("boxes"); // Invoice No|Narration|Invoice Date, then
    QTest::addColumn<QString>("focus"); // the control with the focus, then
    // A click on Invoice No sends the Y there, and Narration keeps n1.
    QTest::newRow("a click on Invoice No") << false << "click" << "Y|n1|20-Aug-2024" << "TxInvoiceNo";
    // Narration was entered by Tab with all its text selected; the click elsewhere leaves that
    // text whole.
    QTest::newRow("a click on Invoice No, Narration selected")
        << true << "click" << "Y|paper FOR office|20-Aug-2024" << "TxInvoiceNo";
    // The pasted date is taken with Enter, which moves on.
    QTest::newRow("a middle-click paste into Invoice Date")
        << false << "middle-click" << "|n1|31-Jul-2025" << "DtReceipt";
    // Without a click the bill comes back to the box last used.
    QTest::newRow("the desktop's keys") << false << "desktop" << "|n1Y|20-Aug-2024" << "TxNarration";
    // A click on another window brings that window forward, in the control clicked.
    QTest::newRow("a click on the list's sheet") << false << "the list" << "|n1|20-Aug-2024" << "FbookClient";
    // A click on a title bar chooses no control: the window's last one takes the caret.
    QTest::newRow("a click on the bill's title bar") << false << "title bar" << "|n1Y|20-Aug-2024" << "TxNarration";
    QTest::newRow("a click on the list's title bar") << false << "the list's title bar" << "|n1|20-Aug-2024"
                                                     << "FbookClient";
}

// A bill left for another program, Narration last used, and come back to: a
// click (left or middle button) on one of its boxes gives that box the caret,
// whether a window manager makes the window active before the click arrives
// or the click itself does; the program brought back without a click gives
// the caret back to Narration.
void TestFAInvoice::aClickFromAnotherProgramGoesToTheBoxClicked()
{
    // Needs a real display where another program can take the focus; elsewhere the test is
    // skipped.
    if (!onRealDisplay())
        QSKIP("Another program takes the focus on a real display only");
    QFETCH(bool, selected);
    QFETCH(QString, back);
    QFETCH(QString, boxes);
    QFETCH(QString, focus);
    fixClock(QDateTime(QDate(2024, 8, 20), QTime(10, 0)));
    // The other program is closed however the test ends.
    auto closeOther = qScopeGuard([] { xinput::closeAnotherProgram(); });
    TestWorkArea work;
    QVERIFY(QTest::qWaitForWindowExposed(&work.area()));
    QPointer<QWidget> list = WindowRegistry::instance().open(QStringLiteral("frmFAInvoice"));
    QVERIFY(list);
    QTRY_VERIFY(QApplication::focusWidget() && list->isAncestorOf(QApplication::focusWidget()));
    open();
    m_w->CmNew_Click();
    QTRY_VERIFY(TestWorkArea::settled(m_w));
    QVERIFY(m_w->TxInvoiceNo->text().isEmpty());
    // The bill at the top left, the list at the bottom right, a corner of its sheet in sight.
    auto *frame = qobject_cast<QMdiSubWindow *>(m_w->parentWidget());
    auto *listFrame = qobject_cast<QMdiSubWindow *>(list->parentWidget());
    QVERIFY(frame && listFrame);
    frame->move(0, 0);
    const QSize room = work.area().viewport()->size();
    // The list is put in the bottom-right corner so that a corner of its sheet lies clear of the
    // bill, as checked next.
    listFrame->move(room.width() - listFrame->width(), room.height() - listFrame->height());
    auto *sheet = list->findChild<QAbstractItemView *>(QStringLiteral("FbookClient"));
    QVERIFY(sheet);
    const QPoint sheetCorner = sheet->viewport()->rect().bottomRight() - QPoint(10, 10);
    QVERIFY(!frame->geometry().contains(sheet->viewport()->mapTo(work.area().viewport(), sheetCorner)));
    work.area().setActiveSubWindow(frame);
    // selected: Narration is entered by Tab so its whole text is selected; otherwise it is clicked
    // and n1 typed into it.
    if (selected) {
        m_w->TxNarration->setText(QStringLiteral("paper FOR office"));
        makeActive(m_w);
        m_w->TxNarration->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(m_w->TxNarration->hasFocus());
        QTRY_COMPARE(m_w->TxNarration->selectedText(), QStringLiteral("paper FOR office"));
    } else {
        mouseClick(m_w->TxNarration, m_w->TxNarration->rect().center());
        QTRY_VERIFY(m_w->TxNarration->hasFocus());
        keyboardType(m_w->TxNarration, QStringLiteral("n1"));
    }

    // Another program takes the focus away from this one.
    QVERIFY(anotherProgramTakesTheFocus());
    if (back == QLatin1String("click")) {
        QVERIFY(mouseClickFromAway(m_w->TxInvoiceNo, m_w->TxInvoiceNo->rect().center()));
    } else if (back == QLatin1String("middle-click")) {
        // The X11 selection is what a middle click pastes: 31/07/2025, which Return takes as
        // 31-Jul-2025 before moving on to DtReceipt.
        QGuiApplication::clipboard()->setText(QStringLiteral("31/07/2025"), QClipboard::Selection);
        // The middle click lands 8 pixels into the date box's text.
        QVERIFY(mouseClickFromAway(m_w->DtInvoice, QPoint(8, m_w->DtInvoice->height() / 2), Qt::MiddleButton));
        QTRY_COMPARE(QApplication::focusWidget(), m_w->DtInvoice);
        keyboardKey(m_w->DtInvoice, Qt::Key_Return);
    } else if (back == QLatin1String("the list")) {
        QVERIFY(mouseClickFromAway(sheet->viewport(), sheetCorner));
        QTRY_COMPARE(work.area().activeSubWindow(), listFrame);
    } else if (back == QLatin1String("the list's title bar")) {
        // Clear of the bill and of the buttons at the right.
        const QPoint title(listFrame->width() - 120, list->y() / 2);
        QVERIFY(!frame->geometry().contains(listFrame->mapTo(work.area().viewport(), title)));
        QVERIFY(mouseClickFromAway(listFrame, title));
        QTRY_COMPARE(work.area().activeSubWindow(), listFrame);
    } else if (back == QLatin1String("title bar")) {
        // Clear of the icon's menu and of the buttons at the right.
        QVERIFY(mouseClickFromAway(frame, QPoint(frame->width() / 2, m_w->y() / 2)));
    } else {
        QVERIFY(desktopGivesTheFocusBack(m_w));
    }
    QTRY_VERIFY(QApplication::focusWidget());
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
    // Y is typed wherever the focus is, except in the list's sheet and after the middle click's
    // Return.
    if (!focus.startsWith(QLatin1String("Fbook")) && back != QLatin1String("middle-click"))
        keyboardType(QApplication::focusWidget(), QStringLiteral("Y"));
    // The three boxes after coming back, for example Y|n1|20-Aug-2024 when the click gave Invoice
    // No the caret.
    QCOMPARE(QStringList({m_w->TxInvoiceNo->text(), m_w->TxNarration->text(),
                          m_w->DtInvoice->findChild<QLineEdit *>()->text()})
                 .join(u'|'),
             boxes);
    QCOMPARE(shown(), QStringList());
}

void TestFAInvoice::aClickFromAnotherProgramEndsWhatWasLeftOpen_data()
{
    QTest::addColumn<QString>("left");    // Description, Warranty Upto (cells of line 1) or Invoice Date
    QTest::addColumn<QString>("clicked"); // Narration, the lines' heading, or the box left
    QTest::addColumn<QString>("after");   // what the box left shows once "Y" or "6" is typed; empty: closed
    QTest::addColumn<QString>("cell");    // line 1's Description|Warranty Upto, then the Invoice Date shown
    QTest::addColumn<QString>("told");    // the message shown
    // An empty after means the cell closed. Description keeps its stored DESC, and the typed hello
    // is dropped.
    QTest::newRow("Description, a click on Narration")
        << "Description" << "Narration" << "" << "DESC||20-Aug-2024" << "";
    QTest::newRow("Description, a click on the lines' heading")
        << "Description" << "heading" << "" << "DESC||20-Aug-2024" << "";
    // The grid's date box goes with its cell, as on any click elsewhere.
    QTest::newRow("Warranty Upto, a click on Narration")
        << "Warranty Upto" << "Narration" << "" << "DESC||20-Aug-2024" << "";
    // A half-typed invoice date is put back to 20-Aug-2024, and a message says so.
    QTest::newRow("Invoice Date, a click on Narration")
        << "Invoice Date" << "Narration" << "" << "DESC||20-Aug-2024"
        << "-:15-06-202 is not a date. The date stays 20-Aug-2024.   ";
    // A click back on the box left goes on in it.
    QTest::newRow("Description, a click on it") << "Description" << "itself" << "DESChelloY" << "DESC||20-Aug-2024"
                                                << "";
    // Invoice Date clicked back: 15-06-202 plus 6 gives 15-06-2026.
    QTest::newRow("Invoice Date, a click on it") << "Invoice Date" << "itself" << "15-06-2026" << "DESC||15-06-2026"
                                                 << "";
}

// A cell or a date box left open for another program, and a click from that
// program on another control of the bill: the clerk went on elsewhere, as by
// a click with the program in front. The cell closes with what was not
// stored with Enter, a half-typed date is put back and said so; the keys go
// to the control clicked.
void TestFAInvoice::aClickFromAnotherProgramEndsWhatWasLeftOpen()
{
    if (!onRealDisplay())
        QSKIP("Another program takes the focus on a real display only");
    QFETCH(QString, left);
    QFETCH(QString, clicked);
    QFETCH(QString, after);
    QFETCH(QString, cell);
    QFETCH(QString, told);
    fixClock(QDateTime(QDate(2024, 8, 20), QTime(10, 0)));
    auto closeOther = qScopeGuard([] { xinput::closeAnotherProgram(); });
    TestWorkArea work;
    QVERIFY(QTest::qWaitForWindowExposed(&work.area()));
    startBill();
    QTRY_VERIFY(TestWorkArea::settled(m_w));
    putLine(1, QStringLiteral("DESKTOP COMPUTER|I0001|LONTRIX|B0002|1|100"));
    ItemGrid *g = m_w->grid();
    g->setCell(1, AssetGrid::Description, QStringLiteral("DESC"));
    // Description is the only text case; Warranty Upto and Invoice Date are date boxes.
    const bool aDate = left != QLatin1String("Description");
    const auto [part, text] = typeLeftOpen(left, aDate ? QStringLiteral("15-06-202") : QStringLiteral("hello"));
    QVERIFY(part);
    QCOMPARE(text->text(), aDate ? QStringLiteral("15-06-202") : QStringLiteral("DESChello"));

    QVERIFY(anotherProgramTakesTheFocus());
    QVERIFY(part->isVisible());
    QWidget *target = m_w->TxNarration;
    QPoint at = target->rect().center();
    if (clicked == QLatin1String("heading")) {
        target = g->horizontalHeader();
        // Five pixels into the header section of the Qty column.
        at = QPoint(g->columnViewportPosition(AssetGrid::Qty) + 5, target->height() / 2);
    } else if (clicked == QLatin1String("itself")) {
        // At the end of what was typed.
        target = part;
        // Four pixels from the right edge, at the end of the typed text.
        at = QPoint(part->width() - 4, part->height() / 2);
    }
    QVERIFY(mouseClickFromAway(target, at));
    QTRY_VERIFY(QApplication::focusWidget());
    if (clicked == QLatin1String("itself")) {
        // For the invoice date the box itself takes the focus; for a grid cell, its line edit
        // does.
        QTRY_COMPARE(QApplication::focusWidget(), part == m_w->DtInvoice ? static_cast<QWidget *>(part) : text);
        QVERIFY(part->isVisible());
        keyboardType(QApplication::focusWidget(), part == m_w->DtInvoice ? QStringLiteral("6") : QStringLiteral("Y"));
        QCOMPARE(text->text(), after);
    } else {
        QTRY_VERIFY(!g->editor()->isVisible() && !g->datePicker()->isVisible());
        if (clicked == QLatin1String("Narration")) {
            QCOMPARE(QApplication::focusWidget(), m_w->TxNarration);
            keyboardType(m_w->TxNarration, QStringLiteral("Y"));
            QCOMPARE(m_w->TxNarration->text(), QStringLiteral("Y"));
        }
    }
    // With no message expected, a short wait gives a late message the chance to appear before the
    // comparison; otherwise the test waits until one has.
    if (told.isEmpty())
        QTest::qWait(50);
    else
        QTRY_VERIFY(!shown().isEmpty());
    QCOMPARE(shown(), told.isEmpty() ? QStringList() : QStringList{told});
    QCOMPARE(QStringList({g->cell(1, AssetGrid::Description), g->cell(1, AssetGrid::Warranty),
                          m_w->DtInvoice->findChild<QLineEdit *>()->text()})
                 .join(u'|'),
             cell);
}

// QTEST_MAIN supplies main(), and the moc include that follows it is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestFAInvoice)
#include "tst_db_fainvoice.moc"

void TestFAInvoice::longDescriptionKeepsTheBillInTheArea_data()
{
    QTest::addColumn<bool>("typed"); // by the clerk into the line, else stored so
    QTest::newRow("a stored description") << false;
    QTest::newRow("a description typed into the line") << true;
}

void TestFAInvoice::longDescriptionKeepsTheBillInTheArea()
{
    QFETCH(bool, typed);
    // 140 characters of the column's 250.
    const QString description =
        QStringLiteral("OFFSET PRESS FOLDER UNIT GEARBOX OVERHAUL KIT ").repeated(3) + QStringLiteral("V2");
    // A 46-character phrase three times plus V2: 3 x 46 + 2 = 140.
    QCOMPARE(description.size(), 140);
    // In the first row the description is written by SQL; in the second it is typed through Edit.
    if (!typed)
        gConnection.execute("Update vstores_2024.inv_asset_trans set invtrans_narration=? "
                            "where invtrans_id='A0000001' and invtrans_slno=1",
                            {description});
    TestWorkArea work;
    QVERIFY(QTest::qWaitForWindowExposed(&work.area()));
    QVERIFY(open(QStringLiteral("A0000001")));
    ItemGrid *g = m_w->grid();
    QTRY_VERIFY(TestWorkArea::settled(m_w));
    // The grid's minimum width before the long text, used to check later that the width is given
    // back.
    const int least = g->minimumWidth();
    // retype opens the Description editor, replaces its whole text, commits it with Enter and
    // checks that the cell holds it.
    const auto retype = [&](const QString &text) {
        g->CurRow = 1;
        g->CurCol = AssetGrid::Description;
        g->MoveEditor();
        g->editor()->selectAll();
        QTest::keyClicks(g->editor(), text);
        QTest::keyClick(g->editor(), Qt::Key_Return);
        QCOMPARE(g->cell(1, AssetGrid::Description), text);
    };
    if (typed) {
        QTest::mouseClick(m_w->editButton(), Qt::LeftButton);
        QVERIFY(m_w->editMode());
        retype(description);
    }
    QCOMPARE(g->cell(1, AssetGrid::Description), description);

    // Once the layout has settled, the window lies across the work area with
    // the line's figures and the grand total in sight from left to right. (A
    // window taller than the area is the placement's own case: it scrolls.)
    const auto outOfSight = [&] {
        QStringList cut;
        // outOfSight gives an empty string for whatever is in sight, so the joined result is empty
        // only when the window, the Qty, Rate and Amount cells and the grand total are all in
        // sight.
        cut << work.outOfSight(m_w->parentWidget(), QStringLiteral("the window"), Qt::Horizontal);
        for (int column : {int(AssetGrid::Qty), int(AssetGrid::Rate), int(AssetGrid::Amount)})
            cut << work.outOfSight(g->viewport(), g->visualRect(g->model()->index(0, column)),
                                   g->model()->headerData(column, Qt::Horizontal).toString(), Qt::Horizontal);
        cut << work.outOfSight(m_w->TxGrandTotal, QStringLiteral("Grand Total"), Qt::Horizontal);
        cut.removeAll(QString());
        return cut.join(u'\n');
    };
    QTRY_VERIFY(TestWorkArea::settled(m_w));
    QCOMPARE(outOfSight(), QString());
    // The description shows its beginning.
    QCOMPARE(g->horizontalScrollBar()->value(), 0);
    const QRect beginning(g->visualRect(g->model()->index(0, AssetGrid::Description)).topLeft(), QSize(1, 1));
    QVERIFY(work.outOfSight(g->viewport(), beginning, QStringLiteral("the description's beginning"), Qt::Horizontal)
                .isEmpty());

    // Made short again, it gives the grid's width back.
    if (typed) {
        // With a short text back in the cell, the grid's minimum width returns to what it was.
        retype(QStringLiteral("UPS"));
        QTRY_VERIFY(TestWorkArea::settled(m_w));
        QCOMPARE(g->minimumWidth(), least);
    }
}

void TestFAInvoice::anOpenCellOutlastsTheFrame_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("column");
    // The three frame actions, each tried with the text cell and with the date cell.
    for (const char *how : {"its title bar pressed", "maximised and restored", "minimised and restored"}) {
        QTest::newRow(qPrintable(QStringLiteral("Description, %1").arg(how))) << how << int(AssetGrid::Description);
        QTest::newRow(qPrintable(QStringLiteral("Warranty Upto, %1").arg(how))) << how << int(AssetGrid::Warranty);
    }
}

// A description or a warranty date typed into a cell and not yet taken with
// Enter is still there, the caret in it, and goes on with the next key, after
// the clerk presses the bill's title bar, or maximises or minimises the bill
// and restores it.
void TestFAInvoice::anOpenCellOutlastsTheFrame()
{
    QFETCH(QString, how);
    QFETCH(int, column);
    TestWorkArea work;
    QVERIFY(QTest::qWaitForWindowExposed(&work.area()));
    startBill();
    auto *frame = qobject_cast<QMdiSubWindow *>(m_w->parentWidget());
    QVERIFY(frame);
    QTRY_VERIFY(TestWorkArea::settled(m_w));
    putLine(1, QStringLiteral("DESKTOP COMPUTER|I0001|LONTRIX|B0002"));
    ItemGrid *g = m_w->grid();
    g->CurRow = 1;
    g->CurCol = column;
    g->MoveEditor();
    QTRY_VERIFY(openCell(*g).part && openCell(*g).part->hasFocus());
    const auto [part, text] = openCell(*g);
    const bool date = column == AssetGrid::Warranty;
    // The date is selected first so that typing replaces it; the empty description simply receives
    // UPS.
    if (date)
        keyboardKey(part, Qt::Key_A, Qt::ControlModifier);
    keyboardType(part, date ? QStringLiteral("15-06-202") : QStringLiteral("UPS"));

    // The frame is maximised and restored, minimised and restored, or pressed on its title bar
    // halfway across, clear of the icon menu and the buttons.
    if (how == QLatin1String("maximised and restored")) {
        frame->showMaximized();
        QTRY_VERIFY(frame->isMaximized());
        frame->showNormal();
        QTRY_VERIFY(!frame->isMaximized());
    } else if (how == QLatin1String("minimised and restored")) {
        frame->showMinimized();
        QTRY_VERIFY(frame->isMinimized());
        frame->showNormal();
        QTRY_VERIFY(!frame->isMinimized());
    } else {
        // Clear of the icon's menu and of the buttons at the right.
        mouseClick(frame, QPoint(frame->width() / 2, m_w->y() / 2));
    }
    QTRY_VERIFY(TestWorkArea::settled(m_w));
    QVERIFY(part->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), part);
    QCOMPARE(text->text(), date ? QStringLiteral("15-06-202") : QStringLiteral("UPS"));
    QCOMPARE(text->selectedText(), QString());
    // The 7 goes on after what was typed, giving 15-06-2027 or UPS7.
    keyboardType(part, QStringLiteral("7"));
    if (date) {
        // Yes answers the warranty question that Enter raises, and the cell then shows
        // 15-Jun-2027.
        m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
        keyboardKey(part, Qt::Key_Return);
        QCOMPARE(g->cell(1, column), QStringLiteral("15-Jun-2027"));
    } else {
        keyboardKey(part, Qt::Key_Return);
        QCOMPARE(g->cell(1, column), QStringLiteral("UPS7"));
    }
}
