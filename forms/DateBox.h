#pragma once
#include <QDateEdit>
#include <array>

// The program's date box: "dd-MMM-yyyy" in English month names with its
// calendar, today to begin with. A date typed in full is the date typed: what
// the clerk types is judged as a whole, not part by part against the date the
// box showed, so a day may be typed before its month. The box takes the typing
// when its year is typed, on Enter, on a key the window acts on and when the
// focus leaves. A date that does not exist (31-Jun-2025) is shown in red as
// typed and not taken: those keys are refused until it is mended; Escape and
// opening the calendar put back the date the box held, and so does leaving
// the box (by a click elsewhere in the window, with a message that says so).
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);
    DateBox(const QString &name, QWidget *parent);

    // The clerk is typing a date the box does not hold yet.
    bool isTyping() const { return m_typing; }
    // What is typed is a whole date that does not exist, shown in red.
    bool showsNoDate() const;
    // Takes what is typed when it names a date; false when it does not, and the
    // typing stays for the clerk to mend.
    bool settle();

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum PartIndex { Day = 0, Month = 1, Year = 2 };
    struct Part {
        QString text;
        bool done = true; // a whole day, month (as its name) or year
    };

    bool typingKey(const QKeyEvent *e) const;
    bool handleTyping(QKeyEvent *e);
    void begin();
    void type(QChar c);
    // A digit of a day (most 31) or of a month's number (most 12).
    void typeNumber(QChar digit, int most);
    // A character of the next part ends the one typed, when it is whole.
    void endPartWith(QChar c);
    bool finish(int part);
    void advance();
    void step(int delta);
    void erase(bool backwards);
    void moveTo(int part);
    void refuse();
    void discard();
    // Says that `typed`, a date that does not exist, was not taken.
    void tellNoDate(const QString &typed);
    void showTyping();
    void mark(bool noDate);
    void end(const QDate &date);
    void drop();
    bool inSync() const;
    int partAt(int position) const;
    int partStart(int part) const;
    QDate typedDate() const;

    std::array<Part, 3> m_parts;
    int m_part = Day;
    bool m_fresh = true; // the next character replaces the part
    bool m_typing = false;
    QString m_shown; // the text the typing last put into the editor
};
