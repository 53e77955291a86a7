#include "platform/db/table.h"

#include "platform/base/text.h"
#include "platform/db/storage.h"

namespace q::db {

Table::Table(Database& db, const QString& table, QObject* parent)
    : DataSet(db, parent), def_(&db.catalogue().get(table))
{
    setObjectName(def_->name);
    index_ = def_->primary();
}

QList<Column> Table::describe()
{
    QList<Column> cols;
    QStringList names;
    for (const FieldDef& f : def_->fields) {
        Column c;
        c.name = f.name;
        c.type = f.type;
        c.size = f.size;
        c.def = &f;
        cols.append(c);
        names.append(quoteName(f.name));
    }
    selectSql_ = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(u','), database().qualified(*def_));
    return cols;
}

QStringList Table::orderFields() const
{
    if (!customOrder_.isEmpty())
        return customOrder_;
    return index_ ? index_->fields : QStringList();
}

QString Table::compareTerm(const QString& field, bool ignoreCase) const
{
    const FieldDef* f = def_->field(field);
    const QString name = quoteName(f ? f->name : field);
    const bool text = f && (f->type == FieldType::String || f->type == FieldType::Memo);
    return text && ignoreCase ? name + QStringLiteral(" COLLATE NOCASE") : name;
}

QString Table::orderBy() const
{
    QStringList terms;
    const bool ignoreCase = !index_ || index_->ignoresCase() || !customOrder_.isEmpty();
    for (const QString& f : orderFields())
        terms.append(compareTerm(f, ignoreCase));
    terms.append(QStringLiteral("rowid"));
    return terms.join(u',');
}

QString Table::limitCondition(QList<Value>& values) const
{
    QStringList conds;
    const bool ignoreCase = !index_ || index_->ignoresCase();
    if (master()) {
        const QList<Value> link = linkValues();
        for (qsizetype i = 0; i < detailFields().size(); ++i) {
            const QString& f = detailFields()[i];
            const FieldDef* fd = def_->field(f);
            conds.append(compareTerm(f, ignoreCase) + QStringLiteral(" = ?"));
            values.append(fd ? toStorage(*fd, link.value(i)) : link.value(i));
        }
    }
    if (ranged_) {
        const QStringList fields = orderFields();
        // Leading fields that the two keys share limit by equality; the rest compare as one key each way.
        qsizetype i = 0;
        for (; i < fields.size() && i < rangeFrom_.size() && i < rangeTo_.size() && rangeFrom_[i] == rangeTo_[i]; ++i) {
            const FieldDef* fd = def_->field(fields[i]);
            const Value v = fd ? toStorage(*fd, rangeFrom_[i]) : rangeFrom_[i];
            conds.append(v.isNull() ? quoteName(fields[i]) + QStringLiteral(" IS NULL")
                                    : compareTerm(fields[i], ignoreCase) + QStringLiteral(" = ?"));
            if (!v.isNull())
                values.append(v);
        }
        const auto bound = [&](const QList<Value>& key, const QString& op) {
            QStringList lhs, marks;
            for (qsizetype j = i; j < key.size() && j < fields.size(); ++j) {
                const FieldDef* fd = def_->field(fields[j]);
                lhs.append(compareTerm(fields[j], ignoreCase));
                marks.append(QStringLiteral("?"));
                values.append(fd ? toStorage(*fd, key[j]) : key[j]);
            }
            if (lhs.isEmpty())
                return;
            if (lhs.size() == 1)
                conds.append(lhs.first() + op + marks.first());
            else
                conds.append(u'(' + lhs.join(u',') + u')' + op + u'(' + marks.join(u',') + u')');
        };
        bound(rangeFrom_, QStringLiteral(" >= "));
        bound(rangeTo_, QStringLiteral(" <= "));
    }
    return conds.join(QStringLiteral(" AND "));
}

