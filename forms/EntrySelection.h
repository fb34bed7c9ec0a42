#pragma once
#include <QtCore/qnamespace.h>
#include <functional>

class QFocusEvent;
class QLineEdit;
class QWidget;

// Entering a box selects its whole text, so that the next key replaces it.
// Entering is the focus coming to the box from another control: Tab, Backtab,
// a click, a shortcut, the program moving the focus, or the box's window
// shown for the first time. The focus coming back to the box from its own
// right-click menu, a tooltip or a message box (any window over the box's own
// that is gone again) is no entry: the caret and the selection stay where the
// clerk left them, so the menu's Paste, Undo and Delete act there. Nor is the
// focus coming back to it, other than by Tab or a shortcut, when its window
// comes forward again in the work area (Ctrl+Tab, a click on the window, the
// menu item of a window already open), the program moving it there included.

// The window a control lies in, as the clerk sees it: its frame in the work
// area, or its own window.
QWidget *windowFrameOf(const QWidget *control);

// For a handler of a control's focus-out: whether the focus leaves it for a
// menu or for another window (a message box, another program, another
// window of the work area brought forward, or its own window minimised)
// rather than for another control of its own window. What the clerk left
// open in the control waits for him there.
bool focusLeavesForAnotherWindow(const QWidget *control, const QFocusEvent *event);

// Runs `movedOn` when the focus, having left `control` for another window of
// the program (not a menu, a message box or another program), comes back to
// that window in another of its controls: the clerk went on elsewhere in the
// window, and `control` ends what it held open as a focus-out would.
// `reason` is that control's focus-in reason. Every handler registered for
// the control runs, in the order registered.
void whenMovedOnFrom(QWidget *control, std::function<void(Qt::FocusReason reason)> movedOn);

// Starts the program's watch on the focus and on presses of the mouse, which
// the functions here read; each starts it too, but a window may need it
// before any of them is called.
void watchFocusReturns();

// While the program is not yet the active one again after a press of the
// mouse on `window` (a top-level window) from another program: the control
// the press gave the focus to, the clerk's choice (or, where the press took
// no focus, the window's control before). Else nothing. A control that
// takes the focus so was reached as by a click: what another control of its
// window held open waits no longer.
QWidget *controlChosenFromAway(const QWidget *window);

// Whether `event`, a focus-in that a control is receiving, brings the clerk
// into it from another control rather than back to it.
bool focusEnters(const QFocusEvent *event);

// For a handler of the box's focus-in: selects the whole text when the focus
// enters the box, and again once a click that brought it has placed its caret.
void selectTextWhenEntered(QLineEdit *box, const QFocusEvent *event);

// The box selects its whole text whenever it is entered, as above.
void selectTextOnEntry(QLineEdit *box);
