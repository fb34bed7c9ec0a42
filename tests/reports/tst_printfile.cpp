#include "PrintFile.h"
#include "PrintTestSupport.h"
#include "Sheet.h"

#include <QTest>

// The spooler's page file, byte by byte.
class TestPrintFile : public QObject {
    Q_OBJECT
private slots:
    void emptyBodyIsOnePageOfHeaderAndFooter();
    void pageBreaksAfterFiftyFourBodyLines_data();
    void pageBreaksAfterFiftyFourBodyLines();
    void pageTotalLine_data();
    void pageTotalLine();
    void textFieldPrintsAsItStandsAndIsNotSummed_data();
    void textFieldPrintsAsItStandsAndIsNotSummed();
    void totalLineIsRuledAndBoldAndNotSummed();
    void bodyFields_data();
    void bodyFields();
    void nonAsciiTextIsOneBytePerCharacter();
    void lettersComposedAndInvisiblesDropped_data();
    void lettersComposedAndInvisiblesDropped();
    void backslashInTitlesAndHeadingsIsDoubled();
    void markerColumnEndsTheBody();
    void reportMappingChoosesColumnsAndRows();
    void fileIsReplacedWhole();
};

namespace {

// Eighty dashes, the width of every body, heading and total line.
const QByteArray kRule(80, '-');

// Returns the lines without their terminators; if any line lacks its CR, the result collapses to
// one marker line so that a comparison fails and shows why.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    // Every line ends in CR LF, the last one included.
    QList<QByteArray> lines = bytes.split('\n');
    // The final CR LF leaves an empty piece after the split, and dropping it keeps the count to
    // real lines, 72 a page.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &l : lines) {
        if (!l.endsWith('\r'))
            return {QByteArrayLiteral("<line without CR>")};
        l.chop(1);
    }
    return lines;
}

// Body line i carries i in field 1, "R-i" in field 3, and col4 and col5 in the last two fields, so
// a page's sums are its row count times those two values.
PrintDocument document(int bodyRows, const QString &col4 = QStringLiteral("1"),
                       const QString &col5 = QStringLiteral("2"))
{
    PrintDocument d;
    d.titles = {QStringLiteral("01 - Head Office"), QStringLiteral("Head Office"),
                QStringLiteral("Stock As on 09-Dec-2026")};
    d.headings = {QStringLiteral("Sl No"), QStringLiteral("Supplier"), QStringLiteral("Reel No"),
                  QStringLiteral("Weight"), QStringLiteral("Amount")};
    for (int i = 1; i <= bodyRows; ++i)
        d.lines.append({{QString::number(i), QStringLiteral("Supplier"), QStringLiteral("R-%1").arg(i), col4, col5},
                        PrintLine::Body});
    return d;
}

// Title 1 is wrapped in \E\D and padded to 40, title 2 in \E\C to 40, and title 3 in \D\C to 136;
// the bold headings follow between two rules, their widths 10, 21, 21, 12 and 12 plus four
// separating blanks making 80.
QList<QByteArray> expectedHeader()
{
    return {
        "\\E\\D01 - Head Office                        \\e\\d",
        "\\E\\CHead Office                             \\e\\c",
        "\\D\\C" + QByteArray("Stock As on 09-Dec-2026").leftJustified(136, ' ') + "\\d\\c",
        kRule,
        "\\DSl No      Supplier              Reel No                     Weight       Amount\\d",
        kRule,
    };
}

// 58 blanks plus the 22-byte text: 80 in all.
QByteArray signature()
{
    return QByteArray(58, ' ') + "Circulation Manager   ";
}

} // namespace

void TestPrintFile::emptyBodyIsOnePageOfHeaderAndFooter()
{
    QList<QByteArray> expected = expectedHeader();
    expected << kRule << ""
             << ""
             << ""
             << "" << signature();
    for (int i = 0; i < 60; ++i)
        expected << "";
    const QByteArray bytes = printFileBytes(document(0));
    QCOMPARE(linesOf(bytes), expected);
    QVERIFY(bytes.endsWith("\r\n"));
    // With 72 split lines, 72 CR LF pairs mean no bare LF is anywhere in the file.
    QCOMPARE(bytes.count("\r\n"), 72);
}

