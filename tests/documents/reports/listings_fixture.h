#pragma once
// Listings for the listing and market reports: a property with its price, dates and agency row, listed by the
// branch's Coast Agents through Jo Hart unless a case says otherwise.
#include "report_fixture.h"

namespace q::test {

struct Listing {
    int id = 1;
    QString unit, number = QStringLiteral("         3"), street = QStringLiteral("Main Road");
    QString suburb = QStringLiteral("WEMBLEY WA 6014");
    Value list = Money::whole(500000), reduction = Money::whole(480000), low, high;
    Value listed = QDate(2026, 3, 2), reduced, sale, sold, cls;
    Value repId = 7;
    Value inspection;
};

struct ListingsFixture : ReportFixture {
    ListingsFixture()
    {
        exec("UPDATE agentid SET AGENT = 'Harbour Realty' WHERE AGENTID = 0");
        exec("INSERT INTO agents (AGENTID, AGENT, PHONE) VALUES (4, 'Coast Agents', '9381 1111')");
        exec("INSERT INTO reps (REPID, AGENTID, REP, PHONE) VALUES (7, 4, 'Jo Hart', '0400 111 222')");
    }
    // A villa of three bedrooms and two bathrooms with a study and a pool on 450 square metres.
    void add(const Listing& l)
    {
        exec("INSERT INTO property (ID, UNIT, NUMBER, STREET, SUBURB, STYLE, BED, BATH, STUDY, POOL, \"LAND AREA\", "
             "LIST, REDUCTION, PRICELOW, PRICEHIGH, LISTED, REDUCED, SALE, SOLD, CLASS) VALUES (?, ?, ?, ?, ?, "
             "'Villa', '3', '2', 1, 1, '450', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {l.id, l.unit, l.number, l.street, l.suburb, l.list, l.reduction, l.low, l.high, l.listed, l.reduced,
                l.sale, l.sold, l.cls});
        exec("INSERT INTO agency (ID, AGENTID, REPID, INSPECTION, \"LISTING EXPIRE\") VALUES (?, 4, ?, ?, "
             "'2026-08-31')",
            {l.id, l.repId, l.inspection});
    }

    // The texts of the report's first page after its title and column headers: the first `skip` texts.
    static QStringList body(const report::Document& d, int skip) { return d.texts(0).mid(skip); }
};

} // namespace q::test
