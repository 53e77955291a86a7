#pragma once
// The rural land-value calculator's arithmetic, apart from its window (farm_calculator.h): a property's value by
// its carrying capacity in dry sheep equivalents (DSE: head of stock times a rate per class, the land worth a number
// of dollars per DSE) and by its land types (an area of each at a value per acre), each plus the improvements.
//
// Acres and square metres are converted at three figures, each where the calculator has always used it: the opening
// prompt stores acres times 4046.86; the acres box stores acres times 4046.9, rounded to a whole square metre, and
// shows LAND AREA divided by 4046.9; a DSE row's value per acre divides by 4047. Stored land areas depend on them,
// so they stay.
#include "platform/base/money.h"
#include "platform/base/value.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace q::sales {

inline constexpr double PromptSquareMetresPerAcre = 4046.86;
inline constexpr double BoxSquareMetresPerAcre = 4046.9;
inline constexpr double RowSquareMetresPerAcre = 4047;

// The livestock classes: their fields in `dse` (head) and `dserate` (DSE per head), with their captions.
struct FarmField {
    const char* field;
    const char* caption;
};
inline constexpr int LivestockClasses = 13;
extern const std::array<FarmField, LivestockClasses> livestock;
// The improvements in `dse`, with their captions on the "DSE" tab. "Irrigation" is kept in SILOS and "Silos" in
// IRRA: stored rows read so.
inline constexpr int ImprovementKinds = 9;
extern const std::array<FarmField, ImprovementKinds> improvements;
// The ten candidate values per DSE, DSE1 to DSE10 of `basedse`.
inline constexpr int DseCandidates = 10;
QString candidateField(int row); // row 0 is DSE1

// A number as typed or stored, commas removed; nullopt for an empty text. Throws q::Error naming the text when it
// is no number.
std::optional<double> readNumber(const QString& text);

// LAND AREA in square metres: 0 for an empty or null area. Throws q::Error when the stored text is no number.
double landSquareMetres(const QString& landArea);
// Square metres as LAND AREA holds them: two decimals and thousands separators ("40,468.60").
QString landAreaText(double squareMetres);
// The acres box at opening: LAND AREA / 4046.9 rounded to whole acres, with two decimals ("12.00"); nullopt when
// LAND AREA is empty or "0", so that the area is asked for.
std::optional<QString> acresOfLandArea(const QString& landArea);
// LAND AREA for the acres typed into the opening prompt (acres x 4046.86) or into the acres box (acres x 4046.9,
// to a whole square metre). Throws q::Error for a text that is no number.
QString landAreaFromPrompt(const QString& acres);
QString landAreaFromAcresBox(const QString& acres);

// The sum of the improvements that have a value.
Money improvementsTotal(const QList<Value>& values);
// Total DSE: head times rate over the classes with a number of head.
double totalDse(const std::array<Value, LivestockClasses>& head, const std::array<Value, LivestockClasses>& rates);

// One DSE row, in the whole dollars it shows: Value = $DSE x total DSE (0 without a $DSE), Total = Value +
// improvements, $Per Acre = Total / (land area / 4047). The land area is not zero.
struct DseRow {
    Money value, total, perAcre;
};
DseRow dseRow(const Value& dollarsPerDse, double totalDse, Money improvements, double landSquareMetres);

// "DSE value": the appraised value less the improvements and the total land value, in the whole dollars shown.
Money dseValue(Money appraised, Money improvements, Money landValue);
// The appraised value ("SUGGEST LIST") of a chosen DSE value: DSE value + improvements + total land value.
Money appraisedValue(Money dseValue, Money improvements, Money landValue);
// DSE2 to DSE10 from DSE1: each 5 above the one before.
std::array<qint64, DseCandidates - 1> candidateSeries(qint64 first);
// A land type's TOTAL: its area times its value per acre.
qint64 landTypeTotal(const Value& area, const Value& valuePerAcre);

// An amount as the calculator shows it: currency without decimals ("$ 160,000").
QString wholeDollars(Money amount);
// A total DSE as the "DSE" column shows it: two decimals and thousands separators ("1,200.50").
QString dseText(double dse);

} // namespace q::sales
