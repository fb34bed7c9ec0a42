#include "EntrySelection.h"
#include "mdlVelmora.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// The focus leaves a control for its own menu or for another window without
// another control of the same window taking it.
bool awayWithoutAnotherControl(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

// Watches every focus change of the program, before any control or window
// filter sees it: remembers, per window, the control the focus left for a
// menu or another window, and judges each focus-in once, so that every
// handler of the same event gets the same answer.
class FocusReturns : public QObject {
public:
    static FocusReturns &instance()
    {
        static FocusReturns *const watch = [] {
            auto *w = new FocusReturns;
            qApp->installEventFilter(w);
            return w;
        }();
        return *watch;
    }

    bool enters(const QFocusEvent *event) const
    {
        // An event that never passed the application (sent to a widget's
        // event() directly) comes from no menu or window this knows of.
        return event != m_judged || !m_cameBack;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const QWidget *window = w->window();
        if (type == QEvent::FocusOut) {
            if (awayWithoutAnotherControl(reason))
                m_leftFor.insert(window, w);
            else if (m_leftFor.value(window) == w)
                m_leftFor.remove(window);
            return false;
        }
        // Focus handed to another control while the window lay under a
        // message comes in as the window's focus too, but to that control.
        m_judged = event;
        m_cameBack = awayWithoutAnotherControl(reason) && m_leftFor.value(window) == w;
        m_leftFor.remove(window);
        return false;
    }

private:
    FocusReturns() = default;
    QHash<const QWidget *, QPointer<QWidget>> m_leftFor;
    const QEvent *m_judged = nullptr;
    bool m_cameBack = false;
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
    FocusReturns::instance();
    new SelectOnEntry(box);
}

#include "EntrySelection.moc"
