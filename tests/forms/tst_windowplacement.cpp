#include "ChildWindow.h"
#include "KeyboardSupport.h"
#include "WindowRegistry.h"
#include "WorkAreaSupport.h"
#include "mdlVelmora.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QAction>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

// A window of the kit with a design size and one control whose least size
// the test sets, then changes as a grid's widening columns would.
class PlacedWindow : public ChildWindow {
public:
    PlacedWindow(QSize design, QSize least, bool fixed) : m_design(design)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        grower = new QWidget(this);
        grower->setObjectName(QStringLiteral("Grower"));
        grower->setMinimumSize(least);
        layout->addWidget(grower, 1);
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("TxLast"));
        layout->addWidget(box);
        close = makeButton(QStringLiteral("CmClose"), QStringLiteral("Close"), this);
        // At the right edge, as a Close button stands: the last a wide window shows.
        layout->addWidget(close, 0, Qt::AlignRight);
        // Laid over the window by hand, outside the layout, as an editor over a cell.
        note = new QLabel(QStringLiteral("note"), this);
        note->setObjectName(QStringLiteral("LbNote"));
        note->setGeometry(kNoteAt);
        resize(sizeHint());
        if (fixed)
            setFixedFrame();
    }
    QSize sizeHint() const override { return m_design; }

    QWidget *grower = nullptr;
    QLineEdit *box = nullptr;
    QPushButton *close = nullptr;
    QLabel *note = nullptr;
    static constexpr QRect kNoteAt{QPoint(30, 20), QSize(60, 20)};

private:
    QSize m_design;
};

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensByTheRule_data();
    void opensByTheRule();
    void followsItsControls_data();
    void followsItsControls();
    void keepsTheClerksSize_data();
    void keepsTheClerksSize();
    void controlsOutsideTheLayoutScrollAlong();
    void keepsTheClerksSizeWhileScrolling();
    void aFitDuringADragIsNotTheClerks();
    void fitsAgainWhenRestored_data();
    void fitsAgainWhenRestored();
    void aMovedWindowStaysWhereItWasPut();
    void handlingTheFrameLeavesTheCaret_data();
    void handlingTheFrameLeavesTheCaret();
    void scrolledControlsStayTheWindows();

private:
    static void settle(QWidget *w) { QVERIFY(settleLayout(w->parentWidget())); }
    PlacedWindow *open(QSize design, QSize least, bool fixed);
    // The placed window at 400 x 300 in the middle, active, and another
    // window in the area's top left corner, their title bars clear of each other.
    void openActiveBesideAnother(PlacedWindow *&w, PlacedWindow *&other);
    QMdiSubWindow *frameOf(QWidget *w) { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }
    // The clerk drags the frame's lower right corner by `by`; `held` runs
    // before the button is let go.
    static void dragFrame(QMdiSubWindow *frame, QSize by, const std::function<void()> &held = {});
    void checkInsideArea(QWidget *w);

    std::unique_ptr<QMdiArea> m_area;
    QSize m_design, m_least;
    bool m_fixed = false;
};

namespace {
const QSize kArea(800, 600);

// Counts the focus-outs of a control while it lives.
class FocusOutCounter : public QObject {
public:
    FocusOutCounter(QWidget *control, int *count) : m_count(count) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            ++*m_count;
        return false;
    }

private:
    int *m_count;
};
const QString kName = QStringLiteral("frmPlaced");
const QString kOtherName = QStringLiteral("frmOther");
} // namespace

void TestWindowPlacement::init()
{
    m_area = std::make_unique<QMdiArea>();
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->resize(kArea);
    m_area->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
    QCOMPARE(m_area->viewport()->size(), kArea);
    setCenterArea([this] { return m_area ? m_area->viewport() : nullptr; });
    WindowRegistry::instance().setArea(m_area.get());
    WindowRegistry::instance().registerWindow(kName, [this] { return new PlacedWindow(m_design, m_least, m_fixed); });
    WindowRegistry::instance().registerWindow(kOtherName,
                                              [] { return new PlacedWindow(QSize(300, 200), QSize(50, 50), false); });
}

