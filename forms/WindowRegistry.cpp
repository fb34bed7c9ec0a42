#include "WindowRegistry.h"
#include "ChildWindow.h"
#include "EntrySelection.h"
#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopedValueRollback>

namespace {

// The frame around a window in the work area. Handling the frame moves no
// caret: while the clerk presses the active window's title bar, or maximises
// and restores the window, the control with the focus keeps it, so a box
// keeps its caret and an open grid cell what was typed into it. The window
// brought forward again (Ctrl+Tab, its menu item, a press on its frame or on
// a caption in it) gives the focus back to the control the clerk was last
// in, whatever way he left the window and came into it since.
class WindowFrame : public QMdiSubWindow {
public:
    explicit WindowFrame(Qt::WindowFlags flags) : QMdiSubWindow(nullptr, flags)
    {
        // A press on another window's frame makes that window active, through
        // the focus; a press on the active one's leaves the focus where it is.
        connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
            setFocusPolicy(now & Qt::WindowActive ? Qt::NoFocus : Qt::StrongFocus);
        });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && now != this && now != widget() && isAncestorOf(now))
                m_last = now;
        });
        // Presses from another program are watched before the first one.
        watchFocusReturns();
        // Before the work area hands the focus on by its own rule.
        connect(this, &QMdiSubWindow::aboutToActivate, this, [this] {
            // A click from another program chose a control: in this window,
            // it is the one the clerk is in; in another window, that window
            // comes forward with it. A click on this frame chose no control.
            if (QWidget *chosen = controlChosenFromAway(window()); chosen && chosen != this) {
                if (!isAncestorOf(chosen))
                    return;
                if (chosen != widget())
                    m_last = chosen;
            }
            if (!holdsFocus())
                giveFocusBack();
        });
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QMdiSubWindow::focusInEvent(event);
        // A press on the frame takes no keys to it: the control the clerk was
        // last in takes the focus on, before the work area hands it on by its
        // own rule. (Moving or sizing the frame by the keys of its menu keeps it.)
        if (event->reason() == Qt::MouseFocusReason)
            giveFocusBack();
    }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::WindowStateChange)
            return QMdiSubWindow::event(event);
        // Qt hides the frame for a moment while it changes its state (and
        // sends it further changes of state on the way).
        QScopedValueRollback<bool> changing(m_changingState, true);
        return QMdiSubWindow::event(event);
    }

    // Hiding a frame hands the focus on to the next control; the hiding of a
    // change of state keeps it where it is.
    bool focusNextPrevChild(bool next) override { return m_changingState || QMdiSubWindow::focusNextPrevChild(next); }

private:
    bool holdsFocus() const
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus && focus != this && isAncestorOf(focus);
    }
    // The control the clerk was last in takes the focus again, if it still can.
    bool giveFocusBack()
    {
        if (!m_last || !m_last->isVisible() || !m_last->isEnabled() || m_last->focusPolicy() == Qt::NoFocus)
            return false;
        m_last->setFocus(Qt::OtherFocusReason);
        return true;
    }

    bool m_changingState = false;
    QPointer<QWidget> m_last;
};

} // namespace

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerWindow(const QString &name, Factory factory, Kind kind)
{
    m_factories.insert(name, Entry{std::move(factory), kind});
}

bool WindowRegistry::isRegistered(const QString &name) const
{
    return m_factories.contains(name);
}

QStringList WindowRegistry::registeredNames() const
{
    QStringList names = m_factories.keys();
    names.sort();
    return names;
}

WindowRegistry::Kind WindowRegistry::kind(const QString &name) const
{
    return m_factories.value(name).kind;
}

void WindowRegistry::setArea(QMdiArea *area)
{
    m_area = area;
}

QList<QWidget *> WindowRegistry::instances(const QString &name) const
{
    QList<QWidget *> live;
    for (const QPointer<QWidget> &w : m_loaded.value(name))
        if (w)
            live << w.data();
    return live;
}

QWidget *WindowRegistry::find(const QString &name) const
{
    const QList<QWidget *> live = instances(name);
    return live.isEmpty() ? nullptr : live.last();
}

QWidget *WindowRegistry::create(const QString &name)
{
    const auto f = m_factories.constFind(name);
    if (f == m_factories.constEnd())
        return nullptr;
    QWidget *w = f->factory();
    if (!w)
        return nullptr;
    w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (m_area) {
        const bool fixed = w->property(ChildWindow::kFixedFrameProperty).toBool();
        const Qt::WindowFlags flags = fixed ? Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                            : Qt::WindowFlags();
        auto *frame = new WindowFrame(flags);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWidget(w);
        QMdiSubWindow *sub = m_area->addSubWindow(frame);
        sub->setWindowTitle(w->windowTitle());
        sub->adjustSize();
        if (fixed)
            sub->setFixedSize(sub->size());
        sub->hide();
        QObject::connect(w, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    }
    QList<QPointer<QWidget>> &loaded = m_loaded[name];
    // Closed windows leave null pointers behind; drop them as the list grows.
    loaded.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
    loaded.append(w);
    return w;
}

QWidget *WindowRegistry::load(const QString &name)
{
    if (kind(name) == Kind::Single)
        if (QWidget *w = find(name))
            return w;
    return create(name);
}

QWidget *WindowRegistry::open(const QString &name)
{
    const bool fresh = kind(name) == Kind::Many || !find(name);
    QWidget *w = load(name);
    if (!w)
        return nullptr;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        sub->show();
        sub->raise();
        if (m_area)
            m_area->setActiveSubWindow(sub);
    } else {
        w->show();
        w->raise();
    }
    w->show();
    w->activateWindow();
    // A window brought back keeps the control the clerk left; a new one takes
    // the focus itself and passes it to its first control.
    // Showing a new subwindow already focused the first control of its focus
    // chain; the window's own focus order comes first, where it has one.
    if (!fresh && w->metaObject()->indexOfMethod("reopenedByName()") >= 0)
        QMetaObject::invokeMethod(w, "reopenedByName");
    QWidget *last = w->focusWidget();
    if (fresh || !last || last == w || !w->isAncestorOf(last)) {
        w->setFocus(Qt::OtherFocusReason);
        if (QApplication::focusWidget() != w || !last || last == w || !w->isAncestorOf(last))
            return w;
    }
    last->setFocus(Qt::OtherFocusReason);
    return w;
}

int WindowRegistry::loadedCount() const
{
    int n = 0;
    for (const auto &list : m_loaded)
        for (const auto &w : list)
            if (w)
                ++n;
    return n;
}

void WindowRegistry::unloadAll()
{
    for (auto &list : m_loaded) {
        for (auto &w : list) {
            if (!w)
                continue;
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                delete sub;
            else
                delete w.data();
        }
    }
    m_loaded.clear();
}
