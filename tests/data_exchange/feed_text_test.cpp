// The feed text helpers: street types, the order of a feed's dates and the price texts of the listing feeds.
#include "data_exchange/feeds/feed_text.h"

#include <gtest/gtest.h>

namespace {

using namespace q::data_exchange;

TEST(FeedText, StreetTypesExpandOnlyWholeUpperCaseAbbreviations)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"ST", "STREET"},
        {"S", "STREET"},
        {"STREE", "STREET"},
        {"CCT", "CIRCUIT"},
        {"WK", "WALK"},
        {"WLK", "WALKWAY"},
        {"L", "LANE"},
        {"R", "ROAD"},
        {"GR", "GROVE"},
        {"CR", "CRESCENT"},
        {"GRARDENS", "GARDENS"},
        {"ENT", "ENTERANCE"},
        {"WHRF", "WHARF"},
        {"Ave", "Ave"},
        {" AVE", " AVE"},
        {"BRAE", "BRAE"},
        {"STREET", "STREET"},
        {"MEWS", "MEWS"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandStreetType(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(FeedText, DateFormatTurnsMonthFirstOnceAndStaysSo)
{
    const struct {
        const char* sample;
        DateOrder current;
        DateOrder result;
    } cases[] = {
        {"05/11/2004", DateOrder::DayFirst, DateOrder::DayFirst},
        {"11/25/2004", DateOrder::DayFirst, DateOrder::MonthFirst},
        {"11/25/2004 10:00", DateOrder::DayFirst, DateOrder::MonthFirst},
        {"3/25/2008 0:00:00", DateOrder::DayFirst, DateOrder::MonthFirst},
        {"12/12/2004", DateOrder::DayFirst, DateOrder::DayFirst},
        {"05/11/2004", DateOrder::MonthFirst, DateOrder::MonthFirst}, // sticky
        // Not dates: they leave the format as it is, where they used to stop the whole file.
        {"TBA", DateOrder::DayFirst, DateOrder::DayFirst},
        {"//", DateOrder::DayFirst, DateOrder::DayFirst},
        {"NIL", DateOrder::MonthFirst, DateOrder::MonthFirst},
        {"5/11", DateOrder::DayFirst, DateOrder::DayFirst},
        {"5/45/2004", DateOrder::DayFirst, DateOrder::DayFirst},
        {"x/25/2004", DateOrder::DayFirst, DateOrder::DayFirst},
        {"", DateOrder::DayFirst, DateOrder::DayFirst},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectDateFormat(QString::fromLatin1(c.sample), c.current), c.result) << c.sample;

    DateOrder order = DateOrder::DayFirst;
    for (const char* sample : {"05/11/2004", "TBA", "11/25/2004", "05/11/2004"})
        order = DetectDateFormat(QString::fromLatin1(sample), order);
    EXPECT_EQ(order, DateOrder::MonthFirst);
    EXPECT_EQ(dateFormatText(order), QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(dateFormatText(DateOrder::DayFirst), QStringLiteral("dd/mm/yyyy"));
}

TEST(FeedText, FeedDatesReadInTheirOrderWithOrWithoutATime)
{
    const struct {
        const char* text;
        DateOrder order;
        QDate date;
    } cases[] = {
        {"5/11/2004", DateOrder::DayFirst, QDate(2004, 11, 5)},
        {"05/11/2004 0:00:00", DateOrder::DayFirst, QDate(2004, 11, 5)},
        {"05/11/2004", DateOrder::MonthFirst, QDate(2004, 5, 11)},
        {"11/25/2004 10:00", DateOrder::MonthFirst, QDate(2004, 11, 25)},
        {" 1/2/2008", DateOrder::DayFirst, QDate(2008, 2, 1)},
        {"15-01-2008", DateOrder::DayFirst, QDate(2008, 1, 15)},
        {"1/2/08", DateOrder::DayFirst, QDate(2008, 2, 1)},
        {"1/2/65", DateOrder::DayFirst, QDate(1965, 2, 1)},
        {"11/25/2004", DateOrder::DayFirst, QDate()},
        {"31/02/2004", DateOrder::DayFirst, QDate()},
        {"TBA", DateOrder::DayFirst, QDate()},
        {"//", DateOrder::DayFirst, QDate()},
        {"", DateOrder::DayFirst, QDate()},
        {"5/11/200", DateOrder::DayFirst, QDate()},
        {"5/11/2004/1", DateOrder::DayFirst, QDate()},
        {"5-11/2004", DateOrder::DayFirst, QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readFeedDate(QString::fromLatin1(c.text), c.order), c.date) << c.text;
}

TEST(FeedText, PriceTextsGiveANumberARangeOrAWord)
{
    const struct {
        const char* in;
        const char* value;
        const char* low = nullptr; // a range when set
        const char* high = nullptr;
    } cases[] = {
        {"FROM $450,000", "450000"}, {"OFFERS FROM 1.2M", "1200000"},
        {"$450,000 - $480,000", "480000", "450000", "480000"}, {"450K+", "450000"}, {"2M", "2000000"}, {"1.5K", "1500"},
        {"1.25M", "1250000"}, {"0.5M", "500000"}, {"ASKING $395,000", "395000"}, {"$395,000", "395000"},
        {"$450,000.50", "450000.50"}, {"1.2345K", "1234.5"}, {"AUCTION 12 MAY", "AUCTION"},
        {"UNDER OFFER", "UNDER OFFER"}, {"AUCTION - UNDER OFFER", "UNDER OFFER", "", ""}, {"CONTACT AGENT", ""},
        {"", ""}, {" ", ""},
        // Multipliers count only straight after a number, and FROM, ASKING and TO only as words.
        {"450 TO 480K", "480000", "450", "480000"}, {"OFFERS 450 TO 480K", "480000", "450", "480000"},
        {"$450,000 MUST SELL", "450000"}, {"MAKE AN OFFER $1.2M", "1200000"},
        {"450K - 500K", "500000", "450000", "500000"}, {"OFFERS ABOVE 450000", "450000"},
        {"TOWNHOUSE $450,000", "450000"}, {"APPROX. 450K", "450000"}, {"$450,000.", "450000"},
        {"450 - 480 - 500", "480", "450", "480"}, {"9M 450K", "9000000"}, // the first mark ends the amount
    };
    for (const auto& c : cases) {
        const PriceText p = ParsePriceText(QString::fromLatin1(c.in));
        EXPECT_EQ(p.value, QString::fromLatin1(c.value)) << c.in;
        EXPECT_EQ(p.isRange, c.low != nullptr) << c.in;
        if (c.low) {
            EXPECT_EQ(p.low, QString::fromLatin1(c.low)) << c.in;
            EXPECT_EQ(p.high, QString::fromLatin1(c.high)) << c.in;
        }
    }
}

TEST(FeedText, KvxPricesHonourDecimalsMultipliersAndTheAuctionStatus)
{
    const struct {
        const char* in;
        const char* status;
        const char* value;
        bool auction = false;
        const char* low = nullptr;
        const char* high = nullptr;
    } cases[] = {
        {"450K", "CR", "450000"},
        {"$450,000", "CR", "450000"},
        {"450000-480000", "CR", "480000", false, "450000", "480000"},
        {"500000-0", "CR", "500000"},
        {"AUCTION", "CR", "0", true},
        {"AUCTION", "SOLD", "0"},
        {"", "CR", "0"},
        {"CONTACT AGENT", "CR", "0"},
        {"452.5K", "CR", "452500"},
        {"1.2M", "CR", "1200000"},
        {"450,000.00", "CR", "450000.00"},
        {"450K-500K", "EC", "500000", false, "450000", "500000"},
        {"PRICE ON ASKING", "CR", "0"},
    };
    for (const auto& c : cases) {
        const KvxPriceText p = ParseKvxPriceText(QString::fromLatin1(c.in), QString::fromLatin1(c.status));
        EXPECT_EQ(p.value, QString::fromLatin1(c.value)) << c.in;
        EXPECT_EQ(p.auction, c.auction) << c.in;
        EXPECT_EQ(p.isRange, c.low != nullptr) << c.in;
        if (c.low) {
            EXPECT_EQ(p.low, QString::fromLatin1(c.low)) << c.in;
            EXPECT_EQ(p.high, QString::fromLatin1(c.high)) << c.in;
        }
    }
}

} // namespace
