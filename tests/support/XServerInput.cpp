/*
 * Drives the X server's keyboard and pointer through XTest, for tests that need input as a real
 * device sends it. Every function uses one connection, opened lazily, which also switches key
 * auto-repeat off. Characters and Qt keys are turned into keysyms, and then into a keycode and a
 * Shift flag, by looking them up on the server's current keymap. Each call flushes or syncs its
 * requests. Other calls switch and restore the keypad decimal key's entry, take focus away with a
 * small extra window, and set a property that marks a point in the event stream. When the XTest
 * library is absent at build time, every function stops the program instead.
 */
#include "XServerInput.h"
#include <QByteArray>
#include <QtGlobal>

#ifdef VELMORA_NO_XTEST
// Built without the XTest library: nothing can be sent through the X server.
namespace xinput {
namespace {
// [[noreturn]] lets each stub below end without returning a value, including the stubs with a
// return type.
[[noreturn]] void missing()
{
    qFatal("The tests were built without the XTest library (tools/install-deps.sh --tests)");
}
} // namespace
KeyOnKeymap keyForCharacter(char32_t) { missing(); }
KeyOnKeymap keyForQtKey(Qt::Key) { missing(); }
void send(const QList<Stroke> &) { missing(); }
unsigned keypadDecimalKeycode() { missing(); }
QList<unsigned long> setKeypadDecimal(bool) { missing(); }
void restoreKeysyms(unsigned, const QList<unsigned long> &) { missing(); }
void click(int, int, int) { missing(); }
void pressButton(int, int, int, bool) { missing(); }
void movePointer(int, int) { missing(); }
bool capsLockOn() { missing(); }
void focusAnotherProgram() { missing(); }
void closeAnotherProgram() { missing(); }
void focusWindow(unsigned long) { missing(); }
void mark(unsigned long, unsigned long, long) { missing(); }
unsigned long markerAtom() { missing(); }
} // namespace xinput
#else
// Xlib's macros (None, KeyPress, Bool...) clash with Qt's names: its headers
// come last, and only here.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace xinput {
namespace {

Display *display()
{
    // The connection is opened on first use and kept for the whole program. A missing display, or
    // a server without XTest, stops the program with qFatal rather than returning null.
    static Display *const dpy = [] {
        Display *d = XOpenDisplay(nullptr);
        if (!d)
            qFatal("Cannot open the X display %s", qgetenv("DISPLAY").constData());
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(d, &event, &error, &major, &minor))
            qFatal("The X server has no XTest extension");
        // A key held while the machine is slow must not repeat.
        XAutoRepeatOff(d);
        // XSync makes sure the auto-repeat change has reached the server before any key is sent.
        XSync(d, False);
        return d;
    }();
    return dpy;
}

// Where `keysym` lies on the keymap; keycode 0 when nowhere on the first two levels.
KeyOnKeymap locate(KeySym keysym)
{
    Display *dpy = display();
    // Only group 0 and its levels 0 and 1 are checked, so a keysym reachable only through another
    // group or level counts as absent. A match on level 1 returns shift true, meaning Shift must
    // be held with the key.
    const KeyCode keycode = XKeysymToKeycode(dpy, keysym);
    if (keycode == 0)
        return {};
    for (unsigned level = 0; level < 2; ++level)
        if (XkbKeycodeToKeysym(dpy, keycode, 0, level) == keysym)
            return {keycode, level == 1};
    return {};
}

KeySym keysymOfCharacter(char32_t c)
{
    // Newline and carriage return both type Return; these control characters have their own
    // keysyms rather than the Unicode form below.
    switch (c) {
    case U'\n':
    case U'\r': return XK_Return;
    case U'\t': return XK_Tab;
    case U'\b': return XK_BackSpace;
    case 0x1B: return XK_Escape;
    default: break;
    }
    // Latin-1 signs are their own keysyms; the rest of Unicode is offset.
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF))
        return KeySym(c);
    // Every other code point, including 0x7F to 0x9F, takes X's Unicode keysym form. For example,
    // U+20AC becomes 0x010020AC.
    return KeySym(0x01000000 | c);
}

