/*
 * Drives the newsprint stock report window against a database fixture of reels with known weights
 * and amounts, and checks the sheet rows it writes, its printed and exported files, its lookup
 * boxes, and its keyboard and scrolling behaviour. Before every case, init resets the database,
 * inserts the fixture, pins the clock to 09-Dec-2026 10:00 and gives the case a fresh program
 * folder; cleanup undoes each of these. A case calls open to create and activate the window, held
 * in m_w. The case then reads the sheet back through rows over the columns in kShown, so expected
 * rows are pipe-joined strings built by reel, heading and total. Messages go through the scripted
 * UI, whose shown list the tests expect to stay empty.
 */
#include "DateBox.h"
#include "KeyboardSupport.h"
#include "NewsprintFixture.h"
#include "NewsprintReportStore.h"
#include "PrintFile.h"
#include "SheetTestSupport.h"
#include "SheetView.h"
#include "TestSupport.h"
#include "UnitBox.h"
#include "WorkAreaSupport.h"
#include "frmListView.h"
#include "frmrptNewsprintStock.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

// The newsprint stock report against reels with known totals.
class TestNewsprintStock : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshWindowListsTheUnitsGodown();
    void filters_data();
    void filters();
    void noReelStillWritesTheTotalRow();
    void aLongListOpensAtItsTopLeftAndShowsItsTotal_data();
    void aLongListOpensAtItsTopLeftAndShowsItsTotal();
    void printHoldsTheReels();
    void lookupsAndTheirKeys();
    void theGsmListMovesByKeys();
    void enterWalksTheFilters();
    void reelsOfSharedIdsAndHeadsOutsideThePattern();

    void theUnitShowsItsFirstLetter_data();
    void theUnitShowsItsFirstLetter();
    void theBoxesStayWhereTheyAreAsTheUnitChanges();

private:
    // Creates a new window on each call and keeps it in m_w so that cleanup deletes it.
    frmrptNewsprintStock *open();
    // Reads the sheet up to the row given by rowCounter, which is the total row, each row as its
    // kShown cells joined by '|'.
    QStringList rows() const;
    // Recreated in init and reset in cleanup, so answers queued or messages recorded in one case
    // do not carry into the next.
    std::unique_ptr<ScopedScriptedUi> m_scripted;
    ScriptedUi &ui() { return m_scripted->ui; }
    // A QPointer, so cleanup's delete is given null rather than a dangling pointer if the window
    // is already gone.
    QPointer<frmrptNewsprintStock> m_w;
    QString m_folder;
    // Counts cases, including each data row, so each one gets its own folder: stock1, stock2 and
    // so on.
    int m_case = 0;
};

