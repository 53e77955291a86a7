#include "data_exchange/upload/listing_document.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <pugixml.hpp>
#include <sstream>

namespace q::data_exchange {

namespace {

// Line breaks inside a value stand in for themselves while pugixml writes the document, whose own line ends are
// the only real ones; afterwards they become character references. Noncharacters never occur in text.
constexpr char16_t valueCr = 0xFDD0;
constexpr char16_t valueLf = 0xFDD1;
// Stands in an element that holds nothing, so that it is written as an opening and a closing line.
constexpr char16_t emptyElement = 0xFDD2;

QString forValue(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\r')
            out.append(QChar(valueCr));
        else if (c == u'\n')
            out.append(QChar(valueLf));
        else if (c.unicode() >= 32 || c == u'\t')
            out.append(c); // other control characters have no place in XML, not even as references
    }
    return out;
}

// What pugixml wrote, as the file holds it: CR LF line ends and ASCII alone.
QByteArray asFileText(const std::string& utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QByteArray out;
    out.reserve(static_cast<qsizetype>(utf8.size()) + 64);
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\n')
            out.append("\r\n");
        else if (c == valueCr)
            out.append("&#13;");
        else if (c == valueLf)
            out.append("&#10;");
        else if (c == emptyElement)
            out.append("\r\n");
        else if (c > 126)
            out.append("&#" + QByteArray::number(static_cast<quint32>(c)) + ';');
        else
            out.append(static_cast<char>(c));
    }
    return out;
}

class Writer {
public:
    explicit Writer(pugi::xml_node at) : at_(at) { }

    // <Name>value</Name>, empty between its tags when the value is.
    void value(const char* name, const QString& text)
    {
        pugi::xml_node n = at_.append_child(name);
        n.append_child(pugi::node_pcdata).set_value(forValue(text).toUtf8().constData());
    }
    // <Name Type="value" />
    void typed(const char* name, const QString& type)
    {
        at_.append_child(name).append_attribute("Type").set_value(forValue(type).toUtf8().constData());
    }
    Writer group(const char* name) { return Writer(at_.append_child(name)); }
    // A group that got nothing keeps both its tags, each on its line, as a group with content does.
    void close()
    {
        if (!at_.first_child())
            at_.append_child(pugi::node_pcdata).set_value(QString(QChar(emptyElement)).toUtf8().constData());
    }

private:
    pugi::xml_node at_;
};

