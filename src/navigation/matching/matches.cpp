#include "navigation/matching/matches.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/access.h"
#include "mainwindow/lists/clauses.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

#include <QRegularExpression>

namespace q::navigation {

using mainwindow::Clause;
using mainwindow::likeAnywhere;
using mainwindow::likeStart;
using mainwindow::likeWhole;
using mainwindow::ListKind;

namespace {

const QString Escape = QStringLiteral(" ESCAPE '\\'");

// "UPPER(field) LIKE ?": the value is a pattern whose own wildcards stand for themselves.
QString upperLike(const QString& field)
{
    return QStringLiteral("UPPER(") + field + QStringLiteral(") LIKE ?") + Escape;
}

// A wish of the buyer that is met or left open: "((UPPER(B.STYLE) LIKE ?) OR (B.STYLE IS NULL))". An empty text
// is stored as null, so the open wish is the null one.
Clause metOrOpen(const QString& field, const QString& value)
{
    return {QStringLiteral("((") + upperLike(field) + QStringLiteral(") OR (") + field + QStringLiteral(" IS NULL))"),
        {likeWhole(value)}};
}

// The whole number a text holds (blanks around it allowed); none for any other text.
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A wish of bedrooms or bathrooms: empty or "0" is none, and so is a text that is no number.
std::optional<qint64> wish(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u"0")
        return std::nullopt;
    return wholeNumber(t);
}

const QString buyerSources = QStringLiteral("BUYER AS B LEFT OUTER JOIN NAME AS N ON (B.NAMEID=N.NAMEID) "
                                            "LEFT OUTER JOIN MAILADDR AS M ON (B.NAMEID=M.NAMEID)");

// Each suburb a buyer names holds a few of the properties: the suburb index reads them, rather than a walk of
// every unsold property that tests each one's suburb.
void suburbGroup(db::Select& st, const QStringList& suburbs)
{
    QList<Clause> any;
    for (const QString& line : suburbs.isEmpty() ? QStringList {QString()} : suburbs)
        any.append(mainwindow::suburbIs(QStringLiteral("P.SUBURB"), line, true));
    mainwindow::narrow(st, mainwindow::anyOf(any));
}

void styleLine(db::Select& st, const QString& styleFilter)
{
    const QString style = upperAscii(styleFilter);
    if (style.isEmpty() || style == u"NIL")
        return;
    st.where(QStringLiteral("((") + upperLike(QStringLiteral("P.STYLE")) + QStringLiteral(") OR (P.STYLE IS NULL))"),
        {likeStart(style)});
}

// The rooms and the pool of the listing and appraisal modes: an exact number of rooms, or none stored.
void roomLines(db::Select& st, const BuyerNeeds& needs)
{
    if (const auto beds = wish(needs.MatchBedrooms))
        st.where(QStringLiteral("((CAST(P.BED AS INTEGER) = ?) OR (P.BED IS NULL))"), {*beds});
    if (const auto baths = wish(needs.MatchBathrooms))
        st.where(QStringLiteral("((CAST(P.BATH AS INTEGER) = ?) OR (P.BATH IS NULL))"), {*baths});
    if (needs.MatchPool)
        st.where(QStringLiteral("(P.POOL)"));
}

Clause typeOrNone(const QString& upperType)
{
    return {
        QStringLiteral("((") + upperLike(QStringLiteral("P.PROPTYPE")) + QStringLiteral(") OR (P.PROPTYPE IS NULL))"),
        {likeWhole(upperType)}};
}

db::Select listingsStatement(bool newOnly, const BuyerNeeds& needs, const QDate& today)
{
    const QString type = upperAscii(needs.propertyType);
    const QString use = upperAscii(needs.landUse);
    db::Select st(use.isEmpty() ? QStringLiteral("P.*") : QStringLiteral("P.*, F.*"));
    st.from(use.isEmpty() ? QStringLiteral("PROPERTY P")
                          : QStringLiteral("PROPERTY P LEFT OUTER JOIN FARM AS F ON (P.ID=F.ID)"));
    // Priced inside the window, or unpriced and offered at auction, by expressions of interest, tender or offers.
    st.where(QStringLiteral("(((P.REDUCTION>=?) AND (P.REDUCTION<=?)) OR ((P.REDUCTION IS NULL) AND "
                            "((UPPER(P.CLASS) LIKE 'AUCTION') OR (UPPER(P.CLASS) LIKE 'EOI') OR "
                            "(UPPER(P.CLASS) LIKE 'TENDER') OR (UPPER(P.CLASS) LIKE 'OFFERS'))))"),
        {needs.PriceRangeLow.rounded(0), needs.PriceRangeHigh.rounded(0)});
    st.where(QStringLiteral("(P.SALE IS NULL)"));
    st.where(QStringLiteral("((P.CLASS IS NULL) OR ((UPPER(P.CLASS) NOT LIKE 'WITHDRAWN FROM SALE') AND "
                            "(UPPER(P.CLASS) NOT LIKE 'MULTI-UNDER OFFER') AND "
                            "(UPPER(P.CLASS) NOT LIKE 'EXCLUSIVE-UNDER OFFER') AND "
                            "(UPPER(P.CLASS) NOT LIKE 'MULTI-SALE') AND (UPPER(P.CLASS) NOT LIKE 'EXCLUSIVE-SALE')))"));
    if (!use.isEmpty()) {
        mainwindow::narrow(st, metOrOpen(QStringLiteral("F.LANDUSE"), use));
        // A buyer who named a land use but no type is not held to a type.
        if (!type.isEmpty()) {
            if (use == u"RESIDENTIAL")
                mainwindow::narrow(st, typeOrNone(type));
            else
                st.where(QStringLiteral("(") + upperLike(QStringLiteral("P.PROPTYPE")) + u')', {likeWhole(type)});
        }
    } else if (!type.isEmpty()) {
        mainwindow::narrow(st, typeOrNone(type));
    }
    if (newOnly) {
        st.where(QStringLiteral("((P.LISTED >= :thedate) OR (P.REDUCED >= :thedate))"));
        st.where(QStringLiteral("(P.HAVEIMAGE)"));
        st.bind(QStringLiteral("thedate"), today);
    }
    suburbGroup(st, needs.suburbs);
    styleLine(st, needs.StyleFilter);
    roomLines(st, needs);
    return st.orderBy(mainwindow::propertyListOrder());
}

db::Select leaseStatement(const BuyerNeeds& needs)
{
    db::Select st(QStringLiteral("P.*, C.*"));
    st.from(QStringLiteral("PROPERTY P, CIDETAL C")).where(QStringLiteral("(P.ID=C.ID)"));
    st.where(QStringLiteral("((C.MARKETRENT>=?) AND (C.MARKETRENT<=?))"),
        {needs.PriceRangeLow.rounded(0), needs.PriceRangeHigh.rounded(0)});
    // The land use plays no part here.
    if (const QString type = upperAscii(needs.propertyType); !type.isEmpty())
        mainwindow::narrow(st, typeOrNone(type));
    suburbGroup(st, needs.suburbs);
    styleLine(st, needs.StyleFilter);
    return st.orderBy(mainwindow::propertyListOrder());
}

db::Select appraisalsStatement(const BuyerNeeds& needs)
{
    db::Select st(mainwindow::propertyListColumns() + QStringLiteral(",P.\"APPRAISED ON\",A.*"));
    st.from(QStringLiteral("PROPERTY P, APPRAS A")).where(QStringLiteral("(P.ID=A.ID)"));
    st.where(QStringLiteral("((A.\"SUGGEST LIST\">=?) AND (A.\"SUGGEST LIST\"<=?))"),
        {needs.PriceRangeLow.rounded(0), needs.PriceRangeHigh.rounded(0)});
    suburbGroup(st, needs.suburbs);
    styleLine(st, needs.StyleFilter);
    roomLines(st, needs);
    return st.orderBy(mainwindow::propertyListOrder());
}

// A match fills its list as every fill does; without rows the list that was current stays current.
bool fillMatch(mainwindow::MainContext& c, const mainwindow::ListFill& fill)
{
    const ListKind before = c.lists.kind();
    if (c.lists.show(fill) > 0)
        return true;
    if (before != ListKind::Tasks && before != fill.kind)
        c.lists.makeCurrent(before);
    c.lists.setCountText({});
    return false;
}

} // namespace

