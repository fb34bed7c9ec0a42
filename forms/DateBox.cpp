#include "DateBox.h"
#include "Desktop.h"
#include "Ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

namespace {
QString monthName(int month)
{
    return QLocale::c().monthName(month, QLocale::ShortFormat);
}

// The months whose English name begins with the letters typed.
QList<int> monthsBeginningWith(const QString &letters)
{
    QList<int> months;
    for (int m = 1; m <= 12; ++m) {
        if (monthName(m).startsWith(letters, Qt::CaseInsensitive))
            months << m;
    }
    return months;
}

int monthNumber(const QString &name)
{
    for (int m = 1; m <= 12; ++m) {
        if (monthName(m).compare(name, Qt::CaseInsensitive) == 0)
            return m;
    }
    return 0;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QDateTimeEdit::Section sectionOf(int part)
{
    switch (part) {
    case 1: return QDateTimeEdit::MonthSection;
    case 2: return QDateTimeEdit::YearSection;
    default: return QDateTimeEdit::DaySection;
    }
}
} // namespace

DateBox::DateBox(QWidget *parent) : QDateEdit(parent)
{
    setLocale(QLocale::c());
    setDisplayFormat(dateFormat());
    setCalendarPopup(true);
    setDate(today());
    lineEdit()->installEventFilter(this);
    // The program setting a date while the clerk types ends the typing.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (m_typing && !inSync())
            drop();
    });
}

DateBox::DateBox(const QString &name, QWidget *parent) : DateBox(parent)
{
    setObjectName(name);
}

bool DateBox::showsNoDate() const
{
    return m_typing && m_parts[Day].done && m_parts[Month].done && m_parts[Year].done && !typedDate().isValid();
}

bool DateBox::settle()
{
    if (!m_typing)
        return true;
    if (!inSync()) {
        drop();
        return true;
    }
    for (int part = Day; part <= Year; ++part)
        finish(part);
    const QDate d = typedDate();
    if (!d.isValid()) {
        showTyping();
        return false;
    }
    end(d);
    return true;
}

QValidator::State DateBox::validate(QString &input, int &pos) const
{
    // The typing is judged here, as a whole; the spin box would mend it part by part.
    if (m_typing)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DateBox::fixup(QString &input) const
{
    if (!m_typing)
        QDateEdit::fixup(input);
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (m_typing && watched == this
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        // Installed when the typing began, so that this comes before any
        // window acts on the key: the window sees the date typed, or nothing.
        const auto *e = static_cast<QKeyEvent *>(event);
        if (typingKey(e) || settle())
            return false;
        if (e->key() == Qt::Key_Escape) {
            discard();
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // The key comes here as a key press instead of as a shortcut.
            event->accept();
            return true;
        }
        refuse();
        return true;
    }
    if (m_typing && watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton)
                moveTo(partAt(lineEdit()->cursorPositionAt(e->position().toPoint())));
            return true;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: return true;
        default: break;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    if (handleTyping(event)) {
        event->accept();
        return;
    }
    if (m_typing && !settle()) {
        if (event->key() != Qt::Key_Escape) {
            refuse();
            return;
        }
        discard();
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    const QString noDate = m_typing && !settle() ? m_shown : QString();
    if (!noDate.isEmpty())
        discard();
    QDateEdit::focusOutEvent(event);
    // A click elsewhere in the window is told; a window closing is not.
    if (!noDate.isEmpty() && event->reason() == Qt::MouseFocusReason)
        tellNoDate(noDate);
}

void DateBox::mousePressEvent(QMouseEvent *event)
{
    // The calendar opens on the date the box holds, which the clerk then
    // sees in the box, still in it.
    if (m_typing && !settle())
        discard();
    QDateEdit::mousePressEvent(event);
}

void DateBox::tellNoDate(const QString &typed)
{
    // The box has put back its date; a clerk who left it by the mouse (for a
    // button of the window, say) must not take that date for the one typed.
    MsgBox(QStringLiteral("%1 is not a date. The date stays %2.   ").arg(typed, dateText(date())), MsgButtons::Ok,
           MsgIcon::Exclamation);
}

void DateBox::wheelEvent(QWheelEvent *event)
{
    if (!m_typing) {
        QDateEdit::wheelEvent(event);
        return;
    }
    const int dy = event->angleDelta().y();
    if (dy != 0)
        step(dy > 0 ? 1 : -1);
    event->accept();
}

bool DateBox::typingKey(const QKeyEvent *e) const
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: break;
    }
    const QString text = e->text();
    return text.size() == 1 && text.at(0).isPrint();
}

