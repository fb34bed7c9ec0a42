/*
 * Drives the newsprint consumption entry window and the consumption list as a clerk would, against
 * a test database that is reset before each test. Each test checks what the boxes show, which
 * messages come up and what is stored. init fixes the clock to 10 Jun 2024 and seeds two reels,
 * R100 of 500 kg and R200 of 300 kg; cleanup unloads the windows and undoes the fixture. Keys
 * reach the focus widget through press and type, F1 lookups are answered by a frmListView test
 * driver set only for that press, and message boxes are recorded and answered by the scripted UI.
 * book inserts rows directly for the list and edit tests, and direct queries check what was
 * stored.
 */
#include "DateBox.h"
#include "NewsprintWindows.h"
#include "ReelFixture.h"
#include "Sheet.h"
#include "SheetView.h"
#include "TestSupport.h"
#include "Twips.h"
#include "WorkAreaSupport.h"
#include "frmConsumption.h"
#include "frmConsumptionMaster.h"
#include "frmListView.h"
#include "mdlVelmora.h"
#include <QMdiArea> // WindowRegistry.h reads the area inline
#include <QMdiSubWindow>
#include "WindowRegistry.h"
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using reelfixture::Reel;

// The consumption window and the consumption list, driven as a clerk would
// on the real database.
class TestConsumptionWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    // The consumption window
    void bookAgainstAvailable_data();
    void bookAgainstAvailable();
    void bookUntilUsedUpThenLookupDropsReel();
    void reelLookupFindsNothing();
    void typingOverLookedUpReel();
    void otherClerkBookedMeanwhile();
    void editDuringNewEntryIsReported();
    void editLoadedBooking();
    void editStandsWhenItsReadingFails();
    void cancelledNewEditsNothingBookedElsewhere();
    void unitBoxKeys();
    void quantityBelowOneKg_data();
    void quantityBelowOneKg();
    void fixedFrameInTheMainArea();
    void codeBoxesKeepTheirLeastWidth_data();
    void codeBoxesKeepTheirLeastWidth();
    void selectOnEntry_data();
    void selectOnEntry();
    void reelBoxHoldsItsColumn();
    void namesLookedUpShowWhole_data();
    void namesLookedUpShowWhole();
    // The list
    void listRowsAndTotal_data();
    void listRowsAndTotal();
    void onlyF5OrSearchFills();
    void cancelRights_data();
    void cancelRights();
    void cancelRowKinds_data();
    void cancelRowKinds();
    void cancelAndRebookRoundTrip();
    void doubleClickOpensBooking();

private:
    // selected travels to the window through the global gSelectedCode; the tests pass an empty
    // code to start a new entry and a stored code to load that booking.
    frmConsumptionMaster *openMaster(const QString &selected);
    // Opens it for a new booking in the work area, fitted into it as the main window fits it.
    void openMasterIn(TestWorkArea &area);
    frmConsumption *openList();
    // Sends the key to the focus widget, as a typing clerk would; when nothing has focus, such as
    // straight after opening, the window itself takes it.
    void press(Qt::Key key);
    void type(const QString &text);
    // Controls are looked up by object name; findChild gives null when no child has that name,
    // which codeBoxesKeepTheirLeastWidth checks for.
    QLineEdit *box(const char *name) const { return m_master->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) const
    {
        return m_master->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    // F1 in the reel box; the list takes its first row (or the row whose
    // supplier begins with `supplier`) and reports the reels it offered
    // (reel, supplier, rate).
    QStringList lookUpReel(const QString &typed, const QString &supplier = QString());
    void lookUpProduct(const QString &name);
    // New, reel lookup, product, quantity: the entry up to Save.
    void enterBooking(const QString &qty);
    // Rows follow the list's layout: the heading at 1, data from 2, then one blank row and the
    // total row.
    QString cell(int row, int column) const { return m_list->sheet()->CellText(row, column); }
    void fill(const QDate &from, const QDate &to, const QString &search = QString());
    // Writes a consumption row straight into the database, bypassing the window, so list and edit
    // tests start from known bookings.
    static void book(const QString &code, const QString &reel, const QString &qty, const QString &amount,
                     const QString &date, int cancelled = 0, const QString &unit = QStringLiteral("TVM"));

    // Created anew in init and dropped in cleanup, so ui().texts() lists only the messages this
    // test produced and its queued answers start empty.
    std::unique_ptr<ScopedScriptedUi> m_scripted;
    ScriptedUi &ui() { return m_scripted->ui; }
    // A QPointer reads as null once its window is destroyed, for example by unloadAll in cleanup,
    // so a closed window never leaves a dangling pointer here.
    QPointer<frmConsumptionMaster> m_master;
    QPointer<frmConsumption> m_list;
};

void TestConsumptionWindows::initTestCase()
{
    // Runs once before all tests; every later open of "frmConsumptionMaster" or "frmConsumption"
    // by name goes through WindowRegistry.
    registerNewsprintWindows();
}

void TestConsumptionWindows::init()
{
    // Each test starts from a reset database in the clerk's context, so no bookings remain from an
    // earlier test and the first save gets C0000001.
    connectAndReset();
    setClerkContext();
    reelfixture::clear();
    // The fixed clock makes today 10 Jun 2024: new bookings are stored with cons_date 2024-06-10,
    // and the list opens with both dates on that day.
    fixClock(QDateTime(QDate(2024, 6, 10), QTime(9, 30, 0)));
    m_scripted = std::make_unique<ScopedScriptedUi>();
    // Reel R100 under trans id N0000001 holds 500 kg at the fixture's default supplier and rate;
    // lookups show that rate as 42.50, so 500 kg come to 21250.00.
    reelfixture::add({QStringLiteral("N0000001"), QStringLiteral("R100"), QStringLiteral("500")});
    // A second reel, R200 of 300 kg at 40.00 from another supplier, gives lookups more than one
    // reel to offer, so a used-up R100 can be seen to drop out.
    Reel other{QStringLiteral("N0000002"), QStringLiteral("R200"), QStringLiteral("300")};
    other.supplier = QStringLiteral("441200002");
    other.rate = QStringLiteral("40.00");
    reelfixture::add(other);
}

void TestConsumptionWindows::cleanup()
{
    // Undoes what init and the tests set up, in this order: the work-area callback, any list
    // driver, the open windows (so the QPointer members fall to null), then the scripted UI, the
    // clock and the reels.
    setCenterArea({});
    frmListView::setTestDriver({});
    WindowRegistry::instance().unloadAll();
    m_scripted.reset();
    releaseClock();
    reelfixture::clear();
}

frmConsumptionMaster *TestConsumptionWindows::openMaster(const QString &selected)
{
    gSelectedCode = selected;
    m_master =
        qobject_cast<frmConsumptionMaster *>(WindowRegistry::instance().open(QStringLiteral("frmConsumptionMaster")));
    // Keys go to the focus widget, so a window that never becomes active would misroute them; here
    // that only produces a warning.
    if (m_master && !QTest::qWaitForWindowActive(m_master))
        qWarning("consumption window not active");
    return m_master;
}

