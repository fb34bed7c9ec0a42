/*
 * Helpers over the working-context globals: resetting them, turning the user id into a number,
 * working with series codes and fixed-width text, centring child windows in an area supplied
 * through a callback, and reading single values from the database. A code is split into a prefix
 * and a trailing run of digits, and NextCode, CombineCode and the counter skip in ClaimCode all
 * use that split. ClaimCode runs inside the caller's open transaction: it locks the numbersetup
 * row, moves past codes already stored in the target table, advances the row and returns the code
 * to save under. A broken series row ends the program through NumberSetupFailure.
 */
#include "mdlVelmora.h"
#include <algorithm>
#include <stdexcept>
#include <string>
#include <QLineEdit>
#include <QWidget>
#include <cstdlib>

namespace {
// Set by setCenterArea and empty until then; while it is empty, centerArea returns nullptr and
// CenterForm moves nothing.
std::function<QWidget *()> g_centerArea;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Adds one to a string of decimal digits.
QString incrementDigits(const QString &digits)
{
    // Empty digits count as "0", so a code without a trailing number gets a 1. The carry runs
    // right to left: "199" becomes "200".
    QString s = digits.isEmpty() ? QStringLiteral("0") : digits;
    int i = s.size() - 1;
    while (i >= 0) {
        if (s[i] == u'9') {
            s[i] = u'0';
            --i;
        } else {
            s[i] = QChar(s[i].unicode() + 1);
            break;
        }
    }
    // Every digit was 9 and has become 0, so a 1 is prepended: "99" becomes "100".
    if (i < 0)
        s.prepend(u'1');
    return s;
}

QString stripLeadingZeros(const QString &digits)
{
    int i = 0;
    // The loop stops one short of the end, so an all-zero string keeps one zero: "000" gives "0"
    // and "0100" gives "100". An empty string stays empty.
    while (i < digits.size() - 1 && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}
} // namespace

// Returns a reference, so callers both read and write the hand-over value through it.
QString &gHelpCol(int n)
{
    switch (n) {
    case 1: return gHelpCol1;
    case 2: return gHelpCol2;
    case 3: return gHelpCol3;
    case 4: return gHelpCol4;
    case 5: return gHelpCol5;
    case 6: return gHelpCol6;
    case 7: return gHelpCol7;
    case 8: return gHelpCol8;
    default:
        // A caller's mistake: there is no ninth hand-over value to write into.
        throw std::out_of_range("gHelpCol: no hand-over value " + std::to_string(n) + ", only 1 to 8");
    }
}

void clearHelpCols()
{
    for (int i = 1; i <= 8; ++i)
        gHelpCol(i).clear();
}

void resetWorkingContext()
{
    gServerIp.clear();
    gVersion.clear();
    gConnected = false;
    gFromDate = QDate();
    gToDate = QDate();
    gInvPeriod.clear();
    gInvDbName = DbName();
    gInvDefault = false;
    gAcDbName = DbName();
    gPrevAcDbName = DbName();
    gPrevInvDbName = DbName();
    gUnitCode.clear();
    gUnitName.clear();
    gCompCode.clear();
    gCompName.clear();
    gUserId.clear();
    gUserName.clear();
    gUserType = false;
    gSelectedCode.clear();
    gSelectedDbName = DbName();
    clearHelpCols();
}

qint64 userIdNumber()
{
    // Goes through Decimal and keeps only the whole part, so "12" gives 12.
    return Decimal::fromText(gUserId).truncated();
}

void SelectAllText(QLineEdit *box)
{
    // A null box is ignored.
    if (box)
        box->setSelection(0, box->text().size());
}

// Example "INV0099": i stops at 3, so the prefix is "INV" and the digits are "0099". The digits
// step to "0100", are stripped to "100", and are padded back to 4 digits, giving "INV0100". "ABC"
// has no digits and gives "ABC1".
QString NextCode(QString &code)
{
    code = code.trimmed();
    const int n = code.size();
    int i = n;
    while (i > 0 && isDigit(code[i - 1]))
        --i;
    const QString prefix = code.left(i);
    const QString digits = code.mid(i);
    const QString next = stripLeadingZeros(incrementDigits(digits));
    const int width = n - prefix.size();
    // rightJustified pads but never cuts, so a carry widens the number: "A9" gives "A10".
    return prefix + next.rightJustified(width, u'0');
}

QString NextCode(const QString &code)
{
    QString copy = code;
    return NextCode(copy);
}

// A width of 0 or less gives empty text. "ABCDE" at width 3 gives "ABC". Any alignment other than
// "R" pads on the right.
QString PadText(const QString &text, int width, const QString &alignment)
{
    if (width <= 0)
        return QString();
    const QString cut = text.left(width);
    if (alignment == u"R")
        return cut.rightJustified(width, u' ');
    return cut.leftJustified(width, u' ');
}

void setCenterArea(std::function<QWidget *()> area)
{
    g_centerArea = std::move(area);
}

QWidget *centerArea()
{
    return g_centerArea ? g_centerArea() : nullptr;
}

void CenterForm(QWidget *window)
{
    QWidget *area = window ? centerArea() : nullptr;
    if (!area)
        return;
    // A child window is a subwindow of the MDI area, whose frame is what moves.
    QWidget *frame = window->parentWidget() && window->parentWidget() != area ? window->parentWidget() : window;
    // With an area of 800x600 and a frame of 300x200, the frame moves to (250,200). A frame 1000
    // wide would give -100, which is clamped to 0.
    const QSize inner = area->size();
    frame->move(std::max(0, (inner.width() - frame->width()) / 2), std::max(0, (inner.height() - frame->height()) / 2));
}

void NumberSetupFailure()
{
    MsgBox(QStringLiteral("Error in Number Setup!!!.   ") + u'\n' + QStringLiteral("Contact System Administrator.   "),
           MsgButtons::Ok, MsgIcon::Critical);
    ui().endProgram(1);
    std::abort(); // endProgram never returns
}

namespace {
// A series value the program can count on: a code ending in its number.
bool isSoundSeriesValue(const QString &value)
{
    const QString v = value.trimmed();
    return !v.isEmpty() && isDigit(v.back());
}
} // namespace

// Reads on gConnection in gInvDbName with no lock, so the value may already be taken by the time
// it is saved; ClaimCode is what takes it. The value is returned untrimmed.
QString GetNextNumber(const QString &seriesKey)
{
    RecordSet rs = gConnection.query(QStringLiteral("Select * from ") + gInvDbName.table("numbersetup")
                                         + QStringLiteral(" Where no_id=?"),
                                     {seriesKey});
    if (!rs.next()) {
        // The record set is closed first because NumberSetupFailure does not return.
        rs.close();
        NumberSetupFailure();
    }
    const QString v = rs.text(QStringLiteral("no_value"));
    rs.close();
    // An empty value would give records an empty code and lose the prefix.
    if (!isSoundSeriesValue(v))
        NumberSetupFailure();
    return v;
}

QString ClaimCode(const QString &seriesKey, const CodeTarget &target)
{
    return ClaimCode(gConnection, gInvDbName, seriesKey, target);
}

QString ClaimCode(Database &db, const DbName &storesDb, const QString &seriesKey, const CodeTarget &target)
{
    if (!db.inTransaction())
        throw DbError(QStringLiteral("A code is taken only inside the save's transaction."));
    // Column names are constants of the program; refuse anything else before it reaches a statement.
    QString used = QStringLiteral("Select 1 from %1 where %2=?").arg(target.table, target.codeColumn);
    if (!DbName::isValid(target.codeColumn))
        throw DbError(QStringLiteral("Invalid column name: ") + target.codeColumn);
    // The scope values are bound later in isUsed, in this same column order, after the code
    // itself.
    for (const auto &[column, value] : target.scope) {
        if (!DbName::isValid(column))
            throw DbError(QStringLiteral("Invalid column name: ") + column);
        used += QStringLiteral(" and %1=?").arg(column);
    }
    used += QStringLiteral(" limit 1 FOR UPDATE");
    // The FOR UPDATE on the series row makes claims of one series on other workstations wait until
    // this transaction ends.
    RecordSet rs = db.query(QStringLiteral("Select no_value from ") + storesDb.table("numbersetup")
                                + QStringLiteral(" Where no_id=? FOR UPDATE"),
                            {seriesKey});
    if (!rs.next()) {
        rs.close();
        NumberSetupFailure();
    }
    QString code = rs.text(0);
    rs.close();
    if (!isSoundSeriesValue(code))
        NumberSetupFailure();
    // Trimmed so that the prefix and digit split, and the row written back, do not carry blanks.
    code = code.trimmed();

    const auto isUsed = [&](const QString &c) {
        QVariantList values{c};
        for (const auto &[column, value] : target.scope)
            values << value;
        RecordSet found = db.query(used, values);
        return found.next();
    };
    // A lagging counter moves past the codes already used from it on in one
    // step: to the end of the run of consecutive codes that starts at it, so
    // it never walks over them one by one while the caller holds its locks,
    // and never leaps into a range that another series of the same pattern
    // numbers further on. Read only in that case: the scan keeps what it
    // reads locked until the caller commits.
    const auto pastUsedRun = [&](const QString &c) {
        int i = int(c.size());
        while (i > 0 && isDigit(c[i - 1]))
            --i;
        const QString prefix = c.left(i);
        const int width = int(c.size()) - i;
        // A "_" or "%" of the prefix stands for itself.
        const SqlCondition samePrefix =
            likePattern(QStringLiteral("a.") + target.codeColumn, likeText(prefix, false) + u'%');
        // Computes in SQL the code that follows a.code, as NextCode does: the digits after the
        // prefix are read as an unsigned number, one is added, and the result is left-padded with
        // zeros to at least the width. MySQL substring counts from 1, so position i+1 is the first
        // digit.
        const QString next = QStringLiteral("concat(?, lpad(cast(substring(a.%1, ?) as unsigned)+1, "
                                            "greatest(?, char_length(cast(substring(a.%1, ?) as unsigned)+1)), '0'))")
                                 .arg(target.codeColumn);
        // Requires the same prefix, the same length, a value not below c and an all-digit tail. At
        // equal length and prefix, comparing the text orders codes by number.
        QString sql = QStringLiteral("Select a.%2 from %1 a where %3 and char_length(a.%2)=? and a.%2>=? and "
                                     "substring(a.%2, ?) regexp '^[0-9]+$'")
                          .arg(target.table, target.codeColumn, samePrefix.sql);
        QVariantList values = samePrefix.values;
        // Fills, in order, the length, the lower bound c and the digit start.
        values << int(c.size()) << c << i + 1;
        QString scopeA, scopeB;
        QVariantList scopeValues;
        for (const auto &[column, value] : target.scope) {
            scopeA += QStringLiteral(" and a.%1=?").arg(column);
            scopeB += QStringLiteral(" and b.%1=?").arg(column);
            scopeValues << value;
        }
        sql += scopeA;
        values += scopeValues;
        // Keeps only the codes whose successor is free; the smallest such code from c on ends the
        // run. Example: with c INV0005 and INV0005 to INV0007 stored, INV0007 is the first row
        // whose successor INV0008 is free, so INV0008 is returned.
        sql += QStringLiteral(" and not exists (Select 1 from %1 b where b.%2=%3%4) order by a.%2 limit 1 "
                              "LOCK IN SHARE MODE")
                   .arg(target.table, target.codeColumn, next, scopeB);
        // These fill the placeholders of the successor expression in order: prefix, digit start,
        // width, digit start.
        values << prefix << i + 1 << width << i + 1;
        values += scopeValues;
        RecordSet last = db.query(sql, values);
        // No row matched, so the candidate is simply the code after c.
        return last.next() ? NextCode(last.text(0)) : NextCode(c);
    };
    int jumps = 0;
    while (isUsed(code)) {
        // Another workstation of a series with the same prefix may have
        // stored a code just now; a few jumps settle that.
        if (++jumps > kMaxCounterJumps)
            throw DbError(QStringLiteral("The number setup of %1 could not be moved past the codes already used; "
                                         "contact the system administrator.")
                              .arg(seriesKey));
        code = pastUsedRun(code);
    }
    // The row is advanced past the claimed code, so the next read shows the following code.
    const QString next = NextCode(code);
    db.execute(QStringLiteral("Update ") + storesDb.table("numbersetup")
                   + QStringLiteral(" set no_value=? Where no_id=?"),
               {next, seriesKey});
    return code;
}

bool saveCheckFinds(Database &db, const QString &selectSql, const QVariantList &values)
{
    // The limit comes before the lock clause that saveCheckRows appends, which is the order MySQL
    // accepts.
    return saveCheckRows(db, selectSql + QStringLiteral(" limit 1"), values).next();
}

RecordSet saveCheckRows(Database &db, const QString &selectSql, const QVariantList &values)
{
    if (!db.inTransaction())
        throw DbError(QStringLiteral("A duplicate check runs only inside the save's transaction."));
    return db.query(selectSql + QStringLiteral(" LOCK IN SHARE MODE"), values);
}

QString GetUnitName(const QString &unitCode)
{
    // Reads from the fixed velmora database, not from gInvDbName.
    RecordSet rs =
        gConnection.query(QStringLiteral("Select unit_name from velmora.unitmaster Where unit_code=?"), {unitCode});
    if (!rs.next()) {
        rs.close();
        MsgBox(QStringLiteral("Error in Unit Master!!!.   ") + u'\n'
                   + QStringLiteral("Contact System Administrator.   "),
               MsgButtons::Ok, MsgIcon::Information);
        return QString();
    }
    const QString name = rs.text(QStringLiteral("unit_name"));
    rs.close();
    return name;
}

QString shownText(const RecordSet &rs, int column)
{
    // A date becomes text as every date shown as text does.
    const QVariant v = rs.value(column);
    // A NULL value skips both date branches and comes back through rs.text.
    if (!v.isNull() && v.typeId() == QMetaType::QDate)
        return dateText(v.toDate());
    if (!v.isNull() && v.typeId() == QMetaType::QDateTime) {
        const QDateTime at = v.toDateTime();
        // A date-time at exactly midnight is shown as its date alone.
        if (at.time() == QTime(0, 0))
            return dateText(at.date());
        return dateText(at.date()) + u' ' + at.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return rs.text(column);
}

QString GetFirstValue(const QString &sql, const QVariantList &values)
{
    RecordSet rs = gConnection.query(sql, values);
    if (!rs.next())
        return QString();
    return shownText(rs, 0);
}

QString CombineCode(const QString &pattern, const QString &typed)
{
    // Example: pattern "INV0042" gives prefix "INV" and 4 digits. Typed "7" gives "INV0007".
    int i = pattern.size();
    while (i > 0 && isDigit(pattern[i - 1]))
        --i;
    const QString prefix = pattern.left(i);
    const int d = pattern.size() - i;
    int j = typed.size();
    while (j > 0 && isDigit(typed[j - 1]))
        --j;
    const QString digits = typed.mid(j);
    // A typed value without digits, or a pattern without digits, gives only the prefix; pattern
    // "ABC" gives "ABC".
    if (digits.isEmpty() || d == 0)
        return prefix;
    // Written as a number: leading zeros of the typed text do not count.
    const QString number = stripLeadingZeros(digits).rightJustified(d, u'0');
    // Too many digits keeps only the last d of them: "00123456" is stripped to "123456", and with
    // d of 4 this gives "3456".
    return prefix + number.right(d);
}

QString SqlQuote(QString &text)
{
    // "O'Brien" becomes "O''Brien".
    text.replace(u'\'', QStringLiteral("''"));
    return text;
}

QString SqlQuote(const QString &text)
{
    QString copy = text;
    return SqlQuote(copy);
}
