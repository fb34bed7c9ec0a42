/*
 * Data-driven QTest cases for the shared helpers declared in mdlVelmora.h: code increment and
 * combining, fixed-width padding, quote doubling, text selection, numbered help columns, date and
 * clock texts, and centring a child window in an MDI area. Each _data method builds named rows
 * that its same-named test fetches and compares against one helper call. The date and centring
 * tests change process-wide state (default locale, fixed clock, centring area) and reset it at
 * their end so later tests see the defaults.
 */
#include "mdlVelmora.h"
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <stdexcept>

// The code arithmetic and text helpers every window relies on.
class TestSharedProcedures : public QObject {
    Q_OBJECT
private slots:
    void nextCode_data();
    void nextCode();
    void nextCodeTrimsCallersVariable();
    void combineCode_data();
    void combineCode();
    void padText_data();
    void padText();
    void sqlQuote_data();
    void sqlQuote();
    void selectAllText();
    void helpColumnsByNumber();
    void dateTexts();
    void centerForm_data();
    void centerForm();
};

// The rows pin the increment rule: only the trailing run of digits grows, and it keeps its width
// unless the carry lengthens it, so "0009" becomes "0010" but "999" becomes "1000". With no
// trailing digit, a "1" is appended ("12X" to "12X1"). In "R2D2" only the last "2" counts. The two
// long rows pass the range of any integer type, so the helper has to carry on the digit text
// itself.
void TestSharedProcedures::nextCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("next");
    QTest::newRow("padded tail") << "GSM_0009"
                                 << "GSM_0010";
    QTest::newRow("grows") << "A9"
                           << "A10";
    QTest::newRow("all digits keep width") << "0099"
                                           << "0100";
    QTest::newRow("all nines grow") << "999"
                                    << "1000";
    QTest::newRow("no tail") << "12X"
                             << "12X1";
    QTest::newRow("dash") << "A-5"
                          << "A-6";
    QTest::newRow("digits inside") << "R2D2"
                                   << "R2D3";
    // Blanks on both sides are dropped before the tail is found, so "  B07  " yields "B08" and not
    // a string with blanks.
    QTest::newRow("blanks around") << "  B07  "
                                   << "B08";
    // An empty code has no tail and no prefix, so the appended "1" is the whole result.
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("longer than any integer") << "N99999999999999999999999999"
                                             << "N100000000000000000000000000";
    QTest::newRow("long padded tail") << "X000000000000000000000000041"
                                      << "X000000000000000000000000042";
}

void TestSharedProcedures::nextCode()
{
    QFETCH(QString, code);
    QFETCH(QString, next);
    QCOMPARE(NextCode(code), next);
}

// NextCode changes the variable it is given, trimming it even when the return value is thrown
// away, as the compare on the unchanged local shows.
void TestSharedProcedures::nextCodeTrimsCallersVariable()
{
    QString code = QStringLiteral(" B07 ");
    NextCode(code);
    QCOMPARE(code, QString("B07"));
}

// CombineCode keeps the pattern's prefix and puts the typed trailing digits in place of the
// pattern's, zero-padded to the pattern's digit width. For example, "N0000123" has 7 digits, so
// "45" gives "N0000045". With "4567" and a width of 3, only "567" is kept. A typed text with no
// trailing digits leaves the bare prefix, and a pattern with no digits (width 0) takes nothing.
void TestSharedProcedures::combineCode_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("short number") << "N0000123"
                                  << "45"
                                  << "N0000045";
    QTest::newRow("full code typed") << "N0000123"
                                     << "N0000045"
                                     << "N0000045";
    QTest::newRow("too wide loses leading digits") << "N001"
                                                   << "4567"
                                                   << "N567";
    QTest::newRow("empty typed") << "N001"
                                 << ""
                                 << "N";
    QTest::newRow("typed ends in letter") << "N001"
                                          << "12X"
                                          << "N";
    QTest::newRow("all-digit pattern") << "0500"
                                       << "7"
                                       << "0007";
    QTest::newRow("no digits in pattern") << "INV"
                                          << "7"
                                          << "INV";
    // Twenty-three typed digits over a four-digit pattern keep only the last four, "9123", without
    // converting the digits to a number.
    QTest::newRow("long typed number") << "N0001"
                                       << "99999999999999999999123"
                                       << "N9123";
}

void TestSharedProcedures::combineCode()
{
    QFETCH(QString, pattern);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QCOMPARE(CombineCode(pattern, typed), result);
}

// PadText cuts longer text to its first width characters whatever the alignment ("ABCDEFG" at 3,
// "R" gives "ABC"). Shorter text gets blanks on the right for "L" and on the left for "R".
void TestSharedProcedures::padText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<QString>("result");
    QTest::newRow("cut") << "ABCDEFG" << 4 << "L"
                         << "ABCD";
    QTest::newRow("left") << "AB" << 5 << "L"
                          << "AB   ";
    QTest::newRow("right") << "AB" << 5 << "R"
                           << "   AB";
    QTest::newRow("empty right") << "" << 3 << "R"
                                 << "   ";
    QTest::newRow("cut right") << "ABCDEFG" << 3 << "R"
                               << "ABC";
}

void TestSharedProcedures::padText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, alignment);
    QFETCH(QString, result);
    QCOMPARE(PadText(text, width, alignment), result);
}

void TestSharedProcedures::sqlQuote_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("one") << "O'Neil"
                         << "O''Neil";
    QTest::newRow("two") << "''"
                         << "''''";
    QTest::newRow("none") << "Plain"
                          << "Plain";
}

