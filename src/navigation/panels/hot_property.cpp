#include "navigation/panels/hot_property.h"

#include "mainwindow/lists/clauses.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/pages/rules/agency_fields.h"
#include "mainwindow/window/properties.h"
#include "navigation/finds/find.h"
#include "navigation/panels/panels.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace q::navigation {

using namespace mainwindow;

namespace {

const QString nothingFound = QStringLiteral("No properties could be found");

// Every street of the list, by its whole name, letter case aside. The names travel as one bound value, so that
// no number of streets overruns a statement. Over every suburb the names are compared without regard to case
// (NOCASE folds the letters A to Z as upperAscii does), so that the case-insensitive address index finds them
// rather than a walk of every property; in one suburb the suburb's index reads its few properties and each one's
// street is tested, since each name probed in the address index would read that street in every suburb.
Clause streetIsOneOf(const QStringList& streets, bool everySuburb)
{
    QJsonArray names;
    for (const QString& s : streets)
        names.append(upperAscii(s));
    return {everySuburb ? QStringLiteral("(P.STREET COLLATE NOCASE IN (SELECT value FROM json_each(?)))")
                        : QStringLiteral("(UPPER(P.STREET) IN (SELECT value FROM json_each(?)))"),
        {QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact))}};
}

db::Select& inSuburb(db::Select& st, const QString& suburb)
{
    if (!suburb.isEmpty())
        narrow(st, suburbIs(QStringLiteral("P.SUBURB"), suburb));
    return st;
}

// Runs a statement on the data and hands each row to the reader; the statement is done before the caller goes on.
template <class Read> void readRows(db::Database& db, const db::Select& select, Read read)
{
    db::Statement st = db.prepare(select);
    while (st.step())
        read(st);
}

// Reports a walk's position whenever its percentage moves: the window paints at each report.
class Walk {
public:
    Walk(const Progress& progress, QString caption, qsizetype count)
        : progress_(progress), caption_(std::move(caption)), count_(static_cast<int>(count))
    {
        report(0);
    }
    void at(qsizetype done)
    {
        if (count_ > 0 && done * 100 / count_ != shown_ * 100 / count_)
            report(static_cast<int>(done));
    }

private:
    void report(int done)
    {
        shown_ = done;
        if (progress_)
            progress_(caption_, done, count_);
    }
    const Progress& progress_;
    QString caption_;
    int count_;
    int shown_ = 0;
};

} // namespace

db::Select recentListings(const QDate& today, const QString& suburb)
{
    db::Select st(QStringLiteral("P.STREET"));
    st.from(QStringLiteral("PROPERTY P"))
        .where(QStringLiteral("(P.LISTED >= ?)"), {today.addDays(-90)})
        .where(QStringLiteral("(P.SALE IS NULL)"))
        .orderBy(propertyListOrder());
    narrow(st, notLike(QStringLiteral("UPPER(P.CLASS)"), QStringLiteral("WITHDRAWN%")));
    narrow(st, notLike(QStringLiteral("UPPER(P.CLASS)"), QStringLiteral("%UNDER OFFE%")));
    narrow(st, notLike(QStringLiteral("UPPER(P.CLASS)"), QStringLiteral("%SILENT%")));
    return inSuburb(st, suburb);
}

QStringList streetsListedOnce(const QStringList& streets, const Progress& progress)
{
    Walk walk(progress, QStringLiteral("Filtering street data .."), streets.size());
    QHash<QString, int> count;
    QStringList order;
    for (qsizetype i = 0; i < streets.size(); walk.at(++i)) {
        const QString& s = streets.at(i);
        if (s.isEmpty())
            continue; // a property without a street has no neighbours
        int& n = count[upperAscii(s)];
        if (n++ == 0)
            order.append(s);
    }
    QStringList out;
    for (const QString& s : std::as_const(order))
        if (count.value(upperAscii(s)) == 1)
            out.append(s);
    return out;
}

db::Select streetPrices(const QStringList& streets, const QString& suburb)
{
    db::Select st(QStringLiteral("P.STREET, P.REDUCED"));
    st.from(QStringLiteral("PROPERTY P")).orderBy(propertyListOrder());
    narrow(st, streetIsOneOf(streets, suburb.isEmpty()));
    return inSuburb(st, suburb);
}

QStringList streetsWithoutPriceChanges(const QList<StreetPrice>& rows, const QDate& today, const Progress& progress)
{
    Walk walk(progress, QStringLiteral("Filtering listing data .."), rows.size());
    const QDate since = today.addDays(-182);
    QHash<QString, int> changes;
    QStringList order;
    for (qsizetype i = 0; i < rows.size(); walk.at(++i)) {
        const StreetPrice& row = rows.at(i);
        const QString key = upperAscii(row.street);
        if (!changes.contains(key)) {
            changes.insert(key, 0);
            order.append(row.street);
        }
        if (row.reduced.isValid() && row.reduced > since)
            ++changes[key];
    }
    QStringList out;
    for (const QString& s : std::as_const(order))
        if (changes.value(upperAscii(s)) <= 1)
            out.append(s);
    return out;
}

db::Select longHeldInStreets(const QStringList& streets, const QDate& today, const QString& suburb)
{
    db::Select st(QStringLiteral("P.*"));
    st.from(QStringLiteral("PROPERTY P")).orderBy(propertyListOrder());
    narrow(st, streetIsOneOf(streets, suburb.isEmpty()));
    st.where(QStringLiteral("(P.SOLD <= ?)"), {today.addDays(-730)}); // never sold: no SOLD, not listed
    return inSuburb(st, suburb);
}

