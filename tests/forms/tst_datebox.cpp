/*
 * Tests the date box by driving it as a user would, through typed text, named keys, lone modifiers
 * and clicks, and then checking its date, the text it shows, its red text colour, its tooltip, and
 * any message or beep recorded by the scripted UI. init builds a fresh window for each test: the
 * box, a second line edit, and a Show button whose clicks are counted. cleanup destroys that
 * window before the scripted UI. The press helper turns one step string into the sequence of key
 * and mouse actions. Data-driven tests pair each X_data row table with the test X that reads it
 * through QFETCH.
 */
#include "DateBox.h"
#include "Desktop.h"
#include "KeyboardSupport.h"
#include "TestSupport.h"
#include "Ui.h"
#include "WorkAreaSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <memory>

// The program's one date box, typed into as a clerk types: on a real display
// the keys go through the X server as a keyboard sends them.
class TestDateBox : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests. It sets the default locale and builds the work area, which is
    // kept for the whole run.
    void initTestCase();
    // Runs before each test and rebuilds the window, so no box state carries over from one test to
    // the next.
    void init();
    // Runs after each test, including a failed one.
    void cleanup();
    void readsAWholeDate_data();
    void readsAWholeDate();
    void showsTheDateInEnglish();
    void typing_data();
    void typing();
    void aTextThatNamesNoDateIsNotTaken_data();
    void aTextThatNamesNoDateIsNotTaken();
    void leftByAClickTheClickIsNotLost();
    void aClickThatClosesTheWindowClosesItAtOnce();
    void escapePutsBackTheDateHeld_data();
    void escapePutsBackTheDateHeld();
    void theCalendar_data();
    void theCalendar();
    void pasting_data();
    void pasting();
    void aMiddleClickPastes();
    void whileTypingTheDateIsTheDateTyped();
    void theWheelStepsThePartUnderThePointer();
    void theWindowSeesTheDateTyped_data();
    void theWindowSeesTheDateTyped();
    void anotherWindowInFrontLeavesTheTyping_data();
    void anotherWindowInFrontLeavesTheTyping();

private:
    // Text typed as it stands; "<Name>" presses that key ("<Up>", "<Enter>",
    // "<Shift>" alone); "<ClickDay>", "<ClickMiddle>" click into the box.
    void press(const QString &steps);
    // The box's line edit, found as its first QLineEdit child; findChild yields nullptr if the box
    // has none, and every caller assumes it has one.
    QLineEdit *editor() const { return m_box->findChild<QLineEdit *>(); }
    // True only when the text colour is exactly Qt::red; the tests use this as the box's mark for
    // a text that names no date.
    bool red() const { return editor()->palette().color(QPalette::Text) == QColor(Qt::red); }

    // The work area, made before any date box as the main window's is.
    std::unique_ptr<QMdiArea> m_area;
    // Owns the whole test window; m_box, m_next and m_show are its children and are destroyed with
    // it.
    std::unique_ptr<QWidget> m_window;
    // Not owned here: m_window deletes it, so it dangles once the window is reset.
    DateBox *m_box = nullptr;
    // A second focus target, so focus can be taken away from the box by a click and tests can
    // start a click from outside it.
    QLineEdit *m_next = nullptr;
    QPushButton *m_show = nullptr;
    // Counts clicks on m_show; init sets it back to zero for each test.
    int m_shows = 0;
    // Records the messages (ui.texts()) and beeps (ui.beeps) the box would show; the tests expect
    // both to be empty unless a message is the point of the test.
    std::unique_ptr<ScopedScriptedUi> m_scripted;
};

void TestDateBox::initTestCase()
{
    // The machine's own language does not name the months.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Built before any date box exists and kept across tests; only
    // anotherWindowInFrontLeavesTheTyping places windows in it.
    m_area = std::make_unique<QMdiArea>();
}

void TestDateBox::init()
{
    // Made before the window and box, so it is already in place when the box is built.
    m_scripted = std::make_unique<ScopedScriptedUi>();
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_box = new DateBox(QStringLiteral("DtFrom"), m_window.get());
    m_next = new QLineEdit(m_window.get());
    m_show = new QPushButton(QStringLiteral("Show - F5"), m_window.get());
    m_shows = 0;
    // Counts each click, so a test can check that a click on Show got through while the box was
    // refusing its text.
    connect(m_show, &QPushButton::clicked, this, [this] { ++m_shows; });
    layout->addWidget(m_box);
    layout->addWidget(m_next);
    layout->addWidget(m_show);
    m_window->resize(300, 150);
    m_window->show();
    // The window is made active and the box gets focus by Tab, so each test starts as if the user
    // had tabbed into the box.
    makeActive(m_window.get());
    m_box->setFocus(Qt::TabFocusReason);
}

