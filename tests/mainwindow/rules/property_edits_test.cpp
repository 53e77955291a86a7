// Editing a property's own values: numbers, year and age, frontage, prices with their dates, the sale history,
// the Delete key and the change stamp.
#include "mainwindow/pages/rules/field_rules.h"
#include "mainwindow/pages/rules/property_edits.h"
#include "mainwindow/rules/rules_fixture.h"

using namespace q;
using namespace q::mainwindow;

namespace {

struct PropertyEdits : test::RulesFixture {
    PriorPrice prior;

    // One property, ID 1, with the given fields.
    void addProperty(const QString& columns = {}, const QList<Value>& values = {})
    {
        QString sql = QStringLiteral("INSERT INTO property (ID, NAMEID, NUMBER, STREET") + columns
            + QStringLiteral(") VALUES (1, 10, '        12', 'KING STREET'");
        for (qsizetype i = 0; i < values.size(); ++i)
            sql += QStringLiteral(", ?");
        f.exec(sql + u')', values);
        open();
    }
    Value field(const QString& name) { return stored(QStringLiteral("SELECT \"%1\" FROM property").arg(name)); }
    void set(const QString& name, const Value& v) { property().setValue(name, v); }
};

} // namespace

TEST_F(PropertyEdits, NumbersFrontageAndBedroomsTakeTheirStoredForms)
{
    EXPECT_EQ(paddedNumber("12"), Value("        12"));
    EXPECT_EQ(paddedNumber("        12A"), Value("       12A")); // the shown blanks do not add up
    EXPECT_TRUE(paddedNumber("   ").isNull());
    EXPECT_TRUE(paddedNumber("").isNull());

    const QList<QPair<QString, QString>> frontages {{"12", "12.00"}, {"12.5", "12.50"}, {"12.567", "12.56"},
        {"1,234.5", "1234.50"}, {".", "0.00"}, {"", "0.00"}, {"     12.50", "12.50"}};
    for (const auto& [typed, shown] : frontages)
        EXPECT_EQ(frontageText(typed), shown.rightJustified(10)) << typed.toStdString();

    EXPECT_EQ(bedroomsText("3+"), "3");
    EXPECT_EQ(bedroomsText("2/"), "2");
    EXPECT_EQ(bedroomsText("4"), "4");
}

TEST_F(PropertyEdits, BuildingYearAndAgeComputeEachOther)
{
    addProperty();
    set("BUILT", "1985");
    builtLeft(property(), 2026);
    EXPECT_EQ(field("AGE"), Value("41"));
    set("AGE", "30");
    ageLeft(property(), 2026);
    EXPECT_EQ(field("BUILT"), Value("1996"));

    set("AGE", "3O");
    EXPECT_THROW(ageLeft(property(), 2026), Error);
    EXPECT_EQ(property().value("BUILT"), Value("1996"));
}

TEST_F(PropertyEdits, TheFirstListedPriceIsAlsoTheCurrentPrice)
{
    addProperty();
    set("LIST", Money::whole(450000));
    leaveListPrice(property());
    EXPECT_EQ(field("LISTED").toDate(), q::today());
    EXPECT_EQ(field("REDUCED").toDate(), q::today());
    EXPECT_EQ(field("REDUCTION").toMoney(), Money::whole(450000));

    // Later the current price changes on its own, dated the day it changes.
    clock.set(QDateTime(QDate(2026, 7, 1), QTime(9, 0)));
    enterCurrentPrice(property(), prior);
    leaveCurrentPrice(property(), prior);
    EXPECT_EQ(field("REDUCED").toDate(), QDate(2026, 6, 15));
    set("REDUCTION", Money::whole(430000));
    leaveCurrentPrice(property(), prior);
    EXPECT_EQ(field("REDUCED").toDate(), QDate(2026, 7, 1));
    set("LIST", Money::whole(460000));
    leaveListPrice(property());
    EXPECT_EQ(field("REDUCTION").toMoney(), Money::whole(430000));
}

TEST_F(PropertyEdits, APriceRangeOnASoldPropertyStartsANewListing)
{
    addProperty(", SALE, SOLD", {Money::whole(400000), QDate(2020, 3, 1)});
    enterCurrentPrice(property(), prior);
    set("PRICELOW", Money::whole(420000));
    leavePriceLow(property(), prior);
    EXPECT_EQ(field("SALE1").toMoney(), Money::whole(400000));
    EXPECT_EQ(field("SOLD1").toDate(), QDate(2020, 3, 1));
    EXPECT_TRUE(field("SALE").isNull());
    EXPECT_TRUE(field("SOLD").isNull());
    EXPECT_EQ(field("LIST").toMoney(), Money::whole(420000));
    EXPECT_EQ(field("REDUCTION").toMoney(), Money::whole(420000));
    EXPECT_EQ(field("LISTED").toDate(), q::today());
}

TEST_F(PropertyEdits, TheSaleHistoryShiftsUpPastEmptySlots)
{
    addProperty(", SALE1, SOLD1, SALE3, SALE4",
        {Money::whole(100000), QDate(2001, 1, 1), Money::whole(300000), Money::whole(400000)});
    SaveToHistory(property(), QDate(2010, 5, 5), Money::whole(500000));
    EXPECT_EQ(field("SALE4").toMoney(), Money::whole(300000));
    EXPECT_EQ(field("SALE3").toMoney(), Money::whole(300000));
    EXPECT_EQ(field("SALE2").toMoney(), Money::whole(100000));
    EXPECT_EQ(field("SOLD2").toDate(), QDate(2001, 1, 1));
    EXPECT_EQ(field("SALE1").toMoney(), Money::whole(500000));
    EXPECT_EQ(field("SOLD1").toDate(), QDate(2010, 5, 5));

    SaveToHistory(property(), QDate(), Money::whole(600000));
    EXPECT_EQ(field("SALE1").toMoney(), Money::whole(600000));
    EXPECT_TRUE(field("SOLD1").isNull()); // not the date of the sale it pushed up
    EXPECT_EQ(field("SOLD2").toDate(), QDate(2010, 5, 5));
}