void TestConsumptionWindows::openMasterIn(TestWorkArea &area)
{
    // The room the window is fitted into, as the main window gives it (until cleanup).
    setCenterArea([&area] { return area.area().viewport(); });
    openMaster(QString());
}

frmConsumption *TestConsumptionWindows::openList()
{
    m_list = qobject_cast<frmConsumption *>(WindowRegistry::instance().open(QStringLiteral("frmConsumption")));
    if (m_list && !QTest::qWaitForWindowActive(m_list))
        qWarning("list not active");
    return m_list;
}

void TestConsumptionWindows::press(Qt::Key key)
{
    // With no focus widget, the key goes to the consumption window.
    QTest::keyClick(focus() ? focus() : m_master.data(), key);
}

void TestConsumptionWindows::type(const QString &text)
{
    // There is no fallback here: text goes only to the focused widget, so callers set the focus
    // first or rely on the window's own focus moves.
    QTest::keyClicks(focus(), text);
}

QStringList TestConsumptionWindows::lookUpReel(const QString &typed, const QString &supplier)
{
    QStringList offered;
    // The driver runs in place of a user when the F1 list appears: it records the rows, then types
    // supplier into the search and takes the match with Return; with an empty supplier, Return
    // takes the first row.
    frmListView::setTestDriver([&](frmListView &lv) {
        // Rows are read from 1 up to the first empty reel cell; each entry is reel/supplier/rate
        // taken from columns 1, 2 and 6.
        for (int r = 1; !lv.cellText(r, 1).isEmpty(); ++r)
            offered << lv.cellText(r, 1) + u'/' + lv.cellText(r, 2) + u'/' + lv.cellText(r, 6);
        QTest::keyClicks(lv.searchBox(), supplier);
        QTest::keyClick(lv.searchBox(), Qt::Key_Return);
    });
    // F1 is sent to the focus widget, so the focus must be in the reel box; any text typed before
    // it is what the lookup starts from ("Z9" yields no rows).
    box("TxReelNo")->setFocus();
    if (!typed.isEmpty())
        QTest::keyClicks(box("TxReelNo"), typed);
    press(Qt::Key_F1);
    // Cleared before returning: the driver captures offered by reference, and a later list opened
    // without a driver must not run it.
    frmListView::setTestDriver({});
    return offered;
}

void TestConsumptionWindows::lookUpProduct(const QString &name)
{
    // Same pattern as lookUpReel, but for the product box: the given name is typed into the list's
    // search and Return takes the match.
    frmListView::setTestDriver([&](frmListView &lv) {
        QTest::keyClicks(lv.searchBox(), name);
        QTest::keyClick(lv.searchBox(), Qt::Key_Return);
    });
    box("TxProductCode")->setFocus();
    press(Qt::Key_F1);
    frmListView::setTestDriver({});
}

void TestConsumptionWindows::enterBooking(const QString &qty)
{
    // F2 starts a new entry; the lookups that follow fill reel R100 (the first row offered), then
    // the product, before the quantity is typed.
    press(Qt::Key_F2);
    lookUpReel(QString());
    press(Qt::Key_Return); // to the product
    lookUpProduct(QStringLiteral("Velmora Daily"));
    press(Qt::Key_Return); // to the quantity
    // Return from the product must land in the quantity box, or type would put the quantity
    // elsewhere; this check stops the test at that point.
    QCOMPARE(focus(), box("TxQty"));
    type(qty);
}

void TestConsumptionWindows::book(const QString &code, const QString &reel, const QString &qty, const QString &amount,
                                  const QString &date, int cancelled, const QString &unit)
{
    // Company 01, product VDE, trans id N0000001 and rate 42.5 are fixed. unit fills both unit
    // columns, and the binds follow the placeholders: unit, unit, code, date, reel, qty, amount,
    // cancelled. A cancelled flag of 1 keeps the row out of the list.
    gConnection.execute(QStringLiteral("Insert into vstores_2024.inv_consumption(unit_code,cons_unit_code,comp_code,"
                                       "cons_no,cons_date,cons_pdt_code,cons_reel_no,cons_inv_no,cons_qty,cons_rate,"
                                       "cons_amt,cons_cancel_flag) Values(?,?,'01',?,?,'VDE',?,'N0000001',?,42.5,?,?)"),
                        {unit, unit, code, date, reel, qty, amount, cancelled});
}

// --- the consumption window ---

void TestConsumptionWindows::bookAgainstAvailable_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("shownQty");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("usedUp");
    // The message text, trailing spaces included, must match exactly, since ui().texts() is
    // compared whole.
    const QString over = QStringLiteral("Consumed Quantity Could Be Greater Than Quantity Available in the Reel  ");
    // 500 kg at 42.50 = 21250.00 with nothing left, so the reel is flagged used up (1).
    QTest::newRow("the whole reel") << "500" << QStringList{} << "500.00"
                                    << "0.00"
                                    << "21250.00" << 1;
    // 499.99 × 42.50 = 21249.575, shown as 21249.58; 0.01 kg remains, so the reel stays open (0).
    QTest::newRow("all but 0.01 kg") << "499.99" << QStringList{} << "499.99"
                                     << "0.01"
                                     << "21249.58" << 0;
    // 600 kg is refused with the message and cut to the 500 kg the reel holds, which then books
    // exactly like the whole reel.
    QTest::newRow("more than the reel holds") << "600" << QStringList{over} << "500.00"
                                              << "0.00"
                                              << "21250.00" << 1;
}

void TestConsumptionWindows::bookAgainstAvailable()
{
    QFETCH(QString, qty);
    QFETCH(QStringList, messages);
    QFETCH(QString, shownQty);
    QFETCH(QString, remaining);
    QFETCH(QString, amount);
    QFETCH(int, usedUp);
    openMaster(QString());
    enterBooking(qty);
    // The over-quantity message appears while the quantity is typed, before any save.
    QCOMPARE(ui().texts(), messages);
    if (!messages.isEmpty()) {
        // The over-quantity message carries the critical icon and sends focus back to the unit
        // box.
        QCOMPARE(int(ui().shown.last().icon), int(MsgIcon::Critical));
        QCOMPARE(focus(), box("TxUnitCode"));
    }
    QCOMPARE(box("TxQty")->text(), shownQty);
    QCOMPARE(box("TxQtyAvail")->text(), remaining);
    QCOMPARE(box("TxAmount")->text(), amount);
    // F5 saves; the message list is unchanged, so the save adds no message of its own.
    press(Qt::Key_F5);
    QCOMPARE(ui().texts(), messages);
    QCOMPARE(button("CmNew")->text(), QStringLiteral("New - F2"));
    // The first save after the reset takes C0000001, and the button returns to New.
    QCOMPARE(box("TxConsumptionCode")->text(), QStringLiteral("C0000001"));
    QCOMPARE(reelfixture::utilFlag(QStringLiteral("N0000001"), QStringLiteral("R100")), usedUp);
    // Checks the stored row column by column: the quantity with three decimals (500.00 → 500.000),
    // rate 42.50 and the fixed day.
    QCOMPARE(GetFirstValue(QStringLiteral("Select concat_ws('|',cons_no,cons_reel_no,cons_inv_no,cons_pdt_code,"
                                          "cons_unit_code,cons_qty,cons_rate,cons_amt,cons_date) from "
                                          "vstores_2024.inv_consumption")),
             QStringLiteral("C0000001|R100|N0000001|VDE|TVM|%1|42.50|%2|2024-06-10")
                 .arg(Decimal::fromText(shownQty).toText(3), amount));
}

