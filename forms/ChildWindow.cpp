#include "ChildWindow.h"
#include "Database.h"
#include "EntrySelection.h"
#include "TextLimit.h"
#include "mdlVelmora.h"
#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

ChildWindow::ChildWindow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void ChildWindow::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowTitle(caption);
}

void ChildWindow::unload()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

QLabel *ChildWindow::makeTitleLabel(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton *ChildWindow::makeButton(const QString &objectName, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // Outside a dialog a button ignores Enter unless told otherwise.
    b->setAutoDefault(true);
    return b;
}

void ChildWindow::setFixedFrame()
{
    setFixedSize(size());
    setProperty(kFixedFrameProperty, true);
}

void ChildWindow::limitBoxes(const std::function<QHash<QString, int>()> &read)
{
    try {
        const QHash<QString, int> lengths = read();
        for (auto it = lengths.cbegin(); it != lengths.cend(); ++it)
            if (auto *box = findChild<QLineEdit *>(it.key()); box && it.value() > 0) {
                limitCharacters(box, it.value());
                if (it.value() <= kLongestCode)
                    widenToValue(box);
            }
    } catch (const DbError &) {
    }
}

void ChildWindow::setFocusOrder(const QList<QWidget *> &controls)
{
    m_focusOrder.clear();
    for (QWidget *w : controls)
        m_focusOrder << w;
}

void ChildWindow::setTabChain(const QList<QWidget *> &controls)
{
    for (qsizetype i = 1; i < controls.size(); ++i)
        setTabOrder(controls.at(i - 1), controls.at(i));
    setFocusOrder(controls);
}

void ChildWindow::returnToLastControl()
{
    m_returnToLast = true;
    watch(this);
}

void ChildWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Boxes made since the last showing are caught too.
    keepBoxesToOneLine(this);
    if (!m_design.isValid())
        fitToArea();
}

bool ChildWindow::event(QEvent *event)
{
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest && m_design.isValid())
        fitToArea();
    return done;
}

namespace {
// What the frame around a window adds to the window's own size.
QSize frameAround(const QWidget *frame)
{
    QMargins m = frame->contentsMargins();
    if (const QLayout *l = frame->layout())
        m += l->contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}
} // namespace

QSize ChildWindow::leastSize() const
{
    const QWidget *controls = m_scroll ? m_scroll->widget() : this;
    return controls->minimumSizeHint().expandedTo(QSize(0, 0));
}

void ChildWindow::fitToArea()
{
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!frame || m_fitting || frame->isMaximized() || frame->isMinimized())
        return;
    QScopedValueRollback<bool> fitting(m_fitting, true);
    const bool first = !m_design.isValid();
    if (first)
        m_design = sizeHint().expandedTo(QSize(0, 0));
    QWidget *area = centerArea();
    const QSize around = frameAround(frame);
    // Before the main window is on screen its area has no size worth keeping to.
    const QSize room = area && area->isVisible() ? area->size() - around : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize least = leastSize();
    if (!m_scroll && (least.width() > room.width() || least.height() > room.height()))
        scrollContents();
    if (m_scroll) {
        least = leastSize();
        // A scroll bar takes its room from the other direction.
        const int bar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        const bool across = least.width() > room.width();
        const bool down = least.height() > room.height();
        if (across)
            least.rheight() += bar;
        if (down)
            least.rwidth() += bar;
    }
    // The size to keep to: the design's, until the clerk sizes the frame to
    // one of his own (frameEvent); that one then stands through every later
    // fit, widened only while the controls need more.
    if (first) {
        m_wanted = m_design;
        // Restored from maximised or minimised, the window fits again; the
        // clerk's sizing of its frame is followed.
        frame->removeEventFilter(this);
        frame->installEventFilter(this);
        // The frame's menu, opened by a press on its icon, takes the release.
        if (QMenu *menu = frame->systemMenu())
            connect(menu, &QMenu::aboutToShow, this, [this] { m_clerkResizes = false; });
    }
    // A window that scrolls its controls takes the clerk's size as it is:
    // its scroll bars reach what lies outside.
    const QSize inner = (m_scroll && m_byHand ? m_wanted : m_wanted.expandedTo(least)).boundedTo(room);
    const QSize before = frame->size();
    if (property(kFixedFrameProperty).toBool()) {
        setFixedSize(inner);
        frame->setFixedSize(inner + around);
    } else {
        frame->resize(inner + around);
    }
    if (first)
        CenterForm(this);
    else if (frame->width() > before.width() || frame->height() > before.height())
        keepInsideArea();
}

// A window that grew, or came back from maximised or minimised, is moved as
// little as brings it inside the area; one that kept its size or shrank is
// left where the clerk put it, partly past the edge as may be.
void ChildWindow::keepInsideArea()
{
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    const QWidget *area = centerArea();
    if (!frame || !area || frame->isMaximized() || frame->isMinimized())
        return;
    const int x = std::max(0, std::min(frame->x(), area->width() - frame->width()));
    const int y = std::max(0, std::min(frame->y(), area->height() - frame->height()));
    frame->move(x, y);
}