namespace {
// Eleven columns: a row string therefore has eleven fields and ten separators, even when most are
// empty.
const QList<int> kShown{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const QString kR1 =
    "1|Kerala Newsprint Mills|Kerala Newsprint|R1|Full Reel|45 GSM|500.00|45.68|22840.00|01-May-2024|INV1";
// The serial number is kept apart because it depends on the reel's place in the listing: R7 is 2
// in the unit's full list but 1 when a filter leaves it alone.
QString reel(int n, const QString &rest)
{
    return QString::number(n) + u'|' + rest;
}
// A unit heading row: column 1 empty, the unit name in column 2, then nine empty fields.
QString heading(const QString &unit)
{
    return u'|' + unit + QString(9, u'|');
}
// The total row: the reel count in column 2, the weight in column 7 and the amount in column 9,
// matching the reel rows' columns.
QString total(int reels, const QString &weight, const QString &amount)
{
    return QStringLiteral("|Total No of Reels. %1|||||%2||%3||").arg(reels).arg(weight, amount);
}
} // namespace

void TestNewsprintStock::init()
{
    connectAndReset();
    setClerkContext();
    insertNewsprintFixture();
    // The report title's "As on 09-Dec-2026" comes from this pinned clock.
    fixClock(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
    m_scripted = std::make_unique<ScopedScriptedUi>();
    m_folder = testTempDir() + QStringLiteral("/stock%1").arg(++m_case);
    // Clears anything left in this folder by an earlier run before it is reused.
    QDir(m_folder).removeRecursively();
    QDir().mkpath(m_folder);
    // The print test writes tb.prn to this folder and starts a program from it, so every case
    // points the program folder at its own folder.
    setProgramFolder(m_folder);
}

void TestNewsprintStock::cleanup()
{
    // Deletes the window first, then clears the list-view driver so a lookup driver installed by
    // one case never answers lists in the next.
    delete m_w.data();
    frmListView::setTestDriver({});
    m_scripted.reset();
    setProgramFolder(QString());
    releaseClock();
}

frmrptNewsprintStock *TestNewsprintStock::open()
{
    m_w = new frmrptNewsprintStock;
    m_w->show();
    makeActive(m_w);
    return m_w;
}

QStringList TestNewsprintStock::rows() const
{
    return sheetRows(*m_w->sheet(), m_w->rowCounter(), kShown);
}

void TestNewsprintStock::freshWindowListsTheUnitsGodown()
{
    frmrptNewsprintStock *w = open();
    // Before Show, row 3 holds the plain title; Show replaces it with the stock type and the date.
    QCOMPARE(w->sheet()->CellText(3, 1), QStringLiteral("Newsprint Stock"));
    QCOMPARE(w->findChild<QComboBox *>("CbStockType")->currentText(), QStringLiteral("Godown"));
    QTest::mouseClick(w->findChild<QPushButton *>("CmShow"), Qt::LeftButton);
    QCOMPARE(w->sheet()->CellText(3, 1), QStringLiteral("Newsprint Purchase (Godown)  As on 09-Dec-2026"));
    // Only the clerk's unit, Thiruvananthapuram, is listed: 500 + 300 = 800.00 kg and 22840 +
    // 15000 = 37840.00.
    const QStringList expected{
        heading("Thiruvananthapuram"), kR1,
        reel(2, "Hindustan Paper Traders|Tamil Newsprint|R7|Half Reel|48.8 GSM|300.00|50.00|15000.00|01-Jun-2024|INV2"),
        QString(), total(2, "800.00", "37840.00")};
    QCOMPARE(rows(), expected);
    Sheet &s = *w->sheet();
    // Row 5 is the unit heading (rows 1 to 4 hold titles and column heads), written bold in colour
    // 128.
    QCOMPARE(s.formatAt(5, 2).fontColor, 128);
    QVERIFY(s.formatAt(5, 2).bold);
    QCOMPARE(s.formatAt(6, 7).horizontal, quint8(CellFormat::AlignRight));
    // The amount is stored as a number, not only as text.
    QCOMPARE(s.CellNumber(6, 9), Decimal::fromInt(22840));
    QCOMPARE(s.formatAt(9, 9).fontColor, 128);
    // The total row is row 9, and the sheet keeps five rows below it: 9 + 5 = 14.
    QCOMPARE(s.RowCount(), 14);
}

void TestNewsprintStock::filters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("press");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    const QString r6 =
        "Kerala Newsprint Mills|Kerala Newsprint|R6|Full Reel|45 GSM|600.00|40.00|24000.00|01-May-2024|INV1";
    const QString r7 =
        "Hindustan Paper Traders|Tamil Newsprint|R7|Half Reel|48.8 GSM|300.00|50.00|15000.00|01-Jun-2024|INV2";
    const QString r9 =
        "Malabar Paper Agency|Kerala Newsprint|R9|Full Reel|45 GSM|400.00|42.00|16800.00|10-Jun-2024|INV4";
    // An empty choice in the unit box lists every unit, Thiruvananthapuram before Kottayam, with
    // serials running on across units: 1800.00 kg and 22840 + 15000 + 24000 + 16800 = 78640.00.
    QTest::newRow("every unit, by unit priority") << "TxUnitCode"
                                                  << ""
                                                  << "" << false << "" << QStringList{heading("Thiruvananthapuram"),
                                                                                      kR1,
                                                                                      reel(2, r7),
                                                                                      heading("Kottayam"),
                                                                                      reel(3, r6),
                                                                                      reel(4, r9),
                                                                                      QString(),
                                                                                      total(4, "1800.00", "78640.00")};
    // Kottayam alone: 600 + 400 = 1000.00 kg and 24000 + 16800 = 40800.00.
    QTest::newRow("another unit") << "TxUnitCode"
                                  << "KTM"
                                  << "Kottayam" << false << ""
                                  << QStringList{heading("Kottayam"), reel(1, r6), reel(2, r9), QString(),
                                                 total(2, "1000.00", "40800.00")};
    QTest::newRow("supplier") << "TxSuppCode"
                              << "441200002"
                              << "Hindustan" << false << ""
                              << QStringList{heading("Thiruvananthapuram"), reel(1, r7), QString(),
                                             total(1, "300.00", "15000.00")};
    QTest::newRow("brand") << "TxBrandCode"
                           << "B0004"
                           << "Tamil" << false << ""
                           << QStringList{heading("Thiruvananthapuram"), reel(1, r7), QString(),
                                          total(1, "300.00", "15000.00")};
    QTest::newRow("gsm") << "TxGSM"
                         << "GSM0002"
                         << "48.8 GSM" << false << ""
                         << QStringList{heading("Thiruvananthapuram"), reel(1, r7), QString(),
                                        total(1, "300.00", "15000.00")};
    QTest::newRow("reel type") << "TxReelType"
                               << "RT0002"
                               << "Half Reel" << false << ""
                               << QStringList{heading("Thiruvananthapuram"), reel(1, r7), QString(),
                                              total(1, "300.00", "15000.00")};
    // The filter goes by the box's code, not its text: a name typed with no code behind it matches
    // no reel, leaving only the blank and zero-total rows.
    QTest::newRow("text typed without a lookup matches nothing")
        << "TxSuppCode"
        << ""
        << "Hindustan" << false << "" << QStringList{QString(), total(0, "0.00", "0.00")};
    // With no box set, the clerk's unit stays chosen; "7" is found only in R7's reel number.
    QTest::newRow("search in the reel number")
        << ""
        << ""
        << "" << false << "7"
        << QStringList{heading("Thiruvananthapuram"), reel(1, r7), QString(), total(1, "300.00", "15000.00")};
    QTest::newRow("search in the transaction id")
        << ""
        << ""
        << "" << false << "INV2"
        << QStringList{heading("Thiruvananthapuram"), reel(1, r7), QString(), total(1, "300.00", "15000.00")};
    // A quote in the search text yields an empty list and, since filters checks the shown list, no
    // error message.
    QTest::newRow("search with an apostrophe")
        << ""
        << ""
        << "" << false << "R'1" << QStringList{QString(), total(0, "0.00", "0.00")};
    // Press: R2 1000 - 250 - 150 - 100.5; R3 1000 - 200, the cancelled 300
    // given back; R4 booked whole and R5 used up are not listed.
    QTest::newRow("press")
        << ""
        << ""
        << "" << true << ""
        << QStringList{heading("Thiruvananthapuram"),
                       reel(1,
                            "Kerala Newsprint Mills|Kerala Newsprint|R2|Full Reel|45 GSM|499.50|40.00|19980.00|"
                            "01-May-2024|INV1"),
                       reel(2,
                            "Kerala Newsprint Mills|Kerala Newsprint|R3|Full Reel|45 GSM|800.00|40.00|32000.00|"
                            "01-May-2024|INV1"),
                       QString(), total(2, "1299.50", "51980.00")};
}

void TestNewsprintStock::filters()
{
    QFETCH(QString, box);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(bool, press);
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    frmrptNewsprintStock *w = open();
    // Rows with no box name leave every lookup as the window opened it.
    if (!box.isEmpty())
        w->findChild<LookupBox *>(box)->setChoice(code, text);
    // Index 0 is the godown stock and index 1 the press stock.
    w->findChild<QComboBox *>("CbStockType")->setCurrentIndex(press ? 1 : 0);
    QTest::keyClicks(w->findChild<QLineEdit *>("TxSearch"), search);
    w->CmShow_Click();
    // On failure, prints the text of every message that was shown.
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    QCOMPARE(rows(), expected);
}

void TestNewsprintStock::noReelStillWritesTheTotalRow()
{
    frmrptNewsprintStock *w = open();
    // Removes every invoice transaction line in the 2024 stores schema, so no reel remains.
    gConnection.execute(QStringLiteral("DELETE FROM vstores_2024.inv_invoice_trans"));
    w->CmShow_Click();
    QCOMPARE(rows(), (QStringList{QString(), total(0, "0.00", "0.00")}));
    // With no rows, the blank row is 5 and the total row is 6, right after the four header rows.
    QCOMPARE(w->rowCounter(), 6);
    // Answers the save dialog that Export opens with this path.
    ui().saveAnswers.enqueue(m_folder + "/stock.xls");
    w->CmExport_Click();
    QVERIFY(ui().shown.isEmpty());
    QVERIFY(QFile::exists(m_folder + "/stock.xls"));
}

void TestNewsprintStock::aLongListOpensAtItsTopLeftAndShowsItsTotal_data()
{
    QTest::addColumn<bool>("shown");        // Show clicked
    QTest::addColumn<bool>("scrolledAway"); // the clerk scrolled to the far corner before
    QTest::newRow("as the window opens") << false << false;
    QTest::newRow("after Show") << true << false;
    QTest::newRow("after Show, scrolled away before") << true << true;
}

// Thirty-two reels, more than the sheet shows at once: the report opens at
// its top-left corner, every title whole in its row, on any screen (also run
// at 120 dots per inch); a Show starts from the first column and scrolls down
// to the total row, wherever the clerk had scrolled.
void TestNewsprintStock::aLongListOpensAtItsTopLeftAndShowsItsTotal()
{
    QFETCH(bool, shown);
    QFETCH(bool, scrolledAway);
    QString values;
    // Builds 30 value tuples for INV2 in Thiruvananthapuram, serials 2 to 31 and reels L2 to L31,
    // each 10 kg at rate 1. Together with R1 and R7 they make 32 reels. Only the tuples after the
    // first start with a comma.
    for (int i = 1; i <= 30; ++i)
        values += QStringLiteral("%1('TVM','01','INV2',%2,'L%2','GSM0001','RT0001',10,1,'TVM',1,0,0)")
                      .arg(values.isEmpty() ? "" : ",")
                      .arg(i + 1);
    gConnection.execute(
        QStringLiteral("INSERT INTO vstores_2024.inv_invoice_trans (unit_code, comp_code, invtrans_id, invtrans_slno, "
                       "invtrans_reel_no, invtrans_gsm, invtrans_reel_type, invtrans_weight, invtrans_rate, "
                       "invtrans_unit_code, invtrans_finalize, invtrans_cons_flag, invtrans_util_flag) VALUES ")
        + values);
    frmrptNewsprintStock *w = open();
    SheetView *view = w->sheetView();
    // Clicked where it is: on a low work area the button may lie below the
    // screen's edge, which is the window's to mend, not the sheet's.
    auto *show = w->findChild<QPushButton *>("CmShow");
    if (scrolledAway) {
        QTest::mouseClick(show, Qt::LeftButton);
        // Narrower than the sheet, so that there is a far corner to the right as well.
        w->resize(w->width() / 2, w->height());
        QTRY_VERIFY(view->horizontalScrollBar()->maximum() > 0 && view->verticalScrollBar()->maximum() > 0);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        QVERIFY(!whereTheTopLeftIs(view).isEmpty());
    }
    if (shown)
        QTest::mouseClick(show, Qt::LeftButton);
    // Before Show, only the four header rows exist.
    const int last = shown ? w->rowCounter() : 4;
    // An empty string means no row from 1 to last is too low for its text.
    QCOMPARE(rowsTooLowForTheirText(view, 1, last), QString());
    if (!shown) {
        // The columns fit and the rows settle once the event loop has run.
        QTRY_COMPARE(whereTheTopLeftIs(view), QString());
        QCOMPARE(w->sheet()->TopVisibleRow(), 1);
        return;
    }
    // Four header rows, one unit heading, 32 reels, then the blank row and the total row: 39.
    QCOMPARE(last, 4 + 1 + 32 + 2);
    QVERIFY(w->sheet()->CellText(last, 2).startsWith("Total No of Reels. 32"));
    QCOMPARE(w->sheet()->RowCount(), last + 5);
    // Rows 30 to 39, ten in all, are in view, with the total row at the bottom.
    QCOMPARE(w->sheet()->TopVisibleRow(), last - 9);
    // Retried, because the view reaches its final scroll position only after the event loop runs.
    QTRY_COMPARE(view->columnAt(0), 0);
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
    // By whole rows: the first row in view is whole, and the total row is in view.
    const auto firstRowWhole = [view] {
        const int first = view->rowAt(0);
        return first >= 0 && view->rowViewportPosition(first) == 0;
    };
    QTRY_VERIFY2(firstRowWhole(), qPrintable(QStringLiteral("row %1 at %2 px")
                                                 .arg(view->rowAt(0) + 1)
                                                 .arg(view->rowViewportPosition(view->rowAt(0)))));
    // rowViewportPosition takes a 0-based row, so last - 1 is the total row; it must lie wholly
    // inside the viewport.
    QVERIFY(view->rowViewportPosition(last - 1) >= 0);
    QVERIFY(view->rowViewportPosition(last - 1) + view->rowHeight(last - 1) <= view->viewport()->height());
    // The last cell is the active one; the view stays where the fill left it.
    QCOMPARE(w->sheet()->ActiveRow(), last + 5);
    QCOMPARE(w->sheet()->ActiveColumn(), 11);
}

void TestNewsprintStock::printHoldsTheReels()
{
    frmrptNewsprintStock *w = open();
    // With no unit chosen, all four reels of both units are printed.
    w->findChild<LookupBox *>("TxUnitCode")->clearChoice();
    w->CmShow_Click();
    // Creates an executable file of this name in the program folder; Print starts it, and
    // ui().started records that one start.
    QFile spooler(m_folder + "/didevadeduv");
    QVERIFY(spooler.open(QIODevice::WriteOnly));
    spooler.setPermissions(spooler.permissions() | QFileDevice::ExeOwner);
    spooler.close();
    w->CmPrint_Click();
    QVERIFY2(ui().shown.isEmpty(), qPrintable(ui().texts().join(u'\n')));
    QCOMPARE(ui().started.size(), 1);
    QFile f(m_folder + "/tb.prn");
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Printed lines end in "\r\n", so splitting on '\n' leaves a '\r' on each.
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Lays out the five printed fields, then adds the '\r' that ends every line.
    auto line = [](const char *a, const char *b, const char *c, const char *d, const char *e) {
        return printedFields(a, b, c, d, e) + '\r';
    };
    // Headed lines wrap their fields in the \D and \d markers; chopped(1) drops the '\r' so the
    // closing marker goes before it.
    QCOMPARE(lines.at(4), "\\D" + line("Sl No", "Supplier", "Reel No", "Weight(KG)", "Amount").chopped(1) + "\\d\r");
    QCOMPARE(lines.at(6), line("", "Thiruvananthapuram", "", "", ""));
    // The supplier column holds 21 characters, so "Kerala Newsprint Mills" is printed without its
    // last letter.
    QCOMPARE(lines.at(7), line("1", "Kerala Newsprint Mill", "R1", "500.00", "22840.00"));
    QCOMPARE(lines.at(9), line("", "Kottayam", "", "", ""));
    QCOMPARE(lines.at(11), line("4", "Malabar Paper Agency", "R9", "400.00", "16800.00"));
    // An 80-character rule of dashes comes before the total line.
    QCOMPARE(lines.at(12), QByteArray(80, '-') + '\r');
    QCOMPARE(lines.at(13), "\\D" + line("Total", "No of Reels. 4", "", "1800.00", "78640.00").chopped(1) + "\\d\r");
}

void TestNewsprintStock::lookupsAndTheirKeys()
{
    frmrptNewsprintStock *w = open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QStringList offered;
    frmListView::setTestDriver([&](frmListView &dlg) {
        offered.clear();
        // Collects column 2 of every row until column 1 is empty, then Enter takes the current
        // row, the first.
        for (int r = 1; !dlg.cellText(r, 1).isEmpty(); ++r)
            offered << dlg.cellText(r, 2);
        QTest::keyClick(dlg.searchBox(), Qt::Key_Return);
    });
    // The brand list searches the names, across groups and companies.
    auto *brand = w->findChild<LookupBox *>("TxBrandCode");
    brand->setFocus();
    // Typing "a" before F1 does not narrow the list: all four brands are offered, and the first,
    // code B0001, is taken.
    QTest::keyClicks(brand, "a");
    QTest::keyClick(brand, Qt::Key_F1);
    QCOMPARE(offered, (QStringList{"Another Company Brand", "Cavrell", "Kerala Newsprint", "Tamil Newsprint"}));
    QCOMPARE(brand->text(), QStringLiteral("Another Company Brand"));
    QCOMPARE(brand->tag(), QStringLiteral("B0001"));
    // Del edits the brand's text and keeps its code.
    QTest::keyClick(brand, Qt::Key_End);
    QTest::keyClick(brand, Qt::Key_Backspace);
    // After the last letter of the name is removed, the code is still B0001.
    QCOMPARE(brand->tag(), QStringLiteral("B0001"));
    // The supplier list offers the company's suppliers only.
    auto *supplier = w->findChild<LookupBox *>("TxSuppCode");
    supplier->setFocus();
    QTest::keyClick(supplier, Qt::Key_F1);
    QCOMPARE(offered,
             (QStringList{"Hindustan Paper Traders", "Kerala Newsprint Mills", "Malabar Paper Agency",
                          "Sundry Creditors Paper"}));
    // GSM: every grade whatever the box holds; Del empties text and code.
    auto *gsm = w->findChild<LookupBox *>("TxGSM");
    gsm->setFocus();
    // "zz" matches no grade, yet both grades are offered and the first, GSM0001, is taken.
    QTest::keyClicks(gsm, "zz");
    QTest::keyClick(gsm, Qt::Key_F1);
    QCOMPARE(offered, (QStringList{"45 GSM", "48.8 GSM"}));
    QCOMPARE(gsm->tag(), QStringLiteral("GSM0001"));
    // Delete clears both the text and the code.
    QTest::keyClick(gsm, Qt::Key_Delete);
    QCOMPARE(gsm->text(), QString());
    QCOMPARE(gsm->tag(), QString());
}

// The GSM list shows names only, its codes hidden: Down goes from the
// search box into the list and on from row to row, and Enter takes the row
// the keys came to.
void TestNewsprintStock::theGsmListMovesByKeys()
{
    frmrptNewsprintStock *w = open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QList<int> rows; // the list's row after each key
    frmListView::setTestDriver([&](frmListView &dlg) {
        // The first Down moves from the search box into the list, at row 1.
        keyboardKey(dlg.searchBox(), Qt::Key_Down);
        QTRY_VERIFY(dlg.grid()->hasFocus());
        rows << dlg.currentRow();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) {
            keyboardKey(dlg.grid(), key);
            rows << dlg.currentRow();
        }
        keyboardKey(dlg.grid(), Qt::Key_Return);
    });
    auto *gsm = w->findChild<LookupBox *>("TxGSM");
    gsm->setFocus();
    keyboardKey(gsm, Qt::Key_F1);
    // Down, Up, Down leaves row 2, so Enter takes 48.8 GSM with code GSM0002.
    QCOMPARE(rows, (QList<int>{1, 2, 1, 2}));
    QCOMPARE(gsm->text(), QStringLiteral("48.8 GSM"));
    QCOMPARE(gsm->tag(), QStringLiteral("GSM0002"));
}

