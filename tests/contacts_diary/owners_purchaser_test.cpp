#include "contacts_diary/diary/tasks.h"
#include "contacts_diary/people/purchaser.h"
#include "owners_fixture.h"

namespace q::contacts_diary {
namespace {

// Property 5, 3/12 Smith St Bayswater, was sold on 1 May 2026 for 650,000 by person 50 (SMITH, JOHN, home 9444
// 1234), whose mail goes there. It is Friday 29 May 2026.
struct Purchaser : test::OwnersFixture {
    const QString line = QStringLiteral("3/12 SMITH ST BAYSWATER");

    Purchaser()
    {
        property(5, 50, QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("SMITH ST"));
        exec(QStringLiteral("UPDATE property SET SOLD = '2026-05-01', SALE = 650000 WHERE ID = 5"));
        person(50, 5, QStringLiteral("SMITH, JOHN"), {}, QStringLiteral("9444 1234"));
        exec(QStringLiteral("INSERT INTO activity (ID, NAMEID, \"CYCLE DESCRIPTION\") VALUES (5, 50, 'UNDER OFFER')"));
        exec(QStringLiteral("INSERT INTO reps (REPID, AGENTID, REP) VALUES (4, 0, 'Ann')"));
    }
    PurchaserSave purchaser(const QDate& settlement)
    {
        PurchaserSave s;
        s.propertyId = 5;
        s.recordedOwner = 50;
        s.addressLine = line;
        s.settlement = settlement;
        s.details = {{QStringLiteral("GREEN, TOM"), {}, QStringLiteral("GREEN, PAT")}, QStringLiteral("9333 1111")};
        s.mailing.FULLNAMES = QStringLiteral("Mr T Green");
        s.mailing.ADDRESS = QStringLiteral("7 Elm Rd");
        s.responsibleRepId = 4;
        return s;
    }
    struct Task {
        QDate day;
        QString action, activity, letter, phone, owner;
        Value nameId, id;
    };
    QList<Task> tasks()
    {
        QList<Task> out;
        db::Statement st = db().prepare(QStringLiteral(
            "SELECT THISDAY, ACTION, ACTIVITY, LETTER, PHONE, \"TASK OWNER\", NAMEID, ID FROM task ORDER BY DID"));
        while (st.step())
            out.append({st.value(0, db::FieldType::Date).toDate(), st.value(1).toText(), st.value(2).toText(),
                st.value(3).toText(), st.value(4).toText(), st.value(5).toText(), st.value(6), st.value(7)});
        return out;
    }
};

TEST(PurchaserDates, TheSettlementAndKeyExchangeStepOverTheWeekend)
{
    struct Case {
        QDate settlement, keyExchange, settlementTask;
    };
    const Case cases[] = {
        {{2026, 6, 10}, {2026, 6, 9}, {2026, 6, 10}}, // a Wednesday
        {{2026, 6, 8}, {2026, 6, 5}, {2026, 6, 8}}, // a Monday: the Friday before
        {{2026, 6, 6}, {2026, 6, 5}, {2026, 6, 8}}, // a Saturday
        {{2026, 6, 7}, {2026, 6, 5}, {2026, 6, 8}}, // a Sunday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyExchangeDate(c.settlement), c.keyExchange) << c.settlement.toString().toStdString();
        EXPECT_EQ(settlementTaskDate(c.settlement), c.settlementTask) << c.settlement.toString().toStdString();
    }
    const QDateTime now(QDate(2026, 5, 29), QTime(10, 30));
    EXPECT_TRUE(Postsettlement(QDate(2026, 5, 29), now));
    EXPECT_FALSE(Postsettlement(QDate(2026, 5, 30), now));
    EXPECT_FALSE(Postsettlement(QDate(), now));
}

TEST_F(Purchaser, AFutureSettlementRecordsThePurchaserWithTheContractTasksOnce)
{
    exec(QStringLiteral("INSERT INTO task (DID, ACTIVITY) VALUES (40, 'another workstation''s task')"));
    const PurchaserSaved saved = savePurchaser(db(), purchaser(QDate(2026, 6, 29)));
    EXPECT_EQ(saved.purchaser, 51);
    EXPECT_FALSE(saved.ApplySalePlan);
    EXPECT_EQ(saved.protocol.ClientNameId, 50);
    EXPECT_EQ(saved.protocol.ClientPropertyId, 5);
    EXPECT_EQ(saved.EnteredSurname, u"GREEN");
    EXPECT_EQ(field("sett", "SETTLEMENT", QStringLiteral("ID = 5")).toDate(), QDate(2026, 6, 29));
    EXPECT_TRUE(field("sett", "SETTDONE", QStringLiteral("ID = 5")).isNull());
    EXPECT_EQ(field("property", "PURID", QStringLiteral("ID = 5")).toInteger(), 51);
    EXPECT_EQ(field("property", "NAMEID", QStringLiteral("ID = 5")).toInteger(), 50);
    EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 51")).toInteger(), 0);
    EXPECT_EQ(field("name", "NAME 3", QStringLiteral("NAMEID = 51")).toText(), u"GREEN, PAT");
    EXPECT_EQ(field("name", "RESPONSIBLEREPID", QStringLiteral("NAMEID = 51")).toInteger(), 4);
    EXPECT_EQ(field("mailaddr", "ADDRESS", QStringLiteral("NAMEID = 51")).toText(), u"7 Elm Rd");

    QList<Task> t = tasks();
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(field("task", "DID", QStringLiteral("ACTIVITY = ?"), {QString(OfferTask + line)}).toInteger(), 41);
    EXPECT_EQ(t[1].day, QDate(2026, 5, 1));
    EXPECT_EQ(t[1].activity, OfferTask + line);
    EXPECT_EQ(t[1].phone, u"9333 1111");
    EXPECT_EQ(t[2].day, QDate(2026, 6, 26)); // the Friday before a Monday settlement
    EXPECT_EQ(t[2].action, u"Phone");
    EXPECT_EQ(t[2].phone, u"9444 1234");
    EXPECT_EQ(t[3].day, QDate(2026, 6, 29));
    EXPECT_EQ(t[3].action, u"Sale");
    EXPECT_EQ(t[3].letter, u"51");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(t[i].owner, u"Office");
        EXPECT_EQ(t[i].nameId.toInteger(), 50);
        EXPECT_EQ(t[i].id.toInteger(), 5);
    }

