#include "DateBox.h"
#include "Desktop.h"
#include "Ui.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

// The program's one date box, typed into as a clerk types.
class TestDateBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheDateInEnglish();
    void typing_data();
    void typing();
    void aDateThatDoesNotExistIsNotTaken_data();
    void aDateThatDoesNotExistIsNotTaken();
    void theCalendarGivesItsDate();
    void theWindowSeesTheDateTyped_data();
    void theWindowSeesTheDateTyped();

private:
    // Text typed as it stands; "<Name>" presses that key ("<Up>", "<Enter>").
    void press(const QString &steps);

    std::unique_ptr<QWidget> m_window;
    DateBox *m_box = nullptr;
    QLineEdit *m_next = nullptr;
};

void TestDateBox::initTestCase()
{
    // The machine's own language does not name the months.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestDateBox::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_box = new DateBox(QStringLiteral("DtFrom"), m_window.get());
    m_next = new QLineEdit(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_next);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_box->setFocus(Qt::TabFocusReason);
}

void TestDateBox::cleanup()
{
    m_window.reset();
}

void TestDateBox::press(const QString &steps)
{
    static const QRegularExpression key(QStringLiteral("<(\\w+)>"));
    static const QMap<QString, Qt::Key> keys{
        {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},           {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right}, {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete},
        {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab},            {"Escape", Qt::Key_Escape},
        {"F5", Qt::Key_F5},       {"PageUp", Qt::Key_PageUp}};
    // Where a click lands in each part of "dd-MMM-yyyy".
    static const QMap<QString, int> clicks{{"ClickDay", 1}, {"ClickMonth", 4}, {"ClickYear", 8}};
    qsizetype at = 0;
    for (const QRegularExpressionMatch &m : key.globalMatch(steps)) {
        QTest::keyClicks(m_box, steps.mid(at, m.capturedStart() - at));
        const QString name = m.captured(1);
        at = m.capturedEnd();
        if (clicks.contains(name)) {
            QLineEdit *editor = m_box->findChild<QLineEdit *>();
            const int before = editor->cursorPosition();
            editor->setCursorPosition(clicks.value(name));
            const QPoint point = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            editor->setCursorPosition(before);
            QTest::mouseClick(editor, Qt::LeftButton, {}, point);
            continue;
        }
        QVERIFY2(keys.contains(name), qPrintable(name));
        QTest::keyClick(m_box, keys.value(name));
    }
    QTest::keyClicks(m_box, steps.mid(at));
}

void TestDateBox::showsTheDateInEnglish()
{
    QCOMPARE(m_box->date(), today());
    m_box->setDate(QDate(2025, 3, 5));
    QCOMPARE(m_box->text(), QString("05-Mar-2025"));
    QCOMPARE(m_box->text(), dateText(m_box->date()));
    QVERIFY(m_box->calendarPopup());
    QCOMPARE(m_box->objectName(), QString("DtFrom"));
}

void TestDateBox::typing_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("typed"); // after a click on the day
    QTest::addColumn<QDate>("taken");

    const QDate jun30(2025, 6, 30);
    const QDate jul31(2025, 7, 31);
    QTest::newRow("a day the shown month lacks, then its month") << jun30 << "31Jul2025" << jul31;
    QTest::newRow("the month in small letters") << jun30 << "31jul2025" << jul31;
    QTest::newRow("with dashes") << jun30 << "31-Jul-2025" << jul31;
    QTest::newRow("the month as a number") << jun30 << "31072025" << jul31;
    QTest::newRow("slashes and a one-digit month") << jun30 << "31/7/2025" << jul31;
    QTest::newRow("the day, then the month by Up") << jun30 << "31<Up>" << jul31;
    QTest::newRow("the day, then the month by PageUp") << QDate(2025, 2, 28) << "31<PageUp>" << QDate(2025, 12, 31);
    QTest::newRow("31 over February, then March") << QDate(2025, 2, 1) << "31Mar2025" << QDate(2025, 3, 31);
    QTest::newRow("29 Feb of a leap year over a plain year") << QDate(2025, 1, 30) << "29Feb2028" << QDate(2028, 2, 29);
    QTest::newRow("29 Feb over 29 Feb, another leap year") << QDate(2024, 2, 29) << "29Feb2028" << QDate(2028, 2, 29);
    QTest::newRow("a leap year typed alone") << QDate(2024, 2, 29) << "<ClickYear>2028" << QDate(2028, 2, 29);
    QTest::newRow("one digit ends a day of 4 to 9") << QDate(2025, 1, 30) << "5Mar2024" << QDate(2024, 3, 5);
    QTest::newRow("a letter ends a day of one digit") << QDate(2025, 1, 30) << "3Mar2024" << QDate(2024, 3, 3);
    QTest::newRow("a dash ends a day and a month of one digit") << QDate(2025, 1, 30) << "1-3-2024" << QDate(2024, 3, 1);
    QTest::newRow("the month by its first letters") << QDate(2025, 1, 30) << "15Se2026" << QDate(2026, 9, 15);
    QTest::newRow("the month typed alone") << jul31 << "<ClickMonth>Aug" << QDate(2025, 8, 31);
    QTest::newRow("the day typed alone, then Enter") << jun30 << "15<Enter>" << QDate(2025, 6, 15);
    QTest::newRow("a day of one digit, then Enter") << jun30 << "2<Enter>" << QDate(2025, 6, 2);
    QTest::newRow("a refused digit leaves the day to go on") << jun30 << "341Jul2025" << jul31;
    QTest::newRow("Backspace takes back a digit") << jun30 << "3<Backspace>31Jul2025" << jul31;
    QTest::newRow("the day mended after the month") << QDate(2025, 6, 15) << "31Jun<Left><Left>30<Enter>" << jun30;
    QTest::newRow("Up steps a shown date in its own way") << QDate(2025, 6, 15) << "<ClickMonth><Up>" << QDate(2025, 7, 15);
    QTest::newRow("Tab takes what is typed") << jun30 << "12Jan<Tab>" << QDate(2025, 1, 12);
    QTest::newRow("the parts in another order") << jun30 << "31<ClickYear>2025<ClickMonth>Jul" << jul31;
    QTest::newRow("a click on the day mends it") << jun30 << "31Jun2025<ClickDay>30" << jun30;
}

