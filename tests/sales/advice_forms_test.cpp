#include "sales/contract/advice_forms.h"
#include "sales_fixture.h"

#include <QPrinter>

namespace q::test {

namespace {

// A sale with all the forms print: parties, settlement agents, the agency row's representatives, the cost centre
// and a rebate, a conjunctional agent, eight conditions.
struct AdviceForms : SalesFixture {
    AdviceForms()
    {
        exec("UPDATE agentid SET AGENT = 'Own Realty', \"AGENT ADDRESS\" = '5 High Street Perth', \"AGENT PHONE\" = "
             "'9381 1234' WHERE AGENTID = 0");
        exec("INSERT INTO agents (AGENTID, AGENT, STATE, COMPBRANCHCODE, ADDRESS, SUBURB) VALUES (4, 'North Branch', "
             "'WA', 'CC-12', '9 North Road', 'JOONDALUP'), (7, 'Conjunct Realty', 'WA', NULL, '2 Side St', 'SUBIACO')");
        for (const auto& [id, name] :
            QList<std::pair<int, QString>> {{1, "Jane Citizen"}, {2, "Mary Lamb"}, {3, "Al Brown"}, {4, "Bo Diddley"}})
            rep(id, 0, name);
        exec("UPDATE reps SET NUMBER = 'S-' || REPID");
        exec("INSERT INTO setagent (AGENTID, AGENT, CONTACT, ADDRESS, SUBURB, STATE, PHONE, FAX) VALUES (5, 'Smith "
             "Conveyancing', 'Sue', '1 Hay Street', 'PERTH', 'WA', '9000 1111', '9000 2222')");
        exec("INSERT INTO property (ID, NAMEID, PURID, UNIT, NUMBER, STREET, SUBURB, SALE, SOLD, PROPTYPE, REF1, "
             "\"LAND AREA\", TRUSTACC) VALUES (1, 10, 20, '         3', '        12', 'Acacia Avenue', 'Bayswater', "
             "400000, '2026-05-21', 'Residential', 1701, '700', 'T-55')");
        exec("INSERT INTO name (NAMEID, \"NAME 1\", \"NAME 2\", HOME, MOBILE) VALUES (10, 'CITIZEN, JOHN', "
             "'CITIZEN, JILL', '9444 1111', '0412 345 678'), (20, 'BUYER, ANNA', NULL, '9555 2222', NULL)");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, ADDRESS, SUBURB, CITY) VALUES (10, 'Mr & Mrs J Citizen', '12 "
             "Acacia Avenue', 'BAYSWATER', 'PERTH'), (20, 'Ms A Buyer', '4 Elm Street', 'MAYLANDS', 'PERTH')");
        exec("INSERT INTO title (TID, ID, VOL, FOLIO, LOT0, PDS, TITLEDETAILS) VALUES (1, 1, '1234', '567', '89', "
             "'P 12345', 'Certificate of title')");
        exec("INSERT INTO agency (ID, REPID, LISTREP1, SELLREPID, SELLREP1, AGENTID, SELLAID) VALUES (1, 1, 2, 3, "
             "4, 0, 7)");
        exec("INSERT INTO farm (ID, INDUSRTCODE, LANDUSE) VALUES (1, 'Dairy', 'Dairy')");
        exec("INSERT INTO sett (ID, SETTLEMENT, \"INITIAL DEPOSIT\", DEPOSIT, \"DEPOSIT DATE\", \"FINANCE AMOUNT\", "
             "\"FINANCE DATE\", \"GROSS SELLING\", GST, \"VENDOR CONTRIBUTION\", REP1, REP2, REP3, REP4, "
             "\"VENDOR SET AGENT\", Cb, REP1CB, COMCB, COMR1CB, B2, COMB2, REP1B2, COMR1B2, CON1, \"CONJUNCTION FEE\", "
             "COMPANYG, COMPANYN, REF, UNCONDITIONAL, EARNING, VENADDRESSAFTER, VENSUBURBAFTER) VALUES (1, "
             "'2026-06-30', 5000, 15000, '2026-06-05', 320000, '2026-06-12', 10000, 1000, 750, 4000, 1000, 1500, 2500, "
             "5, 4, 1, 6000, 3000, 4, 500, 2, 250, 7, 2000, 8000, 6000, 150, 1, 2.5, '1 New Road', 'ELLENBROOK')");
        for (int i = 1; i <= 8; ++i)
            exec("INSERT INTO clause (CLAUSEID, ID, CONDITION) VALUES (?, 1, ?)",
                {i, QStringLiteral("Condition %1").arg(i)});
    }
    report::Document form(report::Report (*f)(const sales::SaleAdviceData&, const QDate&))
    {
        return report::layout(f(sales::readSaleAdvice(*s.data, 1), QDate(2026, 5, 29)));
    }
};

// One page; no text cut at its box's edge and no two texts on top of each other.
void expectClean(const report::Document& d)
{
    ASSERT_EQ(d.pageCount(), 1) << d.title().toStdString();
    QList<const report::Item*> texts;
    for (const report::Item& it : d.page(0).items)
        if (it.kind == report::Item::Kind::Text && !it.text.trimmed().isEmpty()) {
            EXPECT_FALSE(it.clipped) << it.text.toStdString();
            texts << &it;
        }
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype k = i + 1; k < texts.size(); ++k)
            EXPECT_FALSE(texts[i]->box.intersected(texts[k]->box).isValid())
                << texts[i]->text.toStdString() << " / " << texts[k]->text.toStdString();
}

