#include "DateBox.h"
#include "Desktop.h"
#include "EntrySelection.h"
#include "Ui.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace {
// The dates a box takes.
const QDate kFirstDate(1752, 9, 14);
const QDate kLastDate(9999, 12, 31);

// Where each part stands in "dd-MMM-yyyy".
constexpr int kPartStart[] = {0, 3, 7};
constexpr int kPartLength[] = {2, 3, 4};

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The month a token names: its number, or letters that begin one English
// month's name and no other's. 0 for none.
int monthOf(const QString &token)
{
    if (isAsciiDigit(token.at(0)))
        return token.size() <= 2 ? token.toInt() : 0;
    int found = 0;
    for (int m = 1; m <= 12; ++m) {
        if (QLocale::c().monthName(m, QLocale::LongFormat).startsWith(token, Qt::CaseInsensitive)) {
            if (found)
                return 0;
            found = m;
        }
    }
    return found;
}

bool isNumber(const QString &token, int minDigits, int maxDigits)
{
    return isAsciiDigit(token.at(0)) && token.size() >= minDigits && token.size() <= maxDigits;
}

int yearOf(const QString &digits)
{
    return digits.size() == 2 ? 2000 + digits.toInt() : digits.toInt();
}

// Splits a date text into its runs of digits and of letters. Between two runs
// stand blanks and at most one "-", "/" or "."; nothing else may stand
// anywhere, and no mark before the first run or after the last.
// Where each run begins in the text goes into `starts`, when given.
bool tokens(const QString &text, QStringList &out, QList<int> *starts = nullptr)
{
    QString run;
    int marks = 0; // since the last run
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool digit = isAsciiDigit(c);
        if (digit || isAsciiLetter(c)) {
            if (!run.isEmpty() && isAsciiDigit(run.at(0)) != digit) {
                out << run;
                run.clear();
            }
            if (run.isEmpty()) {
                marks = 0;
                if (starts)
                    starts->append(i);
            }
            run += c;
            continue;
        }
        if (c == u'-' || c == u'/' || c == u'.') {
            if ((out.isEmpty() && run.isEmpty()) || ++marks > 1)
                return false;
        } else if (c != u' ') {
            return false;
        }
        if (!run.isEmpty()) {
            out << run;
            run.clear();
        }
    }
    if (!run.isEmpty()) {
        out << run;
        return true;
    }
    return marks == 0;
}

// A small down arrow in the style's own drawing, for the calendar's button.
QIcon arrowIcon(const QWidget *w)
{
    const int size = w->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, w);
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QStyleOption opt;
    opt.initFrom(w);
    opt.rect = QRect(size / 4, size / 4, size / 2, size / 2);
    w->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &p, w);
    return QIcon(pm);
}

// Shows a message about a box once the click in progress is over: after its
// release has reached the widget that was clicked, so the click does what it
// was for and no button is left pressed.
class AfterTheClick : public QObject {
public:
    AfterTheClick(QWidget *box, QString text) : m_box(box), m_text(std::move(text))
    {
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            QTimer::singleShot(0, this, &AfterTheClick::show);
        else
            qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool released = event->type() == QEvent::MouseButtonRelease
            || ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
                && QGuiApplication::mouseButtons() == Qt::NoButton);
        if (released && !m_due) {
            m_due = true;
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, &AfterTheClick::show);
        }
        return false;
    }

private:
    void show()
    {
        deleteLater();
        // A click that closed the window leaves nothing to tell.
        if (m_box && m_box->isVisible())
            MsgBox(m_text, MsgButtons::Ok, MsgIcon::Exclamation);
    }

    QPointer<QWidget> m_box;
    QString m_text;
    bool m_due = false;
};

bool isModifierAlone(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return true;
    default: return false;
    }
}

bool opensCalendar(const QKeyEvent *e)
{
    return e->key() == Qt::Key_F4
        || ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && (e->modifiers() & Qt::AltModifier));
}

