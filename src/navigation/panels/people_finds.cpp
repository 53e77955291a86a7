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

using mainwindow::Clause;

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

Value representativeItem(MainContext& c, int panel, int item)
{
    return mainwindow::Tproperties::of(c).panelSwitch().representativeOf(panel, item);
}

QString itemCaption(MainContext& c, int panel, int section, int item)
{
    const ui::ToolPanel* tools = mainwindow::Tproperties::of(c).toolPanel(panel);
    return tools ? tools->itemCaption(section, item) : QString();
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
