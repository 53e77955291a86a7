// The listing upload document, written from real rows and read back with an XML parser: its elements in each mode,
// the values the site reads, the escaping of what a person typed, and the photos it names.
#include "data_exchange/upload/listing_document.h"
#include "platform/base/error.h"
#include "platform/db/table.h"
#include "support/temp_root.h"

#include <QFile>

#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>

namespace q::data_exchange {
namespace {

struct Document : ::testing::Test {
    test::TempRoot root;
    std::unique_ptr<db::Database> db = root.open();
    const QDateTime now {QDate(2026, 5, 29), QTime(14, 5, 9)};

    Document()
    {
        exec("INSERT INTO agents (AGENTID, AGENT, EMAIL, EXTERNALID) VALUES (0, 'Own Realty', 'web@own.example', "
             "'34567-0')");
        exec("INSERT INTO reps (REPID, AGENTID, REP, EXTERNALID) VALUES (7, 0, 'Ann Lee', 'R-77')");
        exec("INSERT INTO property (ID, UNIT, NUMBER, STREET, SUBURB, PROPTYPE, CLASS, LISTED, REDUCTION, BED, BATH, "
             "PARKING, TOILETS, AREA, ZONING, LOUNGE, POOL, SEWARAGE) VALUES (1234, '         2', '        15', "
             "'OCEAN VIEW DRIVE', 'SCARBOROUGH WA 6019', 'RESIDENTIAL', 'EXCLUSIVE', '2026-05-01', 450000, '3', '2', "
             "'DOUBLE GARAGE, SINGLE CARPORT', 2, '180.5', 'R20', 1, 1, 1)");
        exec("INSERT INTO agency (ID, REPID, SUBMISSIONCOUNT) VALUES (1234, 7, 1)");
        exec("INSERT INTO title (TID, ID, LOT0, VOL, FOLIO) VALUES (1, 1234, '55', '1234', '567')");
        exec("INSERT INTO resad (ID, AIRCON, RATES, CHARGEDES) VALUES (1234, 1, 1234.5, 'Four weeks')");
        exec("INSERT INTO farm (ID) VALUES (1234)");
        exec("INSERT INTO housepic (ID) VALUES (1234)");
    }
    void exec(const char* sql, const QList<Value>& values = {}) { db->exec(QString::fromUtf8(sql), values); }

    UploadValues values(UploadMode mode = {})
    {
        UploadValues v;
        v.mode = mode;
        v.style = QStringLiteral("Villa");
        v.walls = QStringLiteral("Brick");
        v.roof = QStringLiteral("Tile");
        v.suburb = QStringLiteral("SCARBOROUGH ");
        v.state = QStringLiteral("WA");
        v.landArea = QStringLiteral("650");
        v.pricing = onlyTicked(Pricing::Fixed);
        v.headline = QStringLiteral("Sea views");
        v.description = QStringLiteral("Views & pool");
        return v;
    }

