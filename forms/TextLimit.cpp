#include "TextLimit.h"
#include "TextLengths.h"
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <algorithm>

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

// `text` as the box would hold it after an edit of `before`, with the line
// breaks of what came in settled: a run of breaks at either end of it goes, one
// inside it becomes a blank (none where a blank already stands beside it).
// What the box held before is left as it was. `pos` follows the text.
QString settleLineBreaks(const QString &before, const QString &text, int &pos)
{
    if (std::none_of(text.cbegin(), text.cend(), isLineBreak))
        return text;
    const qsizetype common = std::min(before.size(), text.size());
    qsizetype start = 0;
    while (start < common && before.at(start) == text.at(start))
        ++start;
    qsizetype end = 0;
    while (end < common - start && before.at(before.size() - 1 - end) == text.at(text.size() - 1 - end))
        ++end;
    const QString in = text.mid(start, text.size() - start - end);
    QString settled;
    for (qsizetype i = 0; i < in.size();) {
        if (!isLineBreak(in.at(i))) {
            settled += in.at(i++);
            continue;
        }
        const bool atStart = i == 0;
        while (i < in.size() && isLineBreak(in.at(i)))
            ++i;
        const bool atEnd = i == in.size();
        const bool blankBeside = (!settled.isEmpty() && settled.back().isSpace()) || (!atEnd && in.at(i).isSpace());
        if (!atStart && !atEnd && !blankBeside)
            settled += u' ';
    }
    if (pos > start)
        pos = pos >= start + in.size() ? int(pos - (in.size() - settled.size())) : int(start + settled.size());
    return text.left(start) + settled + text.right(end);
}

// QLineEdit's own maximum counts UTF-16 units and cuts whatever is set into
// it; this counts characters and refuses an edit that makes a text longer than
// the limit, unless it is no longer than the text the program last set into
// the box (a long loaded text may be edited within its own length, and Undo
// gives back no more than that). It also keeps the box to one line. A
// validator the box had before is asked first.
class BoxRule : public QValidator {
    Q_OBJECT
public:
    BoxRule(QLineEdit *box, const QValidator *before)
        : QValidator(box), m_box(box), m_before(before), m_held(box->text()), m_setLength(characterCount(m_held))
    {
        connect(box, &QLineEdit::textChanged, this, &BoxRule::hold);
    }

    void setLimit(int characters) { m_limit = characters; }

    State validate(QString &input, int &pos) const override
    {
        // setText clears the modified mark before it is checked, and an Undo
        // back to the text set restores it: a text the program sets is taken whole.
        if (!m_box->isModified())
            return m_before ? m_before->validate(input, pos) : Acceptable;
        int settledPos = pos;
        QString text = settleLineBreaks(m_held, input, settledPos);
        State state = Acceptable;
        if (m_before) {
            state = m_before->validate(text, settledPos);
            if (state == Invalid)
                return Invalid;
        }
        if (!fits(text))
            return Invalid;
        input = text;
        pos = settledPos;
        return state;
    }

    void fixup(QString &input) const override
    {
        if (m_before)
            m_before->fixup(input);
    }

private:
    bool fits(const QString &text) const
    {
        if (m_limit <= 0)
            return true;
        const int n = characterCount(text);
        return n <= m_limit || n <= m_setLength;
    }

    void hold(const QString &text)
    {
        m_held = text;
        // setText clears the modified mark and the Undo history with it, so an
        // unmodified box holds the text the program set.
        if (!m_box->isModified())
            m_setLength = characterCount(text);
    }

    QLineEdit *m_box;
    QPointer<const QValidator> m_before;
    int m_limit = 0;
    QString m_held;
    // In characters, the text the program last set.
    int m_setLength = 0;
};

BoxRule *ruleOf(QLineEdit *box)
{
    if (auto *rule = qobject_cast<const BoxRule *>(box->validator()))
        return const_cast<BoxRule *>(rule);
    auto *rule = new BoxRule(box, box->validator());
    box->setValidator(rule);
    return rule;
}

} // namespace

void limitCharacters(QLineEdit *box, int characters)
{
    if (!box)
        return;
    // The box's own maximum would cut a loaded text: it stays open.
    box->setMaxLength(32767);
    ruleOf(box)->setLimit(characters);
}

void keepToOneLine(QLineEdit *box)
{
    if (box)
        ruleOf(box);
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

#include "TextLimit.moc"