void TestDateBox::cleanup()
{
    // The window goes first, while the scripted UI is still in place, so anything the box does as
    // it is destroyed still finds it.
    m_window.reset();
    m_scripted.reset();
}

// Works through steps from left to right. Text between tags is typed, and each "<Name>" becomes a
// key press, a lone modifier or a click.
void TestDateBox::press(const QString &steps)
{
    // Matches one tag such as "<Enter>"; the name inside is captured as group 1.
    static const QRegularExpression key(QStringLiteral("<(\\w+)>"));
    // "Enter" maps to Key_Return, the main keyboard's key, not the keypad's Enter.
    static const QMap<QString, Qt::Key> keys{
        {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},           {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},   {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete},
        {"Enter", Qt::Key_Return},  {"Tab", Qt::Key_Tab},             {"Escape", Qt::Key_Escape},
        {"F4", Qt::Key_F4},         {"F5", Qt::Key_F5},               {"Home", Qt::Key_Home},
        {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}};
    // Modifiers pressed and released with no other key, which must type nothing.
    static const QMap<QString, Qt::Key> alone{
        {"Shift", Qt::Key_Shift}, {"Ctrl", Qt::Key_Control}, {"Alt", Qt::Key_Alt}};
    // Where a click lands in "dd-MMM-yyyy".
    static const QMap<QString, int> clicks{{"ClickDay", 1}, {"ClickMiddle", 5}};
    // Offscreen, keys are sent to a window: an open calendar is the one a keyboard would reach.
    const auto window = [this] {
        // On a real display the window always gets the keys; offscreen, an open popup gets them
        // instead.
        QWidget *popup = QApplication::activePopupWidget();
        return popup && !onRealDisplay() ? popup : m_window.get();
    };
    // Index in steps just past the last tag handled, so typeUpTo knows where the plain text
    // starts.
    qsizetype at = 0;
    // Types steps[at, end) if it is not empty. For "31<Shift>jul2025", the first tag runs from 2
    // to 9, so "31" is typed, at becomes 9, and the final call types "jul2025".
    const auto typeUpTo = [&](qsizetype end) {
        const QString text = steps.mid(at, end - at);
        if (!text.isEmpty())
            keyboardType(window(), text);
    };
    for (const QRegularExpressionMatch &m : key.globalMatch(steps)) {
        typeUpTo(m.capturedStart());
        const QString name = m.captured(1);
        at = m.capturedEnd();
        // Moves the caret to a character index to learn where that character is on screen, then
        // puts the caret back, so the click and not the probe decides where the caret lands.
        if (clicks.contains(name)) {
            QLineEdit *e = editor();
            const int before = e->cursorPosition();
            e->setCursorPosition(clicks.value(name));
            // The centre of the caret rectangle at index 1 lies between the two day digits; at
            // index 5 it lies inside the month name.
            const QPoint point = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            e->setCursorPosition(before);
            mouseClick(e, point);
        } else if (alone.contains(name)) {
            keyboardModifierAlone(window(), alone.value(name));
        } else {
            // An unknown tag name fails the test, with the name as the message.
            QVERIFY2(keys.contains(name), qPrintable(name));
            keyboardKey(window(), keys.value(name));
        }
    }
    // Types whatever follows the last tag, or the whole string if it has no tags.
    typeUpTo(steps.size());
}