void TestConsumptionWindows::bookUntilUsedUpThenLookupDropsReel()
{
    openMaster(QString());
    // 200 + 300 = 500 kg, so after the second entry nothing remains, and its save marks the reel
    // used up.
    enterBooking(QStringLiteral("200"));
    press(Qt::Key_F5);
    enterBooking(QStringLiteral("300"));
    QCOMPARE(box("TxQtyAvail")->text(), QStringLiteral("0.00"));
    press(Qt::Key_F5);
    QCOMPARE(ui().texts(), QStringList());
    QCOMPARE(box("TxConsumptionCode")->text(), QStringLiteral("C0000002"));
    QCOMPARE(reelfixture::utilFlag(QStringLiteral("N0000001"), QStringLiteral("R100")), 1);
    // The used-up reel is offered no more; the other one still is.
    press(Qt::Key_F2);
    // The list is read before Return takes its row, so the result holds everything the lookup
    // showed: R200 alone, at 40.00.
    QCOMPARE(lookUpReel(QString()), QStringList{QStringLiteral("R200/Hindustan Paper Traders/40.00")});
}

void TestConsumptionWindows::reelLookupFindsNothing()
{
    openMaster(QString());
    press(Qt::Key_F2);
    // An empty lookup takes the first reel, which fills the supplier box from R100.
    lookUpReel(QString());
    QCOMPARE(box("TxSupplierName")->text(), QStringLiteral("Kerala Newsprint Mills"));
    // Cleared so the next lookup starts from the typed "Z9" alone.
    box("TxReelNo")->clear();
    // No reel matches: the driver sees no rows, and every box the first lookup filled is emptied,
    // along with the reel tag.
    QCOMPARE(lookUpReel(QStringLiteral("Z9")), QStringList());
    for (const char *name :
         {"TxReelNo", "TxSupplierName", "TxBrandName", "TxGSM", "TxReelType", "TxRate", "TxQtyAvail"})
        QVERIFY2(box(name)->text().isEmpty(), name);
    QCOMPARE(m_master->reelTag(), QString());
    // Return from a reel box with no looked-up reel is refused, and the focus stays there.
    press(Qt::Key_Return);
    QCOMPARE(ui().texts(), QStringList{QStringLiteral("Please Enter the Reel No. Correctly.  ")});
    QCOMPARE(focus(), box("TxReelNo"));
}

void TestConsumptionWindows::typingOverLookedUpReel()
{
    openMaster(QString());
    enterBooking(QStringLiteral("100"));
    // The tag holds the trans id of the looked-up reel, not the reel number shown in the box.
    QCOMPARE(m_master->reelTag(), QStringLiteral("N0000001"));
    box("TxReelNo")->setFocus();
    // End first, so X is appended instead of replacing the selection the reel box makes on entry
    // (see selectOnEntry).
    press(Qt::Key_End);
    type(QStringLiteral("X"));
    QCOMPARE(box("TxReelNo")->text(), QStringLiteral("R100X"));
    // Any edit to the reel number drops the tag and the reel's details, and the available quantity
    // falls to 0.00.
    QCOMPARE(m_master->reelTag(), QString());
    QCOMPARE(box("TxSupplierName")->text(), QString());
    QCOMPARE(box("TxQtyAvail")->text(), QStringLiteral("0.00"));
    // A save without a tag is refused: the button stays on Save and nothing is stored.
    press(Qt::Key_F5);
    QCOMPARE(ui().texts(), QStringList{QStringLiteral("Please Enter the Reel No. Correctly.  ")});
    QCOMPARE(focus(), box("TxReelNo"));
    QCOMPARE(button("CmNew")->text(), QStringLiteral("Save - F5"));
    QCOMPARE(GetFirstValue(QStringLiteral("Select count(*) from vstores_2024.inv_consumption")), QStringLiteral("0"));
    // A fresh lookup makes the entry savable again.
    box("TxReelNo")->clear();
    lookUpReel(QStringLiteral("R100"));
    box("TxQty")->setFocus();
    type(QStringLiteral("100"));
    press(Qt::Key_F5);
    // One message in all: the earlier refusal alone, none from this save.
    QCOMPARE(ui().texts().size(), 1);
    QCOMPARE(reelfixture::booked(QStringLiteral("N0000001"), QStringLiteral("R100")), QStringLiteral("100.000"));
}

void TestConsumptionWindows::otherClerkBookedMeanwhile()
{
    openMaster(QString());
    enterBooking(QStringLiteral("100"));
    // 500 − 100 typed = 400 shown as left.
    QCOMPARE(box("TxQtyAvail")->text(), QStringLiteral("400.00"));
    // Another workstation books 450 kg of the same reel and takes the shown code.
    gConnection.execute(QStringLiteral("Insert into vstores_2024.inv_consumption(unit_code,comp_code,cons_no,"
                                       "cons_reel_no,cons_inv_no,cons_qty) Values('TVM','01','C0000001','R100',"
                                       "'N0000001',450)"));
    // Moves the number setup past C0000001, as the other station's save would, so this window's
    // save must take C0000002.
    gConnection.execute(
        QStringLiteral("Update vstores_2024.numbersetup set no_value='C0000002' where no_id='CN_01_TVM'"));
    const QString over = QStringLiteral("Consumed Quantity Could Be Greater Than Quantity Available in the Reel  ");
    // On F5 the reel is checked again: 500 − 450 leaves 50 kg, fewer than the 100 kg typed, so the
    // save is refused.
    press(Qt::Key_F5);
    QCOMPARE(ui().texts(), QStringList{over});
    // The typed quantity stays; the box beside it shows what the reel holds now.
    QCOMPARE(box("TxQty")->text(), QStringLiteral("100.00"));
    QCOMPARE(box("TxQtyAvail")->text(), QStringLiteral("50.00"));
    QCOMPARE(focus(), box("TxQty"));
    QCOMPARE(button("CmNew")->text(), QStringLiteral("Save - F5"));
    // Saving again without mending it is refused again: nothing untyped is stored.
    press(Qt::Key_F5);
    QCOMPARE(ui().texts(), (QStringList{over, over}));
    QCOMPARE(box("TxQty")->text(), QStringLiteral("100.00"));
    QCOMPARE(reelfixture::booked(QStringLiteral("N0000001"), QStringLiteral("R100")), QStringLiteral("450.000"));
    QCOMPARE(reelfixture::utilFlag(QStringLiteral("N0000001"), QStringLiteral("R100")), 0);
    // With focus back in the quantity box, typing 50 leaves 50 − 50 = 0.00 available, and the save
    // books the rest of the reel.
    type(QStringLiteral("50"));
    QCOMPARE(box("TxQtyAvail")->text(), QStringLiteral("0.00"));
    press(Qt::Key_F5);
    // Still only the two refusals: the successful save adds no message.
    QCOMPARE(ui().texts().size(), 2);
    // The code comes from the moved number setup, not the C0000001 shown at New.
    QCOMPARE(box("TxConsumptionCode")->text(), QStringLiteral("C0000002"));
    QCOMPARE(reelfixture::booked(QStringLiteral("N0000001"), QStringLiteral("R100")), QStringLiteral("500.000"));
    QCOMPARE(reelfixture::utilFlag(QStringLiteral("N0000001"), QStringLiteral("R100")), 1);
}

