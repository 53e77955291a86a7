// The Listings panel: the agency's current listings and the finds that narrow them, the auctions, commercial
// leases and home opens of a period, the activity register, and each salesperson's listings.
//
// Most finds start again from the base list, over all dates. "Commercial for lease" and the salespeople's
// items work on the list shown: while it is still a listing list they keep its listing conditions and its
// period; after an auction, home-open or commercial list, or a search, they start from the base list with the
// period as it stands.
#include "foundation/period_dialog.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "navigation/panels/panels.h"
#include "navigation/panels/period_lists.h"
#include "navigation/panels/period_panel.h"
#include "platform/base/clock.h"
#include "platform/ui/prompts.h"

#include <QAction>

#include <memory>

namespace q::navigation {

using namespace mainwindow;

namespace {

constexpr int FindSection = 0, ActivitySection = 2, ListedBySection = 5;
constexpr int CommercialForLease = 3;

// The listing list that the panel showed last, so that the editing finds can tell whether it is still shown.
struct ListingsState {
    std::optional<ListingList> last;
};
using State = std::shared_ptr<ListingsState>;

void pressPeriodButton(MainContext& c, const char* name)
{
    const QString button = QString::fromLatin1(name);
    if (c.commands.has(button))
        c.commands.action(button)->setChecked(true);
}

// The base list over all dates (a hundred years back to now), which becomes the report period.
ListingList rebuilt(MainContext& c)
{
    c.period.ReportTo = q::now();
    c.period.ReportFrom = c.period.ReportTo.addYears(-100);
    pressPeriodButton(c, "AllDates");
    return baseListing(c.period);
}

// What the editing finds start from.
ListingList shownListing(MainContext& c, const ListingsState& state)
{
    if (std::optional<ListingList> shown = listingOf(c.lists.query(ListKind::Properties).statement(), state.last))
        return *shown;
    return baseListing(c.period);
}

db::Select shownAs(ListingsState& state, const ListingList& list)
{
    state.last = list;
    return list.statement();
}

void withAgency(ListingList& l)
{
    l.columns = QStringLiteral("P.*, G.*");
    l.sources = QStringLiteral("PROPERTY P, AGENCY G");
}

const Clause agencyJoin {QStringLiteral("(P.ID=G.ID)"), {}};

ReportPeriod periodOfDays(const foundation::Period& p)
{
    return {QDateTime(p.begin, QTime(0, 0)), QDateTime(p.end, QTime(0, 0))};
}

// The period window of the auction and home-open finds. Its dates become the report period even when it is
// cancelled, as the report commands that follow expect.
Ask periodKept(const QString& explanation)
{
    return Ask::custom([explanation](MainContext& c) -> std::optional<Answer> {
        foundation::Tperioddlg dlg(c.window);
        dlg.setPrompt(explanation);
        ui::prompts().exec(&dlg);
        const foundation::Period chosen {dlg.startDate(), dlg.endDate()};
        c.period = periodOfDays(chosen);
        if (!dlg.ok())
            return std::nullopt;
        Answer a;
        a.period = chosen;
        return a;
    });
}

// A list of its own period: the period bar shows the period window's button.
db::Select ownPeriod(MainContext& c, db::Select statement)
{
    pressPeriodButton(c, "Period");
    return bindPeriod(statement, c.period);
}

QList<Find> finds(const State& state)
{
    using A = Answer;
    using C = MainContext;
    auto rebuilding = [state](std::function<void(C&, const A&, ListingList&)> narrowed) {
        return [state, narrowed](C& c, const A& a) {
            ListingList l = rebuilt(c);
            narrowed(c, a, l);
            return shownAs(*state, l);
        };
    };
    QList<Find> out {
        {FindSection, 1, Ask::address(Ask::WhenEmpty::Cancel),
            [](const A& a) -> QString { return QStringLiteral("Address - ") + a.address.number; },
            rebuilding([](C&, const A& a, ListingList& l) { l.own = {addressIs(a.address)}; })},
        {FindSection, 2, periodKept(QStringLiteral("Select the period of time over which to find auction information")),
            [](const A&) { return QStringLiteral("Auctions"); },
            [](C& c, const A&) {
                db::Select st(QStringLiteral("P.*, F.*"));
                st.from(QStringLiteral("PROPERTY P,FARM F")).where(QStringLiteral("(P.ID=F.ID)"));
                st.where(QStringLiteral("(F.AUCTIONDATE >= :begindate)"));
                st.where(QStringLiteral("(F.AUCTIONDATE <= :enddate)"));
                return ownPeriod(c, st.orderBy(QStringLiteral("P.SUBURB, F.AUCTIONDATE, F.AUCTIONTIME")));
            }},
        {FindSection, CommercialForLease, Ask::nothing(),
            [](const A&) { return QStringLiteral("Commercial for Lease"); },
            [state](C& c, const A&) {
                // The listing window and period of the list shown; no order.
                const ListingList shown = shownListing(c, *state);
                db::Select st(QStringLiteral("P.*, C.*"));
                st.from(QStringLiteral("PROPERTY P, CIDETAL C")).where(QStringLiteral("(P.ID=C.ID)"));
                if (shown.listedWithin)
                    within(st, QStringLiteral("P.LISTED"), shown.period);
                return st.where(QStringLiteral("(C.MARKETRENT IS NOT NULL)"));
            }},
        {FindSection, 5,
            Ask::period(QStringLiteral("Select the period of time over which to find expired or expiring listings")),
            [](const A&) { return QStringLiteral("Expired or expiring listings"); },
            rebuilding([](C& c, const A& a, ListingList& l) {
                c.period = periodOfDays(a.period);
                pressPeriodButton(c, "Period");
                withAgency(l);
                l.period = c.period;
                l.listedWithin = false;
                l.own = {agencyJoin, {QStringLiteral("(G.\"LISTING EXPIRE\" >= :BEGINDATE)"), {}},
                    {QStringLiteral("(G.\"LISTING EXPIRE\" <= :ENDDATE)"), {}}};
            })},
        {FindSection, 6,
            periodKept(QStringLiteral("Select the period of time over which to find home open information")),
            [](const A&) { return QStringLiteral("Home opens"); },
            [](C& c, const A&) {
                db::Select st(QStringLiteral("P.*"));
                st.from(QStringLiteral("PROPERTY P"));
                st.where(QStringLiteral("(P.HOMEOPENDATE >= :BEGINDATE)"));
                st.where(QStringLiteral("(P.HOMEOPENDATE <= :ENDDATE)"));
                return ownPeriod(c, st.orderBy(QStringLiteral("P.SUBURB, P.HOMEOPENDATE, P.HOMEOPENFROM")));
            }},
        {FindSection, 7, Ask::nothing(), [](const A&) { return QStringLiteral("Our listings"); },
            rebuilding([](C& c, const A&, ListingList& l) {
                withAgency(l);
                l.own = {agencyJoin, ourListing(c.session.CurrentBranch),
                    {QStringLiteral("(UPPER(P.SUBURB) IS NOT NULL)"), {}}};
            })},
        {FindSection, 8, Ask::nothing(),
            [](const A&) { return QStringLiteral("Our listings including those withdrawn from sale"); },
            rebuilding([](C& c, const A&, ListingList& l) {
                withAgency(l);
                l.listing = listingConditions(ListingList::Offer::PricedOrOffered, true);
                l.own = {agencyJoin, ourListing(c.session.CurrentBranch)};
            })},
        {FindSection, 9, Ask::text(QStringLiteral("Street name"), QStringLiteral("Enter the street name")),
            [](const A& a) -> QString { return QStringLiteral("Street - ") + a.text; },
            rebuilding(
                [](C&, const A& a, ListingList& l) { l.own = {streetStarts(QStringLiteral("P.STREET"), a.text)}; })},
        {FindSection, 10,
            Ask::choose(
                QStringLiteral("Select a suburbs"), QStringLiteral("Suburb"), QStringLiteral("mysuburbs.txt"), false),
            [](const A& a) -> QString { return QStringLiteral("Suburb - ") + a.text; },
            rebuilding([](C&, const A& a, ListingList& l) { l.own = {suburbIs(QStringLiteral("P.SUBURB"), a.text)}; })},
    };
    // All but "Commercial for lease" start again over all dates, or over a period of their own: their captions
    // name no earlier period.
    for (Find& f : out)
        f.setsPeriod = f.item != CommercialForLease;
    return out;
}

} // namespace

void addListingsPanel(PanelTable& table)
{
    const PanelRules rules = [] {
        PanelRules r = periodRules(panel::Listings, ListKind::Properties);
        r.emptyNamesCaption = true;
        return r;
    }();
    const State state = std::make_shared<ListingsState>();
    table.setStart(panel::Listings, [](MainContext& c, const Invocation&) {
        Tproperties::of(c).grid(ListKind::Properties)->removeTags();
        closeSearchWindow(c);
    });
    table.setFinish(
        panel::Listings, [](MainContext& c, const Invocation&) { showListCaption(c, ListKind::Properties); });
    table.add(panel::Listings, FindSection, 0, [rules](MainContext& c, const Invocation&) {
        rules.beforeFill(c);
        ALLListings(c);
    });
    addFinds(table, rules, finds(state));
    addActivityRegister(table, panel::Listings, ActivitySection);
    addRepresentatives(table, rules, ListedBySection, [state](MainContext& c, const Value& repId) {
        // The listing conditions, period and order of the list shown, narrowed to the own agency's listings
        // of the salesperson.
        ListingList l = shownListing(c, *state);
        withAgency(l);
        l.own = {agencyJoin, ourListing(c.session.CurrentBranch), listedBy(repId)};
        return shownAs(*state, l);
    });
}

} // namespace q::navigation