bool has(const QStringList& texts, const QString& text)
{
    return texts.contains(text);
}

} // namespace

TEST_F(AdviceForms, TheSaleAdviceFormPrintsTheSaleOnOnePage)
{
    const report::Document d = form(sales::SaleAdvice1Report);
    expectClean(d);
    const QStringList t = d.texts(0);
    for (const char* text : {"SALE ADVICE FORM", "Printed 29 May 2026", "3/12 Acacia Avenue Bayswater", "21 May 2026",
             "Certificate of title", "1234", "CITIZEN, JOHN", "CITIZEN, JILL", "Mr & Mrs J Citizen", "BUYER, ANNA",
             "MAYLANDS PERTH", "Smith Conveyancing", "1 Hay Street, PERTH, WA", "$ 20,000.00", "5 June 2026",
             "$ 320,000.00", "$ 400,000.00", "30 June 2026", "$ 10,000.00", "$ 1,000.00", "1 New Road, ELLENBROOK",
             "Jane Citizen", "$ 4,000.00", "Mary Lamb", "$ 1,500.00", "Al Brown", "$ 2,500.00", "Bo Diddley",
             "$ 750.00", "Condition 1", "Condition 6"})
        EXPECT_TRUE(has(t, QString::fromUtf8(text))) << text;
    EXPECT_FALSE(has(t, "Condition 7")); // the first six only
}

TEST_F(AdviceForms, TheNetworkFormPrintsItsCostCentresAndTheIndustrialCode)
{
    report::Document d = form(sales::SaleAdvice2Report);
    expectClean(d);
    QStringList t = d.texts(0);
    for (const char* text : {"SALE ADVICE", "T-55", "CC-12", "North Branch", "YES", "700 Sqm", "Residential",
             "$ 6,000.00", "Jane Citizen", "S-1", "$ 3,000.00", "Rebate Cost Centre #1", "$ 500.00", "Mary Lamb",
             "$ 250.00", "Conjunct Realty", "$ 2,000.00", "2.5", "CERTIFY ABOVE DETAILS CORRECT"})
        EXPECT_TRUE(has(t, QString::fromUtf8(text))) << text;
    // A residential property on a dairy farm: the farm's code wins.
    EXPECT_TRUE(has(t, "04"));

    exec("UPDATE property SET PROPTYPE = 'Rural', \"LAND AREA\" = '25,000', RURALADDRESS = 'Lot 5' WHERE ID = 1");
    exec("UPDATE farm SET INDUSRTCODE = 'Something else'");
    t = form(sales::SaleAdvice2Report).texts(0);
    EXPECT_TRUE(has(t, "2.50 Hectares"));
    EXPECT_TRUE(has(t, "Acacia Avenue 3 12 Lot 5 Bayswater"));
    EXPECT_FALSE(has(t, "04"));
}

