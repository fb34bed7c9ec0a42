/*
 * Drives the other-stores invoice window and its list against the real database, the way a clerk
 * would, and checks what the window shows against the rows it stores. Each test starts from a
 * freshly reset database and a fresh scripted UI, which records every message shown and answers
 * questions from a queue. Windows open through WindowRegistry by name. openNew and openStored
 * bring the invoice window up as a new or a loaded record, and typeHeader and typeLine then fill
 * it through its own Enter chain and F1 lookups. Checks read stored columns back through
 * GetFirstValue, so each test has two sides: the boxes and grid, and the rows in vstores_2024.
 */
#include "DateBox.h"
#include "GridTestSupport.h"
#include "GstGrid.h"
#include "KeyboardSupport.h"
#include "PurchasesWindows.h"
#include "Sheet.h"
#include "TestSupport.h"
#include "TextLengths.h"
#include "WorkAreaSupport.h"
#include "frmListView.h"
#include "frmOtherInvoiceMaster.h"
#include "frmOtherStoresInvoice.h"
#include "mdlVelmora.h"
#include <QMdiArea> // WindowRegistry.h reads the area inline
#include "WindowRegistry.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The other-stores invoice window and its list on the real server, driven as
// a clerk would: the header through its Enter chain and lookups, the lines
// through the grid's editor, the commands with the mouse and the questions
// answered by script.
class TestOtherInvoiceWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keyboardEntrySaveFinaliseFindRemove();
    void typedTaxTotals_data();
    void typedTaxTotals();
    void tcsChangeRestoresLineTaxes();
    void saveRefusals_data();
    void saveRefusals();
    void duplicateInvoiceNumber();
    void textsStopAtTheirColumns();
    void textBeyondItsColumnRefused_data();
    void textBeyondItsColumnRefused();
    void edit_data();
    void edit();
    void finalisedMeanwhileRefusedAtSave();
    void loadedInvoiceShowsAndKeepsEverything();
    void removeFinaliseOnUnsavedInvoice();
    void listItemFilter();
    void roundOffLimit_data();
    void roundOffLimit();
    void editAfterTheUnitChangedKeepsTheInvoicesOwnUnit();
    void figureBeyondRangeRefused();
    void typedTaxesSavedAndShownAgain_data();
    void typedTaxesSavedAndShownAgain();
    void newShowsZeroInEveryAmount();
    void ctrlARepeatsTheItem_data();
    void ctrlARepeatsTheItem();
    void typedGrossIsTheLinesGross();
    void rowThatNoLongerCountsKeepsNoTaxes();
    void emptiedItemRefusesSave_data();
    void emptiedItemRefusesSave();
    void itemChosenAfterCtrlAIsStored();
    void doubleClickOpensTheEditor();
    void theListsNewSavesWithoutTheOpenCell();

private:
    frmOtherInvoiceMaster *openNew();
    frmOtherInvoiceMaster *openStored(const QString &transId);
    void pick(QWidget *target, const QString &search, int key = Qt::Key_F1);
    void typeHeader(const QString &invoiceNo);
    void typeLine(const QString &item, const QString &qty, const QString &rate, const QString &cgst,
                  const QString &sgst, const QString &igst);
    void type(QWidget *w, const QString &text, bool enter = true);
    void click(QPushButton *b);
    QLineEdit *editor() const { return m_w->grid()->editor(); }
    QString field(const QString &sql, const QVariantList &values = {});
    QString state() const;
    // The stored invoice: its header and lines, every column the window writes.
    QString storedInvoice(const QString &transId);

    // Recreated in init and dropped in cleanup, so no test sees the messages, beeps or unused
    // answers of another.
    std::unique_ptr<ScopedScriptedUi> m_scripted;
    // A QPointer, so that it turns null, rather than dangling, once unloadAll destroys the window
    // between tests or partway through one.
    QPointer<frmOtherInvoiceMaster> m_w;
};

void TestOtherInvoiceWindow::initTestCase()
{
    // Registration runs once for the whole run, so the registry can open either window by its
    // class name.
    registerPurchasesWindows();
}

void TestOtherInvoiceWindow::init()
{
    // The order matters: the database is reset and the clerk context set before any window opens,
    // because the numbering (the next serial is P0000008) and the counts the tests compare come
    // from the reset data.
    connectAndReset();
    setClerkContext();
    // openStored leaves a transaction id here. Clearing it keeps a later test's window from
    // opening on the previous test's invoice.
    gSelectedCode.clear();
    m_scripted = std::make_unique<ScopedScriptedUi>();
}

void TestOtherInvoiceWindow::cleanup()
{
    // The lookup driver is static, so it is cleared before the windows go, in case a test failed
    // while one was still installed.
    frmListView::setTestDriver({});
    WindowRegistry::instance().unloadAll();
    m_scripted.reset();
}

// Turns the window's RecordState into the word the tests compare. The empty return covers any
// value outside the three cases.
QString TestOtherInvoiceWindow::state() const
{
    switch (m_w->state()) {
    case RecordState::View: return QStringLiteral("view");
    case RecordState::New: return QStringLiteral("new");
    case RecordState::Edit: return QStringLiteral("edit");
    }
    return {};
}

frmOtherInvoiceMaster *TestOtherInvoiceWindow::openNew()
{
    // The registry hands back a QWidget, and the cast yields null if another class is registered
    // under this name. Callers wrap the result in QVERIFY.
    m_w =
        qobject_cast<frmOtherInvoiceMaster *>(WindowRegistry::instance().open(QStringLiteral("frmOtherInvoiceMaster")));
    if (!m_w)
        return nullptr;
    m_w->activateWindow();
    // A window that never becomes active only warns here. Later key clicks then fail in the test
    // that depends on them.
    if (!QTest::qWaitForWindowActive(m_w))
        qWarning("invoice window not active");
    // New clears the form and assigns the next serial, P0000008 on fresh data, before any typing.
    m_w->CmNew_Click();
    return m_w;
}

frmOtherInvoiceMaster *TestOtherInvoiceWindow::openStored(const QString &transId)
{
    // Set before open, so the window loads this invoice as it is created. init clears it again for
    // the next test.
    gSelectedCode = transId;
    m_w =
        qobject_cast<frmOtherInvoiceMaster *>(WindowRegistry::instance().open(QStringLiteral("frmOtherInvoiceMaster")));
    if (!m_w)
        return nullptr;
    m_w->activateWindow();
    if (!QTest::qWaitForWindowActive(m_w))
        qWarning("invoice window not active");
    // Cancel leaves the loaded invoice in view state, which is what edit() and the other tests
    // expect before they click Edit.
    m_w->CmCancel_Click();
    return m_w;
}

// F1 on the control; the lookup list takes the first row whose name begins with `search`.
void TestOtherInvoiceWindow::pick(QWidget *target, const QString &search, int key)
{
    // The driver runs inside the lookup list once F1 opens it. It types the search and takes the
    // first matching row with Return, so "PRINTING" picks PRINTING INK.
    frmListView::setTestDriver([search](frmListView &lv) {
        QTest::keyClicks(lv.searchBox(), search);
        QTest::keyClick(lv.searchBox(), Qt::Key_Return);
    });
    // The key is a parameter so that a lookup can also be opened by a key other than F1. Every
    // call in this file uses the default.
    QTest::keyClick(target, Qt::Key(key));
    // Uninstalled straight away, so a later F1 that the test means to go unscripted is not
    // answered by this search.
    frmListView::setTestDriver({});
}

void TestOtherInvoiceWindow::type(QWidget *w, const QString &text, bool enter)
{
    // keyClicks sends real key events, so the box's validators and length limits act as they would
    // for a clerk, unlike setText.
    QTest::keyClicks(w, text);
    if (enter)
        QTest::keyClick(w, Qt::Key_Return);
}

