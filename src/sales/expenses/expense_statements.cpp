#include "sales/expenses/expense_statements.h"

#include "documents/reports/report_rules.h"
#include "platform/db/database.h"
#include "sales/expenses/expense_figures.h"
#include "sales/expenses/expense_rows.h"

namespace q::sales {

using namespace q::report;

namespace {

const QString Day = documents::ReportDay;

Value moneyValue(const std::optional<Money>& amount)
{
    return amount ? Value(*amount) : Value();
}

// An amount column of the statements: what each expense shows there, in the statements' money format.
Column amountColumn(const QString& caption, Mm width, std::optional<Money> StatementAmounts::*amount)
{
    return column(caption, width, [amount](const Row& row) {
        return moneyValue(expenseAmounts(row).*amount);
    }).format([](const Value& v) {
          return statementMoney(v.toMoney());
      }).right();
}

// The cost column of the statements: "TBA" for an expense whose cost is to be advised.
Column costColumn(Mm width)
{
    return column(QStringLiteral("Cost"), width, [](const Row& row) {
        const StatementAmounts a = expenseAmounts(row);
        return a.tba ? Value(QStringLiteral("TBA")) : moneyValue(a.cost);
    }).format([](const Value& v) {
          return v.toText() == u"TBA" ? v.toText() : statementMoney(v.toMoney());
      }).right();
}

// The mailing name and address of the property's owner, and the own branch's agency row.
struct Branch {
    QString COMPCODE, AGENT, ADDRESS, SUBURB;
};
Branch branchAgency(db::Database& db, int CurrentBranch)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT COMPCODE, AGENT, ADDRESS, SUBURB FROM agents WHERE AGENTID = ? ORDER BY rowid LIMIT 1"));
    st.bind(1, CurrentBranch);
    if (!st.step())
        return {};
    return {st.value(0).toText(), st.value(1).toText(), st.value(2).toText(), st.value(3).toText()};
}

// ---- The property statements -------------------------------------------------------------------------------

struct PropertyForm {
    bool allProperties = false; // else the expense window's current property
    bool actualCosts = false;
};

Report propertyStatement(const StatementInput& in, const PropertyForm& form)
{
    db::Database& db = *in.report.db;
    const Branch branch = branchAgency(db, in.report.CurrentBranch);
    // The page's 277 mm: the text columns give way to the actual costs.
    const Mm category = form.actualCosts ? 28_mm : 32_mm;
    const Mm item = form.actualCosts ? 34_mm : 47_mm;
    const Mm account = form.actualCosts ? 33_mm : 42_mm;
    const Mm amount = 26_mm;
    const Mm label = 22_mm + category + item + account + 24_mm; // the five columns before the amounts

    QList<Column> columns {column(QStringLiteral("Date"), 22_mm, QStringLiteral("DATE PUBLISHED")).date(Day),
        column(QStringLiteral("Category"), category, QStringLiteral("CATEGORYNAME")).grows(),
        column(QStringLiteral("Item"), item, QStringLiteral("ITEMNAME")).grows(),
        column(QStringLiteral("Account"), account, QStringLiteral("ACCNAME")).grows(),
        column(QStringLiteral("Ref Number"), 24_mm, QStringLiteral("ADNO")).grows(),
        amountColumn(QStringLiteral("Contribution"), amount, &StatementAmounts::contribution)
            .under(QStringLiteral("Vendor")),
        amountColumn(QStringLiteral("Pledge"), amount, &StatementAmounts::pledge).under(QStringLiteral("Vendor")),
        costColumn(amount)};
    if (form.actualCosts)
        columns.append(amountColumn(QStringLiteral("Actual"), amount, &StatementAmounts::actual));
    columns.append(amountColumn(QStringLiteral("Complementary"), 32_mm, &StatementAmounts::complementary));

    Report r(QStringLiteral("Tax invoice"), landscape, columns);
    ExpenseRows rows(
        QStringLiteral("A.\"DATE PUBLISHED\" >= ? AND A.\"DATE PUBLISHED\" <= ?"), {in.ReportFrom, in.ReportTo});
    // A general expense belongs to no property: it would head a tax invoice addressed to no one.
    if (form.allProperties)
        rows.where(QStringLiteral("A.ID IS NOT NULL"));
    else
        rows.where(QStringLiteral("A.ID = ?"), {in.thisProperty});
    r.rows(rows.withOwner().orderBy(QStringLiteral("A.ID, A.\"DATE PUBLISHED\"")).read(db));
    addStatementTotals(r);

    const bool withSuburb = form.allProperties && !form.actualCosts;
    const auto address = [withSuburb](const Row& row) {
        QString line = documents::displayAddress(row).trimmed();
        if (withSuburb)
            line += QStringLiteral(", ") + row.text(QStringLiteral("SUBURB"));
        return Value(line.toUpper());
    };
    const QString period = in.ReportFrom.toString(Day) + QStringLiteral(" To ") + in.ReportTo.toString(Day);
    r.titleBand(Band {}).pageHeader(
        Band {Line {picture(in.report.agency.LOGO4, 45_mm, 22_mm),
                  block(Band {Line {text(branch.AGENT).bold().size(12)}, Line {text(branch.ADDRESS)},
                            Line {text(branch.SUBURB)},
                            Line {text(QStringLiteral("ABN")).width(12_mm), text(branch.COMPCODE)}})
                      .width(120_mm),
                  block(Band {Line {text(QStringLiteral("TAX INVOICE")).size(18).bold().right()},
                      Line {text(in.report.today.toString(Day)).right()}})},
            Line {text(QStringLiteral("Statement for:")).width(32_mm), value(address).bold().grows()}.spaceAbove(5_mm),
            Line {text(QStringLiteral("Period:")).width(32_mm), text(period)},
            Line {space(32_mm), field(QStringLiteral("MAILNAMES")).grows()}.spaceAbove(3_mm),
            Line {space(32_mm), field(QStringLiteral("MAILADDRESS")).grows()},
            Line {space(32_mm), field(QStringLiteral("MAILSUBURB")).grows()}}
            .spaceBelow(5_mm));

    // The footer's lines under the amount columns, in their order: contribution, pledge, cost, [actual,]
    // complementary.
    using Amount = std::function<QString(const StatementTotals&)>;
    const auto footerLine = [&](const QString& caption, QList<Amount> amounts) {
        QList<Cell> cells {text(caption).bold().width(label)};
        const qsizetype complementary = form.actualCosts ? 4 : 3;
        for (qsizetype i = 0; i < amounts.size(); ++i) {
            const Amount& a = amounts[i];
            const Mm width = i == complementary ? 32_mm : amount;
            cells.append(a ? value([a](const Row& row) { return Value(a(statementTotals(row))); }).right().width(width)
                           : space(width));
        }
        return Line(cells);
    };
    const Amount none;
    const Amount contribution = [](const StatementTotals& t) { return statementMoney(t.contribution); };
    QList<Amount> total {contribution, [](const StatementTotals& t) { return statementMoney(t.pledge); },
        [](const StatementTotals& t) { return statementMoney(t.cost); }};
    QList<Amount> less {none, contribution, contribution};
    QList<Amount> balance {none, [](const StatementTotals& t) { return balanceText(t.pledgeBalance()); },
        [](const StatementTotals& t) { return balanceText(t.costBalance()); }};
    QList<Amount> toDate {none, none, [](const StatementTotals& t) { return totalCostText(t.totalCost()); }};
    if (form.actualCosts) {
        total.append([](const StatementTotals& t) { return statementMoney(t.actual); });
        less.append(contribution);
        balance.append([](const StatementTotals& t) { return balanceText(t.actualBalance()); });
        toDate.append([](const StatementTotals& t) { return totalCostText(t.totalActual()); });
    }
    balance.append([](const StatementTotals& t) { return statementMoney(t.complementary); });
    r.group(Group(QStringLiteral("ID"))
                .newPage()
                .footer(Band {footerLine(QStringLiteral("Total"), total).ruleAbove().spaceAbove(2_mm),
                    footerLine(QStringLiteral("Less vendor contribution"), less),
                    footerLine(QStringLiteral("Balance"), balance).ruleAbove(),
                    footerLine(QStringLiteral("Total cost to date"), toDate).spaceAbove(2_mm)}))
        .pageFooter(Band {text(in.report.today.toString(Day))}.ruleAbove())
        .printedWhenEmpty();
    return r;
}

// ---- The representatives' expenditure ----------------------------------------------------------------------

// The cost of the representative and advertising lists: "TBA" for a cost of 0 (or none), whatever the TBA mark.
Value costOrTba(const Row& row)
{
    const Money cost = row.money(QStringLiteral("ADDCOST"));
    return cost.isZero() ? Value(QStringLiteral("TBA")) : Value(cost);
}

QString costText(const Value& v)
{
    return v.toText() == u"TBA" ? v.toText() : formatFloat(QStringLiteral("#0.00"), v.toMoney().toDouble());
}

Report representativeExpenditure(const StatementInput& in, bool perProperty)
{
    db::Database& db = *in.report.db;
    const Mm costWidth = 20_mm;
    // The widths of the columns before "Cost".
    const Mm beforeCost = perProperty ? 52_mm + 42_mm + 24_mm + 22_mm : 70_mm + 54_mm + 24_mm + 22_mm;
    QList<Column> columns {column(QStringLiteral("Address"), perProperty ? 52_mm : 70_mm,
                               [](const Row& row) { return Value(documents::displayAddress(row).trimmed()); })
                               .grows(),
        column(QStringLiteral("Item"), perProperty ? 42_mm : 54_mm, QStringLiteral("ITEMNAME")).grows(),
        column(QStringLiteral("Ref Number"), 24_mm, QStringLiteral("ADNO")).grows(),
        column(QStringLiteral("Date"), 22_mm, QStringLiteral("DATE PUBLISHED")).date(Day),
        column(QStringLiteral("Cost"), costWidth, costOrTba).format(costText).right()};
    if (perProperty)
        columns.append(column(QStringLiteral("Cost / property"), 30_mm,
            [](const Row& row) { return Value(row.sum(QStringLiteral("running"))); })
                           .mask(QStringLiteral("#0.00"))
                           .right()
                           .under(QStringLiteral("Cummulative")));

    Report r(QStringLiteral("Statement of advertising expense"), portrait, columns);
    r.rows(ExpenseRows(
               QStringLiteral("A.\"DATE PUBLISHED\" >= ? AND A.\"DATE PUBLISHED\" <= ?"), {in.ReportFrom, in.ReportTo})
               .orderBy(QStringLiteral("A.REPID, A.ID"))
               .read(db))
        .total(QStringLiteral("cost"), [](const Row& row) { return Value(row.money(QStringLiteral("ADDCOST"))); })
        .titleBand(Band {})
        .pageHeader(
            Band {text(QStringLiteral("Statement of advertising expense for the period")).bold().size(12).width(130_mm),
                text(in.ReportFrom.toString(Day) + QStringLiteral(" To ") + in.ReportTo.toString(Day)).right()}
                .spaceBelow(3_mm))
        .group(Group(QStringLiteral("REPID"))
                   .newPage()
                   .header(Band {field(QStringLiteral("REP")).bold().size(11)}.spaceBelow(2_mm))
                   // The total ends where the "Cost" column ends, also when the running cost follows it.
                   .footer(Band {
                       text(perProperty ? QStringLiteral("Total this period") : QStringLiteral("Total this statement"))
                           .bold()
                           .width(beforeCost - 20_mm),
                       value([](const Row& row) { return Value(row.sum(QStringLiteral("cost"))); })
                           .mask(QStringLiteral("#0.00"))
                           .bold()
                           .right()
                           .width(20_mm + costWidth)}
                               .ruleAbove()
                               .spaceAbove(2_mm)));
    if (perProperty) {
        // The running cost of a property: the innermost group's total so far, which starts again with each
        // property and with each representative.
        r.group(Group(QStringLiteral("ID"))).total(QStringLiteral("running"), [](const Row& row) {
            return Value(row.money(QStringLiteral("ADDCOST")));
        });
    }
    r.pageFooter(Band {text(in.report.today.toString(Day))}.ruleAbove());
    return r;
}

// ---- The account statements --------------------------------------------------------------------------------

struct AccountForm {
    bool byRepresentative = false; // else by property
    bool oneAccount = false; // SelectedAccountNo, else every account
};

Report accountStatement(const StatementInput& in, const AccountForm& form)
{
    db::Database& db = *in.report.db;
    const auto address = [](const Row& row) { return Value(documents::displayAddress(row).trimmed()); };
    Report r(QStringLiteral("Statement of account"), portrait,
        {form.byRepresentative ? column(QStringLiteral("Address"), 38_mm, address).grows()
                               : column(QStringLiteral("Salesperson"), 38_mm, QStringLiteral("REP")).grows(),
            column(QStringLiteral("Date"), 20_mm, QStringLiteral("DATE PUBLISHED")).date(Day),
            column(QStringLiteral("Category"), 25_mm, QStringLiteral("CATEGORYNAME")).grows(),
            column(QStringLiteral("Item"), 27_mm, QStringLiteral("ITEMNAME")).grows(),
            amountColumn(QStringLiteral("Complementary"), 32_mm, &StatementAmounts::complementary), costColumn(22_mm),
            column(QStringLiteral("Total"), 26_mm, [](const Row&) { return Value(); }).right()});
    ExpenseRows rows(
        QStringLiteral("A.\"DATE PUBLISHED\" >= ? AND A.\"DATE PUBLISHED\" <= ?"), {in.ReportFrom, in.ReportTo});
    rows.where(QStringLiteral("P.ID IS NOT NULL"));
    if (form.oneAccount)
        rows.where(QStringLiteral("A.ACCNO = ?"), {in.SelectedAccountNo});
    else
        rows.where(QStringLiteral("A.ACCNO IS NOT NULL"));
    const QString account = form.oneAccount ? QString() : QStringLiteral("A.ACCNO, ");
    // The expense's own representative groups, sorts and names the subtotals; the group key follows the name so
    // that two representatives of one name still keep apart.
    rows.orderBy(form.byRepresentative ? account + QStringLiteral("REP, A.REPID, A.\"DATE PUBLISHED\"")
                                       : account + QStringLiteral("P.STREET, P.NUMBER, P.UNIT, P.ID"));
    r.rows(rows.read(db));
    addStatementTotals(r);

    const QString period = in.ReportFrom.toString(Day) + QStringLiteral(" To ") + in.ReportTo.toString(Day);
    r.titleBand(Band {}).pageHeader(Band {
        text(QStringLiteral("Statement of account for the period")).bold().size(12).width(130_mm), text(period).right()}
                                        .spaceBelow(3_mm));
    const Mm before = 38_mm + 20_mm + 25_mm + 27_mm; // the columns before Complementary
    const auto sums = [](const QString& caption, Mm width) {
        return Line {text(caption).bold().width(width),
            value([](const Row& row) { return Value(statementMoney(statementTotals(row).complementary)); })
                .bold()
                .underline()
                .right()
                .width(32_mm),
            value([](const Row& row) { return Value(statementMoney(statementTotals(row).cost)); })
                .bold()
                .underline()
                .right()
                .width(22_mm)};
    };
    r.group(Group(QStringLiteral("ACCNO"))
                .header(Band {field(QStringLiteral("ACCNAME")).bold().size(11)}.spaceAbove(3_mm).spaceBelow(1_mm))
                .footer(Band {field(QStringLiteral("ACCNAME")).bold().width(before + 32_mm + 22_mm),
                    value([](const Row& row) { return Value(statementMoney(statementTotals(row).cost)); })
                        .bold()
                        .right()
                        .width(26_mm)}
                            .ruleAbove()
                            .spaceAbove(1_mm)));
    if (form.byRepresentative)
        r.group(Group(QStringLiteral("REPID"))
                    .header(Band {field(QStringLiteral("REP")).bold()}.spaceAbove(2_mm))
                    .footer(Band {sums(QString(), before)}));
    else
        r.group(Group(QStringLiteral("ID"))
                    .header(Band {value(address).bold()}.spaceAbove(2_mm))
                    .footer(Band {sums(QString(), before)}));
    r.pageFooter(Band {text(in.report.today.toString(Day)).width(40_mm), pageNumber(QStringLiteral("Page %1")).right()}
                     .ruleAbove());
    return r;
}

} // namespace