TEST_F(AdviceForms, TheHistorySheetAndTheClaim)
{
    report::Document d = form(sales::SaleAdvice3Report);
    expectClean(d);
    QStringList t = d.texts(0);
    for (const char* text : {"Own Realty", "5 High Street Perth", "SALE DATA AND HISTORY SHEET",
             "3/12 Acacia Avenue, Bayswater", "1701", "$ 400,000.00", "Occupying property after settlement", "Yes",
             "No", "Sue", "9000 2222", "Condition 6", "$ 5,000.00", "$ 15,000.00", "$ 10,000.00", "ex.GST"})
        EXPECT_TRUE(has(t, QString::fromUtf8(text))) << text;
    exec("UPDATE sett SET GST = NULL");
    EXPECT_TRUE(has(form(sales::SaleAdvice3Report).texts(0), "inc.GST"));

    d = form(sales::CommAdviceReport);
    expectClean(d);
    t = d.texts(0);
    for (const char* text : {"Commission claim", "1701", "3/12 Acacia Avenue Bayswater", "30/06/2026", "$ 8,000.00",
             "$ 2,000.00", "$ 150.00", "Own Realty", "Conjunct Realty", "Al Brown", "$ 2,500.00", "Jane Citizen",
             "$ 4,000.00", "$ 6,000.00", "Selling/Purchasers  representative"})
        EXPECT_TRUE(has(t, QString::fromUtf8(text))) << text;
    EXPECT_EQ(d.paperSource(), std::optional<int>(QPrinter::Auto));
}

TEST_F(AdviceForms, AddressLinesFollowTheTypeListsNamesInAnyCase)
{
    const auto address = [this](const QString& type, const QString& unit, sales::AddressForm f) {
        exec("UPDATE property SET PROPTYPE = ?, UNIT = ?, RURALADDRESS = 'Lot 5' WHERE ID = 1", {type, unit});
        return sales::adviceAddress(sales::readSaleAdvice(*s.data, 1).property, f);
    };
    using F = sales::AddressForm;
    EXPECT_EQ(address("Residential", "3", F::Advice), "3/12 Acacia Avenue Bayswater");
    EXPECT_EQ(address("Residential", "", F::Advice), "12 Acacia Avenue Bayswater");
    EXPECT_EQ(address("LIFE STYLE/HOBBY FARM", "", F::Advice), "Acacia Avenue 12 Lot 5 Bayswater");
    EXPECT_EQ(address("Life Style/Hobby Farm", "3", F::History), "Acacia Avenue 3 12 Lot 5, Bayswater");
    EXPECT_EQ(address("Residential", "3", F::History), "3/12 Acacia Avenue, Bayswater");
    EXPECT_EQ(address("Residential", "", F::History), "12 Acacia Avenue Bayswater");
    // The claim's own rural form, for the type "Rural" in any case, leaves the unit out; a lifestyle property is
    // written as on the sale advice form.
    EXPECT_EQ(address("rural", "", F::Claim), "Acacia Avenue 12 Lot 5 Bayswater");
    EXPECT_EQ(address("Rural", "3", F::Claim), "Acacia Avenue 12 Lot 5 Bayswater");
    EXPECT_EQ(address("Life Style/Hobby Farm", "3", F::Claim), "Acacia Avenue 3 12 Lot 5 Bayswater");
    EXPECT_EQ(address("Residential", "3", F::Claim), "3/12 Acacia Avenue Bayswater");
}

TEST(IndustrialCode, ALaterMatchReplacesAnEarlierOneAndNoMatchPrintsNothing)
{
    const QList<std::tuple<QString, QString, QString>> cases = {
        {"Residential", "", "00"},
        {"Life Style/Hobby Farm", "", "43"},
        {"Residential", "Dairy", "04"},
        {"Rural", "Grazing (Sheep/Meat Cattle)", "02"},
        {"Rural", "grazing/farming", "32"},
        {"Rural", "Perm Water", "41"},
        {"Rural", "", ""},
        {"Commercial/Industrial", "Mining", ""},
    };
    for (const auto& [type, industry, code] : cases)
        EXPECT_EQ(sales::industrialCode(type, industry), code) << type.toStdString() << " " << industry.toStdString();
}

} // namespace q::test