bool DateBox::handleTyping(QKeyEvent *e)
{
    if (isReadOnly() || !typingKey(e))
        return false;
    if (m_typing && !inSync())
        drop();
    const int key = e->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (!m_typing)
            begin();
        erase(key == Qt::Key_Backspace);
        return true;
    }
    const QString text = e->text();
    if (text.size() == 1 && text.at(0).isPrint()) {
        if (!m_typing)
            begin();
        type(text.at(0));
        return true;
    }
    // Moving and stepping through a date the box holds are the box's own.
    if (!m_typing)
        return false;
    switch (key) {
    case Qt::Key_Left: moveTo(std::max(m_part - 1, int(Day))); break;
    case Qt::Key_Right: moveTo(std::min(m_part + 1, int(Year))); break;
    case Qt::Key_Home: moveTo(Day); break;
    case Qt::Key_End: moveTo(Year); break;
    case Qt::Key_Up: step(1); break;
    case Qt::Key_Down: step(-1); break;
    case Qt::Key_PageUp: step(10); break;
    case Qt::Key_PageDown: step(-10); break;
    default: return false;
    }
    return true;
}

void DateBox::begin()
{
    const QString shown = dateText(date());
    m_parts = {Part{shown.mid(0, 2)}, Part{shown.mid(3, 3)}, Part{shown.mid(7)}};
    switch (currentSection()) {
    case QDateTimeEdit::MonthSection: m_part = Month; break;
    case QDateTimeEdit::YearSection: m_part = Year; break;
    default: m_part = Day; break;
    }
    m_fresh = true;
    m_typing = true;
    // In front of the window's filters, which were installed when it was made.
    installEventFilter(this);
}

void DateBox::type(QChar c)
{
    Part &p = m_parts[m_part];
    if (!c.isLetterOrNumber()) {
        // A separator ends the part typed; after a part that ended by itself it is nothing.
        if (m_fresh)
            return;
        if (!finish(m_part)) {
            QApplication::beep();
            return;
        }
        advance();
        showTyping();
        return;
    }
    switch (m_part) {
    case Day:
        // Any day of 1 to 31, whatever month the box shows: the month may come after.
        if (c.isDigit())
            typeNumber(c, 31);
        else
            endPartWith(c); // "3Mar"
        return;
    case Month:
        if (c.isLetter()) {
            const bool holdsDigits = !m_fresh && !p.text.isEmpty() && p.text.at(0).isDigit();
            const QString t = m_fresh ? QString(c) : p.text + c;
            if (holdsDigits || monthsBeginningWith(t).isEmpty()) {
                QApplication::beep();
                return;
            }
            p = Part{t, false};
            m_fresh = false;
            if (t.size() == 3) {
                finish(Month);
                advance();
            }
            showTyping();
        } else if (!m_fresh && !p.text.isEmpty() && p.text.at(0).isLetter()) {
            endPartWith(c); // "Mar2024"
        } else {
            typeNumber(c, 12);
        }
        return;
    default: {
        if (!c.isDigit()) {
            QApplication::beep();
            return;
        }
        const QString t = m_fresh ? QString(c) : p.text + c;
        p = Part{t, t.size() == 4};
        // A whole year is typed again from its first digit.
        m_fresh = p.done;
        // The year typed in full takes the date, when it is one.
        const QDate d = typedDate();
        if (d.isValid())
            end(d);
        else
            showTyping();
        return;
    }
    }
}

void DateBox::typeNumber(QChar digit, int most)
{
    Part &p = m_parts[m_part];
    const QString t = m_fresh ? QString(digit) : p.text + digit;
    const int v = t.toInt();
    if (t.size() > 2 || (t.size() == 2 && (v < 1 || v > most))) {
        QApplication::beep();
        return;
    }
    p = Part{t, false};
    m_fresh = false;
    // The second digit ends the part, or a first that no second could follow.
    if (t.size() == 2 || v * 10 > most) {
        finish(m_part);
        advance();
    }
    showTyping();
}

void DateBox::endPartWith(QChar c)
{
    if (m_fresh || !finish(m_part)) {
        QApplication::beep();
        return;
    }
    advance();
    type(c);
}