    // Writes the document and parses it back.
    ListingDocument write(const UploadValues& v, pugi::xml_document& doc, qint64 branch = 0)
    {
        db::Table property(*db, QStringLiteral("property")), agency(*db, QStringLiteral("agency")),
            title(*db, QStringLiteral("title")), resad(*db, QStringLiteral("resad")), farm(*db, QStringLiteral("farm")),
            housepic(*db, QStringLiteral("housepic"));
        for (db::Table* t : {&property, &agency, &title, &resad, &farm, &housepic})
            t->open();
        ListingDocument out = listingDocument(*db, {property, agency, title, resad, farm, housepic}, v, branch, now);
        const pugi::xml_parse_result parsed = doc.load_buffer(out.text.constData(), size_t(out.text.size()));
        EXPECT_TRUE(parsed) << parsed.description();
        return out;
    }
    static pugi::xml_node listing(const pugi::xml_document& doc)
    {
        return doc.child("QORVA_Import").child("Property_Listing");
    }
    static QString text(pugi::xml_node n, const char* path)
    {
        return QString::fromUtf8(n.first_element_by_path(path).text().get());
    }
    static QString type(pugi::xml_node n, const char* name)
    {
        return QString::fromUtf8(n.child(name).attribute("Type").value());
    }
    static bool has(pugi::xml_node n, const char* name) { return bool(n.child(name)); }
};

TEST_F(Document, AnEditCarriesTheAgencyTheListingAndItsDetails)
{
    pugi::xml_document doc;
    const ListingDocument d = write(values(), doc);
    const pugi::xml_node agent = doc.child("QORVA_Import").child("Agent_Section");
    EXPECT_EQ(text(agent, "AgencyID"), QStringLiteral("34567"));
    EXPECT_EQ(text(agent, "BranchID"), QStringLiteral("0"));
    EXPECT_EQ(text(agent, "AgencyBranchName"), QStringLiteral("Own Realty"));
    EXPECT_EQ(text(agent, "TransmissionTime"), QStringLiteral("2026-05-29-14:05:09"));
    EXPECT_EQ(type(agent, "XMLVersion"), QStringLiteral("V1.0"));
    EXPECT_EQ(text(agent, "SourcePackage"), QStringLiteral("QORVA Quandrel Version 5.5"));
    EXPECT_EQ(text(agent, "StatusEmailAddress"), QStringLiteral("web@own.example"));
    EXPECT_EQ(text(agent, "RemoteID"), QStringLiteral("WQ"));

    const pugi::xml_node l = listing(doc);
    EXPECT_EQ(type(l, "ListingCategory"), QStringLiteral("ForSale"));
    EXPECT_EQ(type(l, "UpdateTypeForSale"), QStringLiteral("Active"));
    EXPECT_EQ(type(l, "ListingType"), QStringLiteral("Exclusive"));
    EXPECT_EQ(text(l, "AgentListingID"), QStringLiteral("12343456701"));
    EXPECT_EQ(d.submissionCount, 1);
    EXPECT_EQ(text(l, "QORVA_RepRef"), QStringLiteral("R-77"));
    EXPECT_EQ(type(l, "PropertyCategory"), QStringLiteral("Residential"));
    EXPECT_EQ(type(l, "PropertyTypeResidential"), QStringLiteral("Villa"));
    EXPECT_EQ(text(l, "LotNo"), QStringLiteral("55"));
    EXPECT_EQ(text(l, "VolumeFolio"), QStringLiteral("1234/567"));
    EXPECT_EQ(text(l, "ListDate"), QStringLiteral("2026-05-01"));
    EXPECT_FALSE(has(l, "ExpiryDate"));
    EXPECT_EQ(type(l, "PublishAddress"), QStringLiteral("PublishAll"));
    EXPECT_EQ(text(l, "Address/UnitNumber"), QStringLiteral("2"));
    EXPECT_EQ(text(l, "Address/StreetNumber"), QStringLiteral("15"));
    EXPECT_EQ(text(l, "Address/Street"), QStringLiteral("Ocean View Drive"));
    EXPECT_EQ(text(l, "Address/Suburb"), QStringLiteral("Scarborough"));
    EXPECT_EQ(text(l, "Address/State"), QStringLiteral("WA"));
    EXPECT_EQ(type(l, "PricingMethodSale"), QStringLiteral("Fixed"));
    EXPECT_EQ(text(l, "PricingDetail/PriceMin"), QStringLiteral("450000"));
    EXPECT_FALSE(l.child("PricingDetail").child("PriceMax"));
    EXPECT_EQ(type(l, "Walls"), QStringLiteral("Brick"));
    EXPECT_EQ(type(l, "RoofType"), QStringLiteral("Tile"));
    EXPECT_EQ(text(l, "FloorAreaM2"), QStringLiteral("180"));
    EXPECT_EQ(text(l, "LandArea/LandAreaSize"), QStringLiteral("650"));
    EXPECT_EQ(type(l.child("LandArea"), "LandAreaMeasurementType"), QStringLiteral("M2"));
    EXPECT_EQ(text(l, "Bedrooms"), QStringLiteral("3"));
    EXPECT_EQ(text(l, "Garages"), QStringLiteral("2"));
    EXPECT_EQ(text(l, "Carports"), QStringLiteral("1"));
    EXPECT_EQ(text(l, "WCs"), QStringLiteral("2"));
    EXPECT_FALSE(has(l, "ContractOfSale"));
    QStringList features;
    for (pugi::xml_node f : l.children("Features"))
        features << QString::fromUtf8(f.attribute("Type").value());
    EXPECT_EQ(features, (QStringList {"Lounge", "AirCon", "SwimPoolBelow", "SewerConnected"}));
    EXPECT_EQ(text(l, "HeadLine"), QStringLiteral("Sea views"));
    EXPECT_EQ(text(l, "PublicDescription"), QStringLiteral("Views and pool"));
    EXPECT_EQ(text(l, "RentalDetailGeneral/Rent"), QString());
    EXPECT_EQ(text(l, "RentalDetailGeneral/Bond"), QStringLiteral("Four weeks"));
    EXPECT_EQ(text(l, "OutgoingsDetail/CouncilRates"), QStringLiteral("1234.5"));
    EXPECT_EQ(text(l, "OutgoingsDetail/WaterRates"), QStringLiteral("0"));
    EXPECT_FALSE(has(l, "AuctionDetail"));

    // One element a line, CR LF, no declaration; an empty value with nothing between its tags.
    EXPECT_TRUE(d.text.startsWith("<QORVA_Import>\r\n<Agent_Section>\r\n<AgencyID>34567</AgencyID>\r\n"));
    EXPECT_TRUE(d.text.contains("\r\n<XMLVersion Type=\"V1.0\" />\r\n"));
    EXPECT_TRUE(d.text.contains("\r\n<Rent></Rent>\r\n"));
    EXPECT_TRUE(d.text.endsWith("</Property_Listing>\r\n</QORVA_Import>\r\n"));
    EXPECT_FALSE(QByteArray(d.text).replace("\r\n", "").contains('\n'));
}

TEST_F(Document, TheModesReportTheSaleAsTheSiteExpectsIt)
{
    exec("UPDATE property SET SOLD = '2026-05-20', UNDEROFF = '2026-05-27', SALE = 465000.5 WHERE ID = 1234");
    struct Case {
        const char* what;
        UploadMode mode;
        const char* update;
        bool contract;
        const char* category;
    } cases[] = {
        {"edit of a sold property", {true, false, true, false, false}, "Sold", true, "ForSale"},
        {"subject sale", {true, false, true, true, false}, "Active", false, "ForSale"},
        {"withdrawal of a sold property", {true, false, false, false, true}, "Sold", true, "ForSale"},
        {"rental", {false, false, true, false, false}, "Active", true, "ForRental"},
        {"rental withdrawn", {false, false, false, false, true}, "Withdrawn", true, "ForRental"},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        write(values(c.mode), doc);
        const pugi::xml_node l = listing(doc);
        EXPECT_EQ(type(l, "UpdateTypeForSale"), QString::fromLatin1(c.update)) << c.what;
        EXPECT_EQ(type(l, "ListingCategory"), QString::fromLatin1(c.category)) << c.what;
        EXPECT_EQ(has(l, "ContractOfSale"), c.contract) << c.what;
        if (c.contract) {
            EXPECT_EQ(text(l, "ContractOfSale/ContractDate"), QStringLiteral("2026-05-20")) << c.what;
            EXPECT_EQ(text(l, "ContractOfSale/ConditionalDate"), QStringLiteral("2026-05-27")) << c.what;
            EXPECT_EQ(text(l, "ContractOfSale/ContractPrice"), QStringLiteral("465000.5")) << c.what;
        }
        if (!c.mode.ForSale) {
            EXPECT_EQ(type(l, "ListingType"), QStringLiteral("Rental")) << c.what;
        }
    }
    // Unsold and withdrawn from sale.
    exec("UPDATE property SET SOLD = NULL WHERE ID = 1234");
    pugi::xml_document doc;
    write(values({true, false, false, false, true}), doc);
    EXPECT_EQ(type(listing(doc), "UpdateTypeForSale"), QStringLiteral("Withdrawn"));
}

TEST_F(Document, ANewListingCarriesTheRaisedCountAndStoresNothing)
{
    pugi::xml_document doc;
    const ListingDocument d = write(values({true, true, true, false, false}), doc);
    EXPECT_EQ(text(listing(doc), "AgentListingID"), QStringLiteral("12343456702"));
    EXPECT_EQ(d.submissionCount, 2);
    // Storing waits for the upload.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SUBMISSIONCOUNT FROM agency")).toInteger(), 1);
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT ONWEB FROM property")).toBool());
}

TEST_F(Document, ListingTypeAndCategoryByClassAndKind)
{
    struct Case {
        const char* type;
        const char* cls;
        const char* listingType;
        const char* category;
        const char* typeElement;
    } cases[] = {
        {"RESIDENTIAL", "EXCLUSIVE PLUS", "ExclusivePlus", "Residential", "PropertyTypeResidential"},
        {"", "MULTI LIST", "MultiList", "Residential", "PropertyTypeResidential"},
        {"RESIDENTIAL", "TOTAL PROPERTY", "TPM", "Residential", "PropertyTypeResidential"},
        {"BUSINESS", "MULTI", "BusinessExclusive", "Business", "PropertyTypeBusiness"},
        {"COMMERCIAL/INDUSTRIAL", "", "CommercialExclusive", "Commercial", "PropertyTypeCommercial"},
        {"RURAL", "", "RuralExclusive", "Rural", "PropertyTypeRural"},
        {"LIFE STYLE/HOBBY FARM", "", "RuralExclusive", "Rural", "PropertyTypeRural"},
        {"FLATS", "", "Exclusive", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        exec("UPDATE property SET PROPTYPE = ?, CLASS = ?", {QString::fromLatin1(c.type), QString::fromLatin1(c.cls)});
        pugi::xml_document doc;
        write(values(), doc);
        const pugi::xml_node l = listing(doc);
        EXPECT_EQ(type(l, "ListingType"), QString::fromLatin1(c.listingType)) << c.type << c.cls;
        if (c.category) {
            EXPECT_EQ(type(l, "PropertyCategory"), QString::fromLatin1(c.category)) << c.type;
            EXPECT_EQ(type(l, c.typeElement), QStringLiteral("Villa")) << c.type;
        } else {
            EXPECT_FALSE(has(l, "PropertyCategory")) << c.type;
        }
    }
    // A residential property without a style is sent as a house.
    exec("UPDATE property SET PROPTYPE = 'RESIDENTIAL'");
    UploadValues v = values();
    v.style.clear();
    pugi::xml_document doc;
    write(v, doc);
    EXPECT_EQ(type(listing(doc), "PropertyTypeResidential"), QStringLiteral("House"));
}

TEST_F(Document, PricesOpeningsRentAndAuction)
{
    exec("UPDATE property SET PRICELOW = 420000, PRICEHIGH = 460000, HOMEOPENDATE = '2026-05-29', "
         "HOMEOPENFROM = '13:00:00', HOMEOPENTO = '13:45:00', RENTWEEK = 550, RENTFOURWEEK = 2200, "
         "CLASS = 'AUCTION' WHERE ID = 1234");
    exec("UPDATE farm SET AUCTIONTIME = '2:30 PM', AUCTION = 'On site', AUCTIONDATE = '2026-06-20'");
    exec("UPDATE agency SET \"LISTING EXPIRE\" = '2026-08-01'");
    UploadValues v = values();
    v.pricing = onlyTicked(Pricing::OffersFrom);
    v.hectares = true;
    v.suppressAddress = true;
    pugi::xml_document doc;
    write(v, doc);
    const pugi::xml_node l = listing(doc);
    EXPECT_EQ(type(l, "PricingMethodSale"), QStringLiteral("FixedFrom"));
    EXPECT_EQ(text(l, "PricingDetail/PriceMin"), QStringLiteral("420000"));
    EXPECT_EQ(text(l, "PricingDetail/PriceMax"), QStringLiteral("460000"));
    EXPECT_EQ(text(l, "PricingDetail/PriceTextForDisplay"), QStringLiteral("Offers From $420,000"));
    EXPECT_EQ(text(l, "ExpiryDate"), QStringLiteral("2026-08-01"));
    EXPECT_EQ(text(l, "Opening/OpenDate"), QStringLiteral("2026-05-29"));
    EXPECT_EQ(text(l, "Opening/OpenDetail"), QStringLiteral("1:00PM-1:45PM"));
    EXPECT_EQ(type(l, "PublishAddress"), QStringLiteral("SuppressStreet"));
    EXPECT_EQ(type(l.child("LandArea"), "LandAreaMeasurementType"), QStringLiteral("HA"));
    EXPECT_EQ(text(l, "RentalDetailGeneral/Rent"), QStringLiteral("2200"));
    EXPECT_EQ(type(l.child("RentalDetailGeneral"), "RentalPeriod"), QStringLiteral("Monthly"));
    EXPECT_EQ(text(l, "AuctionDetail/AuctionText"), QStringLiteral("2:30PM On site"));
    EXPECT_EQ(text(l, "AuctionDetail/AuctionDate"), QStringLiteral("2026-06-20"));

    // Yesterday's opening is over; an auction without a time goes with its place alone.
    exec("UPDATE property SET HOMEOPENDATE = '2026-05-28'");
    exec("UPDATE farm SET AUCTIONTIME = NULL, AUCTIONDATE = NULL");
    pugi::xml_document later;
    write(values(), later);
    EXPECT_FALSE(has(listing(later), "Opening"));
    EXPECT_EQ(text(listing(later), "AuctionDetail/AuctionText"), QStringLiteral("On site"));
    EXPECT_FALSE(listing(later).child("AuctionDetail").child("AuctionDate"));

    // A time that is no time stops the document.
    exec("UPDATE farm SET AUCTIONTIME = 'noon'");
    pugi::xml_document none;
    EXPECT_THROW(write(values(), none), Error);
}

TEST_F(Document, WhatAPersonTypedTravelsEscapedAndInAscii)
{
    exec("UPDATE agents SET AGENT = 'Smith & Sons <Realty>'");
    exec("UPDATE property SET STREET = 'CAFÉ \"LANE\"' WHERE ID = 1234");
    UploadValues v = values();
    v.style = QStringLiteral("Bed & Breakfast \"Deluxe\"");
    v.description = QStringLiteral("Close to <shops> & the café\r\nSecond line €");
    pugi::xml_document doc;
    const ListingDocument d = write(v, doc);
    for (const char c : d.text)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 127) << "a byte outside ASCII";
    const pugi::xml_node l = listing(doc);
    EXPECT_EQ(
        text(doc.child("QORVA_Import"), "Agent_Section/AgencyBranchName"), QStringLiteral("Smith & Sons <Realty>"));
    EXPECT_EQ(text(l, "Address/Street"), QStringLiteral("CafÉ \"lane\""));
    EXPECT_EQ(type(l, "PropertyTypeResidential"), QStringLiteral("Bed & Breakfast \"Deluxe\""));
    EXPECT_EQ(text(l, "PublicDescription"), QStringLiteral("Close to <shops> and the café\r\nSecond line €"));
    EXPECT_TRUE(d.text.contains("caf&#233;"));
}

TEST_F(Document, OnlyJpegPicturesThatAreThereAreSent)
{
    UploadValues v = values();
    v.pictures = {{QStringLiteral("C:\\IMAGES\\HOUSE1.JPG"), QStringLiteral("/data/images/house1.jpg")},
        {QStringLiteral("C:\\IMAGES\\HOUSE.BMP"), QStringLiteral("/data/images/house.bmp")},
        {QStringLiteral("C:\\IMAGES\\GONE.JPG"), QString()}, {QString(), QString()},
        {QStringLiteral("/SHARE/IMAGES/BACK.JPG"), QStringLiteral("/share/images/back.jpg")}};
    exec("UPDATE housepic SET VT = 'https://tour.example/1234'");
    pugi::xml_document doc;
    const ListingDocument d = write(v, doc);
    QStringList names;
    for (pugi::xml_node n : listing(doc).child("Images").children("ImageFileName"))
        names << QString::fromUtf8(n.text().get());
    EXPECT_EQ(names, (QStringList {"HOUSE1.JPG", "BACK.JPG"}));
    ASSERT_EQ(d.photos.size(), 2);
    EXPECT_EQ(d.photos[0].file, QStringLiteral("/data/images/house1.jpg"));
    EXPECT_EQ(d.photos[0].entryName, QStringLiteral("HOUSE1.JPG"));
    EXPECT_EQ(text(listing(doc), "VirtualTour"), QStringLiteral("https://tour.example/1234"));
}

TEST_F(Document, TheAgencyOfTheWorkingBranchAndARepOfTheOwnAgencyOnly)
{
    exec("INSERT INTO agents (AGENTID, AGENT, EXTERNALID) VALUES (2, 'Own Realty North', '34567-12345678901')");
    exec("INSERT INTO reps (REPID, AGENTID, REP, EXTERNALID) VALUES (9, 2, 'Bo North', 'R-99')");
    pugi::xml_document doc;
    write(values(), doc, 2);
    EXPECT_EQ(text(doc.child("QORVA_Import"), "Agent_Section/BranchID"), QStringLiteral("1234567890"));
    EXPECT_EQ(text(doc.child("QORVA_Import"), "Agent_Section/AgencyBranchName"), QStringLiteral("Own Realty North"));
    // The own agency's rep goes with a branch's listing too; a rep of the branch is not sent, for either.
    EXPECT_EQ(text(listing(doc), "QORVA_RepRef"), QStringLiteral("R-77"));
    exec("UPDATE agency SET REPID = 9");
    for (const qint64 branch : {0, 2}) {
        pugi::xml_document other;
        write(values(), other, branch);
        EXPECT_EQ(text(listing(other), "QORVA_RepRef"), QString()) << branch;
    }
    EXPECT_EQ(agencyIdParts(QStringLiteral("12345")).agency, QString());
    EXPECT_EQ(agencyIdParts(QStringLiteral("123456789012")).branch, QStringLiteral("1234567890"));
}

TEST_F(Document, APictureIsNamedOnce)
{
    // The same file in two slots is sent once; another file of the same name gets its own, by its slot.
    UploadValues v = values();
    v.pictures = {{QStringLiteral("C:\\IMAGES\\HOUSE1.JPG"), QStringLiteral("/data/images/house1.jpg")},
        {QStringLiteral("C:\\IMAGES\\HOUSE1.JPG"), QStringLiteral("/data/images/house1.jpg")},
        {QStringLiteral("C:\\OLD\\HOUSE1.JPG"), QStringLiteral("/data/old/house1.jpg")}};
    pugi::xml_document doc;
    const ListingDocument d = write(v, doc);
    QStringList names;
    for (pugi::xml_node n : listing(doc).child("Images").children("ImageFileName"))
        names << QString::fromUtf8(n.text().get());
    EXPECT_EQ(names, (QStringList {"HOUSE1.JPG", "HOUSE1-3.JPG"}));
    ASSERT_EQ(d.photos.size(), 2);
    EXPECT_EQ(d.photos[1].file, QStringLiteral("/data/old/house1.jpg"));
    EXPECT_EQ(d.photos[1].entryName, QStringLiteral("HOUSE1-3.JPG"));
}

TEST_F(Document, TheElementsInTheirOrderOneALine)
{
    exec("UPDATE property SET PARKING = NULL, TOILETS = NULL, AREA = NULL, BED = NULL, BATH = NULL, LOUNGE = 0, "
         "POOL = 0, SEWARAGE = 0, REDUCTION = NULL");
    exec("UPDATE resad SET AIRCON = 0");
    UploadValues v = values();
    v.landArea.clear();
    pugi::xml_document doc;
    const ListingDocument d = write(v, doc);
    const QStringList lines = QString::fromLatin1(d.text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList tags;
    for (const QString& line : lines)
        tags << line.section(u'>', 0, 0) + u'>';
    const QStringList expected {"<QORVA_Import>", "<Agent_Section>", "<AgencyID>", "<BranchID>", "<AgencyBranchName>",
        "<TransmissionTime>", "<XMLVersion Type=\"V1.0\" />", "<SourcePackage>", "<StatusEmailAddress>", "<RemoteID>",
        "</Agent_Section>", "<Property_Listing>", "<ListingCategory Type=\"ForSale\" />",
        "<UpdateTypeForSale Type=\"Active\" />", "<ListingType Type=\"Exclusive\" />", "<AgentListingID>",
        "<QORVA_RepRef>", "<PropertyCategory Type=\"Residential\" />", "<PropertyTypeResidential Type=\"Villa\" />",
        "<LotNo>", "<Zoning>", "<VolumeFolio>", "<ListDate>", "<PublishAddress Type=\"PublishAll\" />", "<Address>",
        "<UnitNumber>", "<StreetNumber>", "<Street>", "<Suburb>", "<State>", "</Address>",
        "<PricingMethodSale Type=\"Fixed\" />", "<PricingDetail>", "</PricingDetail>", "<Walls Type=\"Brick\" />",
        "<RoofType Type=\"Tile\" />", "<HeadLine>", "<PublicDescription>", "<Images>", "</Images>",
        "<RentalDetailGeneral>", "<Rent>", "<RentalPeriod Type=\"\" />", "<Bond>", "<LeaseDetails>",
        "</RentalDetailGeneral>", "<OutgoingsDetail>", "<CouncilRates>", "<WaterRates>", "<StrataRates>",
        "</OutgoingsDetail>", "</Property_Listing>", "</QORVA_Import>"};
    EXPECT_EQ(tags, expected) << d.text.toStdString();
    // A value element keeps both its tags on its line, empty or not.
    EXPECT_TRUE(lines.contains(QStringLiteral("<Rent></Rent>"))) << d.text.toStdString();
}

TEST_F(Document, AnUnwritableDocumentStopsWithAMessage)
{
    db::Table property(*db, QStringLiteral("property")), agency(*db, QStringLiteral("agency")),
        title(*db, QStringLiteral("title")), resad(*db, QStringLiteral("resad")), farm(*db, QStringLiteral("farm")),
        housepic(*db, QStringLiteral("housepic"));
    for (db::Table* t : {&property, &agency, &title, &resad, &farm, &housepic})
        t->open();
    try {
        MakeXMLfile(*db, {property, agency, title, resad, farm, housepic}, values(), 0, now,
            root.path(QStringLiteral("no such folder/x.xml")));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("could not be written"))) << e.message().toStdString();
    }
    const QString path = root.path(QStringLiteral("internet files/x.xml"));
    MakeXMLfile(*db, {property, agency, title, resad, farm, housepic}, values(), 0, now, path);
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
} // namespace q::data_exchange
