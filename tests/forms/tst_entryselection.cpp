#include "ChildWindow.h"
#include "DateBox.h"
#include "Desktop.h"
#include "KeyboardSupport.h"
#include "TestSupport.h"
#include "Ui.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

// Entering a box selects its whole text; the focus coming back to it from its
// own menu or a message box leaves the caret and the selection the clerk made, so that the menu's Paste, Delete and Undo act there. On a real
// display the clicks and keys go through the X server, the right click and the
// menu's entries included.
namespace {
// Where the caret is drawn.
QPoint caretAt(const QLineEdit *editor)
{
    return editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}
} // namespace

class TestEntrySelection : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void enteringSelectsTheWholeText_data();
    void enteringSelectsTheWholeText();
    void comingBackKeepsTheCaret_data();
    void comingBackKeepsTheCaret();
    void theMenuActsAtTheCaret_data();
    void theMenuActsAtTheCaret();

private:
    // The box named "text" or "date", and where its text is edited.
    QWidget *boxOf(const QString &box) const;
    QLineEdit *editorOf(const QString &box) const;
    // Clicks the right button at `at` in the editor and waits for its menu.
    QMenu *rightClick(QLineEdit *editor, QPoint at);
    // Chooses the entry of the open menu whose caption begins with `caption`,
    // by the arrow keys and Enter, as a clerk at the keyboard does.
    void choose(QMenu *menu, QLineEdit *editor, const QString &caption);
    // The next message is a real one, as the desktop shows it; once it is
    // shown, `meanwhile` runs and the clerk answers it with Enter.
    void answerTheMessage(const std::function<void()> &meanwhile);

    class Window;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<ScopedScriptedUi> m_scripted;
    std::unique_ptr<DesktopUi> m_desktop;
};

// A window of the kit whose every text box selects its text on entry, with a
// date box and a box to come from.
class TestEntrySelection::Window : public ChildWindow {
public:
    Window()
    {
        setObjectName(QStringLiteral("frmProbe"));
        auto *layout = new QVBoxLayout(this);
        before = new QLineEdit(QStringLiteral("from here"), this);
        before->setObjectName(QStringLiteral("TxBefore"));
        auto *label = new QLabel(QStringLiteral("&Narration"), this);
        narration = new QLineEdit(this);
        narration->setObjectName(QStringLiteral("TxNarration"));
        label->setBuddy(narration);
        date = new DateBox(QStringLiteral("DtInvoice"), this);
        for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(label),
                           static_cast<QWidget *>(narration), static_cast<QWidget *>(date)})
            layout->addWidget(w);
        setTabChain({before, narration, date});
        selectTextOnEntry();
        resize(360, 160);
    }
    QLineEdit *before = nullptr;
    QLineEdit *narration = nullptr;
    DateBox *date = nullptr;
};

void TestEntrySelection::init()
{
    m_scripted = std::make_unique<ScopedScriptedUi>();
    m_window = std::make_unique<Window>();
    m_window->show();
    makeActive(m_window.get());
    m_window->before->setFocus(Qt::TabFocusReason);
    m_window->narration->setText(QStringLiteral("toner"));
    m_window->date->setDate(QDate(2025, 6, 30));
}

void TestEntrySelection::cleanup()
{
    setUi(nullptr);
    m_desktop.reset();
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    m_window.reset();
    m_scripted.reset();
}

QWidget *TestEntrySelection::boxOf(const QString &box) const
{
    return box == u"date" ? static_cast<QWidget *>(m_window->date) : m_window->narration;
}

QLineEdit *TestEntrySelection::editorOf(const QString &box) const
{
    return box == u"date" ? m_window->date->findChild<QLineEdit *>() : m_window->narration;
}

