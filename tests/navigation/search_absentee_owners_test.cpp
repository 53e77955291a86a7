// The absentee owners' statement: what the three boxes select, each a list of beginnings.
#include "navigation/search/absentee_owners.h"
#include "platform/db/query.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace q::navigation {
namespace {

struct AbsenteeOwners : ::testing::Test {
    test::MainFixture f;

    AbsenteeOwners()
    {
        // Three absentee owners and one who lives at the property; person n hangs on property n.
        owner(1, "Hay Street", "WEMBLEY", "CITY", true);
        owner(2, "Oxford Street", "Leederville", "NORTH", true);
        owner(3, "King Street", "WEMBLEY DOWNS", "COAST", true);
        owner(4, "Hay Street", "WEMBLEY", "CITY", false);
        owner(5, "O'Brien Road", "Subiaco", {}, true);
    }
    void owner(int id, const QString& street, const QString& suburb, const Value& bda, bool absent)
    {
        f.exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, BDA, ABSENT) VALUES (?, ?, '1', ?, ?, ?, ?)",
            {id, id, street, suburb, bda, absent});
        f.exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (?, ?, ?)",
            {id, id, QStringLiteral("OWNER, %1").arg(id)});
    }
    QList<qint64> listed(const AbsenteeCriteria& criteria)
    {
        db::Query q(f.db());
        q.setStatement(absenteeOwnersStatement(criteria));
        q.open();
        QList<qint64> out;
        for (q.first(); !q.eof(); q.next())
            out << q.value("NAMEID").toInteger();
        return out;
    }
};

TEST_F(AbsenteeOwners, EachBoxIsAListOfBeginningsInAnyCase)
{
    struct Case {
        AbsenteeCriteria criteria;
        QList<qint64> owners; // in street order
    };
    const Case cases[] = {
        {{}, {1, 3, 5, 2}}, // every absentee owner; the one at home never
        {{"wembley"}, {1, 3}},
        {{"wembley d, leeder"}, {3, 2}}, // the blank after the comma is no part of the entry
        {{"wembley d,,leeder,"}, {3, 2}}, // empty entries add nothing
        {{",  ,"}, {1, 3, 5, 2}}, // nothing but commas: no condition
        {{"Wembley", "hay, KING"}, {1, 3}},
        {{{}, "ox"}, {2}},
        {{{}, {}, "city,coast"}, {1, 3}}, // a location list as well
        {{"wem", {}, "north"}, {}},
        {{{}, "o'b"}, {5}}, // a quote is only text
        {{{}, "%"}, {}}, // and so is a wildcard
        {{{}, "x') OR (1=1"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.criteria), c.owners)
            << c.criteria.suburbs.toStdString() << " | " << c.criteria.streets.toStdString() << " | "
            << c.criteria.locations.toStdString();
}

TEST_F(AbsenteeOwners, ALongListKeepsEveryEntry)
{
    QStringList suburbs;
    for (int i = 0; i < 60; ++i)
        suburbs << QStringLiteral("Nowhere %1").arg(i);
    suburbs << QStringLiteral("Leederville");
    const QString typed = suburbs.join(QStringLiteral(", "));
    ASSERT_GT(typed.size(), 255);
    EXPECT_EQ(absenteeEntries(typed).size(), 61);
    EXPECT_EQ(listed({typed}), QList<qint64> {2});
}

} // namespace
} // namespace q::navigation
