#include "TextLimit.h"
#include "NumericKey.h"
#include "TextLengths.h"
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case 0x0B:   // vertical tab
    case 0x0C:   // form feed
    case 0x85:   // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default: return false;
    }
}

bool hasLineBreak(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isLineBreak);
}

// What comes into a box, on one line: a run of breaks at either end goes, one
// inside becomes a blank (none where a blank already stands beside it).
QString oneLine(const QString &in)
{
    if (!hasLineBreak(in))
        return in;
    QString line;
    for (qsizetype i = 0; i < in.size();) {
        if (!isLineBreak(in.at(i))) {
            line += in.at(i++);
            continue;
        }
        const bool atStart = i == 0;
        while (i < in.size() && isLineBreak(in.at(i)))
            ++i;
        const bool atEnd = i == in.size();
        const bool blankBeside = (!line.isEmpty() && line.back().isSpace()) || (!atEnd && in.at(i).isSpace());
        if (!atStart && !atEnd && !blankBeside)
            line += u' ';
    }
    return line;
}

// Events by which the clerk edits a box; an edit made while the box handles
// one is the clerk's. Painting, a drag passing over and the input method's
// questions (which the box answers in the middle of an edit, on a desktop
// with an input method) change nothing.
enum class EventKind { Clerk, Neutral, Other };

EventKind kindOf(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Drop: return EventKind::Clerk;
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::InputMethodQuery: return EventKind::Neutral;
    default: return EventKind::Other;
    }
}

// The Paste entry of a box's own context menu.
QAction *pasteActionOf(const QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions)
        if (a->objectName() == QLatin1String("edit-paste"))
            return a;
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction *a : actions)
        if (a->text().startsWith(caption))
            return a;
    return nullptr;
}

// Undo takes back one edit at a time: the box starts a new step when its
// caret moves, and an empty box when it is emptied again.
void separateUndoStep(QLineEdit *box)
{
    if (box->hasSelectedText())
        return; // the selection's removal starts a step of its own
    if (box->text().isEmpty()) {
        box->clear();
        return;
    }
    const int caret = box->cursorPosition();
    box->setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    box->setCursorPosition(caret);
}

// Whether the whole of the box's text is in sight, the caret where it may.
bool showsWhole(const QLineEdit *box)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    const QRect text =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).marginsRemoved(box->textMargins());
    constexpr int kSideMargin = 2; // the box's own, either side of its text
    return box->fontMetrics().horizontalAdvance(box->displayText()) <= text.width() - 2 * kSideMargin;
}

class BoxRule;

// The box's validator: the rule judges every edit.
class RuleValidator : public QValidator {
public:
    RuleValidator(const BoxRule &rule, QObject *parent) : QValidator(parent), m_rule(rule) {}
    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    const BoxRule &m_rule;
};

