/*
 * Builds and runs the statements on inv_itemmaster for one item type, or for every type when none
 * is set. typeCondition adds " and column=?" and pushes its value onto the bound values only when
 * a type is set. Each statement therefore calls it at the point where that placeholder falls in
 * the SQL. storeNew and storeRename run their name check and their write in one transaction inside
 * serialisedSave, so the check sees what the write will go against.
 */
#include "ItemStore.h"
#include "mdlVelmora.h"

ItemStore::ItemStore(std::optional<int> itemType, Database &db) : m_type(itemType), m_db(db) {}

// With type 1 and column i.item_type, this appends 1 to `values` and returns " and i.item_type=?".
// With no type it adds nothing and returns an empty string.
QString ItemStore::typeCondition(QVariantList &values, const QString &column) const
{
    if (!m_type)
        return QString();
    values << *m_type;
    return QStringLiteral(" and ") + column + QStringLiteral("=?");
}

QList<QStringList> ItemStore::rows()
{
    // gCompCode binds the first placeholder; typeCondition appends the type after it, matching the
    // order in the text. In the subquery, m.comp_code<>i.comp_code is false for the item's own
    // company, so that company's measurement sorts first. limit 1 keeps a single name, and a
    // missing measurement gives NULL without dropping the item.
    QVariantList values{gCompCode};
    const QString sql = QStringLiteral("Select i.item_code, i.item_name, "
                                       "(Select m.m_name from %1 m where m.m_code=i.item_measure "
                                       "order by m.comp_code<>i.comp_code, m.comp_code limit 1) as m_name "
                                       "from %2 i where i.comp_code=?")
                            .arg(gInvDbName.table("inv_measurement"), gInvDbName.table("inv_itemmaster"))
        + typeCondition(values, QStringLiteral("i.item_type")) + QStringLiteral(" order by i.item_name, i.item_code");
    RecordSet rs = m_db.query(sql, values);
    QList<QStringList> out;
    while (rs.next())
        out.append({rs.text(0), rs.text(1), rs.text(2)});
    return out;
}

CodeNameSaveResult ItemStore::storeNew(const CodeNameEntry &entry, const QString &seriesKey)
{
    const QString table = gInvDbName.table("inv_itemmaster");
    const QString measure = entry.more.isEmpty() ? QString() : entry.more.first().trimmed();
    return serialisedSave(m_db, table, [&] {
        Transaction t(m_db);
        // The code is claimed before the name check. When the name is taken, the lambda returns
        // without committing.
        const QString code =
            ClaimCode(m_db, gInvDbName, seriesKey,
                      {table, QStringLiteral("item_code"), {{QStringLiteral("comp_code"), gCompCode}}});
        if (nameTaken(entry.name))
            return CodeNameSaveResult{true, {}, 0};
        // Stored in capitals, which may be longer than what was typed (ß is SS).
        const QString name = entry.name.trimmed().toUpper();
        QString columns = QStringLiteral("unit_code, comp_code, item_code, item_name, item_measure");
        QVariantList values{gUnitCode, gCompCode, code, name, measure};
        // With no type, item_type is left out and the column's own default applies.
        if (m_type) {
            columns += QStringLiteral(", item_type");
            values << *m_type;
        }
        columns += QStringLiteral(", created_by, created_date, created_time");
        values << userIdNumber() << auditDate() << auditTime();
        // There is one mark per bound value: five item values plus three audit values make 8
        // marks, or 9 with a type.
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        m_db.execute(QStringLiteral("Insert into %1 (%2) values (%3)").arg(table, columns, marks.join(u',')), values);
        t.commit();
        return CodeNameSaveResult{false, code, 1};
    });
}

CodeNameSaveResult ItemStore::storeRename(const CodeNameEntry &entry, const QString &oldName)
{
    const QString table = gInvDbName.table("inv_itemmaster");
    // The name is stored as typed, not in capitals. The type value, when set, is appended last,
    // after comp_code, matching where its placeholder is added.
    QVariantList values{entry.name, userIdNumber(), auditDate(), auditTime(), entry.code.trimmed(), gCompCode};
    const QString sql = QStringLiteral("Update %1 set item_name=?, modified_by=?, modified_date=?, modified_time=? "
                                       "where item_code=? and comp_code=?")
                            .arg(table)
        + typeCondition(values);
    return serialisedSave(m_db, table, [&] {
        Transaction t(m_db);
        if (nameTaken(entry.name, oldName))
            return CodeNameSaveResult{true, {}, 0};
        // The count is 0 when no item of this code, company and type exists; it is passed back as
        // the rows matched.
        const qint64 matched = m_db.execute(sql, values);
        t.commit();
        return CodeNameSaveResult{false, entry.code.trimmed(), matched};
    });
}

bool ItemStore::nameTaken(const QString &name, const std::optional<QString> &except)
{
    // One comparison for a new name and a rename, whichever way either name
    // was stored (a new name in capitals, a rename as typed): two names are
    // the same when the server's collation equates them, as typed or in
    // capitals (it holds ß the same as s, é as e), or when their capitals, as
    // the program writes them (ß as SS, ﬁ as FI), are equal.
    const auto capitals = [](const QString &text) { return text.trimmed().toUpper(); };
    // Values are bound in placeholder order: the new name's pair, then the old name's pair, then
    // the type. For "Straße" the pair is "Straße" and "STRASSE".
    QVariantList values;
    const auto toServer = [&](const QString &text) {
        values << text.trimmed() << capitals(text);
        return QStringLiteral("(item_name=? or item_name=?)");
    };
    QString sql = QStringLiteral("Select item_name, ") + toServer(name) + QStringLiteral(", ");
    // With no old name the third column is a plain 0, which is never read because `except` is
    // empty.
    sql += except ? toServer(*except) : QStringLiteral("0");
    sql += QStringLiteral(" from %1 where item_name is not null").arg(gInvDbName.table("inv_itemmaster"));
    sql += typeCondition(values);
    const QString nameCapitals = capitals(name);
    const QString exceptCapitals = except ? capitals(*except) : QString();
    RecordSet rs = saveCheckRows(m_db, sql, values);
    while (rs.next()) {
        const QString stored = capitals(rs.text(0));
        const auto same = [&](int serverColumn, const QString &textCapitals) {
            return rs.value(serverColumn).toInt() == 1 || stored == textCapitals;
        };
        // Renaming "Bolt" to "BOLT": the row holding "Bolt" matches both the new and the old name,
        // so it is skipped and does not count as taken.
        if (same(1, nameCapitals) && !(except && same(2, exceptCapitals)))
            return true;
    }
    return false;
}

QString ItemStore::measurementLookup()
{
    return QStringLiteral("SELECT m_code,m_name FROM %1 order by m_name, m_code")
        .arg(gInvDbName.table("inv_measurement"));
}

int ItemStore::nameLength()
{
    // This is the length reported for the item_name column of inv_itemmaster in the stores
    // database.
    return m_db.columnLengths(gInvDbName, QStringLiteral("inv_itemmaster")).value(QStringLiteral("item_name"));
}