    // Saved again with another date and the same person: the tasks move, nobody is added.
    PurchaserSave again = purchaser(QDate(2026, 7, 15));
    again.person = 51;
    savePurchaser(db(), again);
    t = tasks();
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[2].day, QDate(2026, 7, 14));
    EXPECT_EQ(t[3].day, QDate(2026, 7, 15));
    EXPECT_EQ(count("name"), 2);
}

TEST_F(Purchaser, ASettlementThatHasComeMakesThePurchaserTheOwnerAndTheSellerAFormerClient)
{
    const PurchaserSaved saved = savePurchaser(db(), purchaser(QDate(2026, 5, 29)));
    EXPECT_TRUE(saved.ApplySalePlan);
    EXPECT_EQ(saved.protocol.NewPlanName, u"SALE");
    EXPECT_EQ(saved.protocol.OldPlanName, u"UNDER OFFER");
    EXPECT_EQ(saved.protocol.ClientNameId, 51);
    EXPECT_EQ(count("task"), 0);
    EXPECT_TRUE(field("sett", "SETTDONE", QStringLiteral("ID = 5")).toBool());
    EXPECT_EQ(field("property", "NAMEID", QStringLiteral("ID = 5")).toInteger(), 51);
    EXPECT_TRUE(field("property", "PURID", QStringLiteral("ID = 5")).isNull());
    EXPECT_EQ(field("property", "ALTEREDON", QStringLiteral("ID = 5")).toDateTime(), clock.now());
    EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 51")).toInteger(), 5);

    // The seller owned nothing else and had no mailing row.
    EXPECT_EQ(field("property", "STREET", QStringLiteral("ID = 6")).toText(), CurrentAddressUnknown);
    EXPECT_EQ(field("property", "NAMEID", QStringLiteral("ID = 6")).toInteger(), 50);
    EXPECT_EQ(field("activity", "SOURCE", QStringLiteral("ID = 6")).toText(), FormerClient);
    EXPECT_EQ(count("notes", QStringLiteral("ID = 6")), 0);
    EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 50")).toInteger(), 6);
    EXPECT_EQ(field("mailaddr", "ADDRESS", QStringLiteral("NAMEID = 50")).toText(), FowardingAddressRequired);

    struct History {
        qint64 key, nameId;
        Value paid, amount;
    };
    const Value price = Money::whole(650000);
    for (const History& h : {History {1, 51, price, {}}, History {2, 50, {}, price}}) {
        const QString at = QStringLiteral("HISTORYID = %1").arg(h.key);
        EXPECT_EQ(field("purchist", "NAMEID", at).toInteger(), h.nameId);
        EXPECT_EQ(field("purchist", "PROPERTY", at).toText(), line);
        EXPECT_EQ(field("purchist", "BOUGHT", at).toDate(), QDate(2026, 5, 1));
        EXPECT_EQ(field("purchist", "AMOUNT PAYED", at).isNull(), h.paid.isNull());
        EXPECT_EQ(field("purchist", "AMOUNT PAYED", at).toMoney(), h.paid.toMoney());
        EXPECT_EQ(field("purchist", "AMOUNT", at).toMoney(), h.amount.toMoney());
        EXPECT_TRUE(field("purchist", "ID", at).isNull());
    }
}

