#pragma once
// The text rules every feed shares: street types written out, the order of a feed's dates, and the free price text
// of a listing read as a number, a range or one of the words "AUCTION" and "UNDER OFFER". Functions of text only;
// none keeps any state.
#include <QDate>
#include <QString>

namespace q::data_exchange {

// `ExpandStreetType`: a street-type abbreviation as its word ("ST" gives "STREET", "CCT" "CIRCUIT", "S" "STREET"),
// so that a feed's address compares equal to the agency's own. The whole text is compared, case-sensitively:
// callers pass the upper-cased type alone, and anything else ("Ave", " AVE", "BRAE", the full words, the empty
// text) comes back unchanged.
QString ExpandStreetType(const QString& text);

// Whether the text is one whole number of ASCII digits ("0042"); the empty text is not.
bool allDigits(QStringView text);

enum class DateOrder { DayFirst, MonthFirst }; // "dd/mm/yyyy", "mm/dd/yyyy"

// "dd/mm/yyyy" or "mm/dd/yyyy", for the status line that names a file's date format.
QString dateFormatText(DateOrder order);

// `DetectDateFormat`: the format after one sample: MonthFirst once a sample's middle part (between its first and
// second "/") is above 12, otherwise `current`. Sticky: pass the result back in, so one month-first date switches
// the rest of the file. A sample that is no date in month-first order ("TBA", "//", "NIL", "5/45/2004") leaves
// the format as it is.
DateOrder DetectDateFormat(const QString& sample, DateOrder current);

// A feed's date in the given order: "5/11/2004", "05/11/2004 0:00:00" (the time is ignored), a bare date; "-"
// separates as well as "/" ("15-01-2008"). Two-digit years are 1950 to 2049. An invalid QDate when the text is no
// date ("", "TBA", "//", "31/02/2004").
QDate readFeedDate(const QString& text, DateOrder order);

struct PriceText {
    QString value; // empty, digits with an optional '.', "AUCTION" or "UNDER OFFER"
    bool isRange = false;
    QString low, high; // the range's two ends as numbers, thousands and millions written out ("480K" gives "480000")
};

// `ParsePriceText`: the upper-cased price field of a listing. "FROM", "ASKING" and "TO" count as whole words only:
// the text after "FROM", after "ASKING", and "450 TO 480K" is the range 450 to 480K. Of the rest only the digits,
// "+", "-", a "." before a digit, and a "K" or "M" straight after a digit are kept ("$450,000 MUST SELL" is
// 450000). A range is split at its first "-" and its high end is the value; an amount ends at a "+" ("450K+" is
// 450000); "K" and "M" multiply the amount before them, its decimals included ("1.25M" is 1250000, "452.5K"
// 452500). A text that names "AUCTION" gives "AUCTION", one that names "UNDER OFFER" gives "UNDER OFFER", which
// wins. Never fails: a text without an amount gives the empty value.
PriceText ParsePriceText(const QString& upperCasedPrice);

struct KvxPriceText {
    QString value; // digits with an optional '.'; "0" when there is no price
    bool isRange = false;
    QString low, high; // the range's ends, as numbers
    bool auction = false; // the record's status (slot 20) becomes "AUCTION"
};

// The list price of the KVX listing feed (its slot 2), with the record's status code (slot 20): "AUCTION" with any
// status but "SOLD" gives price "0" and makes the status "AUCTION"; otherwise the amounts are read as by
// `ParsePriceText` (commas dropped, "452.5K" 452500, "1.2M" 1200000, "450,000.00" 450000.00) without its words, and
// an empty price is "0". A range "450000-480000" has the value 480000; one whose high end is "0" is no range, and
// its low end is the value ("500000-0" gives 500000).
KvxPriceText ParseKvxPriceText(const QString& upperCasedPrice, const QString& status);

} // namespace q::data_exchange
