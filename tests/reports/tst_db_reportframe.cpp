/*
 * Qt Test suite that drives a report window subclass through a scripted UI and checks the sheet,
 * the save requests, the messages and the started programs that the scripted UI records. Each test
 * opens a TestReport through open(), presses Show, Export, Print or keys, and then compares what
 * came out. init gives every test a fixed clock, a new ScopedScriptedUi and an empty program
 * folder of its own. cleanup deletes the window and undoes those settings. TestReport writes
 * predictable rows, so the row numbers in the assertions follow from the four layout rows that
 * exist before any Show.
 */
#include "DateBox.h"
#include "PrintFile.h"
#include "ReportWindow.h"
#include "SheetTestSupport.h"
#include "Sheet.h"
#include "SheetView.h"
#include "TestSupport.h"
#include "frmListView.h"
#include "mdlVelmora.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The report frame under a test report: layout, Show, Export, Print, the
// unit box.
class TestReportFrame : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutOnLoad();
    void showFillsAndSecondShowStartsClean();
    void exportNeedsRows_data();
    void exportNeedsRows();
    void exportNamesAndWrites_data();
    void exportNamesAndWrites();
    void exportOverwriteQuestion_data();
    void exportOverwriteQuestion();
    void exportOfTooLongASheetIsRefused();
    void printWritesFileAndStartsSpooler_data();
    void printWritesFileAndStartsSpooler();
    void spoolerEndIsShown_data();
    void spoolerEndIsShown();
    void actionsDuringShowDoNothing();
    void functionKeysDoNothing();
    void unitLookup_data();
    void unitLookup();
    void unitBoxKeys();
    void drillDownActsOnDataRowsOfThisFill_data();
    void drillDownActsOnDataRowsOfThisFill();
    void keyColumnsStayOutOfSheetExportAndPrint();
    void totalRowAndEndOfFill_data();
    void totalRowAndEndOfFill();

private:
    // Defined below; open() creates one per test and m_w follows it.
    class TestReport;
    // With the defaults the report has a From/To date range and a Print button.
    TestReport *open(bool range = true, ReportConfig::PrintButton print = ReportConfig::Prints);
    // Replaced in init and reset in cleanup, so recorded messages, save requests and started
    // programs never carry over from one test to the next.
    std::unique_ptr<ScopedScriptedUi> m_scripted;
    ScriptedUi &ui() { return m_scripted->ui; }
    // A QPointer becomes null once the window is deleted, so cleanup's delete does nothing when a
    // test has already deleted the window itself.
    QPointer<ReportWindow> m_w;
    QString m_programFolder;
    // Counts test runs so each one gets its own folder: program1, program2, and so on.
    int m_case = 0;
};

// Writes `rows` data rows (serial, name, two amounts, a marker) and a total
// row; a row with a grey box when asked.
class TestReportFrame::TestReport : public ReportWindow {
public:
    using ReportWindow::ReportWindow;
    // Number of data rows the next fill writes; tests change it between Shows.
    int rows = 2;
    // Puts a pattern and border on the first data row, so a later Show can prove that it clears
    // old formats.
    bool boxedRow = false;
    // Counts FillSheet calls, which shows whether a re-entrant Show ran a second fill.
    int fills = 0;
    // Runs inside the fill, after the title is set and before any row is written, so tests can act
    // while a Show is in progress.
    std::function<void()> duringFill;
    // A unit heading over the rows, a key per row, a total row and the end
    // of fill, all through the frame's helpers.
    bool keyed = false;
    QList<QPair<int, QString>> drilled; // row and key the drill-down read

    // Records the row and the key read from key column 7; the tests expect calls only for data
    // rows of the latest fill.
    void drillDown(int r) override { drilled.append({r, rowKey(r, 7)}); }

