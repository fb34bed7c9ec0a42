#pragma once

class QFocusEvent;
class QLineEdit;

// Entering a box selects its whole text, so that the next key replaces it.
// Entering is the focus coming to the box from another control: Tab, Backtab,
// a click, a shortcut, the program moving the focus, or the box's window
// shown for the first time. The focus coming back to the box from its own
// right-click menu, a tooltip or a message box (any window over the box's own
// that is gone again) is no entry: the caret and the selection stay where the
// clerk left them, so the menu's Paste, Undo and Delete act there.

// Whether `event`, a focus-in that a control is receiving, brings the clerk
// into it from another control rather than back to it.
bool focusEnters(const QFocusEvent *event);

// For a handler of the box's focus-in: selects the whole text when the focus
// enters the box, and again once a click that brought it has placed its caret.
void selectTextWhenEntered(QLineEdit *box, const QFocusEvent *event);

// The box selects its whole text whenever it is entered, as above.
void selectTextOnEntry(QLineEdit *box);