KeySym keysymOfKey(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Escape: return XK_Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return XK_Tab;
    case Qt::Key_Backspace: return XK_BackSpace;
    case Qt::Key_Return: return XK_Return;
    case Qt::Key_Enter: return XK_KP_Enter;
    case Qt::Key_Insert: return XK_Insert;
    case Qt::Key_Delete: return XK_Delete;
    case Qt::Key_Home: return XK_Home;
    case Qt::Key_End: return XK_End;
    case Qt::Key_Left: return XK_Left;
    case Qt::Key_Up: return XK_Up;
    case Qt::Key_Right: return XK_Right;
    case Qt::Key_Down: return XK_Down;
    case Qt::Key_PageUp: return XK_Prior;
    case Qt::Key_PageDown: return XK_Next;
    case Qt::Key_Shift: return XK_Shift_L;
    case Qt::Key_Control: return XK_Control_L;
    case Qt::Key_Alt: return XK_Alt_L;
    case Qt::Key_Meta: return XK_Super_L;
    case Qt::Key_CapsLock: return XK_Caps_Lock;
    case Qt::Key_Menu: return XK_Menu;
    default: break;
    }
    // The F-key codes are consecutive in both Qt and X, so the offset carries over: Key_F5 gives
    // XK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return XK_F1 + (key - Qt::Key_F1);
    // Qt names letters by their capitals. Mapping them to lowercase keysyms finds the unshifted
    // key, so Key_A comes back with shift false.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    // The remaining Latin-1 keys share their codes with X keysyms; for example Key_Exclam, 0x21,
    // is keysym 0x21. Any other key gives NoSymbol, and keyForQtKey then stops the program.
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis)
        return KeySym(key);
    return NoSymbol;
}

} // namespace

KeyOnKeymap keyForCharacter(char32_t c)
{
    const KeyOnKeymap key = locate(keysymOfCharacter(c));
    // A character that the keymap cannot type stops the program here instead of returning keycode
    // 0.
    if (key.keycode == 0)
        qFatal("No key of the X server's keymap types U+%04X", unsigned(c));
    return key;
}

KeyOnKeymap keyForQtKey(Qt::Key qtKey)
{
    const KeySym keysym = keysymOfKey(qtKey);
    KeyOnKeymap key = keysym == NoSymbol ? KeyOnKeymap{} : locate(keysym);
    if (key.keycode == 0)
        qFatal("No key of the X server's keymap is Qt key 0x%x", unsigned(qtKey));
    // Backtab maps to Tab's keysym, so Shift is added here to make the keys sent Shift+Tab.
    if (qtKey == Qt::Key_Backtab)
        key.shift = true;
    return key;
}

void send(const QList<Stroke> &strokes)
{
    Display *dpy = display();
    // A press in the same millisecond as the release before it looks to Qt
    // like the keyboard's auto-repeat: each press waits a millisecond.
    for (const Stroke &s : strokes)
        XTestFakeKeyEvent(dpy, s.keycode, s.press ? True : False, s.press ? 1 : CurrentTime);
    // XFlush hands the queued events to the server without waiting for them to be handled.
    XFlush(dpy);
}

unsigned keypadDecimalKeycode()
{
    // Read once, from the keymap as the server started: the key keeps its
    // keycode while its keysym is changed.
    static const KeyCode keycode = [] {
        const KeyCode k = XKeysymToKeycode(display(), XK_KP_Decimal);
        if (k == 0)
            qFatal("The X server's keymap has no keypad decimal key");
        return k;
    }();
    return keycode;
}

QList<unsigned long> setKeypadDecimal(bool comma)
{
    Display *dpy = display();
    const KeyCode keycode = KeyCode(keypadDecimalKeycode());
    int perKeycode = 0;
    // XGetKeyboardMapping returns perKeycode keysyms for this one key, one for each level and
    // group. They are copied into the returned list before Xlib's buffer is freed.
    KeySym *held = XGetKeyboardMapping(dpy, keycode, 1, &perKeycode);
    const QList<unsigned long> before(held, held + perKeycode);
    XFree(held);
    // One keysym fills every slot, so the key yields the chosen sign whatever Shift or NumLock
    // level is active.
    QList<KeySym> sign(perKeycode, comma ? XK_KP_Separator : XK_KP_Decimal);
    XChangeKeyboardMapping(dpy, keycode, perKeycode, sign.data(), 1);
    // XSync waits until the server has applied the new entry, so the next key sent already uses
    // it.
    XSync(dpy, False);
    return before;
}