QMenu *TestEntrySelection::rightClick(QLineEdit *editor, QPoint at)
{
    contextClick(editor, at);
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }))
        return nullptr;
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void TestEntrySelection::choose(QMenu *menu, QLineEdit *editor, const QString &caption)
{
    QAction *entry = nullptr;
    for (QAction *a : menu->actions())
        if (!a->isSeparator() && a->text().remove(u'&').startsWith(caption))
            entry = a;
    QVERIFY2(entry, qPrintable(caption));
    QVERIFY2(entry->isEnabled(), qPrintable(caption + " is not offered"));
    // The keys reach the menu: on a real display it holds the keyboard.
    const auto key = [&](Qt::Key k) {
        if (onRealDisplay())
            keyboardKey(editor, k);
        else
            QTest::keyClick(menu, k);
    };
    for (int i = 0; i < menu->actions().size() && menu->activeAction() != entry; ++i)
        key(Qt::Key_Down);
    QCOMPARE(menu->activeAction(), entry);
    const QPointer<QMenu> open(menu); // it goes once closed
    key(Qt::Key_Return);
    QTRY_VERIFY(!open || !open->isVisible());
}

void TestEntrySelection::answerTheMessage(const std::function<void()> &meanwhile)
{
    m_desktop = std::make_unique<DesktopUi>();
    setUi(m_desktop.get());
    QTimer::singleShot(0, this, [this, meanwhile] {
        QVERIFY(QTest::qWaitFor([] {
            return QApplication::activeModalWidget() && QApplication::activeWindow() == QApplication::activeModalWidget();
        }));
        meanwhile();
        QWidget *message = QApplication::activeModalWidget();
        if (onRealDisplay())
            keyboardKey(message, Qt::Key_Return);
        else
            QTest::keyClick(message, Qt::Key_Return);
        setUi(&m_scripted->ui);
    });
}

void TestEntrySelection::enteringSelectsTheWholeText_data()
{
    QTest::addColumn<QString>("box"); // "text" or "date"
    QTest::addColumn<QString>("way");
    for (const char *box : {"text", "date"}) {
        for (const char *way : {"Tab", "Backtab", "a click", "the program", "the program, under a message box"})
            QTest::newRow(qPrintable(QStringLiteral("%1 box, %2").arg(box, way))) << box << way;
    }
    QTest::newRow("text box, its label's shortcut") << "text" << "shortcut";
}

void TestEntrySelection::enteringSelectsTheWholeText()
{
    QFETCH(QString, box);
    QFETCH(QString, way);
    QLineEdit *editor = editorOf(box);
    QWidget *target = boxOf(box);
    // The clerk was in the box before, left the caret in it, and went on.
    target->setFocus(Qt::TabFocusReason);
    editor->setCursorPosition(2);
    m_window->before->setFocus(Qt::TabFocusReason);
    if (way == u"Tab" || way == u"Backtab") {
        const Qt::Key key = way == u"Tab" ? Qt::Key_Tab : Qt::Key_Backtab;
        for (int i = 0; i < 3 && !target->hasFocus(); ++i)
            keyboardKey(m_window.get(), key);
    } else if (way == u"a click") {
        QTest::qWait(QApplication::doubleClickInterval() + 50); // no double click with one before
        mouseClick(editor, QPoint(editor->width() / 3, editor->height() / 2));
    } else if (way == u"shortcut") {
        keyboardKey(m_window.get(), Qt::Key_N, Qt::AltModifier);
    } else if (way == u"the program, under a message box") {
        // The focus is handed on while a message lies over the window.
        answerTheMessage([target] { target->setFocus(Qt::OtherFocusReason); });
        MsgBox(QStringLiteral("Saved.   "));
        QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
    } else {
        target->setFocus(Qt::OtherFocusReason);
    }
    QVERIFY(target->hasFocus());
    QTRY_COMPARE(editor->selectedText(), editor->text());
}

void TestEntrySelection::comingBackKeepsTheCaret_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("from"); // what lay over the box and went
    for (const char *box : {"text", "date"}) {
        for (const char *from : {"its menu", "a message box"})
            QTest::newRow(qPrintable(QStringLiteral("%1 box, %2").arg(box, from))) << box << from;
    }
}

