// The made-up agency: a program folder the program can start on, with records that hang together.
#include "foundation/schema/tables.h"
#include "platform/base/clock.h"
#include "platform/db/restructure.h"
#include "sample/sample_agency.h"
#include "support/temp_root.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;

namespace {
qint64 number(db::Database& db, const QString& sql)
{
    return db.scalar(sql).toInteger();
}

// Every row of the tables that the generator fills, as one digest.
QByteArray digest(db::Database& db)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* table : {"property", "name", "mailaddr", "agency", "sett", "task", "expenditure", "reps"}) {
        db::Statement st = db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (st.step())
            for (int c = 0; c < st.columnCount(); ++c)
                h.addData(st.value(c).debugText().toUtf8());
    }
    return h.result();
}

class SampleAgency : public ::testing::Test {
protected:
    void SetUp() override { setClock(&clock_); }
    void TearDown() override { setClock(nullptr); }
    FixedClock clock_ {QDateTime(QDate(2026, 12, 28), QTime(9, 0))};
};
} // namespace

TEST_F(SampleAgency, IsAProgramFolderReadyToStartWithoutALogin)
{
    QTemporaryDir dir;
    sample::makeSampleAgency(dir.path(), 300);
    auto local = foundation::openLocal(dir.path() + QStringLiteral("/Local Data"));
    EXPECT_EQ(local->scalar("SELECT Netdrive FROM netspec").toText(), QDir::toNativeSeparators(dir.path() + "/root"));
    EXPECT_EQ(local->scalar("SELECT version FROM netspec").toInt(), 6200);
    EXPECT_EQ(local->scalar("SELECT oldversion FROM netspec").toInt(), 6200);

    auto db = foundation::openShared(foundation::DataRoot(sample::sampleDataRoot(dir.path())));
    EXPECT_EQ(number(*db, "SELECT count(*) FROM security"), 0);
    EXPECT_EQ(db->scalar("SELECT STATE FROM agents WHERE AGENTID = 0").toText(), "WA");
    EXPECT_GE(number(*db, "SELECT count(*) FROM reps WHERE AGENTID = 0"), 4);
    // The tables are as declared, their indexes included: the first start finds nothing to change.
    for (const db::TableDef* t : foundation::catalogue().tables()) {
        if (t->alias != "NET") {
            EXPECT_EQ(db::ensureTable(*db, *t), db::TableChange::None) << t->name.toStdString();
        }
    }

    // Properties of every type, each with its owner, agency row, client record and title.
    EXPECT_EQ(number(*db, "SELECT count(*) FROM property WHERE ISBUYER = 0"), 300);
    EXPECT_EQ(number(*db, "SELECT count(DISTINCT PROPTYPE) FROM property WHERE ISBUYER = 0"), 5);
    for (const char* orphan :
        {"SELECT count(*) FROM property P WHERE NOT EXISTS (SELECT 1 FROM name N WHERE N.NAMEID = P.NAMEID)",
            "SELECT count(*) FROM property P WHERE NOT EXISTS (SELECT 1 FROM mailaddr M WHERE M.NAMEID = P.NAMEID)",
            "SELECT count(*) FROM property P WHERE NOT EXISTS (SELECT 1 FROM activity A WHERE A.ID = P.ID)",
            "SELECT count(*) FROM property P WHERE P.ISBUYER = 0 AND NOT EXISTS (SELECT 1 FROM agency G WHERE G.ID = "
            "P.ID)",
            "SELECT count(*) FROM property P WHERE P.ISBUYER = 0 AND NOT EXISTS (SELECT 1 FROM title T WHERE T.ID = "
            "P.ID)",
            "SELECT count(*) FROM property P WHERE P.PURID IS NOT NULL AND NOT EXISTS "
            "(SELECT 1 FROM buyer B WHERE B.NAMEID = P.PURID)",
            "SELECT count(*) FROM sett S WHERE NOT EXISTS (SELECT 1 FROM property P WHERE P.ID = S.ID AND P.SALE > 0)",
            "SELECT count(*) FROM agency G WHERE G.REPID IS NOT NULL AND NOT EXISTS "
            "(SELECT 1 FROM reps R WHERE R.REPID = G.REPID AND R.AGENTID = G.AGENTID)",
            "SELECT count(*) FROM task T WHERE NOT EXISTS (SELECT 1 FROM name N WHERE N.NAMEID = T.NAMEID)"})
        EXPECT_EQ(number(*db, orphan), 0) << orphan;
    // Buyers: a person with needs and a placeholder property.
    EXPECT_EQ(number(*db, "SELECT count(*) FROM property P, buyer B WHERE P.NAMEID = B.NAMEID AND P.ISBUYER = 1"), 75);
    // Names in their stored form, numbers right-aligned.
    EXPECT_EQ(number(*db, "SELECT count(*) FROM name WHERE \"NAME 1\" <> upper(\"NAME 1\")"), 0);
    EXPECT_EQ(number(*db, "SELECT count(*) FROM property WHERE NUMBER IS NOT NULL AND length(NUMBER) <> 10"), 0);
    // Dates around today: listings before it, some tasks after it.
    EXPECT_EQ(number(*db, "SELECT count(*) FROM property WHERE LISTED > '2026-12-28'"), 0);
    EXPECT_GT(number(*db, "SELECT count(*) FROM task WHERE THISDAY >= '2026-12-28' AND NOT COMPLETED"), 0);
    EXPECT_GT(number(*db, "SELECT count(*) FROM expenditure"), 0);
    EXPECT_GT(number(*db, "SELECT count(*) FROM property WHERE CLASS = 'UNDER OFFER'"), 0);
    // The plans of a new data root and two of the sample's own; every plan task names a plan there is.
    EXPECT_EQ(number(*db,
                  "SELECT count(*) FROM cyclename WHERE NAME IN ('APPRAISAL', 'LISTING', 'UNDER OFFER', "
                  "'SALE', 'BUYER', 'PROSPECT')"),
        6);
    EXPECT_EQ(number(*db,
                  "SELECT count(*) FROM task T WHERE T.PROJECT IS NOT NULL AND NOT EXISTS "
                  "(SELECT 1 FROM cyclename C WHERE C.NAME = T.PROJECT)"),
        0);
}

TEST_F(SampleAgency, OneCountMakesOneAgencyAndAFullFolderIsRefused)
{
    QTemporaryDir a, b;
    sample::makeSampleAgency(a.path(), 120);
    sample::makeSampleAgency(b.path(), 120);
    auto first = foundation::openShared(foundation::DataRoot(sample::sampleDataRoot(a.path())));
    auto second = foundation::openShared(foundation::DataRoot(sample::sampleDataRoot(b.path())));
    EXPECT_EQ(digest(*first), digest(*second));

    const qint64 before = number(*first, "SELECT count(*) FROM property");
    try {
        sample::makeSampleAgency(a.path(), 10);
        FAIL() << "a second agency went into the same folder";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("already holds properties")) << e.message().toStdString();
    }
    EXPECT_EQ(number(*first, "SELECT count(*) FROM property"), before);
}