// Keys that edit the text or move in it, and keys that type nothing: the box's
// own, whatever the text says.
bool editingKey(const QKeyEvent *e)
{
    if (isModifierAlone(e->key()) || opensCalendar(e))
        return true;
    for (const auto k : {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo,
                         QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Deselect}) {
        if (e->matches(k))
            return true;
    }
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
    case Qt::Key_PageDown: return !(e->modifiers() & Qt::AltModifier);
    default: break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = e->text();
    return !text.isEmpty() && text.at(0).isPrint();
}
// Shows every key meant for a date box to the box before any filter of a
// window does: a window that acts on a key sees the date typed, or nothing,
// however late it installed its own filter.
class KeysBeforeTheWindow : public QObject {
public:
    static void ensure()
    {
        static KeysBeforeTheWindow *keys = [] {
            auto *k = new KeysBeforeTheWindow;
            qApp->installEventFilter(k);
            return k;
        }();
        Q_UNUSED(keys);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *box = qobject_cast<DateBox *>(watched);
        return box && box->keyBeforeTheWindow(static_cast<QKeyEvent *>(event));
    }
};
} // namespace

QDate readDate(const QString &text)
{
    QStringList t;
    if (!tokens(text.trimmed(), t) || t.isEmpty())
        return QDate();
    int day = 0, month = 0, year = 0;
    if (t.size() == 1) {
        // Digits alone: ddmmyyyy or ddmmyy.
        const QString &d = t.first();
        if (!isNumber(d, 6, 8) || d.size() == 7)
            return QDate();
        day = d.left(2).toInt();
        month = d.mid(2, 2).toInt();
        year = yearOf(d.mid(4));
    } else if (t.size() == 3 && isNumber(t.at(0), 4, 4)) {
        if (!isNumber(t.at(2), 1, 2))
            return QDate();
        year = t.at(0).toInt();
        month = monthOf(t.at(1));
        day = t.at(2).toInt();
    } else if (t.size() == 3) {
        if (!isNumber(t.at(0), 1, 2) || !isNumber(t.at(2), 2, 4) || t.at(2).size() == 3)
            return QDate();
        day = t.at(0).toInt();
        month = monthOf(t.at(1));
        year = yearOf(t.at(2));
    } else {
        return QDate();
    }
    return QDate(year, month, day);
}

DateBox::DateBox(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    setButtonSymbols(NoButtons);
    // The text is read when the box takes it, not key by key.
    setKeyboardTracking(false);
    lineEdit()->setMaxLength(40);
    m_calendarButton = lineEdit()->addAction(arrowIcon(this), QLineEdit::TrailingPosition);
    m_calendarButton->setObjectName(QStringLiteral("calendarButton"));
    m_calendarButton->setToolTip(QStringLiteral("Calendar (F4)"));
    connect(m_calendarButton, &QAction::triggered, this, &DateBox::showCalendar);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textChanged, this, &DateBox::markText);
    setDate(today());
    KeysBeforeTheWindow::ensure();
    // Left while another window was in front, and the clerk came back to
    // another control of the window.
    whenMovedOnFrom(this, [this](Qt::FocusReason reason) { leftFor(reason); });
}

DateBox::DateBox(const QString &name, QWidget *parent) : DateBox(parent)
{
    setObjectName(name);
}

DateBox::~DateBox()
{
    // The calendar is a window of its own, not a child.
    delete m_popup;
}

QDate DateBox::date() const
{
    const QDate typed = isTyping() ? typedDate() : QDate();
    return typed.isValid() ? typed : m_date;
}

QDate DateBox::typedDate() const
{
    const QDate d = readDate(lineEdit()->text());
    return d.isValid() && d >= kFirstDate && d <= kLastDate ? d : QDate();
}

void DateBox::setDate(const QDate &date)
{
    if (!date.isValid())
        return;
    const QDate d = std::clamp(date, kFirstDate, kLastDate);
    const QDate before = m_date;
    m_date = d;
    lineEdit()->setText(dateText(d));
    if (hasFocus())
        lineEdit()->selectAll();
    if (d != before)
        emit dateChanged(d);
}

bool DateBox::isTyping() const
{
    return lineEdit()->text() != dateText(m_date);
}

bool DateBox::showsNoDate() const
{
    return isTyping() && !typedDate().isValid();
}

bool DateBox::settle()
{
    if (!isTyping())
        return true;
    const QDate d = typedDate();
    if (!d.isValid())
        return false;
    setDate(d);
    return true;
}

QCalendarWidget *DateBox::calendarWidget() const
{
    return m_calendar;
}

bool DateBox::calendarShown() const
{
    return m_popup && m_popup->isVisible();
}

