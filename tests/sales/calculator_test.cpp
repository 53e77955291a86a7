// The calculator: its arithmetic without a window, and the window as the contract window runs it.
#include "contract_fixture.h"
#include "sales/contract/calculator.h"

#include <QLabel>
#include <QPushButton>

namespace q::test {

namespace {

using sales::Calculator;

// Presses the keys of a string: digits and ".", the operators "+ - x /", "%", "=", "D" for Del and "C" for Cl.
Calculator press(const char* keys, Calculator c = {})
{
    for (const char* k = keys; *k; ++k) {
        switch (*k) {
        case '+':
            c.op(Calculator::Operator::Add);
            break;
        case '-':
            c.op(Calculator::Operator::Subtract);
            break;
        case 'x':
            c.op(Calculator::Operator::Multiply);
            break;
        case '/':
            c.op(Calculator::Operator::Divide);
            break;
        case '%':
            c.percent();
            break;
        case '=':
            c.equals();
            break;
        case 'D':
            c.del();
            break;
        case 'C':
            c.clear();
            break;
        default:
            c.digit(QChar::fromLatin1(*k));
        }
    }
    return c;
}

} // namespace

TEST(Calculator, WorksFromLeftToRightAndPercentagesExactly)
{
    struct Case {
        const char* keys;
        double result;
        const char* shown;
    };
    const Case cases[] = {
        {"12x3=", 36, "36"},
        {"4000x2.5%", 100, "100"},
        {"400000x2.125%", 8500, "8500"}, // not the rate cut to three digits
        {"200x5%", 10, "10"},
        {"200+5%", 200.05, "200.05"},
        {"200/50%", 400, "400"},
        {"1+2x3=", 9, "9"}, // chained: each operator completes the one before
        {"10-4=x2=", 12, "12"}, // an operator after a result continues from it
        {"10-4=", 6, "6"},
        {"9x3=5+1=", 6, "6"}, // a digit after a result starts a new calculation
        {"7+x2=", 14, "14"}, // a second operator replaces the first
        {"0.1+0.2=", 0.30000000000000004, "0.3"},
        {"1.2.5x2=", 2.5, "2.5"}, // a second point is ignored
        {"125Dx2=", 24, "24"},
        {"5=", 5, "5"},
        {"8/0=C3-5=", -2, "-2"},
    };
    for (const Case& c : cases) {
        const Calculator calc = press(c.keys);
        ASSERT_TRUE(calc.result()) << c.keys;
        EXPECT_EQ(*calc.result(), c.result) << c.keys;
        EXPECT_EQ(calc.expression(), c.shown) << c.keys;
        EXPECT_EQ(calc.input(), c.shown) << c.keys;
    }
    EXPECT_EQ(press("12x3").expression(), "12 * 3");
    EXPECT_EQ(press("1+2x").expression(), "1 + 2 * ");
}

TEST(Calculator, LeavesNoResultBeforeTheFirstAndAfterAnError)
{
    EXPECT_FALSE(press("").result());
    EXPECT_FALSE(press("=").result()); // "=" without a number does nothing
    EXPECT_FALSE(press("12x=").result());
    EXPECT_EQ(press("12x=").expression(), "12 * ");
    EXPECT_FALSE(press("12x3=C").result());

    const Calculator zero = press("12x3=/0=");
    EXPECT_FALSE(zero.result());
    EXPECT_TRUE(zero.failed());
    EXPECT_EQ(zero.expression(), "Cannot divide by zero");
    EXPECT_EQ(press("+", zero).expression(), "Cannot divide by zero"); // an operator cannot continue from it
    EXPECT_EQ(*press("2+2=", zero).result(), 4); // a number starts afresh

    EXPECT_EQ(press("D").input(), ""); // Del on an empty input

    // Only the result on display is the result: not while a new number or an operator is being entered.
    EXPECT_FALSE(press("1+2=5").result());
    EXPECT_EQ(press("1+2=5").expression(), "5");
    EXPECT_FALSE(press("1+2=+").result());
    EXPECT_EQ(*press("1+2=+4=").result(), 7);
    EXPECT_FALSE(press("1+2=5D").result());

    // Del after a result or an operator empties the input and takes the expression's last character.
    const Calculator edited = press("12x3=D");
    EXPECT_EQ(edited.input(), "");
    EXPECT_EQ(edited.expression(), "3");
    EXPECT_FALSE(edited.result());
    EXPECT_EQ(*press("4=", edited).result(), 4); // a digit then starts afresh
    EXPECT_EQ(press("12+D").expression(), "12 +");
    EXPECT_EQ(press("12+D").input(), "");
    EXPECT_EQ(press("12+D-").expression(), "12 - "); // an operator still replaces the one pending
    EXPECT_EQ(*press("12+D3=").result(), 15);
    EXPECT_EQ(press("8/0=D").expression(), ""); // an error is cleared
}

// --- the window, opened from the contract window

struct CalculatorWindow : ContractFixture {
    static void click(QDialog* d, const char* names)
    {
        for (const QString& name : QString::fromLatin1(names).split(u' ')) {
            auto* b = d->findChild<QPushButton*>(name);
            ASSERT_TRUE(b) << name.toStdString();
            b->click();
        }
    }
    static void saveAs(QDialog* d, const char* choice)
    {
        auto* box = d->findChild<QComboBox*>("saveas");
        ASSERT_TRUE(box);
        box->setCurrentText(QString::fromLatin1(choice));
    }
};

TEST_F(CalculatorWindow, StoresTheResultInTheChosenFieldOfTheSaleRecord)
{
    soldHouse();
    openContract();
    QString shown, title;
    prompts.dialogs["CalculatorDlg"] = [&](QDialog* d) {
        title = d->windowTitle();
        EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(d->findChild<QComboBox*>("saveas")->currentText(), "None");
        click(d,
            "Button4 Button0 Button0 Button0 Button0 Button0 ButtonTimes Button2 ButtonPoint Button1 Button2 "
            "Button5 ButtonPercent");
        shown = d->findChild<QLabel*>("equasion")->text();
        saveAs(d, "Gross commission");
        click(d, "BitBtn1");
    };
    dlg->Image2Click();
    EXPECT_EQ(title, "Calculator");
    EXPECT_EQ(shown, "8500");
    EXPECT_EQ(money("GROSS SELLING"), Money::whole(8500));

    // Typed keys, whichever part of the window has the focus; each opening starts afresh.
    prompts.dialogs["CalculatorDlg"] = [&](QDialog* d) {
        shown = d->findChild<QLabel*>("equasion")->text();
        auto* box = d->findChild<QComboBox*>("saveas");
        box->setFocus();
        QTest::keyClicks(box, "1500*3");
        QTest::keyClick(box, Qt::Key_Return);
        saveAs(d, "Sell rep gross");
        click(d, "BitBtn1");
    };
    dlg->Image2Click();
    EXPECT_EQ(shown, "");
    EXPECT_EQ(money("REP2G"), Money::whole(4500));
    EXPECT_EQ(money("GROSS SELLING"), Money::whole(8500));
}

TEST_F(CalculatorWindow, StoresWhatIsShownAndNothingOnEscapeOrBeyondWhatMoneyHolds)
{
    soldHouse();
    exec("INSERT INTO sett (ID, \"GROSS SELLING\", SETTDONE) VALUES (1, 10000, 0)");
    openContract();
    // A new number typed after a result: nothing is stored while it shows.
    prompts.dialogs["CalculatorDlg"] = [&](QDialog* d) {
        click(d, "Button1 ButtonPlus Button2 ButtonEquals Button5");
        saveAs(d, "Gross commission");
        click(d, "BitBtn1");
    };
    dlg->Image2Click();
    EXPECT_EQ(money("GROSS SELLING"), Money::whole(10000));

    // Escape leaves without storing.
    prompts.dialogs["CalculatorDlg"] = [&](QDialog* d) {
        click(d, "Button1 ButtonPlus Button2 ButtonEquals");
        saveAs(d, "Gross commission");
        QTest::keyClick(d->findChild<QComboBox*>("saveas"), Qt::Key_Escape);
    };
    dlg->Image2Click();
    EXPECT_EQ(money("GROSS SELLING"), Money::whole(10000));

    // A result that money cannot hold is refused as a typed amount would be.
    prompts.dialogs["CalculatorDlg"] = [&](QDialog* d) {
        const QString nines = QStringList(15, QStringLiteral("Button9")).join(u' ');
        click(d,
            (nines + QStringLiteral(" ButtonTimes ") + nines + QStringLiteral(" ButtonEquals")).toLatin1().constData());
        saveAs(d, "Gross commission");
        click(d, "BitBtn1");
    };
    try {
        dlg->Image2Click();
        ADD_FAILURE() << "no refusal";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "\"9.99999999999998e+29\" is not a valid amount for GROSS SELLING.");
    }
    EXPECT_EQ(money("GROSS SELLING"), Money::whole(10000));
}

TEST_F(CalculatorWindow, StoresNothingAfterAnErrorOrWithNone)
{
    soldHouse();
    exec("INSERT INTO sett (ID, \"GROSS SELLING\", REF) VALUES (1, 10000, 250)");
    openContract();
    const Money companyGross = money("COMPANYG");
    prompts.dialogs["CalculatorDlg"] = [&](QDialog* d) {
        click(d, "Button9 ButtonDiv Button0 ButtonEquals");
        EXPECT_EQ(d->findChild<QLabel*>("equasion")->text(), "Cannot divide by zero");
        saveAs(d, "Company gross");
        click(d, "BitBtn1");
    };
    dlg->Image2Click();
    EXPECT_EQ(money("COMPANYG"), companyGross);

    prompts.dialogs["CalculatorDlg"] = [&](QDialog* d) {
        click(d, "Button1 ButtonPlus Button1 ButtonEquals");
        click(d, "BitBtn1");
    };
    dlg->Image2Click();
    EXPECT_EQ(money("REF"), Money::whole(250));
}

} // namespace q::test