void TestPrintFile::pageBreaksAfterFiftyFourBodyLines_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // Rows around the 54-line boundary: 54 fit one page, and 55 spill a single row onto a second.
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("a full page") << 54 << 1;
    QTest::newRow("one past a page") << 55 << 2;
    QTest::newRow("two full pages") << 108 << 2;
    QTest::newRow("one past two pages") << 109 << 3;
}

void TestPrintFile::pageBreaksAfterFiftyFourBodyLines()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    const QList<QByteArray> lines = linesOf(printFileBytes(document(rows)));
    QCOMPARE(lines.size(), 72 * pages);
    int bodySeen = 0;
    for (int p = 0; p < pages; ++p) {
        const QList<QByteArray> page = lines.mid(72 * p, 72);
        QCOMPARE(page.mid(0, 6), expectedHeader());
        // 54 on every page but the last; 109 rows give 54, 54 and 1.
        const int onPage = qMin(54, rows - bodySeen);
        for (int i = 0; i < onPage; ++i) {
            const QByteArray &l = page.at(6 + i);
            QCOMPARE(l.size(), 80);
            // Field 1 holds the running row number, so numbering continues across pages.
            QCOMPARE(l.left(10).trimmed(), QByteArray::number(bodySeen + i + 1));
        }
        bodySeen += onPage;
        QCOMPARE(page.at(6 + onPage), kRule);
        const bool broken = p < pages - 1;
        // A page ended by a break carries the totals so far; the last carries none.
        const QByteArray expectedTotal = "\\D" + QByteArray("Page Total").leftJustified(10) + QByteArray(45, ' ')
            + QByteArray::number(bodySeen).append(".00").rightJustified(12) + ' '
            + QByteArray::number(2 * bodySeen).append(".00").rightJustified(12) + "\\d";
        // Totals accumulate rather than restart: with 109 rows, page 2 ends at bodySeen 108,
        // giving 108.00 and 216.00.
        QCOMPARE(page.at(7 + onPage), broken ? expectedTotal : QByteArray());
        QCOMPARE(page.at(8 + onPage), broken ? kRule : QByteArray());
        // The signature keeps its place three lines after the totals slot whether or not a total
        // line was printed.
        QCOMPARE(page.at(11 + onPage), signature());
        for (int i = 12 + onPage; i < 72; ++i)
            QVERIFY2(page.at(i).isEmpty(), qPrintable(QStringLiteral("page %1 line %2").arg(p + 1).arg(i + 1)));
    }
    QCOMPARE(bodySeen, rows);
}

void TestPrintFile::pageTotalLine_data()
{
    QTest::addColumn<QString>("col4");
    QTest::addColumn<QString>("col5");
    QTest::addColumn<QByteArray>("line");
    // Each total line opens with the bold code, "Page Total" and 45 blanks, which cover the
    // separators and both 21-wide fields (1+21+1+21+1).
    const QByteArray lead = "\\D" + QByteArray("Page Total") + QByteArray(45, ' ');
    // Only the first page's 54 rows are summed: 12.5 × 54 = 675.00 and 3 × 54 = 162.00.
    QTest::newRow("both sums") << "12.5"
                               << "3"
                               << lead + QByteArray("675.00").rightJustified(12) + ' '
            + QByteArray("162.00").rightJustified(12) + "\\d";
    // 123456789012345 × 54 = 6666666606666630 is cut to its first 12 bytes, and 0.0049999999 × 54
    // rounds to 0.27.
    QTest::newRow("fifteen digits a row") << "123456789012345"
                                          << "0.0049999999"
                                          << lead + QByteArray("666666660666") + ' '
            + QByteArray("0.27").rightJustified(12) + "\\d";
    // In these rows, a zero sum in either column leaves no total line and no rule after it.
    QTest::newRow("second sum zero") << "12.5"
                                     << "0" << QByteArray();
    QTest::newRow("first sum zero") << ""
                                    << "3" << QByteArray();
    // "R-102" has no leading number, so its column sums to zero; "4kg" counts as 4, giving 216.00.
    QTest::newRow("no number in the column") << "R-102"
                                             << "3" << QByteArray();
    QTest::newRow("leading number counts")
        << "4kg"
        << "1" << lead + QByteArray("216.00").rightJustified(12) + ' ' + QByteArray("54.00").rightJustified(12) + "\\d";
}

