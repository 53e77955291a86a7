#include "data_exchange/upload/upload_rules.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/paths.h"

#include <QDateTime>

namespace q::data_exchange {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A price counts as given when it is stored and not nothing.
bool isPrice(const Value& v)
{
    return !v.isNull() && v.toMoney() != Money();
}

} // namespace

std::optional<UploadMode> uploadModeOf(const QString& itemName, int tag)
{
    UploadMode m;
    m.ForSale = itemName.contains(QLatin1String("Forsale"));
    switch (tag) {
    case 70:
        m.NewListing = true;
        return m;
    case 80:
    case 85: // a sale report is an edit: the document reports the sale whenever the property has a sale date
        return m;
    case 87:
        m.SubjectSale = true;
        return m;
    case 90:
        m.OnWeb = false;
        m.Withdrawing = true;
        return m;
    default:
        return std::nullopt;
    }
}

QString uploadCaption(const UploadMode& mode)
{
    if (mode.Withdrawing)
        return QStringLiteral("Withdraw from sale");
    if (mode.NewListing)
        return QStringLiteral("New listing");
    if (mode.SubjectSale)
        return QStringLiteral("Subject sale");
    return QStringLiteral("Edit details");
}

QString submitCaption(const UploadMode& mode)
{
    return mode.Withdrawing ? QStringLiteral("Withdraw") : QStringLiteral("Submit");
}

PricingBoxes onlyTicked(Pricing pricing)
{
    PricingBoxes boxes {};
    boxes[static_cast<size_t>(pricing)] = true;
    return boxes;
}

Pricing pricingOf(const Value& priceLow, const Value& priceHigh, const QString& listingClass)
{
    const QString cls = listingClass.toUpper();
    Pricing p = Pricing::Fixed;
    if (!isPrice(priceHigh) && !isPrice(priceLow))
        p = Pricing::Fixed;
    if (cls == QLatin1String("OFFERS"))
        p = Pricing::Offers;
    if (cls == QLatin1String("EOI"))
        p = Pricing::EOI;
    if (isPrice(priceHigh))
        p = Pricing::Range;
    if (cls == QLatin1String("AUCTION"))
        p = Pricing::Auction;
    if (cls == QLatin1String("TENDER"))
        p = Pricing::Tender;
    return p;
}

QString landAreaText(const QString& box)
{
    QString text = foundation::RemoveCommas(box);
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0)
        text.truncate(dot);
    return text.trimmed();
}

QString postcodeOf(const QString& suburb)
{
    const QString digits = foundation::DigitsOnly(suburb);
    return digits.isEmpty() ? QStringLiteral("6000") : digits;
}

QString stateOfPostcode(const QString& postcode)
{
    QString state = QStringLiteral("WA");
    const QChar first = postcode.isEmpty() ? QChar() : postcode.at(0);
    const int two = postcode.size() >= 2 && isAsciiDigit(postcode.at(0)) && isAsciiDigit(postcode.at(1))
        ? postcode.left(2).toInt()
        : -1;
    if (first == u'6')
        state = QStringLiteral("WA");
    if (two >= 20 && two <= 25)
        state = QStringLiteral("NSW");
    if (first == u'5')
        state = QStringLiteral("SA");
    if (first == u'4')
        state = QStringLiteral("QLD");
    if (two >= 26 && two <= 29)
        state = QStringLiteral("ACT");
    if (first == u'0')
        state = QStringLiteral("NT");
    if (first == u'7')
        state = QStringLiteral("TAS");
    if (first == u'3')
        state = QStringLiteral("VIC");
    return state;
}

