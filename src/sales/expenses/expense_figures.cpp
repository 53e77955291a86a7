#include "sales/expenses/expense_figures.h"

#include "platform/db/database.h"

namespace q::sales {

namespace {

// An amount that a statement shows: not null and not 0.
std::optional<Money> shownAmount(const Value& amount)
{
    if (amount.isNull() || amount.toMoney().isZero())
        return std::nullopt;
    return amount.toMoney();
}

} // namespace

StatementAmounts statementAmounts(
    const Value& ADDCOST, bool COMPLEMENTARY, bool TBA, const Value& VENCON, const Value& PLEDGE, const Value& ADDREAL)
{
    StatementAmounts a;
    if (const std::optional<Money> cost = shownAmount(ADDCOST)) {
        if (COMPLEMENTARY) {
            a.complementary = cost;
        } else {
            a.cost = cost;
            a.actual = shownAmount(ADDREAL);
        }
    }
    a.tba = TBA;
    a.contribution = shownAmount(VENCON);
    a.pledge = shownAmount(PLEDGE);
    return a;
}

void StatementTotals::add(const StatementAmounts& a)
{
    cost += a.cost.value_or(Money());
    complementary += a.complementary.value_or(Money());
    contribution += a.contribution.value_or(Money());
    pledge += a.pledge.value_or(Money());
    actual += a.actual.value_or(Money());
}

QString statementMoney(Money amount)
{
    return amount.format(QStringLiteral("$"), 2);
}

QString balanceText(Money balance)
{
    const QString text = statementMoney(balance);
    return balance > Money() ? u'(' + text + u')' : text;
}

QString totalCostText(Money total)
{
    return total < Money() ? u'(' + statementMoney(-total) + u')' : statementMoney(total);
}

Money periodBudget(const MonthlyBudget& budget, const QDate& ReportFrom, const QDate& ReportTo)
{
    if (!ReportFrom.isValid() || !ReportTo.isValid())
        return {};
    const int first = ReportFrom.year() * 12 + ReportFrom.month() - 1;
    const int last = ReportTo.year() * 12 + ReportTo.month() - 1;
    Money sum;
    for (int month = first; month <= last; ++month)
        sum += budget[size_t(month % 12)];
    return sum;
}

QHash<qint64, MonthlyBudget> budgetRows(db::Database& db)
{
    QString columns;
    for (const char* month : budgetMonthFields)
        columns += QString::fromLatin1(month) + QStringLiteral(", ");
    db::Statement st
        = db.prepare(QStringLiteral("SELECT %1REPID FROM budget WHERE REPID IS NOT NULL ORDER BY rowid").arg(columns));
    QHash<qint64, MonthlyBudget> rows;
    while (st.step()) {
        const qint64 rep = st.integer(12);
        if (rows.contains(rep))
            continue;
        MonthlyBudget months;
        for (int m = 0; m < 12; ++m)
            months[size_t(m)] = st.value(m).toMoney();
        rows.insert(rep, months);
    }
    return rows;
}

QHash<qint64, Money> branchBudgets(
    db::Database& db, const Value& CurrentBranch, const QDate& ReportFrom, const QDate& ReportTo)
{
    const QHash<qint64, MonthlyBudget> rows = budgetRows(db);
    QHash<qint64, Money> budgets;
    db::Statement st
        = db.prepare(QStringLiteral("SELECT REPID FROM reps WHERE AGENTID = ? AND REPID IS NOT NULL ORDER BY rowid"));
    st.bind(1, CurrentBranch);
    while (st.step()) {
        const qint64 rep = st.integer(0);
        const auto row = rows.constFind(rep);
        budgets.insert(rep, row == rows.constEnd() ? Money() : periodBudget(*row, ReportFrom, ReportTo));
    }
    return budgets;
}

std::optional<Money> PropertyStatus::credit() const
{
    return balance() >= Money() ? std::optional<Money>(balance()) : std::nullopt;
}

std::optional<Money> PropertyStatus::debit() const
{
    return balance() < Money() ? std::optional<Money>(-balance()) : std::nullopt;
}

Money RepresentativeStatus::debits() const
{
    Money sum;
    for (const PropertyStatus& p : properties)
        sum += p.debit().value_or(Money());
    return sum;
}

QList<RepresentativeStatus> representativeStatus(
    db::Database& db, const Value& CurrentBranch, const QDate& ReportFrom, const QDate& ReportTo)
{
    const QHash<qint64, Money> budgets = branchBudgets(db, CurrentBranch, ReportFrom, ReportTo);
    db::Statement st = db.prepare(QStringLiteral(
        "SELECT REPID, ID, ADDCOST, VENCON FROM expenditure WHERE \"DATE PUBLISHED\" >= ? AND \"DATE PUBLISHED\" <= ? "
        "ORDER BY REPID, ID, \"DATE PUBLISHED\", rowid"));
    st.bind(1, ReportFrom).bind(2, ReportTo);
    QList<RepresentativeStatus> reps;
    while (st.step()) {
        const Value rep = st.value(0);
        const Value id = st.value(1);
        if (reps.isEmpty() || !(reps.last().repId == rep)) {
            RepresentativeStatus r;
            r.repId = rep;
            r.budget = rep.isNull() ? Money() : budgets.value(rep.toInteger());
            reps.append(r);
        }
        QList<PropertyStatus>& properties = reps.last().properties;
        if (properties.isEmpty() || !(properties.last().id == id))
            properties.append(PropertyStatus {id, {}, {}});
        properties.last().cost += st.value(2).toMoney();
        properties.last().contribution += st.value(3).toMoney();
    }
    return reps;
}

QHash<qint64, ExpenditureStatus> expenditureStatus(db::Database& db, const QList<qint64>& propertyIds)
{
    QHash<qint64, ExpenditureStatus> status;
    if (propertyIds.isEmpty())
        return status;
    // The keys go in as one bound text, read back by json_each: any number of them, one statement.
    QStringList keys;
    for (qint64 id : propertyIds)
        keys.append(QString::number(id));
    db::Statement st = db.prepare(QStringLiteral(
        "SELECT E.ID, E.ADDCOST, E.VENCON FROM expenditure E WHERE E.ID IN (SELECT value FROM json_each(?)) "
        "AND NOT COALESCE(E.GENERAL, 0)"));
    st.bind(1, QString(u'[' + keys.join(u',') + u']'));
    while (st.step()) {
        ExpenditureStatus& s = status[st.integer(0)];
        s.cost += st.value(1).toMoney();
        s.contribution += st.value(2).toMoney();
    }
    return status;
}

} // namespace q::sales
