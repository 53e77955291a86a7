#pragma once
// The value forms of the data files, and the values that the merge and report layouts share. Each takes what is
// stored and never fails: a null gives an empty field unless the layout says the field is always written.
#include "documents/record_rows.h"
#include "platform/base/money.h"

#include <QString>

namespace q::documents {

// The date forms: "05 March 2004" in letters, "05/03/2004" in reports.
inline const QString LetterDate = QStringLiteral("dd MMMM yyyy");
inline const QString ReportDate = QStringLiteral("dd/MM/yyyy");

QString textOf(const Value& v);
QString properOf(const Value& v);
QString dateOf(const Value& v, const QString& pattern);
// The text on one line: each line end (CR LF, CR or a lone LF) becomes one blank.
QString oneLine(const QString& text);
// "2:30 PM"; a stored text that reads as no time is written as it stands.
QString timeOf(const Value& v);
// The system's currency format: "$ 450,000", or "$ 450,000.00" with two decimals; empty for a null.
QString amountOf(const Value& v, int decimals = 0);
QString amountOf(Money m, int decimals = 0);
// A whole number ("Bed", "Bath"): empty when the stored text is no whole number.
QString wholeNumberOf(const Value& v);
// The column's own name when the flag is set ("Pool"), else empty.
QString flagOf(const Value& v, const QString& name);
// "YES" or "No" (the absentee owner).
QString absentOf(const Value& v);

// Street and unit numbers are stored right-aligned; the address uses the bare numbers: "3/12 Smith Street".
QString streetAddress(const Row& property, bool proper = true);
// The price of a listing: the range when both limits are set, "From " and the lower one when only it is, the
// single price when neither is; empty when only the upper limit is set.
QString priceText(const Row& property, const QString& singleField);
// The range alone: empty when the lower limit is not set.
QString priceRange(const Row& property);
// Whole days on the market: to today while unsold, to the sale date once sold; 0 when the dates are missing.
QString daysOnMarket(const Row& property, const QDate& today);
// NAME 1 of a company's mailing name "The Manager"; empty otherwise.
QString companyOf(const RecordRows& r);
// The care-of line, empty when it reads "nil".
QString careOfOf(const Row& mail);
// The staff photo of a representative: ImagesDir + "/staff/" + IMAGE when that file exists.
QString staffPhoto(const RecordRows& r, const Row& rep);
// Picture k (0 to 19) of the property: the file that its stored path names on this workstation, when it exists.
QString picturePath(const RecordRows& r, int k);
// The sum of two amounts of which either may be null (a null counts 0).
Money sumOf(const Value& a, const Value& b);

// Sums of the sale record that the data files always write (a null counts 0).
Money totalDeposit(const Row& sett); // INITIAL DEPOSIT + DEPOSIT
Money depositLessCommission(const Row& sett); // the deposits less GROSS SELLING
Money commissionPlusGstLessDeposit(const Row& sett); // GROSS SELLING + GST less the deposits
Money optionTotalFee(const Row& sett); // OPTINIFEE + OPTBALANCE

} // namespace q::documents
