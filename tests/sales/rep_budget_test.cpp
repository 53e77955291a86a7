// The representatives' budgets, as the expenses window opens their window over the real main window (today
// Friday 29 May 2026: the financial year from July 2025 to June 2026).
#include "platform/db/table.h"
#include "sales/expenses/rep_budget.h"
#include "sales_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace q::test {

namespace {

struct RepBudget : SalesFixture {
    void SetUp() override
    {
        rep(3, 0, "Sam Lee");
        rep(1, 0, "Ann Ray");
        rep(2, 1, "Bob Brown"); // another branch
        rep(5, 0, "Sam Lee"); // the same name as 3
        open();
    }

    void budgetWindow(const std::function<void(sales::TRepBudgetDlg&)>& check)
    {
        bool seen = false;
        prompts.dialogs[QStringLiteral("RepBudgetDlg")] = [&](QDialog* d) {
            seen = true;
            check(*qobject_cast<sales::TRepBudgetDlg*>(d));
            if (d->isVisible())
                d->reject();
        };
        sales::openRepBudget(w->context(), w.get());
        EXPECT_TRUE(seen);
    }
    static QLineEdit* box(sales::TRepBudgetDlg& d, const char* field)
    {
        auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(field));
        EXPECT_TRUE(e) << field;
        return e;
    }
    static void type(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        e->setModified(true);
        Q_EMIT e->editingFinished();
    }
    QStringList budgets()
    {
        QStringList out;
        db::Statement st
            = s.data->prepare(QStringLiteral("SELECT REPID, AGENTID, JUL, JAN FROM budget ORDER BY rowid"));
        while (st.step())
            out.append(
                QStringLiteral("%1|%2|%3|%4")
                    .arg(st.value(0).toText(), st.value(1).toText(), st.value(2).toText(), st.value(3).toText()));
        return out;
    }
};

TEST_F(RepBudget, theFirstOpeningMakesTheAgencysRowAndTheFirstRepresentatives)
{
    budgetWindow([&](sales::TRepBudgetDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Representative expense budget");
        QStringList names;
        for (int k = 0; k < d.repList()->count(); ++k)
            names.append(d.repList()->itemText(k));
        EXPECT_EQ(names, (QStringList {"Sam Lee", "Ann Ray", "Sam Lee"})); // the branch's, as they were added
        EXPECT_EQ(d.shownRep(), 3);
        EXPECT_EQ(d.findChild<QLabel*>("LabelJUL")->text(), "July 2025");
        EXPECT_EQ(d.findChild<QLabel*>("LabelJUN")->text(), "June 2026");
        EXPECT_EQ(box(d, "JUL")->text(), "");
    });
    EXPECT_EQ(budgets(), (QStringList {"0|0||", "3|0||"}));
}

TEST_F(RepBudget, representativesOfOneNameKeepABudgetEach)
{
    budgetWindow([&](sales::TRepBudgetDlg& d) {
        type(box(d, "JUL"), "100");
        d.chooseRep(2); // the second Sam Lee: what was typed stays with the first
        EXPECT_EQ(d.shownRep(), 5);
        EXPECT_EQ(box(d, "JUL")->text(), "");
        type(box(d, "JAN"), "250.5");
        d.saveClick();
        d.chooseRep(0);
        EXPECT_EQ(box(d, "JUL")->text(), "$ 100.00");
        EXPECT_EQ(box(d, "JAN")->text(), "");
    });
    EXPECT_EQ(budgets(), (QStringList {"0|0||", "3|0|100|", "5|0||250.5"}));
}

TEST_F(RepBudget, anUnreadableAmountIsRefusedAndClosingWithoutSavingDropsWhatWasTyped)
{
    budgetWindow([&](sales::TRepBudgetDlg& d) {
        type(box(d, "JUL"), "plenty");
        EXPECT_TRUE(prompts.texts().contains("\"plenty\" is not a valid amount for JUL."));
        EXPECT_EQ(box(d, "JUL")->text(), "");
        type(box(d, "AUG"), "75");
    }); // closed without saving
    EXPECT_EQ(s.data->scalar("SELECT AUG FROM budget WHERE REPID = 3").toMoney(), Money());

    budgetWindow([&](sales::TRepBudgetDlg& d) {
        type(box(d, "AUG"), "75");
        d.findChild<QPushButton*>("BitBtn2")->click(); // "Save && Exit"
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(s.data->scalar("SELECT AUG FROM budget WHERE REPID = 3").toMoney(), Money::whole(75));
    EXPECT_EQ(s.data->scalar("SELECT COUNT(*) FROM budget").toInteger(), 2); // nothing made twice
}

} // namespace

} // namespace q::test
