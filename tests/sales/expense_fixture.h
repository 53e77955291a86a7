#pragma once
// A small agency's marketing expenses, for the statement, status and letter tests: two properties of branch 0
// with their owners, two representatives of the branch and one of another, two accounts, two categories with an
// item each, and the expenses of May 2026 (with one of April) whose figures the tests work out by hand:
//
//   AID property rep account  date        cost  vendor paid pledge actual  marks
//   1   1        7   ACC-1    04/05/2026  100   30          50     90
//   2   1        8   ACC-2    10/05/2026   40                             complimentary
//   3   1        7   ACC-1    12/05/2026    0                             TBA
//   4   2        8   ACC-1    06/05/2026  250   300                260
//   5   2        7   ACC-2    20/04/2026  999   10
//   6   -        7   ACC-1    15/05/2026 1200                             general
//   7   -        8   -        20/05/2026  300                             general
//
// Budgets: Jo Hart (7) 100 times the month's number (JAN 100 ... DEC 1200), Sam Wu (8) 150 a month, the other
// branch's Lee Ray (9) 500 a month.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"
#include "sales/expenses/expense_statements.h"
#include "sales_fixture.h"

namespace q::test {

struct ExpenseFixture : SalesFixture {
    ExpenseFixture()
    {
        exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (7, 0, 'Jo Hart'), (8, 0, 'Sam Wu'), (9, 1, 'Lee Ray')");
        house(1, "        45", "SMITH STREET", "NORTHVILLE", 10);
        exec("UPDATE property SET UNIT = '        12', STYLE = 'Villa', LIST = 450000 WHERE ID = 1");
        house(2, "         5", "Hay Street", "PERTH", 20);
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, ADDRESS, SUBURB) VALUES "
             "(10, 'Mr A Vendor', '1 Post Road', 'NORTHVILLE'), (20, 'Ms B Seller', '9 Box Lane', 'PERTH')");
        // The listing representatives are the other way round from the expenses' own.
        exec("INSERT INTO agency (ID, AGENTID, REPID) VALUES (1, 0, 8), (2, 0, 7)");
        exec("INSERT INTO addacc (ACCNO, ACCNAME) VALUES ('ACC-1', 'Courier'), ('ACC-2', 'Signs')");
        exec("INSERT INTO expensecategory (CATEGORYID, CATEGORY) VALUES (1, 'Press'), (2, 'Signboards')");
        exec("INSERT INTO expenseitems (ITEMID, ITEM, CATEGORY) VALUES (1, 'Quarter page', 1), (2, 'Photo board', 2)");
        expense(1, 1, 7, "ACC-1", "2026-05-04", 100, 30, 50, 90);
        expense(2, 1, 8, "ACC-2", "2026-05-10", 40, {}, {}, {}, "COMPLEMENTARY");
        expense(3, 1, 7, "ACC-1", "2026-05-12", 0, {}, {}, {}, "TBA");
        expense(4, 2, 8, "ACC-1", "2026-05-06", 250, 300, {}, 260);
        expense(5, 2, 7, "ACC-2", "2026-04-20", 999, 10);
        expense(6, {}, 7, "ACC-1", "2026-05-15", 1200, {}, {}, {}, "GENERAL");
        expense(7, {}, 8, {}, "2026-05-20", 300, {}, {}, {}, "GENERAL");
        exec("INSERT INTO budget (REPID, JAN, FEB, MAR, APR, MAY, JUN, JUL, AUG, SEP, OCT, NOV, DEC) VALUES "
             "(7, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200), "
             "(8, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150), "
             "(9, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500)");
    }
    void expense(qint64 aid, const Value& property, qint64 rep, const Value& account, const char* date,
        const Value& cost, const Value& paid = {}, const Value& pledge = {}, const Value& actual = {},
        const char* mark = nullptr)
    {
        const QString flag = mark ? QString::fromLatin1(mark) : QString();
        const bool general = flag == u"GENERAL";
        // The press account's expenses and the general ones are press items, the others signboards.
        const int kind = general || account.toText() == u"ACC-1" ? 1 : 2;
        exec("INSERT INTO expenditure (AID, ID, REPID, ACCNO, \"DATE PUBLISHED\", ADDCOST, VENCON, PLEDGE, ADDREAL, "
             "CATEGORY, ITEM, GENERAL, COMPLEMENTARY, TBA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {aid, property, rep, account, QDate::fromString(QString::fromLatin1(date), Qt::ISODate), cost, paid, pledge,
                actual, kind, kind, general, flag == u"COMPLEMENTARY", flag == u"TBA"});
    }
    sales::StatementInput may(qint64 thisProperty = 0, const QString& account = {})
    {
        sales::StatementInput in;
        in.report.db = s.data.get();
        in.report.today = QDate(2026, 5, 29);
        in.ReportFrom = QDate(2026, 5, 1);
        in.ReportTo = QDate(2026, 5, 31);
        in.thisProperty = thisProperty;
        in.SelectedAccountNo = account;
        return in;
    }
    // Every page's texts, one page after the other.
    static QList<QStringList> pages(const report::Report& r)
    {
        const report::Document d = report::layout(r);
        QList<QStringList> out;
        for (int i = 0; i < d.pageCount(); ++i)
            out.append(d.texts(i));
        return out;
    }
    // The texts that follow a caption on a page, as many as asked.
    static QStringList after(const QStringList& page, const QString& caption, int n, int from = 0)
    {
        const qsizetype at = page.indexOf(caption, from);
        return at < 0 ? QStringList() : page.mid(at + 1, n);
    }
};

} // namespace q::test
