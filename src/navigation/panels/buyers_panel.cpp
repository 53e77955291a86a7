// The Buyers panel's finds: the people with a `buyer` row and a budget, by plan, budget, category, e-mail,
// contact dates, home phone, wishes and surname, and the buyers of each representative. A find that is cancelled or
// finds nothing goes back to every buyer; a contact-date find whose period is cancelled leaves the list as it is.
// Its matches are the matching's (addMatchItems).
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/panel_switch.h"
#include "mainwindow/window/properties.h"
#include "navigation/finds/find.h"
#include "navigation/finds/statements.h"
#include "navigation/panels/panels.h"
#include "navigation/panels/people_finds.h"
#include "platform/base/text.h"
#include "platform/ui/list_panel.h"

#include <QToolBar>

namespace q::navigation {

using namespace mainwindow;

namespace {

const PeoplePanel buyersPanel {panel::Buyers, QStringLiteral("N.*, B.*"), true};

// The budget's limits in the shortest general decimal form (350000).
QString amount(double value)
{
    return QString::number(value, 'g', 15);
}

std::optional<Answer> askBudget(MainContext& c)
{
    contacts_diary::PriceRange& range = keptPriceRange();
    if (!contacts_diary::askPriceRange(c.window, range))
        return std::nullopt;
    Answer a;
    a.range = range;
    a.text = amount(range.PriceRangeLow) + QStringLiteral(" and ") + amount(range.PriceRangeHigh);
    return a;
}

// A buyer of the plain head whose wish (a field of the `buyer` row, compared in upper case) holds any of the
// chosen items anywhere.
Find wish(int item, Ask ask, const char* label, const char* field)
{
    return {0, item, std::move(ask), [label](const Answer& a) { return prefixed(label, a.text); },
        [field](MainContext& c, const Answer& a) {
            db::Select st = peopleWithBuyerRow(buyersPanel.columns, c.session);
            QStringList upper;
            for (const QString& i : a.items)
                upper.append(upperAscii(i));
            narrow(st, holdsAny(QStringLiteral("UPPER(B.") + QLatin1String(field) + u')', upper));
            return narrow(st, hasBudget());
        }};
}

// Besides the finds that the Contacts panel has too: the budget and the wishes.
QList<Find> finds()
{
    QList<Find> all = peopleFinds(buyersPanel, {1, 3, 4, 9, 14});
    all << Find {0, 2, Ask::custom(askBudget), [](const Answer& a) { return prefixed("Budget between ", a.text); },
        [](MainContext& c, const Answer& a) {
            db::Select st = peopleWithBuyerRow(buyersPanel.columns, c.session);
            return narrow(st, budgetTouches(a.range));
        }};
    all << wish(10,
        Ask::choose(
            QStringLiteral("Select suburbs"), QStringLiteral("Suburb(s)"), QStringLiteral("mysuburbs.txt"), true),
        "Prefered Suburbs - ", "SUBURBS");
    all << wish(11,
        Ask::choose(QStringLiteral("Select style"), QStringLiteral("Style(s)"), QStringLiteral("style.txt"), true),
        "Prefered Styles - ", "STYLE");
    all << wish(12,
        Ask::choose(QStringLiteral("Select property types"), QStringLiteral("Property type(s)"),
            QStringLiteral("Type.txt"), true),
        "Prefered types - ", "PROPTYPE");
    all << wish(13,
        Ask::choose(
            QStringLiteral("Select land usage"), QStringLiteral("Land use"), QStringLiteral("landuse.txt"), true),
        "Prefered land use - ", "PROPUSE");
    return all;
}

// The contact-date finds, each with the message of its own for an empty period.
QList<Find> contactDates()
{
    const ContactDate dates[] = {
        {5, "FIRST CONTACT", "First contact between ", "   the First contact occured",
            "All buyers who were first contacted between and", "No buyers were first contacted in the selected period"},
        {7, "LAST CONTACT", "Last contact between ", "   the last contact occured",
            "All buyers who were last contacted between and", "No buyers were last contacted in the selected period"},
        {8, "NEXT CONTACT", "Next contact between ", "   the Next contact occured",
            "All buyers who are to be contacted between and", "No buyers are to be contacted in the selected period"},
    };
    QList<Find> all;
    for (const ContactDate& d : dates)
        all << contactDateFind(buyersPanel, d);
    return all;
}

// A fill of the buyer list leaves a match view (the properties matched to a buyer): the list filled is the one in
// front, the panel's own menus and toolbars come back, and the record tables follow the buyer list.
void showBuyerList(MainContext& c)
{
    Tproperties& w = Tproperties::of(c);
    if (!w.toolBar(QStringLiteral("MatchPropertyToolBar"))->isHidden())
        w.panelSwitch().leaveMatchView(panel::Buyers);
    w.bringToFront(CentrePanel::Contacts);
}

} // namespace

void addBuyersPanel(PanelTable& table)
{
    PanelRules rules = peopleRules(buyersPanel, QStringLiteral("No buyers could be found"), AllBuyers);
    rules.beforeFill = showBuyerList;
    rules.columns = buyersColumns();
    setPeoplePanelStartAndFinish(table, panel::Buyers);
    table.add(panel::Buyers, 0, 0, [](MainContext& c, const Invocation&) {
        showBuyerList(c);
        AllBuyers(c);
    });
    addFinds(table, rules, finds());
    PanelRules periods = rules;
    periods.afterCancel = PanelRules::Then::Stay;
    addFinds(table, periods, contactDates());
    table.addSection(panel::Buyers, 2, [rules](MainContext& c, const Invocation& i) {
        runFind(c, rules, representativeFind(c, buyersPanel, 2, i.item));
    });
}

} // namespace q::navigation