void TestWindowPlacement::cleanup()
{
    WindowRegistry::instance().unloadAll();
    WindowRegistry::instance().setArea(nullptr);
    setCenterArea({});
    m_area.reset();
}

PlacedWindow *TestWindowPlacement::open(QSize design, QSize least, bool fixed)
{
    m_design = design;
    m_least = least;
    m_fixed = fixed;
    return static_cast<PlacedWindow *>(WindowRegistry::instance().open(kName));
}

void TestWindowPlacement::openActiveBesideAnother(PlacedWindow *&w, PlacedWindow *&other)
{
    w = open(QSize(400, 300), QSize(100, 50), false);
    QVERIFY(w);
    settle(w);
    other = static_cast<PlacedWindow *>(WindowRegistry::instance().open(kOtherName));
    QVERIFY(other);
    frameOf(other)->move(0, 0);
    settle(other);
    // Subwindows are made active by a click only in the active window.
    m_area->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_area.get()));
    m_area->setActiveSubWindow(frameOf(w));
    QTRY_COMPARE(m_area->activeSubWindow(), frameOf(w));
}

void TestWindowPlacement::dragFrame(QMdiSubWindow *frame, QSize by, const std::function<void()> &held)
{
    const QPoint corner(frame->width() - 2, frame->height() - 2);
    const QPoint to = corner + QPoint(by.width(), by.height());
    // The frame knows its edge by the pointer coming over it.
    mouseMove(frame, corner - QPoint(1, 1));
    mouseMove(frame, corner);
    mousePress(frame, corner);
    // In two steps, as a hand drags.
    mouseMove(frame, corner + QPoint(by.width() / 2, by.height() / 2));
    mouseMove(frame, to);
    if (held)
        held();
    mouseRelease(frame, to);
}

void TestWindowPlacement::checkInsideArea(QWidget *w)
{
    const QRect frame = frameOf(w)->geometry();
    QVERIFY2(QRect(QPoint(), kArea).contains(frame),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside the area")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));
}

void TestWindowPlacement::opensByTheRule_data()
{
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QSize>("least"); // of the grower
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("scrolls");
    // Expected size of the window itself: -1 the area's room, -2 the layout's least.
    QTest::addColumn<QSize>("size");
    for (bool fixed : {false, true}) {
        const char *kind = fixed ? "fixed" : "resizable";
        QTest::addRow("%s, design fits", kind) << QSize(400, 300) << QSize(100, 50) << fixed << false << QSize(400, 300);
        QTest::addRow("%s, controls need more than the design", kind)
            << QSize(400, 300) << QSize(600, 400) << fixed << false << QSize(600, -2);
        QTest::addRow("%s, design larger than the area, controls fit", kind)
            << QSize(1200, 900) << QSize(300, 200) << fixed << false << QSize(-1, -1);
        QTest::addRow("%s, controls wider than the area", kind)
            << QSize(400, 300) << QSize(1000, 100) << fixed << true << QSize(-1, 300);
        QTest::addRow("%s, controls taller than the area", kind)
            << QSize(400, 300) << QSize(100, 900) << fixed << true << QSize(400, -1);
    }
}

// A window opens at its design size and at least at what its controls need,
// centred in the area and inside it; one whose controls need more than the
// area takes the area and scrolls, so its last button can still be reached.
void TestWindowPlacement::opensByTheRule()
{
    QFETCH(QSize, design);
    QFETCH(QSize, least);
    QFETCH(bool, fixed);
    QFETCH(bool, scrolls);
    QFETCH(QSize, size);
    PlacedWindow *w = open(design, least, fixed);
    QVERIFY(w);
    QMdiSubWindow *frame = frameOf(w);
    QVERIFY(frame);
    const QSize around = frame->size() - w->size();
    const QSize room = kArea - around;
    if (size.width() == -1)
        size.setWidth(room.width());
    if (size.height() == -1)
        size.setHeight(room.height());
    if (size.height() == -2) // what the layout needs, all controls at their least
        size.setHeight(w->minimumSizeHint().height());
    QCOMPARE(w->scrollsContents(), scrolls);
    QCOMPARE(w->size(), size);
    QCOMPARE(frame->pos(), QPoint((kArea.width() - frame->width()) / 2, (kArea.height() - frame->height()) / 2));
    checkInsideArea(w);
    QCOMPARE(frame->minimumSize() == frame->maximumSize(), fixed);
    if (scrolls) {
        auto *scroll = w->findChild<QScrollArea *>();
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(w->close);
        const QRect button(w->close->mapTo(scroll->viewport(), QPoint()), w->close->size());
        QVERIFY(scroll->viewport()->rect().contains(button));
        QCOMPARE(w->grower->size().expandedTo(least), w->grower->size());
    } else {
        QVERIFY(w->grower->width() >= least.width() && w->grower->height() >= least.height());
    }
}

void TestWindowPlacement::followsItsControls_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::newRow("resizable") << false;
    QTest::newRow("fixed") << true;
}

