// The KVX listing photos: their addresses and file names, what is fetched and registered by size, what a second
// run and a failed photo leave, and the folder an outside suburb names.
#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/kvx/listing_photos.h"
#include "feed_fixture.h"
#include "kvx_test_records.h"

#include <QDir>
#include <QFileInfo>

namespace q::test {
namespace {

using namespace data_exchange::kvx;

TEST(KvxPhotoNames, PathsFileNamesAndTourAddresses)
{
    EXPECT_EQ(kvxPhotoPath(QStringLiteral("1234567"), 0), u"/photos/67/1234567.jpg");
    EXPECT_EQ(kvxPhotoPath(QStringLiteral("1234567"), 2), u"/photos/67/1234567_2.jpg");
    // A listing number that is not all digits names no address.
    EXPECT_EQ(kvxPhotoPath(QStringLiteral("12/../x"), 0), u"");
    EXPECT_EQ(kvxPhotoFileName(QStringLiteral("12"), QStringLiteral("SMITH"), 0), u"SMITH12.jpg");
    EXPECT_EQ(kvxPhotoFileName(QStringLiteral("12"), QStringLiteral("SMITH"), 1), u"SMITH12-1.jpg");
    EXPECT_EQ(kvxPhotoFileName(QStringLiteral("5/12"), QStringLiteral("ST GEORGES"), 0), u"ST GEORGES5-12.jpg");
    EXPECT_EQ(tourAddress(QStringLiteral("tours.example/v?id=7")), u"http://tours.example/v?id=7");
    EXPECT_EQ(tourAddress(QStringLiteral("https://tours.example/v")), u"https://tours.example/v");
}

struct KvxPhotos : FeedFixture {
    foundation::DataRoot dataRoot = root.root();
    data_exchange::FeedFetcher fetcher {*s.data, dataRoot};
    PhotoListing listing;

