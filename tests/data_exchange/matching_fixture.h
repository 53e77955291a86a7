#pragma once
// Small hand-made tables for the record matching, the sale steps and the owner change, on a fresh data root
// without a window; it is Tuesday 1 July 2008.
#include "platform/base/clock.h"
#include "platform/db/database.h"
#include "support/temp_root.h"

#include <gtest/gtest.h>

namespace q::test {

struct MatchingFixture : ::testing::Test {
    FixedClock clock {QDateTime(QDate(2008, 7, 1), QTime(9, 0))};
    TempRoot root;
    std::unique_ptr<db::Database> data = root.open();

    MatchingFixture() { setClock(&clock); }
    ~MatchingFixture() override { setClock(nullptr); }

    db::Database& db() { return *data; }
    void exec(const QString& sql, const QList<Value>& values = {}) { data->exec(sql, values); }
    // One record's work, as the importers run it.
    void record(const std::function<void()>& work) { data->transact(work); }

    // An empty text as the tables keep it.
    static Value orNull(const QString& text) { return text.isEmpty() ? Value() : Value(text); }
    // A property with its unit and number as the tables keep them, right-aligned in 10.
    void property(qint64 id, const Value& owner, const QString& unit, const QString& number, const QString& street,
        const QString& suburb = QStringLiteral("BROOKMERE"))
    {
        exec(
            QStringLiteral("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET, SUBURB) VALUES (?, ?, ?, ?, ?, ?)"),
            {id, owner, orNull(unit.isEmpty() ? unit : unit.rightJustified(10)), number.rightJustified(10),
                orNull(street), orNull(suburb)});
    }
    void person(qint64 nameId, const Value& propertyId, const QString& name1, const QString& name2 = {})
    {
        exec(QStringLiteral("INSERT INTO name (NAMEID, ID, \"NAME 1\", \"NAME 2\") VALUES (?, ?, ?, ?)"),
            {nameId, propertyId, name1, orNull(name2)});
    }
    void mailing(qint64 nameId, const QString& address, const QString& suburb = QStringLiteral("BROOKMERE"))
    {
        exec(QStringLiteral("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR, ADDRESS, SUBURB) "
                            "VALUES (?, 'Mr J Smith', 'John', ?, ?)"),
            {nameId, address, suburb});
    }

    // One field of the first row that the condition finds.
    Value field(const QString& table, const QString& field, const QString& where, const QList<Value>& values = {})
    {
        return data->scalar(
            QStringLiteral("SELECT \"%1\" FROM %2 WHERE %3 ORDER BY rowid LIMIT 1").arg(field, table, where), values);
    }
    QString text(const QString& table, const QString& f, const QString& where)
    {
        return field(table, f, where).toText();
    }
    qint64 count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return data->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInteger();
    }
};

} // namespace q::test
