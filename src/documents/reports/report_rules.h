#pragma once
// The rules that every printed property report shares: the display address, the feature code, the price text and
// the report picture. A report names the fields a rule reads among its rows' fields (addressFields and the like).
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

#include <QSize>
#include <QStringList>

#include <utility>

namespace q::documents {

inline const QStringList addressFields {
    QStringLiteral("UNIT"), QStringLiteral("NUMBER"), QStringLiteral("STREET"), QStringLiteral("SUBURB")};
inline const QStringList featureFields {QStringLiteral("FAMILY"), QStringLiteral("GAMES"), QStringLiteral("STUDY"),
    QStringLiteral("POOL"), QStringLiteral("DINING"), QStringLiteral("LOUNGE"), QStringLiteral("LDINING")};
inline const QStringList priceFields {
    QStringLiteral("LIST"), QStringLiteral("REDUCTION"), QStringLiteral("PRICELOW"), QStringLiteral("PRICEHIGH")};

// The display address: the bare unit number, "/" and the bare number when there is a unit, else the bare number;
// the separator; the street. Street and unit numbers are stored right-aligned: "        12", "         3" and
// "SMITH STREET" give "12/3 SMITH STREET".
QString displayAddress(const report::Row& property, const QString& separator = QStringLiteral(" "));
// The list reports' address: the display address upper-cased.
QString listAddress(const report::Row& property, const QString& separator = QStringLiteral(" "));
// The picture reports' address: the display address, ", " and the suburb without its digits and state, upper-cased:
// "12/3 MAIN ROAD, SPRINGFIELD".
QString pictureAddress(const report::Row& property);
// The fact sheets' address, as stored: the display address, a blank and SUBURB. With streetWhenRural, a property of
// the type "Rural" (any case) prints its STREET alone. Reads PROPTYPE then.
QString factSheetAddress(const report::Row& property, bool streetWhenRural);

// The "Details" code: "F" family, "G" games, "S" study, "P" pool, "D" dining, "L" lounge, "L/D" lounge-dining, each
// letter when the property has it and one blank when not: "FGSPDLL/D" for all seven, "  SP   " for study and pool.
QString featureCode(const report::Row& property);

// Money in the currency format with no decimals: "$ 450,000"; with symbolAgainst "$450,000", as the lines of some
// reports print their computed amounts. Empty for a null value.
QString currencyText(const Value& amount, bool symbolAgainst = false, int decimals = 0);
// The price of a listing as the reports print it: "PRICELOW - PRICEHIGH" when the property has both limits, else the
// report's single price. A lower limit alone is no range: it would end in a price of 0.
QString priceOrRange(const report::Row& property, const Value& single, bool symbolAgainst = false);
// The single price of the listing reports: REDUCTION (the current price) when it is set and not 0, else LIST.
Value currentPrice(const report::Row& property);
// Whether a listing's price is its REDUCTION or its range: the value of the row's field when set and not 0.
bool isSetAmount(const Value& amount);

// The words of the items a property has, joined by ", ": {{"Patio", true}, {"Cattle", false}, {"Pigs", true}}
// gives "Patio, Pigs". An absent first item leaves no comma at the start.
QString presentItems(const QList<std::pair<QString, bool>>& items);

// The report picture: the property's picture named in pictureField (housepic.NAME, found on this workstation as
// the stored path or under the data root), else "default.jpg" of the images folder, else none, so that the picture
// and its shadow stay off that row. Decoded small enough for a box of `box` screen pixels on paper; files are
// looked up once per folder for the whole report.
report::ImageFn reportPicture(
    const ReportInput& in, QSize box = QSize(170, 110), const QString& pictureField = QStringLiteral("housepic.NAME"));
// The title band of the list reports: the title and the own agency's AGENT on the left, the print date after
// `printed` ("Printed on  ", "Printed ") on the right, in the report's date form.
report::Band titleBand(const QString& title, const ReportInput& in,
    const QString& printed = QStringLiteral("Printed on  "), const QString& dateForm = QStringLiteral("dd/MM/yyyy"));
// The date forms of the reports.
inline const QString ReportDay = QStringLiteral("dd/MM/yyyy");

// A box of screen pixels (96 to the inch) in millimetres: 170 by 110 gives 45 by 29.1.
report::Mm pixels(int n);

} // namespace q::documents