void TestNewsprintStock::enterWalksTheFilters()
{
    frmrptNewsprintStock *w = open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget *from = w->findChild<DateBox *>("DtFrom");
    from->setFocus();
    QStringList walked;
    // Seven presses of Return, starting in the From date: each one moves focus to the next filter,
    // and the search box is not on that path.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked,
             (QStringList{"CbStockType", "TxUnitCode", "TxSuppCode", "TxBrandCode", "TxGSM", "TxReelType", "CmShow"}));
}

void TestNewsprintStock::reelsOfSharedIdsAndHeadsOutsideThePattern()
{
    // Adds Kottayam data that shares ids with Thiruvananthapuram, so each unit must count only its
    // own bookings.
    insertSharedIdOfKtm();
    // INV2's supplier is a head of the company outside the supplier pattern.
    gConnection.execute(QStringLiteral("Update vstores_2024.inv_invoice set inv_supp_code='441100000000000' where "
                                       "inv_trans_id='INV2'"));
    // Queries the report store directly, without the window.
    NewsprintReportStore store = NewsprintReportStore::current();
    const auto list = [&](bool press, const QString &unit) {
        StockFilter f;
        f.press = press;
        f.unitCode = unit;
        QStringList got;
        // Each row becomes reel/supplier/weight, with the weight shown to two decimals.
        store.stock(f, [&](const StockRow &r) { got << r.reelNo + u'/' + r.supplierName + u'/' + r.weight.toText(2); });
        return got;
    };
    // Each unit's R2 less its own bookings: TVM 1000 - 500.5, KTM 1000 - 300.
    QCOMPARE(list(true, QStringLiteral("TVM")),
             QStringList({"R2/Kerala Newsprint Mills/499.50", "R3/Kerala Newsprint Mills/800.00"}));
    // Kottayam's R2 is from Hindustan Paper Traders: 1000 - 300 = 700.00.
    QCOMPARE(list(true, QStringLiteral("KTM")), QStringList({"R2/Hindustan Paper Traders/700.00"}));
    // INV2's new supplier code still resolves to a name, so R7 is listed under Creditors Group
    // Head.
    QCOMPARE(list(false, QStringLiteral("TVM")),
             QStringList({"R1/Kerala Newsprint Mills/500.00", "R7/Creditors Group Head/300.00"}));
}

