#pragma once
#include <QPoint>
#include <QString>
#include <QtCore/qnamespace.h>

class QWidget;

// Keys and clicks as a clerk sends them. On a real X display (the tests'
// own Xvfb, see velmora_real_display) they go through the X server, so a
// capital is a Shift press, the letter and the Shift release, exactly as a
// keyboard sends it; offscreen they are QTest's events. Before anything is
// sent on the real display, w's window is shown, exposed and made active, and
// when nothing in it has the focus, w gets it; Caps Lock is off at the start
// of each test function (and row). Each call returns once the application
// has handled what it sent.

// True when the tests run on a real X display (the xcb platform).
bool onRealDisplay();
// Types `text` into whatever has the focus in w's window, as a keyboard sends it: on a real display
// through the X server (XTest), a capital letter or a shifted sign as a Shift press, the key, the Shift release;
// offscreen through QTest::keyClicks. Returns once the keys have been delivered and handled.
void keyboardType(QWidget *w, const QString &text);
// One key with modifiers, pressed as a keyboard presses them (modifier keys down first, up last).
void keyboardKey(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The keypad's decimal key as a layout sends it: `sign` ',' as on a German
// layout (Qt's Key_Comma on the keypad), '.' as on an English one. On a real
// display the key's own keycode sends that keysym for this one press.
void keyboardKeypadDecimal(QWidget *w, QChar sign);
// A modifier key pressed and released alone (Shift, Control, Alt, Caps Lock).
void keyboardModifierAlone(QWidget *w, Qt::Key modifierKey);
// A click (press and release) of `button` at `pos` in w's coordinates, through the X server on a real display.
void mouseClick(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
// A right click that opens w's own menu: through the X server on a real
// display (never so soon after the one before that the two make a double
// click, which opens none); offscreen, where no platform turns the button
// into a menu, QTest's press and release and then the menu's event.
void contextClick(QWidget *w, QPoint pos);
// The press alone, or the release alone, of a click held down a while: what
// the press does is handled before the button comes up.
void mousePress(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void mouseRelease(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
// The pointer moved to `pos` in w's coordinates, the buttons held as they
// are (a drag begun by mousePress): through the X server on a real display.
void mouseMove(QWidget *w, QPoint pos);
// On a real display only: what lies under `from` in w dragged with the left
// button, through the X server, and dropped at `to` in target. Returns
// whether the target was offered the drag before the button was let go.
bool mouseDrag(QWidget *w, QPoint from, QWidget *target, QPoint to);
// On a real display only: a window of another program takes the keyboard
// focus (xinput::focusAnotherProgram), and none of this program's windows is
// active any more; false, with a warning, when the program stays active.
bool anotherProgramTakesTheFocus();
// On a real display only: a click as mouseClick sends it, while another
// program has the focus: w's window is not made active first, it becomes
// active by the click, as the desktop makes it (with or without a window
// manager). Returns once the window is active; false, with a warning, when
// it does not become so.
bool mouseClickFromAway(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
// On a real display only: the desktop gives the keyboard back to w's window,
// as its keys bring a program back, without a click. Returns once the
// window is active; false, with a warning, when it does not become so.
bool desktopGivesTheFocusBack(QWidget *w);