// Each row gives a text and the date readDate must return for it, or an invalid QDate when the
// text names none.
void TestDateBox::readsAWholeDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: names no date

    const QDate jul31(2025, 7, 31);
    const QDate none;
    QTest::newRow("day, month's name, year") << "31Jul2025" << jul31;
    QTest::newRow("small letters") << "31jul2025" << jul31;
    QTest::newRow("capitals") << "31JUL2025" << jul31;
    QTest::newRow("dashes, the month's number") << "31-07-2025" << jul31;
    QTest::newRow("slashes, one digit, two-digit year") << "31/7/25" << jul31;
    QTest::newRow("dots") << "31.07.2025" << jul31;
    QTest::newRow("blanks, small letters") << "1 apr 2025" << QDate(2025, 4, 1);
    QTest::newRow("blanks around the marks") << "1 - apr - 2025" << QDate(2025, 4, 1);
    QTest::newRow("the year first") << "2025-07-31" << jul31;
    QTest::newRow("eight digits") << "31072025" << jul31;
    QTest::newRow("six digits") << "310725" << jul31;
    QTest::newRow("one-digit day and month") << "1-4-25" << QDate(2025, 4, 1);
    QTest::newRow("two-digit year after a name") << "01apr25" << QDate(2025, 4, 1);
    QTest::newRow("the month's whole name") << "3 March 2024" << QDate(2024, 3, 3);
    // "Se" starts only one English month name; "Ju" in the "letters of two months" row starts two,
    // so that row is refused.
    QTest::newRow("first letters that name one month") << "15Se2026" << QDate(2026, 9, 15);
    QTest::newRow("a leap day") << "29Feb2028" << QDate(2028, 2, 29);
    QTest::newRow("blanks around the whole") << " 31Jul2025 " << jul31;

    QTest::newRow("a day June lacks") << "31Jun2025" << none;
    QTest::newRow("29 February of a plain year") << "29Feb2025" << none;
    QTest::newRow("letters of two months") << "31Ju2025" << none;
    QTest::newRow("a day alone") << "15" << none;
    QTest::newRow("a day and a month") << "31Jul" << none;
    QTest::newRow("a three-digit year") << "31Jul202" << none;
    QTest::newRow("a five-digit year") << "31Jul20255" << none;
    // Eight digits read as ddMMyyyy and six as ddMMyy; seven digits are refused.
    QTest::newRow("seven digits") << "3172025" << none;
    QTest::newRow("two marks together") << "31--07-2025" << none;
    QTest::newRow("a mark before") << "-31-07-2025" << none;
    QTest::newRow("a mark after") << "31-07-2025-" << none;
    QTest::newRow("commas") << "31,07,2025" << none;
    QTest::newRow("the month first") << "Jul 31 2025" << none;
    QTest::newRow("a month of 13") << "31-13-2025" << none;
    QTest::newRow("a day of 0") << "0-7-2025" << none;
    // Only ASCII digits count; other scripts' digits are refused.
    QTest::newRow("digits of another script") << QString::fromUtf8("\u0663\u0661-07-2025") << none;
    // With the default locale German, a German month name is still refused: only English names are
    // read.
    QTest::newRow("a month's name in German") << QString::fromUtf8("1-M\u00e4r-2025") << none;
    QTest::newRow("nothing") << "" << none;
}

// Calls readDate directly, without the widget, so the parsing rules are tested apart from typing.
void TestDateBox::readsAWholeDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(readDate(text), date);
}

void TestDateBox::showsTheDateInEnglish()
{
    // A new box starts on today's date.
    QCOMPARE(m_box->date(), today());
    m_box->setDate(QDate(2025, 3, 5));
    // Shown as dd-MMM-yyyy with the English month abbreviation, even under the German default
    // locale set in initTestCase.
    QCOMPARE(m_box->text(), QString("05-Mar-2025"));
    QCOMPARE(m_box->text(), dateText(m_box->date()));
    QCOMPARE(m_box->objectName(), QString("DtFrom"));
    // Wide enough for its widest date at the desktop's font.
    const QFontMetrics fm(m_box->font());
    // "28-May-2088" serves as a wide sample date; the size hint must be wider than it at the box's
    // own font.
    QVERIFY(m_box->sizeHint().width() > fm.horizontalAdvance(QStringLiteral("28-May-2088")));
}

