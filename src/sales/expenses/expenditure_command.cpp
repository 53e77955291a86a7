// `Expenditure`: the Expenses drop-down of the main window opens the expenses window over its entry's properties.
#include "foundation/period_dialog.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "platform/ui/prompts.h"
#include "sales/contract/contract_commands.h"
#include "sales/expenses/expense_window.h"

namespace q::sales {

void Expenditure(mainwindow::MainContext& c, int tag)
{
    ExpenseChoice choice = ExpenseChoice::ThisProperty;
    switch (tag) {
    case 0:
        choice = ExpenseChoice::OurListingsWithVendorContribution;
        break;
    case 1:
        choice = ExpenseChoice::OurListings;
        break;
    case 4:
        choice = ExpenseChoice::SoldButUnsettled;
        break;
    default:
        break;
    }
    QDate from, to;
    if (choice == ExpenseChoice::SoldButUnsettled) {
        // The period asked becomes the report period, as the statement commands set it, cancelled or not.
        foundation::Tperioddlg dlg(c.window);
        dlg.setPrompt(QStringLiteral("Select the period of time in which properties were sold"));
        ui::prompts().exec(&dlg);
        c.period = {QDateTime(dlg.startDate(), QTime(0, 0)), QDateTime(dlg.endDate(), QTime(0, 0))};
        if (!dlg.ok())
            return;
        from = dlg.startDate();
        to = dlg.endDate();
    }
    const qint64 propertyId = c.data.propertyTable.isOpen() && !c.data.propertyTable.isEmpty()
        ? c.data.propertyTable.value(QStringLiteral("ID")).toInteger()
        : 0;
    const ExpenseProperties chosen = expenseProperties(choice, propertyId, Value(c.session.CurrentBranch), from, to);
    TAdds window(c, chosen.statement, c.window);
    if (!window.hasProperties()) {
        ui::inform(c.window, chosen.noneMessage);
        return;
    }
    window.resize(1240, 720);
    mainwindow::centreOver(&window, c.window);
    ui::prompts().exec(&window);
}

void installExpenses(mainwindow::MainContext& c)
{
    c.commands.connectHandler(
        QStringLiteral("Expenditure"), [&c](const mainwindow::Invocation& i) { Expenditure(c, i.tag); });
}

} // namespace q::sales
