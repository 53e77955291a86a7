// `TransferDATA` and its property steps: the listing and sale dates, the property's own fields, the appraisal,
// title, description, tenant, buyer, personal and contact records.
#include "data_exchange/feeds/record_fields.h"
#include "data_exchange/feeds/record_matching.h"
#include "data_exchange/feeds/row_writes.h"
#include "data_exchange/text_import/transfer_steps.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/db/storage.h"

namespace q::data_exchange {

namespace {

using foundation::PadLeft;
using foundation::ProperCase;
using mainwindow::FieldValues;

const QString ID = QStringLiteral("ID");
const QString NAMEID = QStringLiteral("NAMEID");

// Day zero and the 90 days after it: a listing date later than that is a real one.
const QDate EarliestListing = QDate(1899, 12, 30).addDays(90);

Value orNull(const std::optional<Money>& m)
{
    return m ? Value(*m) : Value();
}

Value orNull(const QDate& d)
{
    return d.isValid() ? Value(d) : Value();
}

// The line brings sales of its own for the property's history (the price of one of fields 92 to 99): the stored
// sale is then not moved into the history, which the line's own replace. A date without its price writes no
// history, so it does not count.
bool linePastSales(const LineValues& v)
{
    for (int f = field::PastSale1; f <= field::PastSaleDate4; f += 2)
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

void listingAndSale(ImportContext& c, const LineValues& v, LineTarget& t)
{
    using namespace field;
    PropertyEdit& p = *t.property;
    if (v.given(ListingDate) && v.given(ListPrice)) {
        ApplyListingDate(c, v, t, v.date(ListingDate));
        p.set(QStringLiteral("CLASS"), QStringLiteral("EXCLUSIVE"));
    }
    if (v.given(UnderOffer) && v.given(ListingDate) && v.given(ListPrice)) {
        ApplyListingDate(c, v, t, v.date(ListingDate));
        p.set(QStringLiteral("CLASS"), QStringLiteral("EXCLUSIVE-UNDER OFFER"));
    }
    if (v.given(Auction))
        p.set(QStringLiteral("CLASS"), QStringLiteral("AUCTION"));
    if (v.given(SalePrice) && v.given(SaleDate))
        ApplySaleDate(c, v, t, v.date(SaleDate));
    if (v.given(Sold)) {
        // "Sold" is a Yes/No column: yes dates a sale that has no date; the price is the sale price column's. Any
        // other answer leaves the sale as it is.
        const std::optional<bool> sold = yesNo(v.value(Sold));
        if (sold == true && !p.date(QStringLiteral("SOLD")).isValid())
            p.set(QStringLiteral("SOLD"), c.now.date());
    }
}

void propertyFields(const LineValues& v, LineTarget& t)
{
    using namespace field;
    PropertyEdit& p = *t.property;
    p.set(QStringLiteral("UNIT"), PadLeft(v.address.unit, 10));
    p.set(QStringLiteral("NUMBER"), PadLeft(v.address.number, 10));
    p.set(QStringLiteral("STREET"), v.address.street);
    if (v.mapped(Suburb))
        p.set(QStringLiteral("SUBURB"), v.address.suburb);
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
        p.set(QStringLiteral("PRICELOW"), amount(v.low, "low"));
        p.set(QStringLiteral("PRICEHIGH"), amount(v.high, "high"));
    }
    if (v.given(Appraised))
        p.set(QStringLiteral("APPRAISED ON"), v.date(Appraised));
    const std::pair<int, const char*> texts[]
        = {{MapReference, "MAP REFERENCE"}, {Status, "CLASS"}, {Zoning, "ZONING"}, {LeasePeriod, "LEASEPERIOD"}};
    for (const auto& [f, name] : texts)
        if (v.given(f))
            p.set(QString::fromLatin1(name), v.value(f));
    // The details the agency has entered stay; an empty one, "nil" or a count of 0 takes the line's.
    const auto zeroOrEmpty = [](const Value& s) { return s.toText().isEmpty() || s.toText() == u"0"; };
    const std::pair<int, const char*> details[]
        = {{Style, "STYLE"}, {Bedrooms, "BED"}, {Bathrooms, "BATH"}, {Construction, "CONSTRUCTION"}};
    for (const auto& [f, name] : details) {
        const Value stored = p.value(QString::fromLatin1(name));
        const bool counted = f == Bedrooms || f == Bathrooms;
        if (v.mapped(f) && (counted ? zeroOrEmpty(stored) : isNilOrEmpty(stored)))
            p.set(QString::fromLatin1(name), v.value(f));
    }
    for (int k = 1; k <= 4; ++k) {
        const int price = PastSale1 + 2 * (k - 1);
        if (!v.given(price))
            continue;
        if (v.given(price + 1))
            p.set(QStringLiteral("SOLD%1").arg(k), v.date(price + 1));
        p.set(QStringLiteral("SALE%1").arg(k), orNull(v.number(price)));
    }
    const std::pair<int, const char*> rents[] = {{RentWeek, "RENTWEEK"}, {RentTwoWeeks, "RENTTWOWEEK"},
        {RentFourWeeks, "RENTFOURWEEK"}, {RentMonth, "RENTVALUE"}};
    for (const auto& [f, name] : rents)
        if (v.given(f))
            p.set(QString::fromLatin1(name), orNull(v.number(f)));
    if (v.given(LandArea))
        p.set(QStringLiteral("LAND AREA"), PadLeft(fixedLandArea(v.value(LandArea).trimmed(), true), 10));
    if (v.given(Absentee)) {
        const QString a = v.value(Absentee).trimmed();
        p.set(QStringLiteral("ABSENT"), a == u"TRUE" || a == u"YES");
    }
}

void appraisal(ImportContext& c, const LineValues& v, qint64 id)
{
    using namespace field;
    if (!v.given(SuggestedList))
        return;
    RowFields a(c.db, "appras");
    a.set(QStringLiteral("SUGGEST LIST"), orNull(v.number(SuggestedList)));
    if (v.given(SuggestedSale))
        a.set(QStringLiteral("SUGGEST SALE"), orNull(v.number(SuggestedSale)));
    if (v.given(Expected))
        a.set(QStringLiteral("EXPECTED"), orNull(v.number(Expected)));
    a.save(ID, id);
}

void title(ImportContext& c, const LineValues& v, qint64 id)
{
    using namespace field;
    Value tid = c.db.scalar(QStringLiteral("SELECT TID FROM ") + c.db.qualified("title")
            + QStringLiteral(" WHERE ID = ? ORDER BY ID, rowid LIMIT 1"),
        {id});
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
    if (!tid.isNull()) {
        w.update(QStringLiteral("TID"), tid);
        return;
    }
    w.set(QStringLiteral("TID"), nextKey(c, "title", "TID")).set(ID, id).insert();
}

void description(ImportContext& c, const LineValues& v, qint64 id)
{
    RowFields admin(c.db, "admin"), notes(c.db, "notes");
    if (v.mapped(field::Description)) {
        const QString text = memoText(v, field::Description, 5);
        admin.set(QStringLiteral("PROPDES"), text);
        notes.set(QStringLiteral("PROPERTY NOTES"), text);
    }
    admin.save(ID, id);
    notes.save(ID, id);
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
    RowFields w(c.db, "tenant");
    w.set(QStringLiteral("TENANT"), v.value(field::Tenant));
    if (v.mapped(field::TenantPhone))
        w.set(QStringLiteral("PHONE"), v.value(field::TenantPhone));
    w.save(ID, id);
}

// A person who asks for a budget, or a line without a suburb: a buyer.
void buyer(ImportContext& c, const LineValues& v, LineTarget& t)
{
    using namespace field;
    const bool noSuburb = v.mapped(Suburb) && v.address.suburb.isEmpty(); // a fed suburb column, empty
    if (t.personId.isNull() || !(v.given(Budget) || noSuburb))
        return;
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
    b.save(NAMEID, t.personId);
    t.property->set(QStringLiteral("ISBUYER"), true);
}

void personal(ImportContext& c, const LineValues& v, const LineTarget& t)
{
    if (t.personId.isNull())
        return;
    RowFields p(c.db, "personal");
    if (v.mapped(field::Comments))
        p.set(QStringLiteral("NOTES"), memoText(v, field::Comments, 2));
    p.save(NAMEID, t.personId);
}

void contactRecord(ImportContext& c, const LineValues& v, const LineTarget& t)
{
    using namespace field;
    const bool exists = mainwindow::rowExists(c.db, QStringLiteral("activity"), ID, t.propertyId);
    Value source = exists ? rowValue(c.db, "activity", QStringLiteral("SOURCE"), ID, t.propertyId) : Value();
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
    if (exists) {
        a.update(ID, t.propertyId);
        return;
    }
    a.set(NAMEID, t.personId).set(ID, t.propertyId).insert();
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

PropertyEdit::PropertyEdit(db::Database& db, qint64 id, bool added) : db_(db), id_(id), adding_(added)
{
    if (!adding_)
        reload();
}

void PropertyEdit::reload()
{
    // The fields the steps weigh or write; a field set that is not among them is simply written.
    static const QStringList fields {QStringLiteral("NAMEID"), QStringLiteral("UNIT"), QStringLiteral("NUMBER"),
        QStringLiteral("STREET"), QStringLiteral("SUBURB"), QStringLiteral("STYLE"), QStringLiteral("BED"),
        QStringLiteral("BATH"), QStringLiteral("LIST"), QStringLiteral("LISTED"), QStringLiteral("REDUCTION"),
        QStringLiteral("REDUCED"), QStringLiteral("SALE"), QStringLiteral("SOLD"), QStringLiteral("CONSTRUCTION"),
        QStringLiteral("ZONING"), QStringLiteral("LAND AREA"), QStringLiteral("CLASS"), QStringLiteral("SALE1"),
        QStringLiteral("SOLD1"), QStringLiteral("SALE2"), QStringLiteral("SOLD2"), QStringLiteral("SALE3"),
        QStringLiteral("SOLD3"), QStringLiteral("SALE4"), QStringLiteral("SOLD4"), QStringLiteral("RENTVALUE"),
        QStringLiteral("LEASEPERIOD"), QStringLiteral("ISBUYER"), QStringLiteral("MAP REFERENCE"),
        QStringLiteral("APPRAISED ON"), QStringLiteral("RENTWEEK"), QStringLiteral("RENTTWOWEEK"),
        QStringLiteral("RENTFOURWEEK"), QStringLiteral("PRICELOW"), QStringLiteral("PRICEHIGH"),
        QStringLiteral("ABSENT")};
    static const QString sql = [] {
        QStringList quoted;
        for (const QString& f : fields)
            quoted.append(db::quoteName(f));
        return quoted.join(u',');
    }();
    const db::TableDef& table = db_.catalogue().get(QStringLiteral("property"));
    db::Statement st = db_.prepare(QStringLiteral("SELECT ") + sql + QStringLiteral(" FROM ") + db_.qualified(table)
        + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
    st.bind(1, id_);
    stored_.clear();
    if (st.step())
        for (int i = 0; i < fields.size(); ++i)
            stored_.insert(fields[i], st.value(i, table.field(fields[i])->type));
}

Value PropertyEdit::value(const QString& field) const
{
    for (const auto& [name, value] : changes_)
        if (name == field)
            return value;
    return stored_.value(field);
}

QDate PropertyEdit::date(const QString& field) const
{
    const Value v = value(field);
    return v.isNull() ? QDate() : v.toDate();
}

void PropertyEdit::set(const QString& field, const Value& value)
{
    // A line sets some forty fields: found by their declared names without a walk of the table's fields.
    const db::TableDef& table = db_.catalogue().get(QStringLiteral("property"));
    static const QHash<QString, int> positions = [&table] {
        QHash<QString, int> p;
        for (int i = 0; i < table.fields.size(); ++i)
            p.insert(table.fields[i].name, i);
        return p;
    }();
    const int at = positions.value(field, -1);
    const Value v = at >= 0 ? db::toStorage(table.fields[at], value)
                            : stored::of(db_, "property", field.toLatin1().constData(), value);
    for (auto& [name, pending] : changes_)
        if (name == field) {
            pending = v;
            return;
        }
    changes_.append({field, v});
}

void PropertyEdit::flush()
{
    mainwindow::FieldValues changed;
    for (const auto& [name, value] : changes_) {
        const auto stored = stored_.constFind(name);
        if (stored == stored_.cend() || !(*stored == value) || stored->isNull() != value.isNull())
            changed.append({name, value});
        stored_.insert(name, value);
    }
    changes_.clear();
    if (adding_) {
        adding_ = false;
        changed.prepend({QStringLiteral("ID"), id_});
        changed.append({QStringLiteral("ALTERED"), true});
        changed.append({QStringLiteral("ALTEREDON"), q::now()});
        mainwindow::insertRow(db_, QStringLiteral("property"), changed);
    } else if (!changed.isEmpty()) {
        mainwindow::updateProperty(db_, id_, changed);
    }
}

void ApplyListingDate(ImportContext& c, const LineValues& v, LineTarget& t, const QDate& L)
{
    using namespace field;
    PropertyEdit& p = *t.property;
    const QDate S = p.date(QStringLiteral("SOLD"));
    const QDate R = p.date(QStringLiteral("REDUCED"));
    const bool listed = !p.value(QStringLiteral("LISTED")).isNull();
    const Value list = orNull(v.number(ListPrice));
    const auto listingPair = [&](const QDate& X) {
        p.set(QStringLiteral("LISTED"), orNull(X));
        p.set(QStringLiteral("LIST"), list);
    };
    const auto pricePair = [&](const QDate& X) {
        if (v.given(PriceDate)) {
            p.set(QStringLiteral("REDUCED"), v.date(PriceDate));
            if (v.given(AskingPrice))
                p.set(QStringLiteral("REDUCTION"), orNull(v.number(AskingPrice)));
        } else {
            p.set(QStringLiteral("REDUCED"), orNull(X));
            p.set(QStringLiteral("REDUCTION"), list);
        }
    };
    if (S.isValid()) {
        if (S.addDays(-200) <= L && L < S) {
            if (!listed) {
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
            // A line with sales of its own for the history replaces it; otherwise nothing of the line writes the
            // history fields that the edit read before this.
            if (!linePastSales(v))
                SaveToHistory(c.db, t.propertyId, S, storedSale(p.value(QStringLiteral("SALE"))));
            listingPair(L);
            pricePair(L);
            p.set(QStringLiteral("SOLD"), Value());
            p.set(QStringLiteral("SALE"), Value());
        }
    } else if (L > EarliestListing) {
        listingPair(L);
        pricePair(L);
    }
}

void ApplySaleDate(ImportContext& c, const LineValues& v, LineTarget& t, const QDate& D)
{
    PropertyEdit& p = *t.property;
    const QDate sold = p.date(QStringLiteral("SOLD"));
    if (sold.isValid() && !(sold.addDays(90) < D))
        return;
    if (sold.isValid() && !linePastSales(v))
        SaveToHistory(c.db, t.propertyId, sold, storedSale(p.value(QStringLiteral("SALE"))));
    p.set(QStringLiteral("SOLD"), D);
    p.set(QStringLiteral("SALE"), orNull(v.number(field::SalePrice)));
}

void TransferDATA(ImportContext& c, const LineValues& v, LineTarget& t)
{
    if (!t.property)
        t.property.emplace(c.db, t.propertyId);
    listingAndSale(c, v, t);
    propertyFields(v, t);
    appraisal(c, v, t.propertyId);
    title(c, v, t.propertyId);
    description(c, v, t.propertyId);
    agencies(c, v, t.propertyId);
    tenant(c, v, t.propertyId);
    if (v.given(field::Settlement)) {
        // The settlement reads and changes the property's owner where it is stored.
        t.property->flush();
        transferSettlement(c, v, t);
        t.property->reload();
    }
    transferOwner(c, v, t);
    buyer(c, v, t);
    personal(c, v, t);
    contactRecord(c, v, t);
    t.property->flush();
    if (v.given(field::ActionPlan))
        transferPlanTasks(c, v, t);
}

} // namespace q::data_exchange