// shown is set before typing, typed goes through press, and taken is the date expected once the
// box is left.
void TestDateBox::typing_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("typed"); // the box has the focus by Tab unless a click says otherwise
    QTest::addColumn<QDate>("taken");

    const QDate jun30(2025, 6, 30);
    const QDate jul31(2025, 7, 31);
    QTest::newRow("a capital by Shift") << jun30 << "31Jul2025" << jul31;
    QTest::newRow("a two-digit year after a capital") << jun30 << "31Jul25" << jul31;
    QTest::newRow("a one-digit day before a capital") << jun30 << "3Mar2024" << QDate(2024, 3, 3);
    QTest::newRow("Shift pressed alone types nothing") << jun30 << "31<Shift>jul2025" << jul31;
    QTest::newRow("Ctrl and Alt pressed alone type nothing") << jun30 << "31<Ctrl>jul<Alt>2025" << jul31;
    QTest::newRow("a click in the middle, digits") << jun30 << "<ClickMiddle>31072025" << jul31;
    QTest::newRow("a click on the day, the year first") << jun30 << "<ClickDay>2025-07-31" << jul31;
    QTest::newRow("numbers and dashes") << jun30 << "1-4-25" << QDate(2025, 4, 1);
    QTest::newRow("a name and a two-digit year") << jun30 << "01apr25" << QDate(2025, 4, 1);
    QTest::newRow("slashes") << jun30 << "31/7/25" << jul31;
    QTest::newRow("blanks") << jun30 << "1 apr 2025" << QDate(2025, 4, 1);
    QTest::newRow("Backspace mends the year") << jun30 << "31Jul2024<Backspace>5" << jul31;
    // The whole text is read, wherever the caret was left.
    QTest::newRow("the caret taken to the start") << jun30 << "31Jul2025<Home>" << jul31;
    QTest::newRow("the caret moved back into the year") << jun30 << "31Jul2025<Left><Left>" << jul31;
    QTest::newRow("the caret moved back into the month, digits") << jun30 << "31072025<Left><Left><Left><Left><Left>"
                                                                << jul31;
    QTest::newRow("capitals, the caret taken to the start") << jun30 << "31JUL25<Home>" << jul31;
    // Up with nothing typed steps the part at the caret of the date shown; here the day, 15 to 16.
    QTest::newRow("Up steps the day of the date shown") << QDate(2025, 6, 15) << "<Up>" << QDate(2025, 6, 16);
    // PageUp steps that part by ten: day 15 becomes 25, still within June.
    QTest::newRow("PageUp steps ten days within the month") << QDate(2025, 6, 15) << "<PageUp>" << QDate(2025, 6, 25);
    // A date typed steps the part at the caret, as a date shown does.
    QTest::newRow("Up, the caret after the year typed") << jun30 << "31jul2025<Up>" << QDate(2026, 7, 31);
    QTest::newRow("PageDown, the caret after the year typed") << jun30 << "31jul2025<PageDown>" << QDate(2015, 7, 31);
    // "15jul2025" has nine characters; five Lefts from the end leave the caret at index 4, inside
    // "jul", so the month steps to August.
    QTest::newRow("Up, the caret in the month typed") << jun30 << "15jul2025<Left><Left><Left><Left><Left><Up>"
                                                      << QDate(2025, 8, 15);
    // Home, then Right twice, puts the caret at index 2, just after the day "15", so PageUp adds
    // ten days: 25 July.
    QTest::newRow("PageUp, the caret after the day typed")
        << jun30 << "15-07-2025<Home><Right><Right><PageUp>" << QDate(2025, 7, 25);
    // With the year first, the caret at index 0 sits in the year: 2025 down to 2024.
    QTest::newRow("Down, the caret at the start of a year typed first") << jun30 << "2025-07-15<Home><Down>"
                                                                        << QDate(2024, 7, 15);
    // In "15072025", index 3 falls inside "07", so the month steps up from 7 to 8.
    QTest::newRow("Up, the caret in the month of digits alone")
        << jun30 << "15072025<Home><Right><Right><Right><Up>" << QDate(2025, 8, 15);
    // Up on day 31 of July stays on 31 and does not roll over to the first of August.
    QTest::newRow("Up in the day typed holds it within the month")
        << jun30 << "31jul2025<Home><Up>" << QDate(2025, 7, 31);
}

// Each row runs twice, once leaving by Tab and once by Enter, and both must end on the same date.
void TestDateBox::typing()
{
    QFETCH(QDate, shown);
    QFETCH(QString, typed);
    QFETCH(QDate, taken);
    // Each key that reaches the box finds it as the keys before left it: no
    // word of a refused key shown, no red over a text that names a date.
    struct OnTheWay : QObject {
        TestDateBox *test = nullptr;
        QStringList faults;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::KeyPress || watched != test->m_box)
                return false;
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString at = QStringLiteral("before %1 (%2) on %3")
                                   .arg(QKeySequence(key->keyCombination()).toString(), key->text(),
                                        test->editor()->text());
            // A "not a date" tooltip still showing when the next key arrives means the box
            // complained about a half-typed text.
            if (QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("not a date")))
                faults << "told " + QToolTip::text() + " " + at;
            // Red text is a fault only while the box reports that its text names a date.
            if (test->red() && !test->m_box->showsNoDate())
                faults << "red " + at;
            return false;
        }
    } onTheWay;
    onTheWay.test = this;
    qApp->installEventFilter(&onTheWay);
    for (const QString leave : {"<Tab>", "<Enter>"}) {
        // Reset for each pass, since the first pass changed the date.
        m_box->setDate(shown);
        // A click comes from elsewhere in the window, and is no double-click.
        if (typed.startsWith("<Click")) {
            m_next->setFocus(Qt::TabFocusReason);
            // The wait exceeds the double-click interval, so the click on the second pass is not
            // paired with the one on the first.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
        } else {
            m_box->setFocus(Qt::TabFocusReason);
        }
        press(typed + leave);
        QVERIFY2(!m_box->showsNoDate(), qPrintable(leave + " leaves " + editor()->text()));
        QCOMPARE(m_box->date(), taken);
        QCOMPARE(m_box->text(), dateText(taken));
        QCOMPARE(m_box->isTyping(), false);
        QVERIFY(!red());
        // Neither a message nor a beep may come from typing a valid date.
        QCOMPARE(m_scripted->ui.texts(), QStringList());
        QCOMPARE(onTheWay.faults, QStringList());
        QCOMPARE(m_scripted->ui.beeps, 0);
    }
    qApp->removeEventFilter(&onTheWay);
}