void TestConsumptionWindows::editDuringNewEntryIsReported()
{
    openMaster(QString());
    enterBooking(QStringLiteral("100"));
    // F3 during an unsaved new entry switches to edit mode and locks the quantity.
    press(Qt::Key_F3);
    QVERIFY(m_master->editMode());
    QVERIFY(!box("TxQty")->isEnabled());
    // No stored booking exists yet to edit, so the save reports that nothing changed and stores
    // nothing.
    press(Qt::Key_F5);
    QCOMPARE(ui().texts(), QStringList{QStringLiteral("Nothing was changed: the consumption was not found.   ")});
    QCOMPARE(button("CmNew")->text(), QStringLiteral("Save - F5"));
    QCOMPARE(GetFirstValue(QStringLiteral("Select count(*) from vstores_2024.inv_consumption")), QStringLiteral("0"));
}

void TestConsumptionWindows::editLoadedBooking()
{
    // C0000009: 120 kg at 42.50 = 5100.00, dated before the fixed day.
    book(QStringLiteral("C0000009"), QStringLiteral("R100"), QStringLiteral("120"), QStringLiteral("5100"),
         QStringLiteral("2024-06-01"));
    openMaster(QStringLiteral("C0000009"));
    // Called directly: with a code in gSelectedCode, cancelling shows that stored booking instead
    // of an empty entry.
    m_master->CmCancel_Click();
    QCOMPARE(box("TxConsumptionCode")->text(), QStringLiteral("C0000009"));
    QCOMPARE(box("TxSupplierName")->text(), QStringLiteral("Kerala Newsprint Mills"));
    QCOMPARE(box("TxProductName")->text(), QStringLiteral("Velmora Daily Edition"));
    // A loaded quantity shows three decimals (120.000), where a typed one is given two.
    QCOMPARE(box("TxQty")->text(), QStringLiteral("120.000"));
    QCOMPARE(box("TxAmount")->text(), QStringLiteral("5100.00"));
    QCOMPARE(box("TxUnitName")->text(), QStringLiteral("Thiruvananthapuram"));
    // The quantity stays locked while a stored booking is shown.
    QVERIFY(!box("TxQty")->isEnabled());
    press(Qt::Key_F3);
    // Changing the product is the edit; the rate typed next is not stored.
    lookUpProduct(QStringLiteral("Velmora Sports"));
    box("TxRate")->setFocus();
    type(QStringLiteral("99"));
    press(Qt::Key_F5);
    QCOMPARE(ui().texts(), QStringList());
    QVERIFY(!m_master->editMode());
    QCOMPARE(button("CmNew")->text(), QStringLiteral("New - F2"));
    // Stored: the new product VSP, with quantity, rate and amount unchanged, and modified_by 2,
    // the user id cancelRights_data calls a clerk.
    QCOMPARE(GetFirstValue(QStringLiteral("Select concat_ws('|',cons_pdt_code,cons_qty,cons_rate,cons_amt,"
                                          "modified_by) from vstores_2024.inv_consumption")),
             QStringLiteral("VSP|120.000|42.50|5100.00|2"));
    // The window shows the booking as stored: the rate typed in the edit is gone.
    QStringList shown;
    for (const char *name : {"TxConsumptionCode", "TxProductCode", "TxProductName", "TxQty", "TxRate", "TxAmount"})
        shown << box(name)->text();
    QCOMPARE(shown.join(u'|'), QStringLiteral("C0000009|VSP|Velmora Sports|120.000|42.50|5100.00"));
}

void TestConsumptionWindows::editStandsWhenItsReadingFails()
{
    book(QStringLiteral("C0000009"), QStringLiteral("R100"), QStringLiteral("120"), QStringLiteral("5100"),
         QStringLiteral("2024-06-01"));
    openMaster(QStringLiteral("C0000009"));
    m_master->CmCancel_Click();
    press(Qt::Key_F3);
    lookUpProduct(QStringLiteral("Velmora Sports"));
    // The booking's reading needs the reel types; the save does not.
    gConnection.execute("Rename table vstores_2024.inv_reeltype to vstores_2024.inv_reeltype_away");
    // qScopeGuard renames the table back when the test leaves, even if a QCOMPARE returns early,
    // so later tests find it.
    const auto restore = qScopeGuard(
        [] { gConnection.execute("Rename table vstores_2024.inv_reeltype_away to vstores_2024.inv_reeltype"); });
    // The save itself goes through; only the read-back fails, and that is reported once with an
    // information icon.
    press(Qt::Key_F5);
    QCOMPARE(ui().shown.size(), 1);
    QVERIFY2(ui().lastText().startsWith(QStringLiteral("The consumption is saved, but it could not be read back: ")),
             qPrintable(ui().lastText()));
    QCOMPARE(ui().shown.last().icon, MsgIcon::Information);
    QVERIFY(!m_master->editMode());
    QCOMPARE(button("CmNew")->text(), QStringLiteral("New - F2"));
    // The row holds the new product and the clerk as modifier, which shows the save stood.
    QCOMPARE(GetFirstValue(QStringLiteral("Select concat_ws('|',cons_pdt_code,modified_by) from "
                                          "vstores_2024.inv_consumption")),
             QStringLiteral("VSP|2"));
}

void TestConsumptionWindows::cancelledNewEditsNothingBookedElsewhere()
{
    // A booking started here and cancelled; another station then books under
    // the code this window read at New.
    openMaster(QString());
    enterBooking(QStringLiteral("100"));
    // F8 cancels the entry, but the code read at New stays in the box.
    press(Qt::Key_F8);
    QCOMPARE(box("TxConsumptionCode")->text(), QStringLiteral("C0000001"));
    // A second connection stands for another workstation; its store draws from the same number
    // setup, so it also gets C0000001.
    Database other(QStringLiteral("other-workstation"));
    openTestDatabase(other);
    ConsumptionStore theirs(other, {DbName("vstores_2024"), DbName("vacc_2024"), QStringLiteral("01"),
                                    QStringLiteral("TVM"), 3});
    const ConsumptionEntry e = reelfixture::booking(QStringLiteral("N0000002"), QStringLiteral("R200"), "50", "40",
                                                    QDate(2024, 6, 5), QStringLiteral("VSP"));
    const SaveNewResult r = theirs.saveNew(e);
    QCOMPARE(int(r.outcome), int(SaveNewResult::Saved));
    QCOMPARE(r.code, QStringLiteral("C0000001"));
    other.close();
    // ifnull shows '-' while modified_by is unset, so any edit of that row would show up in this
    // text.
    const QString stored = QStringLiteral("Select concat_ws('|',cons_no,cons_date,cons_pdt_code,cons_unit_code,"
                                          "cons_reel_no,cons_qty,ifnull(modified_by,'-')) from "
                                          "vstores_2024.inv_consumption");
    QCOMPARE(GetFirstValue(stored), QStringLiteral("C0000001|2024-06-05|VSP|TVM|R200|50.000|-"));

    // F3 then F5 tries to edit under the cancelled entry's code; the row under that code belongs
    // to the other station and must be left as it is.
    press(Qt::Key_F3);
    press(Qt::Key_F5);
    QCOMPARE(ui().texts(), QStringList{QStringLiteral("Nothing was changed: the consumption was not found.   ")});
    QCOMPARE(GetFirstValue(stored), QStringLiteral("C0000001|2024-06-05|VSP|TVM|R200|50.000|-"));
}