// What the window's frame tells: a restore from maximised or minimised, after
// which the window fits again (not a change of the active window, which the
// frame tells as a change of state too), and the clerk dragging its edge.
// Only a size the clerk gives the frame is his, by dragging its edge or by
// the keys after Size in its menu (the frame then holds the mouse): the
// sizes Qt gives the frame by itself, on a restore among them, are not.
void ChildWindow::frameEvent(QWidget *frame, QEvent *event)
{
    if (!m_design.isValid())
        return;
    constexpr Qt::WindowStates away = Qt::WindowMaximized | Qt::WindowMinimized;
    switch (event->type()) {
    case QEvent::WindowStateChange:
        if ((static_cast<QWindowStateChangeEvent *>(event)->oldState() & away) && !(frame->windowState() & away))
            QTimer::singleShot(0, this, [this] {
                fitToArea();
                keepInsideArea();
            });
        break;
    case QEvent::MouseButtonPress:
        m_clerkResizes = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonRelease: m_clerkResizes = false; break;
    case QEvent::Resize:
        if ((m_clerkResizes || QWidget::mouseGrabber() == frame) && !m_fitting && !(frame->windowState() & away)) {
            m_wanted = static_cast<QResizeEvent *>(event)->size() - frameAround(frame);
            m_byHand = true;
        }
        break;
    default: break;
    }
}

// The controls move, layout and all, into a widget that a scroll area holds;
// they stay the window's descendants, in the same tab order and focus.
void ChildWindow::scrollContents()
{
    QLayout *own = layout();
    if (m_scroll || !own)
        return;
    // The control with the focus or, while the program is not the active one
    // (a lookup list just closed, say), the one that takes it when it is
    // again: moved, it would lose it, and the work area would give it to
    // another window.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (!focused)
        focused = window()->focusWidget();
    if (focused && !isAncestorOf(focused))
        focused = nullptr;
    auto *controls = new QWidget(this);
    controls->setObjectName(QStringLiteral("ChildWindowControls"));
    controls->hide();
    controls->setLayout(own);
    // Controls outside the layout (an editor laid over a cell, a note beside a box) go along.
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : children) {
        if (w == controls || w->isWindow())
            continue;
        const QRect at = w->geometry();
        w->setParent(controls);
        w->setGeometry(at);
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ChildWindowScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // Not a stop of its own in the tab order.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidget(controls);
    // A control that takes the focus, by Tab, Enter or the program, comes into view.
    connect(qApp, &QApplication::focusChanged, m_scroll, [this](QWidget *, QWidget *now) {
        if (now && m_scroll->widget()->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now);
    });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->show();
    controls->installEventFilter(this);
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}

void ChildWindow::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_returnToLast && m_lastControl && m_lastControl->isEnabled()) {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (const QPointer<QWidget> &w : std::as_const(m_focusOrder)) {
        if (w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void ChildWindow::takeKeysFirst(const QSet<int> &keys)
{
    m_keys = keys;
    watch(this);
}

void ChildWindow::enterMovesToNextField()
{
    m_enterMoves = true;
    watch(this);
}

void ChildWindow::enterMovesFocus(QWidget *from, QWidget *to, Qt::FocusReason reason)
{
    m_enterJumps.insert(from, EnterJump{to, reason});
    from->removeEventFilter(this);
    from->installEventFilter(this);
}

void ChildWindow::selectTextOnEntry()
{
    m_selectOnEntry = true;
    watch(this);
}

void ChildWindow::selectTextOnEntry(const QList<QWidget *> &boxes)
{
    for (QWidget *w : boxes) {
        m_selectBoxes << w;
        // A box not yet placed in the window is watched all the same.
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
    watch(this);
}

bool ChildWindow::formKeyDown(QKeyEvent *)
{
    return false;
}

void ChildWindow::watch(QWidget *w)
{
    w->removeEventFilter(this);
    w->installEventFilter(this);
    const auto children = w->findChildren<QWidget *>();
    for (QWidget *c : children) {
        c->removeEventFilter(this);
        c->installEventFilter(this);
    }
}

bool ChildWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A box's own right-click menu is made its child, yet it is a window of
    // its own: Escape there closes the menu, never this window.
    if (watched != this && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
        return QWidget::eventFilter(watched, event);
    if (watched == parentWidget()) {
        frameEvent(static_cast<QWidget *>(watched), event);
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::LayoutRequest:
        if (m_scroll && watched == m_scroll->widget() && m_design.isValid())
            fitToArea();
        break;
    case QEvent::ChildAdded: {
        auto *ce = static_cast<QChildEvent *>(event);
        // A control may arrive with controls of its own (a page put into a tab).
        if (ce->child()->isWidgetType())
            watch(static_cast<QWidget *>(ce->child()));
        break;
    }
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            const auto jump = m_enterJumps.constFind(watched);
            if (jump != m_enterJumps.cend() && jump->to) {
                jump->to->setFocus(jump->reason);
                return true;
            }
        }
        if (m_keys.contains(ke->key()) && formKeyDown(ke))
            return true;
        if (m_enterMoves && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
            && qobject_cast<QLineEdit *>(watched)) {
            focusNextChild();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (m_returnToLast && watched != this && watched->isWidgetType()
            && isAncestorOf(static_cast<QWidget *>(watched)))
            m_lastControl = static_cast<QWidget *>(watched);
        if (m_selectOnEntry || (watched->isWidgetType() && m_selectBoxes.contains(static_cast<QWidget *>(watched))))
            selectTextWhenEntered(qobject_cast<QLineEdit *>(watched), static_cast<QFocusEvent *>(event));
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
