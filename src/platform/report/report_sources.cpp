// Where a report's rows and looked-up values come from: records given, a statement read at once, a long statement
// read a slice of keys at a time as the layout reaches it, and the rows of another table found by key.
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/report/report.h"
#include "platform/report/report_detail.h"

#include <QHash>

#include <algorithm>

namespace q::report {

namespace {

QStringList columnsOf(const db::Statement& st)
{
    QStringList names;
    for (int c = 0; c < st.columnCount(); ++c)
        names.append(st.columnName(c));
    return names;
}

// The values of the statement's current row, column by column.
QList<Value> recordOf(const db::Statement& st)
{
    QList<Value> record;
    record.reserve(st.columnCount());
    for (int c = 0; c < st.columnCount(); ++c)
        record.append(st.value(c));
    return record;
}

} // namespace

Rows::Rows() : fields_(std::make_shared<detail::Fields>(QStringList()))
{
}

Rows::Rows(const QStringList& fields, Next next)
    : fields_(std::make_shared<detail::Fields>(fields)), open_([next = std::move(next)] { return next; })
{
}

Rows Rows::of(const QStringList& fields, const QList<QList<Value>>& records)
{
    Rows rows;
    rows.fields_ = std::make_shared<detail::Fields>(fields);
    rows.open_ = [records] {
        auto position = std::make_shared<qsizetype>(0);
        return Next([records, position](QList<Value>& values) {
            if (*position >= records.size())
                return false;
            values = records[(*position)++];
            return true;
        });
    };
    return rows;
}

Rows Rows::of(db::Database& db, const QString& sql, const QList<Value>& values)
{
    QStringList fields;
    QList<QList<Value>> records;
    {
        db::Statement st = db.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            st.bind(i + 1, values[i]);
        fields = columnsOf(st);
        while (st.step())
            records.append(recordOf(st));
    }
    return of(fields, records);
}

namespace {

constexpr int KeySlice = 200; // rows read by one statement: a page and more, in one search of each index

QString marks(qsizetype n)
{
    QString out;
    out.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i)
        out += i ? QStringLiteral(",?") : QStringLiteral("?");
    return out;
}

} // namespace

Rows Rows::keyed(db::Database& db, const QString& keysSql, const QList<Value>& values, const QString& rowsSql,
    const QList<Value>& rowsValues, const QString& keyField)
{
    const QStringList fields = columnsOf(db.prepare(QString(rowsSql).replace(QStringLiteral("%1"), marks(1))));
    const auto key = fields.indexOf(keyField);
    if (key < 0)
        throw Error(QStringLiteral("The report's rows have no key field \"%1\".").arg(keyField));
    Rows rows;
    rows.fields_ = std::make_shared<detail::Fields>(fields);
    rows.open_ = [&db, keysSql, values, rowsSql, rowsValues, key] {
        struct State {
            QList<Value> keys;
            qsizetype next = 0; // the first key of the next slice
            bool keysRead = false;
            QList<QList<Value>> slice; // the rows of the keys before `next`, in their order
            qsizetype position = 0;
        };
        auto state = std::make_shared<State>();
        return Next([&db, keysSql, values, rowsSql, rowsValues, key, state](QList<Value>& out) {
            State& s = *state;
            if (!s.keysRead) {
                db::Statement st = db.prepare(keysSql);
                for (int i = 0; i < values.size(); ++i)
                    st.bind(i + 1, values[i]);
                while (st.step())
                    s.keys.append(st.value(0));
                s.keysRead = true;
            }
            while (s.position >= s.slice.size()) {
                if (s.next >= s.keys.size())
                    return false;
                const qsizetype n = std::min<qsizetype>(KeySlice, s.keys.size() - s.next);
                QHash<QString, QList<Value>> byKey;
                {
                    db::Statement st = db.prepare(QString(rowsSql).replace(QStringLiteral("%1"), marks(n)));
                    for (qsizetype i = 0; i < n; ++i)
                        st.bind(static_cast<int>(i + 1), s.keys[s.next + i]);
                    for (qsizetype i = 0; i < rowsValues.size(); ++i)
                        st.bind(static_cast<int>(n + i + 1), rowsValues[i]);
                    while (st.step()) {
                        QList<Value> record = recordOf(st);
                        const QString k = record[key].toText();
                        byKey.insert(k, std::move(record));
                    }
                }
                s.slice.clear();
                s.position = 0;
                for (qsizetype i = 0; i < n; ++i) {
                    auto found = byKey.find(s.keys[s.next + i].toText());
                    if (found != byKey.end())
                        s.slice.append(found.value());
                }
                s.next += n;
            }
            out = std::move(s.slice[s.position++]);
            return true;
        });
    };
    return rows;
}

struct Lookup::State {
    db::Database* db = nullptr;
    QString sql;
    std::shared_ptr<detail::Fields> fields;
    QHash<QString, QList<Value>> found; // by key
};

namespace {
// Keys of one kind and text are one key; a number and its text are not, as SQLite compares them.
QString keyOf(const Value& v)
{
    return QString::number(static_cast<int>(v.kind())) + u':' + v.toText();
}
} // namespace

Lookup::Lookup(db::Database& db, const QString& sql) : state_(std::make_shared<State>())
{
    state_->db = &db;
    state_->sql = sql;
}

Value Lookup::value(const Value& key, const QString& field) const
{
    State& s = *state_;
    QList<Value>* record = nullptr;
    QList<Value> none;
    if (!key.isNull()) {
        const QString k = keyOf(key);
        auto it = s.found.find(k);
        if (it == s.found.end()) {
            db::Statement st = s.db->prepare(s.sql);
            st.bind(1, key);
            if (!s.fields)
                s.fields = std::make_shared<detail::Fields>(columnsOf(st));
            it = s.found.insert(k, st.step() ? recordOf(st) : QList<Value>());
        }
        record = &it.value();
    }
    if (!s.fields) {
        // Not one key read yet: the statement's columns are still to be learnt.
        s.fields = std::make_shared<detail::Fields>(columnsOf(s.db->prepare(s.sql)));
    }
    const int i = s.fields->find(field);
    if (i < 0)
        throw Error(QStringLiteral("The report looks up a field \"%1\" that \"%2\" does not give.").arg(field, s.sql));
    return record ? record->value(i) : none.value(i);
}

ValueFn Lookup::field(const QString& keyField, const QString& field) const
{
    return [lookup = *this, keyField, field](const Row& row) { return lookup.value(row.value(keyField), field); };
}

ValueFn Lookup::field(ValueFn key, const QString& field) const
{
    return [lookup = *this, key = std::move(key), field](const Row& row) { return lookup.value(key(row), field); };
}

} // namespace q::report
