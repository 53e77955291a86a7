#include "platform/db/query.h"

#include "platform/base/text.h"
#include "platform/db/storage.h"

#include <QRegularExpression>

namespace q::db {

Query::Query(Database& db, QObject* parent) : DataSet(db, parent)
{
}

void Query::setStatement(const Select& statement)
{
    close();
    statement_ = statement;
}

void Query::setParam(const QString& name, const Value& value)
{
    statement_.bind(name, value);
}

void Query::bindAll(Statement& st, const Select& statement) const
{
    const QHash<QString, Value> binds = statement.bindings();
    for (int i = 1; i <= st.parameterCount(); ++i) {
        const QString name = upperAscii(st.parameterName(i));
        st.bind(i, binds.value(name));
    }
}

void Query::analyse()
{
    sources_.clear();
    materialised_ = false;
    static const QRegularExpression aggregate(QStringLiteral("\\b(COUNT|SUM|MAX|MIN|AVG|TOTAL|GROUP_CONCAT)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    if (!statement_.group().isEmpty() || statement_.isDistinct() || statement_.fromText().isEmpty()
        || aggregate.match(statement_.columnsText()).hasMatch()) {
        materialised_ = true;
        return;
    }
    static const QRegularExpression item(
        QStringLiteral("^\\s*(\"[^\"]+\"|[A-Za-z_][A-Za-z0-9_.]*)(?:\\s+(?:AS\\s+)?([A-Za-z_][A-Za-z0-9_]*))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& part : statement_.fromText().split(u',')) {
        const auto m = item.match(part);
        if (!m.hasMatch()) {
            materialised_ = true;
            sources_.clear();
            return;
        }
        Source s;
        s.table = m.captured(1);
        if (s.table.startsWith(u'"'))
            s.table = s.table.mid(1, s.table.size() - 2);
        s.alias = m.captured(2).isEmpty() ? s.table : m.captured(2);
        if (upperAscii(s.alias) == u"JOIN" || upperAscii(s.alias) == u"LEFT") {
            materialised_ = true;
            sources_.clear();
            return;
        }
        s.def = database().catalogue().find(s.table);
        sources_.append(s);
    }
}

QList<Column> Query::describe()
{
    analyse();
    QString sql;
    if (materialised_) {
        sql = statement_.sql();
    } else {
        QStringList keyTerms;
        for (qsizetype i = 0; i < sources_.size(); ++i)
            keyTerms.append(quoteName(sources_[i].alias) + QStringLiteral(".rowid IS ?") + QString::number(i + 1));
        fetchSql_ = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                        .arg(statement_.columnsText(), statement_.fromText(), keyTerms.join(QStringLiteral(" AND ")));
        sql = fetchSql_;
    }
    if (live_ && (materialised_ || sources_.size() != 1 || !sources_.first().def))
        throw Error(QStringLiteral("Only a statement over one table can be changed in place."));
    Statement st = database().prepare(sql, readOnly_);
    QList<Column> cols;
    QHash<QString, int> seen;
    for (int i = 0; i < st.columnCount(); ++i) {
        Column c;
        const QString base = st.columnName(i);
        const QString key = upperAscii(base);
        const int n = seen.value(key, 0);
        seen.insert(key, n + 1);
        c.name = n == 0 ? base : base + u'_' + QString::number(n);
        c.type = fieldTypeOfSqlType(st.columnDeclType(i)).value_or(FieldType::Memo);
        if (st.columnDeclType(i).isEmpty())
            c.type = FieldType::Float; // an expression: read by its storage class (see fetchRow)
        const QString table = st.columnOriginTable(i);
        if (const TableDef* t = database().catalogue().find(table)) {
            c.def = t->field(st.columnOriginName(i));
            if (c.def) {
                c.size = c.def->size;
                c.type = c.def->type;
            }
        }
        cols.append(c);
    }
    return cols;
}

int Query::keyStride() const
{
    return materialised_ ? 1 : static_cast<int>(sources_.size());
}

Select Query::linked() const
{
    // A query that follows a master lists the rows whose detail fields equal the master's, as a table does.
    Select st = statement_;
    if (master()) {
        const QList<Value> link = linkValues();
        for (qsizetype i = 0; i < detailFields().size(); ++i)
            st.where(detailFields()[i] + QStringLiteral(" = ?"), {link.value(i)});
    }
    return st;
}

std::vector<qint64> Query::readKeys()
{
    if (progress)
        progress(0);
    std::vector<qint64> keys;
    const Select st = linked();
    if (materialised_) {
        rows_.clear();
        Statement read = database().prepare(st.sql(), readOnly_);
        bindAll(read, st);
        const QList<Column>& cols = columns();
        while (read.step()) {
            Row row;
            for (int i = 0; i < read.columnCount(); ++i)
                row.append(i < cols.size() && cols[i].def ? read.value(i, cols[i].type) : read.value(i));
            keys.push_back(static_cast<qint64>(rows_.size()));
            rows_.push_back(std::move(row));
        }
    } else {
        std::optional<Statement> read;
        read.emplace(database().prepare(keysSql(st), readOnly_));
        bindAll(*read, st);
        const int n = static_cast<int>(sources_.size());
        while (read->step())
            for (int i = 0; i < n; ++i)
                keys.push_back(read->isNull(i) ? -1 : read->integer(i));
    }
    // Told only once the rows are read: the one who listens may let the window work, and no read is open then.
    if (progress)
        progress(100);
    return keys;
}

QString Query::keysSql(const Select& st)
{
    const QString key = (readOnly_ ? QStringLiteral("read only: ") : QString()) + st.sql();
    if (key == keysFor_)
        return keysSql_;
    QStringList keyCols, unindexedTie;
    for (const Source& s : std::as_const(sources_)) {
        keyCols.append(quoteName(s.alias) + QStringLiteral(".rowid"));
        unindexedTie.append(QStringLiteral("+") + quoteName(s.alias) + QStringLiteral(".rowid"));
    }
    const QString tie = keyCols.join(u',');
    Select keysOnly = st;
    keysOnly.columns(tie);
    keysOnly.orderBy(st.order().isEmpty() ? tie : st.order() + u',' + tie);
    // An order or a condition may name a result column by its alias or number; then the columns are read beside
    // the keys.
    try {
        database().prepare(keysOnly.sql(), readOnly_);
    } catch (const DbError&) {
        keysOnly.columns(tie + u',' + st.columnsText());
    }
    if (!st.order().isEmpty()) {
        // The rowids break the ties of the order. Written plainly, they can lead SQLite to walk an index that
        // serves the WHERE clause and seek every row from it, even where the order needs a sort of its own: on
        // 250,000 properties sorted on bedrooms that costs 780 ms where a scan and a sort take 270 ms. So when the
        // order needs a whole sort anyway, the tie-break is written so that no index is chosen for it; an order
        // that an index serves keeps the plain tie-break, which the index serves too.
        bool sorts = false;
        {
            Statement plan = database().prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + keysOnly.sql(), readOnly_);
            while (plan.step())
                sorts = sorts || plan.value(3).toText() == u"USE TEMP B-TREE FOR ORDER BY";
        }
        if (sorts)
            keysOnly.orderBy(st.order() + u',' + unindexedTie.join(u','));
    }
    keysFor_ = key;
    keysSql_ = keysOnly.sql();
    return keysSql_;
}

std::optional<DataSet::Row> Query::fetchRow(const qint64* key)
{
    if (materialised_) {
        const size_t i = static_cast<size_t>(*key);
        if (i >= rows_.size())
            return std::nullopt;
        return rows_[i];
    }
    Statement st = database().prepare(fetchSql_, readOnly_);
    for (qsizetype i = 0; i < sources_.size(); ++i)
        st.bind(static_cast<int>(i + 1), key[i] < 0 ? Value() : Value(key[i]));
    if (!st.step())
        return std::nullopt;
    const QList<Column>& cols = columns();
    Row row;
    for (int i = 0; i < st.columnCount(); ++i)
        row.append(i < cols.size() && cols[i].def ? st.value(i, cols[i].type) : st.value(i));
    return row;
}

const TableDef& Query::liveTable() const
{
    if (!live_ || sources_.size() != 1 || !sources_.first().def)
        throw Error(QStringLiteral("This list cannot be changed."));
    return *sources_.first().def;
}

std::vector<qint64> Query::writeInsert(Row& buffer, const QList<bool>& changed)
{
    const TableDef& t = liveTable();
    QStringList names, marks;
    QList<Value> values;
    const QList<Column>& cols = columns();
    for (qsizetype i = 0; i < cols.size(); ++i) {
        if (!cols[i].def || (buffer[i].isNull() && !changed.value(i)) || names.contains(quoteName(cols[i].def->name)))
            continue;
        names.append(quoteName(cols[i].def->name));
        marks.append(QStringLiteral("?"));
        values.append(buffer[i]);
    }
    database().exec(names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(database().qualified(t))
                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(database().qualified(t), names.join(u','), marks.join(u',')),
        values);
    database().noteWrite(t, true);
    return {database().scalar(QStringLiteral("SELECT last_insert_rowid()")).toInteger()};
}

void Query::writeUpdate(const qint64* key, const Row& buffer, const QList<bool>& changed)
{
    const TableDef& t = liveTable();
    QStringList sets;
    QList<Value> values;
    bool membership = false;
    const QList<Column>& cols = columns();
    for (qsizetype i = 0; i < cols.size(); ++i) {
        if (!changed.value(i) || !cols[i].def)
            continue;
        sets.append(quoteName(cols[i].def->name) + QStringLiteral(" = ?"));
        values.append(buffer[i]);
        membership = membership || t.isIndexed(cols[i].def->name);
    }
    if (sets.isEmpty())
        return;
    values.append(Value(*key));
    if (database().exec(
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(database().qualified(t), sets.join(u',')), values)
        == 0)
        throw DbError(DbError::Kind::RecordDeleted,
            QStringLiteral("This record has been deleted by another workstation, so your changes to it could "
                           "not be saved."));
    database().noteWrite(t, membership);
}

void Query::writeDelete(const qint64* key)
{
    const TableDef& t = liveTable();
    database().exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(database().qualified(t)), {Value(*key)});
    database().noteWrite(t, true);
}

quint64 Query::rowsVersion() const
{
    quint64 v = 1;
    for (const Source& s : sources_)
        if (s.def)
            v += database().rowsVersion(*s.def);
    return v;
}

} // namespace q::db