void TestOtherInvoiceWindow::typeHeader(const QString &invoiceNo)
{
    // The dates are set directly. The Return clicks that follow still walk each date box, so the
    // window's Enter chain runs as it would when typing.
    m_w->DtInvoice->setDate(QDate(2024, 8, 10));
    m_w->DtReceipt->setDate(QDate(2024, 8, 12));
    type(m_w->TxInvoiceNo, invoiceNo);
    QTest::keyClick(m_w->DtInvoice, Qt::Key_Return);
    QTest::keyClick(m_w->DtReceipt, Qt::Key_Return);
    // Picking the supplier through the lookup is what fills the supplier name and GST number. A
    // code typed by hand is refused at Save, as saveRefusals shows.
    pick(m_w->TxSuppCode, QStringLiteral("Kerala"));
    QTest::keyClick(m_w->TxSuppCode, Qt::Key_Return);
}

// The editor stands on the line's item; afterwards on the next line's.
void TestOtherInvoiceWindow::typeLine(const QString &item, const QString &qty, const QString &rate, const QString &cgst,
                                      const QString &sgst, const QString &igst)
{
    // The item must come from the lookup. A typed name has no item code behind it, and Enter then
    // asks for the lookup.
    pick(editor(), item);
    QTest::keyClick(editor(), Qt::Key_Return);
    // Quantity, rate and the three tax percentages are entered in column order. Each Return moves
    // the editor one cell on, and after the last it moves to the next line's item.
    for (const QString &text : {qty, rate, cgst, sgst, igst}) {
        // selectAll makes each value replace whatever the cell holds. An empty string then just
        // presses Enter, which leaves that tax as 0.00, as PRINTING's line shows.
        editor()->selectAll();
        type(editor(), text);
    }
}

void TestOtherInvoiceWindow::click(QPushButton *b)
{
    // Fails with the button's name when it is disabled, instead of sending a click that would
    // silently do nothing.
    QVERIFY2(b->isEnabled(), qPrintable(b->objectName() + QStringLiteral(" is disabled")));
    QTest::mouseClick(b, Qt::LeftButton);
}

QString TestOtherInvoiceWindow::field(const QString &sql, const QVariantList &values)
{
    // The values are bound to the ? placeholders in order, so ids read from the window need no
    // quoting.
    return GetFirstValue(sql, values);
}

QString TestOtherInvoiceWindow::storedInvoice(const QString &transId)
{
    // In the header, ifnull puts '-' in place of a missing modifier. concat_ws skips NULLs, so
    // without it the fields after that point would shift.
    return field("Select concat_ws('|', inv_invoice_no, inv_supp_code, inv_gst_no, inv_tcs, inv_freight, "
                 "inv_narration, inv_round_plus, inv_round_minus, inv_gross_total, inv_cgst_amt, inv_sgst_amt, "
                 "inv_igst_amt, inv_net_total, ifnull(modified_by, '-')) from vstores_2024.inv_invoice_gen "
                 "where inv_trans_id=? and unit_code='TVM' and comp_code='01'",
                 {transId})
        + u'#'
        + field("Select group_concat(concat_ws(':', invtrans_slno, invtrans_item_code, invtrans_qty, invtrans_rate, "
                "invtrans_cgst_per, invtrans_cgst_amt, invtrans_sgst_per, invtrans_sgst_amt, invtrans_igst_per, "
                "invtrans_igst_amt, invtrans_amount) order by invtrans_slno separator ' ') "
                "from vstores_2024.inv_invoice_trans_gen where invtrans_id=? and unit_code='TVM' and comp_code='01'",
                {transId});
}

