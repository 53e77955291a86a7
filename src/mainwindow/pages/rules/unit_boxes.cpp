#include "mainwindow/pages/rules/unit_boxes.h"

#include "foundation/text/strings.h"
#include "mainwindow/pages/units.h"
#include "platform/base/error.h"
#include "platform/base/money.h"
#include "platform/base/text.h"

#include <QRegularExpression>

#include <cmath>

namespace q::mainwindow {

namespace {

constexpr double squaresPerSquareMetre = units::SquaresPerSquareMetre;
constexpr double squareMetresPerSquare = units::SquareMetresPerSquare;
constexpr double squareMetresPerAcre = units::SquareMetresPerAcre;
constexpr double hectaresPerAcre = units::HectaresPerAcre;
constexpr double acresPerHectare = units::AcresPerHectare;
constexpr double millimetresPerInch = units::MillimetresPerInch;

constexpr int areaFieldSize = 5;

struct FloorPage {
    const char* squareMetres;
    const char* squares;
};
constexpr FloorPage floorPages[] = {{"housesqm1", "housesq1"}, {"housesqm2", "housesq2"}, {"housesqm3", "housesq3"}};

QString name(const char* n)
{
    return QString::fromLatin1(n);
}

} // namespace

const QStringList& unitBoxNames()
{
    static const QStringList names {QStringLiteral("land"), QStringLiteral("hecland"), QStringLiteral("acrland"),
        QStringLiteral("housesqm1"), QStringLiteral("housesq1"), QStringLiteral("housesqm2"),
        QStringLiteral("housesq2"), QStringLiteral("housesqm3"), QStringLiteral("housesq3"), QStringLiteral("crop"),
        QStringLiteral("crop2"), QStringLiteral("fallow"), QStringLiteral("fallow2"), QStringLiteral("rain"),
        QStringLiteral("rain2")};
    return names;
}

bool isUnitKey(const QString& typed)
{
    if (typed.size() != 1)
        return false;
    const QChar c = typed.front();
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'\b';
}

std::optional<double> unitNumber(const QString& text)
{
    const QString t = trimBlanks(foundation::RemoveCommas(text));
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(t).hasMatch())
        throw Error(QStringLiteral("'%1' is not a valid number.").arg(text));
    return t.toDouble();
}

QString unitText(double value)
{
    QString t = QString::number(std::fabs(value), 'f', 4);
    for (qsizetype i = t.indexOf(u'.') - 3; i > 0; i -= 3)
        t.insert(i, u',');
    return value < 0 && t != QStringLiteral("0.0000") ? u'-' + t : t;
}

QList<QPair<QString, QString>> linkedUnitTexts(const QString& box, const QString& text)
{
    const std::optional<double> n = unitNumber(text);
    if (!n)
        return {};
    const double v = *n;
    QList<QPair<QString, QString>> out;
    const auto put = [&](const char* target, double value) { out.append({name(target), unitText(value)}); };

    if (box == u"land") {
        put("hecland", v / 10000);
        put("acrland", v / squareMetresPerAcre);
    } else if (box == u"acrland") {
        put("land", v * squareMetresPerAcre);
        put("hecland", v * hectaresPerAcre);
    } else if (box == u"hecland") {
        put("land", v * 10000);
        put("acrland", v * acresPerHectare);
    } else if (box == u"crop2") {
        put("crop", v * hectaresPerAcre);
    } else if (box == u"fallow2") {
        put("fallow", v * hectaresPerAcre);
    } else if (box == u"crop") {
        put("crop2", v * acresPerHectare);
    } else if (box == u"fallow") {
        put("fallow2", v * acresPerHectare);
    } else if (box == u"rain2") {
        put("rain", v * millimetresPerInch);
    } else if (box == u"rain") {
        put("rain2", v / millimetresPerInch);
    } else {
        // A floor-area box: the three square-metre boxes hold one text, so each page stores the same AREA.
        for (const FloorPage& page : floorPages) {
            QString squareMetres;
            if (box == name(page.squareMetres)) {
                put(page.squares, v * squaresPerSquareMetre);
                squareMetres = text;
            } else if (box == name(page.squares)) {
                put(page.squareMetres, v * squareMetresPerSquare);
                squareMetres = out.last().second;
            } else {
                continue;
            }
            for (const FloorPage& other : floorPages)
                if (other.squareMetres != page.squareMetres)
                    out.append({name(other.squareMetres), squareMetres});
        }
    }
    return out;
}

QString unitGroup(const QString& box)
{
    if (box == u"land" || box == u"hecland" || box == u"acrland")
        return QStringLiteral("land");
    if (box.startsWith(u"housesq"))
        return QStringLiteral("floor");
    if (box.startsWith(u"crop"))
        return QStringLiteral("crop");
    if (box.startsWith(u"fallow"))
        return QStringLiteral("fallow");
    if (box.startsWith(u"rain"))
        return QStringLiteral("rain");
    return {};
}

std::optional<QString> landAreaValue(const QString& squareMetres)
{
    if (!unitNumber(squareMetres)) // refuses a text that is no number
        return std::nullopt;
    return trimBlanks(squareMetres);
}

std::optional<QString> floorAreaValue(const QString& squareMetres)
{
    const std::optional<double> v = unitNumber(squareMetres);
    if (!v)
        return std::nullopt;
    for (int decimals = 4; *v < 1e6 && decimals >= 0; --decimals) {
        QString t = Money::fromDouble(*v).rounded(decimals).toString(decimals);
        if (t.contains(u'.')) {
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u'.'))
                t.chop(1);
        }
        if (t.size() <= areaFieldSize)
            return t;
    }
    throw Error(QStringLiteral("A floor area of %1 square metres does not fit: the largest is 99999.")
                    .arg(trimBlanks(squareMetres)));
}

} // namespace q::mainwindow
