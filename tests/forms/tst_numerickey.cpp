/*
 * Exercises the numeric entry rules in two ways: by calling NumericKey directly on a
 * NumericBoxState written in a caret/selection notation, and through the filter installed on real
 * QLineEdit widgets driven by simulated keys, mouse, drag and input-method events. The helpers
 * parseBox and showBox turn strings such as "5[6.7]8" into a state and back, so each data row can
 * give a start, the input and the expected end state. A ScopedScriptedUi collects the messages and
 * beeps raised while it is alive, and the tests that create one read those after acting. The
 * window-based tests build an AmountWindow or an AmountForm, which must be shown and active before
 * keys are sent.
 */
#include "ChildWindow.h"
#include "KeyboardSupport.h"
#include "NumericKey.h"
#include "TestSupport.h"
#include "TextLimit.h"
#include "Ui.h"
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

// The numeric entry filter: the key rules on a box state, and the filter
// installed on a real line edit as the entry windows use it.

namespace {

// A box state in a compact notation: "|" marks the caret, "[...]" a selection.
NumericBoxState parseBox(const QString &notation)
{
    // Walks the notation once and appends every character that is not a marker. "|" or "[" records
    // the caret as the text length reached so far, and "]" turns the length added since the caret
    // into the selection. For "5[6.7]8" the caret is 1, the selection is 4 − 1 = 3 and the text is
    // "56.78".
    NumericBoxState box;
    // A later "|" or "[" overwrites an earlier caret, and a "]" with no "[" before it measures
    // from whatever caret the state started with.
    for (const QChar c : notation) {
        if (c == u'|' || c == u'[')
            box.caret = int(box.text.size());
        else if (c == u']')
            box.selectionLength = int(box.text.size()) - box.caret;
        else
            box.text += c;
    }
    return box;
}

// Inverse of parseBox, so results can be compared as readable strings; a selection length of zero
// or less is shown as a bare caret.
QString showBox(const NumericBoxState &box)
{
    QString s = box.text;
    if (box.selectionLength > 0) {
        // The closing bracket is inserted first so the caret index still points at the selection
        // start. For "56.00" with caret 3 and length 1 this gives "56.0]0" and then "56.[0]0".
        s.insert(box.caret + box.selectionLength, u']');
        s.insert(box.caret, u'[');
    } else {
        s.insert(box.caret, u'|');
    }
    return s;
}

// One NumericKey call: `mode` picks the key-down, key-press or other-mode handling, and `key` is
// the code passed with it.
struct Call {
    int mode;
    int key;
};

// "Del" is the key-down Delete, "BS" and "Enter" the typed control characters,
// "down:N" / "mode2:N" a key-down / other-mode call with code N, and any single
// character the key-press call with that character.
QList<Call> parseCalls(const QString &keys)
{
    // Tokens are split on spaces with empty parts skipped, so a blank can never be sent as a typed
    // character.
    QList<Call> calls;
    for (const QString &token : keys.split(u' ', Qt::SkipEmptyParts)) {
        // Named tokens are checked before the prefixes and before the single-character fallback. A
        // longer unnamed token such as "ab" sends only its first character, and a "down:" or
        // "mode2:" suffix that is not a number becomes code 0 through toInt.
        if (token == QLatin1String("Del"))
            calls.append({0, 46});
        else if (token == QLatin1String("BS"))
            calls.append({1, 8});
        else if (token == QLatin1String("Enter"))
            calls.append({1, 13});
        else if (token.startsWith(QLatin1String("down:")))
            calls.append({0, token.mid(5).toInt()});
        else if (token.startsWith(QLatin1String("mode2:")))
            calls.append({2, token.mid(6).toInt()});
        else
            calls.append({1, token.at(0).unicode()});
    }
    return calls;
}

// Per-row limits for NumericKey: the allowed text length, the number of decimal places (0 gives
// whole numbers in the rows) and whether a leading minus may be toggled.
struct Settings {
    int maxLength = 12;
    int decimals = 2;
    bool minusAllowed = false;
};

// Shorthands for the four common combinations; rows that need another length or place count pass a
// braced Settings literal instead.
constexpr Settings kAmount{12, 2, false};
constexpr Settings kSigned{12, 2, true};
constexpr Settings kWhole{12, 0, false};
constexpr Settings kSignedWhole{12, 0, true};

// Streams one row in exactly the column order declared in keys_data; `messages` defaults to no
// message expected.
void addRow(const char *name, Settings s, const char *start, const char *keys, const char *expected,
            const QList<int> &results, int messages = 0)
{
    QTest::newRow(name) << s.maxLength << s.decimals << s.minusAllowed << QString::fromUtf8(start)
                        << QString::fromUtf8(keys) << QString::fromUtf8(expected) << results << messages;
}

// The only message text the tests accept; keys() also requires an Information icon and a lone Ok
// button for every message shown.
const QString kInvalid = QStringLiteral("Invalid decimal length ...!");

} // namespace

// Each `_data` slot fills the rows, and the slot of the same name without the suffix runs once per
// row.
class TestNumericKey : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void settingsApplied_data();
    void settingsApplied();
    void adapterCopiesSelection();
    void adapterKeepsTextLongerThanTheLimit_data();
    void adapterKeepsTextLongerThanTheLimit();
    void typing_data();
    void typing();
    void invalidSettingsShowOneMessagePerKey();
    void keyPressOnlyBoxLeavesDeleteToTheBox();
    void enterMovesOnWhicheverFilterCameFirst_data();
    void enterMovesOnWhicheverFilterCameFirst();
    void aDroppedKeyBeeps_data();
    void aDroppedKeyBeeps();
    void keypadDecimalKeyIsThePoint_data();
    void keypadDecimalKeyIsThePoint();
    void everyWayOfPastingIsRefused_data();
    void everyWayOfPastingIsRefused();
    void menuEntriesKeepTheNumber_data();
    void menuEntriesKeepTheNumber();
};

