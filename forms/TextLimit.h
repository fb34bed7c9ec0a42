#pragma once

class QLineEdit;
class QWidget;

// Lets a box take at most `characters` characters, counted as the database
// counts them (an emoji is one character, not two UTF-16 units); 0 lifts the
// limit. Typing and pasting stop at the limit, but a text the program sets
// (a record loaded) is shown whole, never cut, and may be edited within its own
// length; neither typing nor Undo takes the box past that. Whatever the program
// does to the box (setText, clear(), an insert of its own) starts the allowance
// again from what the box then holds. The box takes one line, as keepToOneLine
// says. A validator of the box's own keeps judging its text as well, whether it
// was set before the limit or after it.
void limitCharacters(QLineEdit *box, int characters);

// A box takes one line: a line break that the clerk pastes, drops or commits
// from an input method into it is not kept. A break at either end of what
// comes in goes (a copied spreadsheet cell ends in one); a break inside it
// becomes one blank, so the words stay apart. A paste, by key, menu or middle
// click, replaces the selection or goes in at the caret, leaves the caret
// after it and is one step for Undo. A drop the box refuses leaves the box it
// was dragged from as it was. A text the program sets is shown as it is; one
// wider than the box shows from its first letter, however the box is laid out
// later, until the clerk edits it.
void keepToOneLine(QLineEdit *box);

// Every text box of `window`, as keepToOneLine; the editors inside date and
// combo boxes keep their own rules.
void keepBoxesToOneLine(QWidget *window);

// The box asks its layout for room for the whole text it holds, short or
// long, whoever put it there, and never for less than the least width its
// window gave it (before or after this call): a window squeezed below that
// scrolls before a value is cut. A box that has widened for a value keeps
// that room for as long as it lives: it grows for a longer value and never
// shrinks back for a shorter one, so the controls beside it do not move as
// its value changes. A box of fixed width keeps its width.
void widenToValue(QLineEdit *box);