// When its controls come to need more room the window grows, staying inside
// the area; when they need less again it goes back to its design; when they
// need more than the area it scrolls.
void TestWindowPlacement::followsItsControls()
{
    QFETCH(bool, fixed);
    const QSize design(400, 300);
    PlacedWindow *w = open(design, QSize(100, 50), fixed);
    QVERIFY(w);
    QMdiSubWindow *frame = frameOf(w);
    QCOMPARE(w->size(), design);
    // Moved by the clerk near the right edge, where a wider window would not fit.
    frame->move(kArea.width() - frame->width() - 10, 20);

    w->grower->setMinimumWidth(700);
    QTRY_COMPARE(w->width(), 700);
    QCOMPARE(w->height(), design.height());
    checkInsideArea(w);
    QCOMPARE(frame->x(), kArea.width() - frame->width());
    QCOMPARE(frame->y(), 20);

    w->grower->setMinimumWidth(100);
    QTRY_COMPARE(w->size(), design);
    checkInsideArea(w);
    QVERIFY(!w->scrollsContents());

    w->grower->setMinimumWidth(1500);
    QTRY_VERIFY(w->scrollsContents());
    QTRY_COMPARE(frame->width(), kArea.width());
    checkInsideArea(w);
    QTRY_COMPARE(w->grower->width(), 1500);
}

void TestWindowPlacement::keepsTheClerksSize_data()
{
    QTest::addColumn<bool>("byKeys"); // else by dragging the frame's corner
    QTest::addColumn<QSize>("byHand"); // added to the frame's size
    QTest::newRow("dragged larger") << false << QSize(200, 100);
    QTest::newRow("dragged smaller") << false << QSize(-150, -60);
    // Size in the frame's menu, then the arrow keys and Enter.
    QTest::newRow("sized by the keys") << true << QSize(0, 0);
}

// A size the clerk gave the window's frame stands while its controls fit it,
// through any number of later changes of theirs (a record loaded, New
// emptying the boxes); controls needing more widen it, and it goes back to
// the clerk's size, not the design's, once they need less again.
void TestWindowPlacement::keepsTheClerksSize()
{
    QFETCH(bool, byKeys);
    QFETCH(QSize, byHand);
    PlacedWindow *w = open(QSize(400, 300), QSize(100, 50), false);
    QVERIFY(w);
    QMdiSubWindow *frame = frameOf(w);
    frame->move(0, 0);
    settle(w);
    if (byKeys) {
        QAction *size = nullptr;
        for (QAction *a : frame->systemMenu()->actions())
            if (a->text().remove(u'&') == u"Size")
                size = a;
        QVERIFY(size);
        size->trigger();
        for (int i = 0; i < 5; ++i)
            keyboardKey(frame, Qt::Key_Right);
        keyboardKey(frame, Qt::Key_Return);
        settle(w);
        byHand = QSize(w->width() - 400, 0);
        QVERIFY2(byHand.width() > 0, qPrintable(QString::number(w->width())));
    } else {
        dragFrame(frame, byHand);
    }
    settle(w);
    const QSize clerks = w->size();
    QCOMPARE(clerks, QSize(400, 300) + byHand);
    const auto change = [&](int leastWidth, const QString &text) {
        w->grower->setMinimumWidth(leastWidth);
        w->box->setText(text);
        settle(w);
    };
    change(150, QStringLiteral("SPOA/2025-26/INV/001187"));
    QCOMPARE(w->size(), clerks);
    change(120, QString());
    QCOMPARE(w->size(), clerks);
    change(clerks.width() + 50, QStringLiteral("INV/7"));
    QCOMPARE(w->size(), QSize(clerks.width() + 50, clerks.height()));
    checkInsideArea(w);
    change(100, QString());
    QCOMPARE(w->size(), clerks);
}