QString suburbKey(const QString& suburb)
{
    static const QRegularExpression state(QStringLiteral("^(.*\\S)\\s+(?:WA|NSW|VIC|QLD|SA|TAS|NT|ACT)\\s+(\\d+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = suburb;
    if (const QRegularExpressionMatch m = state.match(text); m.hasMatch())
        text = m.captured(1) + u' ' + m.captured(2);
    QString kept;
    for (const QChar ch : text)
        if (ch < u'0' || ch > u'9')
            kept += ch;
    if (kept.size() < 3)
        return {};
    return upperAscii(kept.left(kept.size() - 2));
}

db::Select buyersStatement(const PropertyOffer& offer, const foundation::Session& session)
{
    db::Select st(QStringLiteral("B.*, N.*, M.*"));
    st.from(buyerSources);
    st.where(QStringLiteral("((B.BUDGETLOW<=?) AND (B.BUDGET>=?))"), {offer.price, offer.price});
    st.where(
        QStringLiteral("((") + upperLike(QStringLiteral("B.SUBURBS")) + QStringLiteral(") OR (B.SUBURBS IS NULL))"),
        {likeAnywhere(suburbKey(offer.suburb))});
    if (!offer.style.isEmpty())
        mainwindow::narrow(st, metOrOpen(QStringLiteral("B.STYLE"), offer.style));
    if (!offer.propertyType.isEmpty())
        mainwindow::narrow(st, metOrOpen(QStringLiteral("B.PROPTYPE"), offer.propertyType));
    if (!offer.landUse.isEmpty())
        mainwindow::narrow(st, metOrOpen(QStringLiteral("B.PROPUSE"), offer.landUse));
    // The bedroom wish is a minimum: a buyer who wants 3 is shown a property with 4.
    if (const auto beds = wholeNumber(offer.bedrooms))
        st.where(QStringLiteral("((B.BED=?) OR (CAST(B.BED AS INTEGER) <=?) OR (B.BED=0) OR (B.BED IS NULL))"),
            {*beds, *beds});
    mainwindow::restrictPeople(st, session);
    return st.orderBy(mainwindow::peopleListOrder());
}

db::Select tenantsStatement(const QString& suburb, const QString& style, q::Money rent, const QString& propertyType,
    const foundation::Session& session)
{
    db::Select st(QStringLiteral("B.*, N.*, M.*"));
    st.from(buyerSources);
    st.where(QStringLiteral("((B.LEASEMIN<=?) AND (B.LEASEMAX>=?))"), {rent, rent});
    st.where(
        QStringLiteral("((") + upperLike(QStringLiteral("B.SUBURBS")) + QStringLiteral(") OR (B.SUBURBS IS NULL))"),
        {likeAnywhere(suburbKey(suburb))});
    if (!style.isEmpty())
        mainwindow::narrow(st, metOrOpen(QStringLiteral("B.STYLE"), style));
    if (!propertyType.isEmpty())
        mainwindow::narrow(st, metOrOpen(QStringLiteral("B.PROPTYPE"), propertyType));
    mainwindow::restrictPeople(st, session);
    return st.orderBy(mainwindow::peopleListOrder());
}

db::Select introducedToStatement(qint64 propertyId)
{
    return db::Select(QStringLiteral("B.*, W.*, N.*"))
        .from(QStringLiteral("BUYER B, WHOSAWWHAT W, NAME N"))
        .where(QStringLiteral("(W.NID=B.NAMEID)"))
        .where(QStringLiteral("(W.NID=N.NAMEID)"))
        .where(QStringLiteral("(W.ID=?)"), {propertyId})
        .orderBy(mainwindow::peopleListOrder());
}

db::Select haveSeenStatement(qint64 nameId)
{
    return db::Select(QStringLiteral("P.*, W.*"))
        .from(QStringLiteral("PROPERTY P, WHOSAWWHAT W"))
        .where(QStringLiteral("(W.ID=P.ID)"))
        .where(QStringLiteral("(W.NID=?)"), {nameId})
        .orderBy(mainwindow::propertyListOrder());
}

QStringList suburbLines(const QString& suburbs)
{
    QString text = suburbs;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<ListKind> listOfMode(const QString& mode)
{
    if (mode == u"lease" || mode == u"listings")
        return ListKind::Properties;
    if (mode == u"appraisals")
        return ListKind::Appraisals;
    return std::nullopt;
}

std::optional<db::Select> propertiesStatement(
    bool newOnly, const QString& mode, const BuyerNeeds& needs, const QDate& today)
{
    if (mode == u"lease")
        return leaseStatement(needs);
    if (mode == u"listings")
        return listingsStatement(newOnly, needs, today);
    if (mode == u"appraisals")
        return appraisalsStatement(needs);
    return std::nullopt;
}

QString buyerRecordColumns()
{
    return QStringLiteral(
        "N.NAMEID, N.ID, N.\"NAME 1\", N.EMAIL, N.RESPONSIBLEREPID, B.BUDGETLOW, B.BUDGET, B.LEASEMIN, "
        "B.LEASEMAX, B.STYLE, B.PROPTYPE, B.PROPUSE, B.SUBURBS, B.BED, B.BATH, B.POOL");
}

BuyerRecord buyerRecordOf(const db::Statement& row, int first)
{
    const auto at = [&](int column) { return row.value(first + column); };
    BuyerRecord b;
    b.nameId = at(0).toInteger();
    b.propertyId = at(1);
    b.name1 = at(2).toText();
    b.email = at(3).toText();
    b.responsibleRepId = at(4);
    b.budgetLow = at(5);
    b.budget = at(6);
    b.leaseMin = at(7);
    b.leaseMax = at(8);
    b.style = at(9).toText();
    b.propertyType = at(10).toText();
    b.landUse = at(11).toText();
    b.suburbs = at(12).toText();
    b.bed = at(13);
    b.bath = at(14);
    b.pool = at(15).toBool();
    return b;
}

std::optional<BuyerRecord> readBuyer(db::Database& db, qint64 nameId)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT %3 FROM %1 N LEFT JOIN %2 B ON B.NAMEID = N.NAMEID "
                                                 "WHERE N.NAMEID = ? ORDER BY N.rowid, B.rowid LIMIT 1")
                                      .arg(db.qualified("name"), db.qualified("buyer"), buyerRecordColumns()));
    st.bind(1, nameId);
    if (!st.step())
        return std::nullopt;
    return buyerRecordOf(st);
}