void TestConsumptionWindows::unitBoxKeys()
{
    openMaster(QString());
    // A new entry starts with the clerk's unit, TVM.
    press(Qt::Key_F2);
    QCOMPARE(box("TxUnitCode")->text(), QStringLiteral("TVM"));
    box("TxUnitCode")->setFocus();
    // Delete in the unit box empties the code and the name together.
    press(Qt::Key_Delete);
    QCOMPARE(box("TxUnitCode")->text(), QString());
    QCOMPARE(box("TxUnitName")->text(), QString());
    // Return with no unit is refused, and the focus stays in the box.
    press(Qt::Key_Return);
    QCOMPARE(ui().texts(), QStringList{QStringLiteral("Please Select the Unit.   ")});
    QCOMPARE(focus(), box("TxUnitCode"));
    QStringList offered;
    frmListView::setTestDriver([&](frmListView &lv) {
        // Column 2 of the unit list holds the names; they are recorded up to the first empty one.
        for (int r = 1; !lv.cellText(r, 2).isEmpty(); ++r)
            offered << lv.cellText(r, 2);
        QTest::keyClicks(lv.searchBox(), QStringLiteral("Kott"));
        QTest::keyClick(lv.searchBox(), Qt::Key_Return);
    });
    // F1 opens the unit list; searching "Kott" and pressing Return takes KTM.
    press(Qt::Key_F1);
    QCOMPARE(offered, (QStringList{"Thiruvananthapuram", "Corporate Office", "Kottayam"}));
    QCOMPARE(box("TxUnitCode")->text(), QStringLiteral("KTM"));
    QCOMPARE(box("TxUnitName")->text(), QStringLiteral("Kottayam"));
    // From the unit, Return goes straight to the quantity.
    press(Qt::Key_Return);
    QCOMPARE(focus(), box("TxQty"));
}

void TestConsumptionWindows::quantityBelowOneKg_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("remaining");
    // 0.01 kg shows as 0.01 and leaves 500 − 0.01 = 499.99.
    QTest::newRow("0.01") << "0.01"
                          << "0.01"
                          << "499.99";
    QTest::newRow("0.5") << "0.5"
                         << "0.50"
                         << "499.50";
    // A leading point is accepted: .75 shows as 0.75 and leaves 499.25.
    QTest::newRow(".75") << ".75"
                         << "0.75"
                         << "499.25";
    QTest::newRow("12.5") << "12.5"
                          << "12.50"
                          << "487.50";
}

void TestConsumptionWindows::quantityBelowOneKg()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, remaining);
    openMaster(QString());
    enterBooking(typed);
    QCOMPARE(box("TxQty")->text(), shown);
    QCOMPARE(box("TxQtyAvail")->text(), remaining);
    QCOMPARE(ui().texts(), QStringList());
    press(Qt::Key_F5);
    QCOMPARE(ui().texts(), QStringList());
    // Stored with three decimals, for example 0.50 → 0.500.
    QCOMPARE(reelfixture::booked(QStringLiteral("N0000001"), QStringLiteral("R100")),
             Decimal::fromText(shown).toText(3));
}