namespace {
// An entry window with two amount boxes, where Enter moves to the next field.
class AmountWindow : public ChildWindow {
public:
    // `filterFirst` only decides whether enterMovesToNextField runs before or after both boxes get
    // their numeric filter; everything else is built the same way.
    explicit AmountWindow(bool filterFirst)
    {
        if (!filterFirst)
            enterMovesToNextField();
        // The boxes are children of the window, which deletes them. No layout is set, so they are
        // placed 40 pixels apart by hand.
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        first->move(0, 0);
        second->move(0, 40);
        installNumericKey(first);
        installNumericKey(second);
        if (filterFirst)
            enterMovesToNextField();
    }
    // Public so the test can focus each box and type into it directly.
    QLineEdit *first;
    QLineEdit *second;
};
} // namespace

// Each row gives the settings, a start state in the caret notation, the call tokens, the expected
// end state, each call's return value and the number of invalid-settings messages. The rows treat
// a returned key as left for the box to act on, which is why a passed digit usually ends with the
// place it will replace selected. A result of 0 means the call handled the key or swallowed it.
void TestNumericKey::keys_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("minusAllowed");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<int>("messages");

    // Normalising to the template.
    addRow("empty box, key-down", kAmount, "|", "down:65", "|0.00", {65});
    addRow("empty box, typed letter", kAmount, "|", "a", "|0.00", {0});
    addRow("empty box, other mode", kAmount, "|", "mode2:53", "|0.00", {53});
    addRow("non-numeric text", kAmount, "abc|", "down:65", "|0.00", {65});
    addRow("zero off the template", kAmount, "0.0|", "down:65", "|0.00", {65});
    // "0.0|0" already matches the template, so its caret is not moved.
    addRow("template left alone", kAmount, "0.0|0", "down:65", "0.0|0", {65});
    addRow("other key-down passes", kAmount, "12|.50", "down:65", "12|.50", {65});

    // Typing digits and the point.
    addRow("first digit overwrites whole zero", kAmount, "|0.00", "5", "[0].00", {'5'});
    addRow("zero whole part: caret goes to start", kAmount, "0|.00", "5", "[0].00", {'5'});
    // With a non-zero whole part the digit is returned and the caret is kept, so the box inserts
    // it: "5|.00" plus 6 becomes "56.00".
    addRow("digit before point inserts", kAmount, "5|.00", "6", "5|.00", {'6'});
    // A caret inside the whole part selects the next digit, so the passed 7 turns "56.00" into
    // "57.00" instead of making it longer.
    addRow("digit inside whole part overwrites", kAmount, "5|6.00", "7", "5[6].00", {'7'});
    // The point is never inserted; it only moves the caret to just behind the existing point and
    // returns 0.
    addRow("point jumps behind point", kAmount, "56|.00", ".", "56.|00", {0});
    addRow("point from start", kAmount, "|56.00", ".", "56.|00", {0});
    // Decimal places are overwritten one at a time by the same select-and-pass step, and a digit
    // at the end of the decimals is refused.
    addRow("decimal digit overwrites", kAmount, "56.|00", "7", "56.[0]0", {'7'});
    addRow("digit at end refused", kAmount, "56.78|", "9", "56.78|", {0});
    // A 0 at the very start of a non-zero number would become a leading zero, so it is dropped. On
    // the template the same key replaces the zero like any other digit.
    addRow("zero at start refused", kAmount, "|12.00", "0", "|12.00", {0});
    addRow("zero on template passes", kAmount, "|0.00", "0", "[0].00", {'0'});
    // The maximum length of 12 counts the whole text. "123456789.00" is already 12 characters, so
    // the digit is refused, while "12345678.00" at 11 characters still takes one.
    addRow("digit before point at maximum length", kAmount, "123456789|.00", "5", "123456789|.00", {0});
    addRow("digit before point one short of maximum", kAmount, "12345678|.00", "5", "12345678|.00", {'5'});
    // Letters, a minus without minusAllowed, Enter and the comma are each swallowed, and the state
    // does not change.
    addRow("letter, minus, Enter and comma swallowed", kAmount, "12.5|0", "a - Enter ,", "12.5|0", {0, 0, 0, 0});

    // Backspace.
    addRow("Backspace at end", kAmount, "56.78|", "BS", "56.7|0", {0});
    // The point itself cannot be removed, so Backspace directly behind it does nothing.
    addRow("Backspace behind point", kAmount, "56.|78", "BS", "56.|78", {0});
    addRow("Backspace in whole part", kAmount, "56|.78", "BS", "5|.78", {0});
    // Removing the last whole digit leaves a zero in its place, so the number stays well formed.
    addRow("Backspace of last whole digit", kAmount, "5|.78", "BS", "|0.78", {0});
    addRow("Backspace at start", kAmount, "|56.78", "BS", "|56.78", {0});
    addRow("Backspace over decimal selection", kAmount, "56.[78]", "BS", "56.|00", {0});
    // The selected "6.7" is taken out but the point stays: "5" remains as the whole part, and the
    // lone decimal "8" is padded to "80".
    addRow("Backspace over selection with point", kAmount, "5[6.7]8", "BS", "5|.80", {0});
    addRow("Backspace with nothing before caret", kAmount, "|5", "BS", "|5", {0});

    // Delete.
    addRow("Delete before point", kAmount, "56|.78", "Del", "56|.78", {0});
    addRow("Delete at start", kAmount, "|5.00", "Del", "|0.00", {0});
    // Deleting a decimal shifts the rest left and appends a zero, mirroring Backspace: "56.|78"
    // becomes "56.|80".
    addRow("Delete in decimals shifts left", kAmount, "56.|78", "Del", "56.|80", {0});
    addRow("Delete at end", kAmount, "56.78|", "Del", "56.78|", {0});
    // Delete treats selections the same way Backspace does: the point survives, an empty whole
    // part becomes 0, and the decimals are padded again.
    addRow("Delete selection across point", kAmount, "[56.7]8", "Del", "|0.80", {0});
    addRow("Delete everything", kAmount, "[56.78]", "Del", "|0.00", {0});
    addRow("Delete inner selection with point", kAmount, "1[2.3]4", "Del", "1|.40", {0});
    addRow("Delete decimal selection", kAmount, "56.[7]8", "Del", "56.|80", {0});
    addRow("Delete whole part", kAmount, "[56].78", "Del", "|0.78", {0});
    addRow("Delete first digit selected", kAmount, "[5]6.78", "Del", "|6.78", {0});

    // Digits over a selection.
    addRow("digit over everything", kAmount, "[56.78]", "3", "[0].00", {'3'});
    addRow("digit over inner selection with point", kAmount, "5[6.7]8", "3", "5|.80", {'3'});
    // Within the decimals, the cleared places become "00" and the first one is selected for the 3.
    addRow("digit over decimal selection", kAmount, "56.[78]", "3", "56.[0]0", {'3'});
    // A selection that lies only in the whole part is left for the box to replace with the
    // returned digit.
    addRow("digit over whole-part selection", kAmount, "[56].78", "3", "[56].78", {'3'});

    // Other numbers of places.
    addRow("three-place template", {12, 3, false}, "|", "down:65", "|0.000", {65});
    addRow("three-place reformat", {12, 3, false}, "1[2.3]45", "Del", "1|.450", {0});
    addRow("eight-place reformat", {12, 8, false}, "1[2.3]4", "Del", "1|.40000000", {0});
    // "0." plus ten places is exactly 12 characters and fits. With eleven places the 13-character
    // template cannot fit, so the call empties the box, returns 0 and shows the invalid message.
    addRow("ten places in twelve", {12, 10, false}, "|", "down:65", "|0.0000000000", {65});
    addRow("eleven places in twelve", {12, 11, false}, "5|", "down:65", "|", {0}, 1);
    // Length 4 with three places fails the same way (5 > 4), and each of the four calls shows the
    // message again.
    addRow("every key refused when places do not fit", {4, 3, false}, "1|2", "5 Del down:65 BS", "|", {0, 0, 0, 0}, 4);

    // The sign.
    addRow("minus switches sign on", kSigned, "12|.50", "-", "-12|.50", {0});
    addRow("minus twice", kSigned, "12|.50", "- -", "12|.50", {0, 0});
    addRow("minus off with caret at start", kSigned, "|-12.50", "-", "|12.50", {0});
    addRow("minus on empty box", kSigned, "|", "-", "-|", {0});
    // Only key-press mode toggles the sign; a key-down with the same code is returned untouched.
    addRow("minus only on key-press", kSigned, "12|.50", "down:45", "12|.50", {45});
    // The sign counts as a prefix: Delete in front of it removes the first digit instead, and
    // Backspace right after it is refused.
    addRow("Delete in front of sign takes first digit", kSigned, "|-5.00", "Del", "-|0.00", {0});
    addRow("Backspace behind sign refused", kSigned, "-|5.00", "BS", "-|5.00", {0});
    addRow("zero behind sign refused", kSigned, "-|12.00", "0", "-|12.00", {0});
    // One place is held back for a sign while none is present. Without minusAllowed, "12345678.00"
    // at 11 characters would take a digit, but here it is refused. Once "-" is present, 11
    // characters still take a digit and 12 do not.
    addRow("place kept for sign", kSigned, "12345678|.00", "5", "12345678|.00", {0});
    addRow("signed text inserts", kSigned, "-1234567|.00", "5", "-1234567|.00", {'5'});
    addRow("signed text at maximum", kSigned, "-12345678|.00", "5", "-12345678|.00", {0});
    // A digit typed in front of the sign moves the caret behind the sign and selects the first
    // digit, so the sign never ends up in the middle.
    addRow("digit in front of sign keeps it", kSigned, "|-12.00", "5", "-[1]2.00", {'5'});
    addRow("negative fraction: digit overwrites zero", kSigned, "-0|.50", "5", "-[0].50", {'5'});
    addRow("Delete of whole part behind sign", kSigned, "-[5].00", "Del", "-|0.00", {0});
    // "-.50" has no whole digit to remove, and the point is never deleted, so nothing changes.
    addRow("Delete never removes point", kSigned, "|-.50", "Del", "|-.50", {0});
    addRow("digit over selection with point behind sign", kSigned, "-[56.7]8", "3", "-[0].80", {'3'});

    // Whole numbers.
    addRow("whole: digit at end passes", kWhole, "12|", "5", "12|", {'5'});
    addRow("whole: digit inside overwrites", kWhole, "1|23", "5", "1[2]3", {'5'});
    // The next digit is selected even though the letter itself returns 0.
    addRow("whole: letter swallowed, caret still selects", kWhole, "1|23", "a", "1[2]3", {0});
    // A text of just "0" is treated like the template: the caret is put in front of it, so the
    // zero is selected.
    addRow("whole: zero text, caret to start", kWhole, "0|", "5", "[0]", {'5'});
    addRow("whole: empty box", kWhole, "|", "5", "|", {'5'});
    addRow("whole: zero at start refused", kWhole, "|12", "0", "|12", {0});
    // With a maximum length of 3, "123" is full and a further digit is refused.
    addRow("whole: full box refuses", {3, 0, false}, "123|", "5", "123|", {0});
    addRow("whole: selection replaced by digit", kWhole, "[12]3", "5", "[12]3", {'5'});
    addRow("whole: selection kept for letter", kWhole, "[12]3", "a", "[12]3", {0});
    // For unsigned whole numbers, Delete and Backspace are returned for the box to handle, while
    // Enter is swallowed.
    addRow("whole: Delete passes", kWhole, "1|23", "Del", "1|23", {46});
    addRow("whole: Backspace passes", kWhole, "12|3", "BS", "12|3", {8});
    addRow("whole: Enter swallowed", kWhole, "12|", "Enter", "12|", {0});
    addRow("whole: other mode", kWhole, "12|", "mode2:65", "12|", {65});
    // A negative place count behaves as whole numbers in these rows.
    addRow("whole: negative places", {12, -1, false}, "12|", "5", "12|", {'5'});
    // With a sign allowed, Backspace and Delete are handled here instead. Removing the only digit
    // of "-5" empties the box entirely, and neither key may remove the sign on its own while a
    // digit remains.
    addRow("whole: Backspace empties -5", kSignedWhole, "-5|", "BS", "|", {0});
    addRow("whole: Backspace behind sign refused", kSignedWhole, "-|5", "BS", "-|5", {0});
    addRow("whole: Delete before sign refused", kSignedWhole, "|-5", "Del", "|-5", {0});
    addRow("whole: Delete empties -5", kSignedWhole, "-|5", "Del", "|", {0});
    addRow("whole: minus toggles", kSignedWhole, "12|", "-", "-12|", {0});
    // With length 4 and a sign allowed, "123" refuses a fourth digit to keep room for the sign,
    // while "-12" takes a third digit.
    addRow("whole: place kept for sign", {4, 0, true}, "123|", "5", "123|", {0});
    addRow("whole: signed text takes digit", {4, 0, true}, "-12|", "5", "-12|", {'5'});
    addRow("whole: digit in front of sign keeps it", kSignedWhole, "|-12", "5", "-[1]2", {'5'});
}