void TestOtherInvoiceWindow::keyboardEntrySaveFinaliseFindRemove()
{
    auto *list =
        qobject_cast<frmOtherStoresInvoice *>(WindowRegistry::instance().open(QStringLiteral("frmOtherStoresInvoice")));
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("Invoice List - Other Stores"));
    // New is clicked on the list rather than called on the invoice window, so this also checks
    // that the list opens the master window already in new state.
    click(list->findChild<QPushButton *>(QStringLiteral("CmNew")));
    m_w = WindowRegistry::instance().find<frmOtherInvoiceMaster>(QStringLiteral("frmOtherInvoiceMaster"));
    QVERIFY(m_w);
    m_w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_w));
    QCOMPARE(state(), QStringLiteral("new"));
    QCOMPARE(m_w->LbSerialNo->text(), QStringLiteral("P0000008"));
    QCOMPARE(m_w->caption(), QStringLiteral("Invoice Master - Other Stores"));
    // A new invoice's grid starts with 50 rows. A loaded invoice with two lines shows 20, as
    // loadedInvoiceShowsAndKeepsEverything checks.
    QCOMPARE(m_w->grid()->rows(), 50);

    // The spaces around the number are deliberate: the stored inv_invoice_no below is "KOS/777",
    // so the window trims before saving.
    typeHeader(QStringLiteral(" KOS/777 "));
    QCOMPARE(m_w->TxSuppName->text(), QStringLiteral("Kerala Newsprint Mills"));
    QCOMPARE(m_w->TxGST->text(), QStringLiteral("32AAACK1111A1Z1"));
    QVERIFY(editor()->isVisible());
    typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
    // "PRINTING" resolves to PRINTING INK, item I0002. 3 x 33.33 = 99.99, and 2.5 % of that is
    // 2.49975, shown as 2.50, for an amount of 102.49. The empty SGST and IGST leave 0.00.
    typeLine(QStringLiteral("PRINTING"), "3", "33.33", "2.5", "", "");
    // 10 x 20 = 200.00, with 18 % IGST = 36.00, for an amount of 236.00.
    typeLine(QStringLiteral("BLANKET"), "10", "20", "0", "0", "18");
    // Three lines typed leave the editor on row 4. One more Return on an empty item leaves the
    // grid for the narration.
    QCOMPARE(m_w->grid()->CurRow, 4);
    QTest::keyClick(editor(), Qt::Key_Return);
    QVERIFY(m_w->TxNarration->hasFocus());
    type(m_w->TxNarration, QStringLiteral("Cleaning and ink"));
    QVERIFY(m_w->TxTCS->hasFocus());
    // TCS is 1.5, entered as text and stored as 1.50. It enters the grand total, while the freight
    // of 40 does not.
    type(m_w->TxTCS, QStringLiteral("1.5"));
    type(m_w->TxFreight, QStringLiteral("40"));
    QTest::keyClick(m_w->TxRoundOffPlus, Qt::Key_Return);
    QTest::keyClick(m_w->TxRoundOffMinus, Qt::Key_Return);
    QVERIFY(m_w->TxCGST->hasFocus());

    QStringList lines;
    for (int r = 1; r <= 3; ++r) {
        QStringList cells;
        for (int c :
             {GstGrid::ItemName, GstGrid::Cgst, GstGrid::Sgst, GstGrid::Igst, GstGrid::Amount, GstGrid::ItemCode})
            cells << m_w->grid()->cell(r, c);
        lines << cells.join(u'|');
    }
    QCOMPARE(lines,
             (QStringList{"CLEANING CLOTH|18.90|18.90|0.00|247.80|12", "PRINTING INK|2.50|0.00|0.00|102.49|I0002",
                          "BLANKET WASH|0.00|0.00|36.00|236.00|I0003"}));
    // The gross is 210.00 + 99.99 + 200.00 = 509.99.
    QCOMPARE(m_w->TxTotal->text(), QStringLiteral("509.99"));
    // CGST is 18.90 + 2.50 = 21.40. SGST is 18.90 alone, and IGST is 36.00 alone.
    QCOMPARE(QStringList({m_w->TxCGST->text(), m_w->TxSGST->text(), m_w->TxIGST->text()}),
             (QStringList{"21.40", "18.90", "36.00"}));
    // With the TCS while the totals are worked out from the lines ...
    QCOMPARE(m_w->TxGrandTotal->text(), QStringLiteral("587.79"));
    // ... and still with it once Enter walks the tax boxes: one sum either way.
    QTest::keyClick(m_w->TxCGST, Qt::Key_Return);
    QTest::keyClick(m_w->TxSGST, Qt::Key_Return);
    QTest::keyClick(m_w->TxIGST, Qt::Key_Return);
    QVERIFY(m_w->newButton()->hasFocus());
    QCOMPARE(m_w->TxGrandTotal->text(), QStringLiteral("587.79"));

    // The button shown as New is also the save command while a record is being entered. After the
    // save the window returns to view and keeps the serial it was given.
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    QCOMPARE(state(), QStringLiteral("view"));
    QCOMPARE(m_w->LbSerialNo->text(), QStringLiteral("P0000008"));
    QCOMPARE(field("Select concat_ws('|', inv_invoice_no, inv_date, inv_supp_code, inv_gst_no, inv_tcs, inv_freight, "
                   "inv_narration, inv_gross_total, inv_cgst_amt, inv_sgst_amt, inv_igst_amt, inv_net_total) "
                   "from vstores_2024.inv_invoice_gen where inv_trans_id='P0000008'"),
             QStringLiteral("KOS/777|2024-08-10|441200001|32AAACK1111A1Z1|1.50|40.00|Cleaning and ink|509.99|21.40|"
                            "18.90|36.00|587.79"));
    // Item code 12 is CLEANING CLOTH's code, picked up through the lookup, and the line numbers
    // follow the grid rows.
    QCOMPARE(field("Select group_concat(concat_ws(':', invtrans_slno, invtrans_item_code, invtrans_amount) "
                   "order by invtrans_slno) from vstores_2024.inv_invoice_trans_gen where invtrans_id='P0000008'"),
             QStringLiteral("1:12:247.80,2:I0002:102.49,3:I0003:236.00"));

    // The finalise question is answered Yes before the click, because the scripted UI takes its
    // answers from this queue in order.
    m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
    click(m_w->CmFinalize);
    QCOMPARE(m_w->LbFinalize->text(), QStringLiteral("FINALIZED"));
    // The header's flag plus the flags of the three lines come to 4 after finalising. The same sum
    // drops to 0 once finalising is removed below.
    QCOMPARE(field("Select inv_finalize + (Select sum(invtrans_finalize) from vstores_2024.inv_invoice_trans_gen "
                   "where invtrans_id='P0000008') from vstores_2024.inv_invoice_gen where inv_trans_id='P0000008'"),
             QStringLiteral("4"));

    // Found in the list by its item.
    list->DtFrom->setDate(QDate(2024, 6, 1));
    list->DtTo->setDate(QDate(2024, 8, 31));
    pick(list->TxItem, QStringLiteral("CLEANING CLOTH"));
    // The lookup stores the item code in the box's tag, and the list filters on that code rather
    // than on the shown name.
    QCOMPARE(list->TxItem->tag(), QStringLiteral("12"));
    list->FillList();
    QStringList ids;
    // The list's data starts in sheet row 2 and ends at the first row with an empty first column.
    // Column 2 holds the transaction id.
    for (int r = 2; r <= list->sheet()->RowCount() && !list->sheet()->CellText(r, 1).isEmpty(); ++r)
        ids << list->sheet()->CellText(r, 2);
    QCOMPARE(ids, (QStringList{"P0000001", "P0000002", "P0000008"}));
    // Row 4 is the third invoice listed, P0000008, and its column 11 shows the net total worked
    // out above.
    QCOMPARE(list->sheet()->CellText(4, 11), QStringLiteral("587.79"));

    m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
    click(m_w->CmRemove);
    // Remove asks with its own wording before it clears the flags. The scripted Yes lets it go
    // through.
    QCOMPARE(m_scripted->ui.shown.last().text,
             QStringLiteral("Are you sure you want to Remove Finalize This Invoice?"));
    QCOMPARE(m_w->LbFinalize->text(), QString());
    QVERIFY(!m_w->CmFinalize->isEnabled());
    QCOMPARE(field("Select inv_finalize + (Select sum(invtrans_finalize) from vstores_2024.inv_invoice_trans_gen "
                   "where invtrans_id='P0000008') from vstores_2024.inv_invoice_gen where inv_trans_id='P0000008'"),
             QStringLiteral("0"));
}

void TestOtherInvoiceWindow::typedTaxTotals_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("grand");
    // Gross 210.00, CGST 18.90, SGST 18.90, TCS 1.00, Round + 0.50.
    QTest::newRow("CGST typed over") << "TxCGST"
                                     << "5"
                                     << "5.00"
                                     << "235.40";
    // A third decimal of .004 rounds down, so 5.004 shows as 5.00 and the grand total is the same
    // as for 5.
    QTest::newRow("a third decimal of CGST") << "TxCGST"
                                             << "5.004"
                                             << "5.00"
                                             << "235.40";
    // Half a paisa rounds up: 5.005 shows as 5.01. 210 + 18.90 + 5.01 + 1.00 + 0.50 = 235.41.
    QTest::newRow("SGST at the half paisa") << "TxSGST"
                                            << "5.005"
                                            << "5.01"
                                            << "235.41";
    // IGST is added on top of the line taxes: 249.30 + 3.00 = 252.30.
    QTest::newRow("IGST added") << "TxIGST"
                                << "3"
                                << "3.00"
                                << "252.30";
}

void TestOtherInvoiceWindow::typedTaxTotals()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, grand);
    QVERIFY(openNew());
    typeHeader(QStringLiteral("T/1"));
    typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
    // TCS and round-off are set without Enter, yet the grand total at once reads 210 + 18.90 +
    // 18.90 + 1.00 + 0.50 = 249.30, so changing the text alone triggers the recalculation.
    m_w->TxTCS->setText(QStringLiteral("1.00"));
    m_w->TxRoundOffPlus->setText(QStringLiteral("0.50"));
    QCOMPARE(m_w->TxGrandTotal->text(), QStringLiteral("249.30"));
    auto *b = m_w->findChild<QLineEdit *>(box);
    b->setFocus();
    b->selectAll();
    // The box is found by object name, so a renamed box makes findChild return null here.
    type(b, typed);
    QCOMPARE(b->text(), shown);
    // With CGST typed as 5, the sum is 210 + 5.00 + 18.90 + 1.00 + 0.50 = 235.40, which the first
    // two rows expect.
    QCOMPARE(m_w->TxGrandTotal->text(), grand);
}

void TestOtherInvoiceWindow::tcsChangeRestoresLineTaxes()
{
    QVERIFY(openNew());
    typeHeader(QStringLiteral("T/2"));
    typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
    m_w->TxCGST->setFocus();
    m_w->TxCGST->selectAll();
    type(m_w->TxCGST, QStringLiteral("5"));
    // With no TCS yet: 210 + 5.00 + 18.90 = 233.90.
    QCOMPARE(m_w->TxGrandTotal->text(), QStringLiteral("233.90"));
    m_w->TxTCS->setText(QStringLiteral("2.00"));
    // A change of TCS works the taxes out again from the lines, so the typed 5 is replaced by the
    // line's 18.90, and the total becomes 247.80 + 2.00 = 249.80.
    QCOMPARE(m_w->TxCGST->text(), QStringLiteral("18.90"));
    QCOMPARE(m_w->TxGrandTotal->text(), QStringLiteral("249.80"));
}

