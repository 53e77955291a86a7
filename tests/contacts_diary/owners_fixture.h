#pragma once
// Properties and people for the ownership rules, on the shared data without a window; it is Friday 29 May 2026.
#include "platform/base/clock.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace q::test {

struct OwnersFixture : ::testing::Test {
    FixedClock clock {QDateTime(QDate(2026, 5, 29), QTime(10, 30))};
    MainFixture f;

    OwnersFixture() { setClock(&clock); }
    ~OwnersFixture() override { setClock(nullptr); }

    db::Database& db() { return f.db(); }
    void exec(const QString& sql, const QList<Value>& values = {}) { f.exec(sql, values); }

    // A property with its unit and number stored as the tables keep them, right-aligned in 10.
    void property(qint64 id, const Value& owner, const QString& unit, const QString& number, const QString& street,
        const QString& suburb = QStringLiteral("BAYSWATER"))
    {
        exec(
            QStringLiteral("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET, SUBURB) VALUES (?, ?, ?, ?, ?, ?)"),
            {id, owner, unit.rightJustified(10), number.rightJustified(10), street, suburb});
    }
    void person(qint64 nameId, const Value& propertyId, const QString& name1, const QString& name2 = {},
        const QString& home = {})
    {
        exec(QStringLiteral("INSERT INTO name (NAMEID, ID, \"NAME 1\", \"NAME 2\", HOME) VALUES (?, ?, ?, ?, ?)"),
            {nameId, propertyId, name1, name2, home});
    }
    void mailing(qint64 nameId, const QString& address, const QString& suburb = QStringLiteral("BAYSWATER"))
    {
        exec(QStringLiteral("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR, CAREOF, ADDRESS, SUBURB) "
                            "VALUES (?, 'Mr J Smith', 'John', 'c/- the office', ?, ?)"),
            {nameId, address, suburb});
    }

    // One field of the first row that the condition finds.
    Value field(const QString& table, const QString& field, const QString& where, const QList<Value>& values = {})
    {
        return db().scalar(
            QStringLiteral("SELECT \"%1\" FROM %2 WHERE %3 ORDER BY rowid LIMIT 1").arg(field, table, where), values);
    }
    qint64 count(const QString& table, const QString& where = QStringLiteral("1"), const QList<Value>& values = {})
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), values).toInteger();
    }
};

} // namespace q::test