// Every call changes the same box, so later tokens see the result of earlier ones. The alignment
// is fixed at 1 because these rows do not test it.
void TestNumericKey::keys()
{
    QFETCH(int, maxLength);
    QFETCH(int, decimals);
    QFETCH(bool, minusAllowed);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(QList<int>, results);
    QFETCH(int, messages);

    // Kept alive across all the calls so that any message NumericKey shows is collected in
    // `ui.shown`.
    ScopedScriptedUi scripted;
    NumericBoxState box = parseBox(start);
    QList<int> got;
    for (const Call &call : parseCalls(keys))
        got.append(NumericKey(box, call.key, maxLength, decimals, 1, call.mode, minusAllowed));

    QCOMPARE(showBox(box), expected);
    QCOMPARE(got, results);
    QCOMPARE(scripted.ui.shown.size(), messages);
    // The loop runs zero times when no message is expected.
    for (const ShownMessage &m : scripted.ui.shown) {
        QCOMPARE(m.text, kInvalid);
        QCOMPARE(m.icon, MsgIcon::Information);
        QCOMPARE(m.buttons, MsgButtons::Ok);
    }
}

// Alignment codes 0, 1 and 2 are expected to be stored as given, and any value outside that range,
// above or below, is expected to be stored as 0.
void TestNumericKey::settingsApplied_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("storedAlignment");
    QTest::newRow("left") << 2 << 0 << 0;
    QTest::newRow("right") << 2 << 1 << 1;
    QTest::newRow("centred") << 2 << 2 << 2;
    QTest::newRow("too large is left") << 2 << 3 << 0;
    QTest::newRow("negative is left") << 2 << -1 << 0;
    QTest::newRow("whole numbers too") << 0 << 2 << 2;
}