void TestOtherInvoiceWindow::saveRefusals_data()
{
    QTest::addColumn<int>("leaveOut");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // leaveOut picks what saveRefusals leaves out or spoils. Each case names the message shown and
    // the widget that must hold the focus afterwards. The messages keep their trailing spaces.
    QTest::newRow("no invoice number") << 0 << "Please Enter a Invoice Number.   "
                                       << "TxInvoiceNo";
    QTest::newRow("supplier code typed by hand") << 1 << "Please Select the Supplier.   "
                                                 << "TxSuppCode";
    QTest::newRow("no freight") << 2 << "Please Enter the Freight.   "
                                << "TxFreight";
    QTest::newRow("no lines") << 3 << "Please Fill the Details Properly.   "
                              << "TxMove";
    QTest::newRow("an item typed without the lookup") << 4 << "Please Select the Item Properly.   "
                                                      << "TxMove";
}

void TestOtherInvoiceWindow::saveRefusals()
{
    QFETCH(int, leaveOut);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QVERIFY(openNew());
    typeHeader(QStringLiteral("R/1"));
    // Case 3 types no line at all. Case 4 types a good line and then a second item by hand, below
    // it.
    if (leaveOut != 3)
        typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
    if (leaveOut == 4) {
        // Enter asks for the lookup at once; Save asks again for the same line.
        type(editor(), QStringLiteral("glue"));
        QCOMPARE(m_scripted->ui.texts(), QStringList{message});
        m_scripted->ui.shown.clear();
    }
    if (leaveOut != 2)
        m_w->TxFreight->setText(QStringLiteral("40.00"));
    if (leaveOut == 0)
        m_w->TxInvoiceNo->clear();
    // A key typed into the picked supplier code counts as typing it by hand, and Save refuses the
    // supplier.
    if (leaveOut == 1)
        QTest::keyClicks(m_w->TxSuppCode, QStringLiteral("9"));
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList{message});
    QCOMPARE(m_scripted->ui.shown.last().icon, MsgIcon::Critical);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(state(), QStringLiteral("new"));
    // The count stays at the seven seeded invoices, so a refused Save writes no header.
    QCOMPARE(field("Select count(*) from vstores_2024.inv_invoice_gen"), QStringLiteral("7"));
    if (leaveOut == 4)
        QCOMPARE(m_w->grid()->CurRow, 2);
}

void TestOtherInvoiceWindow::duplicateInvoiceNumber()
{
    QVERIFY(openNew());
    typeHeader(QStringLiteral(" KOS/102 ")); // the CRP unit's invoice
    typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
    m_w->TxFreight->setText(QStringLiteral("40.00"));
    click(m_w->newButton());
    // The check also sees invoice numbers of other units.
    QCOMPARE(m_scripted->ui.texts(), QStringList{"The Same Invoice Number Already Exists.   "});
    QCOMPARE(state(), QStringLiteral("new"));
    QVERIFY(m_w->TxInvoiceNo->hasFocus());
    // The refusal leaves the numbering at P0000008, so no serial is used up by a Save that failed.
    QCOMPARE(field("Select no_value from vstores_2024.numbersetup where no_id='INVP_01_TVM'"),
             QStringLiteral("P0000008"));
}

void TestOtherInvoiceWindow::textsStopAtTheirColumns()
{
    QVERIFY(openNew());
    // 100 nines typed one by one stop at 60, the width of the invoice number column. The GST box
    // stops at 30 and the narration at 255.
    typeHeader(QString(100, u'9'));
    QCOMPARE(m_w->TxInvoiceNo->text(), QString(60, u'9'));
    m_w->TxGST->clear();
    QTest::keyClicks(m_w->TxGST, QString(40, u'G'));
    QCOMPARE(m_w->TxGST->text(), QString(30, u'G'));
    typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
    QTest::keyClick(editor(), Qt::Key_Return);
    QVERIFY(m_w->TxNarration->hasFocus());
    type(m_w->TxNarration, QString(300, u'n'));
    QCOMPARE(m_w->TxNarration->text(), QString(255, u'n'));
    m_w->TxFreight->setText(QStringLiteral("40.00"));
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    QCOMPARE(state(), QStringLiteral("view"));
    // The window's text is stored as shown, so the limits in the boxes match what the columns
    // hold.
    QCOMPARE(field("Select concat_ws('|', inv_invoice_no, inv_gst_no, inv_narration) from "
                   "vstores_2024.inv_invoice_gen where inv_trans_id=?",
                   {m_w->LbSerialNo->text()}),
             QStringList({m_w->TxInvoiceNo->text(), m_w->TxGST->text(), m_w->TxNarration->text()}).join(u'|'));
}

void TestOtherInvoiceWindow::textBeyondItsColumnRefused_data()
{
    QTest::addColumn<QString>("id"); // empty: a new invoice; else that stored invoice edited
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("length");
    // As if the box had no limit of its own.
    QTest::newRow("invoice number of a new invoice") << ""
                                                     << "TxInvoiceNo" << 61;
    QTest::newRow("GST number of a new invoice") << ""
                                                 << "TxGST" << 31;
    QTest::newRow("narration of an edit") << "P0000001"
                                          << "TxNarration" << 256;
}

void TestOtherInvoiceWindow::textBeyondItsColumnRefused()
{
    QFETCH(QString, id);
    QFETCH(QString, box);
    QFETCH(int, length);
    const auto stored = [this] {
        return field("Select concat_ws('|', (Select count(*) from vstores_2024.inv_invoice_gen), "
                     "(Select concat_ws(',', inv_invoice_no, inv_gst_no, inv_narration, modified_by) from "
                     "vstores_2024.inv_invoice_gen where inv_trans_id='P0000001' and unit_code='TVM'), "
                     "(Select no_value from vstores_2024.numbersetup where no_id='INVP_01_TVM'))");
    };
    // The snapshot covers the invoice count, P0000001's texts and the next serial, the things that
    // a partly run Save could change.
    const QString before = stored();
    if (id.isEmpty()) {
        QVERIFY(openNew());
        typeHeader(QStringLiteral("LONG/1"));
        typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
        m_w->TxFreight->setText(QStringLiteral("40.00"));
    } else {
        QVERIFY(openStored(id));
        click(m_w->editButton());
    }
    auto *b = m_w->findChild<QLineEdit *>(box);
    // Each length is one past the column (60, 30, 255). Save's own check must refuse it as
    // information, and leave the state and every value in the snapshot as they were.
    b->setText(QString(length, u'X'));
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList{kTextTooLong});
    QCOMPARE(m_scripted->ui.shown.last().icon, MsgIcon::Information);
    QCOMPARE(state(), id.isEmpty() ? QStringLiteral("new") : QStringLiteral("edit"));
    QCOMPARE(stored(), before);
}

void TestOtherInvoiceWindow::edit_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("newFirst");
    QTest::addColumn<QString>("message");
    QTest::newRow("open invoice") << "P0000001" << false << "";
    QTest::newRow("finalised invoice") << "P0000004" << false << "You Cannot Edit Finalized Invoice.   ";
    // New followed by Cancel leaves an unsaved, empty record in view. Edit then refuses, because
    // nothing is stored for it in this unit.
    QTest::newRow("a new invoice cancelled") << "" << true << "This Invoice Is Not Saved in This Unit.   ";
}