// The text is copied into a variable because SqlQuote doubles each single quote in place as well
// as returning the result. Both checks are needed to hold that rule.
void TestSharedProcedures::sqlQuote()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QString variable = text;
    QCOMPARE(SqlQuote(variable), quoted);
    QCOMPARE(variable, quoted);
}

void TestSharedProcedures::selectAllText()
{
    QLineEdit box;
    box.setText(QStringLiteral("Kottayam"));
    // With the cursor in the middle, a correct result shows that the selection covers the whole
    // text from position 0, not from the cursor.
    box.setCursorPosition(3);
    SelectAllText(&box);
    QCOMPARE(box.selectedText(), QString("Kottayam"));
    QCOMPARE(box.selectionStart(), 0);
}

void TestSharedProcedures::helpColumnsByNumber()
{
    // gHelpCol(n) hands back the storage of the matching numbered variable, so a write through it
    // shows up in gHelpCol3, and clearHelpCols empties it again.
    gHelpCol(3) = QStringLiteral("x");
    QCOMPARE(gHelpCol3, QString("x"));
    clearHelpCols();
    QVERIFY(gHelpCol3.isEmpty());
    // Outside 1 to 8 there is no value to write into: a caller's mistake shows at once.
    for (int n : {0, 9, -1}) {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, gHelpCol(n) = QStringLiteral("lost"));
    }
    // The throwing writes above must not have landed in any of the eight columns.
    for (int k = 1; k <= 8; ++k)
        QCOMPARE(gHelpCol(k), QString());
}

void TestSharedProcedures::dateTexts()
{
    // A German default locale is set so the test proves that dateText and dateFromText use English
    // month abbreviations and do not follow the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(dateText(QDate(2009, 4, 1)), QString("01-Apr-2009"));
    QCOMPARE(dateText(QDate(2010, 3, 31)), QString("31-Mar-2010"));
    QCOMPARE(dateFromText(QStringLiteral("05-Dec-2026")), QDate(2026, 12, 5));
    QCOMPARE(sqlDate(QDate(2009, 3, 31)), QString("2009-03-31"));
    // fixClock pins the time that auditDate and auditTime read, so their slash-separated date and
    // colon-separated time can be compared exactly. releaseClock lets the clock run again.
    fixClock(QDateTime(QDate(2024, 7, 9), QTime(8, 5, 3)));
    QCOMPARE(auditDate(), QString("2024/07/09"));
    QCOMPARE(auditTime(), QString("08:05:03"));
    releaseClock();
    QLocale::setDefault(QLocale::c());
}

// The expected position is (area minus window) / 2 per axis in an 800x600 viewport, with integer
// halving and never below 0. For example, 401 wide gives (800-401)/2 = 199. A fixed 1000-wide
// window gives x 0 and y (600-200)/2 = 200. The "least" column sets a minimum size on the inner
// widget, and the last row shows that a resizable larger window keeps its 1200x900 rather than
// being shrunk.
void TestSharedProcedures::centerForm_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QSize>("least"); // of the window inside the frame; empty: none
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");
    const QSize none;
    QTest::newRow("smaller than the area") << QSize(400, 200) << false << none << QSize(400, 200) << QPoint(200, 200);
    QTest::newRow("odd difference") << QSize(401, 201) << false << none << QSize(401, 201) << QPoint(199, 199);
    QTest::newRow("same size") << QSize(800, 600) << false << none << QSize(800, 600) << QPoint(0, 0);
    QTest::newRow("wider, fixed: at the left edge")
        << QSize(1000, 200) << true << none << QSize(1000, 200) << QPoint(0, 200);
    QTest::newRow("taller, fixed: at the top edge")
        << QSize(200, 700) << true << none << QSize(200, 700) << QPoint(300, 0);
    QTest::newRow("larger both ways, fixed: at the corner")
        << QSize(1200, 900) << true << none << QSize(1200, 900) << QPoint(0, 0);
    QTest::newRow("larger, resizable: its size stays")
        << QSize(1200, 900) << false << QSize(300, 200) << QSize(1200, 900) << QPoint(0, 0);
}

// A child window is moved, whole frame and all, to the middle of the main
// window's inner area, its size as it was; a larger one starts at the area's
// edge, so its title bar is never out of reach.
void TestSharedProcedures::centerForm()
{
    QFETCH(QSize, window);
    QFETCH(bool, fixed);
    QFETCH(QSize, least);
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QMdiArea area;
    // With no frame and no scroll bars, the viewport is exactly the 800x600 that the expected
    // positions assume. The check below makes a differing platform fail there rather than in the
    // position compare.
    area.setFrameShape(QFrame::NoFrame);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.resize(800, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(area.viewport()->size(), QSize(800, 600));
    // The centring area is given as a function returning the viewport. It is cleared after
    // CenterForm so nothing later calls into this stack-local area once it is gone.
    setCenterArea([&area] { return area.viewport(); });

    auto *child = new QWidget;
    if (least.isValid())
        child->setMinimumSize(least);
    QMdiSubWindow *sub = area.addSubWindow(child);
    sub->resize(window);
    if (fixed)
        sub->setFixedSize(window);
    sub->show();
    // CenterForm is given the inner widget, yet the checks are made on the sub-window, because the
    // frame is what must move and keep its size.
    CenterForm(child);
    setCenterArea({});

    QCOMPARE(sub->size(), size);
    QCOMPARE(sub->pos(), position);
}

QTEST_MAIN(TestSharedProcedures)
#include "tst_sharedprocedures.moc"