void TestNumericKey::settingsApplied()
{
    QFETCH(int, decimals);
    QFETCH(int, alignment);
    QFETCH(int, storedAlignment);
    NumericBoxState box = parseBox(QStringLiteral("12|"));
    // The key, the mode and the return value do not matter here; only the settings the call writes
    // into the state are checked, for decimal and for whole-number settings.
    NumericKey(box, 65, 9, decimals, alignment, 0, false);
    QCOMPARE(box.maxLength, 9);
    QCOMPARE(box.alignment, storedAlignment);
}

// The QLineEdit overload reads the text, caret and selection from the widget, applies the same
// rules, and writes the resulting state and settings back to the widget.
void TestNumericKey::adapterCopiesSelection()
{
    QLineEdit edit;
    edit.setText(QStringLiteral("56.78"));
    edit.setSelection(3, 2);

    // The digit is returned, not typed. The edit shows "56.00" with the first decimal selected,
    // ready for the box to put the 3 there. Alignment 1 becomes right-aligned and vertically
    // centred.
    QCOMPARE(NumericKey(&edit, '3', 12, 2, 1, 1, false), int('3'));
    QCOMPARE(edit.text(), QStringLiteral("56.00"));
    QCOMPARE(edit.selectionStart(), 3);
    QCOMPARE(edit.selectedText(), QStringLiteral("0"));
    QCOMPARE(edit.maxLength(), 12);
    QCOMPARE(edit.alignment(), Qt::AlignRight | Qt::AlignVCenter);

    // setText leaves the caret at the end, so Backspace's typed code 8 removes the last decimal:
    // "56.78" becomes "56.70" with the caret at 4 and nothing selected. Alignment 2 becomes
    // horizontally centred.
    edit.setText(QStringLiteral("56.78"));
    QCOMPARE(NumericKey(&edit, 8, 12, 2, 2, 1, false), 0);
    QCOMPARE(edit.text(), QStringLiteral("56.70"));
    QCOMPARE(edit.cursorPosition(), 4);
    QVERIFY(!edit.hasSelectedText());
    QCOMPARE(edit.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
}

// The limit holds what is typed; it never cuts a value the window put into
// the box or a sign the filter adds.
void TestNumericKey::adapterKeepsTextLongerThanTheLimit_data()
{
    // The texts are 13 characters against a limit of 12, or 12 characters that a sign turns into
    // 13.
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("minusAllowed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::newRow("loaded amount, arrow key")
        << "1234567890.50" << 13 << false << int(Qt::Key_Left) << "1234567890.50" << int(Qt::Key_Left);
    QTest::newRow("loaded amount, digit refused at the point")
        << "1234567890.50" << 10 << false << int('5') << "1234567890.50" << 0;
    QTest::newRow("sign added to a full box") << "123456789.50" << 0 << true << int('-') << "-123456789.50" << 0;
    QTest::newRow("sign removed again") << "-123456789.50" << 1 << true << int('-') << "123456789.50" << 0;
}

void TestNumericKey::adapterKeepsTextLongerThanTheLimit()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(bool, minusAllowed);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, result);
    QLineEdit edit;
    edit.setText(start);
    edit.setCursorPosition(caret);
    // Qt key codes above 0xFFFF, such as Qt::Key_Left, are sent as key-down calls; characters go
    // through key-press mode.
    const int mode = key > 0xFFFF ? 0 : 1;
    QCOMPARE(NumericKey(&edit, key, 12, 2, 1, mode, minusAllowed), result);
    // The limit is raised to the text length when the text is longer, because
    // QLineEdit::setMaxLength truncates longer text. In the rows that add a sign the limit becomes
    // 13, and once the sign is removed it is 12 again.
    QCOMPARE(edit.text(), text);
    // Typing cannot make it longer still.
    QCOMPARE(edit.maxLength(), qMax(12, int(text.size())));
}