    // Writes from row 5, straight after the four layout rows, because row() still holds 4 when the
    // fill starts.
    void FillSheet() override
    {
        ++fills;
        // Cleared first so rows and formats of a longer earlier fill do not stay behind; after a
        // 3-row Show, a 1-row Show leaves row 6 empty.
        clearBody();
        // Title row 3 takes DtFrom's date, which comes from the fixed clock set in init.
        setTitle(QStringLiteral("Test Report As on ") + dateText(DtFrom->date()));
        if (duringFill)
            duringFill();
        Sheet &s = *sheet();
        // Keyed layout: unit heading on row 5, data from row 6, then an empty row, the total row,
        // and the frame's end of fill.
        if (keyed) {
            addGroupHeading(2, QStringLiteral("Unit A"));
            for (int i = 1; i <= rows; ++i) {
                ++row();
                s.setCellText(row(), 1, QString::number(i));
                s.setCellText(row(), 2, QStringLiteral("Item %1").arg(i));
                // Only Amount is written here; column 4 stays empty in the keyed layout.
                s.setCellNumber(row(), 5, Decimal::fromInt(i));
                s.setCellText(row(), 6, QStringLiteral("x"));
                // The key goes to column 7, past the six display columns;
                // keyColumnsStayOutOfSheetExportAndPrint checks it never appears as cell text.
                setRowKey(row(), 7, QStringLiteral("KEYCODE-%1").arg(i));
            }
            styleBody(5, row(), 4, 5);
            styleGroupHeadings(2, 2, 10);
            // The tests expect the total two rows below the last written row, with one row left
            // empty: rows = 3 puts data on 6–8 and the total on 10.
            const int t = nextTotalRow();
            s.setCellText(t, 2, QStringLiteral("Total"));
            // Sum of 1..rows, e.g. rows = 3 gives 3*4/2 = 6.
            s.setCellNumber(t, 5, Decimal::fromInt(rows * (rows + 1) / 2));
            styleTotalRow(t, 2, 4, 5);
            // After this the tests expect five spare rows below the total and, for longer lists,
            // the view scrolled down to it.
            finishFill(t);
            return;
        }
        // Plain layout: data from row 5, Qty i in column 4 and Amount 10*i in column 5; three rows
        // bring the counter to 4 + 3 = 7.
        for (int i = 1; i <= rows; ++i) {
            ++row();
            s.setCellText(row(), 1, QString::number(i));
            s.setCellText(row(), 2, QStringLiteral("Item %1").arg(i));
            s.setCellNumber(row(), 4, Decimal::fromInt(i));
            s.setCellNumber(row(), 5, Decimal::fromInt(10 * i));
            s.setCellText(row(), 6, QStringLiteral("x"));
            // Only the first data row, row 5, is boxed; showFillsAndSecondShowStartsClean finds
            // its pattern there and expects it gone after the next Show.
            if (boxedRow && i == 1) {
                s.SelectCells(row(), 1, row(), 6);
                s.SetSelectionPattern(1, 255, 255);
                s.SetSelectionBorder(1, 1, 1, 1, 1, 1, 0, -1, -1, -1, -1);
            }
        }
    }
};