// Controls that come to need more while the clerk still holds the frame's
// edge widen the window, but that width is theirs, not his: once they need
// less again it goes back to the size he dragged it to.
void TestWindowPlacement::aFitDuringADragIsNotTheClerks()
{
    PlacedWindow *w = open(QSize(400, 300), QSize(100, 50), false);
    QVERIFY(w);
    QMdiSubWindow *frame = frameOf(w);
    frame->move(0, 0);
    settle(w);
    dragFrame(frame, QSize(50, 0), [&] {
        QCOMPARE(w->size(), QSize(450, 300));
        w->grower->setMinimumWidth(650);
        settle(w);
        QCOMPARE(w->width(), 650);
    });
    if (QTest::currentTestFailed())
        return;
    settle(w);
    w->grower->setMinimumWidth(100);
    settle(w);
    QCOMPARE(w->size(), QSize(450, 300));
}

// A window that scrolls its controls keeps the size the clerk gives it, also
// a smaller one: its scroll bars reach the rest.
void TestWindowPlacement::keepsTheClerksSizeWhileScrolling()
{
    PlacedWindow *w = open(QSize(400, 300), QSize(1500, 50), false);
    QVERIFY(w);
    QVERIFY(w->scrollsContents());
    QMdiSubWindow *frame = frameOf(w);
    settle(w);
    dragFrame(frame, QSize(500, 350) - frame->size());
    settle(w);
    QCOMPARE(frame->size(), QSize(500, 350));
    w->grower->setMinimumWidth(1600);
    w->box->setText(QStringLiteral("SPOA/2025-26/INV/001187"));
    settle(w);
    QCOMPARE(frame->size(), QSize(500, 350));
    checkInsideArea(w);
}

void TestWindowPlacement::fitsAgainWhenRestored_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("minimised"); // else maximised
    QTest::addColumn<bool>("menuFirst"); // the frame's menu opened and closed before
    QTest::newRow("resizable, maximised") << false << false << false;
    QTest::newRow("fixed, maximised") << true << false << false;
    QTest::newRow("resizable, minimised") << false << true << false;
    QTest::newRow("resizable, maximised, its menu opened first") << false << false << true;
}

// Controls that came to need more room while the window lay maximised or
// minimised get it once the window is restored; the size Qt gives back on
// the restore is not the clerk's, so once the controls need less again the
// window goes back to its design.
void TestWindowPlacement::fitsAgainWhenRestored()
{
    QFETCH(bool, fixed);
    QFETCH(bool, minimised);
    QFETCH(bool, menuFirst);
    PlacedWindow *w = open(QSize(400, 300), QSize(100, 50), fixed);
    QVERIFY(w);
    QMdiSubWindow *frame = frameOf(w);
    settle(w);
    // The clerk clicks the title bar first, pressing and letting go on the frame.
    mouseClick(frame, QPoint(60, w->y() / 2));
    if (menuFirst) {
        // A press on the frame's icon opens its menu, which takes the release.
        QMenu *menu = frame->systemMenu();
        const QPoint icon(w->x() + 8, w->y() / 2);
        // The frame knows its icon by the pointer coming over it.
        mouseMove(frame, icon + QPoint(1, 0));
        mouseMove(frame, icon);
        mousePress(frame, icon);
        QTRY_VERIFY(menu->isVisible());
        mouseRelease(frame, icon);
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
    }
    if (minimised)
        frame->showMinimized();
    else
        frame->showMaximized();
    QTRY_VERIFY(minimised ? frame->isMinimized() : frame->isMaximized());
    w->grower->setMinimumWidth(650);
    settle(w);
    frame->showNormal();
    QTRY_VERIFY(!frame->isMaximized() && !frame->isMinimized());
    settle(w);
    QCOMPARE(w->size(), QSize(650, 300));
    checkInsideArea(w);
    w->grower->setMinimumWidth(100);
    settle(w);
    QCOMPARE(w->size(), QSize(400, 300));
    checkInsideArea(w);
}

