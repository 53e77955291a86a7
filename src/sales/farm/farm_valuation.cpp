#include "sales/farm/farm_valuation.h"

#include "platform/base/error.h"

#include <QLocale>

#include <cmath>

namespace q::sales {

const std::array<FarmField, LivestockClasses> livestock {{
    {"MEWES", "Merino Ewes"},
    {"XBEWES", "XB Ewes"},
    {"HOGGEST", "Hoggets"},
    {"WETHERS", "Wethers"},
    {"RAMS", "Rams"},
    {"BCOWS", "Breeding Cow"},
    {"DCOWS", "Dry Cows"},
    {"STEERS", "Steers"},
    {"HEIFERS", "Heifers"},
    {"WEANERS", "Weaners"},
    {"BULLS", "Bulls"},
    {"HORSES", "Horses"},
    {"GOATS", "Goats"},
}};

const std::array<FarmField, ImprovementKinds> improvements {{
    {"HOUSE", "Main house"},
    {"HOUSE2", "Second house"},
    {"SSHED", "Shearing shed"},
    {"SILOS", "Irrigation"},
    {"IRRA", "Silos"},
    {"SQUAT", "Quarters"},
    {"ISHEP", "Shed"},
    {"ISHED2", "Shed"},
    {"OTHER", "Other"},
}};

QString candidateField(int row)
{
    return QStringLiteral("DSE%1").arg(row + 1);
}

std::optional<double> readNumber(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    if (plain.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double n = plain.toDouble(&ok);
    if (!ok || !std::isfinite(n))
        throw Error(QStringLiteral("'%1' is not a valid number.").arg(text.trimmed()));
    return n;
}

double landSquareMetres(const QString& landArea)
{
    return readNumber(landArea).value_or(0);
}

QString landAreaText(double squareMetres)
{
    return QLocale(QLocale::English, QLocale::Australia).toString(squareMetres, 'f', 2);
}

std::optional<QString> acresOfLandArea(const QString& landArea)
{
    if (landArea.isEmpty() || landArea == u"0")
        return std::nullopt;
    return QString::number(std::round(landSquareMetres(landArea) / BoxSquareMetresPerAcre), 'f', 2);
}

QString landAreaFromPrompt(const QString& acres)
{
    return landAreaText(readNumber(acres).value_or(0) * PromptSquareMetresPerAcre);
}

QString landAreaFromAcresBox(const QString& acres)
{
    return landAreaText(std::round(readNumber(acres).value_or(0) * BoxSquareMetresPerAcre));
}

Money improvementsTotal(const QList<Value>& values)
{
    Money sum;
    for (const Value& v : values)
        if (!v.isNull())
            sum = sum + v.toMoney();
    return sum;
}

double totalDse(const std::array<Value, LivestockClasses>& head, const std::array<Value, LivestockClasses>& rates)
{
    double sum = 0;
    for (int i = 0; i < LivestockClasses; ++i)
        if (!head[i].isNull())
            sum += static_cast<double>(head[i].toInteger()) * rates[i].toFloat();
    return sum;
}

namespace {

Money wholeOf(double amount)
{
    return Money::fromDouble(amount).rounded(0);
}

} // namespace

DseRow dseRow(const Value& dollarsPerDse, double totalDse, Money improvements, double landSquareMetres)
{
    DseRow row;
    const double value = dollarsPerDse.isNull() ? 0 : static_cast<double>(dollarsPerDse.toInteger()) * totalDse;
    row.value = wholeOf(value);
    const double total = value + improvements.toDouble();
    row.total = wholeOf(total);
    row.perAcre = wholeOf(total / (landSquareMetres / RowSquareMetresPerAcre));
    return row;
}

Money dseValue(Money appraised, Money improvements, Money landValue)
{
    return appraised - (improvements.rounded(0) + landValue.rounded(0));
}

Money appraisedValue(Money dseValue, Money improvements, Money landValue)
{
    return dseValue.rounded(0) + improvements.rounded(0) + landValue.rounded(0);
}

std::array<qint64, DseCandidates - 1> candidateSeries(qint64 first)
{
    std::array<qint64, DseCandidates - 1> series {};
    qint64 previous = first;
    for (qint64& next : series)
        next = previous += 5;
    return series;
}

qint64 landTypeTotal(const Value& area, const Value& valuePerAcre)
{
    return area.toInteger() * valuePerAcre.toInteger();
}

QString wholeDollars(Money amount)
{
    return amount.format(QStringLiteral("$"), 0);
}

QString dseText(double dse)
{
    return QLocale(QLocale::English, QLocale::Australia).toString(dse, 'f', 2);
}

} // namespace q::sales
