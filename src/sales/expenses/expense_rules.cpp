#include "sales/expenses/expense_rules.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/storage.h"
#include "sales/management/management_figures.h"

#include <cstdlib>

namespace q::sales {

namespace {

const QString Expenditure = QStringLiteral("expenditure");

// n / d to a whole number, halves to the even neighbour (d > 0).
int64_t dividedHalfEven(int64_t n, int64_t d)
{
    int64_t q = n / d;
    int64_t r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q % 2) != 0))
        ++q;
    return q;
}

Money sum(const Value& a, const Value& b)
{
    return a.toMoney() + b.toMoney();
}

// A balance: red with its value when above zero, otherwise its absolute value plain.
SummaryCell balance(Money value)
{
    if (value.units() > 0)
        return {value, Tone::Red};
    return {Money::fromUnits(std::llabs(value.units())), Tone::Plain};
}

QDate dateOrNone(const Value& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

bool sameMonth(const QDate& a, int year, int month)
{
    return a.isValid() && a.year() == year && a.month() == month;
}

} // namespace

GstSplit splitGst(Money withGst)
{
    const Money cost = Money::fromUnits(dividedHalfEven(withGst.units() * 10, 11));
    return {cost, gstOf(cost)};
}

Money gstOf(Money cost)
{
    return Money::fromUnits(dividedHalfEven(cost.units(), 10));
}

ExpenseCosts addCostLeft(ExpenseCosts costs, bool calculateGst)
{
    if (calculateGst) {
        if (costs.ADDCOST.isNull()) {
            costs.SIMPLECOST = Value();
            costs.GST = Value();
        } else {
            const GstSplit split = splitGst(costs.ADDCOST.toMoney());
            costs.SIMPLECOST = split.cost;
            costs.GST = split.gst;
        }
    }
    costs.ADDREAL = costs.ADDCOST;
    return costs;
}

ExpenseCosts costLeft(ExpenseCosts costs, bool calculateGst)
{
    if (calculateGst)
        costs.GST = costs.SIMPLECOST.isNull() ? Value() : Value(gstOf(costs.SIMPLECOST.toMoney()));
    return gstLeft(costs);
}

ExpenseCosts gstLeft(ExpenseCosts costs)
{
    if (!costs.SIMPLECOST.isNull() || !costs.GST.isNull())
        costs.ADDCOST = sum(costs.SIMPLECOST, costs.GST);
    return costs;
}

ExpenseCosts itemCostTaken(ExpenseCosts costs, Money cost, bool calculateGst)
{
    costs.SIMPLECOST = cost;
    costs = costLeft(costs, calculateGst);
    if (costs.ADDREAL.isNull())
        costs.ADDREAL = costs.ADDCOST;
    return costs;
}

QString SummaryCell::text() const
{
    return value.format(QStringLiteral("$"), 2);
}

Summary SetSumProperty(const QList<ExpenseLine>& expenses)
{
    Money cost, contribution, actual, pledge;
    for (const ExpenseLine& e : expenses) {
        cost += e.ADDCOST;
        contribution += e.VENCON;
        actual += e.ADDREAL;
        pledge += e.PLEDGE;
    }
    const SummaryCell paid {contribution};
    return {{{SummaryCell {cost}, SummaryCell {actual}, SummaryCell {pledge}}, {paid, paid, paid},
        {balance(cost - contribution), balance(actual - contribution), balance(pledge - contribution)}}};
}

Summary SetSumRep(const QList<ExpenseLine>& expenses, const std::optional<MonthBudgets>& budget, const QDate& today)
{
    const auto [yearStart, yearEnd] = financialYear(today);
    const bool july = today.month() == 7;
    const QDate lastMonth = today.addMonths(-1);

    Money yearBudget, lastBudget, thisBudget;
    if (budget) {
        for (const Money& m : *budget)
            yearBudget += m;
        thisBudget = (*budget)[today.month() - 1];
        if (!july)
            lastBudget = (*budget)[lastMonth.month() - 1];
    }
    Money yearSpent, lastSpent, thisSpent;
    for (const ExpenseLine& e : expenses) {
        if (!e.published.isValid() || e.published < yearStart || e.published > yearEnd)
            continue;
        yearSpent += e.ADDCOST;
        if (sameMonth(e.published, today.year(), today.month()))
            thisSpent += e.ADDCOST;
        if (!july && sameMonth(e.published, lastMonth.year(), lastMonth.month()))
            lastSpent += e.ADDCOST;
    }
    const Money yearDifference = yearSpent - yearBudget;
    return {{{SummaryCell {yearSpent}, SummaryCell {lastSpent}, SummaryCell {thisSpent}},
        {SummaryCell {yearBudget}, SummaryCell {lastBudget}, SummaryCell {thisBudget}},
        {SummaryCell {Money::fromUnits(std::llabs(yearDifference.units())), Tone::Blue},
            balance(lastSpent - lastBudget), balance(thisSpent - thisBudget)}}};
}

