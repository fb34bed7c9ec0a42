#include "KeyboardSupport.h"
#include "Lookup.h"
#include "NumericKey.h"
#include "TextLengths.h"
#include "TestSupport.h"
#include "TextLimit.h"
#include "WorkAreaSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QStyleOptionFrame>
#include <QTest>
#include <QVBoxLayout>
#include <utility>

// A box limited to its column's characters: typing and pasting stop there, a
// text set into it is never cut. Every box takes one line. The keys are a
// keyboard's (KeyboardSupport): the tests also run on a real X display.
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
    void whatTheProgramDoesStartsTheAllowanceAgain_data();
    void whatTheProgramDoesStartsTheAllowanceAgain();
    void anEmptiedLookupTakesTheLimit_data();
    void anEmptiedLookupTakesTheLimit();
    void undoStaysWithinWhatWasSet_data();
    void undoStaysWithinWhatWasSet();
    void anotherValidatorBesideTheLimit_data();
    void anotherValidatorBesideTheLimit();
    void lineBreaksComeInAsOneLine_data();
    void lineBreaksComeInAsOneLine();
    void pasteGoesWhereTheCaretIs_data();
    void pasteGoesWhereTheCaretIs();
    void everyWayOfPasting_data();
    void everyWayOfPasting();
    void undoTakesBackThePaste_data();
    void undoTakesBackThePaste();
    void aTextSetShowsItsStart_data();
    void aTextSetShowsItsStart();
    void aRefusedDropChangesNeitherBox_data();
    void aRefusedDropChangesNeitherBox();
    void anInputMethodCommitKeepsUndo_data();
    void anInputMethodCommitKeepsUndo();
    void middleClickPastesWhatIsSelectedElsewhere();
    void numericBoxKeepsItsOwnKeys_data();
    void numericBoxKeepsItsOwnKeys();
    void dateAndComboEditorsKeepTheirOwnRules();
    void aBoxWidensToItsValue_data();
    void aBoxWidensToItsValue();
};

namespace {
const QString kEmoji = QString::fromUtf8("\U0001F600");

// Typed at the caret: "<" is Backspace, "[" and "]" move the caret left and
// right (so that the next edit is a step of its own for Undo), "{" selects the
// character left of the caret, "*" selects all, "=" is Ctrl+V, "^" is Ctrl+Z,
// "~" is Ctrl+Shift+Z.
void typeInto(QLineEdit &box, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == u'*')
            keyboardKey(&box, Qt::Key_A, Qt::ControlModifier);
        else if (c == u'=')
            keyboardKey(&box, Qt::Key_V, Qt::ControlModifier);
        else if (c == u'<')
            keyboardKey(&box, Qt::Key_Backspace);
        else if (c == u'[')
            keyboardKey(&box, Qt::Key_Left);
        else if (c == u']')
            keyboardKey(&box, Qt::Key_Right);
        else if (c == u'{')
            keyboardKey(&box, Qt::Key_Left, Qt::ShiftModifier);
        else if (c == u'^')
            keyboardKey(&box, Qt::Key_Z, Qt::ControlModifier);
        else if (c == u'~')
            keyboardKey(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            keyboardType(&box, QString(c));
    }
}

void pasteInto(QLineEdit &box, const QString &text)
{
    QApplication::clipboard()->setText(text);
    box.paste();
}

// Where the caret stands, or what is selected: "ab|cd" or "a[bc]d"; the
// marks are not part of the text.
void placeCaret(QLineEdit &box, const QString &marked)
{
    const qsizetype caret = marked.indexOf(u'|');
    if (caret >= 0) {
        box.setCursorPosition(int(caret));
        return;
    }
    const qsizetype from = marked.indexOf(u'[');
    const qsizetype to = marked.indexOf(u']');
    box.setSelection(int(from), int(to - from - 1));
}

QString unmarked(QString marked)
{
    return marked.remove(u'|').remove(u'[').remove(u']');
}