// The rule of one box. QLineEdit's own maximum counts UTF-16 units and cuts
// whatever is set into it; this counts characters and refuses an edit that
// makes a text longer than the limit, unless it is no longer than the text the
// program last set into the box (a long loaded text may be edited within its
// own length, and Undo gives back no more than that).
//
// What the program does to the box (setText, clear(), and an insert or a
// deletion made outside the clerk's keys, mouse and menu) counts as a text
// set: the allowance starts again from what the box then holds, Undo stops
// there, and a text wider than the box shows from its start. Whatever the
// clerk does is an edit, judged; so is an insert of the program's own,
// before what it leaves counts as set.
//
// A paste, a drop or an input method's commit comes in on one line, in place
// of the selection or at the caret, and Undo takes it back whole; a drop the
// box refuses is refused to the box it came from as well, which keeps its
// text. A validator of the box's own keeps judging the text as well, whether
// it was set before the rule or after it.
//
// A text set shows from its first letter until the clerk edits it, also when
// the box is laid out narrower afterwards or the program selects it whole.
class BoxRule : public QObject {
    Q_OBJECT
public:
    explicit BoxRule(QLineEdit *box)
        : QObject(box), m_box(box), m_validator(new RuleValidator(*this, this)), m_held(box->text()),
          m_setLength(characterCount(m_held)), m_showStart(!m_held.isEmpty())
    {
        noteCaret();
        keepValidator();
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this] { m_edited = true; });
        connect(box, &QLineEdit::textChanged, this, &BoxRule::changed);
        connect(box, &QLineEdit::selectionChanged, this, [this] {
            noteCaret();
            // A caret the program puts after the selection's end stays there.
            if (!clerkAtWork() && m_box->hasSelectedText())
                showStart();
        });
        connect(box, &QLineEdit::cursorPositionChanged, this, &BoxRule::noteCaret);
        // A window gives its boxes their rule as it shows, once they are laid out.
        showStart();
    }

    static BoxRule *of(QLineEdit *box)
    {
        auto *rule = box->findChild<BoxRule *>(QString(), Qt::FindDirectChildrenOnly);
        if (!rule)
            rule = new BoxRule(box);
        rule->keepValidator();
        return rule;
    }

    void setLimit(int characters) { m_limit = characters; }

    QValidator::State validate(QString &input, int &pos) const
    {
        // setText clears the modified mark before it is checked, and an Undo
        // back to the text set restores it: a text the program sets is taken whole.
        if (!m_box->isModified())
            return m_other ? m_other->validate(input, pos) : QValidator::Acceptable;
        QString text = input;
        int at = pos;
        settleWhatCameIn(text, at);
        QValidator::State state = QValidator::Acceptable;
        if (m_other) {
            state = m_other->validate(text, at);
            if (state == QValidator::Invalid)
                return QValidator::Invalid;
        }
        if (!fits(text))
            return QValidator::Invalid;
        input = text;
        pos = at;
        return state;
    }

    void fixup(QString &input) const
    {
        if (m_other)
            m_other->fixup(input);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box)
            return false;
        keepValidator();
        const EventKind kind = kindOf(event->type());
        if (kind != EventKind::Neutral)
            m_clerkEvent = kind == EventKind::Clerk;
        // A number box's own filter rules first on text that does not come by its keys.
        if (auto *numeric = m_box->findChild<NumericKeyFilter *>(QString(), Qt::FindDirectChildrenOnly);
            numeric && numeric->takesEntry(event))
            return true;
        switch (event->type()) {
        case QEvent::KeyPress: return pasteKey(static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonRelease: return middleClick(static_cast<QMouseEvent *>(event));
        case QEvent::Drop: return drop(static_cast<QDropEvent *>(event));
        case QEvent::ContextMenu: return contextMenu(static_cast<QContextMenuEvent *>(event));
        case QEvent::InputMethod: return inputMethod(static_cast<QInputMethodEvent *>(event));
        case QEvent::Resize:
        case QEvent::Show: showStart(); return false;
        default: return false;
        }
    }

