#include "data_exchange/feeds/record_matching.h"
#include "data_exchange/feeds/sale_steps.h"
#include "matching_fixture.h"

namespace q::data_exchange {
namespace {

// Property 1 at 12 Brown Street, owned by person 10 (SMITH, JOHN); today is 1 July 2008.
struct SaleSteps : test::MatchingFixture {
    SaleSteps()
    {
        property(1, 10, {}, QStringLiteral("12"), QStringLiteral("BROWN STREET"));
        person(10, 1, QStringLiteral("SMITH, JOHN"));
        mailing(10, QStringLiteral("12 BROWN STREET"));
    }
    void stored(const char* sold, int sale, const char* listed = nullptr)
    {
        exec(QStringLiteral("UPDATE property SET SOLD = ?, SALE = ?, LISTED = ? WHERE ID = 1"),
            {sold ? Value(QString::fromLatin1(sold)) : Value(), sale ? Value(sale) : Value(),
                listed ? Value(QString::fromLatin1(listed)) : Value()});
    }
    SaleOutcome sale(const QDate& d, int price, SaleRules rules = SaleRules::ValuerGeneral,
        const QString& buyer = QStringLiteral("SMITH, JOHN"))
    {
        SaleOptions o;
        o.rules = rules;
        o.owner.name1 = buyer;
        o.address = {{}, QStringLiteral("12"), QStringLiteral("BROWN STREET"), QStringLiteral("BROOKMERE")};
        SaleOutcome out;
        record([&] { out = applySaleSteps(db(), 1, d, Money::whole(price), o, clock.now().date()); });
        return out;
    }
    // "SALE@SOLD" of the current sale and the history's filled slots, most recent first.
    QString sales()
    {
        QStringList out;
        for (const QString& slot : {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
            const Value price
                = field(QStringLiteral("property"), QStringLiteral("SALE") + slot, QStringLiteral("ID = 1"));
            const Value date
                = field(QStringLiteral("property"), QStringLiteral("SOLD") + slot, QStringLiteral("ID = 1"));
            if (!price.isNull() || !date.isNull())
                out.append(price.toMoney().toString(0) + u'@' + date.toDate().toString(QStringLiteral("dd/MM/yyyy")));
        }
        return out.join(u' ');
    }
};

TEST_F(SaleSteps, ALaterSalePushesTheStoredOneIntoTheHistory)
{
    for (const char* listed : {static_cast<const char*>(nullptr), "2007-11-01"}) {
        stored("2008-01-10", 400000, listed);
        exec(QStringLiteral("UPDATE property SET SALE1 = NULL, SOLD1 = NULL, SALE2 = NULL, SOLD2 = NULL"));
        const SaleOutcome out = sale(QDate(2008, 3, 1), 450000);
        EXPECT_TRUE(out.saleFlag);
        EXPECT_FALSE(out.ownerFlag);
        // Listed or not, the new sale is the current one and stands in the history no second time.
        EXPECT_EQ(sales(), u"450000@01/03/2008 400000@10/01/2008") << (listed ? listed : "not listed");
    }
}

TEST_F(SaleSteps, ASaleWithinAMonthReplacesTheStoredOne)
{
    stored("2008-01-10", 400000);
    const SaleOutcome out = sale(QDate(2008, 1, 20), 410000);
    EXPECT_FALSE(out.saleFlag);
    EXPECT_FALSE(out.ownerFlag);
    EXPECT_EQ(sales(), u"410000@20/01/2008");
}

TEST_F(SaleSteps, TheFirstSaleOfAPropertyChecksTheOwner)
{
    // Unsold and unlisted: the sale is stored and its buyers differ from the stored owner.
    const SaleOutcome out = sale(QDate(2008, 3, 1), 450000, SaleRules::ValuerGeneral, QStringLiteral("WHITE, EVE"));
    EXPECT_TRUE(out.saleFlag);
    EXPECT_TRUE(out.ownerFlag);
    EXPECT_EQ(sales(), u"450000@01/03/2008");
    // Blank names are no other owner.
    stored(nullptr, 0);
    EXPECT_FALSE(sale(QDate(2008, 3, 1), 450000, SaleRules::ValuerGeneral, {}).ownerFlag);
}

TEST_F(SaleSteps, AListingLongAfterTheSaleKeepsItInTheHistoryOnly)
{
    stored(nullptr, 0, "2008-05-01");
    SaleOutcome out = sale(QDate(2008, 3, 1), 450000, SaleRules::ValuerGeneral, QStringLiteral("WHITE, EVE"));
    EXPECT_FALSE(out.saleFlag);
    EXPECT_FALSE(out.ownerFlag);
    EXPECT_EQ(sales(), u"450000@01/03/2008");
    EXPECT_TRUE(field(QStringLiteral("property"), QStringLiteral("SOLD"), QStringLiteral("ID = 1")).isNull());
    // The ownership download checks the owner of a property without a sale all the same.
    exec(QStringLiteral("UPDATE property SET SALE1 = NULL, SOLD1 = NULL"));
    out = sale(QDate(2008, 3, 1), 450000, SaleRules::QorvaOwnership, QStringLiteral("WHITE, EVE"));
    EXPECT_FALSE(out.saleFlag);
    EXPECT_TRUE(out.ownerFlag);
}

TEST_F(SaleSteps, DatesInTheFutureAreCleared)
{
    stored("2009-01-01", 900000, "2009-02-01");
    const SaleOutcome out = sale(QDate(2008, 3, 1), 450000);
    EXPECT_TRUE(out.saleFlag);
    EXPECT_EQ(sales(), u"450000@01/03/2008");
    EXPECT_TRUE(field(QStringLiteral("property"), QStringLiteral("LISTED"), QStringLiteral("ID = 1")).isNull());
}

TEST_F(SaleSteps, AnUnchangedOwnerWithoutAnAddressHasHisMailingRowRepaired)
{
    exec(QStringLiteral("UPDATE mailaddr SET ADDRESS = NULL"));
    stored("2008-01-10", 400000);
    sale(QDate(2008, 1, 20), 410000);
    EXPECT_EQ(
        text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 10")), u"12 BROWN STREET");
}

TEST_F(SaleSteps, TheKvxDownloadCountsNinetyDaysAndChangesOnlyAnotherOwner)
{
    stored("2008-01-10", 400000);
    SaleOutcome out = sale(QDate(2008, 3, 1), 450000, SaleRules::KvxOwnership, QStringLiteral("WHITE, EVE"));
    EXPECT_FALSE(out.saleFlag);
    EXPECT_FALSE(out.ownerFlag);
    EXPECT_EQ(sales(), u"450000@01/03/2008");
    // 101 days after the stored sale: a new sale, but the same owner is no change of owner.
    stored("2008-01-10", 400000);
    out = sale(QDate(2008, 4, 20), 470000, SaleRules::KvxOwnership);
    EXPECT_TRUE(out.saleFlag);
    EXPECT_FALSE(out.ownerFlag);
    EXPECT_EQ(sales(), u"470000@20/04/2008 400000@10/01/2008");
    stored("2008-01-10", 400000);
    EXPECT_TRUE(sale(QDate(2008, 4, 21), 470000, SaleRules::KvxOwnership, QStringLiteral("WHITE, EVE")).ownerFlag);
}

TEST_F(SaleSteps, TheExportFileKeepsAnOlderSaleInTheHistoryAndTheOwnerAsHeIs)
{
    stored("2008-05-01", 500000);
    SaleOutcome out = sale(QDate(2007, 3, 1), 300000, SaleRules::ValuerGeneralFile, QStringLiteral("WHITE, EVE"));
    EXPECT_TRUE(out.olderSale);
    EXPECT_FALSE(out.ownerFlag);
    EXPECT_EQ(sales(), u"500000@01/05/2008 300000@01/03/2007");
    // More than 90 days later: the stored sale moves into the history, and the buyers become the owners.
    out = sale(QDate(2008, 9, 1), 520000, SaleRules::ValuerGeneralFile, QStringLiteral("WHITE, EVE"));
    EXPECT_TRUE(out.saleFlag);
    EXPECT_TRUE(out.ownerFlag);
    EXPECT_EQ(sales(), u"520000@01/09/2008 500000@01/05/2008 300000@01/03/2007");
}

TEST_F(SaleSteps, TheExportFileNeverPutsTheCurrentSaleInTheHistoryNorLosesAListingDate)
{
    // Listed after the record's sale: the sale goes to the history alone, the stored one stays current once.
    stored("2008-01-10", 400000, "2008-06-01");
    sale(QDate(2008, 5, 1), 450000, SaleRules::ValuerGeneralFile);
    EXPECT_EQ(sales(), u"400000@10/01/2008 450000@01/05/2008");
    // A listing date that cannot be read stays as it is stored.
    exec(QStringLiteral("UPDATE property SET LISTED = 'SOON', SALE1 = NULL, SOLD1 = NULL WHERE ID = 1"));
    sale(QDate(2008, 6, 20), 470000, SaleRules::ValuerGeneralFile);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT IFNULL(LISTED, 'none') || '' FROM property WHERE ID = 1")).toText(),
        QStringLiteral("SOON"));
}

TEST_F(SaleSteps, TheSameRecordTwiceAddsNothing)
{
    // A record matched by its address, its sale stored and its buyers made the owners; then read again.
    exec(QStringLiteral("INSERT INTO agency (ID, AGENTID) VALUES (1, 0)"));
    stored("2007-01-10", 400000, "2007-10-01");
    const OwnerNames buyers {QStringLiteral("WHITE, EVE"), QStringLiteral("WHITE, TOM"), {}, {}, {}, {}};
    const auto apply = [&] {
        record([&] {
            AddressSplit split;
            const std::optional<qint64> id = Findaddress(db(), QStringLiteral("12"), QStringLiteral("BROWN STREET"),
                QStringLiteral("BROOKMERE"), MatchRules::ValuerGeneral, split);
            ASSERT_EQ(id, 1);
            const PreviousOwner previous = notePreviousOwner(db(), *id);
            SaleOptions o;
            o.owner = buyers;
            o.address
                = {split.AddressUnit, split.AddressNumber, QStringLiteral("BROWN STREET"), QStringLiteral("BROOKMERE")};
            const SaleOutcome out
                = applySaleSteps(db(), *id, QDate(2008, 3, 1), Money::whole(450000), o, QDate(2008, 7, 1));
            if (out.ownerFlag)
                changeOwner(db(), *id, buyers, o.address, previous, OwnerRules::ValuerGeneral, clock.now(), 0);
        });
    };
    apply();
    const QString after = sales();
    EXPECT_EQ(after, u"450000@01/03/2008 400000@10/01/2007");
    const qint64 people = count(QStringLiteral("name")), properties = count(QStringLiteral("property"));
    EXPECT_EQ(people, 2);
    EXPECT_EQ(properties, 2); // the former vendor's placeholder
    apply();
    EXPECT_EQ(sales(), after);
    EXPECT_EQ(count(QStringLiteral("name")), people);
    EXPECT_EQ(count(QStringLiteral("property")), properties);
    EXPECT_EQ(count(QStringLiteral("mailaddr")), 2);
    EXPECT_EQ(count(QStringLiteral("activity")), 1);
}

} // namespace
} // namespace q::data_exchange
