// The Sales panel: the sales of the period and the finds that narrow them, the commercial leases of the period,
// the activity register, and each salesperson's sales. Every find is the sales list of the period as it stands
// (the past three months, or what the period bar chose) with conditions of its own.
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "navigation/panels/panels.h"
#include "navigation/panels/period_lists.h"
#include "navigation/panels/period_panel.h"

namespace q::navigation {

using namespace mainwindow;

namespace {

constexpr int FindSection = 0, ActivitySection = 1, SoldBySection = 5;

db::Select sales(MainContext& c, const Clause& own)
{
    db::Select st = salesStatement(c.period);
    return narrow(st, own);
}

// The sales of the period with their agency rows; the own agency or branch is one of the sale's agencies.
db::Select ourSales(MainContext& c, const QString& columns)
{
    db::Select st = salesStatement(c.period);
    st.columns(columns).from(QStringLiteral("PROPERTY P, AGENCY G")).where(QStringLiteral("(P.ID=G.ID)"));
    return narrow(st, ourSale(c.session.CurrentBranch));
}

QList<Find> finds()
{
    using A = Answer;
    using C = MainContext;
    auto suburbChoice = Ask::choose(
        QStringLiteral("Select a suburbs"), QStringLiteral("Suburb"), QStringLiteral("mysuburbs.txt"), false);
    return {
        {FindSection, 1, Ask::address(Ask::WhenEmpty::Cancel),
            [](const A& a) -> QString { return QStringLiteral("Address -") + a.address.number; },
            [](C& c, const A& a) { return sales(c, addressIs(a.address)); },
            QStringLiteral("No sales found at this address")},
        {FindSection, 2, Ask::nothing(), [](const A&) { return QStringLiteral("Commercial leases"); },
            [](C& c, const A&) {
                // Leased in the period, sold or not.
                db::Select st(QStringLiteral("P.*, C.*"));
                st.from(QStringLiteral("PROPERTY P, CIDETAL C")).where(QStringLiteral("(P.ID=C.ID)"));
                // No index serves the lease date: the few leases are read first and their properties looked up.
                narrow(st, rare({QStringLiteral("(C.RENTED >= :begindate)"), {}}));
                narrow(st, rare({QStringLiteral("(C.RENTED <= :enddate)"), {}}));
                return bindPeriod(st, c.period).orderBy(propertyListOrder());
            },
            QStringLiteral("No leased proerties found")},
        {FindSection, 4, Ask::nothing(), [](const A&) { return QStringLiteral("Our sales"); },
            [](C& c, const A&) { return ourSales(c, QStringLiteral("P.*, G.*")); }},
        {FindSection, 5, Ask::text(QStringLiteral("Street name"), QStringLiteral("Enter the street name")),
            [](const A& a) -> QString { return QStringLiteral("Street -") + a.text; },
            [](C& c, const A& a) { return sales(c, streetStarts(QStringLiteral("P.STREET"), a.text)); },
            QStringLiteral("No sales found in this street")},
        {FindSection, 6, suburbChoice, [](const A& a) -> QString { return QStringLiteral("Suburb -") + a.text; },
            [](C& c, const A& a) { return sales(c, suburbIs(QStringLiteral("P.SUBURB"), a.text)); }},
    };
}

} // namespace

void addSalesPanel(PanelTable& table)
{
    const PanelRules rules = [] {
        PanelRules r = periodRules(panel::Sales, ListKind::Properties);
        r.emptyNamesCaption = true;
        return r;
    }();
    table.setStart(panel::Sales, [rules](MainContext& c, const Invocation&) {
        Tproperties::of(c).grid(ListKind::Properties)->removeTags();
        if (!Tproperties::of(c).searchWindow())
            return;
        closeSearchWindow(c);
        // The search's list gives way to the sales of the period again, out of any match view as every fill.
        rules.beforeFill(c);
        c.lists.show({ListKind::Properties, salesStatement(c.period), QStringLiteral("Sales")});
    });
    table.setFinish(panel::Sales, [](MainContext& c, const Invocation&) { showListCaption(c, ListKind::Properties); });
    table.add(panel::Sales, FindSection, 0, [rules](MainContext& c, const Invocation&) {
        rules.beforeFill(c);
        Sales3Months(c);
    });
    addFinds(table, rules, finds());
    addActivityRegister(table, panel::Sales, ActivitySection);
    addRepresentatives(table, rules, SoldBySection, [](MainContext& c, const Value& repId) {
        db::Select st = ourSales(c, propertyListColumns() + QStringLiteral(", G.*"));
        return narrow(st, soldBy(repId));
    });
}

} // namespace q::navigation