    KvxPhotos()
    {
        exec(
            "INSERT INTO property (ID, NUMBER, STREET, SUBURB) VALUES (10, '        12', 'SMITH STREET', 'KARRINYUP')");
        listing.propertyId = 10;
        listing.listingNumber = QStringLiteral("1234567");
        listing.photos = 3;
        listing.number = QStringLiteral("12");
        listing.street = QStringLiteral("SMITH");
        listing.suburb = QStringLiteral("KARRINYUP");
        listing.tour = QStringLiteral("tours.example/v?id=7");
        route(QStringLiteral("^/photos/67/1234567\\.jpg$"), QByteArray(10001, 'x'));
        route(QStringLiteral("^/photos/67/1234567_1\\.jpg$"), QByteArray(10000, 'y'));
        route(QStringLiteral("^/photos/67/1234567_2\\.jpg$"), "missing", QStringLiteral("404"));
    }
    PhotoTally run(bool all, const QList<PhotoListing>& listings = {})
    {
        return processImages(*s.data, fetcher, dataRoot.imagesDir(), dataRoot.root(),
            listings.isEmpty() ? QList<PhotoListing> {listing} : listings, all, {});
    }
    QString photo(const char* name)
    {
        return root.path(QStringLiteral("images/karrinyup/") + QString::fromLatin1(name));
    }
    bool haveImage() { return s.data->scalar(QStringLiteral("SELECT HAVEIMAGE FROM property WHERE ID = 10")).toBool(); }
    QString housepic(const char* f)
    {
        return text(QStringLiteral("SELECT \"%1\" FROM housepic WHERE ID = 10").arg(QString::fromLatin1(f)));
    }
};

TEST_F(KvxPhotos, EveryPhotoIsFetchedAndThoseLargeEnoughAreRegistered)
{
    const PhotoTally tally = run(true);
    EXPECT_EQ(
        requests(), QStringList({"/photos/67/1234567.jpg", "/photos/67/1234567_1.jpg", "/photos/67/1234567_2.jpg"}));
    EXPECT_EQ(tally.registered, 1);
    EXPECT_EQ(tally.failed, 1);
    EXPECT_TRUE(QFileInfo::exists(photo("SMITH12.jpg")));
    // The small one stays on disk, unregistered; the missing one leaves no file.
    EXPECT_TRUE(QFileInfo::exists(photo("SMITH12-1.jpg")));
    EXPECT_FALSE(QFileInfo::exists(photo("SMITH12-2.jpg")));
    EXPECT_EQ(housepic("NAME"), photo("SMITH12.jpg"));
    EXPECT_EQ(housepic("NAME1"), u"");
    EXPECT_EQ(housepic("VT"), u"http://tours.example/v?id=7");
    EXPECT_EQ(haveImage(), true);

    // A second run fetches nothing that is on disk and names nothing twice.
    run(true);
    EXPECT_EQ(requests().size(), 4);
    EXPECT_EQ(requests().last(), u"/photos/67/1234567_2.jpg");
    EXPECT_EQ(count("SELECT COUNT(*) FROM housepic WHERE NAME1 IS NOT NULL"), 0);
}

TEST_F(KvxPhotos, TheAgencysOwnRowChoosesAndBlankIsAllPhotos)
{
    using data_exchange::photo_store::Choice;
    const struct {
        const char *none, *first, *all;
        Choice choice;
    } cases[] = {{"YES", "YES", "YES", Choice::None}, {" yes ", nullptr, nullptr, Choice::None},
        {nullptr, "YES", nullptr, Choice::First}, {nullptr, nullptr, nullptr, Choice::All},
        {nullptr, nullptr, "", Choice::All}, {nullptr, nullptr, "  ", Choice::All}, {"NO", "NO", "NO", Choice::None}};
    const auto value = [](const char* v) { return v ? Value(QString::fromLatin1(v)) : Value(); };
    // A branch's row before the agency's own in key order is not the agency's choice.
    exec("INSERT INTO agentid (AGENTID, IMAGEDIR1) VALUES (-1, 'YES')");
    for (const auto& c : cases) {
        exec("UPDATE agentid SET IMAGEDIR1 = ?, IMAGEDIR2 = ?, IMAGEDIR3 = ? WHERE AGENTID = 0",
            {value(c.none), value(c.first), value(c.all)});
        EXPECT_EQ(data_exchange::photo_store::choice(*s.data), c.choice)
            << (c.none ? c.none : "null") << '/' << (c.first ? c.first : "null") << '/' << (c.all ? c.all : "null");
    }
}

TEST_F(KvxPhotos, TheWindowSeesEachFetchAndTheRecordOfEachPhoto)
{
    listing.record = test::kvxRecord({{Address, "12 SMITH ST"}});
    int fetches = 0;
    QStringList shown;
    PhotoView view;
    view.fetching = [&] { ++fetches; };
    view.shown = [&](const PhotoListing& l, const QString&, int n) {
        shown.append(l.record.slot(Address) + u'#' + QString::number(n));
    };
    processImages(*s.data, fetcher, dataRoot.imagesDir(), dataRoot.root(), {listing}, true, {}, view);
    EXPECT_EQ(fetches, 3);
    EXPECT_EQ(shown, QStringList({listing.record.slot(Address) + QStringLiteral("#0")}));
}

TEST_F(KvxPhotos, TheFirstPhotoChoiceFetchesOne)
{
    run(false);
    EXPECT_EQ(requests(), QStringList({"/photos/67/1234567.jpg"}));
}

TEST_F(KvxPhotos, AMissingFirstPhotoKeepsThePictureFlagWhileAPictureRemains)
{
    listing.listingNumber = QStringLiteral("99");
    const QString own = root.path(QStringLiteral("images/own.jpg"));
    QDir().mkpath(QFileInfo(own).path());
    QFile f(own);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("picture");
    f.close();
    exec("INSERT INTO housepic (ID, NAME) VALUES (10, ?)", {own});
    exec("UPDATE property SET HAVEIMAGE = 1 WHERE ID = 10");
    run(false);
    EXPECT_EQ(haveImage(), true);
    QFile::remove(own);
    run(false);
    EXPECT_EQ(haveImage(), false);
}

TEST_F(KvxPhotos, ASuburbNamesOneFolderBelowTheImages)
{
    listing.suburb = QStringLiteral("../../ESCAPE");
    run(false);
    const QString images = QDir(dataRoot.imagesDir()).canonicalPath();
    const QStringList made = QDir(images).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(images + u'/' + made[0] + QStringLiteral("/SMITH12.jpg")));
    EXPECT_FALSE(QFileInfo::exists(root.path(QStringLiteral("escape"))));
}

} // namespace
} // namespace q::test