void TestConsumptionWindows::fixedFrameInTheMainArea()
{
    // A real MDI area for this one test; the registry must be pointed away from it before it is
    // destroyed when the function ends.
    QMdiArea area;
    area.resize(1400, 1000);
    area.show();
    WindowRegistry::instance().setArea(&area);
    openMaster(QString());
    auto *sub = qobject_cast<QMdiSubWindow *>(m_master->parentWidget());
    QVERIFY(sub);
    // The frame offers a close button but neither minimise nor maximise, and its least and largest
    // sizes are equal.
    QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(sub->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(sub->minimumSize(), sub->maximumSize());
    QCOMPARE(m_master->minimumSize(), m_master->maximumSize());
    const QSize before = sub->size();
    // Even an explicit maximise leaves the size unchanged.
    sub->showMaximized();
    QCOMPARE(sub->size(), before);
    // Unload first, so no subwindow remains in the area, then clear the registry's pointer to this
    // stack object.
    WindowRegistry::instance().unloadAll();
    WindowRegistry::instance().setArea(nullptr);
}

void TestConsumptionWindows::codeBoxesKeepTheirLeastWidth_data()
{
    QTest::addColumn<int>("areaWidth");
    QTest::addColumn<bool>("scrolls");  // narrower than the window's least width: it scrolls its controls
    QTest::addColumn<bool>("longReel"); // a reel number of the column's 40 characters, typed and taken back
    // 1366 px fits the window; 400 px is narrower than its least width, so the window must scroll.
    QTest::newRow("as designed") << 1366 << false << false;
    QTest::newRow("a long reel number") << 1366 << false << true;
    QTest::newRow("a narrow work area") << 400 << true << false;
    QTest::newRow("a narrow work area, a long reel number") << 400 << true << true;
}

// The code, reel, GSM, reel type, product, unit and quantity boxes are never
// laid out narrower than a whole code or quantity needs, whatever the room
// and whatever another box holds.
void TestConsumptionWindows::codeBoxesKeepTheirLeastWidth()
{
    QFETCH(int, areaWidth);
    QFETCH(bool, scrolls);
    QFETCH(bool, longReel);
    TestWorkArea area(QSize(areaWidth, 700));
    QVERIFY(QTest::qWaitForWindowExposed(&area.area()));
    openMasterIn(area);
    QVERIFY(m_master);
    auto *frame = qobject_cast<QMdiSubWindow *>(m_master->parentWidget());
    QVERIFY(frame);
    // 1800 twips, which is 1.25 inch at 1440 twips to the inch, converted to pixels for this
    // screen.
    const int least = twipsOnScreen(1800);
    // Empty when every box is laid out at least that wide once the layout has
    // settled, and asks its layout for no less (a box widened for a long
    // value asks for its design width again once the value is gone); else
    // which are narrower.
    const auto narrowBoxes = [&](const char *when) {
        QStringList narrow;
        // A layout that keeps changing after settleLayout counts as a failure in itself.
        if (!settleLayout(frame))
            narrow << QStringLiteral("the layout keeps changing");
        for (const char *name :
             {"TxConsumptionCode", "TxReelNo", "TxGSM", "TxReelType", "TxProductCode", "TxUnitCode", "TxQty"}) {
            const QLineEdit *b = box(name);
            if (!b)
                narrow << QString::fromLatin1(name) + QStringLiteral(" missing");
            else if (b->width() < least || b->minimumWidth() < least)
                narrow << QStringLiteral("%1 %2 px (least %3 px)")
                              .arg(QString::fromLatin1(name))
                              .arg(b->width())
                              .arg(b->minimumWidth());
        }
        return narrow.isEmpty() ? QString()
                                : QStringLiteral("%1, under %2 px: %3")
                                      .arg(QString::fromLatin1(when))
                                      .arg(least)
                                      .arg(narrow.join(QStringLiteral(", ")));
    };
    QString narrow = narrowBoxes("as opened");
    QVERIFY2(narrow.isEmpty(), qPrintable(narrow));
    QCOMPARE(m_master->scrollsContents(), scrolls);
    if (!longReel)
        return;
    press(Qt::Key_F2);
    box("TxReelNo")->setFocus();
    // 40 characters is the reel column's length; reelBoxHoldsItsColumn shows that more are cut.
    type(QString(40, u'R'));
    QCOMPARE(box("TxReelNo")->text().size(), 40);
    narrow = narrowBoxes("with a long reel number");
    QVERIFY2(narrow.isEmpty(), qPrintable(narrow));
    // Ctrl+A selects all and Backspace clears it, the way a clerk would take the number back.
    QTest::keyClick(box("TxReelNo"), Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    QCOMPARE(box("TxReelNo")->text(), QString());
    narrow = narrowBoxes("with the reel number taken back");
    QVERIFY2(narrow.isEmpty(), qPrintable(narrow));
}

void TestConsumptionWindows::selectOnEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("selects");
    // Boxes the clerk types into select their whole text on entry; boxes filled by lookups do not.
    for (const char *n : {"TxReelNo", "TxProductCode", "TxQty", "TxRate", "TxUnitCode"})
        QTest::newRow(n) << QString::fromLatin1(n) << true;
    for (const char *n : {"TxSupplierName", "TxBrandName", "TxGSM", "TxReelType", "TxProductName", "TxQtyAvail",
                          "TxUnitName"})
        QTest::newRow(n) << QString::fromLatin1(n) << false;
}

void TestConsumptionWindows::selectOnEntry()
{
    QFETCH(QString, name);
    QFETCH(bool, selects);
    openMaster(QString());
    enterBooking(QStringLiteral("100"));
    QLineEdit *b = m_master->findChild<QLineEdit *>(name);
    QVERIFY(b);
    // The text must not be empty, or an empty selection would pass for either case; enterBooking
    // fills every box listed.
    QVERIFY(!b->text().isEmpty());
    // Focus moves away first, so the setFocus below is a real entry into the box.
    button("CmNew")->setFocus();
    // Moving the cursor to the start also drops any earlier selection, so only the entry itself
    // can create one.
    b->setCursorPosition(0);
    b->setFocus(Qt::OtherFocusReason);
    // Lets events queued by the focus change run before the selection is read.
    QCoreApplication::processEvents();
    QCOMPARE(focus(), b);
    QCOMPARE(b->selectedText(), selects ? b->text() : QString());
}

void TestConsumptionWindows::reelBoxHoldsItsColumn()
{
    openMaster(QString());
    press(Qt::Key_F2);
    box("TxReelNo")->setFocus();
    type(QString(60, u'R'));
    // 60 typed, 40 kept: the box takes no more than the reel number column holds.
    QCOMPARE(box("TxReelNo")->text(), QString(40, u'R'));
}

void TestConsumptionWindows::namesLookedUpShowWhole_data()
{
    QTest::addColumn<int>("areaWidth");
    QTest::addColumn<bool>("scrolls"); // the row grows past the area: the window scrolls its controls
    // At 1366 px the window grows with the names and still fits; at 900 px it must scroll.
    QTest::newRow("a 1366 desktop") << 1366 << false;
    QTest::newRow("a narrow work area") << 900 << true;
}

// The supplier's, brand's, product's and unit's names the reel and product
// lookups fill show whole at the desktop's font, as long as their columns
// hold them, and the window grown with them stays inside the work area,
// scrolling its controls where they no longer fit it.
void TestConsumptionWindows::namesLookedUpShowWhole()
{
    QFETCH(int, areaWidth);
    QFETCH(bool, scrolls);
    // Names as long as their columns hold: 150 letters, and 100.
    const auto asLongAs = [](const QString &words, int length) {
        // Repeats the words, joined by spaces, until there are at least length characters, cuts at
        // length and trims a space left at the cut; for example "ab" with length 5 gives "ab ab
        // ab", then "ab ab".
        QString name = words;
        while (name.size() < length)
            name += u' ' + words;
        return name.left(length).trimmed();
    };
    const QString supplier = asLongAs(QStringLiteral("Kerala Newsprint and Paper Mills Trading Corporation"), 150);
    const QString brand = asLongAs(QStringLiteral("Kerala Newsprint Standard Forty Five GSM"), 100);
    const QString product = asLongAs(QStringLiteral("Velmora Daily Edition with the Sunday Magazine"), 100);
    // Long names are written into the supplier, brand and product rows the lookups read, so the
    // boxes must show 150 or 100 characters.
    gConnection.execute("Update vacc_2024.acc_accountheads set ac_name=? where ac_code='441200001'", {supplier});
    gConnection.execute("Update vstores_2024.inv_brandmaster set brand_name=? where brand_code='B0001'", {brand});
    gConnection.execute("Update velmora.productmaster set product_name=? where product_code='VDE'", {product});
    TestWorkArea area(QSize(areaWidth, 700));
    QVERIFY(QTest::qWaitForWindowExposed(&area.area()));
    openMasterIn(area);
    QVERIFY(m_master);
    press(Qt::Key_F2);
    lookUpReel(QStringLiteral("R100"));
    lookUpProduct(QStringLiteral("Velmora Daily"));
    auto *frame = qobject_cast<QMdiSubWindow *>(m_master->parentWidget());
    QVERIFY(frame);
    // Sizes are read only once the frame's layout has stopped changing.
    QVERIFY(settleLayout(frame));
    const QList<QPair<const char *, QString>> names{{"TxSupplierName", supplier},
                                                    {"TxBrandName", brand},
                                                    {"TxProductName", product},
                                                    {"TxUnitName", QStringLiteral("Thiruvananthapuram")}};
    QStringList cut;
    for (const auto &[name, text] : names) {
        QLineEdit *b = box(name);
        QCOMPARE(b->text(), text);
        // Any box showsWhole rejects is listed with its width.
        if (!showsWhole(b))
            cut << QStringLiteral("%1 %2 px").arg(QString::fromLatin1(name)).arg(b->width());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    // Grown with its names, the window stays inside the work area.
    QVERIFY(area.area().viewport()->rect().contains(frame->geometry()));
    QCOMPARE(m_master->scrollsContents(), scrolls);
}

// --- the list ---

void TestConsumptionWindows::fill(const QDate &from, const QDate &to, const QString &search)
{
    // Sets both dates, replaces the search text and presses F5 in the search box, which fills the
    // list; onlyF5OrSearchFills shows that Return alone does not.
    m_list->findChild<DateBox *>(QStringLiteral("DtFrom"))->setDate(from);
    m_list->findChild<DateBox *>(QStringLiteral("DtTo"))->setDate(to);
    auto *searchBox = m_list->findChild<QLineEdit *>(QStringLiteral("TxSearch"));
    // Cleared first so the search from an earlier fill does not linger.
    searchBox->clear();
    QTest::keyClicks(searchBox, search);
    QTest::keyClick(searchBox, Qt::Key_F5);
}

void TestConsumptionWindows::listRowsAndTotal_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("rows"); // code|date|reel|qty|rate|amount|product|trans id
    QTest::addColumn<QString>("total");
    // 10.5 × 42.50 = 446.25; C2's amount of 850.10 is shown as stored, not recomputed from 20 ×
    // 42.50.
    const QString a = QStringLiteral("C1|01-Jun-2024|R100|10.500|42.50|446.25|VDE|N0000001");
    const QString b = QStringLiteral("C2|05-Jun-2024|R200|20.000|42.50|850.10|VDE|N0000001");
    // 446.25 + 850.10 = 1296.35. C3 is cancelled and C4 belongs to unit KTM, so neither is listed.
    QTest::newRow("both valid bookings") << QDate(2024, 6, 1) << "" << QStringList{a, b} << "1296.35";
    QTest::newRow("search by reel") << QDate(2024, 6, 1) << "R2" << QStringList{b} << "850.10";
    // From 6 Jun the range holds no valid booking; the total row still shows 0.00.
    QTest::newRow("nothing in range") << QDate(2024, 6, 6) << "" << QStringList{} << "0.00";
}

void TestConsumptionWindows::listRowsAndTotal()
{
    QFETCH(QDate, from);
    QFETCH(QString, search);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    book(QStringLiteral("C1"), QStringLiteral("R100"), QStringLiteral("10.5"), QStringLiteral("446.25"),
         QStringLiteral("2024-06-01"));
    book(QStringLiteral("C2"), QStringLiteral("R200"), QStringLiteral("20"), QStringLiteral("850.10"),
         QStringLiteral("2024-06-05"));
    book(QStringLiteral("C3"), QStringLiteral("R100"), QStringLiteral("1"), QStringLiteral("42.50"),
         QStringLiteral("2024-06-03"), 1);
    book(QStringLiteral("C4"), QStringLiteral("R100"), QStringLiteral("1"), QStringLiteral("42.50"),
         QStringLiteral("2024-06-03"), 0, QStringLiteral("KTM"));
    openList();
    QCOMPARE(m_list->caption(), QStringLiteral("Consumption Details"));
    // A wider list first: the refill must leave nothing of it behind.
    fill(QDate(2024, 1, 1), QDate(2024, 12, 31));
    fill(from, QDate(2024, 6, 30), search);
    QStringList got;
    // Data rows start at 2, under the heading row.
    for (int r = 2; r < 2 + rows.size(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 8; ++c)
            cells << cell(r, c);
        got << cells.join(u'|');
    }
    QCOMPARE(got, rows);
    // Data rows, one blank row, then the total: two rows put the total at row 5, none at row 3.
    const int totalRow = rows.size() + 3;
    QCOMPARE(cell(totalRow - 1, 1), QString());
    QCOMPARE(cell(totalRow, 1), QStringLiteral("Total"));
    QCOMPARE(cell(totalRow, 6), total);
    // Quantities are not totalled: column 4 of the total row is empty.
    QCOMPARE(cell(totalRow, 4), QString());
    QVERIFY(m_list->sheet()->formatAt(totalRow, 1).bold);
    // Nothing below the total, so the wider first fill left no rows behind.
    QCOMPARE(cell(totalRow + 1, 1), QString());
    QCOMPARE(cell(totalRow + 2, 1), QString());
}

void TestConsumptionWindows::onlyF5OrSearchFills()
{
    book(QStringLiteral("C1"), QStringLiteral("R100"), QStringLiteral("10"), QStringLiteral("425"),
         QStringLiteral("2024-06-10"));
    openList();
    auto *from = m_list->findChild<DateBox *>(QStringLiteral("DtFrom"));
    auto *to = m_list->findChild<DateBox *>(QStringLiteral("DtTo"));
    // The dates open on today from the fixed clock.
    QCOMPARE(from->date(), QDate(2024, 6, 10));
    QCOMPARE(to->date(), QDate(2024, 6, 10));
    QCOMPARE(cell(3, 1), QString()); // no fill on opening
    from->setFocus();
    // Return moves from the from-date to the to-date; Return there does not fill the list.
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(focus(), static_cast<QWidget *>(to));
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(cell(2, 1), QString());
    // A click on Search fills it: one row at 2, a blank row, and the total of 425.00 at row 4.
    QTest::mouseClick(m_list->findChild<QPushButton *>(QStringLiteral("CmSearch")), Qt::LeftButton);
    QCOMPARE(cell(2, 1), QStringLiteral("C1"));
    QCOMPARE(cell(4, 6), QStringLiteral("425.00"));
    // No override cursor is left set after the fill.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestConsumptionWindows::cancelRights_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("allowed");
    // Users 1 and 608 may cancel, while 2 and 6080 may not, so the whole id is compared, not just
    // its start.
    QTest::newRow("administrator") << "1" << true;
    QTest::newRow("user 608") << "608" << true;
    QTest::newRow("a clerk") << "2" << false;
    QTest::newRow("user 6080") << "6080" << false;
}

void TestConsumptionWindows::cancelRights()
{
    QFETCH(QString, userId);
    QFETCH(bool, allowed);
    book(QStringLiteral("C1"), QStringLiteral("R100"), QStringLiteral("500"), QStringLiteral("21250"),
         QStringLiteral("2024-06-10"));
    // The booking uses the whole reel, so the flag is set as a full save would leave it.
    gConnection.execute(QStringLiteral("Update vstores_2024.inv_invoice_trans set invtrans_util_flag=1 where "
                                       "invtrans_reel_no='R100'"));
    gUserId = userId;
    openList();
    fill(QDate(2024, 6, 10), QDate(2024, 6, 10));
    m_list->sheet()->SetActiveCell(2, 1);
    // Yes is queued for the confirmation; when the cancel is refused, no question is asked and the
    // answer goes unused.
    ui().answers.enqueue(MsgAnswer::Yes);
    QTest::mouseClick(m_list->findChild<QPushButton *>(QStringLiteral("CmDelete")), Qt::LeftButton);
    if (allowed) {
        QCOMPARE(ui().texts(),
                 (QStringList{QStringLiteral("Are you sure you want to Cancel the Consumption"),
                              QStringLiteral("Consumption Cancelled")}));
        // After cancelling, the list refills with no data rows, so row 3 holds the total.
        QCOMPARE(cell(2, 1), QString());
        QCOMPARE(cell(3, 1), QStringLiteral("Total"));
    } else {
        QCOMPARE(ui().texts(), QStringList{QStringLiteral("You Are Not Allowed to Perform This Task.   ")});
        QCOMPARE(int(ui().shown.last().icon), int(MsgIcon::Critical));
        QCOMPARE(cell(2, 1), QStringLiteral("C1"));
    }
    // A cancel clears the used-up flag and leaves no booking on the reel; a refusal changes
    // neither.
    QCOMPARE(reelfixture::utilFlag(QStringLiteral("N0000001"), QStringLiteral("R100")), allowed ? 0 : 1);
    QCOMPARE(reelfixture::booked(QStringLiteral("N0000001"), QStringLiteral("R100")),
             allowed ? QString() : QStringLiteral("500.000"));
}

void TestConsumptionWindows::cancelRowKinds_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("booked");
    const QString ask = QStringLiteral("Are you sure you want to Cancel the Consumption");
    const QString pick = QStringLiteral("Please Select the Consumption to Cancel.   ");
    // Only Yes on a data row cancels; No keeps the 100 kg booked.
    QTest::newRow("data row, Yes") << 2 << int(MsgAnswer::Yes)
                                   << QStringList{ask, QStringLiteral("Consumption Cancelled")} << "";
    QTest::newRow("data row, No") << 2 << int(MsgAnswer::No) << QStringList{ask} << "100.000";
    // Rows 1, 3 and 4 are the heading, blank and total rows of a one-row list; each gets the
    // request to pick a consumption, without the question.
    QTest::newRow("heading row") << 1 << int(MsgAnswer::Yes) << QStringList{pick} << "100.000";
    QTest::newRow("empty row") << 3 << int(MsgAnswer::Yes) << QStringList{pick} << "100.000";
    QTest::newRow("total row") << 4 << int(MsgAnswer::Yes) << QStringList{pick} << "100.000";
}