std::vector<qint64> Table::readKeys()
{
    QList<Value> values;
    const QString cond = limitCondition(values);
    const QString sql = QStringLiteral("SELECT rowid FROM %1%2 ORDER BY %3")
                            .arg(database().qualified(*def_),
                                cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond, orderBy());
    Statement st = database().prepare(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        st.bind(static_cast<int>(i + 1), values[i]);
    std::vector<qint64> keys;
    while (st.step())
        keys.push_back(st.integer(0));
    return keys;
}

std::optional<DataSet::Row> Table::fetchRow(const qint64* key)
{
    Statement st = database().prepare(selectSql_);
    st.bind(1, Value(*key));
    if (!st.step())
        return std::nullopt;
    Row row;
    row.reserve(def_->fields.size());
    for (qsizetype i = 0; i < def_->fields.size(); ++i)
        row.append(st.value(static_cast<int>(i), def_->fields[i].type));
    return row;
}

DataSet::Row Table::newRow() const
{
    Row row = DataSet::newRow();
    for (qsizetype i = 0; i < def_->fields.size() && i < row.size(); ++i)
        row[i] = defaultOf(def_->fields[i]);
    return row;
}

std::vector<qint64> Table::writeInsert(Row& buffer, const QList<bool>& changed)
{
    if (!autoKey_.isEmpty()) {
        const int k = def_->fieldIndex(autoKey_);
        if (k >= 0 && buffer[k].isNull())
            buffer[k] = database().scalar(QStringLiteral("SELECT COALESCE(MAX(%1),0)+1 FROM %2")
                                              .arg(quoteName(def_->fields[k].name), database().qualified(*def_)));
    }
    QStringList names, marks;
    QList<Value> values;
    for (qsizetype i = 0; i < def_->fields.size(); ++i) {
        if (buffer[i].isNull() && !changed.value(i))
            continue; // a field cleared on purpose is written, so that its default does not come back
        names.append(quoteName(def_->fields[i].name));
        marks.append(QStringLiteral("?"));
        values.append(buffer[i]);
    }
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(database().qualified(*def_))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(database().qualified(*def_), names.join(u','), marks.join(u','));
    database().exec(sql, values);
    database().noteWrite(*def_, true);
    return {database().scalar(QStringLiteral("SELECT last_insert_rowid()")).toInteger()};
}

void Table::writeUpdate(const qint64* key, const Row& buffer, const QList<bool>& changed)
{
    QStringList sets;
    QList<Value> values;
    bool membership = false;
    for (qsizetype i = 0; i < def_->fields.size(); ++i) {
        if (!changed.value(i))
            continue;
        sets.append(quoteName(def_->fields[i].name) + QStringLiteral(" = ?"));
        values.append(buffer[i]);
        membership = membership || def_->isIndexed(def_->fields[i].name);
    }
    if (sets.isEmpty())
        return;
    values.append(Value(*key));
    const int n = database().exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(database().qualified(*def_), sets.join(u',')), values);
    if (n == 0)
        throw DbError(DbError::Kind::RecordDeleted,
            QStringLiteral("This record has been deleted by another workstation, so your changes to it could "
                           "not be saved."));
    database().noteWrite(*def_, membership);
}

void Table::writeDelete(const qint64* key)
{
    database().exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(database().qualified(*def_)), {Value(*key)});
    database().noteWrite(*def_, true);
}

quint64 Table::rowsVersion() const
{
    return database().rowsVersion(*def_) + 1;
}

quint64 Table::membershipVersion() const
{
    return database().membershipVersion(*def_) + 1;
}

void Table::setIndex(const QString& indexName)
{
    const IndexDef* ix = def_->index(indexName);
    if (!ix && !indexName.isEmpty())
        throw Error(QStringLiteral("%1 has no index '%2'.").arg(def_->name, indexName));
    if (ix == index_ && customOrder_.isEmpty() && !ranged_)
        return;
    index_ = ix;
    customOrder_.clear();
    ranged_ = false;
    if (isOpen())
        reload();
}

void Table::setIndexFields(const QStringList& fields)
{
    const IndexDef* ix = def_->indexOn(fields);
    if (ix == index_ && customOrder_ == (ix ? QStringList() : fields) && !ranged_)
        return;
    index_ = ix;
    customOrder_ = ix ? QStringList() : fields;
    ranged_ = false;
    if (isOpen())
        reload();
}

void Table::setRange(const QList<Value>& from, const QList<Value>& to)
{
    rangeFrom_ = from;
    rangeTo_ = to;
    ranged_ = true;
    if (isOpen()) {
        markStale();
        first();
        Q_EMIT rowsChanged();
    }
}