void TestDateBox::typing()
{
    QFETCH(QDate, shown);
    QFETCH(QString, typed);
    QFETCH(QDate, taken);
    m_box->setDate(shown);
    press("<ClickDay>" + typed);
    QCOMPARE(m_box->showsNoDate(), false);
    // Without Enter the box takes the typing when the focus leaves.
    m_next->setFocus(Qt::MouseFocusReason);
    QCOMPARE(m_box->date(), taken);
    QCOMPARE(m_box->text(), dateText(taken));
    QCOMPARE(m_box->isTyping(), false);
}

void TestDateBox::aDateThatDoesNotExistIsNotTaken_data()
{
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text"); // as the box shows it, in red
    QTest::addColumn<bool>("escape");  // the clerk leaves by Escape, else by the mouse

    QTest::newRow("31 June") << QDate(2025, 6, 30) << "31Jun2025" << "31-Jun-2025" << false;
    QTest::newRow("31 April in numbers") << QDate(2025, 6, 30) << "31042025" << "31-Apr-2025" << true;
    QTest::newRow("29 Feb of a plain year") << QDate(2024, 1, 1) << "29Feb2025" << "29-Feb-2025" << false;
    QTest::newRow("30 Feb") << QDate(2028, 1, 1) << "30Feb2028" << "30-Feb-2028" << true;
    QTest::newRow("a day typed over a month without it") << QDate(2025, 6, 30) << "31" << "31-Jun-2025" << false;
    QTest::newRow("a month typed under a day it lacks") << QDate(2025, 7, 31) << "<ClickMonth>Jun" << "31-Jun-2025" << false;
}

void TestDateBox::aDateThatDoesNotExistIsNotTaken()
{
    QFETCH(QDate, shown);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, escape);
    ScopedScriptedUi scripted;
    m_box->setDate(shown);
    press("<ClickDay>" + typed);
    QVERIFY(m_box->showsNoDate());
    QCOMPARE(m_box->findChild<QLineEdit *>()->text(), text);
    QCOMPARE(m_box->findChild<QLineEdit *>()->palette().color(QPalette::Text), QColor(Qt::red));

    // Enter and Tab leave it as typed, with the day chosen to be typed again.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_F5}) {
        QTest::keyClick(m_box, key);
        QCOMPARE(m_box->date(), shown);
        QCOMPARE(m_box->findChild<QLineEdit *>()->text(), text);
        QVERIFY(m_box->hasFocus());
        QCOMPARE(m_box->findChild<QLineEdit *>()->selectedText(), text.left(2));
    }
    QCOMPARE(m_box->settle(), false);

    QCOMPARE(scripted.ui.texts(), QStringList());

    // Escape, or leaving by the mouse, puts back the date the box held; left
    // by the mouse, it says so, since the clerk may be on the way to a button.
    if (escape)
        QTest::keyClick(m_box, Qt::Key_Escape);
    else
        m_next->setFocus(Qt::MouseFocusReason);
    const QStringList told{text + " is not a date. The date stays " + dateText(shown) + ".   "};
    QCOMPARE(scripted.ui.texts(), escape ? QStringList() : told);
    QCOMPARE(m_box->date(), shown);
    QCOMPARE(m_box->text(), dateText(shown));
    QCOMPARE(m_box->isTyping(), false);
    QVERIFY(m_box->findChild<QLineEdit *>()->palette().color(QPalette::Text) != QColor(Qt::red));
}

void TestDateBox::theCalendarGivesItsDate()
{
    m_box->setDate(QDate(2025, 6, 30));
    // Typing left half done does not hold the calendar up.
    press("<ClickDay>31");
    QVERIFY(m_box->showsNoDate());
    QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(m_box->width() - 4, m_box->height() / 2));
    QCalendarWidget *calendar = m_box->calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2025, 6, 30));
    calendar->setSelectedDate(QDate(2025, 7, 31));
    QTest::keyClick(calendar, Qt::Key_Return);
    QCOMPARE(m_box->date(), QDate(2025, 7, 31));
    QCOMPARE(m_box->text(), QString("31-Jul-2025"));
}

void TestDateBox::theWindowSeesTheDateTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("seen"); // by the window acting on Enter; invalid for none

    QTest::newRow("a whole date") << "31Jul2025" << QDate(2025, 7, 31);
    QTest::newRow("the day alone") << "15" << QDate(2025, 6, 15);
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
    m_box->installEventFilter(&watch);
    m_box->setDate(QDate(2025, 6, 30));
    press("<ClickDay>" + typed + "<Enter>");
    QCOMPARE(watch.seen, seen.isValid() ? QList<QDate>{seen} : QList<QDate>{});
    m_box->removeEventFilter(&watch);
}

QTEST_MAIN(TestDateBox)
#include "tst_datebox.moc"