BuyerNeeds needsOf(const BuyerRecord& buyer, const QString& mode)
{
    BuyerNeeds n;
    n.StyleFilter = buyer.style.left(20);
    n.propertyType = buyer.propertyType;
    n.landUse = buyer.landUse;
    n.suburbs = suburbLines(buyer.suburbs);
    if (mode == u"lease") {
        n.PriceRangeLow = buyer.leaseMin.toMoney();
        n.PriceRangeHigh = buyer.leaseMax.toMoney();
        return n;
    }
    n.PriceRangeLow = buyer.budgetLow.toMoney();
    n.PriceRangeHigh = buyer.budget.toMoney();
    n.MatchBedrooms = buyer.bed.isNull() ? QString() : buyer.bed.toText().left(3);
    n.MatchBathrooms = buyer.bath.isNull() ? QString() : buyer.bath.toText().left(3);
    n.MatchPool = buyer.pool;
    return n;
}

bool MatchwithBuyers(mainwindow::MainContext& c, const QString& suburb, const QString& style, q::Money price,
    const QString& propertyType, const QString& landUse, const QString& bedrooms)
{
    return fillMatch(c,
        {ListKind::Contacts, buyersStatement({suburb, style, price, propertyType, landUse, bedrooms}, c.session), {}});
}

bool MatchwithTenants(
    mainwindow::MainContext& c, const QString& suburb, const QString& style, q::Money rent, const QString& propertyType)
{
    return fillMatch(c, {ListKind::Contacts, tenantsStatement(suburb, style, rent, propertyType, c.session), {}});
}

bool Introducedto(mainwindow::MainContext& c, qint64 propertyId)
{
    return fillMatch(c, {ListKind::Contacts, introducedToStatement(propertyId), {}});
}

bool Haveseen(mainwindow::MainContext& c, qint64 nameId)
{
    return fillMatch(c, {ListKind::Properties, haveSeenStatement(nameId), {}});
}

bool MatchWithProperty(mainwindow::MainContext& c, bool newOnly, const QString& mode, const BuyerNeeds& needs)
{
    const std::optional<ListKind> kind = listOfMode(mode);
    const std::optional<db::Select> st = propertiesStatement(newOnly, mode, needs, q::today());
    if (!kind || !st)
        return false;
    return fillMatch(c, {*kind, *st, {}});
}

} // namespace q::navigation
