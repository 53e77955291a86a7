#include "data_exchange/qorva/listing_record.h"

#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/record_fields.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QLocale>
#include <QRegularExpression>

namespace q::data_exchange {

namespace {

// The text with a leading word dropped once, when it is one of the words: "LOTUS CT" keeps its LOT.
QString dropLeadingWord(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        const QString w = QString::fromLatin1(word);
        if (text.startsWith(w + u' '))
            return text.mid(w.size() + 1).trimmed();
    }
    return text;
}

} // namespace

QString serviceDate(const QDate& date)
{
    return QLocale(QLocale::English).toString(date, QStringLiteral("d-MMMM-yyyy"));
}

void addListingQuery(net::RequestUrl& url, const ListingQuery& query)
{
    const bool sales = query.mode == ListingMode::Sales;
    const QDate start = sales ? query.start : query.today.addDays(-180);
    url.add(QStringLiteral("rt"), QStringLiteral("data_house"))
        .add(QStringLiteral("un"), query.user)
        .add(QStringLiteral("pw"), query.password)
        .add(QStringLiteral("status"), sales ? QStringLiteral("SO") : QStringLiteral("US"))
        .add(QStringLiteral("suburb"), query.suburbNumber)
        .add(QStringLiteral("start"), serviceDate(start))
        .add(QStringLiteral("end"), serviceDate(query.today))
        .add(QStringLiteral("dfile"), query.cacheNumber);
}

ListingAddress splitListingAddress(const QString& field9)
{
    QString address = upperAscii(field9).simplified();
    // Each step goes on from what the one before left, so a prefix once dropped stays dropped.
    address = dropLeadingWord(address, {"LOT", "UNIT", "LT"});
    if (const int amp = address.indexOf(u'&'); amp >= 0)
        address = address.mid(amp + 1).trimmed();
    if (const int comma = address.indexOf(u','); comma >= 0)
        address = address.left(comma).trimmed() + u'/' + address.mid(comma + 1).trimmed();
    // A range of numbers is one word: "12 - 14" is "12-14".
    static const QRegularExpression range(QStringLiteral("^(\\d\\S*)\\s*-\\s*(\\d)"));
    address.replace(range, QStringLiteral("\\1-\\2"));

    ListingAddress a;
    const int blank = address.indexOf(u' ');
    if (blank < 0) {
        if (!address.isEmpty() && address.front().isDigit())
            a.number = address;
        else
            a.street = address;
    } else if (address.front().isDigit()) {
        a.number = address.left(blank);
        a.street = address.mid(blank + 1);
    } else {
        a.street = address;
    }
    const QStringList words = a.street.split(u' ', Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        a.streetName = words.first();
        QStringList rest = words.mid(1);
        if (rest.size() > 1)
            a.streetName += u' ' + rest.takeFirst();
        a.streetType = rest.join(u' ');
    }
    return a;
}

QString fixedStreetName(const QString& street)
{
    return street == QStringLiteral(" ") ? QString() : correctedStreet(street);
}

QString dwellingWord(const QString& code)
{
    return code == QStringLiteral("A") ? QStringLiteral("APARTMENT") : propertyTypeWord(code, false);
}

