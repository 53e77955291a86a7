#include "navigation/search/search_criteria.h"

#include "foundation/text/strings.h"
#include "mainwindow/lists/clauses.h"
#include "mainwindow/lists/default_lists.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace q::navigation {

using mainwindow::Clause;
using mainwindow::like;
using mainwindow::likeAnywhere;
using mainwindow::likeStart;
using mainwindow::likeWhole;
using mainwindow::notLike;

namespace {

// The tables a condition names, which the head joins to the property.
enum Join { Agency = 1, Activity = 2, Farm = 4, Name = 8 };

// One criterion: its lines, of which the first is written after "AND " and the others continue it; read together
// they are one condition. The values stand for the '?' marks of the lines, in order.
struct Condition {
    QStringList lines;
    QList<Value> values;
    // Written after the last line of a saved search only (a date window's length).
    QString savedNote = {};
};

Condition single(const Clause& clause)
{
    return {{clause.text}, clause.values};
}

Condition plain(const QString& text)
{
    return {{text}, {}};
}

// The head of the statement, chosen by the tables the criteria need: the first row whose tables are all needed.
// AGENCY always comes with NAME, and FARM with AGENCY and NAME when it needs either; the joins are inner joins.
struct Head {
    const char* columns;
    const char* from;
    const char* where;
};

Head headFor(int joins)
{
    const bool a = joins & Agency, c = joins & Activity, f = joins & Farm, n = joins & Name;
    if (c && f && (a || n))
        return {"P.*,C.*,A.*,F.*,N.*", "PROPERTY P, ACTIVITY C, AGENCY A, FARM F,NAME N",
            "(P.ID=C.ID) AND (P.ID=A.ID) AND (P.ID=F.ID) AND (P.NAMEID=N.NAMEID)"};
    if (c && a)
        return {"P.*,C.*,A.*,N.*", "PROPERTY P, ACTIVITY C, AGENCY A,NAME N",
            "(P.ID=C.ID) AND (P.ID=A.ID) AND (P.NAMEID=N.NAMEID)"};
    if (c && n)
        return {"P.*,C.*,N.*", "PROPERTY P, ACTIVITY C, NAME N", "(P.ID=C.ID) AND (P.NAMEID=N.NAMEID)"};
    if (c && f)
        return {"P.*,C.*,F.*", "PROPERTY P, ACTIVITY C, FARM F", "(P.ID=C.ID) AND (P.ID=F.ID)"};
    if (c)
        return {"P.*,C.*", "PROPERTY P, ACTIVITY C", "(P.ID=C.ID)"};
    if (f && (a || n))
        return {"P.*,A.*,F.*,N.*", "PROPERTY P, AGENCY A, FARM F, NAME N",
            "(P.ID=A.ID) AND (P.ID=F.ID) AND (P.NAMEID=N.NAMEID)"};
    if (a)
        return {"P.*,A.*,N.*", "PROPERTY P, AGENCY A, NAME N", "(P.ID=A.ID) AND (P.NAMEID=N.NAMEID)"};
    if (n)
        return {"P.*,N.*", "PROPERTY P, NAME N", "(P.NAMEID=N.NAMEID)"};
    if (f)
        return {"P.*, F.*", "PROPERTY P, FARM F", "(P.ID=F.ID)"};
    return {"P.*", "PROPERTY P", "(P.ID>0)"};
}

// The parameters of a date window. The window on the date the mode lists by (the list date of the listings, the
// sale date of the sales) and the mode's default window have the names that the period toolbar binds again, so
// that a period chosen there replaces it; the others have names of their own, so that no window takes another's
// dates.
struct WindowNames {
    QString lower, upper;
};

WindowNames windowNames(const char* kind, bool modesOwn)
{
    if (modesOwn)
        return {QStringLiteral("begindate"), QStringLiteral("enddate")};
    return {QLatin1String(kind) + QStringLiteral("from"), QLatin1String(kind) + QStringLiteral("to")};
}

const QStringList& lowerNames()
{
    static const QStringList names {QStringLiteral("begindate"), QStringLiteral("listedfrom"),
        QStringLiteral("soldfrom"), QStringLiteral("appraisedfrom")};
    return names;
}

const QStringList& upperNames()
{
    static const QStringList names {
        QStringLiteral("enddate"), QStringLiteral("listedto"), QStringLiteral("soldto"), QStringLiteral("appraisedto")};
    return names;
}

// The length of a date window as a saved search's line carries it: a comment that the engine passes over.
QString windowLengthNote(qint64 days)
{
    return QStringLiteral("/* %1 days */").arg(days);
}

// The length a saved line carries, or nullopt for a line without one (searches saved before lines carried it).
std::optional<qint64> windowLength(const QString& line)
{
    static const QRegularExpression note(QStringLiteral("/\\* (\\d{1,9}) days \\*/"));
    const QRegularExpressionMatch m = note.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

// A typed bound as the number it is; blanks around it do not count.
std::optional<Value> number(const QString& typed)
{
    bool ok = false;
    const double d = QLocale::c().toDouble(typed.trimmed(), &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return Value(static_cast<qint64>(d));
    return Value(d);
}

bool given(const QString& box)
{
    return !box.trimmed().isEmpty();
}

// Text as a SQL literal: what shows in single quotes, its own quotes doubled, and every character that does not
// show (a line break, the highest character that ends the bound of a street's range) as char(code), so that a
// saved line holds only text that shows and no line break of a value can split it.
QString textLiteral(const QString& text)
{
    QStringList parts;
    QString quoted;
    const auto endQuoted = [&] {
        if (!quoted.isEmpty())
            parts.append(u'\'' + quoted + u'\'');
        quoted.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (QChar::isPrint(code)) {
            quoted += code == u'\'' ? QStringLiteral("''") : QString::fromUcs4(&code, 1);
            continue;
        }
        endQuoted();
        parts.append(QStringLiteral("char(%1)").arg(static_cast<quint32>(code)));
    }
    endQuoted();
    if (parts.isEmpty())
        return QStringLiteral("''");
    return parts.size() == 1 ? parts.first() : u'(' + parts.join(QStringLiteral(" || ")) + u')';
}

// A value as a SQL literal.
QString literal(const Value& v)
{
    switch (v.kind()) {
    case Value::Kind::Null:
        return QStringLiteral("NULL");
    case Value::Kind::Integer:
        return QString::number(v.toInteger());
    case Value::Kind::Float:
        return QString::number(v.toFloat(), 'g', 15);
    default:
        return textLiteral(v.toText());
    }
}

// The text with each '?' outside quotes replaced by the literal of its value, in order.
QString withLiterals(const QString& text, const QList<Value>& values, qsizetype& next)
{
    QString out;
    QChar quote;
    for (const QChar ch : text) {
        if (quote.isNull() && (ch == u'\'' || ch == u'"'))
            quote = ch;
        else if (ch == quote)
            quote = QChar();
        if (quote.isNull() && ch == u'?' && next < values.size())
            out += literal(values.at(next++));
        else
            out += ch;
    }
    return out;
}

class Builder {
public:
    Builder(const SearchCriteria& c, const SearchNames& names, const QDateTime& now, double period)
        : c_(c), names_(names), now_(now), period_(period)
    {
    }

    SearchBuild build();

private:
    void add(const Condition& condition, int join = 0)
    {
        if (condition.lines.isEmpty())
            return;
        conditions_.append(condition);
        joins_ |= join;
    }
    // A one-value criterion upper-cased, or a comma list split into its items, each upper-cased: one item gives
    // its clause alone, a list "(first", then `joint` and each further one, and ")" closes the last line.
    void addItems(
        const QString& value, const std::function<Clause(const QString&)>& clause, const char* joint, int join = 0);
    void addRange(
        const RangeBoxes& boxes, const char* label, const char* example, const QString& expression, bool oneLine);
    void addDateWindow(const DateWindow& window, const QString& field, const WindowNames& names);
    void addName(const QString& name, const std::function<std::optional<qint64>(const QString&)>& find,
        const char* field, int join);
    void addFeature(const YesNo& ticks, const char* field, bool noTakesNull = false);
    Value bound(const QString& typed, const char* label, const char* which, const char* example) const;

    const SearchCriteria& c_;
    const SearchNames& names_;
    QDateTime now_;
    double period_;
    int joins_ = 0;
    QList<Condition> conditions_;
    QHash<QString, Value> dates_;
};

void Builder::addItems(
    const QString& value, const std::function<Clause(const QString&)>& clause, const char* joint, int join)
{
    if (!value.contains(u',')) {
        add(single(clause(upperAscii(value))), join);
        return;
    }
    Condition list;
    const foundation::CommaItems items = foundation::SplitCommaList(value);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Clause one = clause(upperAscii(items.at(i)));
        list.lines.append(i == 0 ? QString(u'(' + one.text) : QString(QLatin1String(joint) + u' ' + one.text));
        list.values.append(one.values);
    }
    if (list.lines.isEmpty())
        return;
    list.lines.last() += u')';
    add(list, join);
}

Value Builder::bound(const QString& typed, const char* label, const char* which, const char* example) const
{
    if (const std::optional<Value> n = number(typed))
        return *n;
    throw Error(QStringLiteral("%1 (%2): \"%3\" is not a number. Type a number, such as %4, or leave the box empty.")
                    .arg(QLatin1String(label), QLatin1String(which), typed.trimmed(), QLatin1String(example)));
}

void Builder::addRange(
    const RangeBoxes& boxes, const char* label, const char* example, const QString& expression, bool oneLine)
{
    const bool lower = given(boxes.lower), upper = given(boxes.upper);
    // Both boxes are read before either adds a line, so that a wrong one adds nothing.
    const Value low = lower ? bound(boxes.lower, label, "from", example) : Value();
    const Value high = upper ? bound(boxes.upper, label, "to", example) : Value();
    const QString atLeast = u'(' + expression + QStringLiteral(" >= ?)");
    const QString atMost = u'(' + expression + QStringLiteral(" <= ?)");
    if (lower && upper && oneLine) {
        add({{u'(' + atLeast + QStringLiteral(" AND ") + atMost + u')'}, {low, high}});
        return;
    }
    if (lower)
        add({{atLeast}, {low}});
    if (upper)
        add({{atMost}, {high}});
}

void Builder::addDateWindow(const DateWindow& window, const QString& field, const WindowNames& names)
{
    if (!window.on)
        return;
    const bool lower = window.lower.isValid(), upper = window.upper.isValid();
    const QString atLeast = u'(' + field + QStringLiteral(" >= :") + names.lower + u')';
    const QString atMost = u'(' + field + QStringLiteral(" <= :") + names.upper + u')';
    if (!lower && !upper)
        return;
    QString condition;
    if (lower && upper) {
        condition = u'(' + atLeast + QStringLiteral(" AND ") + atMost + u')';
        period_ = static_cast<double>(window.lower.daysTo(window.upper) + 1);
    } else if (lower) {
        condition = atLeast;
        period_ = static_cast<double>(window.lower.daysTo(now_.date()) + 1);
    } else {
        condition = atMost;
        period_ = static_cast<double>(QDate(1900, 1, 1).daysTo(window.upper) + 1);
    }
    // The table keeps one period for a search; each window's line carries its own length, so that a search with
    // two windows rolls each by its own.
    add({{condition}, {}, windowLengthNote(static_cast<qint64>(period_))});
    if (lower)
        dates_.insert(names.lower, window.lower);
    if (upper)
        dates_.insert(names.upper, window.upper);
}

void Builder::addName(
    const QString& name, const std::function<std::optional<qint64>(const QString&)>& find, const char* field, int join)
{
    if (!given(name))
        return;
    // A name that no row has finds nothing.
    const std::optional<qint64> key = find ? find(name) : std::nullopt;
    add({{u'(' + QLatin1String(field) + QStringLiteral(" = ?)")}, {key ? Value(*key) : Value()}}, join);
}

void Builder::addFeature(const YesNo& ticks, const char* field, bool noTakesNull)
{
    const QString f = QStringLiteral("P.") + QLatin1String(field);
    if (ticks.yes)
        add(plain(u'(' + f + QStringLiteral(" = TRUE)")));
    if (ticks.no)
        add(plain(
            (noTakesNull ? QStringLiteral("((%1 = FALSE) OR (%1 IS NULL))") : QStringLiteral("(%1 = FALSE)")).arg(f)));
}

SearchBuild Builder::build()
{
    const SearchMode mode = c_.mode;
    const auto upperOf = [](const char* field) { return QStringLiteral("UPPER(%1)").arg(QLatin1String(field)); };
    const auto starting = [&](const char* field) {
        return [f = upperOf(field)](const QString& item) { return like(f, likeStart(item)); };
    };
    const auto whole = [&](const char* field, bool negate) {
        return [f = upperOf(field), negate](
                   const QString& item) { return negate ? notLike(f, likeWhole(item)) : like(f, likeWhole(item)); };
    };
    const auto anywhere = [&](const char* field) {
        return [f = upperOf(field)](const QString& item) { return like(f, likeAnywhere(item)); };
    };

    // 1. The date windows.
    addDateWindow(c_.listed, QStringLiteral("P.LISTED"), windowNames("listed", mode == SearchMode::Listings));
    addDateWindow(c_.sold, QStringLiteral("P.SOLD"), windowNames("sold", mode == SearchMode::Sales));
    addDateWindow(c_.appraised, QStringLiteral("P.\"APPRAISED ON\""), windowNames("appraised", false));
    // 2. Prices: the current price also holds for a price range.
    if (given(c_.currentPrice.lower)) {
        const Value v = bound(c_.currentPrice.lower, "Current price", "from", "450000");
        add({{QStringLiteral("((P.REDUCTION >= ?)  OR (P.PRICELOW >= ?))")}, {v, v}});
    }
    if (given(c_.currentPrice.upper)) {
        const Value v = bound(c_.currentPrice.upper, "Current price", "to", "450000");
        add({{QStringLiteral("((P.REDUCTION <= ?) OR (P.PRICEHIGH <= ?))")}, {v, v}});
    }
    addRange(c_.salePrice, "Sale price", "450000", QStringLiteral("P.SALE"), false);
    // 3, 4. Streets and suburbs, by their beginnings; WEMBLEY alone is a whole suburb here.
    // Each beginning held to the street index's range as well, which finds the rows.
    if (given(c_.streets))
        addItems(
            c_.streets,
            [](const QString& item) { return mainwindow::upperStarts(QStringLiteral("P.STREET"), item, true); }, "OR");
    if (!c_.suburbs.isEmpty())
        addItems(
            c_.suburbs,
            [](const QString& item) {
                if (item == QLatin1String("WEMBLEY"))
                    return Clause {QStringLiteral("(UPPER(P.SUBURB) = ?)"), {item}};
                return like(QStringLiteral("UPPER(P.SUBURB)"), likeStart(item));
            },
            "OR");
    // 5. Agencies and salespeople.
    addName(c_.listingAgent, names_.agency, "A.AGENTID", Agency);
    addName(c_.sellingAgent, names_.agency, "A.SELLAID", Agency);
    addName(c_.listingRep, names_.rep, "A.REPID", Agency);
    addName(c_.sellingRep, names_.rep, "A.SELLREPID", Agency);
    addName(c_.responsibleRep, names_.rep, "N.RESPONSIBLEREPID", Name);
    if (given(c_.managingAgent))
        add(single(whole("A.MANAGINGAGENT", false)(upperAscii(c_.managingAgent))), Agency);
    if (given(c_.managingRep))
        add(single(whole("A.MANAGINGREP", false)(upperAscii(c_.managingRep))), Agency);
    // 6, 7. Street number and type; a property without a type counts as residential.
    addRange(c_.streetNumber, "Street #", "12", QStringLiteral("CAST(P.NUMBER AS INTEGER)"), false);
    if (given(c_.type)) {
        const QString item = upperAscii(c_.type);
        const Clause t = like(QStringLiteral("UPPER(P.PROPTYPE)"), likeStart(item));
        if (item == QLatin1String("RESIDENTIAL"))
            add({{u'(' + t.text, QStringLiteral("OR (UPPER(P.PROPTYPE) IS NULL))")}, t.values});
        else
            add(single(t));
    }
    // 8. Style and material, whole; "Is not" excludes every item.
    if (!c_.styles.isEmpty())
        addItems(c_.styles, whole("P.STYLE", c_.stylesNot), c_.stylesNot ? "AND" : "OR");
    if (!c_.materials.isEmpty())
        addItems(c_.materials, whole("P.CONSTRUCTION", c_.materialsNot), c_.materialsNot ? "AND" : "OR");
    // 9-11. Rooms and features.
    addRange(c_.bed, "Bed", "3", QStringLiteral("CAST(P.BED AS INTEGER)"), true);
    addRange(c_.bath, "Bath", "2", QStringLiteral("CAST(P.BATH AS INTEGER)"), true);
    addFeature(c_.family, "FAMILY");
    addFeature(c_.games, "GAMES");
    addFeature(c_.study, "STUDY");
    addFeature(c_.pool, "POOL");
    addFeature(c_.lounge, "LOUNGE");
    addFeature(c_.dining, "DINING");
    addFeature(c_.sewerage, "SEWARAGE");
    addFeature(c_.absentee, "ABSENT", true);
    // 12. Status, whole; the listings keep a status excluded by default when it alone is ticked.
    if (!c_.statuses.isEmpty())
        addItems(c_.statuses, whole("P.CLASS", c_.statusesNot), c_.statusesNot ? "AND" : "OR");
    // 13-15. Location anywhere, categories by their beginnings, land uses anywhere (any of them). SOURCE holds a
    // list of categories ("BUYER,INVESTOR"): "Is not" leaves out a property whose list holds the item anywhere.
    if (given(c_.location))
        add(single(anywhere("P.BDA")(upperAscii(c_.location))));
    if (!c_.categories.isEmpty())
        addItems(
            c_.categories,
            [not_ = c_.categoriesNot](const QString& item) {
                return not_ ? notLike(QStringLiteral("UPPER(C.SOURCE)"), likeAnywhere(item))
                            : like(QStringLiteral("UPPER(C.SOURCE)"), likeStart(item));
            },
            c_.categoriesNot ? "AND" : "OR", Activity);
    if (!c_.landUses.isEmpty())
        addItems(c_.landUses, anywhere("F.LANDUSE"), "OR", Farm);
    // 16, 17. The farm.
    if (given(c_.rainfall.lower) || given(c_.rainfall.upper)) {
        addRange(c_.rainfall, "Rainfall", "450", QStringLiteral("CAST(F.AVERAGERAIN AS FLOAT)"), true);
        joins_ |= Farm;
    }
    static const char* const productFields[]
        = {"CERIAL", "COTTON", "OILSEED", "VITA", "HORT", "SHEEP", "CATTLE", "PIGS", "POULTRY", "STUD"};
    for (qsizetype i = 0; i < productCaptions().size(); ++i)
        if (c_.products.contains(productCaptions().at(i)))
            add(plain(QStringLiteral("(F.%1 = TRUE)").arg(QLatin1String(productFields[i]))), Farm);
    // 18, 19. Parking, views, land area, zoning, age.
    if (!c_.parking.isEmpty())
        addItems(c_.parking, starting("P.PARKING"), "OR");
    if (given(c_.views))
        add(single(anywhere("P.VIEWS")(upperAscii(c_.views))));
    // The land area is text such as "1,012.00": its commas do not count, and a text that is no number is in no
    // range.
    if (given(c_.landArea.lower) || given(c_.landArea.upper)) {
        const QString area = QStringLiteral("REPLACE(TRIM(P.\"LAND AREA\"), ',', '')");
        const QString numeric = QStringLiteral("(%1 GLOB '*[0-9]*' AND NOT %1 GLOB '*[^0-9.]*')").arg(area);
        const qsizetype before = conditions_.size();
        addRange(c_.landArea, "Land area", "800", QStringLiteral("CAST(%1 AS FLOAT)").arg(area), true);
        if (conditions_.size() > before)
            conditions_.insert(before, plain(numeric));
    }
    if (given(c_.zoning))
        add(single(whole("P.ZONING", false)(upperAscii(c_.zoning))));
    addRange(c_.age, "Age", "10", QStringLiteral("CAST(P.AGE AS INTEGER)"), true);

    // The head, the mode's lines, the criteria and the order.
    const Head head = headFor(joins_);
    SearchBuild out;
    out.period = period_;
    db::Select& st = out.statement;
    st = db::Select(QLatin1String(head.columns));
    st.from(QLatin1String(head.from)).where(QLatin1String(head.where));
    out.lines = {QStringLiteral("SELECT ") + QLatin1String(head.columns),
        QStringLiteral("FROM ") + QLatin1String(head.from), QStringLiteral("WHERE ") + QLatin1String(head.where)};
    const auto modeLine = [&](const QString& text) {
        out.lines.append(text.isEmpty() ? QString() : QStringLiteral("AND ") + text);
        if (!text.isEmpty())
            st.where(text);
    };
    // The default window of a mode belongs to "Search" alone: a saved search without a window of its own selects
    // over every date.
    const auto defaultWindow = [&](const char* field) {
        st.where(QStringLiteral("((%1 >= :begindate) AND (%1 <= :enddate))").arg(QLatin1String(field)));
        st.bind(QStringLiteral("begindate"), now_.addYears(-100)).bind(QStringLiteral("enddate"), now_);
    };
    if (mode == SearchMode::Sales) {
        modeLine(QStringLiteral("(P.SALE>0)"));
        if (!c_.sold.on)
            defaultWindow("P.SOLD");
    } else if (mode == SearchMode::Listings) {
        modeLine(QStringLiteral("(((P.SALE=0) OR (P.SALE IS NULL)) AND (P.REDUCTION>0))"));
        const QString& status = c_.statuses;
        modeLine(
            status == u"WITHDRAWN FROM SALE" ? QString() : QStringLiteral("(UPPER(P.CLASS) NOT LIKE 'WITHDRAWN%')"));
        modeLine(status == u"UNDER OFFER" ? QString() : QStringLiteral("(UPPER(P.CLASS) NOT LIKE 'UNDER OFFE%')"));
        modeLine(status == u"SILENT" ? QString() : QStringLiteral("(UPPER(P.CLASS) NOT LIKE 'SILENT%')"));
        if (!c_.listed.on)
            defaultWindow("P.LISTED");
    }
    for (const Condition& cond : std::as_const(conditions_)) {
        st.where(cond.lines.join(u' '), cond.values);
        qsizetype next = 0;
        for (qsizetype i = 0; i < cond.lines.size(); ++i)
            out.lines.append(QString(
                (i == 0 ? QStringLiteral("AND ") : QString()) + withLiterals(cond.lines.at(i), cond.values, next)));
        if (!cond.savedNote.isEmpty())
            out.lines.last() += u' ' + cond.savedNote;
    }
    for (auto d = dates_.constBegin(); d != dates_.constEnd(); ++d)
        st.bind(d.key(), d.value());
    st.orderBy(mainwindow::propertyListOrder());
    out.lines.append(QStringLiteral("ORDER BY ") + mainwindow::propertyListOrder());
    return out;
}

bool startsWithWord(const QString& line, const char* word)
{
    const QLatin1String w(word);
    return line.size() > w.size() && line.startsWith(w, Qt::CaseInsensitive) && line.at(w.size()) == u' ';
}

} // namespace

const QStringList& productCaptions()
{
    static const QStringList captions {QStringLiteral("Cereal"), QStringLiteral("Cotton"), QStringLiteral("Oilseed"),
        QStringLiteral("Viticulture"), QStringLiteral("Horticulture"), QStringLiteral("Sheep"),
        QStringLiteral("Cattle"), QStringLiteral("Pigs"), QStringLiteral("Poultry"), QStringLiteral("Stud")};
    return captions;
}

SearchNames searchNames(db::Database& db)
{
    const auto first = [&db](const char* sql) {
        return [&db, sql](const QString& name) -> std::optional<qint64> {
            db::Statement st = db.prepare(QLatin1String(sql));
            st.bind(1, trimBlanks(name));
            if (!st.step())
                return std::nullopt;
            return st.integer(0);
        };
    };
    // As the name indexes find them: letter case does not count, and of two rows with one name the first is taken.
    return {first("SELECT AGENTID FROM agents WHERE AGENT = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"),
        first("SELECT REPID FROM reps WHERE REP = ? COLLATE NOCASE ORDER BY rowid LIMIT 1")};
}

SearchBuild buildSearch(
    const SearchCriteria& criteria, const SearchNames& names, const QDateTime& now, double previousPeriod)
{
    return Builder(criteria, names, now, previousPeriod).build();
}

QString savedSearchText(const SearchBuild& build)
{
    return build.lines.join(QStringLiteral("\r\n"));
}

const QStringList& quickSelections()
{
    static const QStringList items {QStringLiteral("Last year"), QStringLiteral("Past 2 years"),
        QStringLiteral("Past 3 years"), QStringLiteral("This year"), QStringLiteral("Past 12 months"),
        QStringLiteral("Past 9 months"), QStringLiteral("Past 6 months"), QStringLiteral("Past 3 months"),
        QStringLiteral("Past 2 months"), QStringLiteral("Last month")};
    return items;
}

QuickRange quickRange(const QString& selection, const QDateTime& now)
{
    const QDate today = now.date();
    const auto back = [&](int months, const char* button = "") {
        return QuickRange {today.addMonths(-months), today, QLatin1String(button)};
    };
    switch (quickSelections().indexOf(selection)) {
    case 0:
        return {QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31), {}};
    case 1:
        return back(24);
    case 2:
        return back(36);
    case 3:
        return {QDate(today.year(), 1, 1), today, {}};
    case 4:
        return back(12, "TwelveMonths");
    case 5:
        return back(9);
    case 6:
        return back(6, "SixMonths");
    case 7:
        return back(3, "ThreeMonths");
    case 8:
        return back(2, "TwoMonths");
    case 9:
        return back(1, "OneMonth");
    default:
        return {};
    }
}