void DateBox::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    // The calendar opens on the date the box holds, never on a text that names none.
    if (!settle())
        putBack();
    if (!m_popup) {
        // A window of its own, no child of the box: its keys (Escape, Enter)
        // are the calendar's alone, never the window's.
        m_popup = new QFrame(nullptr, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("calendarPopup"));
        m_popup->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setLocale(QLocale::c());
        m_calendar->setDateRange(kFirstDate, kLastDate);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateBox::calendarChosen);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateBox::calendarChosen);
    }
    m_calendar->setSelectedDate(m_date);
    m_popup->adjustSize();
    const QSize size = m_popup->size();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        if (at.y() + size.height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateBox::calendarChosen(const QDate &date)
{
    m_popup->hide();
    setDate(date);
    setFocus(Qt::PopupFocusReason);
    lineEdit()->selectAll();
}

QSize DateBox::sizeHint() const
{
    ensurePolished();
    const QFontMetrics fm(font());
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, fm.horizontalAdvance(QLatin1Char(c)));
    int month = 0;
    for (int m = 1; m <= 12; ++m)
        month = std::max(month, fm.horizontalAdvance(QLocale::c().monthName(m, QLocale::ShortFormat)));
    const int text = 6 * digit + 2 * fm.horizontalAdvance(QLatin1Char('-')) + month;
    // The line edit's own margins and caret, and the calendar's button beside the text.
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 10;
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    opt.buttonSymbols = NoButtons;
    opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    const QSize contents(text + 6 + icon, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &opt, contents, this);
}

QSize DateBox::minimumSizeHint() const
{
    return sizeHint();
}

QValidator::State DateBox::validate(QString &input, int &) const
{
    // Any text may stand while the clerk types; it is read as a whole.
    return readDate(input).isValid() ? QValidator::Acceptable : QValidator::Intermediate;
}

