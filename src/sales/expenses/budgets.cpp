#include "sales/expenses/budgets.h"

#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/table.h"

#include <QLocale>

namespace q::sales {

QString budgetField(int month)
{
    static const char* const fields[]
        = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    Q_ASSERT(month >= 1 && month <= 12);
    return QString::fromLatin1(fields[month - 1]);
}

int financialYearStart(const QDate& day)
{
    return day.month() >= 7 ? day.year() : day.year() - 1;
}

QString analysisMonthName(int month)
{
    // The spelling the analysis has always titled February with.
    if (month == 2)
        return QStringLiteral("Febuary");
    return QLocale(QLocale::English).monthName(month);
}

QList<BudgetMonth> budgetMonths(const QDate& today)
{
    const QLocale english(QLocale::English);
    const int start = financialYearStart(today);
    QList<BudgetMonth> out;
    for (int k = 0; k < 12; ++k) {
        const int month = (6 + k) % 12 + 1;
        const int year = month >= 7 ? start : start + 1;
        out.append({month, budgetField(month), english.monthName(month) + u' ' + QString::number(year),
            analysisMonthName(month)});
    }
    return out;
}

Value monthBudget(const db::DataSet& row, int month)
{
    return row.value(budgetField(month));
}

q::Money annualBudget(const db::DataSet& row)
{
    q::Money sum;
    for (int month = 1; month <= 12; ++month)
        if (const Value v = monthBudget(row, month); !v.isNull())
            sum += v.toMoney();
    return sum;
}

bool ensureBudgetRow(db::Database& db, qint64 repId, int branch)
{
    bool made = false;
    // Looked for and made in one transaction, so that two workstations never both add the row.
    db.transact([&] {
        db::Table budget(db, QStringLiteral("budget"));
        budget.setIndex(QStringLiteral("REPINDEX"));
        budget.setRange({repId}, {repId});
        budget.open();
        if (!budget.isEmpty())
            return;
        budget.append();
        budget.setValue(QStringLiteral("REPID"), repId);
        budget.setValue(QStringLiteral("AGENTID"), branch);
        budget.post();
        made = true;
    });
    return made;
}

} // namespace q::sales
