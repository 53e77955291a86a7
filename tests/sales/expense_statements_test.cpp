// The expense statements over a small agency whose figures are worked out by hand (expense_fixture.h): the vendor's
// tax invoice with its totals and balances, the representatives' expenditure, the account statements and the list
// of all advertising, and the Print command's account choice.
#include "expense_fixture.h"
#include "foundation/dialogs/choice_dialog.h"
#include "foundation/period_dialog.h"
#include "platform/report/preview.h"
#include "sales/expenses/expense_print.h"
#include "sales/expenses/expense_rules.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>

#include <algorithm>

namespace q::test {

namespace {

using namespace sales;

struct Statements : ExpenseFixture { };

} // namespace

TEST_F(Statements, thePropertyStatementTotalsBalancesAndHeadsTheTaxInvoice)
{
    const QList<QStringList> p = pages(TAddStatReport1Dlg(may(1)));
    ASSERT_EQ(p.size(), 1);
    const QStringList& page = p[0];
    for (const char* heading :
        {"TAX INVOICE", "12/45 SMITH STREET", "01/05/2026 To 31/05/2026", "Mr A Vendor", "1 Post Road", "Own Realty"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(heading))) << heading;
    // Cost 100, paid 30, pledged 50; the complimentary 40 stays out of the cost and the balances; TBA adds nothing.
    EXPECT_EQ(after(page, "04/05/2026", 8),
        QStringList(
            {"Press", "Quarter page", "Courier", "$ 30.00", "$ 50.00", "$ 100.00", "10/05/2026", "Signboards"}));
    EXPECT_EQ(after(page, "Photo board", 2), QStringList({"Signs", "$ 40.00"}));
    EXPECT_EQ(after(page, "12/05/2026", 5), QStringList({"Press", "Quarter page", "Courier", "TBA", "Total"}));
    EXPECT_EQ(after(page, "Total", 3), QStringList({"$ 30.00", "$ 50.00", "$ 100.00"}));
    EXPECT_EQ(after(page, "Less vendor contribution", 2), QStringList({"$ 30.00", "$ 30.00"}));
    EXPECT_EQ(after(page, "Balance", 3), QStringList({"($ 20.00)", "($ 70.00)", "$ 40.00"}));
    EXPECT_EQ(after(page, "Total cost to date", 1), QStringList({"$ 140.00"}));
}

TEST_F(Statements, theActualCostsStandBesideTheCostsWithTheirOwnBalanceAndTotal)
{
    const QStringList page = pages(TAddStatReport2Dlg(may(1))).value(0);
    EXPECT_EQ(after(page, "Total", 4), QStringList({"$ 30.00", "$ 50.00", "$ 100.00", "$ 90.00"}));
    EXPECT_EQ(after(page, "Less vendor contribution", 3), QStringList({"$ 30.00", "$ 30.00", "$ 30.00"}));
    EXPECT_EQ(after(page, "Balance", 4), QStringList({"($ 20.00)", "($ 70.00)", "($ 60.00)", "$ 40.00"}));
    EXPECT_EQ(after(page, "Total cost to date", 2), QStringList({"$ 140.00", "$ 130.00"}));
}

TEST_F(Statements, allPropertiesPrintAPageEachAndANegativeBalanceWithoutParentheses)
{
    const QList<QStringList> p = pages(TAddStatReportDlg(may()));
    ASSERT_EQ(p.size(), 2); // properties 1 and 2; the general expenses are no property's
    EXPECT_TRUE(p[0].contains("12/45 SMITH STREET, NORTHVILLE"));
    EXPECT_TRUE(p[1].contains("5 HAY STREET, PERTH"));
    EXPECT_FALSE(p[1].contains("20/04/2026")); // before the period
    EXPECT_EQ(after(p[1], "Balance", 3), QStringList({"-$ 300.00", "-$ 50.00", "$ 0.00"}));
    EXPECT_TRUE(pages(TAddStatReport3Dlg(may())).value(0).contains("12/45 SMITH STREET"));
}

TEST_F(Statements, anEmptyPeriodPrintsAnEmptyPropertyStatementAndNothingElse)
{
    sales::StatementInput in = may(1, QStringLiteral("ACC-1"));
    in.ReportFrom = in.ReportTo = QDate(2026, 1, 1);
    for (int tag = 0; tag <= 12; ++tag) {
        const bool property = tag == 0 || tag == 1 || tag == 6 || tag == 7;
        EXPECT_EQ(pages(expenseStatement(tag)(in)).size(), property ? 1 : 0) << tag;
    }
    EXPECT_EQ(expenseStatement(13), nullptr);
}

TEST_F(Statements, representativeExpenditureGroupsByTheExpensesRepresentativeWithARunningCostPerProperty)
{
    const QList<QStringList> basic = pages(TAddRepReport1Dlg(may()));
    ASSERT_EQ(basic.size(), 2);
    EXPECT_TRUE(basic[0].contains("Jo Hart"));
    EXPECT_EQ(after(basic[0], "12/05/2026", 1), QStringList({"TBA"}));
    EXPECT_EQ(after(basic[0], "Total this statement", 1), QStringList({"1300.00"}));
    EXPECT_EQ(after(basic[1], "Total this statement", 1), QStringList({"590.00"}));

    const QStringList full = pages(TAddRepReportDlg(may())).value(1);
    EXPECT_TRUE(full.contains("Sam Wu"));
    EXPECT_EQ(after(full, "20/05/2026", 2), QStringList({"300.00", "300.00"})); // general
    EXPECT_EQ(after(full, "10/05/2026", 2), QStringList({"40.00", "40.00"})); // property 1 starts again
    EXPECT_EQ(after(full, "06/05/2026", 2), QStringList({"250.00", "250.00"}));
    EXPECT_EQ(after(full, "Total this period", 1), QStringList({"590.00"}));
    // Each total ends where its "Cost" column ends, not under the running cost.
    for (const bool perProperty : {false, true}) {
        const report::Document d = report::layout(perProperty ? TAddRepReportDlg(may()) : TAddRepReport1Dlg(may()));
        const QList<report::Item>& items = d.page(1).items;
        const auto right = [&](const QString& text) {
            const auto at
                = std::find_if(items.begin(), items.end(), [&](const report::Item& i) { return i.text == text; });
            return at == items.end() ? -1.0 : at->box.right();
        };
        EXPECT_NEAR(right("590.00"), right("Cost"), 0.01) << perProperty;
    }

    // Without Sam Wu's general expense his first row is property 1 again, Jo Hart's last: it still starts at 0.
    exec("DELETE FROM expenditure WHERE AID = 7");
    EXPECT_EQ(after(pages(TAddRepReportDlg(may())).value(1), "10/05/2026", 2), QStringList({"40.00", "40.00"}));
}

TEST_F(Statements, accountStatementsTotalTheCostsAloneByPropertyOrByTheExpensesOwnRepresentative)
{
    const QList<QStringList> byAddress = pages(TaddAccReportDlg(may()));
    ASSERT_EQ(byAddress.size(), 1);
    const QStringList& a = byAddress[0];
    // Courier: Hay Street before Smith Street; Signs: the complimentary 40 only.
    EXPECT_LT(a.indexOf("5 Hay Street"), a.indexOf("12/45 SMITH STREET"));
    EXPECT_EQ(after(a, "Courier", 1, a.indexOf("12/45 SMITH STREET")), QStringList({"$ 350.00"}));
    EXPECT_EQ(after(a, "Signs", 1, a.indexOf("Signs") + 1), QStringList({"$ 0.00"}));

    // The listing representatives are the other way round: the subtotals are those of the expenses' own.
    const QStringList byRep = pages(TaddAccReport2Dlg(may())).value(0);
    EXPECT_EQ(after(byRep, "TBA", 2), QStringList({"$ 0.00", "$ 100.00"})); // Jo Hart: 100 and the TBA
    EXPECT_LT(byRep.indexOf("Jo Hart"), byRep.indexOf("Sam Wu"));

    const QStringList one = pages(TaddAccReport3Dlg(may(0, "ACC-2"))).value(0);
    EXPECT_FALSE(one.contains("Courier"));
    EXPECT_TRUE(one.contains("Signs"));
    EXPECT_EQ(pages(TaddAccReport4Dlg(may(0, "ACC-2"))).value(0).count("Sam Wu"), 1);
}

TEST_F(Statements, allAdvertisingTotalsEachPropertyAndTheWhole)
{
    const QStringList page = pages(TaddallReportDlg(may())).value(0);
    EXPECT_EQ(page.count("Total this property"), 3);
    QStringList totals;
    for (qsizetype i = page.indexOf("Total this property"); i >= 0; i = page.indexOf("Total this property", i + 1))
        totals.append(page.value(i + 1));
    EXPECT_EQ(totals, QStringList({"1500.00", "140.00", "250.00"}));
    EXPECT_EQ(after(page, "Total", 1), QStringList({"1890.00"}));
}

TEST_F(Statements, anAccountIsChosenByItsNameAndAChoiceNamingNoneGivesNoStatement)
{
    db::Database& db = *s.data;
    EXPECT_EQ(accountNumber(db, "courier"), std::optional<QString>("ACC-1"));
    EXPECT_EQ(accountNumber(db, "Courier,Signs"), std::nullopt);
    EXPECT_EQ(accountNumber(db, ""), std::nullopt);

    open();
    int periods = 0;
    prompts.dialogs["perioddlg"] = [&periods](QDialog* d) {
        ++periods;
        d->findChild<QDateEdit*>("StartDate")->setDate(QDate(2026, 5, 1));
        d->findChild<QDateEdit*>("EndDate")->setDate(QDate(2026, 5, 31));
        d->findChild<QPushButton*>("OKBtn")->click();
    };
    const auto choose = [this](const QStringList& names) {
        prompts.dialogs["TChoiceDlg"] = [names](QDialog* d) {
            auto* dlg = static_cast<foundation::TChoiceDlg*>(d);
            EXPECT_EQ(dlg->entries(), QStringList({"Courier", "Signs"}));
            dlg->setMultiChoice(true);
            dlg->choices()->showPopup();
            for (const QString& n : names)
                dlg->toggle(n);
            dlg->findChild<QPushButton*>("BitBtn1")->click();
        };
    };
    const auto previews = [] {
        QList<report::TSimplePreviewDlg*> open;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::TSimplePreviewDlg*>(widget); p && p->isVisible())
                open.append(p);
        return open;
    };
    ExpenseView view;
    choose({"Courier", "Signs"});
    statmentClick(w->context(), view, 9);
    EXPECT_EQ(periods, 0);
    EXPECT_TRUE(previews().isEmpty());

    choose({"Signs"});
    statmentClick(w->context(), view, 9);
    EXPECT_EQ(periods, 1);
    EXPECT_EQ(w->context().period.ReportTo.date(), QDate(2026, 5, 31));
    ASSERT_EQ(previews().size(), 1);
}

} // namespace q::test