// A window the clerk moved partly past the area's edge stays there when
// another window is made active and back again, and when its controls are
// laid out anew at the same size or come to need less; a window that grows,
// and one restored from maximised, is brought inside.
void TestWindowPlacement::aMovedWindowStaysWhereItWasPut()
{
    PlacedWindow *w = nullptr;
    PlacedWindow *other = nullptr;
    openActiveBesideAnother(w, other);
    if (QTest::currentTestFailed())
        return;
    QMdiSubWindow *frame = frameOf(w);
    const QPoint put(kArea.width() - 150, kArea.height() - 100);
    frame->move(put);
    settle(w);
    QCOMPARE(frame->pos(), put);
    for (QMdiSubWindow *active : {frameOf(other), frame, frameOf(other)}) {
        // On its title bar, in the part inside the area, clear of its menu button.
        mouseClick(active, QPoint(60, active->widget()->y() / 2));
        QTRY_COMPARE(m_area->activeSubWindow(), active);
        settle(w);
        QCOMPARE(frame->pos(), put);
        QCOMPARE(w->size(), QSize(400, 300));
    }
    // Its controls laid out anew at the same size: it stays too.
    w->grower->setMinimumWidth(120);
    settle(w);
    QCOMPARE(w->size(), QSize(400, 300));
    QCOMPARE(frame->pos(), put);
    // Grown by its controls it comes inside; moved out again and shrunk, it stays.
    w->grower->setMinimumWidth(450);
    QTRY_COMPARE(w->width(), 450);
    settle(w);
    checkInsideArea(w);
    frame->move(put);
    w->grower->setMinimumWidth(100);
    QTRY_COMPARE(w->size(), QSize(400, 300));
    settle(w);
    QCOMPARE(frame->pos(), put);
    frame->showMaximized();
    QTRY_VERIFY(frame->isMaximized());
    frame->showNormal();
    QTRY_VERIFY(!frame->isMaximized());
    settle(w);
    checkInsideArea(w);
}

void TestWindowPlacement::handlingTheFrameLeavesTheCaret_data()
{
    QTest::addColumn<bool>("maximised"); // else its title bar pressed
    QTest::newRow("its title bar pressed") << false;
    QTest::newRow("maximised and restored") << true;
}

