#include "platform/base/error.h"
#include "sales/contract/commission.h"

#include <gtest/gtest.h>

namespace q::sales {
namespace {

Money m(const char* text)
{
    return Money::parse(QString::fromLatin1(text));
}

TEST(Commission, CompanyTotalsTakeTheFeesAndTheRepresentativesOff)
{
    CommissionFigures f;
    f.grossSelling = m("10000");
    f.conjunctionFee = m("1000");
    f.conjunctionFee1 = m("500");
    f.groupFee = m("700");
    f.referral = m("300");
    f.rep1 = m("2000");
    f.rep2 = m("500");
    f.rep3 = m("1000");
    const CompanyTotals t = companyTotals(f);
    EXPECT_EQ(t.COMPANYG, m("7500"));
    EXPECT_EQ(t.COMPANYN, m("4000"));
    EXPECT_EQ(companyTotals({}).COMPANYN, Money());
}

TEST(Commission, PercentagesAreExact)
{
    EXPECT_EQ(percentOf(m("40"), m("7500")), m("3000"));
    EXPECT_EQ(percentOf(m("2.125"), m("400000")), m("8500"));
    // Unrounded to cents, to the four decimals of money, half to even.
    EXPECT_EQ(percentOf(m("33.3333"), m("1000")), m("333.333"));
    EXPECT_EQ(percentOf(m("0.005"), m("1")), Money()); // 0.00005 -> 0.0000, even
    EXPECT_EQ(percentOf(m("0.015"), m("1")), Money::fromUnits(2)); // 0.00015 -> 0.0002
    EXPECT_EQ(percentOf(m("2.5"), m("900000000")), m("22500000")); // no overflow on large amounts
    EXPECT_EQ(readPercent(" 7.5 %"), m("7.5"));
    EXPECT_THROW(readPercent("ten"), Error);
    EXPECT_THROW(readPercent("$5"), Error);
    // What money cannot hold is refused, not wrapped round.
    try {
        percentOf(m("1000000000000.5"), m("400000"));
        ADD_FAILURE() << "no refusal";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "'1000000000000.5' is not a valid number.");
    }
    EXPECT_THROW(readPercent("99999999999999999"), Error);
}

TEST(Commission, DeductionsAreRoundedToCentsAndReadWithoutTheirSymbol)
{
    EXPECT_EQ(deductionAmount(m("10"), m("3000")), m("300"));
    // 1234.567 is 1,234.57, not five significant digits.
    EXPECT_EQ(deductionAmount(m("41.15223333"), m("3000")).format("$", 2), "$ 1,234.57");
    EXPECT_EQ(readDeduction("$ 1,234.60"), m("1234.60"));
    EXPECT_EQ(readDeduction("$300"), m("300"));
    EXPECT_EQ(readDeduction(" 300 "), m("300"));
    for (const char* none : {"", "  ", "0", "$ 0", "$0"})
        EXPECT_EQ(readDeduction(QString::fromLatin1(none)), std::nullopt) << none;
    EXPECT_THROW(readDeduction("three hundred"), Error);
}

TEST(Commission, NetsNeedAGrossFirst)
{
    struct Case {
        const char* gross;
        std::optional<Money> deduction;
        const char* net;
        bool missing;
    };
    for (const Case& c : {Case {"3000", m("300"), "2700", false}, Case {"3000", std::nullopt, "3000", false},
             Case {"0", std::nullopt, "0", false}, Case {"0", m("300"), "0", true}, Case {"-5", m("1"), "0", true}}) {
        const NetAmount n = netAfterDeduction(m(c.gross), c.deduction);
        EXPECT_EQ(n.net, m(c.net)) << c.gross;
        EXPECT_EQ(n.grossMissing, c.missing) << c.gross;
    }
    EXPECT_EQ(netByPercent(m("3000"), m("50")).net, m("1500"));
    EXPECT_TRUE(netByPercent(Money(), m("50")).grossMissing);
    EXPECT_EQ(grossMissingMessage(false, true), "You must establish a Gross Fee for the Selling rep first");
    EXPECT_EQ(grossMissingMessage(false), "You must establish a Gross Fee for the selling rep first");
}

} // namespace
} // namespace q::sales