void restoreKeysyms(unsigned keycode, const QList<unsigned long> &keysyms)
{
    Display *dpy = display();
    QList<KeySym> held(keysyms.cbegin(), keysyms.cend());
    // Writes back the list that setKeypadDecimal returned, using the list's own length as the
    // number of keysyms per keycode.
    XChangeKeyboardMapping(dpy, int(keycode), int(held.size()), held.data(), 1);
    XSync(dpy, False);
}

void click(int x, int y, int button)
{
    Display *dpy = display();
    // Screen -1 means the pointer's current screen. Press and release follow at the same place
    // with no delay between them.
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(dpy, unsigned(button), True, CurrentTime);
    XTestFakeButtonEvent(dpy, unsigned(button), False, CurrentTime);
    XFlush(dpy);
}

void movePointer(int x, int y)
{
    Display *dpy = display();
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    XFlush(dpy);
}

void pressButton(int x, int y, int button, bool down)
{
    Display *dpy = display();
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(dpy, unsigned(button), down ? True : False, CurrentTime);
    XFlush(dpy);
}

bool capsLockOn()
{
    XkbStateRec state{};
    XkbGetState(display(), XkbUseCoreKbd, &state);
    // Caps Lock is read from the locked modifiers, not from whether the key is down, so the state
    // still shows after the key is released.
    return state.locked_mods & LockMask;
}

namespace {
// The one extra window, or 0 while none exists. focusAnotherProgram creates it, and
// closeAnotherProgram destroys it and resets this to 0.
Window anotherProgram = 0;
}

void focusWindow(unsigned long window)
{
    Display *dpy = display();
    // RevertToPointerRoot decides where focus goes if the window disappears. XSync applies the
    // focus change before the call returns.
    XSetInputFocus(dpy, window, RevertToPointerRoot, CurrentTime);
    XSync(dpy, False);
}

void focusAnotherProgram()
{
    Display *dpy = display();
    if (!anotherProgram) {
        // A 16-pixel square 4 pixels in from the bottom right corner: on a 1366 x 768 screen it
        // sits at 1346,748.
        const int screen = DefaultScreen(dpy);
        constexpr int side = 16;
        const int x = DisplayWidth(dpy, screen) - side - 4;
        const int y = DisplayHeight(dpy, screen) - side - 4;
        XSetWindowAttributes attributes{};
        // StructureNotifyMask is selected so that the wait below can see MapNotify.
        attributes.event_mask = StructureNotifyMask;
        attributes.background_pixel = BlackPixel(dpy, screen);
        anotherProgram = XCreateWindow(dpy, RootWindow(dpy, screen), x, y, side, side, 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWEventMask | CWBackPixel, &attributes);
        // Where it asks to be, under a window manager too.
        XSizeHints hints{};
        hints.flags = USPosition | USSize;
        hints.x = x;
        hints.y = y;
        hints.width = hints.height = side;
        XSetWMNormalHints(dpy, anotherProgram, &hints);
        XStoreName(dpy, anotherProgram, "another program");
        XMapRaised(dpy, anotherProgram);
        // Focus can be given only to a viewable window, so focusWindow must not run until
        // MapNotify has arrived.
        XEvent event;
        do
            XWindowEvent(dpy, anotherProgram, StructureNotifyMask, &event);
        while (event.type != MapNotify);
    }
    focusWindow(anotherProgram);
}

void closeAnotherProgram()
{
    // Does nothing when no window was ever made, so it can be called in any cleanup.
    if (!anotherProgram)
        return;
    Display *dpy = display();
    XDestroyWindow(dpy, anotherProgram);
    anotherProgram = 0;
    XSync(dpy, False);
}

unsigned long markerAtom()
{
    // The atom is interned once per program. False creates it if the server does not have it yet.
    static const Atom atom = XInternAtom(display(), "_VELMORA_TEST_MARKER", False);
    return atom;
}

void mark(unsigned long window, unsigned long atom, long value)
{
    Display *dpy = display();
    // For format 32, Xlib takes the data as C longs, so the address of the one long value is
    // passed as a single item.
    XChangeProperty(dpy, window, atom, XA_INTEGER, 32, PropModeReplace, reinterpret_cast<unsigned char *>(&value), 1);
    XSync(dpy, False);
}

} // namespace xinput
#endif
