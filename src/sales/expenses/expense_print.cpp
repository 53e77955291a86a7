#include "sales/expenses/expense_print.h"

#include "documents/report_preview.h"
#include "documents/reports/report_input.h"
#include "foundation/dialogs/choice_dialog.h"
#include "foundation/period_dialog.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"
#include "sales/expenses/expense_rules.h"
#include "sales/expenses/expense_status.h"

#include <QSet>

#include <array>

namespace q::sales {

ExpenseStatement expenseStatement(int tag)
{
    static const std::array<ExpenseStatement, 13> forms {TAddStatReport1Dlg, TAddStatReportDlg, TAddRepReport1Dlg,
        TAddRepReportDlg, TaddAccReportDlg, TaddallReportDlg, TAddStatReport2Dlg, TAddStatReport3Dlg, TaddAccReport2Dlg,
        TaddAccReport3Dlg, TaddAccReport4Dlg, TGeneralAccReportDlg, TExpenseStatusReportDlg};
    return tag >= 0 && tag < int(forms.size()) ? forms[size_t(tag)] : nullptr;
}

bool choosesAccount(int tag)
{
    return tag == 9 || tag == 10;
}

const QStringList& statementPeriodPrompt()
{
    static const QStringList lines {QStringLiteral("Select the period of time over which to print the"),
        QStringLiteral("statement for this account by choosing the date"),
        QStringLiteral("to Begin from and then the date to End on"), QString(),
        QStringLiteral("All ads created between and including these"),
        QStringLiteral("dates will be incorpertated into the reports")};
    return lines;
}

namespace {

// The choice window over the account names; the chosen text, or nothing when it was not closed with OK.
std::optional<QString> chooseAccount(mainwindow::MainContext& c)
{
    foundation::TChoiceDlg dlg(mainwindow::textFilesFolder(c), c.window);
    dlg.setWindowTitle(QStringLiteral("Select an account"));
    dlg.setLabel(QStringLiteral("Accounts"));
    dlg.setEntries(c.session.data->texts(
        QStringLiteral("SELECT ACCNAME FROM addacc WHERE ACCNAME IS NOT NULL ORDER BY ACCNAME COLLATE NOCASE, rowid")));
    if (ui::prompts().exec(&dlg) != QDialog::Accepted)
        return std::nullopt;
    return dlg.ChoiceList();
}

} // namespace

void statmentClick(mainwindow::MainContext& c, const ExpenseView& view, int tag)
{
    const ExpenseStatement form = expenseStatement(tag);
    if (!form)
        return;
    db::Database& db = *c.session.data;
    StatementInput in;
    if (choosesAccount(tag)) {
        const std::optional<QString> chosen = chooseAccount(c);
        const std::optional<QString> accno = chosen ? accountNumber(db, *chosen) : std::nullopt;
        if (!accno)
            return;
        in.SelectedAccountNo = *accno;
    }
    foundation::Tperioddlg dlg(c.window);
    dlg.setPrompt(statementPeriodPrompt().join(u'\n'));
    ui::prompts().exec(&dlg);
    c.period = {QDateTime(dlg.startDate(), QTime(0, 0)), QDateTime(dlg.endDate(), QTime(0, 0))};
    if (!dlg.ok())
        return;
    in.report = documents::reportInput(c, {});
    in.ReportFrom = dlg.startDate();
    in.ReportTo = dlg.endDate();
    in.thisProperty = view.currentProperty;
    documents::previewReport(c, form(in));
}

QList<qint64> expensePropertyKeys(db::Database& db, const ExpenseView& view)
{
    QList<qint64> keys;
    if (view.properties.fromText().isEmpty())
        return keys;
    db::Select ids = view.properties;
    ids.columns(QStringLiteral("P.ID"));
    db::Statement st = db.prepare(ids);
    QSet<qint64> seen;
    while (st.step()) {
        if (st.isNull(0))
            continue;
        const qint64 id = st.integer(0);
        if (!seen.contains(id)) {
            seen.insert(id);
            keys.append(id);
        }
    }
    return keys;
}

void expenditureStatusReport(mainwindow::MainContext& c, const ExpenseView& view)
{
    documents::ReportInput in;
    {
        ui::BusyCursor busy;
        in = documents::reportInput(c, expensePropertyKeys(*c.session.data, view));
    }
    documents::previewReport(c, TAddStatusReportDlg(in));
}

} // namespace q::sales
