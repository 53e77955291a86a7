#include "sales/management/performance_figures.h"

#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/select.h"
#include "sales/management/management_figures.h"

#include <array>

namespace q::sales {

namespace {

// What the figures read of one property of the period: its dates and amounts, its agency row's representatives
// and its contract's slots.
struct PeriodProperty {
    QDate appraised, listed, sold; // invalid when empty
    q::Money sale, reduction;
    Value REPID, LISTREP1, SELLREPID, SELLREP1, APPRAISEDBY1, APPRAISEDBY2;
    bool hasContract = false;
    // VENREP, VENREP1, PURREP, PURREP1 and the commission each slot earns (REP1, REP3, REP4, REP2).
    std::array<Value, 4> slots;
    std::array<q::Money, 4> slotCommission;
};

// A slot names the representative: a key of the same number (key 0 is a real key, an empty slot names nobody).
bool names(const Value& slot, const Value& repId)
{
    return !slot.isNull() && !repId.isNull() && slot.toInteger() == repId.toInteger();
}

bool namesAny(std::initializer_list<const Value*> slots, const Value& repId)
{
    for (const Value* slot : slots)
        if (names(*slot, repId))
            return true;
    return false;
}

// An empty date is day zero, earlier than any stored one.
bool earlier(const QDate& a, const QDate& b)
{
    if (!b.isValid())
        return false;
    return !a.isValid() || a < b;
}

QList<PeriodProperty> readPeriod(
    db::Database& db, const Value& CurrentBranch, const QDate& ReportFrom, const QDate& ReportTo)
{
    // The contract is the property's first `sett` row.
    db::Select st(QStringLiteral(
        "P.\"APPRAISED ON\", P.LISTED, P.SOLD, P.SALE, P.REDUCTION, A.REPID, A.LISTREP1, A.SELLREPID, A.SELLREP1, "
        "A.APPRAISEDBY1, A.APPRAISEDBY2, S.rowid, S.VENREP, S.VENREP1, S.PURREP, S.PURREP1, S.REP1, S.REP3, S.REP4, "
        "S.REP2"));
    st.from(QStringLiteral("PROPERTY AS P JOIN AGENCY AS A ON (P.ID=A.ID) "
                           "LEFT JOIN SETT AS S ON (S.rowid = (SELECT MIN(X.rowid) FROM SETT X WHERE X.ID = P.ID))"))
        .where(QStringLiteral("((A.SELLAID=?) OR (A.AGENTID=?))"), {CurrentBranch, CurrentBranch})
        .where(QStringLiteral("(((P.\"APPRAISED ON\" >= ?) AND (P.\"APPRAISED ON\" <= ?)) "
                              "OR ((P.LISTED >= ?) AND (P.LISTED <= ?)) OR ((P.SOLD >= ?) AND (P.SOLD <= ?)))"),
            {ReportFrom, ReportTo, ReportFrom, ReportTo, ReportFrom, ReportTo})
        .orderBy(QStringLiteral("P.SUBURB, P.rowid"));
    QList<PeriodProperty> out;
    db::Statement rows = db.prepare(st);
    auto money = [&rows](int column) {
        return rows.isNull(column) ? q::Money() : rows.value(column, db::FieldType::Currency).toMoney();
    };
    auto date = [&rows](int column) {
        return rows.isNull(column) ? QDate() : rows.value(column, db::FieldType::Date).toDate();
    };
    while (rows.step()) {
        PeriodProperty p;
        p.appraised = date(0);
        p.listed = date(1);
        p.sold = date(2);
        p.sale = money(3);
        p.reduction = money(4);
        p.REPID = rows.value(5);
        p.LISTREP1 = rows.value(6);
        p.SELLREPID = rows.value(7);
        p.SELLREP1 = rows.value(8);
        p.APPRAISEDBY1 = rows.value(9);
        p.APPRAISEDBY2 = rows.value(10);
        p.hasContract = !rows.isNull(11);
        for (int slot = 0; slot < 4; ++slot) {
            p.slots[size_t(slot)] = rows.value(12 + slot);
            p.slotCommission[size_t(slot)] = money(16 + slot);
        }
        out.append(p);
    }
    return out;
}

RepPerformance figuresOf(const Value& repId, const QString& rep, const QList<PeriodProperty>& period)
{
    RepPerformance r;
    r.REPID = repId;
    r.REP = rep;
    qint64 appraisedListed = 0, listedSold = 0, timed = 0, days = 0, asListing = 0, asSelling = 0, alone = 0;
    for (const PeriodProperty& p : period) {
        if (p.appraised.isValid() && namesAny({&p.APPRAISEDBY1, &p.APPRAISEDBY2}, repId)) {
            ++r.appraisals;
            if (earlier(p.appraised, p.listed) && namesAny({&p.REPID, &p.LISTREP1}, repId))
                ++appraisedListed;
        }
        if (p.listed.isValid() && namesAny({&p.REPID, &p.LISTREP1}, repId)) {
            ++r.listings;
            r.listingValue += p.reduction;
            if (earlier(p.listed, p.sold))
                ++listedSold;
        }
        if (!p.sold.isValid() || !namesAny({&p.SELLREPID, &p.SELLREP1, &p.REPID, &p.LISTREP1}, repId))
            continue;
        ++r.sales;
        r.saleValue += p.sale;
        // Counted from day zero, a sale that was never listed would add a century to the average.
        if (p.listed.isValid()) {
            ++timed;
            days += p.listed.daysTo(p.sold);
        }
        if (!p.hasContract)
            continue;
        for (size_t slot = 0; slot < 4; ++slot) {
            if (!names(p.slots[slot], repId))
                continue;
            ++(slot < 2 ? asListing : asSelling);
            r.commission += p.slotCommission[slot];
            bool othersEmpty = true;
            for (size_t other = 0; other < 4; ++other)
                othersEmpty = othersEmpty && (other == slot || p.slots[other].isNull());
            if (othersEmpty)
                ++alone;
        }
    }
    r.appraisalsConverted = roundedRatio(appraisedListed * 100, r.appraisals);
    r.listingsConverted = roundedRatio(listedSold * 100, r.listings);
    r.daysOnMarket = roundedRatio(days, timed);
    r.asListing = roundedRatio(asListing * 100, r.sales);
    r.asSelling = roundedRatio(asSelling * 100, r.sales);
    r.alone = roundedRatio(alone * 100, r.sales);
    return r;
}

} // namespace

PerformanceSummary performanceSummary(
    db::Database& db, const Value& CurrentBranch, const QDate& ReportFrom, const QDate& ReportTo)
{
    const QList<PeriodProperty> period = readPeriod(db, CurrentBranch, ReportFrom, ReportTo);
    PerformanceSummary out;
    db::Statement reps = db.prepare(db::Select(QStringLiteral("R.REPID, R.REP"))
                                        .from(QStringLiteral("REPS R"))
                                        .where(QStringLiteral("R.AGENTID=?"), {CurrentBranch})
                                        .orderBy(QStringLiteral("R.rowid")));
    while (reps.step()) {
        out.reps.append(figuresOf(reps.value(0), reps.value(1).toText(), period));
        out.commission += out.reps.last().commission;
    }
    return out;
}

} // namespace q::sales
