#pragma once
// A text import on a fresh data root without a window: the file written as a spreadsheet saves it, the columns
// mapped to import fields, and the run. It is Tuesday 1 July 2008.
#include "data_exchange/text_import/text_import.h"
#include "foundation/session.h"
#include "platform/base/clock.h"
#include "platform/db/database.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <initializer_list>

namespace q::test {

struct TextImportFixture : ::testing::Test {
    FixedClock clock {QDateTime(QDate(2008, 7, 1), QTime(9, 0))};
    TempRoot root;
    QTemporaryDir programDir;
    foundation::Session session;
    data_exchange::TextImportSettings settings;
    QByteArray heading;

    TextImportFixture()
    {
        setClock(&clock);
        session.ProgramDir = programDir.path();
        session.data = root.open();
        settings.path = programDir.filePath(QStringLiteral("import.csv"));
        settings.addRecords = true;
        settings.dateFormat = data_exchange::DdMmYyyy;
    }
    ~TextImportFixture() override { setClock(nullptr); }

    db::Database& db() { return *session.data; }

    // The file's columns in order, each feeding the import field given, under its heading.
    void columns(std::initializer_list<std::pair<int, const char*>> fields)
    {
        settings.mapping = data_exchange::unmappedFields();
        QList<QByteArray> names;
        int column = 0;
        for (const auto& [field, name] : fields) {
            settings.mapping[field] = column++;
            names.append(name);
        }
        heading = names.join(',');
    }
    // Writes the heading line and the lines, each followed by `end` (the last one too when `lastEnd`).
    void write(
        const QList<QByteArray>& lines, const QByteArray& end = "\r\n", bool lastEnd = true, const QByteArray& bom = {})
    {
        QByteArray bytes = bom + heading;
        for (const QByteArray& l : lines)
            bytes += end + l;
        if (lastEnd)
            bytes += end;
        QFile f(settings.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    data_exchange::FeedRun import(const QList<QByteArray>& lines)
    {
        write(lines);
        return run();
    }
    data_exchange::FeedRun run(const data_exchange::FeedProgress& progress = {})
    {
        return data_exchange::ReadRawData(session, settings, progress);
    }

    void exec(const QString& sql, const QList<Value>& values = {}) { db().exec(sql, values); }
    Value field(const QString& table, const QString& f, const QString& where, const QList<Value>& values = {})
    {
        return db().scalar(
            QStringLiteral("SELECT \"%1\" FROM %2 WHERE %3 ORDER BY rowid LIMIT 1").arg(f, table, where), values);
    }
    QString text(const QString& table, const QString& f, const QString& where = QStringLiteral("1"))
    {
        return field(table, f, where).toText();
    }
    qint64 count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInteger();
    }
    // A property with its unit and number right-aligned in 10, as the tables keep them.
    void property(qint64 id, const Value& owner, const QString& number, const QString& street,
        const QString& suburb = QStringLiteral("KARRINYUP"), const QString& unit = {})
    {
        exec(
            QStringLiteral("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET, SUBURB) VALUES (?, ?, ?, ?, ?, ?)"),
            {id, owner, unit.isEmpty() ? Value() : Value(unit.rightJustified(10)), number.rightJustified(10), street,
                suburb});
    }
    void person(qint64 nameId, const Value& propertyId, const QString& name1, const QString& name2 = {})
    {
        exec(QStringLiteral("INSERT INTO name (NAMEID, ID, \"NAME 1\", \"NAME 2\") VALUES (?, ?, ?, ?)"),
            {nameId, propertyId, name1, name2.isEmpty() ? Value() : Value(name2)});
    }
};

} // namespace q::test