QString expenseAddress(const ExpenseAddress& a, bool withSuburb)
{
    const QString unit = foundation::UnpadNumber(a.UNIT);
    QString text = unit.isEmpty() ? QString() : unit + u'/';
    text += foundation::UnpadNumber(a.NUMBER) + u' ' + a.STREET;
    if (!withSuburb)
        return text;
    return foundation::ProperCase(text + u' ' + a.SUBURB);
}

QString expenseCaption(const QString& subject)
{
    return QStringLiteral("Expenses for - ") + subject;
}

qint64 addExpense(db::Database& db, bool general, qint64 propertyOrRep)
{
    qint64 aid = 0;
    db.transact([&] {
        aid = mainwindow::FindPrimaryKey(db, Expenditure, QStringLiteral("AID")) + 1;
        mainwindow::insertRow(db, Expenditure,
            {{QStringLiteral("AID"), aid}, {general ? QStringLiteral("REPID") : QStringLiteral("ID"), propertyOrRep},
                {QStringLiteral("GENERAL"), general}, {QStringLiteral("COMPLEMENTARY"), false},
                {QStringLiteral("TBA"), false}});
    });
    return aid;
}

std::optional<QString> accountNumber(db::Database& db, const QString& accountName)
{
    if (accountName.isEmpty())
        return std::nullopt;
    db::Statement st = db.prepare(QStringLiteral(
        "SELECT ACCNO FROM %1 WHERE UPPER(ACCNAME) = UPPER(?) AND ACCNO IS NOT NULL ORDER BY rowid LIMIT 1")
                                      .arg(db.qualified("addacc")));
    st.bind(1, accountName);
    if (!st.step())
        return std::nullopt;
    return st.value(0, db::FieldType::String).toText();
}

void addAccount(db::Database& db, const QString& number, const QString& name)
{
    if (number.trimmed().isEmpty())
        throw Error(QStringLiteral("You MUST enter a number for this account"));
    if (number.size() > AccountNumberSize)
        throw Error(QStringLiteral("An account number may have at most %1 characters.").arg(AccountNumberSize));
    db.transact([&] {
        mainwindow::insertRow(
            db, QStringLiteral("addacc"), {{QStringLiteral("ACCNO"), number}, {QStringLiteral("ACCNAME"), name}});
    });
}

QStringList scheduleNames(db::Database& db)
{
    return db.texts(QStringLiteral("SELECT NAME FROM %1 WHERE NAME IS NOT NULL ORDER BY UPPER(NAME), rowid")
                        .arg(db.qualified("schedulenames")));
}

bool scheduleNameTaken(db::Database& db, const QString& name)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPER(NAME) = UPPER(?)")
                         .arg(db.qualified("schedulenames")),
                 {name})
               .toInteger()
        > 0;
}

namespace {

void addScheduleName(db::Database& db, const QString& name)
{
    const qint64 id = mainwindow::FindPrimaryKey(db, QStringLiteral("schedulenames"), QStringLiteral("SCHEDULEID")) + 1;
    mainwindow::insertRow(
        db, QStringLiteral("schedulenames"), {{QStringLiteral("SCHEDULEID"), id}, {QStringLiteral("NAME"), name}});
}

} // namespace

void addSchedule(db::Database& db, const QString& name)
{
    if (name.isEmpty())
        throw Error(QStringLiteral("Please enter schedule name"));
    db.transact([&] {
        mainwindow::insertRow(db, QStringLiteral("expensetypes"), {{QStringLiteral("NAME"), name}});
        addScheduleName(db, name);
    });
}

namespace {

// The rows of a statement that selects WEEK, CATEGORY, ITEM, COST and COMMENCE.
QList<ScheduleRow> scheduleRows(db::Statement& st)
{
    QList<ScheduleRow> rows;
    while (st.step())
        rows.append({st.value(0, db::FieldType::Integer), st.value(1, db::FieldType::Integer),
            st.value(2, db::FieldType::Integer), st.value(3, db::FieldType::Currency),
            dateOrNone(st.value(4, db::FieldType::Date))});
    return rows;
}

} // namespace

QList<ScheduleRow> scheduleTemplate(db::Database& db, const QString& name)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT WEEK, CATEGORY, ITEM, COST, COMMENCE FROM %1 WHERE NAME = ? "
                                                 "ORDER BY WEEK, rowid")
                                      .arg(db.qualified("expensetypes")));
    st.bind(1, name);
    return scheduleRows(st);
}

