#include "platform/db/restructure.h"

#include "platform/base/text.h"
#include "platform/db/storage.h"

namespace q::db {

namespace {
QString sqlLiteral(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("'"), QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString defaultClause(const FieldDef& f)
{
    const Value v = defaultOf(f);
    if (v.isNull())
        return {};
    const Value sql = toSqlValue(v);
    switch (sql.kind()) {
    case Value::Kind::Integer:
        return QStringLiteral(" DEFAULT ") + QString::number(sql.toInteger());
    case Value::Kind::Float:
        return QStringLiteral(" DEFAULT ") + QString::number(sql.toFloat(), 'g', 17);
    default:
        return QStringLiteral(" DEFAULT ") + sqlLiteral(sql.toText());
    }
}

bool isText(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo;
}

// The expression that carries a stored column into a declared field of another type or size.
QString convert(const QString& column, const QString& storedType, const FieldDef& to)
{
    const QString c = quoteName(column);
    const auto from = fieldTypeOfSqlType(storedType);
    if (to.secret && (to.type == FieldType::String || to.type == FieldType::Memo))
        return QStringLiteral("NULLIF(rtrim(CAST(%1 AS TEXT),' '),'')").arg(c); // exempt from the size
    if (from == to.type) {
        if (to.type == FieldType::String) {
            const QString decl = upperAscii(storedType);
            const int oldSize = decl.mid(decl.indexOf(u'(') + 1).chopped(1).toInt();
            if (oldSize > to.size)
                return QStringLiteral("NULLIF(rtrim(substr(%1,1,%2),' '),'')").arg(c).arg(to.size);
        }
        return c;
    }
    switch (to.type) {
    case FieldType::String:
        return QStringLiteral("NULLIF(rtrim(substr(CAST(%1 AS TEXT),1,%2),' '),'')").arg(c).arg(to.size);
    case FieldType::Memo:
        return QStringLiteral("NULLIF(CAST(%1 AS TEXT),'')").arg(c);
    case FieldType::Integer:
        return QStringLiteral(
            "CASE WHEN %1 IS NULL OR trim(CAST(%1 AS TEXT))='' THEN NULL ELSE CAST(%1 AS INTEGER) END")
            .arg(c);
    case FieldType::Float:
    case FieldType::Currency:
        return QStringLiteral("CASE WHEN %1 IS NULL OR trim(CAST(%1 AS TEXT))='' THEN NULL ELSE CAST(%1 AS REAL) END")
            .arg(c);
    case FieldType::Boolean:
        return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN upper(CAST(%1 AS TEXT)) IN ('TRUE','T','YES','Y') "
                              "THEN 1 WHEN typeof(%1) IN ('integer','real') THEN (%1 <> 0) ELSE 0 END")
            .arg(c);
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return QStringLiteral("CASE WHEN typeof(%1)='text' THEN %1 ELSE NULL END").arg(c);
    case FieldType::Blob:
    case FieldType::Graphic:
        return c;
    }
    return c;
}
} // namespace

QString sqlIndexName(const TableDef& table, const IndexDef& index)
{
    return table.name + u'$' + (index.isPrimary() ? QString() : index.name);
}

QString createTableSql(const Database& db, const TableDef& t, bool qualified)
{
    QStringList cols;
    for (const FieldDef& f : t.fields)
        cols.append(quoteName(f.name) + u' ' + sqlColumnType(f) + defaultClause(f));
    // The user version is recorded with the table, inside the statement where SQLite keeps comments.
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n  /* version %3.0 */\n)")
        .arg(qualified ? db.qualified(t) : quoteName(t.name), cols.join(QStringLiteral(",\n  ")))
        .arg(t.userVersion);
}

QStringList createIndexSqls(const Database& db, const TableDef& t)
{
    QStringList out;
    for (const IndexDef& ix : t.indexes) {
        QStringList terms;
        for (const QString& name : ix.fields) {
            const FieldDef* f = t.field(name);
            const QString q = quoteName(f ? f->name : name);
            terms.append(f && isText(f->type) && ix.ignoresCase() ? q + QStringLiteral(" COLLATE NOCASE") : q);
        }
        out.append(QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
                       .arg(ix.isUnique() ? QStringLiteral("UNIQUE ") : QString(), quoteName(db.schemaOf(t)),
                           quoteName(sqlIndexName(t, ix)), quoteName(t.name), terms.join(u',')));
    }
    return out;
}