TEST_F(Purchaser, ASellerWithAnotherPropertyTakesHisMailThereOnlyWhenItCameToTheSoldOne)
{
    property(8, 50, {}, QStringLiteral("4"), QStringLiteral("HIGH RD"), QStringLiteral("PERTH"));
    exec(QStringLiteral("UPDATE name SET \"NAME 2\" = 'SMITH, MARY' WHERE NAMEID = 50"));
    struct Case {
        const char* mail;
        const char *address, *fullNames;
    };
    const Case cases[] = {
        {"3/12 Smith St", "4 HIGH RD", "Mr and Mrs J Smith"},
        {"3/12 smith st bayswater", "4 HIGH RD", "Mr and Mrs J Smith"},
        {"PO Box 9", "PO Box 9", "Mr J Smith"},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM mailaddr"));
        exec(QStringLiteral("UPDATE property SET NAMEID = 50 WHERE ID = 5"));
        mailing(50, QString::fromLatin1(c.mail));
        settleSale(db(), {5, 60, 50, line});
        EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 50")).toInteger(), 8);
        EXPECT_EQ(field("mailaddr", "ADDRESS", QStringLiteral("NAMEID = 50")).toText(), QString::fromLatin1(c.address));
        EXPECT_EQ(
            field("mailaddr", "FULLNAMES", QStringLiteral("NAMEID = 50")).toText(), QString::fromLatin1(c.fullNames));
    }
    EXPECT_EQ(count("property"), 2); // no placeholder
}

TEST_F(Purchaser, APurchaserDeletedMeanwhileIsRefusedWithNothingWritten)
{
    PurchaserSave s = purchaser(QDate(2026, 6, 29));
    s.person = 77;
    EXPECT_THROW(savePurchaser(db(), s), Error);
    EXPECT_EQ(count("sett"), 0);
    EXPECT_EQ(count("task"), 0);
}

} // namespace
} // namespace q::contacts_diary
