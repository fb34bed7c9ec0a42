#include "TextLengths.h"
#include "TextLimit.h"
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QVBoxLayout>

// A box limited to its column's characters: typing and pasting stop there, a
// text set into it is never cut. Every box takes one line.
class TestTextLimit : public QObject {
    Q_OBJECT
private slots:
    void characterCount_data();
    void characterCount();
    void typingStopsAtTheLimit_data();
    void typingStopsAtTheLimit();
    void pasteBeyondTheLimitRefused();
    void limitChangedOrLifted();
    void theTextSetLastCounts();
    void undoStaysWithinWhatWasSet_data();
    void undoStaysWithinWhatWasSet();
    void anotherValidatorBesideTheLimit_data();
    void anotherValidatorBesideTheLimit();
    void lineBreaksComeInAsOneLine_data();
    void lineBreaksComeInAsOneLine();
    void dateAndComboEditorsKeepTheirOwnRules();
};

namespace {
const QString kEmoji = QString::fromUtf8("\U0001F600");

// Typed at the caret: "<" is Backspace, "[" and "]" move the caret left and
// right (so that the next edit is a step of its own for Undo), "{" selects the
// character left of the caret, "^" is Ctrl+Z, "~" is Ctrl+Shift+Z.
void typeInto(QLineEdit &box, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == u'<')
            QTest::keyClick(&box, Qt::Key_Backspace);
        else if (c == u'[')
            QTest::keyClick(&box, Qt::Key_Left);
        else if (c == u']')
            QTest::keyClick(&box, Qt::Key_Right);
        else if (c == u'{')
            QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
        else if (c == u'^')
            QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        else if (c == u'~')
            QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClicks(&box, QString(c));
    }
}

void pasteInto(QLineEdit &box, const QString &text)
{
    QApplication::clipboard()->setText(text);
    box.paste();
}
} // namespace

void TestTextLimit::characterCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("plain") << QStringLiteral("abc") << 3;
    QTest::newRow("accents in the basic plane") << QString::fromUtf8("ßé€") << 3;
    QTest::newRow("emoji count once") << QString(QStringLiteral("a") + kEmoji + kEmoji) << 3;
    QTest::newRow("a lone surrogate counts once") << QString(QChar(0xD83D)) + u'x' << 2;
}

void TestTextLimit::characterCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(::characterCount(text), count);
}

void TestTextLimit::typingStopsAtTheLimit_data()
{
    QTest::addColumn<QString>("set");      // what the program put into the box
    QTest::addColumn<QString>("keys");     // typed at the end, as typeInto reads them
    QTest::addColumn<QString>("expected"); // the box afterwards
    const QString four = kEmoji + kEmoji + kEmoji + kEmoji;
    QTest::newRow("plain text stops at five") << "" << "abcdefg" << "abcde";
    QTest::newRow("emoji count one each") << four << "xy" << four + u'x';
    QTest::newRow("a set text longer than the limit stays whole") << "abcdefgh" << "" << "abcdefgh";
    QTest::newRow("a longer text set takes no more typing") << "abcdefgh" << "x" << "abcdefgh";
    QTest::newRow("a longer text set may be edited up to its own length") << "abcdefgh" << "<<<<xyzw" << "abcdxyzw";
    QTest::newRow("a letter of a longer text set retyped in its place") << "abcdefgh" << "{xy" << "abcdefgx";
    QTest::newRow("a text set within the limit gives no more than the limit") << "abc" << "defg" << "abcde";
    QTest::newRow("emoji set beyond the limit stay whole") << four + four << "" << four + four;
}

void TestTextLimit::typingStopsAtTheLimit()
{
    QFETCH(QString, set);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QLineEdit box;
    limitCharacters(&box, 5);
    box.setText(set);
    QCOMPARE(box.text(), set);
    box.end(false);
    typeInto(box, keys);
    QCOMPARE(box.text(), expected);
}

void TestTextLimit::pasteBeyondTheLimitRefused()
{
    QLineEdit box;
    limitCharacters(&box, 5);
    box.setText(QStringLiteral("ab"));
    box.end(false);
    // A paste that would not fit is refused whole, never cut where the clerk cannot see it.
    QApplication::clipboard()->setText(QStringLiteral("cdef"));
    box.paste();
    QCOMPARE(box.text(), QStringLiteral("ab"));
    QApplication::clipboard()->setText(QStringLiteral("cde"));
    box.paste();
    QCOMPARE(box.text(), QStringLiteral("abcde"));
}

void TestTextLimit::limitChangedOrLifted()
{
    QLineEdit box;
    limitCharacters(&box, 3);
    limitCharacters(&box, 5); // one limit per box, the last one set
    QTest::keyClicks(&box, QStringLiteral("abcdefg"));
    QCOMPARE(box.text(), QStringLiteral("abcde"));
    limitCharacters(&box, 0);
    QTest::keyClicks(&box, QStringLiteral("fg"));
    QCOMPARE(box.text(), QStringLiteral("abcdefg"));
}

void TestTextLimit::theTextSetLastCounts()
{
    QLineEdit box;
    limitCharacters(&box, 5);
    box.setText(QStringLiteral("abcdefgh"));
    box.end(false);
    typeInto(box, QStringLiteral("<<"));
    // The next record's shorter text takes the long one's allowance away.
    box.setText(QStringLiteral("ab"));
    box.end(false);
    typeInto(box, QStringLiteral("cdefgh^^^^^^"));
    QCOMPARE(box.text(), QStringLiteral("ab"));
    typeInto(box, QStringLiteral("cdefgh"));
    QCOMPARE(box.text(), QStringLiteral("abcde"));
}

