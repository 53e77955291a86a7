#pragma once
// Text helpers for the stored forms of addresses, house numbers, comma lists, data-file lines and dates. Each takes
// any text, the empty one included, and never fails. A blank is the space character alone; tabs are not blanks.
#include <QDate>
#include <QString>
#include <QStringList>

namespace q::foundation {

// The items of a comma list of search values, in order, none of them empty.
using CommaItems = QStringList;

// Splits a comma list such as "[Buyer,Seller,Tenant]". "[" and "]" are dropped wherever they stand and empty items
// are skipped. An item loses one blank at its end when a comma follows it; a blank after a comma stays in front of
// the next item, and the last item keeps its trailing blanks, so "Hillside, Lakeside" gives "Hillside" and
// " Lakeside". There is no limit on the number of items.
CommaItems SplitCommaList(const QString& list);

// The text with every `target` character replaced by `replacement` (which may be empty). A target that is not one
// character long matches nothing.
QString ReplaceChar(const QString& text, const QString& target, const QString& replacement);

// A value for a web query: "&" becomes the word "and"; letters, digits, "-", ".", "_", "~" and the comma stay as
// they are; every other character is percent-encoded as its Windows-1252 byte (a blank "%20", "@" "%40", a line
// break "%0D%0A"), so that no character of the text can change what the request asks for.
QString UrlEscape(const QString& text);

// A suburb line without its digits, state and postcode: "NORTH BEACH NSW 2060" gives "NORTH BEACH " (the blank
// before the state stays). Only " WA " and " NSW ", in upper case and with a blank on both sides, count as states.
QString CleanSuburb(const QString& suburbLine);

// The position, counted from 1, of the first digit; 0 when there is none.
int FirstDigitPos(const QString& text);
QString DigitsOnly(const QString& text);

// The text on one line: each line feed becomes a blank and each carriage return is dropped.
QString JoinLines(const QString& text);

// Street and unit numbers are stored right-aligned in 10 characters. A longer text comes back whole, never cut.
QString PadLeft(const QString& text, int width);
// The text after its last blank: "        12" gives "12", and "12 " the empty text.
QString UnpadNumber(const QString& padded);

QString TrimSpaces(const QString& text);
QString RemoveSpaces(const QString& text);
QString RemoveCommas(const QString& text);

// One tab-separated line of a merge or report data file as comma-separated text. Every field that a tab ends is
// written followed by a comma, in double quotes when it holds a comma; double quotes and carriage returns are
// dropped. The text after the last tab is not carried over: the data files end each line with a filler column, and
// their comma-separated twins are one column short.
QString TabsToCsv(const QString& line);

// A date text with an upper-case month abbreviation ("12-JAN-2004") with the month as two digits ("12-01-2004");
// empty when it holds none of "JAN" to "DEC". Of two abbreviations the later month of the year decides.
QString MonthNameToNumber(const QString& text);

// "Jan" to "Dec", whatever the language of the workstation.
QString MonthShortName(const QDate& date);

} // namespace q::foundation