// Texts that must be refused: impossible days, an incomplete year, a lone day, or letters that
// name no single month.
void TestDateBox::aTextThatNamesNoDateIsNotTaken_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("31 June") << "31Jun2025";
    QTest::newRow("31 April in digits") << "31042025";
    QTest::newRow("29 Feb of a plain year") << "29Feb2025";
    QTest::newRow("a year not typed whole") << "31Jul202";
    QTest::newRow("a day alone") << "15";
    QTest::newRow("letters of two months") << "31Ju2025";
}

void TestDateBox::aTextThatNamesNoDateIsNotTaken()
{
    QFETCH(QString, typed);
    const QDate shown(2025, 6, 30);
    m_box->setDate(shown);
    press(typed);
    // The text is kept exactly as typed and marked red, and the box reports that it shows no date.
    QVERIFY(m_box->showsNoDate());
    QCOMPARE(editor()->text(), typed);
    QVERIFY(red());

    // Enter, Tab and a key the window acts on are refused: the text stays, red,
    // for the clerk to mend, and the box keeps the date it held.
    for (const QString key : {"<Enter>", "<Tab>", "<F5>"}) {
        press(key);
        QCOMPARE(m_box->date(), shown);
        QCOMPARE(editor()->text(), typed);
        QVERIFY(m_box->hasFocus());
        QVERIFY(red());
    }
    // settle() also refuses, returning false, and shows no message.
    QCOMPARE(m_box->settle(), false);
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    // The clerk is told why, beside the box.
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(typed + " is not a date."), qPrintable(QToolTip::text()));

    // Mended, it is taken, and the word goes.
    press("<Home>");
    editor()->selectAll();
    press("31Jul2025<Enter>");
    QCOMPARE(m_box->date(), QDate(2025, 7, 31));
    QVERIFY(!red());
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestDateBox::leftByAClickTheClickIsNotLost()
{
    // What the clerk's mouse and the clicked button are when the message shows.
    struct AtTheMessage : ScriptedUi {
        const int *clicks = nullptr;
        QList<Qt::MouseButtons> buttonsHeld;
        QList<int> clicked;
        MsgAnswer message(const ShownMessage &m) override
        {
            buttonsHeld << QGuiApplication::mouseButtons();
            clicked << *clicks;
            return ScriptedUi::message(m);
        }
    } atTheMessage;
    // Points at m_shows so each message reads the count as it is then.
    atTheMessage.clicks = &m_shows;
    setUi(&atTheMessage);
    const QDate shown(2025, 6, 30);
    m_box->setDate(shown);
    press("31Jun2025");
    QVERIFY(m_box->showsNoDate());
    // The click on Show does what it was for, then the clerk is told, once,
    // which date the box kept: not while the button is held down.
    mousePress(m_show, m_show->rect().center());
    // The press alone takes focus from the box, but nothing is said while the button is still held
    // down.
    QVERIFY(!m_box->hasFocus());
    QCOMPARE(atTheMessage.texts(), QStringList());
    mouseRelease(m_show, m_show->rect().center());
    QTRY_COMPARE(atTheMessage.texts().size(), 1);
    QCOMPARE(atTheMessage.buttonsHeld, QList<Qt::MouseButtons>{Qt::NoButton});
    // One click was already counted when the message came, so Show acted before the user was told.
    QCOMPARE(atTheMessage.clicked, QList<int>{1});
    QCOMPARE(m_shows, 1);
    QVERIFY(!m_show->isDown());
    // The message names the refused text and the date kept; its trailing blanks are part of the
    // text compared.
    QCOMPARE(atTheMessage.texts(), QStringList{"31Jun2025 is not a date. The date stays 30-Jun-2025.   "});
    QCOMPARE(m_box->date(), shown);
    QCOMPARE(m_box->text(), dateText(shown));
    QVERIFY(!red());
    // A short wait then confirms no second message follows.
    QTest::qWait(50);
    QCOMPARE(atTheMessage.texts().size(), 1);
    setUi(&m_scripted->ui);

    // The next click into the box takes the whole date, ready to be typed over.
    mouseClick(editor(), QPoint(editor()->width() / 3, editor()->height() / 2));
    QTRY_COMPARE(editor()->selectedText(), dateText(shown));
    press("31jul2026<Enter>");
    QCOMPARE(m_box->date(), QDate(2026, 7, 31));
}