void TestConsumptionWindows::cancelRowKinds()
{
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(QString, booked);
    book(QStringLiteral("C1"), QStringLiteral("R100"), QStringLiteral("100"), QStringLiteral("4250"),
         QStringLiteral("2024-06-10"));
    // The administrator, so rights never stop the cancel here.
    gUserId = kAdminUserId;
    openList();
    fill(QDate(2024, 6, 10), QDate(2024, 6, 10));
    m_list->sheet()->SetActiveCell(row, 1);
    // The answer is queued before the call so that the confirmation takes it.
    ui().answers.enqueue(MsgAnswer(answer));
    m_list->CmDelete_Click();
    QCOMPARE(ui().texts(), messages);
    QCOMPARE(reelfixture::booked(QStringLiteral("N0000001"), QStringLiteral("R100")), booked);
}

void TestConsumptionWindows::cancelAndRebookRoundTrip()
{
    // Book the whole reel, cancel one booking from the list, book it again.
    openMaster(QString());
    // 200 kg and 300 kg use up R100 under codes C0000001 and C0000002.
    enterBooking(QStringLiteral("200"));
    press(Qt::Key_F5);
    enterBooking(QStringLiteral("300"));
    press(Qt::Key_F5);
    QCOMPARE(reelfixture::utilFlag(QStringLiteral("N0000001"), QStringLiteral("R100")), 1);

    gUserId = kAdminUserId;
    openList();
    fill(QDate(2024, 6, 10), QDate(2024, 6, 10));
    QCOMPARE(cell(2, 1), QStringLiteral("C0000001"));
    // Cancels C0000001, the first data row.
    m_list->sheet()->SetActiveCell(2, 1);
    ui().answers.enqueue(MsgAnswer::Yes);
    m_list->CmDelete_Click();
    QCOMPARE(ui().lastText(), QStringLiteral("Consumption Cancelled"));
    QCOMPARE(cell(2, 1), QStringLiteral("C0000002"));
    // Only C0000002 is left: 300 × 42.50 = 12750.00 at row 4, and the reel is open again.
    QCOMPARE(cell(4, 6), QStringLiteral("12750.00"));
    QCOMPARE(reelfixture::utilFlag(QStringLiteral("N0000001"), QStringLiteral("R100")), 0);

    // The consumption window is still open: back to it for the next booking.
    WindowRegistry::instance().open(QStringLiteral("frmConsumptionMaster"));
    m_master->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_master));
    press(Qt::Key_F2);
    // R100 is offered again, with 500 − 300 = 200 kg available.
    QCOMPARE(lookUpReel(QStringLiteral("R100")), QStringList{QStringLiteral("R100/Kerala Newsprint Mills/42.50")});
    QCOMPARE(box("TxQtyAvail")->text(), QStringLiteral("200.00"));
    // The tag keeps the available quantity as a plain number, 200, next to the box's 200.00.
    QCOMPARE(m_master->qtyAvailTag(), QStringLiteral("200"));
    press(Qt::Key_Return);
    lookUpProduct(QStringLiteral("Velmora Weekly"));
    press(Qt::Key_Return);
    type(QStringLiteral("200"));
    // A third code, and 300 + 200 = 500 kg use the reel up once more.
    press(Qt::Key_F5);
    QCOMPARE(box("TxConsumptionCode")->text(), QStringLiteral("C0000003"));
    QCOMPARE(reelfixture::utilFlag(QStringLiteral("N0000001"), QStringLiteral("R100")), 1);
    QCOMPARE(reelfixture::booked(QStringLiteral("N0000001"), QStringLiteral("R100")), QStringLiteral("500.000"));
}

