/*
 * Builds lookups as plain values and runs them. `of`, `scheme` and `byName` fill in the statement,
 * its bound values, the caption and the columns. `pick` shows the list through
 * `frmListView::ShowForm` and reads the chosen row back from the hand-over values `gHelpCol`.
 * `LookupBox` keeps a factory that it calls on F1. It puts the chosen code into its Tag and shows
 * either the code or the name, then emits `picked` or `cleared`.
 */
#include "Lookup.h"
#include "TextLimit.h"
#include "mdlVelmora.h"
#include <QKeyEvent>
#include <utility>

namespace {
// How many hand-over values `pick` reads back; it matches the eight texts of a `LookupRow`.
constexpr int kHandedOver = 8;
}

Lookup Lookup::of(const SqlCondition &query, const QString &caption, int width, QList<LookupColumn> columns)
{
    Lookup l;
    l.statement = query.sql;
    l.values = query.values;
    l.caption = caption;
    l.width = width;
    l.columns = std::move(columns);
    // Only code and name are shown, even when more columns are given.
    l.displayFields = 2;
    return l;
}

Lookup Lookup::scheme(const SqlCondition &query)
{
    return of(query, QStringLiteral("Scheme"), 10500,
              {{1500, QStringLiteral("Scheme Code")}, {9000, QStringLiteral("Scheme Name")}});
}

Lookup Lookup::byName(const QString &table, const QString &codeField, const QString &nameField,
                      const QString &condition, const QString &typed)
{
    Lookup l;
    QStringList conditions;
    if (!condition.isEmpty())
        conditions << condition;
    if (!typed.isEmpty()) {
        // The table comes as "database.table".
        const int dot = table.indexOf(u'.');
        // The part before the dot names the database and the part after it names the table.
        const SqlCondition named =
            gConnection.likeAnywhere(DbName(table.left(dot)), table.mid(dot + 1), nameField, typed);
        conditions << named.sql;
        l.values.append(named.values);
    }
    l.statement = QStringLiteral("SELECT %1,%2 FROM %3").arg(codeField, nameField, table);
    // The caller's condition and the name match are joined by "and"; with neither, no where clause
    // is added.
    if (!conditions.isEmpty())
        l.statement += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    l.statement += QStringLiteral(" order by ") + nameField;
    return l;
}

std::optional<LookupRow> Lookup::pick() const
{
    clearHelpCols();
    // For example, `displayFields` 0 with three columns shows three fields.
    const int fields = displayFields > 0 ? displayFields : int(columns.size());
    const bool ran = guarded([&] { frmListView::ShowForm(statement, values, fields, caption, width, columns); });
    LookupRow row;
    // The values are read even when the list failed, so the second clear below removes them either
    // way.
    for (int k = 1; k <= kHandedOver; ++k)
        row.columns << gHelpCol(k);
    clearHelpCols();
    if (!ran)
        return std::nullopt;
    return row;
}

LookupBox::LookupBox(QWidget *parent) : QLineEdit(parent)
{
    widenToValue(this);
}

void LookupBox::setChoice(const QString &code, const QString &text)
{
    m_tag = code;
    setText(text);
}

void LookupBox::clearChoice()
{
    m_tag.clear();
    clear();
}

void LookupBox::lookUp()
{
    if (!m_make)
        return;
    // The lookup is built only now, so it sees the context at the moment F1 is pressed.
    const std::optional<LookupRow> row = m_make().pick();
    if (!row)
        return; // the failure was shown; the box keeps what it held
    // An empty code counts as no row; with `OnNothing::Keep` the box stays untouched and nothing
    // is emitted.
    if (row->isEmpty()) {
        if (m_onNothing == OnNothing::Empty) {
            clearChoice();
            emit cleared();
        }
        return;
    }
    setChoice(row->code(), m_shows == Shows::Code ? row->code() : row->name());
    emit picked(*row);
}

void LookupBox::keyPressEvent(QKeyEvent *event)
{
    // Only a bare F1 opens the lookup; F1 with a modifier goes on to the line edit.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        lookUp();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && m_delClears) {
        clearChoice();
        emit cleared();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
