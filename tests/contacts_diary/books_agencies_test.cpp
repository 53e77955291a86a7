// The agencies and salespeople book's rules, on the tables alone.
#include "contacts_diary/books/agencies.h"
#include "platform/base/error.h"
#include "platform/db/query.h"
#include "platform/office/vcard.h"
#include "support/main_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q::contacts_diary {
namespace {

struct Agencies : ::testing::Test {
    test::MainFixture f;
    db::Database& db = f.db();

    void agency(qint64 id, const Value& name)
    {
        f.exec("INSERT INTO agents (AGENTID, AGENT) VALUES (?, ?)", {id, name});
    }
    void rep(qint64 id, qint64 agentId, const QString& name)
    {
        f.exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (?, ?, ?)", {id, agentId, name});
    }
    void login(const QString& user) { f.exec("INSERT INTO security (USERNAME) VALUES (?)", {user}); }
    Value at(const QString& sql, const QList<Value>& values = {}) { return db.scalar(sql, values); }
    qint64 count(const QString& sql, const QList<Value>& values = {}) { return at(sql, values).toInteger(); }
    QStringList logins()
    {
        return at("SELECT group_concat(USERNAME, ',') FROM (SELECT USERNAME FROM security ORDER BY USERNAME)")
            .toText()
            .split(u',', Qt::SkipEmptyParts);
    }
};

TEST_F(Agencies, NewKeysAreTakenWhenTheRowIsWrittenAndNeverOverwriteOne)
{
    agency(0, "Own Realty");
    agency(4, "Harbour");
    rep(9, 4, "Ann Lee");
    EXPECT_EQ(addAgency(db, {"Coastal", "1 Beach Rd", "COTTESLOE", "9384 1111", "", "", "12 345"}), 5);
    // Another workstation adds a row meanwhile: the next key is read again.
    agency(6, "Hills");
    rep(10, 6, "Bo Tan");
    EXPECT_EQ(addAgency(db, {"Inland"}), 7);
    EXPECT_EQ(addSalesperson(db, 4, {"Cy Moss", "9000 0000", "0400 000 000"}), 11);
    EXPECT_EQ(count("SELECT COUNT(*) FROM agents"), 5);
    EXPECT_EQ(at("SELECT AGENT FROM agents WHERE AGENTID = 6").toText(), u"Hills");
    EXPECT_EQ(at("SELECT COMPCODE FROM agents WHERE AGENTID = 5").toText(), u"12 345");
    EXPECT_EQ(at("SELECT REP FROM reps WHERE REPID = 10").toText(), u"Bo Tan");
    EXPECT_EQ(at("SELECT AGENTID FROM reps WHERE REPID = 11").toInt(), 4);

    EXPECT_THROW(addAgency(db, {"  "}), Error);
    EXPECT_THROW(addSalesperson(db, 4, {}), Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM agents") + count("SELECT COUNT(*) FROM reps"), 8);
}

TEST_F(Agencies, DeletingAgenciesAndSalespeopleTakesTheirLoginsAndTheirPlaceOnProperties)
{
    agency(0, "Own Realty");
    agency(3, "Branch North");
    agency(7, "Harbour");
    rep(1, 7, "Ann Lee");
    rep(2, 7, "Bo Tan");
    rep(3, 7, "Cy Moss");
    rep(4, 0, "Di Hart");
    rep(5, 0, "Ed Cole");
    login("ANN LEE");
    login("Bo Tan"); // written as the name is, without a login in capitals
    login("DI HART");
    login("Ed Cole");
    login("ED COLE");
    f.exec("INSERT INTO agency (ID, AGENTID, REPID, SELLAID, SELLREPID, LISTREP2, APPRAISEDBY1) VALUES "
           "(1, 7, 1, 7, 2, 3, 4), (2, 0, 4, 3, 5, NULL, 5)");
    f.exec("UPDATE agents SET BRANCH2 = 7 WHERE AGENTID = 0");

    // The working branch and the office's own agency stay, whichever branch one works in.
    EXPECT_FALSE(deleteAgency(db, 3, 3));
    EXPECT_FALSE(deleteAgency(db, 0, 3));
    EXPECT_EQ(count("SELECT COUNT(*) FROM agents"), 3);

    EXPECT_TRUE(deleteAgency(db, 7, 0));
    EXPECT_EQ(count("SELECT COUNT(*) FROM agents WHERE AGENTID = 7"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM reps"), 2);
    EXPECT_EQ(logins(), (QStringList {"DI HART", "ED COLE", "Ed Cole"}));
    EXPECT_TRUE(at("SELECT BRANCH2 FROM agents WHERE AGENTID = 0").isNull());
    for (const char* field : {"AGENTID", "REPID", "SELLAID", "SELLREPID", "LISTREP2"})
        EXPECT_TRUE(at(QStringLiteral("SELECT \"%1\" FROM agency WHERE ID = 1").arg(field)).isNull()) << field;
    EXPECT_EQ(at("SELECT APPRAISEDBY1 FROM agency WHERE ID = 1").toInt(), 4);

    // One salesperson: the login in capitals goes, the one written as the name stays.
    deleteSalesperson(db, 5);
    EXPECT_EQ(logins(), (QStringList {"DI HART", "Ed Cole"}));
    EXPECT_TRUE(at("SELECT SELLREPID FROM agency WHERE ID = 2").isNull());
    EXPECT_TRUE(at("SELECT APPRAISEDBY1 FROM agency WHERE ID = 2").isNull());
    EXPECT_EQ(at("SELECT REPID FROM agency WHERE ID = 2").toInt(), 4);
    // A new salesperson does not take over what the deleted one held.
    EXPECT_EQ(addSalesperson(db, 0, {"Flo Day"}), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM agency WHERE 5 IN (REPID, SELLREPID, LISTREP1, LISTREP2, SELLREP1, "
                    "APPRAISEDBY1, APPRAISEDBY2)"),
        0);
}

TEST_F(Agencies, MovingASalespersonTakesOnlyTheLoginInCapitals)
{
    agency(0, "Own Realty");
    agency(2, "Harbour");
    rep(1, 0, "Ann Lee");
    login("Ann Lee");
    moveSalesperson(db, 1, 2);
    EXPECT_EQ(at("SELECT AGENTID FROM reps WHERE REPID = 1").toInt(), 2);
    EXPECT_EQ(logins(), QStringList {"Ann Lee"});
    login("ANN LEE");
    moveSalesperson(db, 1, 0);
    EXPECT_EQ(logins(), QStringList {"Ann Lee"});
}

TEST_F(Agencies, ThePrimaryAgentSwapsWithAgencyZeroWhereverAgenciesAreNamed)
{
    for (int id = 0; id <= 9; ++id)
        agency(id, QStringLiteral("Agency %1").arg(id));
    rep(1, 0, "Own rep");
    rep(2, 7, "Seven rep");
    rep(3, 4, "Four rep");
    f.exec("INSERT INTO agency (ID, AGENTID, SELLAID, LISTAGENT1, LISTAGENT2, SELLAGENT1) VALUES "
           "(1, 0, 7, NULL, 0, 4), (2, 7, 0, 7, 7, 0)");
    f.exec("UPDATE agents SET BRANCH1 = 7, BRANCH10 = 0 WHERE AGENTID = 3");
    f.exec("INSERT INTO expenditure (AID, AGENTID) VALUES (1, 7), (2, 0)");
    f.exec("INSERT INTO budget (AGENTID, REPID) VALUES (7, 2), (0, 1)");
    f.exec("INSERT INTO sett (ID, \"VENDOR AGENT\", \"PURCHASER AGENT1\") VALUES (2, 7, 0)");

    EXPECT_EQ(makePrimaryAgent(db, 0), PrimaryAgentResult::OwnAgencyChosen);
    EXPECT_EQ(makePrimaryAgent(db, 7), PrimaryAgentResult::Done);
    EXPECT_EQ(at("SELECT AGENT FROM agents WHERE AGENTID = 0").toText(), u"Agency 7");
    EXPECT_EQ(at("SELECT AGENT FROM agents WHERE AGENTID = 10").toText(), u"Agency 0");
    EXPECT_EQ(
        at("SELECT group_concat(AGENTID, ',') FROM (SELECT AGENTID FROM reps ORDER BY REPID)").toText(), u"10,0,4");
    EXPECT_EQ(at("SELECT AGENTID || ',' || SELLAID || ',' || IFNULL(LISTAGENT1, '-') || ',' || LISTAGENT2 || ',' || "
                 "SELLAGENT1 FROM agency WHERE ID = 1")
                  .toText(),
        u"10,0,-,10,4");
    EXPECT_EQ(at("SELECT AGENTID || ',' || SELLAID || ',' || LISTAGENT1 || ',' || LISTAGENT2 || ',' || SELLAGENT1 "
                 "FROM agency WHERE ID = 2")
                  .toText(),
        u"0,10,0,0,10");
    EXPECT_EQ(at("SELECT BRANCH1 || ',' || BRANCH10 FROM agents WHERE AGENTID = 3").toText(), u"0,10");
    EXPECT_EQ(
        at("SELECT group_concat(AGENTID, ',') FROM (SELECT AGENTID FROM expenditure ORDER BY AID)").toText(), u"0,10");
    EXPECT_EQ(
        at("SELECT group_concat(AGENTID, ',') FROM (SELECT AGENTID FROM budget ORDER BY REPID)").toText(), u"10,0");
    EXPECT_EQ(at("SELECT \"VENDOR AGENT\" || ',' || \"PURCHASER AGENT1\" FROM sett").toText(), u"0,10");

    f.exec("DELETE FROM agents WHERE AGENTID = 0");
    EXPECT_EQ(makePrimaryAgent(db, 4), PrimaryAgentResult::NoOwnAgency);
    EXPECT_EQ(at("SELECT AGENT FROM agents WHERE AGENTID = 4").toText(), u"Agency 4");
}

TEST_F(Agencies, AfterThePrimaryAgentARebuildKeepsBothAgenciesWithTheirNames)
{
    f.exec("INSERT INTO agentid (AGENTID, AGENT, \"AGENT PHONE\", \"AGENT ADDRESS\") VALUES "
           "(0, 'Own Realty', '9381 0000', '1 Own St')");
    f.exec("INSERT INTO agents (AGENTID, AGENT, PHONE, ADDRESS) VALUES (0, 'Own Realty', '9381 0000', '1 Own St'), "
           "(7, 'Harbour Realty', '9335 1000', '2 Quay St')");
    rep(1, 0, "Ann Lee");
    rep(2, 7, "Bo Tan");
    ASSERT_EQ(makePrimaryAgent(db, 7), PrimaryAgentResult::Done);
    EXPECT_EQ(at("SELECT AGENT || '/' || \"AGENT PHONE\" || '/' || \"AGENT ADDRESS\" FROM agentid").toText(),
        u"Harbour Realty/9335 1000/2 Quay St");
    rebuildAgentTables(db);
    EXPECT_EQ(
        at("SELECT group_concat(AGENTID || ':' || AGENT, ',') FROM (SELECT * FROM agents ORDER BY AGENTID)").toText(),
        u"0:Harbour Realty,8:Own Realty");
    EXPECT_EQ(at("SELECT group_concat(REPID || '@' || AGENTID, ',') FROM (SELECT * FROM reps ORDER BY REPID)").toText(),
        u"1@8,2@0");
}

TEST_F(Agencies, RebuildingMergesAgenciesOfOneNameAndRemovesBlankRows)
{
    f.exec("INSERT INTO agentid (AGENTID, AGENT, \"AGENT PHONE\") VALUES (0, 'Own Realty', '9381 0000')");
    agency(3, "Harbour Realty");
    agency(8, "Harbour Realty");
    agency(5, "harbour realty"); // not exactly the same name
    agency(6, Value()); // blank
    agency(9, " Padded"); // begins with a blank
    rep(1, 3, "Ann Lee");
    rep(2, 8, "Ann Lee"); // a namesake of agency 3's
    rep(3, 8, "Bo Tan");
    rep(4, 8, "Cy Moss");
    rep(5, 6, "Of a blank agency");
    rep(6, 3, " Padded");
    rep(7, 6, "Ann Lee"); // of a blank agency, a namesake of one who stays
    login("OF A BLANK AGENCY");
    login("ANN LEE");
    f.exec("INSERT INTO agency (ID, AGENTID, REPID, SELLAID, SELLREPID, LISTREP1) VALUES (1, 3, 1, NULL, NULL, 5), "
           "(2, 8, 2, 8, 3, 7), (3, 8, 4, NULL, NULL, NULL)");
    f.exec("UPDATE agents SET BRANCH1 = 8, BRANCH2 = 5 WHERE AGENTID = 3");
    f.exec("INSERT INTO name (NAMEID, RESPONSIBLEREPID) VALUES (1, 2)");
    QStringList statuses;
    rebuildAgentTables(db, [&](const RebuildProgress& p) {
        if (statuses.isEmpty() || statuses.last() != p.status)
            statuses << p.status;
    });
    EXPECT_EQ(statuses,
        (QStringList {"Removing blank agents", "Removing blank representatives", "Removing duplicate agents"}));
    EXPECT_EQ(
        at("SELECT group_concat(AGENTID, ',') FROM (SELECT AGENTID FROM agents ORDER BY AGENTID)").toText(), u"0,3,5");
    EXPECT_EQ(at("SELECT AGENT || '/' || PHONE FROM agents WHERE AGENTID = 0").toText(), u"Own Realty/9381 0000");
    EXPECT_EQ(at("SELECT group_concat(REPID || '@' || AGENTID, ',') FROM (SELECT * FROM reps ORDER BY REPID)").toText(),
        u"1@3,3@3,4@3");
    EXPECT_EQ(count("SELECT COUNT(*) FROM agency WHERE AGENTID = 3"), 3);
    EXPECT_EQ(at("SELECT REPID || ',' || SELLAID || ',' || SELLREPID FROM agency WHERE ID = 2").toText(), u"1,3,3");
    EXPECT_EQ(at("SELECT REPID FROM agency WHERE ID = 3").toInt(), 4);
    // A removed salesperson's place and login go, so that the next new salesperson does not inherit them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM agency WHERE LISTREP1 IS NOT NULL"), 0);
    EXPECT_EQ(logins(), QStringList {"ANN LEE"});
    EXPECT_EQ(at("SELECT RESPONSIBLEREPID FROM name").toInt(), 1);
    EXPECT_TRUE(at("SELECT BRANCH1 FROM agents WHERE AGENTID = 3").isNull()); // no link to itself
    EXPECT_EQ(at("SELECT BRANCH2 FROM agents WHERE AGENTID = 3").toInt(), 5);
}

TEST(SalespersonPhotos, APhotoIsKeptInTheStaffFolderUnderANameOfItsOwn)
{
    QTemporaryDir dir;
    const auto file = [&](const QString& relative, const QByteArray& bytes) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    };
    const QString staff = dir.filePath("images/staff");
    const QString ann = file("chosen/ann/photo.jpg", "Ann's picture");
    const QString bo = file("chosen/bo/photo.jpg", "Bo's picture");
    file("images/staff/CY.JPG", "Cy's picture");
    struct Case {
        QString chosen;
        const char* kept;
    };
    const Case cases[] = {
        {ann, "photo.jpg"},
        {ann, "photo.jpg"}, // the same picture again
        {bo, "photo (2).jpg"}, // another salesperson's photo of that name
        {bo, "photo (2).jpg"},
        {file("chosen/cy.jpg", "Cy's picture"), "CY.JPG"}, // the same picture in another letter case
        {file("chosen/other/cy.jpg", "Another Cy"), "cy (2).jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepStaffPhoto(staff, c.chosen), QString::fromLatin1(c.kept)) << c.chosen.toStdString();
    QStringList there = QDir(staff).entryList(QDir::Files);
    there.sort();
    EXPECT_EQ(there, (QStringList {"CY.JPG", "cy (2).jpg", "photo (2).jpg", "photo.jpg"}));
    QFile kept(QDir(staff).filePath("photo (2).jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "Bo's picture");
    EXPECT_THROW(keepStaffPhoto(staff, dir.filePath("chosen/none.jpg")), Error);
}

TEST_F(Agencies, ALetterListsEveryNameThatBeginsWithIt)
{
    for (const char* name : {"Aztec Homes", "az", "Azzurro", "ACME", "B Realty", "1st Choice", " Padded"})
        f.exec("INSERT INTO setagent (AGENTID, AGENT) VALUES ((SELECT IFNULL(MAX(AGENTID), 0) + 1 FROM setagent), ?)",
            {QString::fromLatin1(name)});
    db::Query q(db);
    q.setStatement(byFirstLetter(db::Select("S.AGENT").from("SETAGENT S"), "S.AGENT", "a").orderBy("S.AGENT"));
    q.open();
    EXPECT_EQ(q.recordCount(), 4);
    q.setStatement(byFirstLetter(db::Select("S.AGENT").from("SETAGENT S"), "S.AGENT", "xyz1"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(Agencies, AnAgencyIsExportedAsABusinessCard)
{
    f.exec("INSERT INTO agents (AGENTID, AGENT, EMAIL, PHONE, FAX, ADDRESS, SUBURB) VALUES "
           "(4, 'Harbour / Realty', 'desk@harbour.example', '9335 1000', '9335 1001', '2 Quay St', 'FREMANTLE')");
    const QString path = writeContactCard(agencyContact(db, 4));
    const QList<office::Contact> cards = office::readVCardFile(path).contacts;
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(QFileInfo(path).fileName(), u"Harbour _ Realty.vcf");
    EXPECT_EQ(cards[0].organisation, u"Harbour / Realty");
    EXPECT_EQ(cards[0].categories, QStringList {"Quandrel agency"});
    EXPECT_EQ(cards[0].phone(office::Use::Work | office::Use::Fax), u"9335 1001");
    EXPECT_EQ(cards[0].email(), u"desk@harbour.example");
    ASSERT_NE(cards[0].mailingAddress(), nullptr);
    EXPECT_EQ(cards[0].mailingAddress()->locality, u"FREMANTLE");
    QDir(QFileInfo(path).path()).removeRecursively();
}

} // namespace
} // namespace q::contacts_diary
