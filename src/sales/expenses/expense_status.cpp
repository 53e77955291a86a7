#include "sales/expenses/expense_status.h"

#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"
#include "foundation/text/strings.h"
#include "platform/db/database.h"
#include "sales/expenses/expense_figures.h"
#include "sales/expenses/expense_rows.h"

#include <QPrinter>

#include <memory>

namespace q::sales {

using namespace q::report;

namespace {

const QString Day = documents::ReportDay;
const QColor Red(Qt::red);

// The headings' period: "1 July 2026 - 30 June 2027".
QString longPeriod(const StatementInput& in)
{
    const QString form = QStringLiteral("d MMMM yyyy");
    return in.ReportFrom.toString(form) + QStringLiteral(" - ") + in.ReportTo.toString(form);
}

// A balance at x: its absolute value, in red when the spending reached the budget.
QList<Cell> balanceCells(std::function<BudgetBalance(const Row&)> balance, Mm x, Mm width)
{
    const auto shown = [balance](const Row& row) { return Value(statementMoney(balance(row).shown())); };
    return {value(shown).color(Red).bold().right().at(x).width(width).when(
                [balance](const Row& row) { return balance(row).red(); }),
        value(shown).bold().right().at(x).width(width).when([balance](const Row& row) { return !balance(row).red(); })};
}

QString repKey(const Value& rep)
{
    return rep.isNull() ? QString() : QString::number(rep.toInteger());
}

QString propertyKey(const Value& rep, const Value& id)
{
    return repKey(rep) + u'/' + (id.isNull() ? QString() : QString::number(id.toInteger()));
}

} // namespace

Report TAddStatusReportDlg(const documents::ReportInput& in)
{
    db::Database& db = *in.db;
    const auto status = std::make_shared<const QHash<qint64, ExpenditureStatus>>(expenditureStatus(db, in.keys));
    using Figure = Money (*)(const ExpenditureStatus&);
    const auto figure = [status](Figure f) {
        return [status, f](const Row& row) {
            const auto s = status->constFind(row.integer(QStringLiteral("ID")));
            if (s == status->constEnd() || f(*s).isZero())
                return Value();
            return Value(f(*s));
        };
    };
    const auto amount = [](const Value& v) { return documents::currencyText(v, true, 2); };
    Report r(QStringLiteral("Expenditure status report"), landscape,
        {column(QStringLiteral("Address"), 44_mm,
             [](const Row& row) {
                 return Value(documents::displayAddress(row).trimmed());
             }).grows(),
            column(QStringLiteral("Style"), 24_mm, QStringLiteral("STYLE")).grows(),
            // Amounts show cents while the expenses window is open, prices included: "$2,145,000.00" fits.
            column(QStringLiteral("Last price"), 28_mm, QStringLiteral("LIST")).format(amount).right(),
            column(QStringLiteral("Last price"), 28_mm, QStringLiteral("REDUCTION")).format(amount).right(),
            column(QStringLiteral("Date listed"), 22_mm, QStringLiteral("LISTED")).date(Day).right(),
            column(QStringLiteral("Representative"), 32_mm, QStringLiteral("rep.REP")).grows(),
            column(QStringLiteral("Vendor contribution"), 38_mm,
                figure([](const ExpenditureStatus& s) { return s.contribution; }))
                .format(amount)
                .right(),
            column(
                QStringLiteral("Expenditure to date"), 38_mm, figure([](const ExpenditureStatus& s) { return s.cost; }))
                .format(amount)
                .right(),
            column(QStringLiteral("Balance"), 23_mm, figure([](const ExpenditureStatus& s) { return s.balance(); }))
                .format(amount)
                .bold()
                .right()});
    r.rows(documents::propertyReportRows(db, in.keys,
               {QStringLiteral("ID"), QStringLiteral("UNIT"), QStringLiteral("NUMBER"), QStringLiteral("STREET"),
                   QStringLiteral("STYLE"), QStringLiteral("LIST"), QStringLiteral("REDUCTION"),
                   QStringLiteral("LISTED"), QStringLiteral("rep.REP")}))
        .titleBand(Band {text(QStringLiteral("Expenditure status report")).size(14).bold(),
            text(in.today.toString(Day)).right().bottom()}
                       .spaceBelow(4_mm))
        .pageFooter(Band {pageNumber(QStringLiteral("Page %1")).right()}.ruleAbove());
    return r;
}

Report TGeneralAccReportDlg(const StatementInput& in)
{
    db::Database& db = *in.report.db;
    const auto budgets = std::make_shared<const QHash<qint64, Money>>(
        branchBudgets(db, in.report.CurrentBranch, in.ReportFrom, in.ReportTo));
    const auto balance = [budgets](const Row& row) {
        const Value rep = row.value(QStringLiteral("REPID"));
        return BudgetBalance {
            row.sum(QStringLiteral("expense")), rep.isNull() ? Money() : budgets->value(rep.toInteger())};
    };
    Report r(QStringLiteral("Statement of general account"), landscape,
        {column(QStringLiteral("Salesperson"), 45_mm, [](const Row&) { return Value(); }),
            column(QStringLiteral("Date"), 25_mm, QStringLiteral("DATE PUBLISHED")).date(Day),
            column(QStringLiteral("Category"), 45_mm, QStringLiteral("CATEGORYNAME")).grows(),
            column(QStringLiteral("Item"), 57_mm, QStringLiteral("ITEMNAME")).grows(),
            column(QStringLiteral("Expense"), 35_mm,
                [](const Row& row) {
                    const Value cost = row.value(QStringLiteral("ADDCOST"));
                    if (!cost.isNull() && !cost.toMoney().isZero())
                        return Value(statementMoney(cost.toMoney()));
                    return row.flag(QStringLiteral("TBA")) ? Value(QStringLiteral("TBA")) : Value();
                })
                .right(),
            column(QStringLiteral("Budget"), 35_mm, [](const Row&) { return Value(); }).right(),
            column(QStringLiteral("Balance"), 35_mm, [](const Row&) { return Value(); }).right()});
    r.rows(ExpenseRows(QStringLiteral("A.GENERAL = 1"), {})
               .where(QStringLiteral("A.\"DATE PUBLISHED\" >= ? AND A.\"DATE PUBLISHED\" <= ?"),
                   {in.ReportFrom, in.ReportTo})
               .orderBy(QStringLiteral("A.REPID, A.\"DATE PUBLISHED\""))
               .read(db))
        .total(QStringLiteral("expense"), [](const Row& row) { return Value(row.money(QStringLiteral("ADDCOST"))); })
        .titleBand(Band {})
        .pageHeader(Band {text(QStringLiteral("Statement of general account for    ") + longPeriod(in)).bold().size(12)}
                        .spaceBelow(3_mm));
    QList<Cell> footer {value([](const Row& row) {
                            return Value(
                                formatFloat(QStringLiteral("#0.00"), row.sum(QStringLiteral("expense")).toDouble()));
                        })
                            .underline()
                            .bold()
                            .right()
                            .at(172_mm)
                            .width(35_mm),
        value([balance](const Row& row) { return Value(statementMoney(balance(row).budget)); })
            .bold()
            .right()
            .at(207_mm)
            .width(35_mm)};
    footer.append(balanceCells(balance, 242_mm, 35_mm));
    r.group(Group(QStringLiteral("REPID"))
                .newPage()
                .header(Band {field(QStringLiteral("REP")).bold().size(11)}.spaceBelow(2_mm))
                .footer(Band {Line(footer).spaceAbove(2_mm)}))
        .pageFooter(
            Band {text(in.report.today.toString(Day)).width(40_mm), pageNumber(QStringLiteral("Page %1")).right()}
                .ruleAbove());
    return r;
}

Report TExpenseStatusReportDlg(const StatementInput& in)
{
    db::Database& db = *in.report.db;
    struct Figures {
        QHash<QString, RepresentativeStatus> reps;
        QHash<QString, PropertyStatus> properties;
    };
    auto figures = std::make_shared<Figures>();
    for (const RepresentativeStatus& rep :
        representativeStatus(db, in.report.CurrentBranch, in.ReportFrom, in.ReportTo)) {
        figures->reps.insert(repKey(rep.repId), rep);
        for (const PropertyStatus& p : rep.properties)
            figures->properties.insert(propertyKey(rep.repId, p.id), p);
    }
    const auto property = [figures](const Row& row) {
        return figures->properties.value(
            propertyKey(row.value(QStringLiteral("REPID")), row.value(QStringLiteral("ID"))));
    };
    const auto representative
        = [figures](const Row& row) { return figures->reps.value(repKey(row.value(QStringLiteral("REPID")))); };
    const auto money = [](const Value& v) { return statementMoney(v.toMoney()); };
    const auto empty = [](const Row&) { return Value(); };
    Report r(QStringLiteral("Expense status"), landscape,
        {column(QStringLiteral("Salesperson"), 34_mm, empty),
            column(QStringLiteral("Date"), 22_mm, QStringLiteral("DATE PUBLISHED")).date(Day),
            column(QStringLiteral("Item"), 50_mm, QStringLiteral("ITEMNAME")).grows(),
            column(QStringLiteral("Expense"), 24_mm, QStringLiteral("ADDCOST")).format(money).right(),
            column(QStringLiteral("contribution"), 24_mm, QStringLiteral("VENCON"))
                .format(money)
                .right()
                .under(QStringLiteral("Vendor")),
            column(QStringLiteral("Credits"), 24_mm, empty).right(),
            column(QStringLiteral("Debits"), 24_mm, empty).right(),
            column(QStringLiteral("Total Debits"), 24_mm, empty).right(),
            column(QStringLiteral("Budget"), 26_mm, empty).right(),
            column(QStringLiteral("Balance"), 25_mm, empty).right()});
    r.rows(ExpenseRows(
               QStringLiteral("A.\"DATE PUBLISHED\" >= ? AND A.\"DATE PUBLISHED\" <= ?"), {in.ReportFrom, in.ReportTo})
               .orderBy(QStringLiteral("A.REPID, A.ID, A.\"DATE PUBLISHED\""))
               .read(db))
        .titleBand(Band {})
        .pageHeader(
            Band {text(QStringLiteral("Expense status for    ") + longPeriod(in)).bold().size(12)}.spaceBelow(3_mm))
        .group(Group(QStringLiteral("REPID"))
                   .newPage()
                   .header(Band {field(QStringLiteral("REP")).bold().size(11)}.spaceBelow(1_mm))
                   .footer(Band {Line(QList<Cell> {value([representative](const Row& row) {
                                                       return Value(statementMoney(representative(row).debits()));
                                                   })
                                                       .bold()
                                                       .right()
                                                       .at(202_mm)
                                                       .width(24_mm),
                                          value([representative](const Row& row) {
                                              return Value(statementMoney(representative(row).budget));
                                          })
                                              .bold()
                                              .right()
                                              .at(226_mm)
                                              .width(26_mm)}
                       + balanceCells(
                           [representative](const Row& row) { return representative(row).balance(); }, 252_mm, 25_mm))
                                     .ruleAbove()
                                     .spaceAbove(1_mm)}))
        .group(Group(QStringLiteral("ID"))
                   .header(Band {value([](const Row& row) {
                       return Value(row.isNull(QStringLiteral("ID"))
                               ? QStringLiteral("GENERAL ACCOUNT")
                               : documents::displayAddress(row).trimmed().toUpper());
                   }).bold()}
                               .spaceAbove(2_mm))
                   .footer(Band {value([property](const Row& row) {
                                     const std::optional<Money> credit = property(row).credit();
                                     return credit ? Value(statementMoney(*credit)) : Value();
                                 })
                                     .right()
                                     .at(154_mm)
                                     .width(24_mm),
                       value([property](const Row& row) {
                           const std::optional<Money> debit = property(row).debit();
                           return debit ? Value(statementMoney(*debit)) : Value();
                       })
                           .color(Red)
                           .right()
                           .at(178_mm)
                           .width(24_mm)}))
        .pageFooter(
            Band {text(in.report.today.toString(Day)).width(40_mm), pageNumber(QStringLiteral("Page %1")).right()}
                .ruleAbove())
        // Its own printer settings: the printer picks the paper, whatever PaperBin says.
        .paperSource(QPrinter::Auto);
    return r;
}

Report TExscheduleReportDlg(const documents::ReportInput& in, qint64 propertyId, const QList<ScheduleLine>& schedule)
{
    db::Database& db = *in.db;
    QList<QList<Value>> records;
    for (const ScheduleLine& line : schedule)
        records.append({line.WEEK, line.expenseitem, line.COST});
    // The property and its owner's mailing name and address, read once.
    QString address, client, postal;
    {
        db::Statement st = db.prepare(QStringLiteral(
            "SELECT P.UNIT, P.NUMBER, P.STREET, P.SUBURB, M.FULLNAMES, M.ADDRESS, M.SUBURB FROM property P "
            "LEFT JOIN mailaddr M ON M.rowid = (SELECT N.rowid FROM mailaddr N WHERE N.NAMEID = P.NAMEID "
            "ORDER BY N.rowid LIMIT 1) WHERE P.ID = ? ORDER BY P.rowid LIMIT 1"));
        st.bind(1, propertyId);
        if (st.step()) {
            const QString unit = foundation::UnpadNumber(st.value(0).toText());
            const QString number = foundation::UnpadNumber(st.value(1).toText());
            const QString line = (unit.isEmpty() ? number : unit + u'/' + number) + u' ' + st.value(2).toText() + u' '
                + st.value(3).toText();
            address = line.trimmed().toUpper();
            client = st.value(4).toText();
            postal = QString(st.value(5).toText() + u' ' + st.value(6).toText()).trimmed();
        }
    }
    Report r(QStringLiteral("Advertising and Expense Schedule"), portrait.on(QPageSize::Letter),
        {column(QStringLiteral("WEEK"), 25_mm, QStringLiteral("WEEK")),
            column(QStringLiteral("EXPENSE ITEM"), 110_mm, QStringLiteral("expenseitem")).grows(),
            column(QStringLiteral("COST"), 35_mm, QStringLiteral("COST"))
                .format([](const Value& v) { return statementMoney(v.toMoney()); })
                .right()});
    const auto labelled = [](const QString& caption, const QString& value) {
        return Line {text(caption).bold().width(30_mm), text(value).grows()}.spaceAbove(3_mm);
    };
    const auto pledge = [](const QString& line) { return Line {text(line).bold().italic().grows()}.spaceAbove(2_mm); };
    r.rows(Rows::of({QStringLiteral("WEEK"), QStringLiteral("expenseitem"), QStringLiteral("COST")}, records))
        .total(QStringLiteral("cost"), [](const Row& row) { return row.value(QStringLiteral("COST")); })
        .titleBand(Band {text(QStringLiteral("Advertising and Expense Schedule")).size(14).bold(),
            text(in.today.toString(Day)).right().bottom()}
                       .spaceBelow(4_mm))
        .summary(Band {Line {text(QStringLiteral("Total expenditure")).bold().width(135_mm),
                           value([](const Row& row) { return Value(statementMoney(row.sum(QStringLiteral("cost")))); })
                               .bold()
                               .right()
                               .width(35_mm)}
                           .ruleAbove(),
            labelled(QStringLiteral("Client:"), client).spaceAbove(10_mm),
            labelled(QStringLiteral("Property:"), address), labelled(QStringLiteral("Postal:"), postal),
            Line {text(QStringLiteral("Acc No:")).bold().width(30_mm), space(60_mm).ruleBelow()}.spaceAbove(3_mm),
            pledge(
                QStringLiteral("I/WE authorise you to spend on MY/OUR behalf at your discetion a sum not exceeding $ "
                               "______________________"))
                .spaceAbove(10_mm),
            pledge(QStringLiteral("in advertising expenses. ")),
            pledge(QStringLiteral("Signature ________________________________")).spaceAbove(12_mm)})
        .pageFooter(Band {text(in.today.toString(Day))}.ruleAbove());
    return r;
}

} // namespace q::sales
