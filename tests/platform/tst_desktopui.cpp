#include "Ui.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <optional>

// The desktop's message box as the windows see it: text, title, icon and
// buttons as given, and the answer of the button the clerk presses. A
// program the desktop starts (the print spooler) runs on its own while the
// window goes on, and is heard of when it ends: its exit status and what it
// wrote.
class TestDesktopUi : public QObject {
    Q_OBJECT
private slots:
    void messageBox_data();
    void messageBox();
    void startedProgramIsHeardOfAtItsEnd_data();
    void startedProgramIsHeardOfAtItsEnd();
    void programThatCannotStart();
};

namespace {
struct SeenBox {
    QString text;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

QMessageBox *shownBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}
} // namespace

void TestDesktopUi::messageBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<MsgIcon>("icon");
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<int>("press"); // a QMessageBox::StandardButton, or 0 for Esc
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<int>("shownIcon");
    QTest::addColumn<int>("shownButtons");
    QTest::addColumn<MsgAnswer>("answer");

    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    QTest::newRow("default title, trailing blanks kept")
        << "Invalid Configuration.    "
        << "" << MsgIcon::Information << MsgButtons::Ok << int(QMessageBox::Ok) << "Inventory"
        << int(QMessageBox::Information) << int(QMessageBox::Ok) << MsgAnswer::Ok;
    QTest::newRow("server text that looks like markup")
        << "Duplicate entry '<b>Reel</b>' for key 'PRIMARY'"
        << "" << MsgIcon::Information << MsgButtons::Ok << int(QMessageBox::Ok) << "Inventory"
        << int(QMessageBox::Information) << int(QMessageBox::Ok) << MsgAnswer::Ok;
    QTest::newRow("question titled with the company, Yes")
        << "Are you sure you want to exit?"
        << "Velmora Publications Ltd" << MsgIcon::Question << MsgButtons::YesNo << int(QMessageBox::Yes)
        << "Velmora Publications Ltd" << int(QMessageBox::Question) << yesNo << MsgAnswer::Yes;
    QTest::newRow("question, No") << "Are you sure you want to overwrite"
                                  << "" << MsgIcon::Information << MsgButtons::YesNo << int(QMessageBox::No)
                                  << "Inventory" << int(QMessageBox::Information) << yesNo << MsgAnswer::No;
    QTest::newRow("OK/Cancel, Cancel") << "Change the unit?"
                                       << "" << MsgIcon::Exclamation << MsgButtons::OkCancel << int(QMessageBox::Cancel)
                                       << "Inventory" << int(QMessageBox::Warning) << okCancel << MsgAnswer::Cancel;
    QTest::newRow("OK/Cancel, Esc") << "Change the unit?"
                                    << "" << MsgIcon::None << MsgButtons::OkCancel << 0 << "Inventory"
                                    << int(QMessageBox::NoIcon) << okCancel << MsgAnswer::Cancel;
    QTest::newRow("critical") << "Error in Number Setup!!!.   \nContact System Administrator.   "
                              << "" << MsgIcon::Critical << MsgButtons::Ok << int(QMessageBox::Ok) << "Inventory"
                              << int(QMessageBox::Critical) << int(QMessageBox::Ok) << MsgAnswer::Ok;
}

void TestDesktopUi::messageBox()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(MsgIcon, icon);
    QFETCH(MsgButtons, buttons);
    QFETCH(int, press);

    // The tests' own fallback fails on any box: this one is the desktop's.
    static DesktopUi desktop;
    setUi(&desktop);
    SeenBox seen;
    bool found = false;
    // Runs inside the box's own event loop, once the box is up.
    QTimer::singleShot(0, this, [&] {
        QMessageBox *box = shownBox();
        if (!box)
            return;
        found = true;
        seen = {box->text(), box->windowTitle(), box->textFormat(), box->icon(), box->standardButtons()};
        if (press == 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::StandardButton(press))->click();
    });
    const MsgAnswer answer = MsgBox(text, buttons, icon, title);

    QVERIFY(found);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.format, Qt::PlainText);
    QTEST(seen.title, "shownTitle");
    QTEST(int(seen.icon), "shownIcon");
    QTEST(int(seen.buttons), "shownButtons");
    QTEST(answer, "answer");
}

void TestDesktopUi::startedProgramIsHeardOfAtItsEnd_data()
{
    QTest::addColumn<QString>("script"); // run by sh once the gate file is there
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    // The program reads its input file, as the spooler reads the print it
    // was started for; its error stream is not its output.
    QTest::newRow("ends with a status and a message")
        << "read line; echo noise >&2; printf 'read %s\\n' \"$line\"; exit 3" << 3 << QByteArray("read page one\n");
    QTest::newRow("killed: no status of its own") << "echo begun; kill -9 $$" << -1 << QByteArray("begun\n");
}

void TestDesktopUi::startedProgramIsHeardOfAtItsEnd()
{
    QFETCH(QString, script);
    const QString folder = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_TMP")) + QStringLiteral("/program");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const QString input = folder + QStringLiteral("/tb.prn");
    QFile in(input);
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write("page one\n");
    in.close();
    const QString gate = folder + QStringLiteral("/gate");

    DesktopUi desktop;
    auto *window = new QWidget;
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    std::optional<ProgramOutcome> outcome;
    int calls = 0;
    ProgramStart start;
    start.program = QStringLiteral("/bin/sh");
    // Waits for the gate, a file the test makes once the window is gone.
    start.arguments = {QStringLiteral("-c"), QStringLiteral("while [ ! -e gate ]; do sleep 0.05; done; ") + script};
    start.workingFolder = folder;
    start.inputFile = input;
    QVERIFY(desktop.startProgram(start, [&](const ProgramOutcome &o) {
        outcome = o;
        ++calls;
    }));
    // The start returned while the program runs on, and the window closes meanwhile.
    QCOMPARE(calls, 0);
    const QPointer<QWidget> gone(window);
    window->close();
    delete window;
    QVERIFY(!gone);
    QTest::qWait(0);
    QCOMPARE(calls, 0);
    QFile open(gate);
    QVERIFY(open.open(QIODevice::WriteOnly));
    open.close();
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
    QTEST(outcome->exitCode, "exitCode");
    QTEST(outcome->output, "output");
}

void TestDesktopUi::programThatCannotStart()
{
    DesktopUi desktop;
    int calls = 0;
    ProgramStart start;
    start.program = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_TMP")) + QStringLiteral("/no-such-program");
    QVERIFY(!desktop.startProgram(start, [&](const ProgramOutcome &) { ++calls; }));
    QTest::qWait(0);
    QCOMPARE(calls, 0);
}

QTEST_MAIN(TestDesktopUi)
#include "tst_desktopui.moc"