TEST_F(PropertyEdits, ASaleMoreThanNinetyDaysAfterTheLastIsANewOne)
{
    struct Case {
        QDate sold;
        bool newSale;
    };
    for (const Case& c : {Case {QDate(2025, 4, 10), false}, Case {QDate(2025, 4, 11), true}}) {
        f.exec("DELETE FROM property");
        property().close();
        addProperty(", SALE, SOLD", {Money::whole(400000), QDate(2025, 1, 10)});
        enterSalePrice(property(), prior);
        set("SALE", Money::whole(410000));
        set("SOLD", c.sold);
        const PictureStamp stamp = leaveSaleDate(property(), prior);
        EXPECT_EQ(stamp == PictureStamp::Sold, c.newSale);
        EXPECT_EQ(field("SALE1").toMoney(), c.newSale ? Money::whole(400000) : Money());
        EXPECT_EQ(field("SOLD").toDate(), c.sold); // the sale typed is kept either way
        EXPECT_TRUE(prior.price.isZero());
    }
}

TEST_F(PropertyEdits, AnAskingPriceNeverEntersTheSaleHistory)
{
    addProperty(", REDUCTION, REDUCED", {Money::whole(500000), QDate(2026, 1, 5)});
    enterCurrentPrice(property(), prior); // the last price box entered before the sale date
    set("SALE", Money::whole(450000));
    set("SOLD", QDate(2026, 6, 1));
    EXPECT_EQ(leaveSaleDate(property(), prior), PictureStamp::Sold);
    EXPECT_TRUE(field("SALE1").isNull());
    EXPECT_EQ(field("SALE").toMoney(), Money::whole(450000));
}

TEST_F(PropertyEdits, RelistingLongAfterASaleKeepsTheSaleInTheHistory)
{
    addProperty(", LIST, REDUCTION, SALE, SOLD",
        {Money::whole(390000), Money::whole(390000), Money::whole(400000), QDate(2025, 1, 10)});
    enterListingDate(property(), prior);
    set("LISTED", QDate(2025, 3, 1)); // within 90 days of the sale: a correction
    leaveListingDate(property(), prior);
    EXPECT_EQ(field("SALE").toMoney(), Money::whole(400000));
    EXPECT_EQ(field("REDUCED").toDate(), QDate(2025, 3, 1));

    enterListingDate(property(), prior);
    set("LISTED", QDate(2025, 6, 1));
    leaveListingDate(property(), prior);
    EXPECT_TRUE(field("SALE").isNull());
    EXPECT_EQ(field("SALE1").toMoney(), Money::whole(400000));
    EXPECT_EQ(field("SOLD1").toDate(), QDate(2025, 1, 10));
    EXPECT_EQ(field("REDUCED").toDate(), QDate(2025, 6, 1));
}

TEST_F(PropertyEdits, AnUnconditionalDateMakesTheOfferAndTheStamp)
{
    addProperty(", CLASS", {"SOLD"});
    EXPECT_EQ(leaveUnderOfferDate(property()), PictureStamp::None);
    EXPECT_EQ(field("CLASS"), Value("SOLD"));
    set("UNDEROFF", QDate(2026, 6, 20));
    EXPECT_EQ(leaveUnderOfferDate(property()), PictureStamp::UnderOffer);
    EXPECT_EQ(field("CLASS"), Value("UNDER OFFER"));
}

TEST_F(PropertyEdits, DeleteClearsADateAndTheListingDateTakesItsPrices)
{
    addProperty(", LIST, LISTED, REDUCTION, REDUCED, SOLD, SALE",
        {Money::whole(1), QDate(2026, 1, 1), Money::whole(1), QDate(2026, 1, 1), QDate(2026, 2, 2), Money::whole(9)});
    EXPECT_TRUE(clearDateField(property(), "SOLD"));
    EXPECT_TRUE(field("SOLD").isNull());
    EXPECT_EQ(field("SALE").toMoney(), Money::whole(9));
    EXPECT_FALSE(clearDateField(property(), "SOLD"));

    EXPECT_TRUE(clearDateField(property(), "LISTED"));
    for (const char* f : {"LIST", "LISTED", "REDUCTION", "REDUCED"})
        EXPECT_TRUE(field(f).isNull()) << f;

    EXPECT_FALSE(clearDateField(d().personalTable, "BIRTHADY1")); // no row: nothing is made to clear
    EXPECT_EQ(stored("SELECT COUNT(*) FROM personal").toInt(), 0);
}

TEST_F(PropertyEdits, EveryPostStampsThePropertyAsChanged)
{
    addProperty();
    auto c = f.context();
    installFieldRules(c, nullptr);
    clock.set(QDateTime(QDate(2026, 6, 16), QTime(8, 30, 5)));
    set("STREET", "QUEEN STREET");
    property().post();
    EXPECT_TRUE(field("ALTERED").toBool());
    EXPECT_EQ(field("ALTEREDON").toDateTime(), QDateTime(QDate(2026, 6, 16), QTime(8, 30, 5)));
}
