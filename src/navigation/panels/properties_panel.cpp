// The Properties panel: finds of property records by what identifies them, the activity register, and the
// wizards of the property under the cursor.
#include "contacts_diary/register/activity_register.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "navigation/finds/find.h"
#include "navigation/finds/statements.h"
#include "navigation/panels/panels.h"
#include "platform/base/text.h"
#include "platform/ui/prompts.h"

namespace q::navigation {

using namespace mainwindow;

namespace {

// "Title details": the volume before the first blank, the folio after it; with no blank, the folio alone.
std::optional<Answer> askTitle(MainContext& c)
{
    const QString caption = QStringLiteral("Title details");
    std::optional<QString> entry
        = ui::prompts().inputText(c.window, caption, QStringLiteral("Enter the Volume and folio [Vol Folio]"));
    if (!entry)
        return std::nullopt;
    if (!entry->contains(u' ')) {
        ui::showError(c.window, QStringLiteral("You must enter a space between the volume and folio numbers"));
        entry = ui::prompts().inputText(c.window, caption, QStringLiteral("Enter the volume and folio"));
    }
    const QString text = entry.value_or(QString());
    const qsizetype blank = text.indexOf(u' ');
    Answer a;
    a.text = text;
    a.items = {blank < 0 ? QString() : text.left(blank), (blank < 0 ? text : text.mid(blank + 1)).left(20)};
    return a;
}

// The listing number is written into no statement unless it is a whole number.
std::optional<Answer> askListingNumber(MainContext& c)
{
    const std::optional<QString> entry = ui::prompts().inputText(
        c.window, QStringLiteral("Listing number"), QStringLiteral("Enter the listing number"));
    if (!entry)
        return std::nullopt;
    bool number = false;
    entry->trimmed().toLongLong(&number);
    if (!number) {
        ui::warn(c.window, QStringLiteral("A listing number is a whole number, such as 1024."));
        return std::nullopt;
    }
    Answer a;
    a.text = *entry;
    return a;
}

// A property without a type counts as residential.
Clause typeIsOneOf(const QStringList& types)
{
    QList<Clause> any;
    for (const QString& t : types) {
        const QString upper = upperAscii(t);
        any.append(like(QStringLiteral("UPPER(P.PROPTYPE)"), likeWhole(upper)));
        if (upper == QLatin1String("RESIDENTIAL"))
            any.append({QStringLiteral("(P.PROPTYPE IS NULL)"), {}});
    }
    return anyOf(any);
}

QString prefixed(const char* label, const QString& text)
{
    return QLatin1String(label) + text;
}

QList<Find> finds()
{
    using A = Answer;
    using C = MainContext;
    return {
        {0, 0, Ask::plan(), [](const A& a) { return prefixed("Action plan - ", a.text); },
            [](C&, const A& a) {
                db::Select st
                    = propertiesWith(QStringLiteral("C"), QStringLiteral("ACTIVITY"), QStringLiteral("P.ID=C.ID"));
                narrow(st, rare(planIs(QStringLiteral("C"), a.text)));
                return st.where(QStringLiteral("(P.SUBURB IS NOT NULL)"));
            }},
        {0, 1, Ask::address(Ask::WhenEmpty::NothingFound), [](const A& a) { return prefixed("Address - ", a.text); },
            [](C&, const A& a) {
                db::Select st(propertyListColumns());
                st.from(QStringLiteral("PROPERTY P"));
                narrow(st, streetStarts(QStringLiteral("P.STREET"), a.address.street));
                return narrow(st, numberIs(a.address));
            }},
        {0, 2,
            Ask::choose(
                QStringLiteral("Select category"), QStringLiteral("Category(s)"), QStringLiteral("source.txt"), true),
            [](const A& a) { return prefixed("Category - ", a.text); },
            [](C&, const A& a) {
                db::Select st
                    = propertiesWith(QStringLiteral("C"), QStringLiteral("ACTIVITY"), QStringLiteral("P.ID=C.ID"));
                narrow(st, rare(holdsAll(QStringLiteral("C.SOURCE"), a.items)));
                return st.where(QStringLiteral("(P.SUBURB IS NOT NULL)"));
            }},
        {0, 3,
            Ask::text(QStringLiteral("Strata plan, Diagram or Plan Number"),
                QStringLiteral("Enter Plan, Diagram or Strata number")),
            [](const A& a) { return prefixed("Strata number - ", a.text); },
            [](C&, const A& a) {
                db::Select st
                    = propertiesWith(QStringLiteral("T"), QStringLiteral("TITLE"), QStringLiteral("P.ID=T.ID"));
                return narrow(st, like(QStringLiteral("T.PDS"), u'%' + likeWhole(a.text)));
            }},
        {0, 4, Ask::custom(askListingNumber), [](const A& a) { return prefixed("Listing number - ", a.text); },
            [](C&, const A& a) {
                db::Select st
                    = propertiesWith(QStringLiteral("D"), QStringLiteral("ADMIN"), QStringLiteral("P.ID=D.ID"));
                return st.where(QStringLiteral("(D.LISTNO = ?)"), {a.text.trimmed().toLongLong()});
            }},
        {0, 5, Ask::text(QStringLiteral("Lot number"), QStringLiteral("Enter Lot number")),
            [](const A& a) { return prefixed("Lot number - ", a.text); },
            [](C&, const A& a) {
                db::Select st
                    = propertiesWith(QStringLiteral("T"), QStringLiteral("TITLE"), QStringLiteral("P.ID=T.ID"));
                return narrow(st, like(QStringLiteral("T.LOT0"), likeWhole(a.text)));
            }},
        {0, 6, Ask::text(QStringLiteral("Surname"), QStringLiteral("Enter the surname")),
            [](const A& a) { return prefixed("Surname - ", a.text); },
            [](C&, const A& a) {
                db::Select st
                    = propertiesWith(QStringLiteral("N"), QStringLiteral("NAME"), QStringLiteral("P.NAMEID=N.NAMEID"));
                return narrow(st, surnameStarts(a.text));
            }},
        {0, 7, Ask::text(QStringLiteral("Phone number"), QStringLiteral("Enter the phone number")),
            [](const A& a) { return prefixed("Phone number - ", a.text); },
            [](C&, const A& a) {
                db::Select st
                    = propertiesWith(QStringLiteral("N"), QStringLiteral("NAME"), QStringLiteral("P.NAMEID=N.NAMEID"));
                const QString pattern = likeAnywhere(a.text);
                QList<Clause> any;
                for (const char* field : {"N.HOME", "N.WORK", "N.MOBILE", "N.FAX"})
                    any.append(like(QLatin1String(field), pattern));
                return narrow(st, rare(anyOf(any)));
            }},
        {0, 8, Ask::text(QStringLiteral("Street name"), QStringLiteral("Enter the street name")),
            [](const A& a) { return prefixed("Street - ", a.text); },
            [](C&, const A& a) {
                db::Select st = propertyList();
                return narrow(st, streetStarts(QStringLiteral("P.STREET"), a.text));
            }},
        {0, 9,
            Ask::choose(
                QStringLiteral("Select suburbs"), QStringLiteral("Suburb(s)"), QStringLiteral("mysuburbs.txt"), true),
            [](const A& a) { return prefixed("Suburbs - ", a.text); },
            [](C&, const A& a) {
                db::Select st = propertyList();
                QList<Clause> any;
                for (const QString& suburb : a.items)
                    any.append(suburbIs(QStringLiteral("P.SUBURB"), suburb));
                return narrow(st, anyOf(any));
            }},
        {0, 10, Ask::custom(askTitle),
            [](const A& a) -> QString {
                return QStringLiteral("Title - ") + a.items.value(0) + u'/' + a.items.value(1);
            },
            [](C&, const A& a) {
                db::Select st
                    = propertiesWith(QStringLiteral("T"), QStringLiteral("TITLE"), QStringLiteral("P.ID=T.ID"));
                narrow(st, like(QStringLiteral("T.VOL"), likeWhole(a.items.value(0))));
                return narrow(st, like(QStringLiteral("T.FOLIO"), likeWhole(a.items.value(1))));
            }},
        {0, 11,
            Ask::choose(QStringLiteral("Select property types"), QStringLiteral("Property type(s)"),
                QStringLiteral("Type.txt"), true),
            [](const A& a) { return prefixed("Types - ", a.text); },
            [](C&, const A& a) {
                db::Select st = propertyList();
                return narrow(st, rare(typeIsOneOf(a.items)));
            }},
    };
}

} // namespace

void addPropertiesPanel(PanelTable& table)
{
    PanelRules rules;
    rules.panel = panel::Properties;
    rules.list = ListKind::Properties;
    rules.emptyMessage = QStringLiteral("No properties could be found");
    rules.messageCaption = QStringLiteral("Properties");
    table.setStart(panel::Properties,
        [](MainContext& c, const Invocation&) { Tproperties::of(c).grid(ListKind::Properties)->removeTags(); });
    addFinds(table, rules, finds());
    table.add(panel::Properties, 1, 0, [](MainContext& c, const Invocation&) { contacts_diary::HomeOpen(c); });
}

} // namespace q::navigation