private:
    // A validator set on the box after the rule goes behind it.
    void keepValidator()
    {
        const QValidator *current = m_box->validator();
        if (current == m_validator)
            return;
        m_other = current;
        m_box->setValidator(m_validator);
    }

    bool fits(const QString &text) const
    {
        if (m_limit <= 0)
            return true;
        const int n = characterCount(text);
        return n <= m_limit || n <= m_setLength;
    }

    bool clerkAtWork() const { return m_clerkEvent || m_clerkActs > 0 || m_menu; }

    void noteCaret()
    {
        m_caretFrom = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        m_caretTo = m_caretFrom + int(m_box->selectionLength());
    }

    void changed()
    {
        const bool edited = std::exchange(m_edited, false);
        m_held = m_box->text();
        noteCaret();
        if (edited && clerkAtWork()) {
            m_showStart = false;
            return;
        }
        m_setLength = characterCount(m_held);
        if (m_box->isUndoAvailable() || m_box->isRedoAvailable()) {
            const int caret = m_box->cursorPosition();
            m_box->setText(m_held); // the same text: only the Undo history goes
            m_box->setCursorPosition(caret);
        }
        m_showStart = !edited;
        showStart();
    }

    // A text set shows from its first letter, however narrow the box is then
    // or is made later; one that fits keeps the caret at its end, where the
    // clerk goes on. Selected whole, it stays selected, the caret at its start.
    void showStart()
    {
        if (!m_showStart || showsWhole(m_box))
            return;
        const int length = int(m_box->text().size());
        if (!m_box->hasSelectedText()) {
            if (m_box->cursorPosition() == length)
                m_box->setCursorPosition(0);
        } else if (m_box->selectionLength() == length && m_box->cursorPosition() == length) {
            m_box->setSelection(length, -length);
        }
    }

    // The line breaks of what an edit put in, when the edit came by a way the
    // rule does not take itself (an insert by the program, an input method):
    // what came in lies between where the caret or the selection stood and
    // where the caret stands now, when the rest is as it was; otherwise it is
    // what differs between the text before and after.
    void settleWhatCameIn(QString &text, int &pos) const
    {
        if (!hasLineBreak(text))
            return;
        qsizetype start = m_caretFrom;
        qsizetype end = pos;
        const qsizetype kept = m_held.size() - m_caretTo;
        const bool atCaret = start <= end && end <= text.size() && text.size() - end == kept
                             && QStringView(text).left(start) == QStringView(m_held).left(start)
                             && QStringView(text).mid(end) == QStringView(m_held).mid(m_caretTo);
        if (!atCaret) {
            const qsizetype common = std::min(m_held.size(), text.size());
            start = 0;
            while (start < common && m_held.at(start) == text.at(start))
                ++start;
            qsizetype tail = 0;
            while (tail < common - start && m_held.at(m_held.size() - 1 - tail) == text.at(text.size() - 1 - tail))
                ++tail;
            end = text.size() - tail;
        }
        const QString in = text.mid(start, end - start);
        const QString line = oneLine(in);
        if (line == in)
            return;
        text.replace(start, in.size(), line);
        if (pos >= end)
            pos -= int(in.size() - line.size());
        else if (pos > start)
            pos = int(start + line.size());
    }

    // Puts in what the clerk pasted or dropped, on one line, in place of the
    // selection or at the caret, as one step for Undo.
    void putIn(const QString &text)
    {
        const QString line = oneLine(text);
        if (m_box->isReadOnly() || (line.isEmpty() && !m_box->hasSelectedText()))
            return;
        ++m_clerkActs;
        separateUndoStep(m_box);
        m_box->insert(line);
        separateUndoStep(m_box);
        --m_clerkActs;
    }

    void paste(QClipboard::Mode mode) { putIn(QGuiApplication::clipboard()->text(mode)); }

    bool pasteKey(QKeyEvent *key)
    {
        if (!key->matches(QKeySequence::Paste) || m_box->isReadOnly())
            return false;
        const bool selection = key->key() == Qt::Key_Insert
                               && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               && QGuiApplication::clipboard()->supportsSelection();
        paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
        return true;
    }

    // Where the system has a selection, a middle click pastes it.
    bool middleClick(const QMouseEvent *click)
    {
        if (click->button() != Qt::MiddleButton || m_box->isReadOnly()
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        m_box->deselect();
        paste(QClipboard::Selection);
        return true;
    }

    // A drop goes where the box puts it, on one line. The box's own drop
    // accepts whatever it is offered, even what the rule then refuses: the
    // box it was dragged from would take that for a move and lose the text.
    bool drop(QDropEvent *event)
    {
        const QMimeData *data = event->mimeData();
        if (m_box->isReadOnly() || !data || !data->hasText())
            return false;
        QMimeData line;
        line.setText(oneLine(data->text()));
        QDropEvent settled(event->position(), event->possibleActions(), &line, event->buttons(), event->modifiers());
        settled.setDropAction(event->dropAction());
        const QString before = m_box->text();
        ++m_clerkActs;
        static_cast<QObject *>(m_box)->event(&settled);
        --m_clerkActs;
        if (settled.isAccepted() && m_box->text() != before) {
            event->setDropAction(settled.dropAction());
            event->accept();
        } else {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
        }
        return true;
    }

    // An input method's commit with a line break comes in as a paste does:
    // left to the validator, the settled text would be set whole, and every
    // step of Undo before it would go.
    bool inputMethod(QInputMethodEvent *event)
    {
        if (m_box->isReadOnly() || !hasLineBreak(event->commitString()))
            return false;
        QInputMethodEvent settled(event->preeditString(), event->attributes());
        settled.setCommitString(oneLine(event->commitString()), event->replacementStart(),
                                event->replacementLength());
        ++m_clerkActs;
        separateUndoStep(m_box);
        static_cast<QObject *>(m_box)->event(&settled);
        separateUndoStep(m_box);
        --m_clerkActs;
        event->setAccepted(settled.isAccepted());
        return true;
    }

    // The box's own menu, with its Paste put in as a paste by key; whatever
    // the menu does while it is open is the clerk's.
    bool contextMenu(const QContextMenuEvent *event)
    {
        if (m_box->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu *menu = m_box->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction *pasteAction = pasteActionOf(menu)) {
            disconnect(pasteAction, nullptr, m_box, nullptr);
            connect(pasteAction, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
        }
        m_menu = menu;
        menu->popup(event->globalPos());
        return true;
    }

    QLineEdit *m_box;
    RuleValidator *m_validator;
    QPointer<const QValidator> m_other;
    int m_limit = 0;
    QString m_held;
    // Where the caret, or the selection, stood in m_held.
    int m_caretFrom = 0;
    int m_caretTo = 0;
    // In characters, the text the program last set.
    int m_setLength = 0;
    bool m_edited = false;
    // The text was set, not edited since (or held before the rule came): it
    // shows from its first letter.
    bool m_showStart = false;
    bool m_clerkEvent = false;
    int m_clerkActs = 0;
    QPointer<QMenu> m_menu;
};

QValidator::State RuleValidator::validate(QString &input, int &pos) const
{
    return m_rule.validate(input, pos);
}

void RuleValidator::fixup(QString &input) const
{
    m_rule.fixup(input);
}

} // namespace