QString dateText(const Value& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Plain decimals, as many as the value needs; nothing stored is 0.
QString numberText(const Value& v)
{
    if (v.isNull())
        return QStringLiteral("0");
    QString t = v.toMoney().toString(4);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

bool isSet(const Value& v)
{
    return !v.isNull() && !v.toText().isEmpty();
}

bool isPrice(const Value& v)
{
    return !v.isNull() && !v.toMoney().isZero();
}

QString text(const db::DataSet& ds, const char* field)
{
    return ds.isOpen() && !ds.isEmpty() ? ds.value(QString::fromLatin1(field)).toText() : QString();
}

Value val(const db::DataSet& ds, const char* field)
{
    return ds.isOpen() && !ds.isEmpty() ? ds.value(QString::fromLatin1(field)) : Value();
}

bool mark(const db::DataSet& ds, const char* field)
{
    return val(ds, field).toBool();
}

QString listingType(const QString& listingClass, const QString& propType)
{
    const QString cls = listingClass.toUpper();
    const QString type = propType.toUpper();
    QString t = QStringLiteral("Exclusive");
    if (cls.contains(QLatin1String("PLUS")))
        t = QStringLiteral("ExclusivePlus");
    if (cls.contains(QLatin1String("MULTI")))
        t = QStringLiteral("MultiList");
    if (cls.contains(QLatin1String("TOTAL")))
        t = QStringLiteral("TPM");
    if (type == QLatin1String("BUSINESS"))
        t = QStringLiteral("BusinessExclusive");
    if (type == QLatin1String("COMMERCIAL/INDUSTRIAL"))
        t = QStringLiteral("CommercialExclusive");
    if (type == QLatin1String("RURAL") || type == QLatin1String("LIFE STYLE/HOBBY FARM"))
        t = QStringLiteral("RuralExclusive");
    return t;
}

struct Feature {
    bool residential; // a mark of `resad`, else of `property`
    const char* field;
    const char* type;
};
// In the order the site lists them.
constexpr Feature features[] = {{false, "LOUNGE", "Lounge"}, {false, "DINING", "Dining"},
    {false, "LDINING", "LoungeDining"}, {true, "KITCHEN", "Kitchen"}, {true, "KITCHENDIN", "KitchenDining"},
    {false, "FAMILY", "Family"}, {false, "GAMES", "GamesRoom"}, {false, "STUDY", "Study"},
    {true, "SLEEPOUT", "Sleepout"}, {true, "PATIO", "Patio"}, {true, "VERANDAH", "Verandah"},
    {true, "ENTRANCE", "EntranceHall"}, {true, "LAUNDRY", "Laundry"}, {true, "INSULATION", "Insulation"},
    {true, "AIRCON", "AirCon"}, {false, "POOL", "SwimPoolBelow"}, {true, "GASCON", "GasConnected"},
    {true, "RETIC", "Retic"}, {true, "BORE", "Bore"}, {true, "HWSS", "SolarHWS"}, {true, "HWSG", "GasHWS"},
    {true, "HWSE", "ElectHWS"}, {true, "SEPTIC", "Septic"}, {false, "SEWARAGE", "SewerConnected"}};

const char* const pricingTypes[pricingCount] = {"Fixed", "POA", "ExpInt", "Range", "Auction", "Tender", "FixedFrom"};

} // namespace

AgencyIdParts agencyIdParts(const QString& externalId)
{
    const qsizetype dash = externalId.indexOf(u'-');
    if (dash < 0)
        return {QString(), externalId.left(10)};
    return {externalId.left(dash), externalId.mid(dash + 1, 10)};
}

QString uploadTime(const QTime& time)
{
    const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2%3")
        .arg(h12)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

ListingDocument listingDocument(
    db::Database& db, const ListingRows& rows, const UploadValues& v, qint64 currentBranch, const QDateTime& now)
{
    const db::DataSet& P = rows.property;
    const UploadMode& mode = v.mode;
    ListingDocument out;

    QString agencyName, agencyEmail, agencyExternal;
    {
        db::Statement s = db.prepare(QStringLiteral("SELECT AGENT, EMAIL, EXTERNALID FROM agents WHERE AGENTID = ? "
                                                    "ORDER BY rowid LIMIT 1"));
        s.bind(1, Value(currentBranch));
        if (s.step()) {
            agencyName = s.value(0).toText();
            agencyEmail = s.value(1).toText();
            agencyExternal = s.value(2).toText();
        }
    }
    const AgencyIdParts id = agencyIdParts(agencyExternal);
    // The listing representative, when he belongs to the own agency; otherwise the listing goes without one.
    QString repRef;
    if (const Value repId = val(rows.agency, "REPID"); !repId.isNull()) {
        db::Statement s
            = db.prepare(QStringLiteral("SELECT EXTERNALID FROM reps WHERE REPID = ? AND AGENTID = 0 LIMIT 1"));
        s.bind(1, repId);
        if (s.step())
            repRef = s.value(0).toText();
    }

    pugi::xml_document doc;
    Writer root(doc.append_child("QORVA_Import"));
    {
        Writer a = root.group("Agent_Section");
        a.value("AgencyID", id.agency);
        a.value("BranchID", id.branch);
        a.value("AgencyBranchName", agencyName);
        a.value("TransmissionTime", now.toString(QStringLiteral("yyyy-MM-dd-HH:mm:ss")));
        a.typed("XMLVersion", QStringLiteral("V1.0"));
        a.value("SourcePackage", QStringLiteral("QORVA Quandrel Version 5.5"));
        a.value("StatusEmailAddress", agencyEmail);
        a.value("RemoteID", QStringLiteral("WQ"));
    }

    Writer l = root.group("Property_Listing");
    const bool sold = !val(P, "SOLD").isNull();
    const QString propType = text(P, "PROPTYPE").toUpper();
    const QString listingClass = text(P, "CLASS");
    l.typed("ListingCategory", mode.ForSale ? QStringLiteral("ForSale") : QStringLiteral("ForRental"));
    QString update = QStringLiteral("Active");
    if (mode.ForSale && sold)
        update = mode.SubjectSale ? QStringLiteral("Active") : QStringLiteral("Sold");
    else if (mode.Withdrawing)
        update = QStringLiteral("Withdrawn"); // a rental withdrawn too: "Active" would keep it on the site
    l.typed("UpdateTypeForSale", update);
    l.typed("ListingType", mode.ForSale ? listingType(listingClass, propType) : QStringLiteral("Rental"));

    out.submissionCount = val(rows.agency, "SUBMISSIONCOUNT").toInteger() + (mode.NewListing ? 1 : 0);
    l.value("AgentListingID", text(P, "ID") + id.agency + id.branch + QString::number(out.submissionCount));
    l.value("QORVA_RepRef", repRef);

    if (propType == QLatin1String("LIFE STYLE/HOBBY FARM") || propType == QLatin1String("RURAL")) {
        l.typed("PropertyCategory", QStringLiteral("Rural"));
        l.typed("PropertyTypeRural", v.style);
    } else if (propType == QLatin1String("BUSINESS")) {
        l.typed("PropertyCategory", QStringLiteral("Business"));
        l.typed("PropertyTypeBusiness", v.style);
    } else if (propType == QLatin1String("COMMERCIAL/INDUSTRIAL")) {
        l.typed("PropertyCategory", QStringLiteral("Commercial"));
        l.typed("PropertyTypeCommercial", v.style);
    } else if (propType.isEmpty() || propType == QLatin1String("RESIDENTIAL")) {
        l.typed("PropertyCategory", QStringLiteral("Residential"));
        l.typed("PropertyTypeResidential", v.style.isEmpty() ? QStringLiteral("House") : v.style);
    }

    l.value("LotNo", text(rows.title, "LOT0"));
    l.value("Zoning", text(P, "ZONING"));
    if (isSet(val(rows.title, "VOL")))
        l.value("VolumeFolio", text(rows.title, "VOL") + u'/' + text(rows.title, "FOLIO"));
    l.value("ListDate", dateText(val(P, "LISTED")));
    if (const Value expiry = val(rows.agency, "LISTING EXPIRE"); !expiry.isNull())
        l.value("ExpiryDate", dateText(expiry));
    const Value openFrom = val(P, "HOMEOPENFROM");
    const Value openDate = val(P, "HOMEOPENDATE");
    if (!openFrom.isNull() && !openDate.isNull() && openDate.toDate() >= now.date()) {
        Writer o = l.group("Opening");
        o.value("OpenDate", dateText(openDate));
        o.value("OpenDetail", uploadTime(openFrom.toTime()) + u'-' + uploadTime(val(P, "HOMEOPENTO").toTime()));
    }
    l.typed("PublishAddress", v.suppressAddress ? QStringLiteral("SuppressStreet") : QStringLiteral("PublishAll"));
    {
        Writer a = l.group("Address");
        a.value("UnitNumber", foundation::UnpadNumber(text(P, "UNIT")));
        a.value("StreetNumber", foundation::UnpadNumber(text(P, "NUMBER")));
        a.value("Street", foundation::ProperCase(text(P, "STREET")));
        a.value("Suburb", foundation::ProperCase(v.suburb).trimmed());
        a.value("State", v.state);
    }
    for (int i = 0; i < pricingCount; ++i)
        if (v.pricing[static_cast<size_t>(i)])
            l.typed("PricingMethodSale", QString::fromLatin1(pricingTypes[i]));
    {
        Writer d = l.group("PricingDetail");
        const Value high = val(P, "PRICEHIGH");
        if (!isPrice(high)) {
            if (isPrice(val(P, "REDUCTION")))
                d.value("PriceMin", numberText(val(P, "REDUCTION")));
        } else {
            d.value("PriceMin", numberText(val(P, "PRICELOW")));
            d.value("PriceMax", numberText(high));
        }
        if (v.pricing[static_cast<size_t>(Pricing::OffersFrom)])
            d.value("PriceTextForDisplay",
                QStringLiteral("Offers From $") + val(P, "PRICELOW").toMoney().format(QString(), 0));
        d.close();
    }
    if (isSet(val(P, "BUILT")))
        l.value("YearBuilt", text(P, "BUILT"));
    if (!v.walls.isEmpty())
        l.typed("Walls", v.walls);
    if (!v.roof.isEmpty())
        l.typed("RoofType", v.roof);
    if (isSet(val(P, "AREA"))) {
        QString area = text(P, "AREA");
        if (const qsizetype dot = area.indexOf(u'.'); dot >= 0)
            area.truncate(dot);
        l.value("FloorAreaM2", foundation::UnpadNumber(area));
    }
    if (!v.landArea.isEmpty()) {
        Writer a = l.group("LandArea");
        a.value("LandAreaSize", landAreaText(v.landArea));
        a.typed("LandAreaMeasurementType", v.hectares ? QStringLiteral("HA") : QStringLiteral("M2"));
    }
    if (isSet(val(P, "BED")))
        l.value("Bedrooms", text(P, "BED"));
    if (isSet(val(P, "BATH")))
        l.value("Bathrooms", text(P, "BATH"));
    const QString parking = text(P, "PARKING").toUpper();
    const char* const counts[] = {"SINGLE", "DOUBLE", "TRIPLE", "QUADRUPLE"};
    for (const char* kind : {"GARAGE", "CARPORT"})
        for (int n = 0; n < 4; ++n)
            if (parking.contains(QStringLiteral("%1 %2").arg(QLatin1String(counts[n]), QLatin1String(kind))))
                l.value(kind[0] == 'G' ? "Garages" : "Carports", QString::number(n + 1));
    if (isSet(val(P, "LEVELS")))
        l.value("Stories", text(P, "LEVELS"));
    if (const Value toilets = val(P, "TOILETS"); !toilets.isNull())
        l.value("WCs", QString::number(toilets.toInteger()));
    if (sold && !mode.SubjectSale) {
        Writer c = l.group("ContractOfSale");
        c.value("ContractDate", dateText(val(P, "SOLD")));
        c.value("ConditionalDate", dateText(val(P, "UNDEROFF")));
        c.value("ContractPrice", numberText(val(P, "SALE")));
    }
    for (const Feature& f : features)
        if (mark(f.residential ? rows.resad : P, f.field))
            l.typed("Features", QString::fromLatin1(f.type));
    l.value("HeadLine", v.headline);
    l.value("PublicDescription", QString(v.description).replace(u'&', QStringLiteral("and")));
    if (isSet(val(rows.housepic, "VT")))
        l.value("VirtualTour", text(rows.housepic, "VT"));
    {
        Writer images = l.group("Images");
        QStringList sentFiles, sentNames;
        for (int slot = 0; slot < v.pictures.size(); ++slot) {
            const UploadValues::Picture& p = v.pictures.at(slot);
            if (p.file.isEmpty() || !p.name.contains(QLatin1String(".JPG")))
                continue;
            // Each picture goes once; another picture under a name already sent gets its own, by its slot.
            const QString file = QFileInfo(p.file).absoluteFilePath();
            if (sentFiles.contains(file, Qt::CaseInsensitive))
                continue;
            QString name = QFileInfo(normalSlashes(p.name)).fileName();
            if (sentNames.contains(name, Qt::CaseInsensitive)) {
                const qsizetype dot = name.lastIndexOf(u'.');
                name = name.left(dot) + QStringLiteral("-%1").arg(slot + 1) + name.mid(dot);
            }
            sentFiles.append(file);
            sentNames.append(name);
            images.value("ImageFileName", name);
            out.photos.append({p.file, name});
        }
        images.close();
    }
    {
        Writer r = l.group("RentalDetailGeneral");
        QString rent, period;
        const std::pair<const char*, const char*> rents[] = {{"RENTWEEK", "Weekly"}, {"RENTTWOWEEK", "Fortnightly"},
            {"RENTFOURWEEK", "Monthly"}, {"RENTVALUE", "Monthly"}};
        for (const auto& [field, name] : rents)
            if (isPrice(val(P, field))) {
                rent = numberText(val(P, field));
                period = QString::fromLatin1(name);
            }
        r.value("Rent", rent);
        r.typed("RentalPeriod", period);
        r.value("Bond", text(rows.resad, "CHARGEDES"));
        r.value("LeaseDetails", text(P, "LEASEPERIOD"));
    }
    {
        Writer o = l.group("OutgoingsDetail");
        o.value("CouncilRates", numberText(val(rows.resad, "RATES")));
        o.value("WaterRates", numberText(val(rows.resad, "WATER")));
        o.value("StrataRates", text(rows.title, "STRATALEVY"));
    }
    if (listingClass.toUpper() == QLatin1String("AUCTION")) {
        Writer a = l.group("AuctionDetail");
        const QString stored = text(rows.farm, "AUCTIONTIME").trimmed();
        QString auction = text(rows.farm, "AUCTION");
        // No time is no reason to hold the listing back: the place and details go alone.
        if (!stored.isEmpty()) {
            const QTime time = parseTime(stored);
            if (!time.isValid())
                throw Error(QStringLiteral("'%1' is not a valid time. Please correct the auction time of this "
                                           "property and then proceed")
                                .arg(stored));
            auction = uploadTime(time) + u' ' + auction;
        }
        a.value("AuctionText", auction);
        if (const Value date = val(rows.farm, "AUCTIONDATE"); !date.isNull())
            a.value("AuctionDate", dateText(date));
    }

    std::ostringstream stream;
    doc.save(stream, "", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    out.text = asFileText(stream.str());
    return out;
}

ListingDocument MakeXMLfile(db::Database& db, const ListingRows& rows, const UploadValues& values, qint64 currentBranch,
    const QDateTime& now, const QString& path)
{
    ListingDocument document = listingDocument(db, rows, values, currentBranch, now);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document.text) != document.text.size() || !file.commit())
        throw Error(QStringLiteral("The listing could not be written to %1: %2. Nothing was sent.")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    return document;
}

} // namespace q::data_exchange
