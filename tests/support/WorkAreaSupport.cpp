/*
 * Supports GUI tests that open windows in an MDI work area. TestWorkArea owns a QMdiArea, shows it
 * at a fixed size and hands it to the window registry for as long as it lives. outOfSight walks
 * from a widget up through its parents to the area's viewport to tell whether a rectangle is shown
 * whole. settleLayout runs posted and pending events until a frame's geometry and its tables'
 * column widths repeat. TwoWindows builds a holder window with two subwindows, one of them a text
 * box, so that tests can move focus between windows.
 */
#include "WorkAreaSupport.h"
#include "ColumnFit.h"
#include "WindowRegistry.h"
#include <QCoreApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <QTableView>
#include <QVBoxLayout>

TestWorkArea::TestWorkArea(QSize size)
{
    m_area.resize(size);
    m_area.show();
    // While this object lives the registry opens its windows in m_area; the destructor sets the
    // registry back to null.
    WindowRegistry::instance().setArea(&m_area);
}

TestWorkArea::~TestWorkArea()
{
    WindowRegistry::instance().setArea(nullptr);
}

// Settled means two things: no ColumnFit among the window's descendants still has a fit pending,
// and the window is at least its layout's minimum size in both directions. A window with no layout
// counts as settled once no fit is pending.
bool TestWorkArea::settled(const QWidget *window)
{
    for (const ColumnFit *fit : window->findChildren<ColumnFit *>())
        if (fit->isPending())
            return false;
    const QLayout *layout = window->layout();
    return !layout
        || (window->width() >= layout->minimumSize().width() && window->height() >= layout->minimumSize().height());
}

QString TestWorkArea::outOfSight(const QWidget *w, const QRect &rect, const QString &name, Qt::Orientations along) const
{
    if (!w->isVisible())
        return name + QStringLiteral(" is hidden");
    // The rect is carried up the parent chain. At each level it is tested against that widget's
    // own rect, then moved by the widget's position into the parent's coordinates. For example, a
    // 50 x 20 rect at 0,0 of a child placed at 30,10 is tested as 30,10 (50 x 20) in the parent.
    QRect r = rect;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const QRect room = p->rect();
        const bool across = r.left() < room.left() || r.right() > room.right();
        const bool down = r.top() < room.top() || r.bottom() > room.bottom();
        if (((along & Qt::Horizontal) && across) || ((along & Qt::Vertical) && down))
            return QStringLiteral("%1 at %2,%3 (%4 x %5) is cut by %6 (%7 x %8)")
                .arg(name)
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName())
                .arg(p->width())
                .arg(p->height());
        // The viewport is the last widget tested. A rect that fits it is visible, and a chain that
        // ends without passing the viewport means w lies outside the area.
        if (p == m_area.viewport())
            return QString();
        r.translate(p->pos());
    }
    return name + QStringLiteral(" is not in the work area");
}

namespace {
// The places and widths that settleLayout waits to stand still.
QList<int> layoutState(QWidget *frame)
{
    QList<int> state;
    const auto add = [&state](const QRect &r) { state << r.x() << r.y() << r.width() << r.height(); };
    add(frame->geometry());
    // findChildren is recursive, so widgets on tab pages and in nested layouts count too. A widget
    // added or removed changes the list's length, and with it the comparison.
    for (QWidget *w : frame->findChildren<QWidget *>()) {
        add(w->geometry());
        if (auto *view = qobject_cast<QTableView *>(w))
            for (int c = 0; c < view->horizontalHeader()->count(); ++c)
                state << view->columnWidth(c);
    }
    return state;
}
} // namespace

bool settleLayout(QWidget *frame)
{
    QList<int> before = layoutState(frame);
    // A match is accepted only from round 1 onward, so at least two passes of events run and the
    // last two snapshots must be equal. After 100 rounds without a match the result is false.
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QList<int> now = layoutState(frame);
        if (now == before && round > 0)
            return true;
        before = now;
    }
    return false;
}

TwoWindows::TwoWindows(QMdiArea &area, QWidget *window, const QRect &windowAt, const QRect &otherAt)
    : m_holder(std::make_unique<QWidget>()), m_area(&area)
{
    // A window shown once and hidden again is not made active again on a
    // display without a window manager: the area gets a new one each time.
    auto *layout = new QVBoxLayout(m_holder.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_area);
    m_frame = m_area->addSubWindow(window);
    m_elsewhere = new QLineEdit(QStringLiteral("looked up"));
    m_elsewhere->setObjectName(QStringLiteral("elsewhere"));
    m_otherFrame = m_area->addSubWindow(m_elsewhere);
    // The holder is 100 pixels larger each way than the box enclosing both windows. For example,
    // windows at 0,0 (400 x 300) and 420,0 (200 x 100) unite to 620 x 300, which gives a 720 x 400
    // holder.
    m_holder->resize(windowAt.united(otherAt).size() + QSize(100, 100));
    m_holder->show();
    m_holder->activateWindow();
    // The constructor goes on whether or not the holder became active; tests read the outcome
    // through active().
    m_active = QTest::qWaitForWindowActive(m_holder.get());
    // The frames are placed only after the holder is shown, and m_frame is made the active
    // subwindow last so that it is the one in front.
    m_frame->setGeometry(windowAt);
    m_otherFrame->setGeometry(otherAt);
    m_area->setActiveSubWindow(m_frame);
}

TwoWindows::~TwoWindows()
{
    // Both frames go while the area still exists. QPointer reads null for a frame already deleted,
    // and deleting null does nothing. The area is then taken out of the holder, so destroying
    // m_holder after this body leaves the caller's area alive.
    delete m_frame.data();
    delete m_otherFrame.data();
    m_area->setParent(nullptr);
}
