#pragma once
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

// The main window's work area as the child windows open in it: on a
// 1366 x 768 desktop, less the desktop's top bar and the main window's own
// title bar and menu. While it lives the window registry opens its windows here.
class TestWorkArea {
public:
    explicit TestWorkArea(QSize size = QSize(1366, 700));
    ~TestWorkArea();
    TestWorkArea(const TestWorkArea &) = delete;
    TestWorkArea &operator=(const TestWorkArea &) = delete;

    QMdiArea &area() { return m_area; }
    // Whether the window's layout has settled: no grid waits to fit its
    // columns to their texts, and the window is as large as its layout needs
    // (or has given up the room it could spare).
    static bool settled(const QWidget *window);
    // Empty when `rect` of `w` (in w's own coordinates) is shown whole along
    // `along`: w is visible and no widget it lies in, up to the area, cuts
    // the rect (a grid cell scrolled away, a window past the area's edge);
    // else what cuts it.
    QString outOfSight(const QWidget *w, const QRect &rect, const QString &name,
                       Qt::Orientations along = Qt::Horizontal | Qt::Vertical) const;
    QString outOfSight(const QWidget *w, const QString &name,
                       Qt::Orientations along = Qt::Horizontal | Qt::Vertical) const
    {
        return outOfSight(w, w->rect(), name, along);
    }

private:
    QMdiArea m_area;
};

// Lets the window's layout and its grids' columns settle: runs the events it
// posted itself (a layout request, a fit of the columns) until the frame,
// every control and every column keep their place and width over a further
// round. False when they are still changing after a hundred rounds.
bool settleLayout(QWidget *frame);

class QLineEdit;

// Two windows in `area`, shown and active: `window` in front at `windowAt`,
// and beside it at `otherAt` a second window of one text box ("elsewhere").
// The area is made before, as the main window's work area is there before any
// window and any control of one (whatever watches the keys of the whole
// program since then sees them first). It lies in a window of this one's own
// while this lasts; the two frames go with it. The frame owns `window` once
// made: a test that owns `window` lets it go before this goes.
class TwoWindows {
public:
    TwoWindows(QMdiArea &area, QWidget *window, const QRect &windowAt, const QRect &otherAt);
    ~TwoWindows();
    TwoWindows(const TwoWindows &) = delete;
    TwoWindows &operator=(const TwoWindows &) = delete;

    QMdiArea &area() { return *m_area; }
    QMdiSubWindow *frame() const { return m_frame; }
    QMdiSubWindow *otherFrame() const { return m_otherFrame; }
    QLineEdit *elsewhere() const { return m_elsewhere; }
    // Whether the window holding the area became the active one.
    bool active() const { return m_active; }

private:
    std::unique_ptr<QWidget> m_holder;
    QMdiArea *m_area = nullptr;
    QPointer<QMdiSubWindow> m_frame;
    QPointer<QMdiSubWindow> m_otherFrame;
    QLineEdit *m_elsewhere = nullptr;
    bool m_active = false;
};