void TestOtherInvoiceWindow::edit()
{
    QFETCH(QString, id);
    QFETCH(bool, newFirst);
    QFETCH(QString, message);
    if (newFirst) {
        QVERIFY(openNew());
        click(m_w->cancelButton());
    } else {
        QVERIFY(openStored(id));
    }
    click(m_w->editButton());
    QCOMPARE(m_scripted->ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Edit is refused for a finalised or unsaved invoice, and the window then stays in view.
    QCOMPARE(state(), message.isEmpty() ? QStringLiteral("edit") : QStringLiteral("view"));
}

void TestOtherInvoiceWindow::finalisedMeanwhileRefusedAtSave()
{
    QVERIFY(openStored(QStringLiteral("P0000001")));
    click(m_w->editButton());
    // The invoice is finalised behind the window's back after Edit was allowed. Save reads the
    // flag again and refuses, so the stored narration stays the seeded one.
    gConnection.execute("Update vstores_2024.inv_invoice_gen set inv_finalize=1 where inv_trans_id='P0000001'");
    m_w->TxNarration->setText(QStringLiteral("changed"));
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList{"You Cannot Edit Finalized Invoice.   "});
    QCOMPARE(state(), QStringLiteral("edit"));
    QCOMPARE(field("Select inv_narration from vstores_2024.inv_invoice_gen where inv_trans_id='P0000001'"),
             QStringLiteral("Cleaning material"));
}

void TestOtherInvoiceWindow::loadedInvoiceShowsAndKeepsEverything()
{
    QVERIFY(openStored(QStringLiteral("P0000003")));
    QCOMPARE(m_w->LbSerialNo->text(), QStringLiteral("P0000003"));
    QCOMPARE(m_w->TxSuppName->text(), QStringLiteral("Kerala Newsprint Mills"));
    QCOMPARE(m_w->TxGST->text(), QStringLiteral("32AAACK1111A1Z1"));
    // A line whose item code matches no item shows the code itself, I9999, in the name column.
    // Saving keeps that code rather than dropping the line.
    QCOMPARE(m_w->grid()->cell(2, GstGrid::ItemName), QStringLiteral("I9999"));
    QCOMPARE(m_w->TxTotal->text(), QStringLiteral("90.00"));
    QCOMPARE(m_w->TxGrandTotal->text(), QStringLiteral("103.20"));
    QCOMPARE(m_w->grid()->rows(), 20);
    click(m_w->editButton());
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    QCOMPARE(field("Select group_concat(invtrans_item_code order by invtrans_slno) from "
                   "vstores_2024.inv_invoice_trans_gen where invtrans_id='P0000003'"),
             QStringLiteral("I0003,I9999"));
    // Saving an edit stamps modified_date, even though nothing was changed.
    QVERIFY(field("Select modified_date from vstores_2024.inv_invoice_gen where inv_trans_id='P0000003'") != "");

    // A finalised invoice shows its mark.
    WindowRegistry::instance().unloadAll();
    QVERIFY(openStored(QStringLiteral("P0000004")));
    QCOMPARE(m_w->LbFinalize->text(), QStringLiteral("FINALIZED"));
    // The IGST of this finalised invoice shows as 0.00, the same form listItemFilter checks in the
    // list for a NULL IGST.
    QCOMPARE(m_w->TxIGST->text(), QStringLiteral("0.00"));
}

void TestOtherInvoiceWindow::removeFinaliseOnUnsavedInvoice()
{
    QVERIFY(openNew());
    m_scripted->ui.answers.enqueue(MsgAnswer::Yes);
    click(m_w->CmRemove);
    // On an unsaved record the question still comes first. Only after Yes does the window say the
    // invoice is not saved, and the sum of the finalise flags stays at the one seeded finalised
    // invoice.
    QCOMPARE(m_scripted->ui.texts(),
             (QStringList{"Are you sure you want to Remove Finalize This Invoice?",
                          "This Invoice Is Not Saved in This Unit.   "}));
    QCOMPARE(field("Select sum(inv_finalize) from vstores_2024.inv_invoice_gen"), QStringLiteral("1"));
}

void TestOtherInvoiceWindow::listItemFilter()
{
    auto *list =
        qobject_cast<frmOtherStoresInvoice *>(WindowRegistry::instance().open(QStringLiteral("frmOtherStoresInvoice")));
    QVERIFY(list);
    QCOMPARE(list->sheet()->CellText(2, 1), QString()); // nothing until F5
    list->DtFrom->setDate(QDate(2024, 6, 1));
    list->DtTo->setDate(QDate(2024, 7, 31));
    const auto ids = [list] {
        QStringList out;
        for (int r = 2; r <= list->sheet()->RowCount() && !list->sheet()->CellText(r, 1).isEmpty(); ++r)
            out << list->sheet()->CellText(r, 2);
        return out;
    };
    // F5 fills the list for the date range. With no item chosen, every invoice in the range is
    // listed.
    QTest::keyClick(list->TxItem, Qt::Key_F5);
    QCOMPARE(ids(), (QStringList{"P0000001", "P0000002", "P0000003", "P0000004"}));
    QCOMPARE(list->sheet()->CellText(5, 10), QStringLiteral("0.00")); // a NULL IGST
    pick(list->TxItem, QStringLiteral("CLEANING CLOTH ROLL"));
    QTest::keyClick(list->TxItem, Qt::Key_F5);
    // Only P0000002 has a line with that item, so the filter leaves that one row.
    QCOMPARE(ids(), QStringList{"P0000002"});
    // Typing keeps the chosen item; F1 on a name of no item removes it.
    list->TxItem->setText(QString());
    // Emptying the text leaves the tag set, so the filter still applies. Only an F1 that finds no
    // match clears the tag.
    QTest::keyClick(list->TxItem, Qt::Key_F5);
    QCOMPARE(ids(), QStringList{"P0000002"});
    list->TxItem->setText(QStringLiteral("NO SUCH ITEM"));
    QTest::keyClick(list->TxItem, Qt::Key_F1);
    QCOMPARE(list->TxItem->tag(), QString());
    QTest::keyClick(list->TxItem, Qt::Key_F5);
    // With the tag gone, all four invoices come back.
    QCOMPARE(ids().size(), 4);
}

void TestOtherInvoiceWindow::roundOffLimit_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("grand");
    QTest::addColumn<QStringList>("shown");
    const QStringList limit{"You Are allowed to Round Off Upto Rs 10 Only  "};
    // Gross 210.00 with CGST and SGST 18.90 each: 247.80 before any round-off.
    QTest::newRow("exactly 10 added") << "TxRoundOffPlus"
                                      << "10"
                                      << "257.80" << QStringList{};
    QTest::newRow("exactly 10 taken off") << "TxRoundOffMinus"
                                          << "10"
                                          << "237.80" << QStringList{};
    // The last keystroke is refused; the totals stay as the one before left them.
    QTest::newRow("10.01 refused, totals as before") << "TxRoundOffPlus"
                                                     << "10.01"
                                                     << "257.80" << limit;
    QTest::newRow("11 taken off refused") << "TxRoundOffMinus"
                                          << "11"
                                          << "246.80" << limit;
}

void TestOtherInvoiceWindow::roundOffLimit()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, grand);
    QFETCH(QStringList, shown);
    QVERIFY(openNew());
    typeHeader(QStringLiteral("L/1"));
    typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
    m_w->TxFreight->setText(QStringLiteral("40.00"));
    auto *b = m_w->findChild<QLineEdit *>(box);
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, typed);
    QCOMPARE(m_scripted->ui.texts(), shown);
    QCOMPARE(m_w->TxGrandTotal->text(), grand);
    // The refused keystroke still stands in the box. The box holds the full typed figure while the
    // totals keep the one before, so Save must refuse again.
    QCOMPARE(Decimal::fromText(b->text()), Decimal::fromText(typed));

    // Save checks again: a round-off above the limit is never stored.
    m_scripted->ui.shown.clear();
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), shown);
    const QString stored = field("Select inv_net_total from vstores_2024.inv_invoice_gen where inv_invoice_no='L/1'");
    if (shown.isEmpty()) {
        QCOMPARE(state(), QStringLiteral("view"));
        QCOMPARE(stored, grand);
    } else {
        QCOMPARE(state(), QStringLiteral("new"));
        // A refused Save puts the focus back in the round-off box and stores no row for L/1. An
        // accepted Save stores exactly the grand total shown.
        QCOMPARE(QApplication::focusWidget(), b);
        QCOMPARE(stored, QString());
    }
}