QAbstractSpinBox::StepEnabled DateBox::stepEnabled() const
{
    return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

void DateBox::stepBy(int steps)
{
    if (isReadOnly())
        return;
    const QLineEdit *e = lineEdit();
    const bool whole = e->hasSelectedText() && e->selectedText() == e->text();
    Part part = Day;
    if (!takePartAt(e->hasSelectedText() ? e->selectionStart() : e->cursorPosition(), part))
        return;
    // The whole date selected, as on entry, steps its day.
    step(whole ? Day : part, steps);
}

bool DateBox::takePartAt(int position, Part &part)
{
    if (!isTyping()) {
        part = partAt(position);
        return true;
    }
    if (!typedDate().isValid()) {
        refuse();
        return false;
    }
    // Read in the text as typed: taken, it stands elsewhere in "dd-MMM-yyyy".
    part = typedPartAt(position);
    settle();
    return true;
}

void DateBox::step(Part part, int steps)
{
    QDate d = m_date;
    switch (part) {
    case Day: d = QDate(d.year(), d.month(), std::clamp(d.day() + steps, 1, d.daysInMonth())); break;
    case Month: d = d.addMonths(steps); break;
    case Year: d = d.addYears(steps); break;
    }
    setDate(d);
    selectPart(part);
}

DateBox::Part DateBox::partAt(int position) const
{
    if (position < kPartStart[Month])
        return Day;
    if (position < kPartStart[Year])
        return Month;
    return Year;
}

DateBox::Part DateBox::typedPartAt(int position) const
{
    const QString text = lineEdit()->text();
    int lead = 0;
    while (lead < text.size() && text.at(lead).isSpace())
        ++lead;
    QStringList t;
    QList<int> starts;
    if (!tokens(text.trimmed(), t, &starts) || t.isEmpty())
        return Day;
    const int at = position - lead;
    // As in a date shown, a part holds the caret that stands right after it.
    if (t.size() == 1) {
        const int offset = at - starts.first(); // ddmmyy or ddmmyyyy
        return offset <= 2 ? Day : offset <= 4 ? Month : Year;
    }
    const bool yearFirst = isNumber(t.first(), 4, 4);
    const Part order[] = {yearFirst ? Year : Day, Month, yearFirst ? Day : Year};
    const int last = std::min(int(t.size()), 3) - 1;
    for (int i = 0; i < last; ++i) {
        if (at <= starts.at(i) + int(t.at(i).size()))
            return order[i];
    }
    return order[last];
}

void DateBox::selectPart(Part part)
{
    lineEdit()->setSelection(kPartStart[part], kPartLength[part]);
}

bool DateBox::keyBeforeTheWindow(QKeyEvent *e)
{
    if (!isTyping() || editingKey(e))
        return false;
    // Ctrl+Tab and Ctrl+Shift+Tab bring another window of the work area
    // forward: the clerk is not done with the box, and what he typed waits
    // for him there as he typed it, a date or not yet one.
    if ((e->modifiers() & Qt::ControlModifier) && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab))
        return false;
    if (e->key() != Qt::Key_Escape && settle())
        return false;
    if (e->type() == QEvent::ShortcutOverride) {
        // Comes back as a key press, for the box, instead of as a shortcut.
        e->accept();
        return true;
    }
    if (e->key() == Qt::Key_Escape)
        putBack();
    else
        refuse();
    return true;
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        const auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
            if (!isReadOnly())
                paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        if (e->button() == Qt::LeftButton && m_selectOnClick) {
            // The click that brought the focus selects the whole date, ready
            // to be typed over, unless it chose letters of its own.
            m_selectOnClick = false;
            if (!lineEdit()->hasSelectedText())
                lineEdit()->selectAll();
        }
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    if (opensCalendar(event)) {
        showCalendar();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            paste(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    // Escape, and Enter on a text that names no date, never come here: the
    // keys are judged before any window sees them (keyBeforeTheWindow).
    QAbstractSpinBox::keyPressEvent(event);
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusInEvent(event);
    if (!focusEnters(event))
        return;
    if (event->reason() == Qt::MouseFocusReason)
        m_selectOnClick = true;
    else
        lineEdit()->selectAll();
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    m_selectOnClick = false;
    // A menu, the calendar or another window in front: the typing waits.
    if (!focusLeavesForAnotherWindow(this, event))
        leftFor(event->reason());
    QAbstractSpinBox::focusOutEvent(event);
}

void DateBox::leftFor(Qt::FocusReason reason)
{
    if (settle())
        return;
    const QString typed = lineEdit()->text();
    putBack();
    // A click elsewhere in the window is told; a window closing is not.
    if (reason == Qt::MouseFocusReason)
        tellNotTaken(typed);
}

void DateBox::wheelEvent(QWheelEvent *event)
{
    const int dy = event->angleDelta().y();
    if (isReadOnly() || !isEnabled() || dy == 0) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint at = lineEdit()->mapFrom(this, event->position().toPoint());
    Part part = Day;
    if (takePartAt(lineEdit()->cursorPositionAt(at), part))
        step(part, dy > 0 ? 1 : -1);
}

void DateBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = lineEdit()->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Paste from the menu is read as Ctrl+V is.
    if (auto *pasteAction = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
        connect(pasteAction, &QAction::triggered, this,
                [this] { paste(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
    event->accept();
}

void DateBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::EnabledChange)
        m_calendarButton->setEnabled(isEnabled() && !isReadOnly());
    QAbstractSpinBox::changeEvent(event);
}

void DateBox::putBack()
{
    lineEdit()->setText(dateText(m_date));
    if (hasFocus())
        lineEdit()->selectAll();
}

void DateBox::refuse()
{
    Beep();
    // Red alone may pass unseen: the clerk is told why the key did nothing.
    m_toldWhy = true;
    QToolTip::showText(mapToGlobal(QPoint(0, height())),
                       QStringLiteral("%1 is not a date. Type the day, the month and the year, as %2.")
                           .arg(lineEdit()->text(), dateText(m_date)),
                       this);
}

void DateBox::paste(const QString &text)
{
    // Pasted text is typed text on one line; a whole date pasted replaces
    // the date shown, wherever the caret stood.
    const QString line = text.simplified();
    if (readDate(line).isValid())
        lineEdit()->selectAll();
    lineEdit()->insert(line);
}

void DateBox::markText()
{
    QLineEdit *e = lineEdit();
    const bool noDate = showsNoDate();
    // The word on a refused key goes once the text is mended or put back.
    if (!noDate && std::exchange(m_toldWhy, false))
        QToolTip::hideText();
    if (noDate) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Qt::red);
        e->setPalette(p);
    } else {
        e->setPalette(QPalette());
    }
}

void DateBox::tellNotTaken(const QString &typed)
{
    new AfterTheClick(this, QStringLiteral("%1 is not a date. The date stays %2.   ").arg(typed, dateText(m_date)));
}
