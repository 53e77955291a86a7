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

QString prefixed(const char* label, const QString& text)
{
    return QLatin1String(label) + text;
}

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
            db::Select st = peopleWithBuyerRow(QStringLiteral("N.*, B.*"), c.session);
            QStringList upper;
            for (const QString& i : a.items)
                upper.append(upperAscii(i));
            narrow(st, holdsAny(QStringLiteral("UPPER(B.") + QLatin1String(field) + u')', upper));
            return narrow(st, hasBudget());
        }};
}

// A buyer of the plain head whose field matches the typed text.
Find typed(int item, Ask ask, const char* label, std::function<Clause(const QString&)> condition)
{
    return {0, item, std::move(ask), [label](const Answer& a) { return prefixed(label, a.text); },
        [condition](MainContext& c, const Answer& a) {
            db::Select st = peopleWithBuyerRow(QStringLiteral("N.*, B.*"), c.session);
            narrow(st, condition(a.text));
            return narrow(st, hasBudget());
        }};
}

QList<Find> finds()
{
    using A = Answer;
    using C = MainContext;
    return {
        {0, 1, Ask::plan(), [](const A& a) { return prefixed("Action plan - ", a.text); },
            [](C& c, const A& a) {
                db::Select st = peopleWithActivity(c.session);
                narrow(st, planIs(QStringLiteral("A"), a.text));
                return narrow(st, hasBudget());
            }},
        {0, 2, Ask::custom(askBudget), [](const A& a) { return prefixed("Budget between ", a.text); },
            [](C& c, const A& a) {
                db::Select st = peopleWithBuyerRow(QStringLiteral("N.*, B.*"), c.session);
                return narrow(st, budgetTouches(a.range));
            }},
        {0, 3,
            Ask::choose(
                QStringLiteral("Select category"), QStringLiteral("Category(s)"), QStringLiteral("source.txt"), true),
            [](const A& a) { return prefixed("Category - ", a.text); },
            [](C& c, const A& a) {
                db::Select st = peopleWithActivity(c.session);
                narrow(st, holdsAll(QStringLiteral("A.SOURCE"), a.items));
                return narrow(st, hasBudget());
            }},
        typed(4, Ask::text(QStringLiteral("Email address"), QStringLiteral("Enter Email address")), "Email address - ",
            [](const QString& t) { return like(QStringLiteral("N.EMAIL"), likeStart(t)); }),
        typed(9, Ask::text(QStringLiteral("Phone number"), QStringLiteral("Enter phone number")), "Phone number - ",
            [](const QString& t) { return like(QStringLiteral("N.HOME"), likeAnywhere(t)); }),
        wish(10,
            Ask::choose(
                QStringLiteral("Select suburbs"), QStringLiteral("Suburb(s)"), QStringLiteral("mysuburbs.txt"), true),
            "Prefered Suburbs - ", "SUBURBS"),
        wish(11,
            Ask::choose(QStringLiteral("Select style"), QStringLiteral("Style(s)"), QStringLiteral("style.txt"), true),
            "Prefered Styles - ", "STYLE"),
        wish(12,
            Ask::choose(QStringLiteral("Select property types"), QStringLiteral("Property type(s)"),
                QStringLiteral("Type.txt"), true),
            "Prefered types - ", "PROPTYPE"),
        wish(13,
            Ask::choose(
                QStringLiteral("Select land usage"), QStringLiteral("Land use"), QStringLiteral("landuse.txt"), true),
            "Prefered land use - ", "PROPUSE"),
        typed(14, Ask::text(QStringLiteral("Surname"), QStringLiteral("Enter surname")), "Surname - ",
            [](const QString& t) { return surnameStarts(t); }),
    };
}

// The contact-date finds, each with the message of its own for an empty period.
Find contactDate(
    int item, const char* field, const char* label, const char* happened, const char* listed, const char* emptyMessage)
{
    Ask ask = contactPeriod({QStringLiteral("Select the period of time in which"), QLatin1String(happened), QString(),
        QLatin1String(listed), QStringLiteral("on these dates will be included in the result")});
    return {0, item, std::move(ask), [label](const Answer& a) { return periodCaption(QLatin1String(label), a.period); },
        [field](MainContext& c, const Answer&) {
            db::Select st = peopleWithActivity(c.session);
            contactBetween(st, QLatin1String(field), c.period);
            return narrow(st, hasBudget());
        },
        QLatin1String(emptyMessage)};
}

QList<Find> contactDates()
{
    return {
        contactDate(5, "FIRST CONTACT", "First contact between ", "   the First contact occured",
            "All buyers who were first contacted between and", "No buyers were first contacted in the selected period"),
        contactDate(7, "LAST CONTACT", "Last contact between ", "   the last contact occured",
            "All buyers who were last contacted between and", "No buyers were last contacted in the selected period"),
        contactDate(8, "NEXT CONTACT", "Next contact between ", "   the Next contact occured",
            "All buyers who are to be contacted between and", "No buyers are to be contacted in the selected period"),
    };
}

// "Buyers of ..": the representative's buyers, for every user.
Find buyersOf(MainContext& c, int item)
{
    const QString caption = itemCaption(c, panel::Buyers, 2, item);
    const Value rep = representativeItem(c, panel::Buyers, item);
    return {2, item, Ask::nothing(), [caption](const Answer&) { return caption; },
        [rep](MainContext&, const Answer&) {
            db::Select st = peopleList(
                QStringLiteral("N.*, B.*"), QStringLiteral("NAME N, BUYER B"), QStringLiteral("N.NAMEID=B.NAMEID"));
            st.where(QStringLiteral("(N.RESPONSIBLEREPID = ?)"), {rep});
            return narrow(st, hasBudget());
        }};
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
    PanelRules rules;
    rules.panel = panel::Buyers;
    rules.list = ListKind::Contacts;
    rules.emptyMessage = QStringLiteral("No buyers could be found");
    rules.afterCancel = PanelRules::Then::DefaultList;
    rules.afterEmpty = PanelRules::Then::DefaultList;
    rules.defaultList = AllBuyers;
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
    table.addSection(
        panel::Buyers, 2, [rules](MainContext& c, const Invocation& i) { runFind(c, rules, buyersOf(c, i.item)); });
}

} // namespace q::navigation
