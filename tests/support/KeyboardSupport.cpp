#include "KeyboardSupport.h"
#include "TestSupport.h"
#include "XServerInput.h"
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <utility>

namespace {

// The X event the xcb platform hands to native event filters for a changed
// property (xcb_property_notify_event_t).
struct XcbPropertyNotify {
    std::uint8_t responseType;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t window;
    std::uint32_t atom;
};
constexpr std::uint8_t kXcbPropertyNotify = 28;

// Sees the marker that follows what was sent come back from the X server:
// every key and click sent before it has then reached the application.
class MarkerWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const XcbPropertyNotify *>(message);
        // The top bit marks an event another client sent.
        if ((event->responseType & 0x7F) == kXcbPropertyNotify && event->atom == atom && event->window == window)
            seen = true;
        return false;
    }

    unsigned long atom = 0;
    unsigned long window = 0;
    bool seen = false;
};

// Waits until the application has handled everything sent to the X server
// so far, on behalf of w's window.
void waitUntilHandled(QWidget *w)
{
    static MarkerWatch *const watch = [] {
        auto *m = new MarkerWatch;
        m->atom = xinput::markerAtom();
        qApp->installNativeEventFilter(m);
        return m;
    }();
    static long count = 0;
    watch->window = w->window()->winId();
    watch->seen = false;
    xinput::mark(watch->window, watch->atom, ++count);
    if (!QTest::qWaitFor([] { return watch->seen; }, 10000))
        qFatal("The X server's events for %s did not arrive", qPrintable(w->window()->objectName()));
    // The keys reached the application before the marker: what they posted
    // in turn is delivered now.
    QCoreApplication::processEvents();
}

// Caps Lock is off at the start of each test function and row, whatever
// the one before left.
void startOfTest()
{
    static QString last;
    const QString current = QString::fromLatin1(QTest::currentTestFunction()) + u'/'
                            + QString::fromLatin1(QTest::currentDataTag());
    if (current == last)
        return;
    last = current;
    if (xinput::capsLockOn()) {
        const unsigned caps = xinput::keyForQtKey(Qt::Key_CapsLock).keycode;
        xinput::send({{caps, true}, {caps, false}});
    }
}

// On the real display: w's window shown, exposed and active, so that the X
// server sends the keys to it.
void readyForInput(QWidget *w)
{
    startOfTest();
    QWidget *window = w->window();
    if (!window->focusWidget() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus();
    if (!window->isVisible())
        window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("%s is not shown on the display", qPrintable(window->objectName()));
    if (QApplication::activeWindow() != window) {
        makeActive(window);
        if (QApplication::activeWindow() != window)
            qFatal("%s did not become the active window: keys would go elsewhere", qPrintable(window->objectName()));
    }
}

// Offscreen: the keys go to the widget that has the focus in w's window.
QWidget *focusIn(QWidget *w)
{
    QWidget *focus = w->window()->focusWidget();
    return focus ? focus : w;
}

void press(QList<xinput::Stroke> &strokes, unsigned keycode)
{
    strokes.append({keycode, true});
}

void release(QList<xinput::Stroke> &strokes, unsigned keycode)
{
    strokes.append({keycode, false});
}

} // namespace

bool onRealDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void keyboardType(QWidget *w, const QString &text)
{
    if (!onRealDisplay()) {
        QTest::keyClicks(focusIn(w), text);
        return;
    }
    readyForInput(w);
    const unsigned shift = xinput::keyForQtKey(Qt::Key_Shift).keycode;
    QList<xinput::Stroke> strokes;
    for (const char32_t c : text.toUcs4()) {
        const xinput::KeyOnKeymap key = xinput::keyForCharacter(c);
        if (key.shift)
            press(strokes, shift);
        press(strokes, key.keycode);
        release(strokes, key.keycode);
        if (key.shift)
            release(strokes, shift);
    }
    xinput::send(strokes);
    waitUntilHandled(w);
}

void keyboardKey(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!onRealDisplay()) {
        QTest::keyClick(focusIn(w), key, modifiers);
        return;
    }
    readyForInput(w);
    const xinput::KeyOnKeymap target = xinput::keyForQtKey(key);
    if (target.shift)
        modifiers |= Qt::ShiftModifier;
    QList<unsigned> held;
    for (const auto &[modifier, modifierKey] : {std::pair{Qt::ShiftModifier, Qt::Key_Shift},
                                                std::pair{Qt::ControlModifier, Qt::Key_Control},
                                                std::pair{Qt::AltModifier, Qt::Key_Alt},
                                                std::pair{Qt::MetaModifier, Qt::Key_Meta}})
        if (modifiers & modifier)
            held.append(xinput::keyForQtKey(modifierKey).keycode);
    QList<xinput::Stroke> strokes;
    for (const unsigned m : held)
        press(strokes, m);
    press(strokes, target.keycode);
    release(strokes, target.keycode);
    for (auto m = held.crbegin(); m != held.crend(); ++m)
        release(strokes, *m);
    xinput::send(strokes);
    waitUntilHandled(w);
}

void keyboardKeypadDecimal(QWidget *w, QChar sign)
{
    const bool comma = sign == u',';
    if (!onRealDisplay()) {
        QTest::keyClick(focusIn(w), comma ? Qt::Key_Comma : Qt::Key_Period, Qt::KeypadModifier);
        return;
    }
    readyForInput(w);
    // The application reads the changed keymap before the key, and the key
    // before the keymap is put back.
    const unsigned keycode = xinput::keypadDecimalKeycode();
    const QList<unsigned long> held = xinput::setKeypadDecimal(comma);
    waitUntilHandled(w);
    xinput::send({{keycode, true}, {keycode, false}});
    waitUntilHandled(w);
    xinput::restoreKeysyms(keycode, held);
    waitUntilHandled(w);
}