void TestTextLimit::undoStaysWithinWhatWasSet_data()
{
    QTest::addColumn<QString>("keys");     // typed at the end of a set "abcdefgh", limit 5
    QTest::addColumn<QString>("expected"); // the box afterwards
    QTest::newRow("shortened twice, one step undone, then typing") << "<[]<^xy" << "abcdefgx";
    QTest::newRow("shortened twice, both undone, then typing") << "<[]<^^x" << "abcdefgh";
    QTest::newRow("undone and redone") << "<[]<^~xyz" << "abcdefxy";
    QTest::newRow("shortened to the limit, typed, all undone") << "<<<x^^^^xy" << "abcdefgh";
    QTest::newRow("shortened below the limit, typed, undone, typed again") << "<<<<xy^zwpqr" << "abcdzwpq";
}

void TestTextLimit::undoStaysWithinWhatWasSet()
{
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QLineEdit box;
    limitCharacters(&box, 5);
    box.setText(QStringLiteral("abcdefgh"));
    box.end(false);
    typeInto(box, keys);
    QCOMPARE(box.text(), expected);
    // The box is never left holding a text it would refuse: from there on
    // it takes typing up to the length of what the program set, no further.
    QVERIFY(box.hasAcceptableInput());
    typeInto(box, QStringLiteral("pqrstuvwxyz"));
    QCOMPARE(::characterCount(box.text()), 8);
}

void TestTextLimit::anotherValidatorBesideTheLimit_data()
{
    QTest::addColumn<bool>("installed"); // the other validator is the box's own, set before the limit
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("another validator of the box, not its own") << false << "12a3456" << "12a34";
    QTest::newRow("the box's own validator keeps judging") << true << "12a3456" << "12345";
}

void TestTextLimit::anotherValidatorBesideTheLimit()
{
    QFETCH(bool, installed);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QLineEdit box;
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &box);
    if (installed)
        box.setValidator(digits);
    limitCharacters(&box, 3);
    limitCharacters(&box, 5); // the limit is found again, not the other validator
    typeInto(box, keys);
    QCOMPARE(box.text(), expected);
    pasteInto(box, QStringLiteral("9"));
    QCOMPARE(box.text(), expected);
}

void TestTextLimit::lineBreaksComeInAsOneLine_data()
{
    QTest::addColumn<QString>("set");      // what the program put into the box
    QTest::addColumn<int>("caret");        // where the paste goes
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("limit");        // 0: none
    QTest::addColumn<QString>("expected"); // the box afterwards
    QTest::newRow("a spreadsheet cell loses its line end") << "" << 0 << "Cell Co\r\n" << 0 << "Cell Co";
    QTest::newRow("a break between words becomes a blank") << "" << 0 << "Main St\r\nCity" << 0 << "Main St City";
    QTest::newRow("one blank where one stands already") << "" << 0 << "Main St \nCity" << 0 << "Main St City";
    QTest::newRow("breaks at both ends go") << "" << 0 << "\n\rx\n" << 0 << "x";
    QTest::newRow("other line separators too") << "" << 0 << QString::fromUtf8("a\u2028b\u2029\x0b") << 0 << "a b";
    QTest::newRow("pasted into the middle") << "abef" << 2 << "cd\r\n" << 0 << "abcdef";
    QTest::newRow("a break set by the program stays") << "a\nb" << 3 << "c\n" << 0 << "a\nbc";
    QTest::newRow("a tab is no line break") << "" << 0 << "a\tb" << 0 << "a\tb";
    QTest::newRow("the limit counts what stays") << "" << 0 << "Cell Co\r\n" << 8 << "Cell Co";
    QTest::newRow("too long without the breaks: refused whole") << "ab" << 2 << "cdef\n" << 5 << "ab";
}

void TestTextLimit::lineBreaksComeInAsOneLine()
{
    QFETCH(QString, set);
    QFETCH(int, caret);
    QFETCH(QString, pasted);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QWidget window;
    auto *box = new QLineEdit(&window);
    if (limit > 0)
        limitCharacters(box, limit);
    keepBoxesToOneLine(&window);
    box->setText(set);
    QCOMPARE(box->text(), set);
    box->setCursorPosition(caret);
    pasteInto(*box, pasted);
    QCOMPARE(box->text(), expected);
    QVERIFY(box->hasAcceptableInput());
    // Typing goes on where the paste ended.
    if (expected != set) {
        QTest::keyClicks(box, QStringLiteral("!"));
        QCOMPARE(box->text().indexOf(u'!'), expected.size() - (set.size() - caret));
    }
}

void TestTextLimit::dateAndComboEditorsKeepTheirOwnRules()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *date = new QDateEdit(QDate(2024, 5, 6), &window);
    layout->addWidget(date);
    auto *box = new QLineEdit(&window);
    layout->addWidget(box);
    QLineEdit *dateEditor = date->findChild<QLineEdit *>();
    QVERIFY(dateEditor);
    const QValidator *own = dateEditor->validator();
    keepBoxesToOneLine(&window);
    QCOMPARE(dateEditor->validator(), own);
    QVERIFY(box->validator());
    date->setDate(QDate(2025, 1, 2));
    QCOMPARE(date->date(), QDate(2025, 1, 2));
}

QTEST_MAIN(TestTextLimit)
#include "tst_textlimit.moc"