Report TAddStatReport1Dlg(const StatementInput& in)
{
    return propertyStatement(in, {.allProperties = false, .actualCosts = false});
}

Report TAddStatReportDlg(const StatementInput& in)
{
    return propertyStatement(in, {.allProperties = true, .actualCosts = false});
}

Report TAddStatReport2Dlg(const StatementInput& in)
{
    return propertyStatement(in, {.allProperties = false, .actualCosts = true});
}

Report TAddStatReport3Dlg(const StatementInput& in)
{
    return propertyStatement(in, {.allProperties = true, .actualCosts = true});
}

Report TAddRepReport1Dlg(const StatementInput& in)
{
    return representativeExpenditure(in, false);
}

Report TAddRepReportDlg(const StatementInput& in)
{
    return representativeExpenditure(in, true);
}

Report TaddAccReportDlg(const StatementInput& in)
{
    return accountStatement(in, {.byRepresentative = false, .oneAccount = false});
}

Report TaddAccReport2Dlg(const StatementInput& in)
{
    return accountStatement(in, {.byRepresentative = true, .oneAccount = false});
}

Report TaddAccReport3Dlg(const StatementInput& in)
{
    return accountStatement(in, {.byRepresentative = false, .oneAccount = true});
}

Report TaddAccReport4Dlg(const StatementInput& in)
{
    return accountStatement(in, {.byRepresentative = true, .oneAccount = true});
}