// The box with the caret keeps it, never losing the focus for a moment (an
// open grid cell would close and drop what was typed), while the clerk
// presses the active window's title bar or maximises and restores it. A press
// on another window's title bar still makes that window active.
void TestWindowPlacement::handlingTheFrameLeavesTheCaret()
{
    QFETCH(bool, maximised);
    PlacedWindow *w = nullptr;
    PlacedWindow *other = nullptr;
    openActiveBesideAnother(w, other);
    if (QTest::currentTestFailed())
        return;
    QMdiSubWindow *frame = frameOf(w);
    // Right of the other window, clear of the buttons at the right.
    const QPoint title(frame->width() - 150, w->y() / 2);
    w->box->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->box->hasFocus());
    w->box->setText(QStringLiteral("SPOA/2025"));
    w->box->setCursorPosition(4);

    int focusOuts = 0;
    FocusOutCounter counter(w->box, &focusOuts);
    if (maximised) {
        frame->showMaximized();
        QTRY_VERIFY(frame->isMaximized());
        settle(w);
        QVERIFY(w->box->hasFocus());
        frame->showNormal();
        QTRY_VERIFY(!frame->isMaximized());
    } else {
        mouseClick(frame, title);
    }
    settle(w);
    QVERIFY2(w->box->hasFocus(),
             qPrintable(QStringLiteral("the focus is in %1")
                            .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                             : QStringLiteral("nothing"))));
    QCOMPARE(focusOuts, 0);
    QCOMPARE(w->box->cursorPosition(), 4);
    QVERIFY(!w->box->hasSelectedText());

    // Another window's title bar makes it active and takes the focus; this
    // one's, pressed then, brings the clerk back to the box.
    mouseClick(frameOf(other), QPoint(60, other->y() / 2));
    QTRY_COMPARE(m_area->activeSubWindow(), frameOf(other));
    QTRY_VERIFY(other->isAncestorOf(QApplication::focusWidget()));
    mouseClick(frame, title);
    QTRY_COMPARE(m_area->activeSubWindow(), frame);
    QTRY_VERIFY(w->box->hasFocus());
    // So does a press on a control of another window that takes no focus itself.
    auto *bar = new QScrollBar(Qt::Horizontal, other);
    bar->setGeometry(10, other->height() - 30, 100, 16);
    bar->show();
    mouseClick(bar, QPoint(50, 8));
    QTRY_COMPARE(m_area->activeSubWindow(), frameOf(other));
}

// Controls laid over the window outside its layout go into the scroll area
// with the rest and scroll with them.
void TestWindowPlacement::controlsOutsideTheLayoutScrollAlong()
{
    PlacedWindow *w = open(QSize(400, 300), QSize(100, 50), false);
    QVERIFY(w);
    w->grower->setMinimumWidth(1500);
    QTRY_VERIFY(w->scrollsContents());
    settle(w);
    auto *scroll = w->findChild<QScrollArea *>();
    QVERIFY(scroll);
    QVERIFY(scroll->widget()->isAncestorOf(w->note));
    QVERIFY(w->note->isVisible());
    QCOMPARE(w->note->geometry(), PlacedWindow::kNoteAt);
    const QPoint before = w->note->mapTo(w, QPoint());
    scroll->horizontalScrollBar()->setValue(20);
    QCOMPARE(w->note->mapTo(w, QPoint()), before - QPoint(20, 0));
}

// The controls a scrolling window holds stay its own: found by name, in the
// tab order they had, the one with the focus keeping it.
void TestWindowPlacement::scrolledControlsStayTheWindows()
{
    PlacedWindow *w = open(QSize(400, 300), QSize(100, 50), false);
    QVERIFY(w);
    w->box->setFocus();
    QTRY_VERIFY(w->box->hasFocus());
    w->grower->setMinimumWidth(1500);
    QTRY_VERIFY(w->scrollsContents());
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("TxLast")), w->box);
    QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("CmClose")), w->close);
    QVERIFY(w->isAncestorOf(w->close));
    QTRY_VERIFY(w->box->hasFocus());
    QTRY_VERIFY(w->close->isVisible());
    QCOMPARE(w->box->nextInFocusChain(), static_cast<QWidget *>(w->close));

    // Tab goes on to the button at the far right, which comes into view, and
    // from there back to the first control, with no stop between.
    auto *scroll = w->findChild<QScrollArea *>();
    QVERIFY(scroll);
    const auto inView = [scroll](QWidget *c) {
        return scroll->viewport()->rect().contains(QRect(c->mapTo(scroll->viewport(), QPoint()), c->size()));
    };
    QVERIFY(!inView(w->close));
    keyboardKey(w->box, Qt::Key_Tab);
    QTRY_VERIFY(w->close->hasFocus());
    QTRY_VERIFY(inView(w->close));
    keyboardKey(w->close, Qt::Key_Tab);
    QTRY_VERIFY(w->box->hasFocus());
    // Enter in a box hands the focus on as the program does, not by Tab.
    scroll->horizontalScrollBar()->setValue(0);
    QVERIFY(!inView(w->close));
    w->close->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(inView(w->close));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