db::Select savedSearchStatement(db::Database& db, const SavedSearch& search, const QDate& today)
{
    const auto damaged = [&](const QString& why) {
        return Error(
            QStringLiteral("The saved search \"%1\" is damaged and cannot be run: %2").arg(search.description, why));
    };
    QStringList lines;
    for (const QString& line : splitLines(search.text))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    // The text is as "Save search" writes it: SELECT, FROM and WHERE lines, the further conditions, and the order.
    if (lines.size() < 3 || !startsWithWord(lines[0], "SELECT") || !startsWithWord(lines[1], "FROM")
        || !startsWithWord(lines[2], "WHERE"))
        throw damaged(QStringLiteral("it does not begin with its SELECT, FROM and WHERE lines."));
    QStringList where {lines[2].mid(6)};
    QString order;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        if (startsWithWord(lines[i], "ORDER")) {
            if (i != lines.size() - 1 || !lines[i].mid(6).trimmed().startsWith(u"BY ", Qt::CaseInsensitive))
                throw damaged(QStringLiteral("its order is not its last line."));
            order = lines[i].mid(6).trimmed().mid(3);
            continue;
        }
        where.append(lines[i]);
    }
    db::Select st(lines[0].mid(7));
    st.from(lines[1].mid(5)).where(where.join(u' ')).orderBy(order);

    // Each window keeps its length and ends today: the length its line carries, else the search's period.
    const qint64 period = static_cast<qint64>(std::floor(search.period));
    for (const QString& line : std::as_const(lines)) {
        const qint64 length = windowLength(line).value_or(period);
        const QDate begin = today.addDays(-std::max<qint64>(length - 1, 0));
        for (const QString& name : lowerNames())
            if (line.contains(u':' + name, Qt::CaseInsensitive))
                st.bind(name, begin);
        for (const QString& name : upperNames())
            if (line.contains(u':' + name, Qt::CaseInsensitive))
                st.bind(name, today);
    }

    try {
        db.prepare(st.sql(), true);
    } catch (const db::DbError& e) {
        if (e.kind() == db::DbError::Kind::Refused)
            throw Error(QStringLiteral("The saved search \"%1\" does more than read records, so it was not run.")
                            .arg(search.description));
        throw damaged(e.message());
    }
    return st;
}

} // namespace q::navigation