void keyboardModifierAlone(QWidget *w, Qt::Key modifierKey)
{
    if (!onRealDisplay()) {
        QWidget *target = focusIn(w);
        QTest::keyPress(target, modifierKey);
        QTest::keyRelease(target, modifierKey);
        return;
    }
    readyForInput(w);
    const unsigned keycode = xinput::keyForQtKey(modifierKey).keycode;
    xinput::send({{keycode, true}, {keycode, false}});
    waitUntilHandled(w);
}

namespace {
int x11Button(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton)
        return 2;
    return button == Qt::RightButton ? 3 : 1;
}

// Where `pos` of w lies on the X server's screen.
QPoint onScreen(QWidget *w, QPoint pos)
{
    return w->mapToGlobal(pos) * w->devicePixelRatio();
}

void pressOrRelease(QWidget *w, QPoint pos, Qt::MouseButton button, bool down)
{
    if (!onRealDisplay()) {
        if (down)
            QTest::mousePress(w, button, Qt::NoModifier, pos);
        else
            QTest::mouseRelease(w, button, Qt::NoModifier, pos);
        QCoreApplication::processEvents();
        return;
    }
    readyForInput(w);
    const QPoint global = onScreen(w, pos);
    xinput::pressButton(global.x(), global.y(), x11Button(button), down);
    waitUntilHandled(w);
}
} // namespace

void mouseClick(QWidget *w, QPoint pos, Qt::MouseButton button)
{
    if (!onRealDisplay()) {
        QTest::mouseClick(w, button, Qt::NoModifier, pos);
        return;
    }
    readyForInput(w);
    const QPoint global = onScreen(w, pos);
    xinput::click(global.x(), global.y(), x11Button(button));
    waitUntilHandled(w);
}

namespace {
// Waits until `window` is the active one, and what its activation posted in
// turn has run; false, with a warning naming `how`, when it does not become so.
bool becomesActive(QWidget *window, const char *how)
{
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000)) {
        qWarning("%s did not become active %s", qPrintable(window->objectName()), how);
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}
} // namespace

bool anotherProgramTakesTheFocus()
{
    if (!onRealDisplay())
        qFatal("Another program can take the focus on a real display only");
    xinput::focusAnotherProgram();
    if (QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, 5000))
        return true;
    qWarning("The program's window stayed active while another program took the focus");
    return false;
}

bool mouseClickFromAway(QWidget *w, QPoint pos, Qt::MouseButton button)
{
    if (!onRealDisplay())
        qFatal("A click from another program is sent on a real display only");
    startOfTest();
    const QPoint global = onScreen(w, pos);
    xinput::click(global.x(), global.y(), x11Button(button));
    waitUntilHandled(w);
    return becomesActive(w->window(), "by the click");
}

bool desktopGivesTheFocusBack(QWidget *w)
{
    if (!onRealDisplay())
        qFatal("The desktop gives the focus back on a real display only");
    xinput::focusWindow(w->window()->winId());
    return becomesActive(w->window(), "again");
}

void contextClick(QWidget *w, QPoint pos)
{
    if (!onRealDisplay()) {
        QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, pos);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
        QApplication::sendEvent(w, &event);
        return;
    }
    static QElapsedTimer sinceLast;
    if (sinceLast.isValid()
        && !QTest::qWaitFor([] { return sinceLast.elapsed() > QApplication::doubleClickInterval(); }))
        qFatal("The double-click interval did not pass");
    mouseClick(w, pos, Qt::RightButton);
    sinceLast.start();
}

void mousePress(QWidget *w, QPoint pos, Qt::MouseButton button)
{
    pressOrRelease(w, pos, button, true);
}

void mouseRelease(QWidget *w, QPoint pos, Qt::MouseButton button)
{
    pressOrRelease(w, pos, button, false);
}

void mouseMove(QWidget *w, QPoint pos)
{
    if (!onRealDisplay()) {
        QTest::mouseMove(w, pos);
        QCoreApplication::processEvents();
        return;
    }
    readyForInput(w);
    const QPoint global = onScreen(w, pos);
    xinput::movePointer(global.x(), global.y());
    waitUntilHandled(w);
}

bool mouseDrag(QWidget *w, QPoint from, QWidget *target, QPoint to)
{
    if (!onRealDisplay())
        qFatal("A drag goes through the X server: a real display only");
    readyForInput(w);
    // Once the drag has begun it runs an event loop of its own until the
    // button is let go: the pointer is led on from a timer, and let go once
    // the target has been offered the drag.
    struct Offered : QObject {
        bool seen = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove)
                seen = true;
            return false;
        }
    } offered;
    target->installEventFilter(&offered);
    const QPoint start = onScreen(w, from);
    const QPoint end = onScreen(target, to);
    xinput::pressButton(start.x(), start.y(), 1, true);
    QTimer step;
    int steps = 0;
    constexpr int kSteps = 10;
    QObject::connect(&step, &QTimer::timeout, &step, [&] {
        if (steps >= kSteps && offered.seen) {
            xinput::pressButton(end.x(), end.y(), 1, false);
            step.stop();
            return;
        }
        steps = std::min(steps + 1, kSteps);
        const QPoint at = start + (end - start) * steps / kSteps;
        xinput::movePointer(at.x(), at.y());
    });
    step.start(20);
    const bool dropped = QTest::qWaitFor([&] { return !step.isActive(); }, 10000);
    if (!dropped)
        xinput::pressButton(end.x(), end.y(), 1, false);
    waitUntilHandled(w);
    target->removeEventFilter(&offered);
    return dropped;
}
