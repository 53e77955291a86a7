// The Appraisals panel: every find narrows the appraisal list of the period as it stands (all dates, or what
// the period bar chose) by one condition of its own, so two finds in a row do not combine, and a salesperson
// who sees only their own appraisals still sees only those.
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "navigation/panels/panels.h"
#include "navigation/panels/period_lists.h"
#include "navigation/panels/period_panel.h"

namespace q::navigation {

using namespace mainwindow;

namespace {

constexpr int FindSection = 0, AppraisedBySection = 3;

db::Select appraisals(MainContext& c, const Clause& own)
{
    db::Select st = appraisalsStatement(c.period, c.session);
    return narrow(st, own);
}

QList<Find> finds()
{
    using A = Answer;
    using C = MainContext;
    return {
        {FindSection, 1, Ask::address(Ask::WhenEmpty::Cancel),
            [](const A& a) -> QString { return QStringLiteral("Address - ") + a.address.number; },
            [](C& c, const A& a) { return appraisals(c, addressIs(a.address)); }},
        {FindSection, 2, Ask::nothing(), [](const A&) { return QStringLiteral("Appraised and not listed for sale"); },
            [](C& c, const A&) {
                return appraisals(c, {QStringLiteral("((P.LISTED IS NULL) OR (P.LISTED < P.\"APPRAISED ON\"))"), {}});
            }},
        {FindSection, 4, Ask::text(QStringLiteral("Street name"), QStringLiteral("Enter the street name")),
            [](const A& a) -> QString { return QStringLiteral("Street - ") + a.text; },
            [](C& c, const A& a) { return appraisals(c, streetStarts(QStringLiteral("P.STREET"), a.text)); }},
        {FindSection, 5,
            Ask::choose(
                QStringLiteral("Select a suburb"), QStringLiteral("Suburb"), QStringLiteral("mysuburbs.txt"), false),
            [](const A& a) -> QString { return QStringLiteral("Suburb - ") + a.text; },
            [](C& c, const A& a) { return appraisals(c, suburbIs(QStringLiteral("P.SUBURB"), a.text)); }},
    };
}

} // namespace

void addAppraisalsPanel(PanelTable& table)
{
    const PanelRules rules = [] {
        PanelRules r = periodRules(panel::Appraisals, ListKind::Appraisals);
        r.emptyMessage = QStringLiteral("No appraisals found");
        r.keepSort = true; // a find narrows the list as the user sorted it
        return r;
    }();
    table.setStart(panel::Appraisals,
        [](MainContext& c, const Invocation&) { Tproperties::of(c).grid(ListKind::Appraisals)->removeTags(); });
    table.setFinish(panel::Appraisals, [](MainContext& c, const Invocation&) {
        showListCaption(c, ListKind::Appraisals);
        setagencyDetails(c);
    });
    table.add(panel::Appraisals, FindSection, 0, [rules](MainContext& c, const Invocation&) {
        rules.beforeFill(c);
        Allappraisals(c);
    });
    addFinds(table, rules, finds());
    addRepresentatives(table, rules, AppraisedBySection,
        [](MainContext& c, const Value& repId) { return appraisals(c, appraisedBy(repId)); });
}

} // namespace q::navigation