// Each row gives the decimal places, the initial text, and the keys in a small notation where
// "{BS}", "{Del}", "{Home}" and "{Left}" are named keys and every other character is typed. It
// ends with the expected text and caret position.
void TestNumericKey::typing_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    // The third decimal at the end is refused, so "56.789" stops at "56.78" with the caret at 5.
    QTest::newRow("clerk types an amount") << 2 << ""
                                           << "56.789"
                                           << "56.78" << 5;
    QTest::newRow("zero alone") << 2 << ""
                                << "0"
                                << "0.00" << 1;
    // Leading zeros are swallowed, as in the key rows, leaving 7 as the whole part.
    QTest::newRow("leading zeros dropped") << 2 << ""
                                           << "007"
                                           << "7.00" << 1;
    // The point moves the caret behind the template's point, and the 5 then overwrites the first
    // decimal, leaving the caret at 3.
    QTest::newRow("point first") << 2 << ""
                                 << ".5"
                                 << "0.50" << 3;
    QTest::newRow("letters and commas ignored") << 2 << ""
                                                << "1a,2"
                                                << "12.00" << 2;
    QTest::newRow("three places") << 3 << ""
                                  << "1.234"
                                  << "1.234" << 5;
    QTest::newRow("Backspace at end") << 2 << "56.78"
                                      << "{BS}"
                                      << "56.70" << 4;
    // Delete at the start removes the 5 under the filter's rule, giving "6.78".
    QTest::newRow("Home then Delete") << 2 << "56.78"
                                      << "{Home}{Del}"
                                      << "6.78" << 0;
    // Three Left presses put the caret before the point, so Delete changes nothing there; this
    // shows that the arrows reached the box.
    QTest::newRow("arrows reach the box") << 2 << "56.78"
                                          << "{Left}{Left}{Left}{Del}"
                                          << "56.78" << 2;
    // The 9 overwrites the first decimal: "56.|78" becomes "56.98" with the caret at 4.
    QTest::newRow("retyping a decimal") << 2 << "56.78"
                                        << "{Left}{Left}9"
                                        << "56.98" << 4;
    QTest::newRow("whole: digits only") << 0 << ""
                                        << "12a3"
                                        << "123" << 3;
    // In whole numbers, Backspace and Delete are left to the line edit, as the key rows show by
    // returning them.
    QTest::newRow("whole: Backspace by the box") << 0 << "123"
                                                 << "{BS}"
                                                 << "12" << 2;
    QTest::newRow("whole: Delete by the box") << 0 << "123"
                                              << "{Home}{Del}"
                                              << "23" << 0;
}

void TestNumericKey::typing()
{
    QFETCH(int, decimals);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, cursor);

    // Collects messages so the last check can show that typing raised none.
    ScopedScriptedUi scripted;
    QLineEdit edit;
    edit.setText(start);
    installNumericKey(&edit, {12, decimals, 1, false});

    static const QList<QPair<QString, Qt::Key>> named = {
        {QStringLiteral("{BS}"), Qt::Key_Backspace},
        {QStringLiteral("{Del}"), Qt::Key_Delete},
        {QStringLiteral("{Home}"), Qt::Key_Home},
        {QStringLiteral("{Left}"), Qt::Key_Left},
    };
    // `i` advances by the length of a named token or by one character; the names are tried in
    // order at the current position.
    for (int i = 0; i < keys.size();) {
        bool special = false;
        for (const auto &[name, key] : named) {
            if (keys.mid(i).startsWith(name)) {
                QTest::keyClick(&edit, key);
                i += int(name.size());
                special = true;
                break;
            }
        }
        if (!special)
            QTest::keyClick(&edit, keys.at(i++).toLatin1());
    }

    // No selection may remain at the end, because each select-and-pass selection is used up by the
    // digit that follows it.
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.cursorPosition(), cursor);
    QVERIFY(!edit.hasSelectedText());
    QCOMPARE(scripted.ui.shown.size(), 0);
}

