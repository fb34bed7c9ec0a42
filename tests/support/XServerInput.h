#pragma once
#include <QList>
#include <QtCore/qnamespace.h>

// The X server's own keyboard and pointer, driven through its XTest
// extension on a connection of the tests' own (DISPLAY). Keys are the X
// server's keycodes under the keymap it holds; nothing here knows widgets.
namespace xinput {

struct Stroke {
    unsigned keycode = 0;
    bool press = true;
};

// The keycode that types `c`, and whether Shift goes with it; fails the
// program for a character the keymap cannot type.
struct KeyOnKeymap {
    unsigned keycode = 0;
    bool shift = false;
};
KeyOnKeymap keyForCharacter(char32_t c);
// The keycode of a key as Qt names it (a letter is its unshifted key); Shift
// is set when the key's sign lies on the Shift level (Key_Exclam) or for
// Key_Backtab (Shift+Tab).
KeyOnKeymap keyForQtKey(Qt::Key key);

void send(const QList<Stroke> &strokes);
// The keypad's decimal key: its keycode, and its keymap entry switched to the
// sign another layout gives it, `comma` KP_Separator (German) or else
// KP_Decimal, on every level. Returns the entry it had, for restoreKeysyms.
unsigned keypadDecimalKeycode();
QList<unsigned long> setKeypadDecimal(bool comma);
void restoreKeysyms(unsigned keycode, const QList<unsigned long> &keysyms);
// Moves the pointer to (x, y) on the screen and clicks `button` (1 left, 2
// middle, 3 right) there.
void click(int x, int y, int button);
// Moves the pointer to (x, y) and presses `button` there, or lets it go.
void pressButton(int x, int y, int button, bool down);
// Moves the pointer to (x, y), a button held or not.
void movePointer(int x, int y);
bool capsLockOn();
// A small window of a client of the X server's own, as another program's, at
// the screen's bottom right corner, shown and given the keyboard focus, as a
// click on another program gives it; made once, and taken away by
// closeAnotherProgram.
void focusAnotherProgram();
void closeAnotherProgram();
// The keyboard focus given to `window` (an X window) as the desktop gives it
// to a program brought back by its keys.
void focusWindow(unsigned long window);
// Sets a property on window `window` after everything sent before it, and
// waits until the server has handled all of it: the PropertyNotify that
// follows tells the application that every key before it has arrived.
void mark(unsigned long window, unsigned long atom, long value);
unsigned long markerAtom();

} // namespace xinput
