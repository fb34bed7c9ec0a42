#include "KeyboardSupport.h"
#include "Ui.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The test support itself: keys and clicks arrive as a keyboard and a mouse
// send them, and a message box nobody scripted ends the test program at once.
struct SeenKey {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
};

class TestHarness : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typesAsAKeyboardDoes();
    void aModifierAloneTypesNothing_data();
    void aModifierAloneTypesNothing();
    void aKeyWithModifiers();
    void aClickLandsWhereAsked_data();
    void aClickLandsWhereAsked();
    void anUnscriptedMessageEndsTheTestAtOnce();

private:
    QWidget *m_window = nullptr;
    QLineEdit *m_box = nullptr;
    QPushButton *m_button = nullptr;
    QList<SeenKey> m_keys;
};

namespace {
// What a test program started with it does instead of its tests.
const char *const kShowAMessage = "--show-an-unscripted-message";

// Records the key presses and releases a widget receives.
class KeyRecorder : public QObject {
public:
    explicit KeyRecorder(QList<SeenKey> &keys, QObject *parent) : QObject(parent), m_keys(keys) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            m_keys.append({event->type(), static_cast<QKeyEvent *>(event)->key(),
                           static_cast<QKeyEvent *>(event)->modifiers(),
                           static_cast<QKeyEvent *>(event)->isAutoRepeat()});
        return false;
    }

private:
    QList<SeenKey> &m_keys;
};

// The keys pressed, by name, "+" before one pressed while Shift was down.
QStringList presses(const QList<SeenKey> &keys)
{
    QStringList names;
    for (const SeenKey &k : keys)
        if (k.type == QEvent::KeyPress)
            names << (k.modifiers & Qt::ShiftModifier ? QStringLiteral("+") : QString()) + QKeySequence(k.key).toString();
    return names;
}
} // namespace

void TestHarness::init()
{
    m_window = new QWidget;
    m_window->setObjectName(QStringLiteral("harness"));
    auto *layout = new QVBoxLayout(m_window);
    m_box = new QLineEdit(m_window);
    m_button = new QPushButton(QStringLiteral("Show"), m_window);
    layout->addWidget(m_box);
    layout->addWidget(m_button);
    m_keys.clear();
    m_box->installEventFilter(new KeyRecorder(m_keys, m_box));
    m_box->setFocus();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestHarness::cleanup()
{
    delete m_window;
}

void TestHarness::typesAsAKeyboardDoes()
{
    keyboardType(m_box, QStringLiteral("Ab1-C"));
    QCOMPARE(m_box->text(), QStringLiteral("Ab1-C"));
    if (onRealDisplay()) {
        // A key press of its own for Shift, before the letter.
        const QStringList expected{"+Shift", "+A", "B", "1", "-", "+Shift", "+C"};
        QCOMPARE(presses(m_keys), expected);
    } else {
        // QTest's capital is one key press, without any Shift.
        const QStringList expected{"A", "B", "1", "-", "C"};
        QCOMPARE(presses(m_keys), expected);
    }
    // A key typed twice is typed twice, not held down.
    keyboardType(m_box, QStringLiteral("oo"));
    QCOMPARE(m_box->text(), QStringLiteral("Ab1-Coo"));
    for (const SeenKey &k : std::as_const(m_keys))
        QVERIFY(!k.autoRepeat);
}

void TestHarness::aModifierAloneTypesNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    // Caps Lock first: the rows after it start with Caps Lock off again.
    QTest::newRow("Caps Lock") << Qt::Key_CapsLock;
    QTest::newRow("Shift") << Qt::Key_Shift;
    QTest::newRow("Control") << Qt::Key_Control;
    QTest::newRow("Alt") << Qt::Key_Alt;
}

void TestHarness::aModifierAloneTypesNothing()
{
    QFETCH(Qt::Key, key);
    keyboardType(m_box, QStringLiteral("ab"));
    keyboardModifierAlone(m_box, key);
    QCOMPARE(m_box->text(), QStringLiteral("ab"));
    // It reached the box, pressed and released.
    QVERIFY(m_keys.size() >= 2);
    QCOMPARE(m_keys.at(m_keys.size() - 2).type, QEvent::KeyPress);
    QCOMPARE(m_keys.at(m_keys.size() - 2).key, int(key));
    QCOMPARE(m_keys.last().type, QEvent::KeyRelease);
    QCOMPARE(m_keys.last().key, int(key));
}

void TestHarness::aKeyWithModifiers()
{
    keyboardType(m_box, QStringLiteral("abc def"));
    keyboardKey(m_box, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_box->selectedText(), QStringLiteral("def"));
    keyboardKey(m_box, Qt::Key_Exclam);
    QCOMPARE(m_box->text(), QStringLiteral("abc !"));
    keyboardKey(m_box, Qt::Key_A, Qt::ControlModifier);
    keyboardKey(m_box, Qt::Key_Backspace);
    QCOMPARE(m_box->text(), QString());
}

void TestHarness::aClickLandsWhereAsked_data()
{
    QTest::addColumn<int>("letters"); // the caret's place, in letters of "abcdef" from the left
    QTest::newRow("before the first") << 0;
    QTest::newRow("in the middle") << 3;
    QTest::newRow("after the last") << 6;
}

void TestHarness::aClickLandsWhereAsked()
{
    QFETCH(int, letters);
    QSignalSpy clicked(m_button, &QPushButton::clicked);
    m_box->setText(QStringLiteral("abcdef"));
    mouseClick(m_button, m_button->rect().center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(QApplication::focusWidget(), m_button);
    // A click between two letters puts the caret there.
    m_box->setCursorPosition(letters);
    const QRect caret = m_box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    m_box->setCursorPosition(letters == 3 ? 0 : 3);
    mouseClick(m_box, QPoint(caret.center().x(), m_box->height() / 2));
    QCOMPARE(QApplication::focusWidget(), m_box);
    QCOMPARE(m_box->cursorPosition(), letters);
}

void TestHarness::anUnscriptedMessageEndsTheTestAtOnce()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kShowAMessage)});
    QVERIFY(child.waitForFinished(20000));
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    const QString said = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(said.contains(u"\"Save the changes?\""), qPrintable(said));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && QByteArrayView(argv[1]) == kShowAMessage) {
        MsgBox(QStringLiteral("Save the changes?"), MsgButtons::YesNo, MsgIcon::Question);
        return 0;
    }
    TestHarness test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_harness.moc"