void TestNewsprintStock::theUnitShowsItsFirstLetter_data()
{
    QTest::addColumn<bool>("lookedUp"); // chosen by the clerk in the unit list (F1)
    QTest::newRow("as the window opens") << false;
    QTest::newRow("chosen in the list") << true;
}

void TestNewsprintStock::theUnitShowsItsFirstLetter()
{
    QFETCH(bool, lookedUp);
    // The shared check gets the window and whether the unit was chosen from its list.
    checkTheUnitShowsItsFirstLetter(open(), lookedUp);
}

// The Unit box opens widened for the long name of the clerk's unit; a
// shorter unit chosen from its list leaves it as wide, so no box beside or
// below it moves or narrows under the clerk's hand. A longer value still
// widens it.
void TestNewsprintStock::theBoxesStayWhereTheyAreAsTheUnitChanges()
{
    frmrptNewsprintStock *w = open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto *unit = w->findChild<LookupBox *>("TxUnitCode");
    QCOMPARE(unit->text(), QStringLiteral("Thiruvananthapuram"));
    // Layout changes settle only after events run; settleLayout reports whether they have.
    QVERIFY(settleLayout(w));
    // Records the position and width of the unit box, the search box and the other four lookups.
    const auto places = [&] {
        QStringList p;
        for (const char *name : {"TxUnitCode", "TxSearch", "TxSuppCode", "TxBrandCode", "TxGSM", "TxReelType"}) {
            const QWidget *b = w->findChild<QWidget *>(QString::fromLatin1(name));
            p << QStringLiteral("%1 at %2,%3 %4 wide").arg(name).arg(b->x()).arg(b->y()).arg(b->width());
        }
        return p;
    };
    const QStringList opened = places();
    frmListView::setTestDriver([](frmListView &dlg) {
        // "Cor" narrows the unit list, and Enter takes Corporate Office.
        QTest::keyClicks(dlg.searchBox(), QStringLiteral("Cor"));
        QTest::keyClick(dlg.searchBox(), Qt::Key_Return);
    });
    unit->setFocus();
    keyboardKey(unit, Qt::Key_F1);
    QTRY_COMPARE(unit->text(), QStringLiteral("Corporate Office"));
    QVERIFY(settleLayout(w));
    // The shorter unit leaves every recorded box exactly where it was and as wide.
    QCOMPARE(places(), opened);

    const int wide = unit->width();
    // A text longer than the opening name must widen the box beyond its current width.
    unit->setChoice(QStringLiteral("TVM"), QStringLiteral("Thiruvananthapuram Thiruvananthapuram"));
    QVERIFY(settleLayout(w));
    QVERIFY2(unit->width() > wide, qPrintable(QStringLiteral("%1 px, was %2").arg(unit->width()).arg(wide)));
}

// Builds a main that creates the application and runs every private slot, each data row between
// init and cleanup.
QTEST_MAIN(TestNewsprintStock)
#include "tst_db_newsprintstock.moc"