ListingFeatures readFeatures(const QString& field21)
{
    static const char* const keywords[]
        = {"FAMILY", "GAMES", "POOL", "STUDY", "GAS HWS", "AIR CONDITIONED", "KITCHEN/DINING", "KITCHEN", "LOUNGE",
            "LOUNGE/DINING", "DINING", "SLEEPOUT", "PATIO", "VERANDAH", "ENTRANCE HALL", "LAUNDRY", "BORE",
            "RETICULATED", "SOLAR HWS", "ELECTRIC HWS", "GAS CONNECTED", "SEWER CONNECTED", "SEPTIC", "INSULATION"};
    // Tested in this order; a later match replaces an earlier one.
    static const std::pair<const char*, const char*> constructions[] = {
        {"B T", "Brick/Tile"},
        {"D/B", "Brick/Tile"},
        {"B I", "Brick/Iron"},
        {"S/B T", "Brick/Tile"},
        {"JWB I", "JarrahWeatherBoard/Iron"},
        {"B/V T", "Brick Veneer/Tile"},
        {"B/V A", "Brick Veneer/Asbestos"},
        {"ASB T", "Asbestos/Tile"},
        {"D/B T", "Brick/Tile"},
        {"JWB T", "JarrahWeatherBoard/Tile"},
        {"WBA T", "JarrahWeatherBoard/Tile"},
        {"WBA I", "WeatherboardFibro/Iron"},
        {"B/A", "Brick/Asbestos"},
        {"B A", "Brick/Asbestos"},
        {"A T", "Asbestos/Tile"},
        {"AS T", "Asbestos/Tile"},
    };
    static const char* const sizes[] = {"Single", "Double", "Triple", "Quadruple"};

    ListingFeatures f;
    const QString upper = upperAscii(field21);
    for (const char* k : keywords)
        if (upper.contains(QString::fromLatin1(k)))
            f.present.append(QString::fromLatin1(k));
    for (const auto& [keyword, construction] : constructions)
        if (upper.contains(QString::fromLatin1(keyword)))
            f.construction = upperAscii(QString::fromLatin1(construction));

    QString parking;
    for (const char* kind : {"Carport", "Garage"}) {
        const QString word = QString::fromLatin1(kind);
        if (upper.contains(upperAscii(word))) {
            const int at = upper.indexOf(upperAscii(word) + u':');
            parking = word + u':' + (at >= 0 ? upper.mid(at + word.size() + 1, 2) : QString());
        }
    }
    f.parking = parking;
    for (const char* kind : {"Carport", "Garage"})
        for (int n = 1; n <= 4; ++n)
            if (parking == QStringLiteral("%1: %2").arg(QString::fromLatin1(kind)).arg(n))
                f.parking = QStringLiteral("%1 %2").arg(QString::fromLatin1(sizes[n - 1]), QString::fromLatin1(kind));

    for (int n = 1; n <= 4; ++n) {
        if (field21.contains(QStringLiteral("Water Closets: %1").arg(n)))
            f.toilets = n;
        if (field21.contains(QStringLiteral("Storeys: %1").arg(n)))
            f.levels = QString::number(n);
    }
    return f;
}

QString listingClass(const QString& listPrice, const QString& salePrice)
{
    const QString UnderOffer = QStringLiteral("UNDER OFFER");
    QString listClass;
    if (listPrice == UnderOffer)
        listClass = UnderOffer;
    else if (listPrice == QStringLiteral("AUCTION"))
        listClass = QStringLiteral("AUCTION");
    if (!salePrice.isEmpty())
        listClass = salePrice == UnderOffer ? UnderOffer : QStringLiteral("SALE");
    return listClass;
}

QString yearBuilt(const QString& field18)
{
    QString year = upperAscii(field18).trimmed();
    if (const int plus = year.indexOf(u'+'); plus >= 0)
        year = year.left(plus).trimmed();
    if (year.contains(u'N'))
        return QStringLiteral("0");
    if (year.contains(u'O'))
        return {};
    // A decade ("1960S") is its first year.
    static const QRegularExpression decade(QStringLiteral("^(\\d{4})S$"));
    if (const auto m = decade.match(year); m.hasMatch())
        year = m.captured(1);
    if (!year.isEmpty() && !allDigits(year))
        throw Error(QStringLiteral("The year built \"%1\" is no year.").arg(field18));
    return year;
}

QString listingLandArea(const QString& field15, bool newProperty)
{
    const QString value = field15.trimmed();
    const QString upper = upperAscii(value);
    if (upper.contains(u'S') || upper.contains(u'M') || upper.contains(u'Q'))
        return {};
    return listingFrontage(value, newProperty);
}

QString listingFrontage(const QString& field16, bool newProperty)
{
    const QString value = field16.trimmed();
    if (value.isEmpty() || value == QStringLiteral("0"))
        return {};
    return fixedLandArea(value, newProperty);
}

qint64 listingNumber(const QString& field1)
{
    const QString text = field1.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!allDigits(text) || !ok)
        throw Error(QStringLiteral("The listing number \"%1\" is no whole number.").arg(field1));
    return n;
}

QString dateText(const QString& dateAndTime)
{
    const int blank = dateAndTime.indexOf(u' ');
    return blank < 0 ? dateAndTime : dateAndTime.left(blank);
}

} // namespace q::data_exchange