void TestOtherInvoiceWindow::typedTaxesSavedAndShownAgain_data()
{
    QTest::addColumn<bool>("enter"); // Enter walks the tax boxes before Save
    QTest::addColumn<QString>("typed");
    QTest::newRow("Enter through the typed taxes") << true << "5";
    QTest::newRow("Save clicked right after typing") << false << "5";
    QTest::newRow("a third decimal, Save clicked at once") << false << "5.004";
}

void TestOtherInvoiceWindow::typedTaxesSavedAndShownAgain()
{
    QFETCH(bool, enter);
    QFETCH(QString, typed);
    QVERIFY(openNew());
    typeHeader(QStringLiteral("T/9"));
    typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
    m_w->TxTCS->setText(QStringLiteral("1.00"));
    m_w->TxFreight->setText(QStringLiteral("40.00"));
    m_w->TxRoundOffMinus->setText(QStringLiteral("0.10"));
    m_w->TxCGST->setFocus();
    m_w->TxCGST->selectAll();
    // When enter is false, Save is clicked while CGST is still being edited. The typed 5 must
    // still be stored, rounded to 5.00, and not the line's 18.90.
    type(m_w->TxCGST, typed, enter);
    if (enter) {
        QTest::keyClick(m_w->TxSGST, Qt::Key_Return);
        QTest::keyClick(m_w->TxIGST, Qt::Key_Return);
        // The same sum as the lines give: gross + TCS + taxes + round-offs.
        QCOMPARE(m_w->TxGrandTotal->text(), QStringLiteral("234.80"));
    }
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    QCOMPARE(m_w->TxCGST->text(), QStringLiteral("5.00"));
    QCOMPARE(m_w->TxGrandTotal->text(), QStringLiteral("234.80"));
    const QString id = m_w->LbSerialNo->text();
    // The same string is compared against the stored header and, after reopening, against the
    // boxes. This shows the load path keeps a typed CGST rather than working it out again from the
    // lines.
    const QString header = QStringLiteral("210.00|1.00|5.00|18.90|0.00|0.00|0.10|234.80");
    QCOMPARE(field("Select concat_ws('|', inv_gross_total, inv_tcs, inv_cgst_amt, inv_sgst_amt, inv_igst_amt, "
                   "inv_round_plus, inv_round_minus, inv_net_total) from vstores_2024.inv_invoice_gen "
                   "where inv_trans_id=?",
                   {id}),
             header);
    // Reopened, the invoice shows the totals it was stored with, typed CGST included.
    WindowRegistry::instance().unloadAll();
    QVERIFY(openStored(id));
    QCOMPARE(QStringList({m_w->TxTotal->text(), m_w->TxTCS->text(), m_w->TxCGST->text(), m_w->TxSGST->text(),
                          m_w->TxIGST->text(), m_w->TxRoundOffPlus->text(), m_w->TxRoundOffMinus->text(),
                          m_w->TxGrandTotal->text()})
                 .join(u'|'),
             header);
}

void TestOtherInvoiceWindow::newShowsZeroInEveryAmount()
{
    QVERIFY(openStored(QStringLiteral("P0000001")));
    QVERIFY(!Decimal::fromText(m_w->TxTotal->text()).isZero());
    // On a loaded invoice in view, this button starts a new record, and every amount box must then
    // read 0.00, not blank and not the old figures.
    click(m_w->newButton());
    for (QLineEdit *box : {m_w->TxTotal, m_w->TxTCS, m_w->TxFreight, m_w->TxCGST, m_w->TxSGST, m_w->TxIGST,
                           m_w->TxRoundOffPlus, m_w->TxRoundOffMinus, m_w->TxGrandTotal})
        QVERIFY2(box->text() == QStringLiteral("0.00"), qPrintable(box->objectName() + " shows " + box->text()));
}

void TestOtherInvoiceWindow::editAfterTheUnitChangedKeepsTheInvoicesOwnUnit()
{
    QVERIFY(openStored(QStringLiteral("P0000001")));
    click(m_w->editButton());
    // The clerk's unit changes while the edit is open. Save must still write header and lines
    // under TVM, the invoice's own unit.
    gUnitCode = QStringLiteral("CRP");
    m_w->TxNarration->setText(QStringLiteral("edited elsewhere"));
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    QCOMPARE(field("Select group_concat(concat(unit_code, ':', inv_narration)) from vstores_2024.inv_invoice_gen "
                   "where inv_trans_id='P0000001'"),
             QStringLiteral("TVM:edited elsewhere"));
    QCOMPARE(field("Select group_concat(distinct unit_code) from vstores_2024.inv_invoice_trans_gen "
                   "where invtrans_id='P0000001'"),
             QStringLiteral("TVM"));
}

void TestOtherInvoiceWindow::figureBeyondRangeRefused()
{
    QVERIFY(openNew());
    typeHeader(QStringLiteral("BIG/1"));
    // 999999999 x 999999999 cannot be held as a figure, so the line shows the overflow message
    // instead of a wrapped value.
    typeLine(QStringLiteral("CLEANING CLOTH"), "999999999", "999999999", "9", "", "");
    QVERIFY(m_scripted->ui.texts().contains(Decimal::overflowMessage()));
    m_scripted->ui.shown.clear();
    m_w->TxFreight->setText(QStringLiteral("10.00"));
    // Enter in a tax box typed beyond range keeps what was shown.
    m_w->TxSGST->setFocus();
    m_w->TxSGST->selectAll();
    type(m_w->TxSGST, QStringLiteral("99999999999999999999"));
    QCOMPARE(m_scripted->ui.texts(), QStringList{Decimal::overflowMessage()});
    // The 20-digit SGST is refused on Enter with one message, but the text stays as typed. That is
    // why the values are set again directly before Save.
    QCOMPARE(m_w->TxSGST->text(), QStringLiteral("99999999999999999999"));
    m_scripted->ui.shown.clear();
    m_w->TxSGST->setText(QStringLiteral("0"));
    m_w->TxGrandTotal->setText(QStringLiteral("100.00"));
    m_w->TxCGST->setText(QStringLiteral("99999999999999999999"));
    // The grand total is set by hand and CGST is beyond range. Save must still refuse with the
    // overflow message and write no header for BIG/1.
    click(m_w->newButton());
    QVERIFY(m_scripted->ui.texts().contains(Decimal::overflowMessage()));
    QCOMPARE(state(), QStringLiteral("new"));
    QCOMPARE(field("Select count(*) from vstores_2024.inv_invoice_gen where inv_invoice_no='BIG/1'"),
             QStringLiteral("0"));
}

void TestOtherInvoiceWindow::ctrlARepeatsTheItem_data()
{
    QTest::addColumn<QString>("typed"); // typed after Ctrl+A, before Enter
    QTest::addColumn<QString>("stored"); // the stored lines; empty: refused, nothing stored
    // Ctrl+A repeats row 1 into row 2. Kept as it stands, the copy is stored as a second line of
    // item 12 with the same 247.80.
    QTest::newRow("the repeated name as it stands") << "" << "1:12:247.80 2:12:247.80";
    QTest::newRow("the repeated name edited") << "X" << "";
}