void TestDateBox::aClickThatClosesTheWindowClosesItAtOnce()
{
    // Connected after init's counter, so a click on Show now also closes the window.
    connect(m_show, &QPushButton::clicked, m_window.get(), &QWidget::close);
    m_box->setDate(QDate(2025, 6, 30));
    press("31Jun2025");
    mouseClick(m_show, m_show->rect().center());
    // The window is already hidden when mouseClick returns; the close happens during the click
    // itself.
    QVERIFY(!m_window->isVisible());
    // Nothing is told of a box no longer shown.
    QTest::qWait(50);
    QCOMPARE(m_scripted->ui.texts(), QStringList());
}

void TestDateBox::escapePutsBackTheDateHeld_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("windowSeesEscape");

    QTest::newRow("a part of a date") << "15" << false;
    QTest::newRow("a whole date not yet taken") << "31Jul2025" << false;
    QTest::newRow("a date that does not exist") << "31Jun2025" << false;
    QTest::newRow("nothing typed: Escape is the window's") << "" << true;
}

void TestDateBox::escapePutsBackTheDateHeld()
{
    QFETCH(QString, typed);
    QFETCH(bool, windowSeesEscape);
    // A list window closes on Escape; a date put back must not close it too.
    struct EscapeWatch : QObject {
        int seen = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                ++seen;
            return false;
        }
    } watch;
    m_box->installEventFilter(&watch);
    const QDate shown(2025, 6, 30);
    m_box->setDate(shown);
    m_box->setFocus(Qt::TabFocusReason);
    press(typed + "<Escape>");
    QCOMPARE(m_box->date(), shown);
    QCOMPARE(m_box->text(), dateText(shown));
    QVERIFY(!red());
    // One is expected only when nothing was typed; otherwise Escape is used up restoring the date.
    QCOMPARE(watch.seen, windowSeesEscape ? 1 : 0);
    QCOMPARE(m_scripted->ui.texts(), QStringList());
    m_box->removeEventFilter(&watch);
}

// before is typed first, F4 then opens the calendar, inCalendar is pressed inside it, and taken is
// the date expected after it closes.
void TestDateBox::theCalendar_data()
{
    QTest::addColumn<QString>("before"); // typed into the box before the calendar opens
    QTest::addColumn<QString>("inCalendar");
    QTest::addColumn<QDate>("taken");

    const QDate jun30(2025, 6, 30);
    // Right moves the calendar from 30 June to 1 July; Escape drops that, and Enter takes it.
    QTest::newRow("Right, then Escape keeps the date") << "" << "<Right><Escape>" << jun30;
    QTest::newRow("Right, then Enter takes the next day") << "" << "<Right><Enter>" << QDate(2025, 7, 1);
    // A text that names no date does not move the calendar: it opens on the date held, 30 June.
    QTest::newRow("opens on the date held, not on a text that names none") << "31Jun2025" << "<Enter>" << jun30;
    // A valid typed date is where the calendar opens: Left from 15 August gives 14 August.
    QTest::newRow("opens on a date typed") << "15Aug2025" << "<Left><Enter>" << QDate(2025, 8, 14);
}

void TestDateBox::theCalendar()
{
    QFETCH(QString, before);
    QFETCH(QString, inCalendar);
    QFETCH(QDate, taken);
    m_box->setDate(QDate(2025, 6, 30));
    press(before + "<F4>");
    QTRY_VERIFY(m_box->calendarShown());
    // Focus must land inside the calendar; offscreen, press then sends keys to the popup.
    QTRY_VERIFY(m_box->calendarWidget()->isAncestorOf(QApplication::focusWidget()));
    press(inCalendar);
    QTRY_VERIFY(!m_box->calendarShown());
    QCOMPARE(m_box->date(), taken);
    QCOMPARE(m_box->text(), dateText(taken));
    // Once the calendar closes, focus returns to the box.
    QTRY_VERIFY(m_box->hasFocus());
    QCOMPARE(m_scripted->ui.texts(), QStringList());
}