namespace {
// What sqlite_master keeps of a CREATE statement: the text as written, without the schema prefix.
QString storedForm(const QString& sql, const QString& schema)
{
    QString s = sql;
    s.replace(quoteName(schema) + u'.', QString());
    return s;
}
} // namespace

TableChange ensureTable(Database& db, const TableDef& t)
{
    const QString schema = db.schemaOf(t);
    const QString master = quoteName(schema) + QStringLiteral(".sqlite_master");
    const QString wantTable = createTableSql(db, t, false);
    QStringList wantIndexes;
    for (const QString& s : createIndexSqls(db, t))
        wantIndexes.append(storedForm(s, schema));

    TableChange change = TableChange::None;
    db.transact([&] {
        const Value stored = db.scalar(
            QStringLiteral("SELECT sql FROM %1 WHERE type='table' AND name=? COLLATE NOCASE").arg(master), {t.name});
        QList<QPair<QString, QString>> storedIndexes; // name, sql
        {
            Statement st
                = db.prepare(QStringLiteral("SELECT name, sql FROM %1 WHERE type='index' AND tbl_name=? COLLATE NOCASE")
                                 .arg(master));
            st.bind(1, Value(t.name));
            while (st.step())
                storedIndexes.append({st.value(0).toText(), st.value(1).toText()});
        }

        if (stored.isNull()) {
            db.exec(createTableSql(db, t));
            change = TableChange::Created;
        } else if (stored.toText() != wantTable) {
            // Field by field number: the stored columns in their order, carried into the declared ones.
            QList<QPair<QString, QString>> oldCols; // name, declared type
            {
                Statement st
                    = db.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?) ORDER BY cid"));
                st.bind(1, Value(t.name)).bind(2, Value(schema));
                while (st.step())
                    oldCols.append({st.value(0).toText(), st.value(1).toText()});
            }
            const QString copy = QStringLiteral("temp.") + quoteName(QStringLiteral("restructure_") + t.name);
            db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(copy));
            db.exec(QStringLiteral("CREATE TABLE %1 AS SELECT rowid AS restructure_rowid, * FROM %2")
                        .arg(copy, db.qualified(t)));
            for (const auto& ix : std::as_const(storedIndexes))
                db.exec(QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(quoteName(schema), quoteName(ix.first)));
            storedIndexes.clear();
            db.exec(QStringLiteral("DROP TABLE %1").arg(db.qualified(t)));
            db.exec(createTableSql(db, t));
            QStringList into {QStringLiteral("rowid")}, from {QStringLiteral("restructure_rowid")};
            const qsizetype carried = std::min(oldCols.size(), t.fields.size());
            for (qsizetype i = 0; i < carried; ++i) {
                into.append(quoteName(t.fields[i].name));
                from.append(convert(oldCols[i].first, oldCols[i].second, t.fields[i]));
            }
            db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                        .arg(db.qualified(t), into.join(u','), from.join(u','), copy));
            db.exec(QStringLiteral("DROP TABLE %1").arg(copy));
            change = TableChange::Rebuilt;
        }

        // Indexes: drop what is not declared as stored, build what is missing.
        QStringList have;
        for (const auto& ix : std::as_const(storedIndexes)) {
            if (ix.first.startsWith(u"sqlite_autoindex"))
                continue;
            if (!wantIndexes.contains(ix.second)) {
                db.exec(QStringLiteral("DROP INDEX %1.%2").arg(quoteName(schema), quoteName(ix.first)));
                if (change == TableChange::None)
                    change = TableChange::IndexesChanged;
            } else {
                have.append(ix.second);
            }
        }
        const QStringList creates = createIndexSqls(db, t);
        for (qsizetype i = 0; i < creates.size(); ++i) {
            if (have.contains(wantIndexes[i]))
                continue;
            db.exec(creates[i]);
            if (change == TableChange::None)
                change = TableChange::IndexesChanged;
        }
    });
    if (change != TableChange::None)
        db.noteWrite(t, true);
    return change;
}

} // namespace q::db