// Where the caret is drawn.
QRect caretRect(const QLineEdit &box)
{
    return box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// `text` dragged over `box` and dropped at `at`, a copy or a move offered:
// whether the box took the drop, and as what.
std::pair<bool, Qt::DropAction> dropInto(QLineEdit &box, const QString &text, QPoint at)
{
    QMimeData data;
    data.setText(text);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
    return {drop.isAccepted(), drop.dropAction()};
}

// The clerk pastes the clipboard into `box` by the way named.
void pasteAsClerk(QLineEdit &box, const QString &way)
{
    if (way == u"Ctrl+V") {
        keyboardKey(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        keyboardKey(&box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == u"menu") {
        const QPoint at = box.rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box.mapToGlobal(at));
        QApplication::sendEvent(&box, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().startsWith(QLineEdit::tr("&Paste")))
                paste = a;
        QVERIFY(paste);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        QTRY_VERIFY(!menu->isVisible());
    } else if (way == u"drop") {
        // Dragged in and dropped where the caret stands.
        const QPoint at(caretRect(box).center().x(), box.height() / 2);
        QVERIFY(dropInto(box, QApplication::clipboard()->text(), at).first);
    } else if (way == u"middle click") {
        const QPoint at(caretRect(box).center().x(), box.height() / 2);
        QApplication::clipboard()->setText(QApplication::clipboard()->text(), QClipboard::Selection);
        mouseClick(&box, at, Qt::MiddleButton);
    }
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
    keyboardType(&box, QStringLiteral("abcdefg"));
    QCOMPARE(box.text(), QStringLiteral("abcde"));
    limitCharacters(&box, 0);
    keyboardType(&box, QStringLiteral("fg"));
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

void TestTextLimit::whatTheProgramDoesStartsTheAllowanceAgain_data()
{
    QTest::addColumn<QString>("change"); // what the program does to a set "abcdefgh" the clerk edited
    QTest::addColumn<QString>("after");  // the box then, and the allowance of what it holds
    QTest::newRow("emptied") << "clear" << "";
    QTest::newRow("emptied, and Undo brings nothing back") << "clear, undo" << "";
    QTest::newRow("set empty") << "set empty" << "";
    QTest::newRow("its selection deleted") << "del" << "";
    QTest::newRow("shortened by Backspace") << "backspace" << "abcdef";
    QTest::newRow("a short text put in") << "insert" << "xy";
    QTest::newRow("a longer text set again") << "set long" << "abcdefghij";
}

void TestTextLimit::whatTheProgramDoesStartsTheAllowanceAgain()
{
    QFETCH(QString, change);
    QFETCH(QString, after);
    QLineEdit box;
    limitCharacters(&box, 5);
    box.setText(QStringLiteral("abcdefgh"));
    box.end(false);
    typeInto(box, QStringLiteral("<"));
    if (change.startsWith(u"clear"))
        box.clear();
    else if (change == u"set empty")
        box.setText(QString());
    else if (change == u"set long")
        box.setText(QStringLiteral("abcdefghij"));
    box.selectAll();
    if (change == u"del")
        box.del();
    else if (change == u"insert")
        box.insert(QStringLiteral("xy"));
    box.end(false);
    if (change == u"backspace")
        box.backspace();
    if (change.endsWith(u"undo"))
        typeInto(box, QStringLiteral("^"));
    QCOMPARE(box.text(), after);
    QVERIFY(box.hasAcceptableInput());
    // Typing stops at the limit, or at the length of what the program left.
    box.end(false);
    typeInto(box, QStringLiteral("pqrstuvwxyz"));
    const int allowance = std::max(5, ::characterCount(after));
    QCOMPARE(::characterCount(box.text()), allowance);
    QVERIFY(box.text().startsWith(after));
}

void TestTextLimit::anEmptiedLookupTakesTheLimit_data()
{
    QTest::addColumn<bool>("byKey"); // Delete in the box, or the window's New
    QTest::newRow("the window empties the choice") << false;
    QTest::newRow("Delete empties the choice") << true;
}

void TestTextLimit::anEmptiedLookupTakesTheLimit()
{
    // A reel number looked up longer than its box of 10; the next one typed
    // stops at the column's length again.
    QFETCH(bool, byKey);
    LookupBox box;
    box.setDelClears(true);
    limitCharacters(&box, 10);
    box.setChoice(QStringLiteral("7"), QStringLiteral("REEL-00000013"));
    box.end(false);
    keyboardKey(&box, Qt::Key_Backspace);
    if (byKey)
        keyboardKey(&box, Qt::Key_Delete);
    else
        box.clearChoice();
    QCOMPARE(box.text(), QString());
    keyboardType(&box, QStringLiteral("REEL-00000013"));
    QCOMPARE(box.text(), QStringLiteral("REEL-00000"));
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
    QTest::addColumn<QString>("installed"); // when the other validator became the box's own, if at all
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("another validator of the box, not its own") << "never" << "12a3456" << "12a34";
    QTest::newRow("the box's own validator keeps judging") << "before" << "12a3456" << "12345";
    QTest::newRow("a validator set after the limit judges beside it") << "after" << "12a3456" << "12345";
    QTest::newRow("a validator set after the limit judges the keys typed next")
        << "after, then typed" << "12a3456" << "12345";
}

void TestTextLimit::anotherValidatorBesideTheLimit()
{
    QFETCH(QString, installed);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QLineEdit box;
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &box);
    if (installed == u"before")
        box.setValidator(digits);
    limitCharacters(&box, 3);
    limitCharacters(&box, 5); // the limit is found again, not the other validator
    if (installed.startsWith(u"after"))
        box.setValidator(digits);
    if (installed == u"after")
        keepToOneLine(&box); // as the window's next showing does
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
        keyboardType(box, QStringLiteral("!"));
        QCOMPARE(box->text().indexOf(u'!'), expected.size() - (set.size() - caret));
    }
}

void TestTextLimit::pasteGoesWhereTheCaretIs_data()
{
    QTest::addColumn<QString>("set");      // what the program put into the box, "|" the caret, "[...]" the selection
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("limit");        // 0: none
    QTest::addColumn<QString>("expected"); // the box afterwards, "|" the caret
    QTest::newRow("a stored break is replaced with the whole text")
        << "[Old Co\r\n]" << "New Co\r\n" << 0 << "New Co|";
    QTest::newRow("a break inside keeps the words apart at the caret")
        << "Main |St" << "St\nCity " << 0 << "Main St City |St";
    QTest::newRow("a break at the start goes") << "a|b" << "\r\nx" << 0 << "ax|b";
    QTest::newRow("the selection is replaced, the rest stays")
        << "ab[XX]ef" << "cd\r\n" << 0 << "abcd|ef";
    QTest::newRow("a break stored elsewhere in the box stays")
        << "a\nb|c" << "x\ny" << 0 << "a\nbx y|c";
    QTest::newRow("the same letters beside the caret")
        << "aa|aa" << "a\n" << 0 << "aaa|aa";
    QTest::newRow("the limit counts what stays") << "Cell|" << "\r\n Co\r\n" << 7 << "Cell Co|";
    QTest::newRow("too long without the breaks: refused whole") << "ab|" << "cdef\n" << 5 << "ab|";
}

void TestTextLimit::pasteGoesWhereTheCaretIs()
{
    QFETCH(QString, set);
    QFETCH(QString, pasted);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QLineEdit box;
    if (limit > 0)
        limitCharacters(&box, limit);
    keepToOneLine(&box);
    box.setText(unmarked(set));
    placeCaret(box, set);
    QApplication::clipboard()->setText(pasted);
    keyboardKey(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), unmarked(expected));
    QCOMPARE(box.cursorPosition(), int(expected.indexOf(u'|')));
    QVERIFY(box.hasAcceptableInput());
}