StyleKind styleKindOf(const QString& propType)
{
    const QString type = propType.toUpper();
    if (type.isEmpty() || type == QLatin1String("RESIDENTIAL") || type == QLatin1String("LIFE STYLE/HOBBY FARM"))
        return {QStringLiteral("Property Style"), QStringLiteral("QORVAResstyle.TXT"), StyleKind::Style};
    if (type == QLatin1String("RURAL"))
        return {QStringLiteral("Rural land use"), QStringLiteral("QORVARuralstyle.TXT"), StyleKind::LandUse};
    if (type == QLatin1String("BUSINESS"))
        return {QStringLiteral("Bussiness type"), QStringLiteral("QORVABusstyle.TXT"), StyleKind::Style};
    if (type == QLatin1String("COMMERCIAL/INDUSTRIAL"))
        return {QStringLiteral("Commercial use"), QStringLiteral("QORVAComstyle.TXT"), StyleKind::Style};
    return {QStringLiteral("Style"), QStringLiteral("QORVAResstyle.TXT"), StyleKind::None};
}

QString pickedValue(const QString& stored, const QStringList& items, bool properCase)
{
    const QString value = properCase ? foundation::ProperCase(stored) : stored;
    return items.contains(value, Qt::CaseSensitive) ? value : QString();
}

WallsAndRoof splitConstruction(const QString& construction)
{
    const qsizetype slash = construction.indexOf(u'/');
    if (slash < 0)
        return {QString(), construction};
    return {construction.left(slash), construction.mid(slash + 1)};
}

QString uploadHeadline(const QString& header)
{
    static const QString kept = QStringLiteral(" ()+,-./:;=[\\]_");
    QString out;
    for (const QChar c : header) {
        if (c == u'\r')
            out.append(u' ');
        else if (isAsciiLetter(c) || isAsciiDigit(c) || kept.contains(c))
            out.append(c);
    }
    return out;
}

std::optional<QString> CheckExpiryDate(const Value& expiry, const Value& listed)
{
    if (!expiry.isNull() && !(listed.toDate() < expiry.toDate()))
        return QStringLiteral("The expiry date of this property preceeds the listing date. Please select an "
                              "appropriate listing expiry date and then proceed");
    return std::nullopt;
}

std::optional<QString> CheckStyle(const QString& style)
{
    if (style.trimmed().isEmpty())
        return QStringLiteral("The style of porperty is not acceptable. Please select an appropriate style then "
                              "proceed");
    return std::nullopt;
}

std::optional<QString> CheckSaleDetails(const SaleFields& sale)
{
    const int given = int(isPrice(sale.sale)) + int(!sale.sold.isNull()) + int(!sale.underOffer.isNull());
    if (given == 0 || given == 3)
        return std::nullopt;
    return QStringLiteral("The sale date, sale price or unconditional date are not valid.\n"
                          "Sale value can not be zero, Sale date must be equal to or less than today\n"
                          "and the unconditional date must be greater than or eqaul to today");
}

std::optional<QString> CheckRepresentatives(const QString& listingRep, const QString& sellingRep)
{
    if (listingRep.trimmed().isEmpty() && sellingRep.trimmed().isEmpty())
        return QStringLiteral("You must select either a listing or a selling representative");
    return std::nullopt;
}

QString missingAgencyIdMessage()
{
    return QStringLiteral("You will need to enter the company and representative QORVA idenification numbers before "
                          "proceeding. You can do this in the agents address book which you can access through the "
                          "tools menu. Please remember to Include a hyphen (-) and the branch number in the company "
                          "ID (eg. 34567-0)");
}

QString dayNumberText(const QDateTime& moment)
{
    const double days = static_cast<double>(QDate(1899, 12, 30).daysTo(moment.date()))
        + static_cast<double>(moment.time().msecsSinceStartOfDay()) / 86400000.0;
    return QString::number(days, 'g', 15);
}

QString uploadBaseName(const QString& dataRoot, const QString& externalId, const QDateTime& now)
{
    // The id is typed by a person; as part of a file name it can name no other folder.
    const QString name = safeComponent(externalId + u'-' + dayNumberText(now));
    return joinPath(resolvePath(joinPath(dataRoot, QStringLiteral("internet files"))), name);
}

} // namespace q::data_exchange