// The caret starts at index 1, inside the day; selectAll makes the paste replace the whole text.
void TestDateBox::pasting_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("selectAll"); // else the caret stands in the day, nothing selected
    QTest::addColumn<QString>("shows");  // once pasted
    QTest::addColumn<QDate>("taken");    // by Enter; invalid for none

    const QDate jul31(2025, 7, 31);
    QTest::newRow("a whole date, the caret in the day") << "31-Jul-2025" << false << "31-Jul-2025" << jul31;
    QTest::newRow("a whole date over everything") << "31/07/2025" << true << "31/07/2025" << jul31;
    // The trailing CR/LF of a copied cell is not kept in the box.
    QTest::newRow("a spreadsheet cell's date") << "31.07.2025\r\n" << false << "31.07.2025" << jul31;
    // "ab" goes in at index 1 of "30-Jun-2025", giving "3ab0-Jun-2025". Enter then refuses it, and
    // the box keeps 30 June and stays red.
    QTest::newRow("letters go in at the caret, and show red") << "ab" << false << "3ab0-Jun-2025" << QDate();
}

void TestDateBox::pasting()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, selectAll);
    QFETCH(QString, shows);
    QFETCH(QDate, taken);
    m_box->setDate(QDate(2025, 6, 30));
    QGuiApplication::clipboard()->setText(clipboard);
    press("<Home><Right>");
    if (selectAll)
        editor()->selectAll();
    // Sent directly because press has no syntax for a key held with a modifier.
    keyboardKey(m_window.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor()->text(), shows);
    press("<Enter>");
    // An invalid taken means Enter was refused, so the date set before the paste remains.
    QCOMPARE(m_box->date(), taken.isValid() ? taken : QDate(2025, 6, 30));
    QCOMPARE(m_box->showsNoDate(), !taken.isValid());
    QCOMPARE(red(), !taken.isValid());
}

void TestDateBox::aMiddleClickPastes()
{
    // Only platforms with a primary selection paste on a middle click.
    if (!QGuiApplication::clipboard()->supportsSelection())
        QSKIP("The platform has no selection to paste from a middle click");
    m_box->setDate(QDate(2025, 6, 30));
    QGuiApplication::clipboard()->setText(QStringLiteral("31-Jul-2025"), QClipboard::Selection);
    // Four pixels in from the left edge, well inside the text area.
    mouseClick(editor(), QPoint(4, editor()->height() / 2), Qt::MiddleButton);
    QTRY_COMPARE(editor()->text(), QString("31-Jul-2025"));
    // Focus is given back by Tab before Enter, as the other tests do.
    m_box->setFocus(Qt::TabFocusReason);
    press("<Enter>");
    QCOMPARE(m_box->date(), QDate(2025, 7, 31));
}

void TestDateBox::whileTypingTheDateIsTheDateTyped()
{
    m_box->setDate(QDate(2025, 6, 30));
    press("31Jul2025");
    QVERIFY(m_box->isTyping());
    // While typing, date() already returns the date the text names, before the box is left.
    QCOMPARE(m_box->date(), QDate(2025, 7, 31));
    // The program setting a date ends the typing.
    m_box->setDate(QDate(2024, 1, 2));
    QVERIFY(!m_box->isTyping());
    // The typed text is replaced by the new date in the shown format.
    QCOMPARE(m_box->text(), QString("02-Jan-2024"));
}

void TestDateBox::theWheelStepsThePartUnderThePointer()
{
    m_box->setDate(QDate(2025, 6, 30));
    press("31Jul2025");
    QLineEdit *e = editor();
    // Index 4 of "31Jul2025" lies inside "Jul"; its caret rectangle gives the point over the
    // month, mapped into the box's coordinates.
    e->setCursorPosition(4);
    const QPoint month = e->mapTo(m_box, e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    // The caret is moved to the end, so only the pointer position can choose the month.
    e->end(false);
    // An angle delta of 120 is one notch away from the user; it steps the month from July to
    // August, and the text is rewritten in the shown format.
    QWheelEvent wheel(month, m_box->mapToGlobal(month), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_box, &wheel);
    QCOMPARE(m_box->date(), QDate(2025, 8, 31));
    QCOMPARE(m_box->text(), QString("31-Aug-2025"));
}

// seen is the box's date when the window's Enter handler runs; invalid means Enter never reaches
// the handler.
void TestDateBox::theWindowSeesTheDateTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("seen"); // by the window acting on Enter; invalid for none

    QTest::newRow("a whole date") << "31Jul2025" << QDate(2025, 7, 31);
    QTest::newRow("a two-digit year") << "31Jul25" << QDate(2025, 7, 31);
    QTest::newRow("a date that does not exist") << "31Jun2025" << QDate();
}