void Table::cancelRange()
{
    if (!ranged_)
        return;
    ranged_ = false;
    if (isOpen())
        reload();
}

int Table::findRow(const QStringList& fields, const QList<Value>& values, LocateOptions options) const
{
    QList<Value> binds;
    QString cond = limitCondition(binds);
    QStringList terms;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const FieldDef* fd = def_->field(fields[i]);
        if (!fd)
            throw Error(QStringLiteral("%1: field '%2' not found.").arg(def_->name, fields[i]));
        const Value v = toStorage(*fd, values.value(i));
        const bool text = fd->type == FieldType::String || fd->type == FieldType::Memo;
        if (v.isNull()) {
            terms.append(quoteName(fd->name) + QStringLiteral(" IS NULL"));
            continue;
        }
        if (text && options.partialKey) {
            terms.append(
                QStringLiteral("substr(%1,1,?) = ?%2")
                    .arg(quoteName(fd->name), options.caseInsensitive ? QStringLiteral(" COLLATE NOCASE") : QString()));
            binds.append(Value(static_cast<qint64>(v.toText().size())));
        } else {
            terms.append(compareTerm(fd->name, text && options.caseInsensitive) + QStringLiteral(" = ?"));
        }
        binds.append(v);
    }
    if (!terms.isEmpty())
        cond = cond.isEmpty() ? terms.join(QStringLiteral(" AND "))
                              : cond + QStringLiteral(" AND ") + terms.join(QStringLiteral(" AND "));
    const Value rowid = database().scalar(
        QStringLiteral("SELECT rowid FROM %1%2 ORDER BY %3 LIMIT 1")
            .arg(database().qualified(*def_), cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond, orderBy()),
        binds);
    if (rowid.isNull())
        return -1;
    // The row is listed unless it came in since the keys were read; then the keys are read again.
    const std::vector<qint64> key {rowid.toInteger()};
    int found = positionOfKey(key);
    if (found < 0) {
        const_cast<Table*>(this)->reload();
        found = positionOfKey(key);
    }
    return found;
}

bool Table::findKey(const QList<Value>& key)
{
    const QStringList fields = orderFields().mid(0, key.size());
    if (fields.size() < key.size())
        throw Error(QStringLiteral("The key has more values than the index %1 has fields.").arg(indexName()));
    LocateOptions options;
    options.caseInsensitive = !index_ || index_->ignoresCase();
    return locate(fields, key, options);
}

void Table::findNearest(const QList<Value>& key)
{
    checkOpen();
    checkBrowse();
    QList<Value> binds;
    QString cond = limitCondition(binds);
    const QStringList fields = orderFields();
    // Row-value comparison over the key's fields, in the index's order.
    QStringList lhs, marks;
    for (qsizetype i = 0; i < key.size() && i < fields.size(); ++i) {
        const FieldDef* fd = def_->field(fields[i]);
        lhs.append(compareTerm(fields[i], !index_ || index_->ignoresCase()));
        marks.append(QStringLiteral("?"));
        binds.append(fd ? toStorage(*fd, key[i]) : key[i]);
    }
    if (!lhs.isEmpty()) {
        const QString t = QStringLiteral("(%1) >= (%2)").arg(lhs.join(u','), marks.join(u','));
        cond = cond.isEmpty() ? t : cond + QStringLiteral(" AND ") + t;
    }
    const Value rowid = database().scalar(
        QStringLiteral("SELECT rowid FROM %1%2 ORDER BY %3 LIMIT 1")
            .arg(database().qualified(*def_), cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond, orderBy()),
        binds);
    if (rowid.isNull()) {
        last();
        return;
    }
    const std::vector<qint64> found {rowid.toInteger()};
    if (positionOfKey(found) < 0)
        reload();
    const int row = positionOfKey(found);
    if (row >= 0)
        moveTo(row);
}

void Table::emptyTable()
{
    checkOpen();
    if (isEditing())
        cancel();
    database().transact([&] { database().exec(QStringLiteral("DELETE FROM %1").arg(database().qualified(*def_))); });
    database().noteWrite(*def_, true);
    reload();
}

} // namespace q::db