void TestPrintFile::pageTotalLine()
{
    QFETCH(QString, col4);
    QFETCH(QString, col5);
    QFETCH(QByteArray, line);
    const QList<QByteArray> lines = linesOf(printFileBytes(document(55, col4, col5)));
    QCOMPARE(lines.size(), 144);
    QCOMPARE(lines.at(60), kRule);
    QCOMPARE(lines.at(61), line);
    QCOMPARE(lines.at(62), line.isEmpty() ? QByteArray() : kRule);
    QCOMPARE(lines.at(65), signature());
}

void TestPrintFile::totalLineIsRuledAndBoldAndNotSummed()
{
    PrintDocument d = document(55);
    // Inserted right after body row 1; its own 100 and 200 must stay out of the page total.
    d.lines.insert(1,
                   {{QString(), QStringLiteral("Total"), QString(), QStringLiteral("100"), QStringLiteral("200")},
                    PrintLine::Total});
    const QList<QByteArray> lines = linesOf(printFileBytes(d));
    QCOMPARE(lines.at(7), kRule);
    QCOMPARE(lines.at(8), "\\D" + printedFields("", "Total", "", "100.00", "200.00") + "\\d");
    // The total line takes two lines of the page, so the 52nd body line ends it.
    QCOMPARE(lines.at(59).left(10).trimmed(), QByteArray("52"));
    QCOMPARE(lines.at(60), kRule);
    // Body rows 1 to 52 summed give 52.00 and 104.00, so the total line's amounts were left out.
    QCOMPARE(lines.at(61), "\\D" + printedFields("Page Total", "", "", "52.00", "104.00") + "\\d");
}

void TestPrintFile::bodyFields_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QByteArray>("line");
    // 45.678 rounds to 45.68.
    QTest::newRow("whole number gets two decimals") << QStringList{"1", "Supplier", "Brand", "1234", "45.678"}
                                                    << printedFields("1", "Supplier", "Brand", "1234.00", "45.68");
    QTest::newRow("text that is no number stays")
        << QStringList{"2", "A", "B", "R-102", ""} << printedFields("2", "A", "B", "R-102", "");
    // Field 1 keeps 10 of its 11 digits and field 2 its first 21 characters; "1234567890.5" is 12
    // bytes, fills field 5 and prints as given.
    QTest::newRow("long texts are cut")
        << QStringList{"12345678901", "A supplier with a long name", "B", "1", "1234567890.5"}
        << QByteArray("1234567890 A supplier with a lon B                             1.00 1234567890.5");
    // Blanks around a number are trimmed, and -7.5 gets two decimals.
    QTest::newRow("negative and blanks") << QStringList{"3", "", "", " -7.5 ", "0"}
                                         << printedFields("3", "", "", "-7.50", "0.00");
    // Numbers of thirteen and more digits print as they read, cut to the field
    // like any text, never wrapped to another number.
    QTest::newRow("thirteen digits") << QStringList{"4", "", "", "1234567890123", "-1234567890123"}
                                     << printedFields("4", "", "", "123456789012", "-12345678901");
    // 9999999999999.999 prints as "100000000000", not as its first 12 digits.
    QTest::newRow("fifteen digits") << QStringList{"5", "", "", "123456789012345", "9999999999999.999"}
                                    << printedFields("5", "", "", "123456789012", "100000000000");
    // 99999999.995 rounds up to 100000000.00, exactly 12 bytes.
    QTest::newRow("thirty digits") << QStringList{"6", "", "", "123456789012345678901234567890", "99999999.995"}
                                   << printedFields("6", "", "", "123456789012", "100000000.00");
    // Rounding is done once from the value read: 0.0049999999 gives 0.00, and -0.0049 gives 0.00
    // without a minus sign.
    QTest::newRow("rounded once") << QStringList{"7", "", "", "0.0049999999", "-0.0049"}
                                  << printedFields("7", "", "", "0.00", "0.00");
    // Widths 10, 21, 21, 12, 12 are counted before the doubling: each field
    // holds one more byte for each backslash, and prints in its own place.
    QTest::newRow("backslash in every field")
        << QStringList{"1\\", "C:\\Data\\Depot", "A\\E B", "Unit\\D2", "\\d"}
        << QByteArray("1\\\\" + QByteArray(8, ' ') + ' ' + "C:\\\\Data\\\\Depot" + QByteArray(8, ' ') + ' ' + "A\\\\E B"
                      + QByteArray(16, ' ') + ' ' + QByteArray(5, ' ') + "Unit\\\\D2" + ' ' + QByteArray(10, ' ')
                      + "\\\\d");
    // Cut to 21 first; the backslash left last in the field is doubled too.
    QTest::newRow("cut to the field, then doubled")
        << QStringList{"2", "\\\\server\\share\\store\\x", "", "", ""}
        << QByteArray("2" + QByteArray(9, ' ') + ' ' + "\\\\\\\\server\\\\share\\\\store\\\\" + ' '
                      + QByteArray(21, ' ') + ' ' + QByteArray(12, ' ') + ' ' + QByteArray(12, ' '));
}