void TestDateBox::theWindowSeesTheDateTyped()
{
    QFETCH(QString, typed);
    QFETCH(QDate, seen);
    // A window's handler, installed when the window was made, acts on Enter.
    struct EnterWatch : QObject {
        DateBox *box = nullptr;
        QList<QDate> seen;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return) {
                seen << box->date();
                return true;
            }
            return false;
        }
    } watch;
    watch.box = m_box;
    // Focus is taken away and given back by Tab with the filter in place, so the box is entered as
    // in the other tests.
    m_box->clearFocus();
    m_box->installEventFilter(&watch);
    m_box->setDate(QDate(2025, 6, 30));
    m_box->setFocus(Qt::TabFocusReason);
    press(typed + "<Enter>");
    // A refused text keeps Enter away from the window's handler; a valid text reaches it as the
    // date just typed.
    QCOMPARE(watch.seen, seen.isValid() ? QList<QDate>{seen} : QList<QDate>{});
    m_box->removeEventFilter(&watch);
}

void TestDateBox::anotherWindowInFrontLeavesTheTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shift"); // Ctrl+Shift+Tab there, else Ctrl+Tab
    QTest::addColumn<bool>("toTheBox"); // back to the box, else to another box of its window
    QTest::addColumn<QString>("more");  // typed once back in the box
    QTest::addColumn<QDate>("date");    // the box's date then
    // "15-06-202" followed by "6" gives 15-06-2026.
    QTest::newRow("half a date, back to the box") << "15-06-202" << false << true << "6" << QDate(2026, 6, 15);
    QTest::newRow("half a date, by Ctrl+Shift+Tab") << "15-06-202" << true << true << "6" << QDate(2026, 6, 15);
    QTest::newRow("a whole date, back to the box") << "15-06-2027" << false << true << "" << QDate(2027, 6, 15);
    // Focus goes to m_next instead, and the box, left with a text that names no date, keeps 1
    // March 2025.
    QTest::newRow("half a date, back to another box") << "15-06-202" << false << false << "" << QDate(2025, 3, 1);
}

// A date typed waits, as typed, while another window of the work area is in
// front (Ctrl+Tab or Ctrl+Shift+Tab there and back), whole or not yet: the
// caret is where it was and the typing goes on. Back in another box of the
// window instead, the box takes the date typed as any leaving of it does.
void TestDateBox::anotherWindowInFrontLeavesTheTyping()
{
    QFETCH(QString, typed);
    QFETCH(bool, shift);
    QFETCH(bool, toTheBox);
    QFETCH(QString, more);
    QFETCH(QDate, date);
    m_box->setDate(QDate(2025, 3, 1));
    // Places the test window and a second window in the work area side by side.
    TwoWindows two(*m_area, m_window.get(), QRect(0, 0, 400, 250), QRect(400, 0, 300, 150));
    // Declared after two, so it runs first when the test exits, even early on a failed check, and
    // destroys the window before two is torn down.
    const auto release = qScopeGuard([this] { m_window.reset(); });
    QVERIFY(two.active());
    QLineEdit *elsewhere = two.elsewhere();
    m_box->setFocus(Qt::TabFocusReason);
    keyboardType(m_box, typed);
    // Ctrl+Tab or Ctrl+Shift+Tab moves to the other sub-window in the work area.
    keyboardKey(m_box, Qt::Key_Tab, shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QTRY_COMPARE(two.area().activeSubWindow(), two.otherFrame());
    // Switching windows neither takes nor refuses the half-typed text.
    QCOMPARE(editor()->text(), typed);
    QVERIFY(!QToolTip::isVisible()); // no note that the text is no date
    if (toTheBox) {
        // Ctrl+Tab pressed in the other window brings the box's window back to the front.
        keyboardKey(elsewhere, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_box));
        QCOMPARE(editor()->text(), typed);
        // Nothing is selected and the caret stays at the end, so more is appended to typed.
        QCOMPARE(editor()->selectedText(), QString());
        keyboardType(m_box, more);
        QCOMPARE(editor()->text(), typed + more);
        QCOMPARE(m_box->date(), date);
    } else {
        // This "6" goes into the other window's edit, not the box.
        keyboardType(elsewhere, QStringLiteral("6"));
        // The click on m_next is what makes the box leave its text, which names no date.
        mouseClick(m_next, m_next->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_next));
        // "15-06-202" names no date: the box shows the date it held, and says so.
        QCOMPARE(editor()->text(), QStringLiteral("01-Mar-2025"));
        QCOMPARE(m_box->date(), QDate(2025, 3, 1));
        QTRY_COMPARE(m_scripted->ui.texts(),
                     QStringList{QStringLiteral("15-06-202 is not a date. The date stays 01-Mar-2025.   ")});
    }
}

// Creates the application and runs every private slot as a test, with X_data before X.
QTEST_MAIN(TestDateBox)
#include "tst_datebox.moc"