std::optional<db::Select> myNextListingStatement(
    db::Database& db, const QDate& today, const QString& suburb, const Progress& progress)
{
    QStringList listed;
    readRows(db, recentListings(today, suburb), [&](db::Statement& row) { listed.append(row.value(0).toText()); });
    if (listed.isEmpty())
        return std::nullopt;
    const QStringList once = streetsListedOnce(listed, progress);

    QList<StreetPrice> prices;
    if (!once.isEmpty())
        readRows(db, streetPrices(once, suburb), [&](db::Statement& row) {
            prices.append({row.value(0).toText(), row.value(1, db::FieldType::Date).toDate()});
        });
    const QStringList streets = streetsWithoutPriceChanges(prices, today, progress);
    if (streets.isEmpty())
        return std::nullopt;
    return longHeldInStreets(streets, today, suburb);
}

db::Select readyToSellStatement(const QDate& today, const QString& suburb)
{
    // The whole target month, to its own last day: 29 February counts in a leap year.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-36);
    const QDate last = first.addMonths(1).addDays(-1);
    db::Select st(QStringLiteral("P.*"));
    st.from(QStringLiteral("PROPERTY P"))
        .where(QStringLiteral("(P.SOLD >= ?)"), {first})
        .where(QStringLiteral("(P.SOLD <= ?)"), {last})
        .orderBy(propertyListOrder());
    return inSuburb(st, suburb);
}

db::Select saleByOwnerStatement(qint64 privateSale, const QString& suburb)
{
    db::Select st(QStringLiteral("P.*, G.*"));
    st.from(QStringLiteral("PROPERTY P, AGENCY G"))
        .where(QStringLiteral("(P.ID=G.ID)"))
        .where(QStringLiteral("(P.SALE IS NULL)"))
        .where(QStringLiteral("(G.AGENTID = ?)"), {privateSale})
        .orderBy(propertyListOrder());
    return inSuburb(st, suburb);
}

// ---------------------------------------------------------------------------------------------------------------

namespace {

PanelRules hotRules()
{
    PanelRules rules;
    rules.panel = panel::HotProperty;
    rules.list = ListKind::Properties;
    rules.emptyMessage = nothingFound;
    rules.messageCaption = QStringLiteral("Hot Property");
    return rules;
}

// The chosen suburb, empty for every suburb; nullopt when the choice was cancelled or left empty.
std::optional<QString> suburbOf(MainContext& c, bool oneSuburb)
{
    if (!oneSuburb)
        return QString();
    const std::optional<Answer> chosen = ask(c,
        Ask::choose(QStringLiteral("Select suburb"), QStringLiteral("Suburb"), QStringLiteral("mysuburbs.txt"), false));
    if (!chosen)
        return std::nullopt;
    return chosen->text;
}

void showProspects(
    MainContext& c, const QString& caption, const db::Select& statement, const QString& emptyMessage = {})
{
    Find find {0, 0, Ask::nothing(), [caption](const Answer&) { return caption; },
        [statement](MainContext&, const Answer&) { return statement; }, emptyMessage};
    runFind(c, hotRules(), find);
}

} // namespace

void MyNewListing(MainContext& c, bool oneSuburb)
{
    closeSearchWindow(c);
    const std::optional<QString> suburb = suburbOf(c, oneSuburb);
    if (!suburb)
        return;
    std::optional<db::Select> prospects;
    {
        const BusyCursor busy;
        struct Cleared {
            MainContext& c;
            ~Cleared() { clearProgress(c); }
        } cleared {c};
        prospects = myNextListingStatement(c.data.db(), q::today(), *suburb, statusProgress(c));
    }
    // A pass that leaves nothing says so and changes nothing else.
    if (!prospects) {
        ui::inform(c.window, nothingFound);
        return;
    }
    showProspects(c, QStringLiteral("My next listing"), *prospects);
}

void ReadyToSell(MainContext& c, bool oneSuburb)
{
    closeSearchWindow(c);
    if (const std::optional<QString> suburb = suburbOf(c, oneSuburb))
        showProspects(c, QStringLiteral("Ready to sell again"), readyToSellStatement(q::today(), *suburb));
}

void SaleByOwner(MainContext& c, bool oneSuburb)
{
    closeSearchWindow(c);
    const std::optional<qint64> privateSale = Findagent(c.data.db(), QStringLiteral("PRIVATE SALE"));
    if (!privateSale) {
        ui::inform(c.window, QStringLiteral("No privale sellers found"));
        return;
    }
    if (const std::optional<QString> suburb = suburbOf(c, oneSuburb))
        showProspects(c, QStringLiteral("For sale by owner"), saleByOwnerStatement(*privateSale, *suburb),
            QStringLiteral("No Private sellers found"));
}

void addHotPropertyPanel(PanelTable& table)
{
    table.setStart(panel::HotProperty,
        [](MainContext& c, const Invocation&) { Tproperties::of(c).grid(ListKind::Properties)->removeTags(); });
    using Command = void (*)(MainContext&, bool);
    const struct {
        Command run;
        bool oneSuburb;
    } items[] = {{MyNewListing, false}, {ReadyToSell, false}, {MyNewListing, true}, {ReadyToSell, true},
        {SaleByOwner, false}, {SaleByOwner, true}};
    for (int i = 0; i < static_cast<int>(std::size(items)); ++i)
        table.add(panel::HotProperty, 0, i,
            [run = items[i].run, one = items[i].oneSuburb](MainContext& c, const Invocation&) { run(c, one); });
}

} // namespace q::navigation
