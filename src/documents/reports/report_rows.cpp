#include "documents/reports/report_rows.h"

#include "platform/base/error.h"
#include "platform/db/database.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace q::documents {

namespace {

// How a row that a report can name is found from the property (or from the property's agency row).
struct Relation {
    const char* name;
    const char* table;
    const char* key; // the field of `table` that holds the key
    const char* from; // where the key comes from: a row's field, as "row.FIELD"
    bool anyCase = false;
};

constexpr Relation relations[] = {
    {"agency", "agency", "ID", "P.ID"},
    {"admin", "admin", "ID", "P.ID"},
    {"resad", "resad", "ID", "P.ID"},
    {"farm", "farm", "ID", "P.ID"},
    {"notes", "notes", "ID", "P.ID"},
    {"title", "title", "ID", "P.ID"},
    {"appras", "appras", "ID", "P.ID"},
    {"housepic", "housepic", "ID", "P.ID"},
    {"tenant", "tenant", "ID", "P.ID"},
    {"cidetal", "cidetal", "ID", "P.ID"},
    {"business", "business", "ID", "P.ID"},
    {"activity", "activity", "ID", "P.ID"},
    {"adverts", "adverts", "ID", "P.ID"},
    {"name", "name", "NAMEID", "P.NAMEID"},
    {"mailaddr", "mailaddr", "NAMEID", "P.NAMEID"},
    {"agent", "agents", "AGENTID", "agency.AGENTID"},
    {"rep", "reps", "REPID", "agency.REPID"},
    {"rep2", "reps", "REPID", "agency.LISTREP1"},
    {"appraiser1", "reps", "REPID", "agency.APPRAISEDBY1"},
    {"appraiser2", "reps", "REPID", "agency.APPRAISEDBY2"},
    {"manager", "reps", "REP", "agency.MANAGINGREP", true},
};

const Relation* relationNamed(const QString& name)
{
    for (const Relation& r : relations)
        if (name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// "row.FIELD" as SQL: the joined row's alias and the quoted field.
QString reference(const QString& row, const QString& field)
{
    return quoted(row) + u'.' + quoted(field);
}

class Statement {
public:
    // Joins a row, and first the row its key comes from.
    void join(const Relation& r)
    {
        if (joined_.contains(QLatin1String(r.name)))
            return;
        const QString from = QLatin1String(r.from);
        const QString source = from.section(u'.', 0, 0);
        if (source != u"P")
            join(*relationNamed(source));
        const QString key = reference(source, from.section(u'.', 1));
        const QString table = QLatin1String(r.table);
        joins_ += QStringLiteral(" LEFT JOIN %1 AS %2 ON %2.rowid = (SELECT rowid FROM %1 WHERE %3 = %4%5 ORDER BY "
                                 "rowid LIMIT 1)")
                      .arg(quoted(table), quoted(QLatin1String(r.name)), quoted(QLatin1String(r.key)), key,
                          r.anyCase ? QStringLiteral(" COLLATE NOCASE") : QString());
        joined_.append(QLatin1String(r.name));
    }

    void select(const QString& field)
    {
        const qsizetype dot = field.indexOf(u'.');
        QString column;
        if (dot < 0) {
            column = reference(QStringLiteral("P"), field);
        } else {
            const QString row = field.left(dot);
            const Relation* r = relationNamed(row);
            if (!r)
                throw Error(QStringLiteral("A report names the row \"%1\", which no property has.").arg(row));
            join(*r);
            column = reference(QLatin1String(r->name), field.mid(dot + 1));
        }
        columns_.append(column + QStringLiteral(" AS ") + quoted(field));
    }

    QString text() const
    {
        return QStringLiteral("WITH K(SEQ, ID) AS (SELECT key, value FROM json_each(?)) SELECT ")
            + (columns_.isEmpty() ? QStringLiteral("\"P\".\"ID\" AS \"ID\"") : columns_.join(QStringLiteral(", ")))
            + QStringLiteral(" FROM K JOIN property AS \"P\" ON \"P\".rowid = (SELECT rowid FROM property WHERE ID = "
                             "K.ID ORDER BY rowid LIMIT 1)")
            + joins_ + QStringLiteral(" ORDER BY K.SEQ");
    }

private:
    QStringList columns_;
    QStringList joined_;
    QString joins_;
};

} // namespace

report::Rows propertyReportRows(db::Database& db, const QList<qint64>& keys, const QStringList& fields)
{
    Statement st;
    for (const QString& f : fields)
        st.select(f);
    QJsonArray ids;
    for (qint64 k : keys)
        ids.append(k);
    return report::Rows::of(db, st.text(), {QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact))});
}

} // namespace q::documents
