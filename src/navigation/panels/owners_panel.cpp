// The Owners panel: owners of the agency's properties by what they are known by, the absentee owners, and the
// owners each salesperson is responsible for. Owners of properties without a suburb are never listed.
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/panel_switch.h"
#include "mainwindow/window/properties.h"
#include "navigation/finds/find.h"
#include "navigation/finds/statements.h"
#include "navigation/panels/panels.h"
#include "navigation/search/absentee_owners.h"
#include "platform/ui/tool_panel.h"

namespace q::navigation {

using namespace mainwindow;

namespace {

constexpr int FindSection = 0, ResponsibilitySection = 1;

// The people hanging on a property with a suburb, with the columns and the sources given; in name order.
db::Select owners(const QString& columns, const QString& sources)
{
    return peopleList(columns, sources, QStringLiteral("N.ID=P.ID"))
        .where(QStringLiteral("(P.SUBURB <> '')"))
        .where(QStringLiteral("(P.SUBURB IS NOT NULL)"));
}

db::Select owners()
{
    return owners(QStringLiteral("N.*, P.*"), QStringLiteral("NAME N, PROPERTY P"));
}

// The owners that have a first name line.
db::Select& named(db::Select& st)
{
    return st.where(QStringLiteral("(N.\"NAME 1\" IS NOT NULL)"));
}

QString prefixed(const char* label, const QString& text)
{
    return QLatin1String(label) + text;
}

PanelRules ownerRules()
{
    PanelRules rules;
    rules.panel = panel::Owners;
    rules.list = ListKind::Owners;
    rules.emptyMessage = QStringLiteral("No owners could be found");
    rules.messageCaption = QStringLiteral("Owners");
    rules.messageBeforePanel = true;
    return rules;
}

QList<Find> finds()
{
    using A = Answer;
    using C = MainContext;
    return {
        {FindSection, 1, Ask::plan(), [](const A& a) { return prefixed("Action plan - ", a.text); },
            [](C&, const A& a) {
                db::Select st
                    = owners(QStringLiteral("N.*, P.*, A.*"), QStringLiteral("NAME N, PROPERTY P, ACTIVITY A"));
                st.where(QStringLiteral("(N.NAMEID=A.NAMEID)"));
                return narrow(named(st), planIs(QStringLiteral("A"), a.text));
            }},
        {FindSection, 2,
            Ask::choose(
                QStringLiteral("Select category"), QStringLiteral("Category(s)"), QStringLiteral("source.txt"), true),
            [](const A& a) { return prefixed("Category - ", a.text); },
            [](C&, const A& a) {
                db::Select st
                    = owners(QStringLiteral("N.*, P.*, A.*"), QStringLiteral("NAME N, PROPERTY P, ACTIVITY A"));
                st.where(QStringLiteral("(N.ID=A.ID)"));
                // The contact records lead: no index serves the category, and a walk of every person that looks
                // each one's property and record up reads far more than the records and the few they name.
                return narrow(named(st), rare(holdsAll(QStringLiteral("A.SOURCE"), a.items)));
            }},
        {FindSection, 3, Ask::text(QStringLiteral("Email address"), QStringLiteral("Enter Email address")),
            [](const A& a) { return prefixed("Email address - ", a.text); },
            [](C&, const A& a) {
                db::Select st = owners();
                return narrow(st, like(QStringLiteral("N.EMAIL"), likeStart(a.text)));
            }},
        {FindSection, 4, Ask::nothing(), [](const A&) { return QStringLiteral("Our owners"); },
            [](C& c, const A&) {
                db::Select st = owners(QStringLiteral("N.*, P.*, A.*"), QStringLiteral("NAME N, PROPERTY P, AGENCY A"));
                st.where(QStringLiteral("(A.ID=N.ID)"));
                const QStringList ours {QStringLiteral("A.AGENTID"), QStringLiteral("A.LISTAGENT1"),
                    QStringLiteral("A.SELLAID"), QStringLiteral("A.SELLAGENT1")};
                return narrow(named(st), oneOfIs(ours, c.session.CurrentBranch));
            }},
        {FindSection, 5, Ask::text(QStringLiteral("Phone number"), QStringLiteral("Enter phone number")),
            [](const A& a) { return prefixed("Phone number - ", a.text); },
            [](C&, const A& a) {
                db::Select st = owners();
                return narrow(st, like(QStringLiteral("N.HOME"), likeAnywhere(a.text))); // the home number only
            }},
        {FindSection, 6, Ask::text(QStringLiteral("Surname"), QStringLiteral("Enter the surname")),
            [](const A& a) { return prefixed("Surname - ", a.text); },
            [](C&, const A& a) {
                db::Select st = owners();
                return narrow(st, surnameStarts(a.text));
            }},
    };
}

// The absentee owners window fills the list itself; a cancelled window ends as a search that found nobody.
void absenteeOwners(MainContext& c, const PanelRules& rules)
{
    const std::optional<AbsenteeCriteria> criteria = askAbsenteeOwners(c);
    if (!criteria) {
        showNothingFound(c, rules);
        return;
    }
    runFind(c, rules,
        {FindSection, 0, Ask::nothing(), [](const Answer&) { return QStringLiteral("Absentee owners"); },
            [criteria](MainContext&, const Answer&) { return absenteeOwnersStatement(*criteria); }});
}

// The owners a salesperson is responsible for; the item's caption is the salesperson's name.
void responsibilityOf(MainContext& c, const PanelRules& rules, const Invocation& i)
{
    Tproperties& w = Tproperties::of(c);
    const Value rep = w.panelSwitch().representativeOf(panel::Owners, i.item);
    const QString name = w.toolPanel(panel::Owners)->itemCaption(ResponsibilitySection, i.item);
    runFind(c, rules,
        {ResponsibilitySection, i.item, Ask::nothing(), [name](const Answer&) { return name; },
            [rep](MainContext&, const Answer&) {
                db::Select st = owners();
                st.where(QStringLiteral("(N.RESPONSIBLEREPID = ?)"), {rep});
                return named(st);
            }});
}

} // namespace

void addOwnersPanel(PanelTable& table)
{
    const PanelRules rules = ownerRules();
    table.setStart(panel::Owners, [](MainContext& c, const Invocation&) {
        Tproperties::of(c).grid(ListKind::Owners)->removeTags();
        closeSearchWindow(c);
    });
    table.add(panel::Owners, FindSection, 0, [rules](MainContext& c, const Invocation&) { absenteeOwners(c, rules); });
    addFinds(table, rules, finds());
    table.addSection(panel::Owners, ResponsibilitySection,
        [rules](MainContext& c, const Invocation& i) { responsibilityOf(c, rules, i); });
}

} // namespace q::navigation