Report TaddallReportDlg(const StatementInput& in)
{
    db::Database& db = *in.report.db;
    const auto sum = [](const Row& row) { return Value(row.sum(QStringLiteral("cost"))); };
    Report r(QStringLiteral("Statement for all advertising"), portrait,
        {column(QStringLiteral("Salesperson"), 32_mm, QStringLiteral("REP")).grows(),
            column(QStringLiteral("Account"), 36_mm, QStringLiteral("ACCNAME")).grows(),
            column(QStringLiteral("Account No"), 22_mm, QStringLiteral("ACCNO")).grows(),
            column(QStringLiteral("Item"), 36_mm, QStringLiteral("ITEMNAME")).grows(),
            column(QStringLiteral("Ref Number"), 24_mm, QStringLiteral("ADNO")).grows(),
            column(QStringLiteral("Date"), 20_mm, QStringLiteral("DATE PUBLISHED")).date(Day),
            column(QStringLiteral("Cost"), 20_mm, costOrTba).format(costText).right()});
    const QString period = in.ReportFrom.toString(Day) + QStringLiteral(" To ") + in.ReportTo.toString(Day);
    r.rows(ExpenseRows(
               QStringLiteral("A.\"DATE PUBLISHED\" >= ? AND A.\"DATE PUBLISHED\" <= ?"), {in.ReportFrom, in.ReportTo})
               .orderBy(QStringLiteral("A.ID, A.REPID"))
               .read(db))
        .total(QStringLiteral("cost"), [](const Row& row) { return Value(row.money(QStringLiteral("ADDCOST"))); })
        .titleBand(
            Band {text(QStringLiteral("Statement for all advertising for the period")).bold().size(12).width(130_mm),
                text(period).right()}
                .spaceBelow(3_mm))
        .group(Group(QStringLiteral("ID"))
                   .header(Band {value([](const Row& row) {
                       return Value(row.isNull(QStringLiteral("ID")) ? QStringLiteral("GENERAL ACCOUNT")
                                                                     : documents::displayAddress(row).trimmed());
                   }).bold()}
                               .spaceAbove(3_mm))
                   .footer(Band {Line {text(QStringLiteral("Total this property")).bold(),
                                     value(sum).mask(QStringLiteral("#0.00")).bold().right().width(30_mm)}
                                     .ruleAbove(),
                       Line {space(10_mm)}}))
        .summary(Band {
            text(QStringLiteral("Total")).bold(), value(sum).mask(QStringLiteral("#0.00")).bold().right().width(30_mm)}
                     .ruleAbove()
                     .spaceAbove(3_mm))
        .pageFooter(Band {text(in.report.today.toString(Day))}.ruleAbove());
    return r;
}

} // namespace q::sales
