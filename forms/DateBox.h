#pragma once
#include <QAbstractSpinBox>
#include <QDate>

class QCalendarWidget;
class QFrame;

// The date a text names: a day, a month (its English name, the first letters
// of it, or its number) and a year (four digits, or two meaning 20yy), in that
// order, with "-", "/", ".", a blank or nothing between them ("31Jul2025",
// "31-07-2025", "31/7/25", "1 apr 2025"), or the year first with its month and
// day ("2025-07-31"). An invalid date for any other text, and for a day the
// month does not have.
QDate readDate(const QString &text);

// The program's date box: "dd-MMM-yyyy" in English month names with its
// calendar, today to begin with. What the clerk types (or pastes, or drops) is
// read as one whole date, wherever the caret stood: the box takes it on Enter,
// on a key the window acts on, and when the focus leaves. A text that names no
// date is shown in red and never taken: those keys are refused with a word
// until it is mended, Escape puts back the date the box held, and leaving the
// box by a click puts it back too and says so once the click is done. Up, Down
// and the wheel step the day, month or year at the caret or under the pointer,
// PageUp and PageDown by ten; in a date typed, the part as the clerk typed it.
class DateBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);
    DateBox(const QString &name, QWidget *parent);
    ~DateBox() override;

    // The date the box holds; while the clerk types, the date the text names
    // when it names one.
    QDate date() const;
    void setDate(const QDate &date);

    // The clerk has typed a text the box has not taken yet.
    bool isTyping() const;
    // What is typed names no date; it is shown in red.
    bool showsNoDate() const;
    // Takes what is typed when it names a date; false when it does not, and the
    // text stays for the clerk to mend.
    bool settle();

    QCalendarWidget *calendarWidget() const;
    bool calendarShown() const;
    void showCalendar();

    // A key on its way to the box, before any window's filter sees it: one
    // the window acts on takes what is typed, or is refused; true when the
    // box used it up.
    bool keyBeforeTheWindow(QKeyEvent *event);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

signals:
    void dateChanged(const QDate &date);

protected:
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum Part { Day, Month, Year };

    // The date the text names, among the dates a box takes; invalid for none.
    QDate typedDate() const;
    // The clerk left the box for another control: a date typed is taken, a
    // text that names none goes back to the date held.
    void leftFor(Qt::FocusReason reason);
    void putBack();
    void refuse();
    void paste(const QString &text);
    void step(Part part, int steps);
    // The part at `position` of the text shown, a date typed taken first;
    // false, and the key refused, when what is typed names no date.
    bool takePartAt(int position, Part &part);
    // In "dd-MMM-yyyy".
    Part partAt(int position) const;
    // In what the clerk typed, a date.
    Part typedPartAt(int position) const;
    void selectPart(Part part);
    void markText();
    // Tells the clerk that `typed`, which names no date, was not taken, once the
    // click that left the box is over.
    void tellNotTaken(const QString &typed);
    void calendarChosen(const QDate &date);

    QDate m_date;
    bool m_selectOnClick = false;
    bool m_toldWhy = false; // the tooltip of a refused key is showing
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QAction *m_calendarButton = nullptr;
};