void TestPrintFile::bodyFields()
{
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, line);
    PrintDocument d = document(0);
    d.lines.append({{fields[0], fields[1], fields[2], fields[3], fields[4]}, PrintLine::Body});
    const QList<QByteArray> lines = linesOf(printFileBytes(d));
    QCOMPARE(lines.at(6), line);
    // A backslash of the data is written doubled: the printed line is 80.
    QCOMPARE(QByteArray(lines.at(6)).replace("\\\\", "\\").size(), 80);
}

void TestPrintFile::nonAsciiTextIsOneBytePerCharacter()
{
    PrintDocument d = document(0);
    // Fifteen characters (the emoji counts as one), so 25 blanks pad the title to 40.
    d.titles[0] = QStringLiteral("Caf\u00E9 \u20AC \u65E5\u672C \U0001F600 \u201Cq\u201D");
    d.lines.append({{QStringLiteral("1"), QStringLiteral("M\u00FCller\u2013Gr\u00E4f"), QStringLiteral("a\r\nb\tc"),
                     QString(), QString()},
                    PrintLine::Body});
    const QList<QByteArray> lines = linesOf(printFileBytes(d));
    QCOMPARE(lines.size(), 72);
    // Each character becomes one byte: letters with a single-byte code keep it, each ideograph
    // becomes ?, and the emoji, two UTF-16 units, becomes a single ?.
    QCOMPARE(lines.at(0), QByteArray("\\E\\DCaf\xE9 \x80 ?? ? \x93q\x94") + QByteArray(25, ' ') + "\\e\\d");
    // CR, LF and tab in field 3 each print as one blank, turning "a\r\nb\tc" into "a  b c".
    QCOMPARE(lines.at(6),
             printedFields("1",
                           "M\xFCller\x96Gr\xE4"
                           "f",
                           "a  b c", "", ""));
}

void TestPrintFile::lettersComposedAndInvisiblesDropped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("printed");
    // Each row's text in field 2 of a body line and in title line 1: the
    // fields keep their widths.
    QTest::newRow("accent stored apart") << QStringLiteral("Cafe\u0301 Cre\u0300me") << QByteArray("Caf\xe9 Cr\xe8me");
    // x with an acute has no single composed character, so the mark prints as ?.
    QTest::newRow("accent on a letter with no composed form") << QStringLiteral("x\u0301") << QByteArray("x?");
    QTest::newRow("zero-width space") << QStringLiteral("A\u200bB") << QByteArray("AB");
    QTest::newRow("direction mark and word joiner") << QStringLiteral("A\u200fB\u2060C") << QByteArray("ABC");
    QTest::newRow("byte-order mark") << QStringLiteral("\ufeffStores") << QByteArray("Stores");
    QTest::newRow("variation selector") << QStringLiteral("Tea\ufe0f") << QByteArray("Tea");
    // Unlike the invisibles above, the soft hyphen has a byte of its own and is kept.
    QTest::newRow("soft hyphen keeps its byte") << QStringLiteral("Re\u00adel") << QByteArray("Re\xad" "el");
    // Dropping the zero-width space still leaves the ideograph as one ?.
    QTest::newRow("ideograph still one ?") << QStringLiteral("\u65e5\u200b1") << QByteArray("?1");
}

