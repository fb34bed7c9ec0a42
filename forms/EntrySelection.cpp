#include "EntrySelection.h"
#include "mdlVelmora.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QList>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// The focus leaves a control for its own menu or for another program's or
// dialog's window without another control of the same window taking it.
bool awayWithoutAnotherControl(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

// A frame of the work area that another window has just been brought over:
// it has given up being the active one, and its control's focus with it.
bool frameGivenUp(const QWidget *frame)
{
    return frame->windowType() == Qt::SubWindow && !(frame->windowState() & Qt::WindowActive);
}

// Watches every focus change of the program, before any control or window
// filter sees it: remembers, per window, the control the focus left for a
// menu or another window, and judges each focus-in once, so that every
// handler of the same event gets the same answer.
//
// It watches, too, the presses of the mouse on the program's windows while
// another program has the keyboard. Without a window manager the program
// becomes the active one only after the click has arrived (with one,
// before): the control the click gave the focus to is then the clerk's
// choice, reached as by a click within the program.
class FocusReturns : public QObject {
public:
    static FocusReturns &instance()
    {
        static FocusReturns *const watch = [] {
            auto *w = new FocusReturns;
            qApp->installEventFilter(w);
            // Once a control has the focus, the press's choice is made.
            connect(qApp, &QApplication::focusChanged, w, [w](QWidget *, QWidget *now) {
                if (now)
                    w->m_pressedFromAway = nullptr;
            });
            return w;
        }();
        return *watch;
    }

    // While the program is not yet active again after a press from away on
    // `window`: the control that takes the focus then, as the press left it
    // (the one clicked, or the one before where the press took no focus).
    // Else nothing.
    QWidget *chosenFromAway(const QWidget *window) const
    {
        return m_pressedFromAway && m_pressedFromAway == window ? m_pressedFromAway->focusWidget() : nullptr;
    }

    bool enters(const QFocusEvent *event) const
    {
        // An event that never passed the application (sent to a widget's
        // event() directly) comes from no menu or window this knows of.
        return event != m_judged || !m_cameBack;
    }

    void whenMovedOn(QWidget *control, std::function<void(Qt::FocusReason)> movedOn)
    {
        if (!m_movedOn.contains(control))
            connect(control, &QObject::destroyed, this, [this, control] { m_movedOn.remove(control); });
        m_movedOn[control].append(std::move(movedOn));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (!watched->isWidgetType())
            return false;
        // The second press of a double-click comes as a double-click alone.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            QWidget *window = static_cast<QWidget *>(watched)->window();
            if (!window->isActiveWindow())
                m_pressedFromAway = window;
            return false;
        }
        if (type != QEvent::FocusIn && type != QEvent::FocusOut)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        const auto *focus = static_cast<QFocusEvent *>(event);
        const Qt::FocusReason reason = focus->reason();
        const QWidget *window = windowFrameOf(w);
        if (type == QEvent::FocusOut) {
            if (focusLeavesForAnotherWindow(w, focus))
                m_leftFor.insert(window, {w, !awayWithoutAnotherControl(reason)});
            else if (m_leftFor.value(window).control == w)
                m_leftFor.remove(window);
            return false;
        }
        // The frame, or the window inside it, taking the focus on its way
        // back to a control is no control of the window the clerk went to.
        const Left left = m_leftFor.value(window);
        const bool onTheWay = w == window || w->parentWidget() == window;
        if (left.toFrame && left.control && w != left.control && onTheWay)
            return false;
        // Clicked from another program: whatever way the program's coming
        // forward hands the focus to the control, the clerk came by a click.
        const bool clicked = !onTheWay && chosenFromAway(w->window()) == w;
        // Focus handed to another control while the window lay under a
        // message comes in as the window's focus too, but to that control.
        m_leftFor.remove(window);
        m_judged = event;
        m_cameBack = left.control == w
                     && (awayWithoutAnotherControl(reason)
                         || (left.toFrame && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason
                             && reason != Qt::ShortcutFocusReason));
        // The clerk came back to the window in another of its controls, from
        // another window of the program or by a click from another program.
        // The handlers are copied: one of them may close the control for good.
        if ((left.toFrame || clicked) && left.control && left.control != w)
            for (const auto &movedOn : m_movedOn.value(left.control.data()))
                movedOn(clicked ? Qt::MouseFocusReason : reason);
        return false;
    }

private:
    FocusReturns() = default;
    struct Left {
        QPointer<QWidget> control;
        bool toFrame = false; // for another window of the program's own, not a menu, dialog or program
    };
    QHash<const QWidget *, Left> m_leftFor;
    QHash<const QWidget *, QList<std::function<void(Qt::FocusReason)>>> m_movedOn;
    const QEvent *m_judged = nullptr;
    bool m_cameBack = false;
    QPointer<QWidget> m_pressedFromAway;
};

// Selects its box's text each time the focus enters the box.
class SelectOnEntry : public QObject {
    Q_OBJECT
public:
    explicit SelectOnEntry(QLineEdit *box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::FocusIn)
            selectTextWhenEntered(m_box, static_cast<QFocusEvent *>(event));
        return false;
    }

private:
    QLineEdit *m_box;
};

} // namespace

QWidget *windowFrameOf(const QWidget *control)
{
    auto *frame = const_cast<QWidget *>(control);
    while (frame && frame->parentWidget() && !frame->isWindow() && frame->windowType() != Qt::SubWindow)
        frame = frame->parentWidget();
    return frame;
}

bool focusLeavesForAnotherWindow(const QWidget *control, const QFocusEvent *event)
{
    if (awayWithoutAnotherControl(event->reason()))
        return true;
    // The focus has already gone on when its control is told it left. A
    // window minimised is put aside as one brought behind another is: its
    // frame alone keeps the focus.
    const QWidget *frame = windowFrameOf(control);
    const bool minimised = frame->windowState() & Qt::WindowMinimized;
    if (const QWidget *now = QApplication::focusWidget())
        return now == frame ? minimised : !frame->isAncestorOf(now);
    return minimised || frameGivenUp(frame);
}

void whenMovedOnFrom(QWidget *control, std::function<void(Qt::FocusReason reason)> movedOn)
{
    if (control && movedOn)
        FocusReturns::instance().whenMovedOn(control, std::move(movedOn));
}

void watchFocusReturns()
{
    FocusReturns::instance();
}

QWidget *controlChosenFromAway(const QWidget *window)
{
    return FocusReturns::instance().chosenFromAway(window);
}

bool focusEnters(const QFocusEvent *event)
{
    return FocusReturns::instance().enters(event);
}

void selectTextWhenEntered(QLineEdit *box, const QFocusEvent *event)
{
    if (!box || !focusEnters(event))
        return;
    SelectAllText(box);
    // A click places its caret after the focus has arrived. Only a click:
    // a caret the program sets once it has moved the focus stays.
    if (event->reason() != Qt::MouseFocusReason)
        return;
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus())
            SelectAllText(box);
    });
}

void selectTextOnEntry(QLineEdit *box)
{
    if (!box || box->findChild<SelectOnEntry *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // Watching starts before the box can first lose the focus.
    watchFocusReturns();
    new SelectOnEntry(box);
}

#include "EntrySelection.moc"