void copySchedule(db::Database& db, const QString& from, const QString& name, const QDate& today)
{
    if (name.isEmpty())
        throw Error(QStringLiteral("Please enter schedule name"));
    db.transact([&] {
        QList<ScheduleRow> rows = scheduleTemplate(db, from);
        if (!rows.isEmpty() && !rows.first().COMMENCE.isValid()) {
            const db::TableDef& t = *db.catalogue().find(QStringLiteral("expensetypes"));
            db.exec(QStringLiteral("UPDATE %1 SET COMMENCE = ? WHERE rowid = (SELECT rowid FROM %1 WHERE NAME = ? "
                                   "ORDER BY WEEK, rowid LIMIT 1)")
                        .arg(db.qualified(t)),
                {db::toStorage(*t.field(QStringLiteral("COMMENCE")), today), from});
            db.noteWrite(t, false);
            rows.first().COMMENCE = today;
        }
        for (const ScheduleRow& r : rows)
            mainwindow::insertRow(db, QStringLiteral("expensetypes"),
                {{QStringLiteral("NAME"), name}, {QStringLiteral("WEEK"), r.WEEK},
                    {QStringLiteral("CATEGORY"), r.CATEGORY}, {QStringLiteral("ITEM"), r.ITEM},
                    {QStringLiteral("COST"), r.COST},
                    {QStringLiteral("COMMENCE"), r.COMMENCE.isValid() ? Value(r.COMMENCE) : Value()}});
        addScheduleName(db, name);
    });
}

QDate scheduleDay(const QDate& start, const Value& week)
{
    return start.addDays(7 * week.toInteger());
}

QList<ScheduleRow> appliedSchedule(db::Database& db, qint64 propertyId)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT E.WEEK, E.CATEGORY, E.ITEM, E.COST, E.COMMENCE FROM %1 E "
                                                 "WHERE E.ID = ? ORDER BY E.WEEK, E.rowid")
                                      .arg(db.qualified("expenseschedule")));
    st.bind(1, propertyId);
    return scheduleRows(st);
}

QList<qint64> applySchedule(
    db::Database& db, qint64 propertyId, const QList<ScheduleRow>& rows, const QDate& start, const QDate& today)
{
    QList<qint64> added;
    const db::TableDef& expenses = *db.catalogue().find(Expenditure);
    const db::TableDef& applied = *db.catalogue().find(QStringLiteral("expenseschedule"));
    db.transact([&] {
        const QList<ScheduleRow> old = appliedSchedule(db, propertyId);
        if (!old.isEmpty()) {
            const QDate oldStart = old.first().COMMENCE;
            for (const ScheduleRow& r : old) {
                if (!oldStart.isValid() || scheduleDay(start, r.WEEK) <= today)
                    continue;
                // The property's own expenses: whatever list the window shows, a general expense is never one.
                db.exec(QStringLiteral(
                            "DELETE FROM %1 WHERE ID = ? AND NOT COALESCE(GENERAL, 0) AND ITEM IS ? AND CATEGORY IS ? "
                            "AND \"DATE PUBLISHED\" = ?")
                            .arg(db.qualified(expenses)),
                    {propertyId, r.ITEM, r.CATEGORY,
                        db::toStorage(
                            *expenses.field(QStringLiteral("DATE PUBLISHED")), scheduleDay(oldStart, r.WEEK))});
            }
            db.exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(db.qualified(applied)), {propertyId});
            db.noteWrite(expenses, true);
            db.noteWrite(applied, true);
        }
        qint64 aid = mainwindow::FindPrimaryKey(db, Expenditure, QStringLiteral("AID"));
        for (const ScheduleRow& r : rows) {
            mainwindow::insertRow(db, Expenditure,
                {{QStringLiteral("AID"), ++aid}, {QStringLiteral("ID"), propertyId},
                    {QStringLiteral("ADDCOST"), r.COST}, {QStringLiteral("DATE PUBLISHED"), scheduleDay(start, r.WEEK)},
                    {QStringLiteral("CATEGORY"), r.CATEGORY}, {QStringLiteral("ITEM"), r.ITEM},
                    {QStringLiteral("GENERAL"), false}, {QStringLiteral("COMPLEMENTARY"), false},
                    {QStringLiteral("TBA"), false}});
            mainwindow::insertRow(db, QStringLiteral("expenseschedule"),
                {{QStringLiteral("ID"), propertyId}, {QStringLiteral("WEEK"), r.WEEK},
                    {QStringLiteral("CATEGORY"), r.CATEGORY}, {QStringLiteral("ITEM"), r.ITEM},
                    {QStringLiteral("COST"), r.COST}, {QStringLiteral("COMMENCE"), start}});
            added.append(aid);
        }
    });
    return added;
}

} // namespace q::sales
