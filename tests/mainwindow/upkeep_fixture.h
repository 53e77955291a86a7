#pragma once
// A data root with the window's data sets, scripted prompts, a standing clock, and short ways to put in the
// records the upkeep commands work on.
#include "foundation/text/strings.h"
#include "mainwindow/lists/default_lists.h"
#include "platform/base/clock.h"
#include "platform/base/textfile.h"
#include "platform/ui/scripted_prompts.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace q::test {

struct UpkeepTest : ::testing::Test {
    MainFixture f;
    FixedClock clock {QDateTime(QDate(2026, 5, 31), QTime(10, 0))};
    ui::ScriptedPrompts prompts;
    mainwindow::MainContext c = f.context();

    UpkeepTest() { setClock(&clock); }
    ~UpkeepTest() override { setClock(nullptr); }

    // A property; its number and unit are stored right-aligned, as the window stores them.
    void property(qint64 id, const Value& nameId, const QString& street, const QString& number,
        const QString& suburb = QStringLiteral("WEMBLEY"), const QString& unit = {})
    {
        f.exec("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET, SUBURB) VALUES (?, ?, ?, ?, ?, ?)",
            {id, nameId, unit.isEmpty() ? Value() : Value(foundation::PadLeft(unit, 10)),
                number.isEmpty() ? Value() : Value(foundation::PadLeft(number, 10)),
                street.isEmpty() ? Value() : Value(street), suburb.isEmpty() ? Value() : Value(suburb)});
    }
    // A person hung on a property, with a mailing address.
    void person(qint64 nameId, qint64 propertyId, const QString& name1, const QString& mailing = {})
    {
        f.exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (?, ?, ?)", {nameId, propertyId, name1});
        f.exec("INSERT INTO mailaddr (NAMEID, ADDRESS, FULLNAMES) VALUES (?, ?, 'Old name')",
            {nameId, mailing.isEmpty() ? Value() : Value(mailing)});
    }
    void buyer(qint64 nameId) { f.exec("INSERT INTO buyer (NAMEID, BUDGET) VALUES (?, 500000)", {nameId}); }

    qint64 count(const QString& table, const QString& where = QStringLiteral("1"), const QList<Value>& values = {})
    {
        return f.db().scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, values).toInteger();
    }
    Value field(const QString& table, const QString& field, const QString& where, const QList<Value>& values = {})
    {
        return f.db().scalar("SELECT " + field + " FROM " + table + " WHERE " + where, values);
    }
    QList<qint64> ids(db::DataSet& list, const QString& key = QStringLiteral("ID"))
    {
        return mainwindow::CurrentList::keysOf(list, key);
    }
    // A pick list in the data root's "text files".
    void pickList(const QString& name, const QStringList& lines)
    {
        writeTextLines(f.root.path("text files/" + name), lines);
    }
    // Every property with a street as the current property list.
    void showProperties()
    {
        f.lists->show({mainwindow::ListKind::Properties,
            db::Select(mainwindow::propertyListColumns())
                .from("PROPERTY P")
                .where("P.STREET IS NOT NULL")
                .orderBy(mainwindow::propertyListOrder()),
            "Properties"});
    }
};

} // namespace q::test