void TestPrintFile::lettersComposedAndInvisiblesDropped()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, printed);
    PrintDocument d = document(0);
    d.titles[0] = text;
    d.lines.append({{QStringLiteral("1"), text, QStringLiteral("Brand"), QString(), QString()}, PrintLine::Body});
    const QList<QByteArray> lines = linesOf(printFileBytes(d));
    QCOMPARE(lines.at(0), "\\E\\D" + printed.leftJustified(40) + "\\e\\d");
    QCOMPARE(lines.at(6), printedFields("1", printed, "Brand", "", ""));
}

void TestPrintFile::backslashInTitlesAndHeadingsIsDoubled()
{
    PrintDocument d = document(0);
    d.titles = {QStringLiteral("Unit\\D2"), QStringLiteral("\\E"), QStringLiteral("C:\\Data")};
    d.headings[1] = QStringLiteral("Supplier\\Brand");
    const QList<QByteArray> lines = linesOf(printFileBytes(d));
    // The page's own codes stay single; the texts' backslashes are doubled.
    QCOMPARE(lines.at(0), "\\E\\DUnit\\\\D2" + QByteArray(33, ' ') + "\\e\\d");
    // Title 2 is the text `\E`: it is doubled as data rather than taken as a code, and its 2
    // characters get 38 blanks.
    QCOMPARE(lines.at(1), "\\E\\C\\\\E" + QByteArray(38, ' ') + "\\e\\c");
    // `C:\Data` is 7 characters, so 129 blanks reach 136 before the doubling adds a byte.
    QCOMPARE(lines.at(2), "\\D\\CC:\\\\Data" + QByteArray(129, ' ') + "\\d\\c");
    QCOMPARE(lines.at(4), "\\DSl No      Supplier\\\\Brand        Reel No                     Weight       Amount\\d");
}

namespace {
// Titles, headings "Sl No", "Name", "Reel", "Qty", "Rate", "Amount", "Unit",
// and the given body rows from row 5 (cells by column from 1).
void fillSheet(Sheet &sheet, const QList<QStringList> &body)
{
    // Seven columns, so row 4 holds all seven headings.
    sheet.setColumnCount(7);
    for (int r = 1; r <= 3; ++r)
        sheet.setCellText(r, 1, QStringLiteral("T%1").arg(r));
    const QStringList heads{"Sl No", "Name", "Reel", "Qty", "Rate", "Amount", "Unit"};
    for (int c = 1; c <= 7; ++c)
        sheet.setCellText(4, c, heads[c - 1]);
    // A body row with fewer than seven cells leaves the rest unset; an empty row sets none.
    for (int i = 0; i < body.size(); ++i)
        for (int c = 1; c <= body[i].size(); ++c)
            sheet.setCellText(5 + i, c, body[i][c - 1]);
    // Counts every body row, trailing empty ones included, so the mapping still reaches them.
    sheet.setRowCount(4 + int(body.size()));
}
} // namespace

void TestPrintFile::markerColumnEndsTheBody()
{
    Sheet sheet;
    // The sixth column holds each row's marker, "m" for a body row and "gtot" for a total; the
    // third row's empty marker ends the body, so the fourth row never prints despite its "m".
    fillSheet(sheet,
              {{"1", "a", "x", "1", "2", "m"},
               {"", "Total", "", "1", "2", "gtot"},
               {"", "after the end", "", "5", "5", ""},
               {"3", "never printed", "", "5", "5", "m"}});
    const PrintDocument doc = printDocumentFromSheet(sheet, PrintMapping());
    // Titles come from column 1 of rows 1–3, and headings from row 4.
    QCOMPARE(doc.titles[2], QStringLiteral("T3"));
    // headings[4] is "Rate", the fifth column: here the default mapping prints columns 1–5.
    QCOMPARE(doc.headings[4], QStringLiteral("Rate"));
    const QList<QByteArray> lines = linesOf(printFileBytes(doc));
    // Three printed lines fit one page of 72.
    QCOMPARE(lines.size(), 72);
    QCOMPARE(lines.mid(6, 4),
             (QList<QByteArray>{printedFields("1", "a", "x", "1.00", "2.00"), kRule,
                                "\\D" + printedFields("", "Total", "", "1.00", "2.00") + "\\d", kRule}));
}