bool DateBox::finish(int part)
{
    Part &p = m_parts[part];
    if (p.done)
        return true;
    bool number = false;
    const int v = p.text.toInt(&number);
    if (part == Day) {
        if (!number || v < 1 || v > 31)
            return false;
        p.text = twoDigits(v);
    } else if (part == Month) {
        int month = number ? v : 0;
        if (!number) {
            const QList<int> months = monthsBeginningWith(p.text);
            if (months.size() == 1 && !p.text.isEmpty())
                month = months.first();
        }
        if (month < 1 || month > 12)
            return false;
        p.text = monthName(month);
    } else {
        // A year is whole only with its four digits.
        return false;
    }
    p.done = true;
    return true;
}

void DateBox::advance()
{
    if (m_part < Year)
        ++m_part;
    m_fresh = true;
}

void DateBox::step(int delta)
{
    finish(m_part);
    Part &p = m_parts[m_part];
    if (m_part == Day) {
        p.text = twoDigits(std::clamp(p.text.toInt() + delta, 1, 31));
    } else if (m_part == Month) {
        const int month = p.done ? monthNumber(p.text) : 1;
        p.text = monthName(std::clamp(month + delta, 1, 12));
    } else {
        const int year = std::clamp(p.text.toInt() + delta, minimumDate().year(), maximumDate().year());
        p.text = QString::number(year);
    }
    p.done = true;
    m_fresh = true;
    showTyping();
}

void DateBox::erase(bool backwards)
{
    Part *p = &m_parts[m_part];
    if (!backwards || m_fresh) {
        p->text.clear();
    } else if (!p->text.isEmpty()) {
        p->text.chop(1);
    } else if (m_part > Day) {
        --m_part;
        p = &m_parts[m_part];
        p->text.chop(1);
    }
    p->done = false;
    m_fresh = false;
    showTyping();
}

void DateBox::moveTo(int part)
{
    finish(m_part);
    m_part = part;
    m_fresh = true;
    showTyping();
}

void DateBox::refuse()
{
    QApplication::beep();
    // The clerk mends the first part that is not whole, else the day, which
    // the month typed does not have.
    m_part = Day;
    for (int part = Day; part <= Year; ++part) {
        if (!m_parts[part].done) {
            m_part = part;
            break;
        }
    }
    m_fresh = true;
    showTyping();
}

void DateBox::discard()
{
    m_typing = false;
    mark(false);
    // Shows the date the box holds again.
    setDate(date());
}

void DateBox::drop()
{
    m_typing = false;
    mark(false);
}

void DateBox::showTyping()
{
    m_shown = m_parts[Day].text + u'-' + m_parts[Month].text + u'-' + m_parts[Year].text;
    QLineEdit *e = lineEdit();
    {
        // Past the spin box, which would read the typing as a date of its own.
        const QSignalBlocker blocker(e);
        e->setText(m_shown);
        const int start = partStart(m_part);
        const int length = int(m_parts[m_part].text.size());
        if (m_fresh && length > 0)
            e->setSelection(start, length);
        else
            e->setCursorPosition(start + length);
    }
    mark(showsNoDate());
}

void DateBox::mark(bool noDate)
{
    QLineEdit *e = lineEdit();
    if (noDate) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Qt::red);
        e->setPalette(p);
    } else {
        e->setPalette(QPalette());
    }
}

void DateBox::end(const QDate &date)
{
    m_typing = false;
    mark(false);
    setDate(date);
    setSelectedSection(sectionOf(m_part));
}

bool DateBox::inSync() const
{
    return lineEdit()->text() == m_shown;
}

int DateBox::partAt(int position) const
{
    if (position <= m_parts[Day].text.size())
        return Day;
    if (position < partStart(Year))
        return Month;
    return Year;
}

int DateBox::partStart(int part) const
{
    int start = 0;
    for (int p = Day; p < part; ++p)
        start += int(m_parts[p].text.size()) + 1;
    return start;
}

QDate DateBox::typedDate() const
{
    if (!m_parts[Day].done || !m_parts[Month].done || !m_parts[Year].done)
        return QDate();
    const QDate d(m_parts[Year].text.toInt(), monthNumber(m_parts[Month].text), m_parts[Day].text.toInt());
    if (!d.isValid() || d < minimumDate() || d > maximumDate())
        return QDate();
    return d;
}
