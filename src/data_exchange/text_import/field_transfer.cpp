// `TransferDATA` and its property steps: the listing and sale dates, the property's own fields, the appraisal,
// title, description, tenant, buyer, personal and contact records.
#include "data_exchange/feeds/record_fields.h"
#include "data_exchange/feeds/record_matching.h"
#include "data_exchange/feeds/row_writes.h"
#include "data_exchange/text_import/transfer_steps.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "platform/base/error.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

using foundation::PadLeft;
using foundation::ProperCase;
using mainwindow::FieldValues;

const QString ID = QStringLiteral("ID");
const QString NAMEID = QStringLiteral("NAMEID");

// Day zero and the 90 days after it: a listing date later than that is a real one.
const QDate EarliestListing = QDate(1899, 12, 30).addDays(90);

// The stored fields of the property that the steps weigh.
struct StoredProperty {
    QDate SOLD, REDUCED;
    Value LISTED, SALE, STYLE, BED, BATH, CONSTRUCTION;
};

// A stored date; invalid for none (null reads as day zero otherwise).
QDate dateOf(const Value& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

StoredProperty readProperty(ImportContext& c, qint64 id)
{
    db::Statement st
        = c.db.prepare(QStringLiteral("SELECT SOLD, REDUCED, LISTED, SALE, STYLE, BED, BATH, CONSTRUCTION FROM ")
            + c.db.qualified("property") + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
    st.bind(1, id);
    StoredProperty p;
    if (st.step()) {
        p.SOLD = dateOf(st.value(0, db::FieldType::Date));
        p.REDUCED = dateOf(st.value(1, db::FieldType::Date));
        p.LISTED = st.value(2, db::FieldType::Date);
        p.SALE = st.value(3, db::FieldType::Currency);
        p.STYLE = st.value(4);
        p.BED = st.value(5);
        p.BATH = st.value(6);
        p.CONSTRUCTION = st.value(7);
    }
    return p;
}

Value orNull(const std::optional<Money>& m)
{
    return m ? Value(*m) : Value();
}

Value orNull(const QDate& d)
{
    return d.isValid() ? Value(d) : Value();
}

// The line brings sales of its own for the property's history (fields 92 to 99): the stored sale is then not
// moved into the history, which the line's own replace.
bool linePastSales(const LineValues& v)
{
    for (int f = field::PastSale1; f <= field::PastSaleDate4; ++f)
        if (v.given(f))
            return true;
    return false;
}

Money storedSale(const Value& sale)
{
    return sale.isNull() ? Money() : sale.toMoney();
}

// The text of a memo field: the field's own column, or with the Relist format that column and the `lines` - 1
// after it, one a line.
QString memoText(const LineValues& v, int f, int lines)
{
    if (v.dateFormat() != RelistFormat)
        return v.value(f);
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text.append(v.column(v.columnOf(f) + i));
    return text.join(QStringLiteral("\r\n"));
}

// A comma list of categories with one more.
QString withCategory(const Value& source, const QString& category)
{
    return source.isNull() ? category : source.toText() + u',' + category;
}

void listingAndSale(ImportContext& c, const LineValues& v, qint64 id)
{
    using namespace field;
    if (v.given(ListingDate) && v.given(ListPrice)) {
        ApplyListingDate(c, v, id, v.date(ListingDate));
        mainwindow::updateProperty(c.db, id, {{QStringLiteral("CLASS"), QStringLiteral("EXCLUSIVE")}});
    }
    if (v.given(UnderOffer) && v.given(ListingDate) && v.given(ListPrice)) {
        ApplyListingDate(c, v, id, v.date(ListingDate));
        mainwindow::updateProperty(c.db, id, {{QStringLiteral("CLASS"), QStringLiteral("EXCLUSIVE-UNDER OFFER")}});
    }
    if (v.given(Auction))
        mainwindow::updateProperty(c.db, id, {{QStringLiteral("CLASS"), QStringLiteral("AUCTION")}});
    if (v.given(SalePrice) && v.given(SaleDate))
        ApplySaleDate(c, v, id, v.date(SaleDate));
    if (v.given(Sold)) {
        // "Sold" is a Yes/No column: yes dates a sale that has no date; the price is the sale price column's.
        const std::optional<bool> sold = yesNo(v.value(Sold));
        if (!sold)
            throw Error(QStringLiteral("Line %1: \"%2\" in the Sold column is neither Yes nor No.")
                            .arg(v.lineNumber())
                            .arg(v.value(Sold)));
        if (*sold && !readProperty(c, id).SOLD.isValid())
            mainwindow::updateProperty(c.db, id, {{QStringLiteral("SOLD"), c.now.date()}});
    }
}

void propertyFields(ImportContext& c, const LineValues& v, const LineTarget& t)
{
    using namespace field;
    const StoredProperty stored = readProperty(c, t.propertyId);
    FieldValues p {{QStringLiteral("UNIT"), PadLeft(v.address.unit, 10)},
        {QStringLiteral("NUMBER"), PadLeft(v.address.number, 10)}, {QStringLiteral("STREET"), v.address.street}};
    if (v.mapped(Suburb))
        p.append({QStringLiteral("SUBURB"), v.address.suburb});
    if (v.mapped(ListPrice) || v.mapped(AskingPrice)) {
        const auto amount = [&](const QString& text, const char* end) {
            bool ok = false;
            const Money m = Money::parse(text, &ok);
            if (!ok)
                throw Error(QStringLiteral("Line %1: the %2 end \"%3\" of the price range is no number.")
                                .arg(v.lineNumber())
                                .arg(QString::fromLatin1(end), text));
            return m;
        };
        p.append({QStringLiteral("PRICELOW"), amount(v.low, "low")});
        p.append({QStringLiteral("PRICEHIGH"), amount(v.high, "high")});
    }
    if (v.given(Appraised))
        p.append({QStringLiteral("APPRAISED ON"), v.date(Appraised)});
    const std::pair<int, const char*> texts[]
        = {{MapReference, "MAP REFERENCE"}, {Status, "CLASS"}, {Zoning, "ZONING"}, {LeasePeriod, "LEASEPERIOD"}};
    for (const auto& [f, name] : texts)
        if (v.given(f))
            p.append({QString::fromLatin1(name), v.value(f)});
    // The details the agency has entered stay; an empty one, "nil" or a count of 0 takes the line's.
    const auto zeroOrEmpty = [](const Value& s) { return s.toText().isEmpty() || s.toText() == u"0"; };
    if (v.mapped(Style) && isNilOrEmpty(stored.STYLE))
        p.append({QStringLiteral("STYLE"), v.value(Style)});
    if (v.mapped(Bedrooms) && zeroOrEmpty(stored.BED))
        p.append({QStringLiteral("BED"), v.value(Bedrooms)});
    if (v.mapped(Bathrooms) && zeroOrEmpty(stored.BATH))
        p.append({QStringLiteral("BATH"), v.value(Bathrooms)});
    if (v.mapped(Construction) && isNilOrEmpty(stored.CONSTRUCTION))
        p.append({QStringLiteral("CONSTRUCTION"), v.value(Construction)});
    for (int k = 1; k <= 4; ++k) {
        const int price = PastSale1 + 2 * (k - 1);
        if (!v.given(price))
            continue;
        if (v.given(price + 1))
            p.append({QStringLiteral("SOLD%1").arg(k), v.date(price + 1)});
        p.append({QStringLiteral("SALE%1").arg(k), orNull(v.number(price))});
    }
    const std::pair<int, const char*> rents[] = {{RentWeek, "RENTWEEK"}, {RentTwoWeeks, "RENTTWOWEEK"},
        {RentFourWeeks, "RENTFOURWEEK"}, {RentMonth, "RENTVALUE"}};
    for (const auto& [f, name] : rents)
        if (v.given(f))
            p.append({QString::fromLatin1(name), orNull(v.number(f))});
    if (v.given(LandArea))
        p.append({QStringLiteral("LAND AREA"), PadLeft(fixedLandArea(v.value(LandArea).trimmed(), true), 10)});
    if (v.given(Absentee)) {
        const QString a = v.value(Absentee).trimmed();
        p.append({QStringLiteral("ABSENT"), a == u"TRUE" || a == u"YES"});
    }
    mainwindow::updateProperty(c.db, t.propertyId, p);
}

void appraisal(ImportContext& c, const LineValues& v, qint64 id)
{
    using namespace field;
    if (!v.given(SuggestedList))
        return;
    ensureRow(c, "appras", "ID", id);
    RowFields a(c.db, "appras");
    a.set(QStringLiteral("SUGGEST LIST"), orNull(v.number(SuggestedList)));
    if (v.given(SuggestedSale))
        a.set(QStringLiteral("SUGGEST SALE"), orNull(v.number(SuggestedSale)));
    if (v.given(Expected))
        a.set(QStringLiteral("EXPECTED"), orNull(v.number(Expected)));
    a.update(ID, id);
}

void title(ImportContext& c, const LineValues& v, qint64 id)
{
    using namespace field;
    Value tid = c.db.scalar(QStringLiteral("SELECT TID FROM ") + c.db.qualified("title")
            + QStringLiteral(" WHERE ID = ? ORDER BY ID, rowid LIMIT 1"),
        {id});
    if (tid.isNull()) {
        tid = nextKey(c, "title", "TID");
        mainwindow::insertRow(c.db, QStringLiteral("title"), {{QStringLiteral("TID"), tid}, {ID, id}});
    }
    RowFields w(c.db, "title");
    if (v.given(Lot))
        w.set(QStringLiteral("LOT0"), v.value(Lot));
    if (v.given(StrataPlan))
        w.set(QStringLiteral("PDS"), QString(u'S' + v.value(StrataPlan)));
    else if (v.given(PlanDiagram))
        w.set(QStringLiteral("PDS"), v.value(PlanDiagram));
    if (v.given(Volume))
        w.set(QStringLiteral("VOL"), v.value(Volume));
    if (v.given(Folio))
        w.set(QStringLiteral("FOLIO"), v.value(Folio));
    w.update(QStringLiteral("TID"), tid);
}

void description(ImportContext& c, const LineValues& v, qint64 id)
{
    ensureRow(c, "admin", "ID", id);
    ensureRow(c, "notes", "ID", id);
    if (!v.mapped(field::Description))
        return;
    const QString text = memoText(v, field::Description, 5);
    RowFields(c.db, "admin").set(QStringLiteral("PROPDES"), text).update(ID, id);
    RowFields(c.db, "notes").set(QStringLiteral("PROPERTY NOTES"), text).update(ID, id);
}

void agencies(ImportContext& c, const LineValues& v, qint64 id)
{
    using namespace field;
    if (v.given(ListingAgency))
        findAgent(c, v, id, v.value(ListingAgency), v.value(ListingAgencyPhone), v.value(ListingRep),
            v.value(ListingRepPhone));
    if (v.given(SellingAgency))
        findSellingAgent(c, id, v.value(SellingAgency), v.value(SellingRep));
    if (v.given(AppraisingRep))
        FindAppRep(c, id, v.value(AppraisingRep));
}

void tenant(ImportContext& c, const LineValues& v, qint64 id)
{
    if (!v.given(field::Tenant))
        return;
    ensureRow(c, "tenant", "ID", id);
    RowFields w(c.db, "tenant");
    w.set(QStringLiteral("TENANT"), v.value(field::Tenant));
    if (v.mapped(field::TenantPhone))
        w.set(QStringLiteral("PHONE"), v.value(field::TenantPhone));
    w.update(ID, id);
}

// A person who asks for a budget, or a line without a suburb: a buyer.
void buyer(ImportContext& c, const LineValues& v, const LineTarget& t)
{
    using namespace field;
    const bool noSuburb = v.mapped(Suburb) && v.address.suburb.isEmpty(); // a fed suburb column, empty
    if (t.personId.isNull() || !(v.given(Budget) || noSuburb))
        return;
    ensureRow(c, "buyer", "NAMEID", t.personId);
    RowFields b(c.db, "buyer");
    if (v.given(Budget)) {
        // A budget that is no amount leaves the stored one.
        bool ok = false;
        const Money budget = Money::parse(v.value(Budget).trimmed(), &ok);
        if (ok)
            b.set(QStringLiteral("BUDGET"), budget);
    }
    if (v.given(BuyerStyle))
        b.set(QStringLiteral("STYLE"), ProperCase(v.value(BuyerStyle)));
    for (int k = 0; k < 4; ++k)
        if (v.mapped(BuyerSuburb0 + k))
            b.set(QStringLiteral("SUBURB%1").arg(k), v.value(BuyerSuburb0 + k));
    b.update(NAMEID, t.personId);
    mainwindow::updateProperty(c.db, t.propertyId, {{QStringLiteral("ISBUYER"), true}});
}

void personal(ImportContext& c, const LineValues& v, const LineTarget& t)
{
    if (t.personId.isNull())
        return;
    ensureRow(c, "personal", "NAMEID", t.personId);
    if (v.mapped(field::Comments))
        RowFields(c.db, "personal")
            .set(QStringLiteral("NOTES"), memoText(v, field::Comments, 2))
            .update(NAMEID, t.personId);
}

void contactRecord(ImportContext& c, const LineValues& v, const LineTarget& t)
{
    using namespace field;
    Value source = rowValue(c.db, "activity", QStringLiteral("SOURCE"), ID, t.propertyId);
    if (!mainwindow::rowExists(c.db, QStringLiteral("activity"), ID, t.propertyId))
        mainwindow::insertRow(c.db, QStringLiteral("activity"), {{NAMEID, t.personId}, {ID, t.propertyId}});
    RowFields a(c.db, "activity");
    bool sourceChanged = false;
    for (const int f : {Category, AppraisalSource})
        if (v.given(f)) {
            source = withCategory(source, ProperCase(v.value(f)));
            sourceChanged = true;
        }
    // The Christmas list takes anyone the column does not say no for.
    if (v.given(Xmas) && yesNo(v.value(Xmas)) != false) {
        source = QString(source.toText() + QStringLiteral(",Xmas"));
        sourceChanged = true;
    }
    if (sourceChanged)
        a.set(QStringLiteral("SOURCE"), source);
    const std::pair<int, const char*> dates[]
        = {{FirstContact, "FIRST CONTACT"}, {LastContact, "LAST CONTACT"}, {NextContact, "NEXT CONTACT"}};
    for (const auto& [f, name] : dates)
        if (v.given(f))
            a.set(QString::fromLatin1(name), v.date(f));
    if (v.given(ActionPlan))
        a.set(QStringLiteral("CYCLE DESCRIPTION"), v.value(ActionPlan));
    a.update(ID, t.propertyId);
}

} // namespace

std::optional<bool> yesNo(const QString& value)
{
    const QString v = value.trimmed();
    if (v == u"Y" || v == u"YES")
        return true;
    if (v == u"N" || v == u"NO")
        return false;
    return std::nullopt;
}

void ensureRow(ImportContext& c, const char* table, const char* keyField, const Value& key)
{
    const QString t = QString::fromLatin1(table), k = QString::fromLatin1(keyField);
    if (!mainwindow::rowExists(c.db, t, k, key))
        mainwindow::insertRow(c.db, t, {{k, key}});
}

qint64 nextKey(ImportContext& c, const char* table, const char* keyField)
{
    return mainwindow::FindPrimaryKey(c.db, QString::fromLatin1(table), QString::fromLatin1(keyField)) + 1;
}

void ApplyListingDate(ImportContext& c, const LineValues& v, qint64 id, const QDate& L)
{
    using namespace field;
    const StoredProperty s = readProperty(c, id);
    const QDate& S = s.SOLD;
    const QDate& R = s.REDUCED;
    const Value list = orNull(v.number(ListPrice));
    FieldValues p;
    const auto listingPair = [&](const QDate& X) {
        p.append({QStringLiteral("LISTED"), orNull(X)});
        p.append({QStringLiteral("LIST"), list});
    };
    const auto pricePair = [&](const QDate& X) {
        if (v.given(PriceDate)) {
            p.append({QStringLiteral("REDUCED"), v.date(PriceDate)});
            if (v.given(AskingPrice))
                p.append({QStringLiteral("REDUCTION"), orNull(v.number(AskingPrice))});
        } else {
            p.append({QStringLiteral("REDUCED"), orNull(X)});
            p.append({QStringLiteral("REDUCTION"), list});
        }
    };
    if (S.isValid()) {
        if (S.addDays(-200) <= L && L < S) {
            if (s.LISTED.isNull()) {
                listingPair(L);
                pricePair(L);
            } else if (R.isValid() && R < L && L < R.addDays(90)) {
                pricePair(L);
            } else if (!R.isValid() || L >= R.addDays(90)) {
                listingPair(L);
                pricePair(L);
            }
        } else if (S < L && L <= S.addDays(90)) {
            // Listed again within a few months of the sale: the listing that led to it.
            listingPair(S.addDays(-1));
            pricePair(S.addDays(-1));
        } else if (L > S.addDays(90)) {
            // A new listing long after the sale: the sale goes into the history first.
            if (!linePastSales(v))
                SaveToHistory(c.db, id, S, storedSale(s.SALE));
            listingPair(L);
            pricePair(L);
            p.append({QStringLiteral("SOLD"), Value()});
            p.append({QStringLiteral("SALE"), Value()});
        }
    } else if (L > EarliestListing) {
        listingPair(L);
        pricePair(L);
    }
    if (!p.isEmpty())
        mainwindow::updateProperty(c.db, id, p);
}

void ApplySaleDate(ImportContext& c, const LineValues& v, qint64 id, const QDate& D)
{
    const StoredProperty s = readProperty(c, id);
    if (s.SOLD.isValid() && !(s.SOLD.addDays(90) < D))
        return;
    if (s.SOLD.isValid() && !linePastSales(v))
        SaveToHistory(c.db, id, s.SOLD, storedSale(s.SALE));
    mainwindow::updateProperty(
        c.db, id, {{QStringLiteral("SOLD"), D}, {QStringLiteral("SALE"), orNull(v.number(field::SalePrice))}});
}

void TransferDATA(ImportContext& c, const LineValues& v, LineTarget& t)
{
    listingAndSale(c, v, t.propertyId);
    propertyFields(c, v, t);
    appraisal(c, v, t.propertyId);
    title(c, v, t.propertyId);
    description(c, v, t.propertyId);
    agencies(c, v, t.propertyId);
    tenant(c, v, t.propertyId);
    if (v.given(field::Settlement))
        transferSettlement(c, v, t);
    transferOwner(c, v, t);
    buyer(c, v, t);
    personal(c, v, t);
    contactRecord(c, v, t);
    if (v.given(field::ActionPlan))
        transferPlanTasks(c, v, t);
}

} // namespace q::data_exchange