void limitCharacters(QLineEdit *box, int characters)
{
    if (!box)
        return;
    // The box's own maximum would cut a loaded text: it stays open.
    box->setMaxLength(32767);
    BoxRule::of(box)->setLimit(characters);
}

void keepToOneLine(QLineEdit *box)
{
    if (box)
        BoxRule::of(box);
}

void keepBoxesToOneLine(QWidget *window)
{
    if (!window)
        return;
    const auto boxes = window->findChildren<QLineEdit *>();
    for (QLineEdit *box : boxes) {
        QWidget *owner = box->parentWidget();
        if (!qobject_cast<QAbstractSpinBox *>(owner) && !qobject_cast<QComboBox *>(owner))
            keepToOneLine(box);
    }
}

void widenToValue(QLineEdit *box)
{
    static const char *const kWidens = "velmoraWidensToValue";
    if (!box || box->property(kWidens).toBool() || box->minimumWidth() == box->maximumWidth())
        return;
    box->setProperty(kWidens, true);
    // The least width the window gave the box (none, or one of its design,
    // also when given after this), the one this rule last set, and the most
    // a value of the box has needed so far.
    struct Widths {
        int design = 0;
        int set = 0;
        int widest = 0;
    };
    auto widths = std::make_shared<Widths>(Widths{box->minimumWidth(), box->minimumWidth(), 0});
    const auto fit = [box, widths] {
        // A width the window gave the box by design stands.
        if (box->maximumWidth() < QWIDGETSIZE_MAX)
            return;
        if (box->minimumWidth() != widths->set)
            widths->design = box->minimumWidth();
        // A box of its own choosing has room for 17 letters x; what lies
        // around them (frame, margins, the caret) lies around any text.
        const QFontMetrics metrics = box->fontMetrics();
        const int needs = box->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'))
                          + metrics.horizontalAdvance(box->text()) + 1;
        // Short or long, the value stays whole: a layout squeezing its window
        // stops here, and the window scrolls instead. Where Qt's own least
        // width of a box already holds it, the box asks for nothing more. A
        // box once widened keeps that width for a shorter value, so the
        // controls beside it stay where they are under the clerk's hand.
        if (needs > box->minimumSizeHint().width())
            widths->widest = std::max(widths->widest, needs);
        const int least = std::max(widths->design, widths->widest);
        widths->set = least;
        if (box->minimumWidth() != least)
            box->setMinimumWidth(least);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    fit();
}

#include "TextLimit.moc"