// Length 4 with three places cannot fit "0.000", so each key empties the box and shows the message
// titled "Inventory" again, not just once.
void TestNumericKey::invalidSettingsShowOneMessagePerKey()
{
    ScopedScriptedUi scripted;
    QLineEdit edit;
    edit.setText(QStringLiteral("12"));
    installNumericKey(&edit, {4, 3, 1, false});

    QTest::keyClick(&edit, '5');
    QCOMPARE(edit.text(), QString());
    QCOMPARE(scripted.ui.texts(), QStringList{kInvalid});
    QCOMPARE(scripted.ui.shown.first().icon, MsgIcon::Information);
    QCOMPARE(scripted.ui.shown.first().title, QStringLiteral("Inventory"));

    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(scripted.ui.shown.size(), 2);
}

// Built with std::nullopt as its second argument and default settings. Unlike the full filter,
// this one is expected to leave Delete to the line edit.
void TestNumericKey::keyPressOnlyBoxLeavesDeleteToTheBox()
{
    QLineEdit edit;
    new NumericKeyFilter(&edit, std::nullopt, NumericKeySettings{});

    // A "5" typed on an empty box is still normalised to "5.00".
    QTest::keyClicks(&edit, QStringLiteral("5"));
    QCOMPARE(edit.text(), QStringLiteral("5.00"));
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    // The line edit's own Delete removed the 5 and left ".00", where the filter's rule gives
    // "0.00".
    QCOMPARE(edit.text(), QStringLiteral(".00"));
}

void TestNumericKey::enterMovesOnWhicheverFilterCameFirst_data()
{
    QTest::addColumn<bool>("filterFirst");
    QTest::newRow("window's Enter handling set up first") << false;
    QTest::newRow("amount filter installed first") << true;
}

void TestNumericKey::enterMovesOnWhicheverFilterCameFirst()
{
    QFETCH(bool, filterFirst);
    AmountWindow w(filterFirst);
    // Shown and activated first, because focus and key events need an active window.
    w.show();
    // A display without a window manager activates nothing by itself.
    w.activateWindow();
    // Fails the test if activation never arrives.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.first->setFocus();
    QTest::keyClicks(w.first, QStringLiteral("12.5"));
    QTest::keyClick(w.first, Qt::Key_Return);
    // Enter still completes the decimals, from "12.5" to "12.50", before focus moves to the second
    // box.
    QCOMPARE(w.first->text(), QStringLiteral("12.50"));
    QVERIFY(w.second->hasFocus());
}

namespace {

// Drags its text, offering a copy or a move, once the left button moves on
// it; `result` is what the drop answered.
class TextDragSource : public QLabel {
public:
    TextDragSource(const QString &text, QWidget *parent) : QLabel(text, parent) {}
    std::optional<Qt::DropAction> result;

protected:
    // Checking `result` means at most one drag is started. exec blocks until the drop is answered,
    // and the action it returns is kept for the test. The QDrag is parented to the label.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || result)
            return;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setText(text());
        drag->setMimeData(data);
        result = drag->exec(Qt::CopyAction | Qt::MoveAction);
    }
};

// An amount box as the entry windows make theirs (filtered, kept to one
// line), below a text box, shown with the focus; the beeps are counted.
class AmountForm {
public:
    // The layout puts the text box above the amount box, and keepBoxesToOneLine is applied to the
    // whole window after the filter is installed.
    AmountForm()
    {
        auto *layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        box = new QLineEdit(&window);
        layout->addWidget(other);
        layout->addWidget(box);
        installNumericKey(box);
        keepBoxesToOneLine(&window);
        window.resize(300, 90);
        window.show();
        makeActive(&window);
        box->setFocus();
    }
    // The box holds `marked` ("36|.00", "[36].45"), as the notation of the key tests.
    void set(const QString &marked)
    {
        // Writes the notation's selection or caret into the real box.
        const NumericBoxState state = parseBox(marked);
        box->setText(state.text);
        if (state.selectionLength > 0)
            box->setSelection(state.caret, state.selectionLength);
        else
            box->setCursorPosition(state.caret);
    }
    QString shown() const
    {
        NumericBoxState state;
        state.text = box->text();
        // QLineEdit reports selectionStart as -1 when there is no selection, so the cursor
        // position is used in that case.
        state.caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        state.selectionLength = int(box->selectionLength());
        return showBox(state);
    }
    // The box's own menu, opened by a right click, and its entry `caption` chosen.
    void chooseFromMenu(const QString &caption)
    {
        contextClick(box, box->rect().center());
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        // The QPointer becomes null if the menu is deleted when it closes, so the last wait
        // accepts a menu that is either hidden or deleted.
        const QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction *entry = nullptr;
        // There is no break, so the last entry whose text starts with `caption` is chosen;
        // startsWith also matches entries that carry a shortcut after their text.
        for (QAction *a : menu->actions())
            if (a->text().startsWith(caption))
                entry = a;
        // Names the missing or disabled caption in the failure message.
        QVERIFY2(entry, qPrintable(caption));
        QVERIFY2(entry->isEnabled(), qPrintable(caption));
        // The menu is a popup, never the active window: the click is aimed
        // through the box's window at where the entry shows.
        const QPoint onEntry = menu->mapToGlobal(menu->actionGeometry(entry).center());
        if (onRealDisplay())
            mouseClick(box, box->mapFromGlobal(onEntry));
        else
            mouseClick(menu, menu->mapFromGlobal(onEntry));
        // The menu goes once it is closed.
        QTRY_VERIFY(!menu || !menu->isVisible());
    }