void TestTextLimit::everyWayOfPasting_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+V") << "Ctrl+V";
    QTest::newRow("Shift+Insert") << "Shift+Insert";
    QTest::newRow("the context menu") << "menu";
    QTest::newRow("a drop") << "drop";
    QTest::newRow("a middle click") << "middle click";
}

void TestTextLimit::everyWayOfPasting()
{
    QFETCH(QString, way);
    if (way == u"middle click" && !QApplication::clipboard()->supportsSelection())
        QSKIP("This platform has no selection to paste with a middle click.");
    QWidget window;
    auto *box = new QLineEdit(&window);
    box->setGeometry(0, 0, 300, 30);
    keepBoxesToOneLine(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setText(QStringLiteral("Main St"));
    box->setCursorPosition(5);
    QApplication::clipboard()->setText(QStringLiteral("St\r\nCity "));
    pasteAsClerk(*box, way);
    QCOMPARE(box->text(), QStringLiteral("Main St City St"));
    QCOMPARE(box->cursorPosition(), 13);
    keyboardKey(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("Main St"));
}

void TestTextLimit::undoTakesBackThePaste_data()
{
    QTest::addColumn<QString>("set");      // what the program put into the box; the caret at its end
    QTest::addColumn<QString>("keys");     // as typeInto reads them; "=" pastes "e" CR LF
    QTest::addColumn<QString>("expected"); // the box afterwards
    QTest::newRow("typed, pasted, undone") << "abc" << "d=^" << "abcd";
    QTest::newRow("typed, pasted, both undone") << "abc" << "d=^^" << "abc";
    QTest::newRow("pasted, typed, the typing undone") << "abc" << "=f^" << "abce";
    QTest::newRow("undone and redone") << "abc" << "d=^~" << "abcde";
    QTest::newRow("a loaded text pasted over comes back") << "Old Co" << "*=^" << "Old Co";
    QTest::newRow("an emptied box pasted into, undone") << "abc" << "*<=^" << "";
}

void TestTextLimit::undoTakesBackThePaste()
{
    QFETCH(QString, set);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QLineEdit box;
    limitCharacters(&box, 10);
    box.setText(set);
    box.end(false);
    QApplication::clipboard()->setText(QStringLiteral("e\r\n"));
    typeInto(box, keys);
    QCOMPARE(box.text(), expected);
}

void TestTextLimit::aTextSetShowsItsStart_data()
{
    QTest::addColumn<bool>("focused");     // the clerk's lookup sets the text into the box the caret is in
    QTest::addColumn<bool>("narrowedLater"); // wide enough when set, laid out narrower afterwards
    QTest::addColumn<bool>("selectedWhole"); // then selected whole, as a window does on entry
    QTest::newRow("a box beside") << false << false << false;
    QTest::newRow("the box the clerk is in") << true << false << false;
    QTest::newRow("a box laid out narrower after") << false << true << false;
    QTest::newRow("the box the clerk is in, laid out narrower after") << true << true << false;
    QTest::newRow("selected whole") << true << false << true;
    QTest::newRow("selected whole, laid out narrower after") << true << true << true;
}

void TestTextLimit::aTextSetShowsItsStart()
{
    QFETCH(bool, focused);
    QFETCH(bool, narrowedLater);
    QFETCH(bool, selectedWhole);
    constexpr int kNarrow = 60;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    box->setFixedWidth(narrowedLater ? 400 : kNarrow);
    layout->addWidget(box);
    layout->addWidget(new QLineEdit(&window));
    keepBoxesToOneLine(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (focused) {
        makeActive(&window);
        box->setFocus();
    }
    const QString unit = QStringLiteral("Thiruvananthapuram");
    QVERIFY(box->fontMetrics().horizontalAdvance(unit) > kNarrow);
    box->setText(unit);
    if (narrowedLater) {
        box->setFixedWidth(kNarrow);
        QTRY_COMPARE(box->width(), kNarrow);
    }
    if (selectedWhole)
        box->selectAll();
    QCOMPARE(box->cursorPosition(), 0);
    QCOMPARE(box->selectedText(), selectedWhole ? unit : QString());
    // The first letter is drawn inside the box.
    box->repaint();
    QVERIFY2(caretRect(*box).left() < box->width() / 2, qPrintable(QString::number(caretRect(*box).left())));
    // One that fits leaves the caret at its end, where typing goes on.
    box->setText(QStringLiteral("TVM"));
    QCOMPARE(box->cursorPosition(), 3);
    // Once the clerk has typed, the caret stays where the typing left it.
    box->setText(unit);
    box->end(false);
    keyboardType(box, QStringLiteral("x"));
    box->setFixedWidth(kNarrow - 10);
    QTRY_COMPARE(box->width(), kNarrow - 10);
    QCOMPARE(box->cursorPosition(), int(unit.size()) + 1);
}

void TestTextLimit::aRefusedDropChangesNeitherBox_data()
{
    QTest::addColumn<QString>("target");   // what the box dropped on holds
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("expected"); // the box afterwards; as it was for a refused drop
    QTest::newRow("within the limit: taken") << "ab" << "cd" << "abcd";
    QTest::newRow("beyond the limit: refused") << "abcd" << "ef" << "abcd";
    QTest::newRow("refused by the box's validator") << "12" << "ab" << "12";
    QTest::newRow("a line break alone: nothing to take") << "ab" << "\r\n" << "ab";
}

void TestTextLimit::aRefusedDropChangesNeitherBox()
{
    // What the drop answers is what the box dragged from acts on: a move
    // accepted takes the text out of it, a drop ignored leaves it there.
    QFETCH(QString, target);
    QFETCH(QString, dropped);
    QFETCH(QString, expected);
    QWidget window;
    auto *box = new QLineEdit(&window);
    box->setGeometry(0, 0, 300, 30);
    limitCharacters(box, 5);
    if (target.front().isDigit())
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setText(target);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto [accepted, action] = dropInto(*box, dropped, QPoint(box->width() - 5, box->height() / 2));
    QCOMPARE(box->text(), expected);
    const bool taken = expected != target;
    QCOMPARE(accepted, taken);
    QCOMPARE(action == Qt::IgnoreAction, !taken);
}

void TestTextLimit::anInputMethodCommitKeepsUndo_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected"); // the box after the commit
    QTest::newRow("a line break inside") << "c\nd" << "abc d";
    QTest::newRow("a line break at the end") << "cd\r\n" << "abcd";
}

void TestTextLimit::anInputMethodCommitKeepsUndo()
{
    QFETCH(QString, commit);
    QFETCH(QString, expected);
    QLineEdit box;
    limitCharacters(&box, 10);
    typeInto(box, QStringLiteral("a[]b"));
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(&box, &event);
    QCOMPARE(box.text(), expected);
    // Undo takes back the commit, as it does a paste, then what was typed
    // before it, a step at a time.
    typeInto(box, QStringLiteral("^"));
    QCOMPARE(box.text(), QStringLiteral("ab"));
    typeInto(box, QStringLiteral("^"));
    QCOMPARE(box.text(), QStringLiteral("a"));
    typeInto(box, QStringLiteral("~~"));
    QCOMPARE(box.text(), expected);
}

void TestTextLimit::middleClickPastesWhatIsSelectedElsewhere()
{
    if (!QApplication::clipboard()->supportsSelection())
        QSKIP("This platform has no selection to paste with a middle click.");
    // A word selected by a double click in one box, pasted by a middle click
    // into another, through the system's selection.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *from = new QLineEdit(QStringLiteral("Main Road"), &window);
    auto *box = new QLineEdit(&window);
    layout->addWidget(from);
    layout->addWidget(box);
    limitCharacters(box, 8);
    keepBoxesToOneLine(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setText(QStringLiteral("12 "));
    const QPoint onRoad(from->fontMetrics().horizontalAdvance(QStringLiteral("Main Ro")) + 4, from->height() / 2);
    mouseClick(from, onRoad);
    mouseClick(from, onRoad);
    QCOMPARE(from->selectedText(), QStringLiteral("Road"));
    QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("Road"));
    const QPoint end(box->width() - 5, box->height() / 2);
    mouseClick(box, end, Qt::MiddleButton);
    QCOMPARE(box->text(), QStringLiteral("12 Road"));
    QCOMPARE(from->text(), QStringLiteral("Main Road"));
    // Beyond the limit the selection is refused whole.
    mouseClick(box, end, Qt::MiddleButton);
    QCOMPARE(box->text(), QStringLiteral("12 Road"));
}

void TestTextLimit::numericBoxKeepsItsOwnKeys_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys"); // "<" Backspace, "[" Left, "=" Ctrl+V
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::newRow("an amount typed") << "" << "56.789" << "56.78" << 5;
    QTest::newRow("a decimal retyped") << "56.78" << "[[9" << "56.98" << 4;
    QTest::newRow("Backspace at the end") << "56.78" << "<" << "56.70" << 4;
    QTest::newRow("Ctrl+V refused as a key") << "56.78" << "=" << "56.78" << 5;
}

void TestTextLimit::numericBoxKeepsItsOwnKeys()
{
    // The numeric filter sets the box's text on every key and puts the caret
    // back itself: a text set shown from its start must not move it.
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QLineEdit box;
    box.setText(start);
    installNumericKey(&box, {12, 2, 1, false});
    limitCharacters(&box, 12);
    box.end(false);
    QApplication::clipboard()->setText(QStringLiteral("1"));
    typeInto(box, keys);
    QCOMPARE(box.text(), text);
    QCOMPARE(box.cursorPosition(), cursor);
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

void TestTextLimit::aBoxWidensToItsValue_data()
{
    QTest::addColumn<QString>("how"); // "typed", "set", "set, then short"
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fixed");
    // A least width the window gives the box: 0 none, -1 before the rule, +1 after it.
    QTest::addColumn<int>("designAt");
    const QString longNumber = QStringLiteral("SPOA/2025-26/INV/001187/REV-02");
    const QString shortCode = QStringLiteral("SPOA/2025-26");
    QTest::newRow("typed by the clerk") << QStringLiteral("typed") << longNumber << false << 0;
    QTest::newRow("set by the program") << QStringLiteral("set") << longNumber << false << 0;
    QTest::newRow("set, then made short") << QStringLiteral("set, then short") << longNumber << false << 0;
    QTest::newRow("a short value typed") << QStringLiteral("typed") << shortCode << false << 0;
    QTest::newRow("a short value set") << QStringLiteral("set") << shortCode << false << 0;
    QTest::newRow("a value a box's least width holds") << QStringLiteral("set") << QStringLiteral("7") << false << 0;
    QTest::newRow("a width of the design stands") << QStringLiteral("set") << longNumber << true << 0;
    QTest::newRow("a least width given before") << QStringLiteral("set, then short") << longNumber << false << -1;
    QTest::newRow("a least width given after") << QStringLiteral("set, then short") << longNumber << false << 1;
}

// A box its layout squeezes as far as it can still shows its whole value,
// short or long, and never takes less than a least width its window gave it;
// made short again, it keeps the room it took.
void TestTextLimit::aBoxWidensToItsValue()
{
    QFETCH(QString, how);
    QFETCH(QString, value);
    QFETCH(bool, fixed);
    QFETCH(int, designAt);
    constexpr int kDesign = 150;
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    layout->addWidget(box);
    if (fixed)
        box->setFixedWidth(80);
    if (designAt < 0)
        box->setMinimumWidth(kDesign);
    widenToValue(box);
    if (designAt > 0)
        box->setMinimumWidth(kDesign);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto squeeze = [&] { window.resize(10, window.height()); };
    // Empty, the box takes as little as a box of its own choosing may.
    const auto squeezed = [&] {
        squeeze();
        return box->width() < box->sizeHint().width();
    };
    if (designAt == 0)
        QTRY_VERIFY(squeezed());
    if (how == u"typed") {
        keyboardType(box, value);
    } else {
        box->setText(value);
    }
    QCOMPARE(box->text(), value);
    squeeze(); // as narrow as the layout lets it be
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    if (fixed) {
        QTRY_COMPARE(box->width(), 80);
        return;
    }
    const auto room = [&] {
        option.rect = box->rect();
        return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - 2;
    };
    const auto holds = [&](const QString &text) {
        squeeze();
        return room() >= box->fontMetrics().horizontalAdvance(text);
    };
    QTRY_VERIFY2(holds(value), qPrintable(QStringLiteral("needs %1 px, has %2")
                                              .arg(box->fontMetrics().horizontalAdvance(value))
                                              .arg(room())));
    // Nor is it squeezed below the least width Qt gives any box.
    QVERIFY2(box->width() >= box->minimumSizeHint().width(),
             qPrintable(QStringLiteral("%1 px, least %2").arg(box->width()).arg(box->minimumSizeHint().width())));
    if (how == u"set, then short") {
        const int longWidth = box->width();
        box->setText(QStringLiteral("INV/7"));
        // The box keeps the room its long value took, above the window's
        // least width too: the controls beside it stay where they were.
        QVERIFY(settleLayout(&window));
        squeeze();
        QVERIFY(settleLayout(&window));
        squeeze();
        QCOMPARE(box->width(), longWidth);
        QVERIFY2(designAt == 0 || longWidth > kDesign, qPrintable(QString::number(longWidth)));
    }
}

QTEST_MAIN(TestTextLimit)
#include "tst_textlimit.moc"
