#include "navigation/finds/find.h"

#include "contacts_diary/plans/plan_choosers.h"
#include "foundation/text/strings.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "platform/ui/prompts.h"

namespace q::navigation {

using mainwindow::Tproperties;

Ask Ask::text(QString caption, QString prompt)
{
    Ask a;
    a.kind = Kind::Text;
    a.caption = std::move(caption);
    a.prompt = std::move(prompt);
    return a;
}

Ask Ask::choose(QString caption, QString label, QString pickListFile, bool multiChoice)
{
    Ask a;
    a.kind = Kind::Choice;
    a.whenEmpty = WhenEmpty::Cancel;
    a.choice = {std::move(caption), std::move(label), std::move(pickListFile), multiChoice};
    return a;
}

Ask Ask::plan()
{
    Ask a;
    a.kind = Kind::Plan;
    a.whenEmpty = WhenEmpty::Cancel;
    return a;
}

Ask Ask::period(QString explanation)
{
    Ask a;
    a.kind = Kind::Period;
    a.prompt = std::move(explanation);
    return a;
}

Ask Ask::address(WhenEmpty whenEmpty)
{
    Ask a;
    a.kind = Kind::Address;
    a.whenEmpty = whenEmpty;
    return a;
}

Ask Ask::custom(std::function<std::optional<Answer>(MainContext&)> window)
{
    Ask a;
    a.kind = Kind::Other;
    a.other = std::move(window);
    return a;
}

std::optional<QString> askAddress(MainContext& c)
{
    const QString caption = QStringLiteral("Address");
    const QString prompt = QStringLiteral("Enter street number and name");
    std::optional<QString> entry = ui::prompts().inputText(c.window, caption, prompt);
    if (!entry)
        return std::nullopt;
    if (!entry->contains(u' ')) {
        ui::showError(c.window, QStringLiteral("You must enter a space between the number and name"));
        entry = ui::prompts().inputText(c.window, caption, prompt);
    }
    return entry.value_or(QString());
}

std::optional<Answer> ask(MainContext& c, const Ask& a)
{
    Answer answer;
    switch (a.kind) {
    case Ask::Kind::Nothing:
        return answer;
    case Ask::Kind::Text: {
        const std::optional<QString> text = ui::prompts().inputText(c.window, a.caption, a.prompt);
        if (!text)
            return std::nullopt;
        answer.text = *text;
        break;
    }
    case Ask::Kind::Choice: {
        const std::optional<QString> chosen = foundation::askChoice(c.window, mainwindow::textFilesFolder(c), a.choice);
        if (!chosen)
            return std::nullopt;
        answer.items = foundation::SplitCommaList(*chosen);
        // An entry of blanks alone would match everything: a choice of nothing but such entries is no choice.
        answer.items.removeIf([](const QString& item) { return item.trimmed().isEmpty(); });
        if (!answer.items.isEmpty())
            answer.text = *chosen;
        break;
    }
    case Ask::Kind::Plan:
        answer.text = contacts_diary::chooseClientPlan(c);
        break;
    case Ask::Kind::Period: {
        const std::optional<foundation::Period> period = foundation::askPeriod(c.window, a.prompt);
        if (!period)
            return std::nullopt;
        answer.period = *period;
        return answer;
    }
    case Ask::Kind::Address: {
        const std::optional<QString> entry = askAddress(c);
        if (!entry)
            return std::nullopt;
        answer.text = *entry;
        answer.address = mainwindow::splitEnteredAddress(*entry);
        break;
    }
    case Ask::Kind::Other:
        return a.other(c);
    }
    if (answer.text.isEmpty() && a.whenEmpty == Ask::WhenEmpty::Cancel)
        return std::nullopt;
    return answer;
}

void closeSearchWindow(MainContext& c)
{
    Tproperties& w = Tproperties::of(c);
    if (QWidget* search = w.searchWindow()) {
        c.commands.action(QStringLiteral("TBback"))->setEnabled(false);
        delete search;
    }
}

namespace {

void then(MainContext& c, const PanelRules& rules, PanelRules::Then what)
{
    Tproperties& w = Tproperties::of(c);
    switch (what) {
    case PanelRules::Then::MessagePanel:
        w.showMessagePanel(rules.messageCaption, QStringLiteral("Select a search ......."));
        break;
    case PanelRules::Then::DefaultList:
        if (rules.beforeFill)
            rules.beforeFill(c);
        if (rules.defaultList)
            rules.defaultList(c);
        break;
    case PanelRules::Then::Stay:
        break;
    }
}

// The end of a find that left its list empty and current.
void endEmpty(MainContext& c, const PanelRules& rules, const QString& message)
{
    const bool panelFirst = rules.afterEmpty == PanelRules::Then::MessagePanel && !rules.messageBeforePanel;
    if (panelFirst)
        then(c, rules, rules.afterEmpty);
    ui::inform(c.window, message);
    if (!panelFirst)
        then(c, rules, rules.afterEmpty);
}

} // namespace

void showNothingFound(MainContext& c, const PanelRules& rules, const QString& message)
{
    c.lists.showNothing(rules.list);
    endEmpty(c, rules, message.isEmpty() ? rules.emptyMessage : message);
}

int runFind(MainContext& c, const PanelRules& rules, const Find& find)
{
    const std::optional<Answer> answer = ask(c, find.ask);
    if (!answer) {
        then(c, rules, rules.afterCancel);
        return 0;
    }
    const QString caption = find.caption ? find.caption(*answer) : QString();
    QString message = find.emptyMessage.isEmpty() ? rules.emptyMessage : find.emptyMessage;
    if (find.emptyMessage.isEmpty() && rules.emptyNamesCaption)
        message = caption + QStringLiteral(" NOT found");
    if (answer->text.isEmpty() && find.ask.whenEmpty == Ask::WhenEmpty::NothingFound) {
        showNothingFound(c, rules, message);
        return 0;
    }
    if (rules.beforeFill)
        rules.beforeFill(c);
    const QString suffix = rules.captionSuffix && !find.setsPeriod ? rules.captionSuffix(c) : QString();
    mainwindow::ListFill fill {rules.list, find.statement(c, *answer), caption + suffix};
    fill.columns = rules.columns;
    fill.keepSort = rules.keepSort;
    const int rows = c.lists.show(fill);
    if (rows > 0) {
        Tproperties::of(c).bringListToFront(rules.list);
        return rows;
    }
    // The list stays empty and current behind the message panel or the default list.
    endEmpty(c, rules, message);
    return 0;
}

void addFinds(PanelTable& table, const PanelRules& rules, const QList<Find>& finds, const char* file, int line)
{
    for (const Find& f : finds)
        table.add(
            rules.panel, f.section, f.item, [rules, f](MainContext& c, const Invocation&) { runFind(c, rules, f); },
            file, line);
}

} // namespace q::navigation