    // Declared before `window`, so it is constructed before and destroyed after every widget in
    // the form.
    ScopedScriptedUi scripted;
    QWidget window;
    QLineEdit *other;
    QLineEdit *box;
};

} // namespace

// Each row gives the box's start state in notation, the input, the expected box and the number of
// beeps. A refused text character beeps once. Keys that type nothing (Escape, Enter, modifiers,
// arrows, function keys and Tab) never beep, and neither does a Backspace with nothing before the
// caret.
void TestNumericKey::aDroppedKeyBeeps_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys"); // typed as they stand, or one named key: "{Escape}"
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    // A digit the filter passes is inserted by the box itself.
    QTest::newRow("a digit") << "36|.00"
                             << "7"
                             << "367|.00" << 0;
    QTest::newRow("the main keyboard's comma") << "36|.00"
                                               << ","
                                               << "36|.00" << 1;
    QTest::newRow("a letter") << "36|.00"
                              << "a"
                              << "36|.00" << 1;
    QTest::newRow("a capital") << "36|.00"
                               << "A"
                               << "36|.00" << 1;
    QTest::newRow("a blank") << "36|.00"
                             << " "
                             << "36|.00" << 1;
    // Both a digit at the end of the decimals and a leading zero are refused by the key rules, and
    // in a real box that refusal is heard as one beep.
    QTest::newRow("a digit past the last place") << "36.45|"
                                                 << "7"
                                                 << "36.45|" << 1;
    QTest::newRow("a leading zero") << "|36.45"
                                    << "0"
                                    << "|36.45" << 1;
    QTest::newRow("the point") << "36|.00"
                               << "."
                               << "36.|00" << 0;
    QTest::newRow("Backspace with nothing before the caret") << "|36.45"
                                                             << "{Backspace}"
                                                             << "|36.45" << 0;
    QTest::newRow("Escape") << "36|.00"
                            << "{Escape}"
                            << "36|.00" << 0;
    QTest::newRow("Enter") << "36|.00"
                           << "{Return}"
                           << "36|.00" << 0;
    QTest::newRow("Shift alone") << "36|.00"
                                 << "{Shift}"
                                 << "36|.00" << 0;
    QTest::newRow("Ctrl alone") << "36|.00"
                                << "{Control}"
                                << "36|.00" << 0;
    QTest::newRow("an arrow") << "36|.00"
                              << "{Left}"
                              << "3|6.00" << 0;
    QTest::newRow("a function key") << "36|.00"
                                    << "{F5}"
                                    << "36|.00" << 0;
    QTest::newRow("Tab") << "36|.00"
                         << "{Tab}"
                         << "36|.00" << 0;
}

void TestNumericKey::aDroppedKeyBeeps()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    AmountForm form;
    form.set(start);
    static const QList<QPair<QString, Qt::Key>> named = {
        {QStringLiteral("{Backspace}"), Qt::Key_Backspace},
        {QStringLiteral("{Escape}"), Qt::Key_Escape},
        {QStringLiteral("{Return}"), Qt::Key_Return},
        {QStringLiteral("{Shift}"), Qt::Key_Shift},
        {QStringLiteral("{Control}"), Qt::Key_Control},
        {QStringLiteral("{Left}"), Qt::Key_Left},
        {QStringLiteral("{F5}"), Qt::Key_F5},
        {QStringLiteral("{Tab}"), Qt::Key_Tab},
    };
    // An input counts as a named key only when it matches a name exactly; otherwise the whole
    // string is typed.
    const auto key = std::find_if(named.cbegin(), named.cend(), [&](const auto &n) { return n.first == keys; });
    if (key == named.cend())
        keyboardType(form.box, keys);
    else if (key->second == Qt::Key_Shift || key->second == Qt::Key_Control)
        keyboardModifierAlone(form.box, key->second);
    else
        keyboardKey(form.box, key->second);
    QCOMPARE(form.shown(), expected);
    QCOMPARE(form.scripted.ui.beeps, beeps);
}

// The keypad decimal key may type a comma or a point depending on the layout; every row expects it
// to enter the point.
void TestNumericKey::keypadDecimalKeyIsThePoint_data()
{
    QTest::addColumn<QString>("sign"); // what the layout's keypad decimal key types
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German keypad: a rate of 36,45") << ","
                                                    << "36"
                                                    << "45"
                                                    << "36.45";
    QTest::newRow("German keypad: a freight of 12,50") << ","
                                                       << "12"
                                                       << "50"
                                                       << "12.50";
    QTest::newRow("English keypad") << "."
                                    << "36"
                                    << "45"
                                    << "36.45";
}

void TestNumericKey::keypadDecimalKeyIsThePoint()
{
    QFETCH(QString, sign);
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    QFETCH(QString, expected);
    AmountForm form;
    // Sends the keypad decimal key producing the row's character, between the whole and the
    // decimal digits.
    keyboardType(form.box, whole);
    keyboardKeypadDecimal(form.box, sign.at(0));
    keyboardType(form.box, decimals);
    QCOMPARE(form.box->text(), expected);
    QCOMPARE(form.scripted.ui.beeps, 0);
    // The main keyboard's comma stays refused.
    keyboardType(form.box, QStringLiteral(","));
    // The beep count is kept for the whole form, so 1 here comes from the main-keyboard comma
    // alone.
    QCOMPARE(form.box->text(), expected);
    QCOMPARE(form.scripted.ui.beeps, 1);
}