void TestOtherInvoiceWindow::ctrlARepeatsTheItem()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QVERIFY(openNew());
    typeHeader(QStringLiteral("CA/1"));
    typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
    m_w->TxFreight->setText(QStringLiteral("40"));
    ItemGrid *g = m_w->grid();
    QCOMPARE(g->CurRow, 2);
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A on row 2's item repeats row 1 and proposes a name with a number after it. CLEANING
    // CLOTH becomes CLEANING CLOTH1, and itemChosenAfterCtrlAIsStored shows BINDER CLIP 19
    // becoming BINDER CLIP 20. The item code is copied as well.
    QCOMPARE(editor()->text(), QStringLiteral("CLEANING CLOTH1"));
    QCOMPARE(g->cell(2, GstGrid::ItemCode), QStringLiteral("12"));
    // The repeated row shows the whole copy, its taxes and amount too; the totals count the lines.
    QCOMPARE(QStringList({g->cell(2, GstGrid::Cgst), g->cell(2, GstGrid::Sgst), g->cell(2, GstGrid::Igst),
                          g->cell(2, GstGrid::Amount)})
                 .join(u'|'),
             QStringLiteral("18.90|18.90|0.00|247.80"));
    // The gross still reads 210.00, only row 1's 2 x 105, even though row 2 shows its whole
    // amount.
    QCOMPARE(m_w->TxTotal->text(), QStringLiteral("210.00"));
    QTest::keyClicks(editor(), typed);
    QTest::keyClick(editor(), Qt::Key_Return);
    if (stored.isEmpty()) {
        // Any other name has no item behind it until one is looked up.
        QCOMPARE(m_scripted->ui.texts(), QStringList{QStringLiteral("Please Select the Item Properly.   ")});
        // After the edit, the copied code is cleared and the editor stays on the item name, so
        // Save cannot store an item the name does not match.
        QCOMPARE(g->cell(2, GstGrid::ItemCode), QString());
        QCOMPARE(g->CurCol, int(GstGrid::ItemName));
        return;
    }
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    // Accepting the repeated name moves on to quantity, like a looked-up item, and keeps the name
    // with its added number and code 12.
    QCOMPARE(g->CurCol, int(GstGrid::Qty));
    QCOMPARE(g->cell(2, GstGrid::ItemName) + u'|' + g->cell(2, GstGrid::ItemCode), QStringLiteral("CLEANING CLOTH1|12"));
    m_w->TxFreight->setText(QStringLiteral("10"));
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    QCOMPARE(field("Select group_concat(concat_ws(':', invtrans_slno, invtrans_item_code, invtrans_amount) "
                   "order by invtrans_slno separator ' ') from vstores_2024.inv_invoice_trans_gen where invtrans_id=?",
                   {m_w->LbSerialNo->text()}),
             stored);
}

void TestOtherInvoiceWindow::typedGrossIsTheLinesGross()
{
    QVERIFY(openStored(QStringLiteral("P0000001")));
    click(m_w->editButton());
    m_w->TxTotal->setFocus();
    m_w->TxTotal->selectAll();
    QTest::keyClicks(m_w->TxTotal, QStringLiteral("500"));
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    QCOMPARE(state(), QStringLiteral("view"));
    // The typed 500 is thrown away. The lines' gross, 210.00 + 99.99 = 309.99, is stored and
    // shown, and 309.99 + 21.40 + 18.90 = 350.29.
    const QString header = QStringLiteral("309.99|21.40|18.90|350.29");
    QCOMPARE(QStringList({m_w->TxTotal->text(), m_w->TxCGST->text(), m_w->TxSGST->text(), m_w->TxGrandTotal->text()})
                 .join(u'|'),
             header);
    QCOMPARE(field("Select concat_ws('|', inv_gross_total, inv_cgst_amt, inv_sgst_amt, inv_net_total) "
                   "from vstores_2024.inv_invoice_gen where inv_trans_id='P0000001'"),
             header);
    WindowRegistry::instance().unloadAll();
    QVERIFY(openStored(QStringLiteral("P0000001")));
    QCOMPARE(QStringList({m_w->TxTotal->text(), m_w->TxCGST->text(), m_w->TxSGST->text(), m_w->TxGrandTotal->text()})
                 .join(u'|'),
             header);
}

void TestOtherInvoiceWindow::rowThatNoLongerCountsKeepsNoTaxes()
{
    QVERIFY(openNew());
    typeHeader(QStringLiteral("Z/1"));
    typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
    typeLine(QStringLiteral("PRINTING"), "3", "33.33", "2.5", "", "");
    ItemGrid *g = m_w->grid();
    QCOMPARE(g->cell(1, GstGrid::Amount), QStringLiteral("247.80"));
    // Row 1's rates all become 0: it no longer counts, and shows nothing of its count.
    g->CurRow = 1;
    // MoveEditor opens the editor at the cell set here. The three Returns then set the three tax
    // percentages of row 1 to 0 in turn.
    g->CurCol = GstGrid::CgstPer;
    g->MoveEditor();
    for (int i = 0; i < 3; ++i) {
        editor()->selectAll();
        type(editor(), QStringLiteral("0"));
    }
    QCOMPARE(QStringList({g->cell(1, GstGrid::Cgst), g->cell(1, GstGrid::Sgst), g->cell(1, GstGrid::Igst),
                          g->cell(1, GstGrid::Amount)})
                 .join(u'|'),
             QStringLiteral("|||"));
    QCOMPARE(m_w->TxTotal->text(), QStringLiteral("99.99"));
    m_w->TxFreight->setText(QStringLiteral("10"));
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    // Row 1 is still stored, with 0.00 in every tax and in the amount. Row 2 keeps its 2.50 % and
    // 2.50 CGST.
    QCOMPARE(field("Select group_concat(concat_ws(':', invtrans_slno, invtrans_cgst_per, invtrans_cgst_amt, "
                   "invtrans_sgst_amt, invtrans_igst_amt, invtrans_amount) order by invtrans_slno separator ' ') "
                   "from vstores_2024.inv_invoice_trans_gen where invtrans_id=?",
                   {m_w->LbSerialNo->text()}),
             QStringLiteral("1:0.00:0.00:0.00:0.00:0.00 2:2.50:2.50:0.00:0.00:102.49"));
    QCOMPARE(field("Select inv_gross_total from vstores_2024.inv_invoice_gen where inv_trans_id=?",
                   {m_w->LbSerialNo->text()}),
             QStringLiteral("99.99"));
}

void TestOtherInvoiceWindow::emptiedItemRefusesSave_data()
{
    QTest::addColumn<QString>("id");       // P0000001: CLEANING CLOTH, PRINTING INK; P0000002: three lines
    QTest::addColumn<QString>("steps");    // in the grid of the invoice's edit
    QTest::addColumn<QStringList>("seen"); // messages before Save
    QTest::addColumn<int>("row");          // the line whose item is empty at Save
    const QStringList none;
    // The steps string is run by runGridSteps: a start cell, then keys, with "cleaning_cloth"
    // naming an item to type. row is the line whose item must be empty once the steps end.
    QTest::newRow("Del and Down in the first line") << "P0000001" << "at:1,1 Del Down" << none << 1;
    QTest::newRow("Del and Down in the last line") << "P0000001" << "at:2,1 Del Down" << none << 2;
    QTest::newRow("Del and Down in the middle of three") << "P0000002" << "at:2,1 Del Down" << none << 2;
    // Typing an item that is already on row 1 is refused with the duplicate message, and the item
    // cell is left empty.
    QTest::newRow("a duplicate refused in the last line")
        << "P0000001" << "at:2,1 Del cleaning_cloth Enter"
        << QStringList{"Same Contractor exists in row no: 1, Duplication not allowed.   "} << 2;
    // Ctrl+A outside the item column also leaves the row's item empty.
    QTest::newRow("Ctrl+A in the quantity of the last line") << "P0000001" << "at:2,2 CtrlA" << none << 2;
    QTest::newRow("Ctrl+A in the CGST % of the middle of three") << "P0000002" << "at:2,4 CtrlA" << none << 2;
}

