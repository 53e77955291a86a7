#include "navigation/panels/people_finds.h"

#include "mainwindow/lists/access.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/window/panel_switch.h"
#include "mainwindow/window/properties.h"
#include "navigation/finds/statements.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/tool_panel.h"

namespace q::navigation {

using namespace mainwindow;

namespace {

// What a find of the panel adds to its statement last: the Buyers panel's budget line.
db::Select& ofPanel(const PeoplePanel& panel, db::Select& st)
{
    return panel.budgetOnly ? narrow(st, hasBudget()) : st;
}

// A find of the buyer row alone whose field matches the typed text.
Find typed(
    const PeoplePanel& panel, int item, Ask ask, const char* label, std::function<Clause(const QString&)> condition)
{
    return {0, item, std::move(ask), [label](const Answer& a) { return prefixed(label, a.text); },
        [panel, condition](MainContext& c, const Answer& a) {
            db::Select st = peopleWithBuyerRow(panel.columns, c.session);
            narrow(st, condition(a.text));
            return ofPanel(panel, st);
        }};
}

Value representativeItem(MainContext& c, int panel, int item)
{
    return mainwindow::Tproperties::of(c).panelSwitch().representativeOf(panel, item);
}

QString itemCaption(MainContext& c, int panel, int section, int item)
{
    const ui::ToolPanel* tools = mainwindow::Tproperties::of(c).toolPanel(panel);
    return tools ? tools->itemCaption(section, item) : QString();
}

} // namespace

QString prefixed(const char* label, const QString& text)
{
    return QLatin1String(label) + text;
}

QList<Find> peopleFinds(const PeoplePanel& panel, const PeopleItems& items)
{
    using A = Answer;
    using C = MainContext;
    return {
        {0, items.plan, Ask::plan(), [](const A& a) { return prefixed("Action plan - ", a.text); },
            [panel](C& c, const A& a) {
                db::Select st = peopleWithActivity(c.session);
                narrow(st, planIs(QStringLiteral("A"), a.text));
                return ofPanel(panel, st);
            }},
        {0, items.category,
            Ask::choose(
                QStringLiteral("Select category"), QStringLiteral("Category(s)"), QStringLiteral("source.txt"), true),
            [](const A& a) { return prefixed("Category - ", a.text); },
            [panel](C& c, const A& a) {
                db::Select st = peopleWithActivity(c.session);
                narrow(st, holdsAll(QStringLiteral("A.SOURCE"), a.items));
                return ofPanel(panel, st);
            }},
        typed(panel, items.email, Ask::text(QStringLiteral("Email address"), QStringLiteral("Enter Email address")),
            "Email address - ", [](const QString& t) { return like(QStringLiteral("N.EMAIL"), likeStart(t)); }),
        typed(panel, items.phone, Ask::text(QStringLiteral("Phone number"), QStringLiteral("Enter phone number")),
            "Phone number - ", [](const QString& t) { return like(QStringLiteral("N.HOME"), likeAnywhere(t)); }),
        typed(panel, items.surname, Ask::text(QStringLiteral("Surname"), QStringLiteral("Enter surname")), "Surname - ",
            [](const QString& t) { return surnameStarts(t); }),
    };
}

Find contactDateFind(const PeoplePanel& panel, const ContactDate& date)
{
    Ask ask = contactPeriod({QStringLiteral("Select the period of time in which"), QLatin1String(date.happened),
        QString(), QLatin1String(date.listed), QStringLiteral("on these dates will be included in the result")});
    const char* label = date.label;
    const char* field = date.field;
    return {0, date.item, std::move(ask),
        [label](const Answer& a) { return periodCaption(QLatin1String(label), a.period); },
        [panel, field](MainContext& c, const Answer&) {
            db::Select st = peopleWithActivity(c.session);
            contactBetween(st, QLatin1String(field), c.period);
            return ofPanel(panel, st);
        },
        date.emptyMessage ? QLatin1String(date.emptyMessage) : QString()};
}

Find representativeFind(MainContext& c, const PeoplePanel& panel, int section, int item)
{
    const QString caption = itemCaption(c, panel.panel, section, item);
    const Value rep = representativeItem(c, panel.panel, item);
    return {section, item, Ask::nothing(), [caption](const Answer&) { return caption; },
        [panel, rep](MainContext&, const Answer&) {
            db::Select st = peopleList(
                QStringLiteral("N.*, B.*"), QStringLiteral("NAME N, BUYER B"), QStringLiteral("N.NAMEID=B.NAMEID"));
            st.where(QStringLiteral("(N.RESPONSIBLEREPID = ?)"), {rep});
            return ofPanel(panel, st);
        }};
}

PanelRules peopleRules(const PeoplePanel& panel, const QString& emptyMessage, int (*defaultList)(MainContext&))
{
    PanelRules rules;
    rules.panel = panel.panel;
    rules.list = ListKind::Contacts;
    rules.emptyMessage = emptyMessage;
    rules.afterCancel = PanelRules::Then::DefaultList;
    rules.afterEmpty = PanelRules::Then::DefaultList;
    // The default list sets its own caption only when it finds rows: an empty one leaves the caption it found, the
    // find's after an empty find.
    rules.defaultList = [defaultList](MainContext& c) {
        const QString caption = c.lists.caption(ListKind::Contacts);
        const int rows = defaultList(c);
        if (rows == 0)
            c.lists.setCaption(ListKind::Contacts, caption);
        return rows;
    };
    return rules;
}

db::Select peopleWithActivity(const foundation::Session& session)
{
    // The buyer rows lead (a unary + keeps the join off their key's index): they are far fewer than the people,
    // and what these finds ask is of the contact record, which no index serves, so each person and record is looked
    // up once per buyer row rather than once per person.
    db::Select st = peopleList(QStringLiteral("B.*, N.*, A.*"), QStringLiteral("NAME N, BUYER B, ACTIVITY A"),
        QStringLiteral("N.NAMEID=+B.NAMEID"));
    st.where(QStringLiteral("(N.ID=A.ID)"));
    return mainwindow::restrictPeople(st, session);
}

db::Select peopleWithBuyerRow(const QString& columns, const foundation::Session& session)
{
    db::Select st = peopleList(columns, QStringLiteral("NAME N, BUYER B"), QStringLiteral("N.NAMEID=B.NAMEID"));
    return mainwindow::restrictPeople(st, session);
}

Clause hasBudget()
{
    return {QStringLiteral("((NOT B.BUDGETLOW IS NULL) OR (NOT B.BUDGET IS NULL))"), {}};
}

Clause budgetTouches(const contacts_diary::PriceRange& range)
{
    const Value low(range.PriceRangeLow), high(range.PriceRangeHigh);
    return {QStringLiteral("(((B.BUDGETLOW >= ?) AND (B.BUDGETLOW <= ?)) OR ((B.BUDGET <= ?) AND (B.BUDGET >= ?)))"),
        {low, high, high, low}};
}

db::Select& contactBetween(db::Select& st, const QString& field, const mainwindow::ReportPeriod& period)
{
    // Not through the date's index: a month of dates holds many more clients' rows than buyers and contacts
    // have, so the people are read first and their contact records looked up (a unary + keeps the collation).
    const QString f = QStringLiteral("+A.\"") + field + u'"';
    st.where(u'(' + f + QStringLiteral(" >= :begindate)"));
    st.where(u'(' + f + QStringLiteral(" <= :enddate)"));
    return st.bind(QStringLiteral("begindate"), period.ReportFrom).bind(QStringLiteral("enddate"), period.ReportTo);
}

Ask contactPeriod(const QStringList& explanation)
{
    const QString prompt = explanation.join(u'\n');
    return Ask::custom([prompt](MainContext& c) -> std::optional<Answer> {
        const std::optional<foundation::Period> period = foundation::askPeriod(c.window, prompt);
        if (!period)
            return std::nullopt;
        c.period.ReportFrom = period->begin.startOfDay();
        c.period.ReportTo = period->end.startOfDay();
        Answer a;
        a.period = *period;
        return a;
    });
}

QString periodCaption(const QString& label, const foundation::Period& period)
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    return label + period.begin.toString(format) + QStringLiteral(" and ") + period.end.toString(format);
}

contacts_diary::PriceRange& keptPriceRange()
{
    static contacts_diary::PriceRange range;
    return range;
}

void setPeoplePanelStartAndFinish(PanelTable& table, int panel)
{
    table.setStart(panel, [](MainContext& c, const Invocation&) {
        mainwindow::Tproperties::of(c).grid(ListKind::Contacts)->removeTags();
        closeSearchWindow(c);
    });
    table.setFinish(panel, [](MainContext& c, const Invocation&) {
        mainwindow::Tproperties::of(c)
            .centrePanel(mainwindow::CentrePanel::Contacts)
            ->setCaption(c.lists.caption(ListKind::Contacts));
        if (c.lists.kind() == ListKind::Contacts)
            mainwindow::showActivityCaption(c);
    });
}

} // namespace q::navigation