void TestNumericKey::everyWayOfPastingIsRefused_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+V") << "Ctrl+V";
    QTest::newRow("Shift+Insert") << "Shift+Insert";
    QTest::newRow("the menu's Paste") << "menu";
    QTest::newRow("a drop") << "drop";
    QTest::newRow("a middle click") << "middle click";
    QTest::newRow("an input method's commit") << "input method";
}

void TestNumericKey::everyWayOfPastingIsRefused()
{
    // What the box shows is always the number it holds: text that comes in
    // other than by its keys is refused, aloud, and the caret stays.
    QFETCH(QString, way);
    // Middle-click pasting needs a selection clipboard, so that row is skipped on platforms
    // without one.
    if (way == u"middle click" && !QApplication::clipboard()->supportsSelection())
        QSKIP("This platform has no selection to paste with a middle click.");
    AmountForm form;
    form.set(QStringLiteral("36.45|"));
    // The same text goes on the clipboard and, for the middle click, on the selection as well.
    const QString pasted = QStringLiteral("1,5");
    QApplication::clipboard()->setText(pasted);
    if (way == u"middle click")
        QApplication::clipboard()->setText(pasted, QClipboard::Selection);
    // Four pixels in from the right edge at half height, inside the box near the end of its text.
    const QPoint atEnd(form.box->width() - 4, form.box->height() / 2);

    if (way == u"Ctrl+V") {
        keyboardKey(form.box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        keyboardKey(form.box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == u"menu") {
        // The caption goes through QLineEdit's translation, so it matches the text of the line
        // edit's own menu.
        form.chooseFromMenu(QLineEdit::tr("&Paste"));
    } else if (way == u"drop" && onRealDisplay()) {
        // Dragged from another widget of the program, through the X server.
        TextDragSource source(pasted, &form.window);
        source.setGeometry(0, 0, 80, 20);
        source.show();
        // The drag must complete, and the source must be told IgnoreAction, meaning its text was
        // not taken.
        QVERIFY(mouseDrag(&source, QPoint(10, 10), form.box, atEnd));
        QCOMPARE(source.result, Qt::IgnoreAction);
    } else if (way == u"drop") {
        // Offscreen there is no drag and drop: the events a drop brings.
        QMimeData data;
        data.setText(pasted);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(atEnd, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.box, &enter);
        QDragMoveEvent move(atEnd, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.box, &move);
        QDropEvent drop(atEnd, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.box, &drop);
        // Refused, so the box it was dragged from keeps its text.
        QVERIFY(!drop.isAccepted() || drop.dropAction() == Qt::IgnoreAction);
    } else if (way == u"middle click") {
        mouseClick(form.box, atEnd, Qt::MiddleButton);
    } else if (way == u"input method") {
        // A desktop's input method is told the box takes keys, not its text ...
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(form.box, &query);
        QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);
        // ... and text it commits all the same is refused.
        QInputMethodEvent commit;
        commit.setCommitString(pasted);
        QApplication::sendEvent(form.box, &commit);
    }
    // Whatever the route, the text, the caret and a single beep must come out the same. The
    // Backspace that follows gives "36.4|0", which shows the caret stayed at the end and the
    // filter still acts.
    QCOMPARE(form.shown(), QStringLiteral("36.45|"));
    QCOMPARE(form.scripted.ui.beeps, 1);
    // The box goes on taking its keys.
    keyboardKey(form.box, Qt::Key_Backspace);
    QCOMPARE(form.shown(), QStringLiteral("36.4|0"));
}

// Each row gives the start state, any text typed before the menu opens, the entry caption, the
// expected box, and the clipboard afterwards; "kept" means the entry left the clipboard alone.
void TestNumericKey::menuEntriesKeepTheNumber_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed"); // before the menu opens
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("clipboard"); // afterwards
    const QString del = QLineEdit::tr("Delete");
    const QString cut = QLineEdit::tr("Cu&t");
    // The menu's Delete removes the selection under the same rules as the Delete key: "[36].45"
    // becomes "|0.45".
    QTest::newRow("Delete the whole part") << "[36].45"
                                           << "" << del << "|0.45"
                                           << "kept";
    // Cut also puts the selected "36" on the clipboard, while the box keeps a valid number.
    QTest::newRow("Cut the whole part") << "[36].45"
                                        << "" << cut << "|0.45"
                                        << "36";
    QTest::newRow("Delete across the point") << "3[6.4]5"
                                             << "" << del << "3|.50"
                                             << "kept";
    QTest::newRow("Cut the decimals") << "36.[45]"
                                      << "" << cut << "36.|00"
                                      << "45";
    // After typing "36.45", Undo leaves "36.40": only the last decimal is taken back, and both
    // places are kept.
    QTest::newRow("Undo takes back the last digit") << ""
                                                    << "36.45" << QLineEdit::tr("&Undo") << "36.40|"
                                                    << "kept";
}

void TestNumericKey::menuEntriesKeepTheNumber()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    QFETCH(QString, clipboard);
    AmountForm form;
    // Set before the menu opens so each row can tell whether the clipboard changed.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    form.set(start);
    keyboardType(form.box, typed);
    form.chooseFromMenu(entry);
    QCOMPARE(form.shown(), expected);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(form.scripted.ui.beeps, 0);
}

// Builds the application and runs every private slot, each test slot once for every row of its
// `_data` slot. The moc include that follows is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestNumericKey)
#include "tst_numerickey.moc"