void TestConsumptionWindows::doubleClickOpensBooking()
{
    book(QStringLiteral("C0000004"), QStringLiteral("R100"), QStringLiteral("75"), QStringLiteral("3187.50"),
         QStringLiteral("2024-06-10"));
    openList();
    fill(QDate(2024, 6, 10), QDate(2024, 6, 10));
    SheetView *view = m_list->sheetView();
    // The click point is the centre of the view's rect for model index (1, 2).
    const QRect r = view->visualRect(m_list->sheet()->index(1, 2));
    // A single click comes before the double-click, as a real mouse sends them.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
    // The list opened the window itself, so the test finds it by name rather than getting it back
    // from open.
    m_master = WindowRegistry::instance().find<frmConsumptionMaster>(QStringLiteral("frmConsumptionMaster"));
    QVERIFY(m_master);
    // The list hands the clicked row's code over through gSelectedCode.
    QCOMPARE(gSelectedCode, QStringLiteral("C0000004"));
    QCOMPARE(box("TxConsumptionCode")->text(), QStringLiteral("C0000004"));
    QCOMPARE(box("TxQty")->text(), QStringLiteral("75.000"));
    QCOMPARE(button("CmNew")->text(), QStringLiteral("New - F2"));
    // The window opens on the stored booking, not a new entry: the quantity is locked and the
    // button reads New.
    QVERIFY(!box("TxQty")->isEnabled());
}

QTEST_MAIN(TestConsumptionWindows)
#include "tst_db_consumptionwindows.moc"