void TestOtherInvoiceWindow::emptiedItemRefusesSave()
{
    QFETCH(QString, id);
    QFETCH(QString, steps);
    QFETCH(QStringList, seen);
    QFETCH(int, row);
    // The stored invoice is taken before any step, so the check at the end proves that the refused
    // Save wrote nothing.
    const QString before = storedInvoice(id);
    QVERIFY(openStored(id));
    click(m_w->editButton());
    ItemGrid *g = m_w->grid();
    runGridSteps(*g, steps);
    QCOMPARE(m_scripted->ui.texts(), seen);
    QCOMPARE(g->cell(row, GstGrid::ItemName), QString());

    // Save refuses: the lines at and below the empty item are neither dropped nor kept apart.
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), seen + QStringList{QStringLiteral("Please Select the Item Properly.   ")});
    QCOMPARE(m_scripted->ui.shown.last().icon, MsgIcon::Critical);
    QCOMPARE(state(), QStringLiteral("edit"));
    // The refusal puts the cursor on the empty line's item, in the open editor with the focus, so
    // the clerk can pick an item there.
    QCOMPARE(QString("%1,%2").arg(g->CurRow).arg(g->CurCol), QString("%1,%2").arg(row).arg(int(GstGrid::ItemName)));
    QVERIFY(editor()->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor()));
    QCOMPARE(storedInvoice(id), before);
}

void TestOtherInvoiceWindow::itemChosenAfterCtrlAIsStored()
{
    // Two items whose names differ only by their number let Ctrl+A's proposed name match a real
    // item.
    gConnection.execute("Insert into vstores_2024.inv_itemmaster (unit_code, comp_code, item_code, item_name, "
                        "item_measure, item_type, created_by, created_date, created_time) values "
                        "('TVM','01','501','BINDER CLIP 19','M0001',1,1,'2024/04/02','09:05:00'), "
                        "('TVM','01','502','BINDER CLIP 20','M0001',1,1,'2024/04/02','09:06:00')");
    QVERIFY(openNew());
    typeHeader(QStringLiteral("BC/1"));
    typeLine(QStringLiteral("BINDER CLIP 19"), "2", "105", "9", "9", "0");
    // Ctrl+A proposes BINDER CLIP 20 for the item of the line above; the list then gives item 502.
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(editor()->text(), QStringLiteral("BINDER CLIP 20"));
    // Only the lookup turns the proposed name into item 502. The name alone would be refused, as
    // the "X" row of ctrlARepeatsTheItem shows.
    pick(editor(), QStringLiteral("BINDER CLIP 20"));
    QTest::keyClick(editor(), Qt::Key_Return);
    ItemGrid *g = m_w->grid();
    QCOMPARE(g->cell(2, GstGrid::ItemName) + u'|' + g->cell(2, GstGrid::ItemCode), QStringLiteral("BINDER CLIP 20|502"));
    m_w->TxFreight->setText(QStringLiteral("10"));
    click(m_w->newButton());
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    QCOMPARE(field("Select group_concat(concat_ws(':', invtrans_slno, invtrans_item_code) order by invtrans_slno "
                   "separator ' ') from vstores_2024.inv_invoice_trans_gen where invtrans_id=?",
                   {m_w->LbSerialNo->text()}),
             QStringLiteral("1:501 2:502"));
}

void TestOtherInvoiceWindow::doubleClickOpensTheEditor()
{
    QVERIFY(openStored(QStringLiteral("P0000001")));
    click(m_w->editButton());
    ItemGrid *g = m_w->grid();
    // The double click is on the Rate column, yet the editor opens on row 2's item name, as a
    // single click does.
    doubleClickCell(*g, 2, GstGrid::Rate);
    // As a click: the editor on the line's item, and it takes the keys.
    QVERIFY(editor()->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor()));
    QCOMPARE(QString("%1,%2").arg(g->CurRow).arg(g->CurCol), QString("2,%1").arg(int(GstGrid::ItemName)));
    QCOMPARE(editor()->text(), QStringLiteral("PRINTING INK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return from the item moves to quantity, the next cell in the Enter order.
    QCOMPARE(QString("%1,%2").arg(g->CurRow).arg(g->CurCol), QString("2,%1").arg(int(GstGrid::Qty)));
}

// A figure typed into a line's open cell, with no Enter, while the clerk
// brought the invoice list forward and pressed its New there: the invoice is
// saved as its cells stand, and comes back showing what was stored, the
// cell closed.
void TestOtherInvoiceWindow::theListsNewSavesWithoutTheOpenCell()
{
    // A real MDI work area is needed here, because the test switches between sub-windows with
    // Ctrl+Tab and checks which one is active.
    TestWorkArea work;
    QVERIFY(QTest::qWaitForWindowExposed(&work.area()));
    QPointer<QWidget> list = WindowRegistry::instance().open(QStringLiteral("frmOtherStoresInvoice"));
    QVERIFY(list);
    // QTRY waits for the list to take the focus through the event loop before the invoice opens on
    // top of it.
    QTRY_VERIFY(QApplication::focusWidget() && list->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(openNew());
    auto *frame = qobject_cast<QMdiSubWindow *>(m_w->parentWidget());
    auto *listFrame = qobject_cast<QMdiSubWindow *>(list->parentWidget());
    QVERIFY(frame && listFrame);
    typeHeader(QStringLiteral("KOS/778"));
    typeLine(QStringLiteral("CLEANING CLOTH"), "2", "105", "9", "9", "0");
    m_w->TxFreight->setText(QStringLiteral("40"));
    ItemGrid *g = m_w->grid();
    g->CurRow = 1;
    g->CurCol = GstGrid::Qty;
    g->MoveEditor();
    QTRY_VERIFY(editor()->hasFocus());
    keyboardKey(editor(), Qt::Key_Delete);
    keyboardType(editor(), QStringLiteral("7"));
    // The editor shows the 7 as 7.00 while it is open, but no Enter has written it to the cell.
    QCOMPARE(editor()->text(), QStringLiteral("7.00"));

    keyboardKey(editor(), Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab brings the list's sub-window forward with the invoice's editor still open, which is
    // the state this test is about.
    QTRY_COMPARE(work.area().activeSubWindow(), listFrame);
    QVERIFY(editor()->isVisible());
    QTRY_VERIFY(QApplication::focusWidget() && list->isAncestorOf(QApplication::focusWidget()));
    // F2 in the list brings the invoice window forward again and saves it with no messages. It is
    // stored as its cells stand: quantity 2.00, not the 7 from the open editor.
    keyboardKey(QApplication::focusWidget(), Qt::Key_F2);
    QTRY_COMPARE(work.area().activeSubWindow(), frame);
    QCOMPARE(m_scripted->ui.shown.size(), 0);
    QCOMPARE(state(), QStringLiteral("view"));
    // After the save the editor is closed, so a later key does not reach the old cell. The 5 typed
    // next leaves the cell at 2.00.
    QVERIFY(!editor()->isVisible());
    QCOMPARE(g->cell(1, GstGrid::Qty), QStringLiteral("2.00"));
    QCOMPARE(field("Select invtrans_qty from vstores_2024.inv_invoice_trans_gen where invtrans_id=?",
                   {m_w->LbSerialNo->text()}),
             QStringLiteral("2.00"));
    keyboardType(QApplication::focusWidget(), QStringLiteral("5"));
    QCOMPARE(g->cell(1, GstGrid::Qty), QStringLiteral("2.00"));
    QVERIFY(!editor()->isVisible());
}

// QTEST_MAIN supplies main() with a QApplication, which the clipboard, focus and MDI checks in
// these tests need.
QTEST_MAIN(TestOtherInvoiceWindow)
#include "tst_db_otherinvoicewindow.moc"