// Order matters: database and clerk context first, then the fixed clock that the date boxes and
// title read, then a fresh scripted UI, then a new program folder.
void TestReportFrame::init()
{
    connectAndReset();
    setClerkContext();
    fixClock(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
    m_scripted = std::make_unique<ScopedScriptedUi>();
    // The folder is removed first so files left by an earlier run cannot satisfy an existence
    // check, then it is created empty.
    m_programFolder = testTempDir() + QStringLiteral("/program%1").arg(++m_case);
    QDir(m_programFolder).removeRecursively();
    QDir().mkpath(m_programFolder);
    setProgramFolder(m_programFolder);
}

void TestReportFrame::cleanup()
{
    // Deletes the window while the scripted UI still exists; if a test already deleted it, data()
    // is null and the delete does nothing.
    delete m_w.data();
    frmListView::setTestDriver({});
    // Override cursors stack, so restoring repeats until none is left, in case a test left one
    // set.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    m_scripted.reset();
    setProgramFolder(QString());
    releaseClock();
}

// Builds one shared config; exportDateIsTo follows range so a range report names its export by the
// To date.
TestReportFrame::TestReport *TestReportFrame::open(bool range, ReportConfig::PrintButton print)
{
    ReportConfig c;
    c.windowName = QStringLiteral("frmrptTest");
    c.caption = QStringLiteral("Test Report");
    c.dateRange = range;
    c.exportDateIsTo = range;
    c.print = print;
    c.placeholderTitle = QStringLiteral("Test Placeholder");
    // Mark has width 0 and is left out of the printed headings; the key column is configured apart
    // from these six.
    c.columns = {{"Sl No", 1200}, {"Name", 3000}, {"Code", 2000}, {"Qty", 2560}, {"Amount", 2560}, {"Mark", 0}};
    c.firstNumericColumn = 4;
    c.lastNumericColumn = 5;
    c.numericFormat = true;
    c.keyColumns = {{"Key", 0}};
    auto *w = new TestReport(c);
    m_w = w;
    w->show();
    // Made active so the key clicks in later tests reach the window.
    makeActive(w);
    return w;
}

// Checks the layout before any Show: three title rows, the heading row 4, the sheet formats and
// the defaults of the unit and date boxes.
void TestReportFrame::layoutOnLoad()
{
    TestReport *w = open();
    Sheet &s = *w->sheet();
    QCOMPARE(w->objectName(), QStringLiteral("frmrptTest"));
    QCOMPARE(w->sheetView()->objectName(), QStringLiteral("FBInvoice"));
    // Three title rows plus the heading row.
    QCOMPARE(w->rowCounter(), 4);
    QCOMPARE(s.ColumnCount(), 6);
    QCOMPARE(s.CellText(1, 1), QStringLiteral("01 - Thiruvananthapuram"));
    QCOMPARE(s.CellText(2, 1), QStringLiteral("Thiruvananthapuram"));
    QCOMPARE(s.CellText(3, 1), QStringLiteral("Test Placeholder"));
    QCOMPARE(s.formatAt(1, 1).fontName, QStringLiteral("Book Antiqua"));
    QCOMPARE(s.formatAt(1, 1).fontSize, 14);
    QCOMPARE(s.formatAt(3, 1).fontColor, 8388608);
    QCOMPARE(s.RowHeight(1), 500);
    QCOMPARE(s.HeadingRowCount(), 4);
    QCOMPARE(s.CellText(4, 1), QStringLiteral("Sl No"));
    const CellFormat &h = s.formatAt(4, 5);
    QVERIFY(h.bold);
    QCOMPARE(h.pattern, quint8(1));
    QCOMPARE(h.patternForeground, 12632256);
    QCOMPARE(h.borderStyle, (std::array<quint8, 4>{1, 1, 1, 1}));
    QCOMPARE(h.horizontal, quint8(CellFormat::AlignRight));
    // The number format runs down to the last row of the sheet, not only the written rows.
    QCOMPARE(s.formatAt(s.RowCount(), 4).numberFormat, QStringLiteral("0.00"));
    QCOMPARE(s.ColumnWidth(4), 1050);
    QCOMPARE(s.ColumnWidth(6), 0);
    QVERIFY(!s.ShowGridLines());
    // The unit box shows the current unit's name and keeps its code in the tag.
    QCOMPARE(w->findChild<QLineEdit *>("TxUnitCode")->text(), QStringLiteral("Thiruvananthapuram"));
    QCOMPARE(w->findChild<LookupBox *>("TxUnitCode")->tag(), QStringLiteral("TVM"));
    QCOMPARE(w->findChild<DateBox *>("DtFrom")->date(), QDate(2026, 12, 9));
    QCOMPARE(w->findChild<QPushButton *>("CmExport")->text(), QStringLiteral("Export- F11"));
    QCOMPARE(w->findChild<QPushButton *>("CmClose")->text(), QStringLiteral("Close- F9"));
}

// A 3-row boxed Show gives counter 7; a following 1-row Show gives 5 and must leave no pattern on
// row 5 and nothing on row 6, while the heading row 4 keeps its own pattern.
void TestReportFrame::showFillsAndSecondShowStartsClean()
{
    TestReport *w = open();
    w->boxedRow = true;
    w->rows = 3;
    QTest::mouseClick(w->findChild<QPushButton *>("CmShow"), Qt::LeftButton);
    Sheet &s = *w->sheet();
    QCOMPARE(w->rowCounter(), 7);
    QCOMPARE(s.CellText(3, 1), QStringLiteral("Test Report As on 09-Dec-2026"));
    QCOMPARE(s.CellText(5, 4), QStringLiteral("1.00"));
    QCOMPARE(s.formatAt(5, 2).pattern, quint8(1));
    // After the fill the cursor sits on the last sheet row and no busy cursor is left.
    QCOMPARE(s.ActiveRow(), s.RowCount());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The second Show writes other rows: no box or tint of the first stays.
    w->boxedRow = false;
    w->rows = 1;
    QTest::mouseClick(w->findChild<QPushButton *>("CmShow"), Qt::LeftButton);
    QCOMPARE(w->rowCounter(), 5);
    QCOMPARE(s.formatAt(5, 2).pattern, quint8(0));
    QVERIFY(!s.formatAt(5, 2).showsWhenEmpty());
    QCOMPARE(s.CellText(6, 1), QString());
    QCOMPARE(s.formatAt(4, 2).pattern, quint8(1));
}

// Each case gives the number of Shows before Export, the rows per fill, and whether Export
// refuses.
void TestReportFrame::exportNeedsRows_data()
{
    QTest::addColumn<int>("shows");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("refused");
    QTest::newRow("straight after opening") << 0 << 2 << true;
    QTest::newRow("a show that found nothing") << 1 << 0 << true;
    QTest::newRow("a show with rows") << 1 << 2 << false;
}

void TestReportFrame::exportNeedsRows()
{
    QFETCH(int, shows);
    QFETCH(int, rows);
    QFETCH(bool, refused);
    TestReport *w = open();
    w->rows = rows;
    for (int i = 0; i < shows; ++i)
        w->CmShow_Click();
    // Printing does not make an empty sheet exportable.
    w->CmPrint_Click();
    // Drops what Show and Print recorded, so only Export's messages are checked.
    ui().clear();
    QTest::mouseClick(w->findChild<QPushButton *>("CmExport"), Qt::LeftButton);
    if (refused) {
        // The text is compared exactly, trailing spaces included.
        QCOMPARE(ui().texts(), QStringList{"No details found.   "});
        QCOMPARE(ui().shown.first().icon, MsgIcon::Information);
        QVERIFY(ui().saveRequests.isEmpty());
    } else {
        QVERIFY(ui().shown.isEmpty());
        QCOMPARE(ui().saveRequests.size(), 1);
    }
}

// With a range the name carries the To date, which stays at the clock's day even though the test
// moves DtFrom; a single date uses DtFrom.
void TestReportFrame::exportNamesAndWrites_data()
{
    QTest::addColumn<bool>("range");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("range: the To date") << true << "Test Report TVM 09-Dec-2026";
    QTest::newRow("single date") << false << "Test Report TVM 01-Jan-2026";
}

void TestReportFrame::exportNamesAndWrites()
{
    QFETCH(bool, range);
    QFETCH(QString, proposed);
    TestReport *w = open(range);
    w->findChild<DateBox *>("DtFrom")->setDate(QDate(2026, 1, 1));
    // The current unit names the file, not the unit chosen in the box.
    w->findChild<LookupBox *>("TxUnitCode")->setChoice("KTM", "Kottayam");
    w->CmShow_Click();
    const QString path = m_programFolder + "/chosen name";
    // The scripted UI answers the next save dialog with this path.
    ui().saveAnswers.enqueue(path);
    w->CmExport_Click();
    QCOMPARE(ui().saveRequests.size(), 1);
    const SaveRequest &r = ui().saveRequests.first();
    QCOMPARE(r.proposedName, proposed);
    // The Excel Files folder under the program folder is proposed and must exist by then.
    QCOMPARE(r.initialFolder, m_programFolder + "/Excel Files");
    QVERIFY(QFileInfo(r.initialFolder).isDir());
    QVERIFY(r.defaultSuffix.isEmpty());
    QVERIFY(ui().shown.isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The written file must start with this fixed eight-byte header.
    QCOMPARE(f.read(8), QByteArray::fromHex("D0CF11E0A1B11AE1"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// An answer of -1 means none is queued, because no question is expected for a new file.
void TestReportFrame::exportOverwriteQuestion_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("new file: no question") << false << -1 << true;
    QTest::newRow("existing, Yes") << true << int(MsgAnswer::Yes) << true;
    QTest::newRow("existing, No") << true << int(MsgAnswer::No) << false;
}

void TestReportFrame::exportOverwriteQuestion()
{
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(bool, written);
    TestReport *w = open();
    w->CmShow_Click();
    const QString path = m_programFolder + "/old.xls";
    if (exists) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    ui().saveAnswers.enqueue(path);
    if (answer >= 0)
        ui().answers.enqueue(MsgAnswer(answer));
    w->CmExport_Click();
    if (exists) {
        QCOMPARE(ui().texts(), QStringList{"Are you sure you want to overwrite"});
        QCOMPARE(ui().shown.first().buttons, MsgButtons::YesNo);
        QCOMPARE(ui().shown.first().icon, MsgIcon::Information);
    } else {
        QVERIFY(ui().shown.isEmpty());
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The old contents stay exactly when the export did not write.
    QCOMPARE(f.readAll() == "old contents", !written);
    // Cancel in the dialog: nothing at all.
    ui().clear();
    ui().saveAnswers.enqueue(std::nullopt);
    w->CmExport_Click();
    QVERIFY(ui().shown.isEmpty());
}

// 70000 rows plus the four layout rows give 70004; the export then shows one message containing
// "65" and writes no file.
void TestReportFrame::exportOfTooLongASheetIsRefused()
{
    TestReport *w = open();
    w->rows = 70000;
    w->CmShow_Click();
    QCOMPARE(w->rowCounter(), 70004);
    const QString path = m_programFolder + "/long.xls";
    ui().saveAnswers.enqueue(path);
    w->CmExport_Click();
    QCOMPARE(ui().shown.size(), 1);
    QVERIFY2(ui().lastText().contains("65"), qPrintable(ui().lastText()));
    QVERIFY(!QFile::exists(path));
}

// spoolerThere creates an executable spooler file; starts sets what the scripted start reports;
// the last case has the file but the start fails.
void TestReportFrame::printWritesFileAndStartsSpooler_data()
{
    QTest::addColumn<bool>("spoolerThere");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("spooler starts") << true << true << QStringList{};
    QTest::newRow("spooler missing") << false << false << QStringList{"File Cannot be Printed.   "};
    QTest::newRow("spooler fails to start") << true << false << QStringList{"File Cannot be Printed.   "};
}

void TestReportFrame::printWritesFileAndStartsSpooler()
{
    QFETCH(bool, spoolerThere);
    QFETCH(bool, starts);
    QFETCH(QStringList, messages);
    // Only the file's existence and exec bit matter here, since ui().startSucceeds decides the
    // outcome of the start.
    const QString spooler = m_programFolder + "/didevadeduv";
    if (spoolerThere) {
        QFile f(spooler);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    ui().startSucceeds = starts;
    TestReport *w = open();
    w->rows = 3;
    w->CmShow_Click();
    QTest::mouseClick(w->findChild<QPushButton *>("CmPrint"), Qt::LeftButton);
    QCOMPARE(ui().texts(), messages);
    // The file is written whatever became of the spooler.
    const QString prn = m_programFolder + "/tb.prn";
    QFile f(prn);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The expected print document holds the three title rows, the five headings without Mark, and
    // an empty Code cell in each body line.
    PrintDocument expected;
    expected.titles = {"01 - Thiruvananthapuram", "Thiruvananthapuram", "Test Report As on 09-Dec-2026"};
    expected.headings = {"Sl No", "Name", "Code", "Qty", "Amount"};
    for (int i = 1; i <= 3; ++i)
        expected.lines.append({{QString::number(i), QStringLiteral("Item %1").arg(i), QString(),
                                QStringLiteral("%1.00").arg(i), QStringLiteral("%1.00").arg(10 * i)},
                               PrintLine::Body});
    QCOMPARE(bytes, printFileBytes(expected));
    // One literal line fixes the column padding and the CRLF ending.
    QVERIFY(bytes.contains("3          Item 3                                              3.00        30.00\r\n"));
    if (spoolerThere) {
        QCOMPARE(ui().started.size(), 1);
        QCOMPARE(ui().started.first().program, spooler);
        QCOMPARE(ui().started.first().arguments, QStringList{prn});
        // The spooler reads this print's bytes even when the next print has
        // replaced the file.
        QCOMPARE(ui().started.first().inputFile, prn);
    } else {
        QVERIFY(ui().started.isEmpty());
    }
    // Printing leaves the row counter where Show put it.
    QCOMPARE(w->rowCounter(), 7);
}

// Maps the spooler's exit code and output to the message shown: no message for 0, the trimmed
// output otherwise, and the generic text when it ends with -1 and no output.
void TestReportFrame::spoolerEndIsShown_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("windowClosedFirst");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("icon");
    const QByteArray paused = "Printer dot is paused (Paper out): the report waits in its queue and prints when the "
                              "queue is started again.\n";
    const QByteArray nothing = "No default printer is set up; nothing was printed.\n";
    QTest::newRow("printed: nothing more is said") << 0 << QByteArray() << false << QStringList() << 0;
    QTest::newRow("waits on a paused printer")
        << 3 << paused << false << QStringList{QString::fromUtf8(paused).trimmed()} << int(MsgIcon::Information);
    QTest::newRow("nothing printed") << 1 << nothing << false << QStringList{QString::fromUtf8(nothing).trimmed()}
                                     << int(MsgIcon::Exclamation);
    const QByteArray unsure = "The printing service (CUPS) took the report but then gave no answer whether printer "
                              "dot is paused: the report may wait in its queue; look at the printer's queue before "
                              "printing it again.\n";
    QTest::newRow("taken, but whether it waits is unknown")
        << 4 << unsure << false << QStringList{QString::fromUtf8(unsure).trimmed()} << int(MsgIcon::Exclamation);
    QTest::newRow("nothing printed, the window closed meanwhile")
        << 1 << nothing << true << QStringList{QString::fromUtf8(nothing).trimmed()} << int(MsgIcon::Exclamation);
    const QString german =
        QStringLiteral("Nothing was printed on printer dot: lp: Ziel \u201edot\u201c nimmt keine Auftr\u00e4ge an.");
    QTest::newRow("lp's reason in the clerk's language")
        << 1 << (german + u'\n').toUtf8() << false << QStringList{german} << int(MsgIcon::Exclamation);
    QTest::newRow("ended without a word")
        << -1 << QByteArray() << false << QStringList{"File Cannot be Printed.   "} << int(MsgIcon::Information);
}

void TestReportFrame::spoolerEndIsShown()
{
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(bool, windowClosedFirst);
    QFETCH(QStringList, messages);
    QFETCH(int, icon);
    // An empty executable file is enough, because the test ends the start itself through
    // finished().
    QFile spooler(m_programFolder + "/didevadeduv");
    QVERIFY(spooler.open(QIODevice::WriteOnly));
    spooler.setPermissions(spooler.permissions() | QFileDevice::ExeOwner);
    spooler.close();
    TestReport *w = open();
    w->CmShow_Click();
    w->CmPrint_Click();
    // The print returned at once, before the spooler's end.
    QCOMPARE(ui().texts(), QStringList());
    QCOMPARE(ui().started.size(), 1);
    if (windowClosedFirst) {
        w->CmClose_Click();
        // The window is deleted before the spooler ends, yet its message must still appear.
        delete m_w.data();
        QVERIFY(!m_w);
    }
    // Delivers the spooler's end by hand, as the recorded start's callback.
    ui().started.first().finished(ProgramOutcome{exitCode, output});
    QCOMPARE(ui().texts(), messages);
    // The icon is checked only for cases that show a message.
    if (!messages.isEmpty())
        QCOMPARE(int(ui().shown.first().icon), icon);
}

// Show, Print and Export are pressed again inside a running fill; exactly one fill may run and
// nothing else may happen.
void TestReportFrame::actionsDuringShowDoNothing()
{
    TestReport *w = open();
    // Removed first so the final check proves that this print did not write.
    QFile(m_programFolder + "/tb.prn").remove();
    w->duringFill = [&] {
        QGuiApplication::processEvents();
        w->CmShow_Click();
        w->CmPrint_Click();
        w->CmExport_Click();
    };
    w->CmShow_Click();
    QCOMPARE(w->fills, 1);
    QVERIFY(ui().shown.isEmpty());
    QVERIFY(ui().saveRequests.isEmpty());
    QVERIFY(!QFile::exists(m_programFolder + "/tb.prn"));
}

// F5, F7, F9 and F11 typed into the unit box must not fill, close, message or start anything,
// although the buttons are labelled with F-keys.
void TestReportFrame::functionKeysDoNothing()
{
    TestReport *w = open();
    LookupBox *unit = w->findChild<LookupBox *>("TxUnitCode");
    unit->setFocus();
    for (Qt::Key k : {Qt::Key_F5, Qt::Key_F7, Qt::Key_F9, Qt::Key_F11})
        QTest::keyClick(unit, k);
    QCOMPARE(w->fills, 0);
    QVERIFY(w->isVisible());
    QVERIFY(ui().shown.isEmpty());
    QVERIFY(ui().started.isEmpty());
}

// User 2 is offered two units, and the second depends on the flag; user 4 is offered none.
void TestReportFrame::unitLookup_data()
{
    QTest::addColumn<bool>("byCirculation");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("accounts flag") << false << "2" << QStringList{"Thiruvananthapuram", "Corporate Office"};
    QTest::newRow("circulation flag") << true << "2" << QStringList{"Thiruvananthapuram", "Advertisement Cell"};
    QTest::newRow("a user with no unit") << false << "4" << QStringList{};
}

void TestReportFrame::unitLookup()
{
    QFETCH(bool, byCirculation);
    QFETCH(QString, userId);
    QFETCH(QStringList, offered);
    // Built by hand instead of open() to set unitLookupByCirculation; gUserId is set before the
    // lookup opens.
    ReportConfig c;
    c.windowName = QStringLiteral("frmrptTest");
    c.caption = QStringLiteral("Test Report");
    c.unitLookupByCirculation = byCirculation;
    c.columns = {{"Sl No", 1200}};
    auto *w = new TestReport(c);
    m_w = w;
    w->show();
    gUserId = userId;
    // Marked stale so the test can see that the lookup clears both.
    gHelpCol1 = "stale";
    gHelpCol2 = "stale";
    QStringList seen;
    QString caption;
    // Runs when the list opens: collects column 2 until column 1 is empty, checks that column 1 is
    // hidden, then types the first three letters of the last entry and presses Return.
    frmListView::setTestDriver([&](frmListView &dlg) {
        caption = dlg.windowTitle();
        for (int r = 1; !dlg.cellText(r, 1).isEmpty(); ++r)
            seen << dlg.cellText(r, 2);
        QCOMPARE(dlg.columnWidth(1), 0);
        // The last row offered is chosen.
        QTest::keyClicks(dlg.searchBox(), seen.last().left(3));
        QTest::keyClick(dlg.searchBox(), Qt::Key_Return);
    });
    LookupBox *unit = w->findChild<LookupBox *>("TxUnitCode");
    unit->setFocus();
    // F1 opens the unit lookup.
    QTest::keyClick(unit, Qt::Key_F1);
    QCOMPARE(seen, offered);
    // With no unit offered, the box ends up with empty text and tag.
    if (offered.isEmpty()) {
        QCOMPARE(unit->text(), QString());
        QCOMPARE(unit->tag(), QString());
    } else {
        QCOMPARE(caption, QStringLiteral("Unit Help"));
        QCOMPARE(unit->text(), offered.last());
        // The tag takes the code of the chosen unit.
        QCOMPARE(unit->tag(), byCirculation ? QStringLiteral("ADV") : QStringLiteral("CRP"));
    }
    QCOMPARE(gHelpCol1, QString());
    QCOMPARE(gHelpCol2, QString());
}

void TestReportFrame::unitBoxKeys()
{
    TestReport *w = open();
    // Waits for activation so the focus, and with it the select-all, reach the box.
    QVERIFY(QTest::qWaitForWindowActive(w));
    LookupBox *unit = w->findChild<LookupBox *>("TxUnitCode");
    unit->setFocus();
    QCOMPARE(unit->selectedText(), unit->text());
    QTest::keyClick(unit, Qt::Key_Delete);
    QCOMPARE(unit->text(), QString());
    QCOMPARE(unit->tag(), QString());
}

// After a 5-row fill and then a 2-row fill: titles 1–3, headings 4, unit heading 5, data 6–7,
// empty 8, total 9; row 10 held data only in the first fill.
void TestReportFrame::drillDownActsOnDataRowsOfThisFill_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key"); // empty: nothing happens
    QTest::newRow("title row") << 1 << QString();
    QTest::newRow("heading row") << 4 << QString();
    QTest::newRow("unit heading") << 5 << QString();
    QTest::newRow("first data row") << 6 << QStringLiteral("KEYCODE-1");
    QTest::newRow("last data row") << 7 << QStringLiteral("KEYCODE-2");
    QTest::newRow("empty row") << 8 << QString();
    QTest::newRow("total row") << 9 << QString();
    QTest::newRow("data row of the earlier, longer fill") << 10 << QString();
    QTest::newRow("below everything") << 30 << QString();
}

// Two Shows before the double-click, so rows written only by the earlier fill must not count as
// data.
void TestReportFrame::drillDownActsOnDataRowsOfThisFill()
{
    QFETCH(int, row);
    QFETCH(QString, key);
    TestReport *w = open();
    w->keyed = true;
    w->rows = 5;
    w->CmShow_Click();
    w->rows = 2;
    w->CmShow_Click();
    // The double-click lands in column 2 of the given row.
    w->sheet()->doubleClickCell(row, 2);
    if (key.isEmpty()) {
        QCOMPARE(w->drilled.size(), 0);
    } else {
        QCOMPARE(w->drilled.size(), 1);
        QCOMPARE(w->drilled.first().first, row);
        QCOMPARE(w->drilled.first().second, key);
    }
    // A Show after the layout only: no row of the sheet is a data row.
    w->drilled.clear();
    w->keyed = false;
    w->rows = 0;
    // A non-keyed fill with no rows leaves only the layout.
    w->CmShow_Click();
    w->sheet()->doubleClickCell(6, 1);
    QCOMPARE(w->drilled.size(), 0);
}

// The key column must stay reachable through rowKey while no cell, export or print file contains a
// key.
void TestReportFrame::keyColumnsStayOutOfSheetExportAndPrint()
{
    TestReport *w = open();
    w->keyed = true;
    w->rows = 3;
    bool clickedDuringShow = false;
    // Double-clicks once during the first fill only, so the drill-down is tried while the Show
    // runs.
    w->duringFill = [&] {
        if (!clickedDuringShow) {
            clickedDuringShow = true;
            w->sheet()->doubleClickCell(6, 1);
        }
    };
    w->CmShow_Click();
    QVERIFY(clickedDuringShow);
    QCOMPARE(w->drilled.size(), 0); // a double-click while the Show runs does nothing
    Sheet &s = *w->sheet();
    QCOMPARE(w->rowKey(6, 7), QStringLiteral("KEYCODE-1"));
    // Scans ten columns, past key column 7.
    for (int r = 1; r <= s.RowCount(); ++r)
        for (int c = 1; c <= 10; ++c)
            QVERIFY2(!s.CellText(r, c).startsWith("KEYCODE"), qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));

    const QString path = m_programFolder + "/keys.xls";
    ui().saveAnswers.enqueue(path);
    w->CmExport_Click();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray xls = f.readAll();
    QVERIFY(xls.contains("Item 3")); // strings are stored 8-bit when they can be
    QVERIFY(!xls.contains("KEYCODE"));

    // Creates the executable spooler file as the print tests do, so Print runs through to the
    // file.
    QFile spooler(m_programFolder + "/didevadeduv");
    QVERIFY(spooler.open(QIODevice::WriteOnly));
    spooler.setPermissions(spooler.permissions() | QFileDevice::ExeOwner);
    spooler.close();
    w->CmPrint_Click();
    QFile prn(m_programFolder + "/tb.prn");
    QVERIFY(prn.open(QIODevice::ReadOnly));
    QVERIFY(!prn.readAll().contains("KEYCODE"));
}

// Zero rows put the total on 7; 3 rows put data on 6–8 and the total on 10; 40 rows put data on
// 6–45, the total on 47 and top row 38.
void TestReportFrame::totalRowAndEndOfFill_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("totalRow");
    QTest::addColumn<int>("topRow");
    // The unit heading takes row 5, so the data rows start at 6. A short
    // fill stays at the top-left corner; a longer one scrolls to its total.
    QTest::newRow("no data row") << 0 << 7 << 1;
    QTest::newRow("total row 10") << 3 << 10 << 1;
    QTest::newRow("total row 11 scrolls") << 4 << 11 << 2;
    QTest::newRow("long list") << 40 << 47 << 38;
}

void TestReportFrame::totalRowAndEndOfFill()
{
    QFETCH(int, rows);
    QFETCH(int, totalRow);
    QFETCH(int, topRow);
    TestReport *w = open();
    w->keyed = true;
    w->rows = rows;
    w->CmShow_Click();
    const Sheet &s = *w->sheet();
    QCOMPARE(w->rowCounter(), totalRow);
    QCOMPARE(s.CellText(totalRow, 2), QStringLiteral("Total"));
    QCOMPARE(s.CellText(totalRow - 1, 2), QString());
    // Five spare rows below the total.
    QCOMPARE(s.RowCount(), totalRow + 5);
    QCOMPARE(s.TopVisibleRow(), topRow);
    if (topRow == 1)
        QTRY_COMPARE(whereTheTopLeftIs(w->sheetView()), QString());
    const CellFormat &label = s.formatAt(totalRow, 2);
    QCOMPARE(label.fontName, QStringLiteral("ARIAL"));
    QCOMPARE(label.fontSize, 10);
    QVERIFY(label.bold);
    QCOMPARE(label.fontColor, 128);
    QCOMPARE(label.horizontal, quint8(CellFormat::AlignLeft));
    const CellFormat &amount = s.formatAt(totalRow, 5);
    QCOMPARE(amount.fontColor, 128);
    QCOMPARE(amount.horizontal, quint8(CellFormat::AlignRight));
    QCOMPARE(amount.numberFormat, QStringLiteral("0.00"));
    const CellFormat &unit = s.formatAt(5, 2);
    QVERIFY(unit.bold);
    QCOMPARE(unit.fontSize, 10);
    QCOMPARE(unit.fontColor, 128);
    // The body format exists only when at least one data row was written.
    if (rows > 0) {
        const CellFormat &body = s.formatAt(6, 2);
        QCOMPARE(body.fontName, QStringLiteral("ARIAL"));
        QCOMPARE(body.fontSize, 8);
        QVERIFY(!body.bold);
        QCOMPARE(body.horizontal, quint8(CellFormat::AlignLeft));
        QCOMPARE(s.CellText(6, 5), QStringLiteral("1.00"));
    }
}

// QTEST_MAIN creates the application and runs each slot between init and cleanup.
QTEST_MAIN(TestReportFrame)
#include "tst_db_reportframe.moc"