void TestEntrySelection::comingBackKeepsTheCaret()
{
    QFETCH(QString, box);
    QFETCH(QString, from);
    QLineEdit *editor = editorOf(box);
    QWidget *target = boxOf(box);
    target->setFocus(Qt::TabFocusReason);
    editor->setSelection(1, 2);
    const QString selected = editor->selectedText();
    if (from == u"its menu") {
        const QPointer<QMenu> menu = rightClick(editor, caretAt(editor));
        QVERIFY(menu);
        if (onRealDisplay())
            keyboardKey(editor, Qt::Key_Escape);
        else
            QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu || !menu->isVisible());
    } else {
        answerTheMessage([] {});
        MsgBox(QStringLiteral("Saved.   "));
        QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
    }
    QTRY_VERIFY(target->hasFocus());
    QCOMPARE(editor->selectedText(), selected);
    QCOMPARE(editor->selectionStart(), 1);
}

void TestEntrySelection::theMenuActsAtTheCaret_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");    // into the box after entering it; "|" the caret, "[...]" a selection
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("entry");    // of the box's menu
    QTest::addColumn<QString>("expected"); // the box's text afterwards
    QTest::addColumn<QDate>("taken");      // by Enter, in a date box

    QTest::newRow("text box: Paste at the end") << "text" << "toner|" << " urgent" << "Paste" << "toner urgent" << QDate();
    QTest::newRow("text box: Paste over the selection")
        << "text" << "toner [red] ink" << "black" << "Paste" << "toner black ink" << QDate();
    QTest::newRow("text box: Delete the selection") << "text" << "toner [urgent]" << "" << "Delete" << "toner " << QDate();
    QTest::newRow("text box: Undo the typing") << "text" << "toner| urgent" << "" << "Undo" << "toner" << QDate();
    QTest::newRow("date box: Paste the year at the caret")
        << "date" << "31jul|" << "2025" << "Paste" << "31jul2025" << QDate(2025, 7, 31);
    QTest::newRow("date box: Delete a wrong digit")
        << "date" << "31jul202[6]5" << "" << "Delete" << "31jul2025" << QDate(2025, 7, 31);
    QTest::newRow("date box: Undo the typing") << "date" << "31jul|2025" << "" << "Undo" << "30-Jun-2025"
                                               << QDate(2025, 6, 30);
}

void TestEntrySelection::theMenuActsAtTheCaret()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, clipboard);
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    QFETCH(QDate, taken);
    QLineEdit *editor = editorOf(box);
    QWidget *target = boxOf(box);
    // In a text box the clerk goes on after what the box holds; in a date box
    // types over it. The marks say where the caret and selection are left.
    target->setFocus(Qt::TabFocusReason);
    QString text = typed;
    text.remove(u'|').remove(u'[').remove(u']');
    if (box == u"text") {
        keyboardKey(m_window.get(), Qt::Key_End);
        keyboardType(m_window.get(), text.mid(editor->text().size()));
    } else {
        keyboardType(m_window.get(), text);
    }
    QCOMPARE(editor->text(), text);
    const qsizetype caret = typed.indexOf(u'|');
    const qsizetype from = typed.indexOf(u'[');
    const int back = int(text.size() - (caret >= 0 ? caret : typed.indexOf(u']') - 1));
    for (int i = 0; i < back; ++i)
        keyboardKey(m_window.get(), Qt::Key_Left);
    if (from >= 0) {
        for (qsizetype i = from; i < typed.indexOf(u']') - 1; ++i)
            keyboardKey(m_window.get(), Qt::Key_Left, Qt::ShiftModifier);
    }
    QGuiApplication::clipboard()->setText(clipboard);

    QMenu *menu = rightClick(editor, caretAt(editor));
    QVERIFY(menu);
    choose(menu, editor, entry);
    QTRY_COMPARE(editor->text(), expected);
    QVERIFY(target->hasFocus());
    if (taken.isValid()) {
        keyboardKey(m_window.get(), Qt::Key_Return);
        QCOMPARE(m_window->date->date(), taken);
    }
    QCOMPARE(m_scripted->ui.texts(), QStringList());
}

QTEST_MAIN(TestEntrySelection)
#include "tst_entryselection.moc"