void TestPrintFile::reportMappingChoosesColumnsAndRows()
{
    Sheet sheet;
    // Body rows 5–9: a "Brand" row, a full row, an empty row, a Total row and another empty row.
    fillSheet(sheet, {{"", "Brand"}, {"1", "a", "x", "1", "2", "9", "U"}, {}, {"", "Total", "", "", "", "9"}, {}});
    PrintMapping mapping;
    // Sheet columns for the five printed fields, in order; the headings follow the same order.
    mapping.columns = {1, 3, 7, 5, 6};
    // A row with text in column 1 is Body; otherwise "Total" in column 2 makes a Total row, an
    // empty column 2 skips the row, and any other text is Body.
    mapping.rowKind = [](const Sheet &s, int row) {
        if (!s.CellText(row, 1).isEmpty())
            return PrintMapping::Body;
        if (s.CellText(row, 2) == u"Total")
            return PrintMapping::Total;
        return s.CellText(row, 2).isEmpty() ? PrintMapping::Skip : PrintMapping::Body;
    };
    // Called for each mapped line; here it labels only the total line's first field.
    mapping.adjust = [](const Sheet &, int, PrintLine &line) {
        if (line.kind == PrintLine::Total)
            line.fields[0] = QStringLiteral("Sum");
    };
    const PrintDocument doc = printDocumentFromSheet(sheet, mapping);
    QCOMPARE(doc.headings, (std::array<QString, 5>{"Sl No", "Reel", "Unit", "Rate", "Amount"}));
    const QList<QByteArray> lines = linesOf(printFileBytes(doc));
    // The "Brand" row prints all blank, since column 2 is not mapped; skipped rows print nothing,
    // and the total keeps only column 6's 9.
    QCOMPARE(lines.mid(6, 5),
             (QList<QByteArray>{printedFields("", "", "", "", ""), printedFields("1", "x", "U", "2.00", "9.00"), kRule,
                                "\\D" + printedFields("Sum", "", "", "", "9.00") + "\\d", kRule}));
}

void TestPrintFile::fileIsReplacedWhole()
{
    const QString dir = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_TMP"));
    QVERIFY(QDir().mkpath(dir));
    const QString path = QDir(dir).filePath(QStringLiteral("tb.prn"));
    // A 5000-byte file comes first, so a shorter second write would leave stray bytes unless the
    // file is replaced whole.
    QVERIFY(writePrintFile(path, QByteArray(5000, 'x')));
    QVERIFY(writePrintFile(path, "ab\r\n"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("ab\r\n"));
    // A path whose folder does not exist must make the write report failure.
    QVERIFY(!writePrintFile(QDir(dir).filePath(QStringLiteral("no such folder/tb.prn")), "x"));
}

void TestPrintFile::textFieldPrintsAsItStandsAndIsNotSummed_data()
{
    QTest::addColumn<QString>("invoiceNo");
    QTest::addColumn<QByteArray>("printed");
    // A Text field prints as it stands: "1234" gets no decimals, and "12.5" is not widened to
    // 12.50.
    QTest::newRow("numeric invoice number") << "1234" << QByteArray("1234");
    QTest::newRow("invoice number with letters") << "INV-12" << QByteArray("INV-12");
    QTest::newRow("decimal-looking number") << "12.5" << QByteArray("12.5");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestPrintFile::textFieldPrintsAsItStandsAndIsNotSummed()
{
    QFETCH(QString, invoiceNo);
    QFETCH(QByteArray, printed);
    PrintDocument d = document(55, invoiceNo, QStringLiteral("10"));
    // Field 4 becomes text and field 5 an amount; only the amount is summed.
    d.lastFields = {PrintField::Text, PrintField::Amount};
    const QList<QByteArray> lines = linesOf(printFileBytes(d));
    QCOMPARE(lines.size(), 144);
    QCOMPARE(lines.at(6), printedFields("1", "Supplier", "R-1", printed, "10.00"));
    // The page total holds the amount field alone; the text field's place is blank.
    QCOMPARE(lines.at(61),
             "\\D" + QByteArray("Page Total") + QByteArray(45, ' ') + QByteArray(12, ' ') + ' '
                 + QByteArray("540.00").rightJustified(12) + "\\d");
}

QTEST_GUILESS_MAIN(TestPrintFile)
#include "tst_printfile.moc"
