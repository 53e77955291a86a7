#include "mainwindow/pages/display.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/pages/units.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QFileInfo>

#include <cmath>

namespace q::mainwindow {

namespace {

using namespace units;

BoxText show(const QString& text)
{
    return {false, text};
}
const BoxText Clear {false, {}};
const BoxText Keep {true, {}};

} // namespace

std::optional<TypePage> typePageFor(const QString& propType)
{
    const QString type = upperAscii(propType);
    if (type.isEmpty() || type == u"RESIDENTIAL")
        return TypePage::Residential;
    if (type == u"RURAL")
        return TypePage::Rural;
    if (type == u"COMMERCIAL/INDUSTRIAL")
        return TypePage::Commercial;
    if (type == u"LIFE STYLE/HOBBY FARM")
        return TypePage::LifeStyle;
    if (type == u"BUSINESS")
        return TypePage::Business;
    return std::nullopt;
}

QString activityCaption(int propertyRows, const QString& number, const QString& street)
{
    if (propertyRows < 2)
        return QStringLiteral("Activity");
    const QString n = foundation::TrimSpaces(number);
    return QStringLiteral("Activity - ") + (n.isEmpty() ? QString() : n + u' ') + foundation::ProperCase(street);
}

QString shownNumber(const QString& stored)
{
    qsizetype i = 0;
    while (i < stored.size() && stored.at(i) == u' ')
        ++i;
    return stored.mid(i);
}

QString groupedNumber(double value, int decimals)
{
    QString text = QString::number(std::abs(value), 'f', decimals);
    const bool negative = value < 0 && text.toDouble() != 0;
    const qsizetype dot = text.indexOf(u'.');
    for (qsizetype i = (dot < 0 ? text.size() : dot) - 3; i > 0; i -= 3)
        text.insert(i, u',');
    return negative ? u'-' + text : text;
}

AreaBoxes areaBoxes(const Value& area, const Value& landArea)
{
    AreaBoxes b;
    const QString floor = area.toText();
    if (floor.isEmpty()) {
        b.squareMetres = b.squares = Clear;
    } else if (const QString plain = foundation::RemoveCommas(floor); plain.isEmpty()) {
        b.squareMetres = b.squares = Keep;
    } else {
        // A text that is no number shows as it is, and as no squares.
        b.squareMetres = show(plain);
        b.squares = show(groupedNumber(plain.toDouble() * SquaresPerSquareMetre));
    }

    const QString land = landArea.toText();
    if (land.isEmpty() || land == u"0.00") {
        b.land = b.hectares = b.acres = Clear;
    } else {
        bool number = false;
        const double metres = foundation::RemoveCommas(land).toDouble(&number);
        b.land = show(land);
        // A text that is no number converts to nothing; its boxes are cleared rather than left showing the
        // figures of the property shown before.
        b.hectares = number ? show(groupedNumber(metres / SquareMetresPerHectare)) : Clear;
        b.acres = number ? show(groupedNumber(metres / SquareMetresPerAcre)) : Clear;
    }
    return b;
}

FarmBoxes farmBoxes(const Value& rain, const Value& crop, const Value& fallow)
{
    FarmBoxes b;
    if (rain.toFloat() == 0) {
        b.rainMillimetres = b.rainInches = Clear;
    } else {
        b.rainMillimetres = show(groupedNumber(rain.toFloat()));
        // Whole inches, halves to the even neighbour (the default rounding mode).
        b.rainInches = show(groupedNumber(std::nearbyint(rain.toFloat() / MillimetresPerInch)));
    }
    const auto hectares = [](const Value& v, BoxText& ha, BoxText& ac) {
        if (v.toFloat() == 0) {
            ha = ac = Clear;
            return;
        }
        ha = show(groupedNumber(v.toFloat()));
        ac = show(groupedNumber(v.toFloat() * AcresPerHectare));
    };
    hectares(crop, b.cropHectares, b.cropAcres);
    hectares(fallow, b.fallowHectares, b.fallowAcres);
    return b;
}

std::optional<BuyerNeeds> buyerNeedsFor(const QString& wantedType)
{
    if (wantedType == u"Rural")
        return BuyerNeeds {{}, false, false, false, true};
    if (wantedType == u"Commercial/Industrial")
        return BuyerNeeds {QStringLiteral("Enterprise"), true, false, true, false};
    if (wantedType == u"Business")
        return BuyerNeeds {QStringLiteral("Business"), true, false, false, false};
    if (wantedType.isEmpty() || wantedType == u"Residential")
        return BuyerNeeds {QStringLiteral("Style"), true, true, false, false};
    if (wantedType == u"Life style/Hobby farm")
        return BuyerNeeds {QStringLiteral("Accomodation"), true, true, false, false};
    return std::nullopt;
}

QString tickListText(const QString& stored)
{
    return stored.isEmpty() ? QString() : u'[' + stored + u']';
}

QString tickListStored(const QString& boxText)
{
    if (!boxText.contains(u'['))
        return boxText;
    return boxText.mid(1, std::max<qsizetype>(boxText.size() - 2, 0));
}

QStringList tickedItems(const QString& boxText)
{
    return foundation::SplitCommaList(boxText);
}

QStringList pendingTaskOwners(const QList<RepName>& reps, bool seesEverything, const Value& userRepId)
{
    QStringList owners {QStringLiteral("Office")};
    for (const RepName& r : reps)
        if (seesEverything || (!userRepId.isNull() && !r.repId.isNull() && r.repId == userRepId))
            owners.append(foundation::ProperCase(r.rep));
    return owners;
}

QString correspondenceFolder(const QString& dataRoot, const Value& propertyId)
{
    const QString previous = resolvePath(joinPath(dataRoot, QStringLiteral("Previous")));
    if (propertyId.isNull())
        return previous;
    const QString own = resolvePath(joinPath(previous, QString::number(propertyId.toInteger())));
    return QFileInfo(own).isDir() ? own : previous;
}

} // namespace q::mainwindow
