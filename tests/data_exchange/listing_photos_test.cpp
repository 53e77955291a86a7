// The listing photos: what is asked of the image host, what is kept on disk and what the property's rows say.
#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/qorva/listing_photos.h"
#include "platform/base/inifile.h"
#include "platform/base/textfile.h"
#include "service_address.h"
#include "support/http_peer.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q::data_exchange {
namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct ListingPhotos : ::testing::Test {
    test::TempRoot root;
    std::unique_ptr<db::Database> db = root.open();
    QTemporaryDir host;
    std::unique_ptr<test::HttpPeer> peer;
    const QByteArray photo = QByteArray(6000, 'J');

    void SetUp() override
    {
        // Listing 123456 has a photo 1 and a small place-holder as photo 2; listing 777 answers with errors.
        routes("/list/56/123456-01\\.jpg\t200\tphoto.jpg\n/list/56/123456-02\\.jpg\t200\tsmall.jpg\n"
               "/list/77/777-01\\.jpg\t500\tphoto.jpg\n/list/77/777-02\\.jpg\tcut\tphoto.jpg\n.\t404\t-\n");
        writeBytes(host.filePath(QStringLiteral("photo.jpg")), photo);
        writeBytes(host.filePath(QStringLiteral("small.jpg")), QByteArray(300, 'x'));
        peer = std::make_unique<test::HttpPeer>(host.path());
        ASSERT_TRUE(peer->running());
        test::useService(root.root(), "qorva image address", peer->url(QString()));
        db->exec(QStringLiteral("INSERT INTO property (ID, NUMBER, STREET, SUBURB) VALUES (1, '12', 'SMITH STREET', "
                                "'Ashvale')"));
    }
    void routes(const char* text) { writeBytes(host.filePath(QStringLiteral("routes.txt")), text); }
    QStringList requests()
    {
        const QStringList log = readTextLinesIfAny(host.filePath(QStringLiteral("requests.log")));
        QFile::remove(host.filePath(QStringLiteral("requests.log")));
        return log;
    }
    PhotoListing smith(qint64 id = 1, const char* listNo = "123456")
    {
        return {id, QString::fromLatin1(listNo), splitListingAddress(QStringLiteral("12 SMITH ST")),
            QStringLiteral("ASHVALE")};
    }
    PhotoTally run(const QList<PhotoListing>& listings, photo_store::Choice choice = photo_store::Choice::All)
    {
        const foundation::DataRoot dataRoot = root.root(); // the fetcher keeps a reference to it
        FeedFetcher fetcher(*db, dataRoot);
        return processMLSImages(*db, fetcher, root.root().imagesDir(), listings, choice, {});
    }
    QString photoPath(int n) const
    {
        return root.root().imagesDir()
            + (n == 1 ? QStringLiteral("/ashvale/SMITH ST12.jpg")
                      : QStringLiteral("/ashvale/SMITH ST12-%1.jpg").arg(n));
    }
    Value property(const char* field)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM property WHERE ID = 1").arg(QString::fromLatin1(field)));
    }
    QStringList slots()
    {
        QStringList out;
        for (const char* f : {"NAME", "NAME1", "NAME2"})
            out.append(db->scalar(QStringLiteral("SELECT %1 FROM housepic WHERE ID = 1").arg(QString::fromLatin1(f)))
                           .toText());
        return out;
    }
    void age(const QString& path, int days)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime));
    }
};

TEST_F(ListingPhotos, NamesFollowTheListingAndTheAddress)
{
    EXPECT_EQ(photoRemotePath(QStringLiteral("123456"), 1), QStringLiteral("/list/56/123456-01.jpg"));
    EXPECT_EQ(photoRemotePath(QStringLiteral("123456"), 9), QStringLiteral("/list/56/123456-09.jpg"));
    // Only digits reach the image host's address.
    for (const char* bad : {"12/../56", "12A", "", "56?x=1"})
        EXPECT_TRUE(photoRemotePath(QString::fromLatin1(bad), 1).isEmpty()) << bad;
    EXPECT_EQ(photoFileName(splitListingAddress(QStringLiteral("12 SMITH ST")), 1), QStringLiteral("SMITH ST12.jpg"));
    EXPECT_EQ(photoFileName(splitListingAddress(QStringLiteral("12 SMITH ST")), 2), QStringLiteral("SMITH ST12-2.jpg"));
    // A unit as the unit split has it: "12A" is unit 1 of 12, as the property stores it.
    const char* names[][2] = {
        {"5/12 SMITH ST", "SMITH ST5-12.jpg"},
        {"12A SMITH ST", "SMITH ST1-12.jpg"},
        {"5/12A SMITH ST", "SMITH ST5-12A.jpg"},
        {"12-14 SMITH ST", "SMITH ST12-14.jpg"},
        // No street names no file: such listings would share one.
        {"12", ""},
        {"", ""},
    };
    for (const auto& [address, name] : names)
        EXPECT_EQ(photoFileName(splitListingAddress(QString::fromLatin1(address)), 1), QString::fromLatin1(name))
            << address;
    EXPECT_EQ(
        photoFileName(splitListingAddress(QStringLiteral("12 SMITH: ST\\..")), 1), QStringLiteral("SMITH_ ST..12.jpg"));
    EXPECT_EQ(photo_store::folder(QStringLiteral("/r/images"), QStringLiteral("NORTH BROOKMERE")),
        QStringLiteral("/r/images/north brookmere"));
    EXPECT_EQ(photo_store::folder(QStringLiteral("/r/images"), QStringLiteral("../..")), QStringLiteral("/r/images/_"));
}

TEST_F(ListingPhotos, TheChoiceComesFromTheAgencyRow)
{
    db->exec(QStringLiteral("INSERT INTO agentid (AGENTID) VALUES (0)"));
    EXPECT_EQ(photo_store::choice(*db), photo_store::Choice::All);
    db->exec(QStringLiteral("UPDATE agentid SET IMAGEDIR2 = 'YES'"));
    EXPECT_EQ(photo_store::choice(*db), photo_store::Choice::First);
    db->exec(QStringLiteral("UPDATE agentid SET IMAGEDIR1 = 'YES'"));
    EXPECT_EQ(photo_store::choice(*db), photo_store::Choice::None);
    db->exec(QStringLiteral("UPDATE agentid SET IMAGEDIR1 = NULL, IMAGEDIR2 = 'NO', IMAGEDIR3 = 'NO'"));
    EXPECT_EQ(photo_store::choice(*db), photo_store::Choice::None);
}

TEST_F(ListingPhotos, PhotosAreFetchedOnceAndOnlyRealPhotosCount)
{
    PhotoTally t = run({smith()}, photo_store::Choice::First);
    EXPECT_EQ(requests(), QStringList {QStringLiteral("/list/56/123456-01.jpg")});
    EXPECT_EQ(t.fetched, 1);

    t = run({smith()});
    QStringList asked = requests();
    ASSERT_EQ(asked.size(), 8); // photo 1 is young enough to keep
    EXPECT_EQ(asked.first(), QStringLiteral("/list/56/123456-02.jpg"));
    EXPECT_EQ(asked.last(), QStringLiteral("/list/56/123456-09.jpg"));
    // The small place-holder is no photo and is not kept; the missing later photos leave photo 1 counting.
    EXPECT_FALSE(QFileInfo::exists(photoPath(2)));
    EXPECT_EQ(slots(), (QStringList {photoPath(1), QString(), QString()}));
    EXPECT_TRUE(property("HAVEIMAGE").toBool());
    EXPECT_TRUE(property("ALTERED").toBool());
    EXPECT_EQ(t.kept, 1);
    EXPECT_EQ(t.missing, 8);
}

TEST_F(ListingPhotos, AStalePhotoIsReplacedOnlyByARealAnswer)
{
    run({smith()}, photo_store::Choice::First);
    requests();
    age(photoPath(1), 30);
    run({smith()}, photo_store::Choice::First);
    EXPECT_TRUE(requests().isEmpty());

    age(photoPath(1), 61);
    writeBytes(photoPath(1), QByteArray(7000, 'o'));
    age(photoPath(1), 61);
    run({smith()}, photo_store::Choice::First);
    EXPECT_EQ(requests().size(), 1);
    QFile f(photoPath(1));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), photo);
    EXPECT_EQ(slots(), (QStringList {photoPath(1), QString(), QString()}));

    // An error page or a cut-off transfer leaves the stale photo, and the property keeps its picture.
    db->exec(QStringLiteral("INSERT INTO property (ID, NUMBER, STREET, SUBURB) VALUES (2, '3', 'HAY ST', 'Ashvale')"));
    const PhotoListing hay {
        2, QStringLiteral("777"), splitListingAddress(QStringLiteral("3 HAY ST")), QStringLiteral("Ashvale")};
    const QString hayPhoto = root.root().imagesDir() + QStringLiteral("/ashvale/HAY ST3.jpg");
    writeBytes(hayPhoto, QByteArray(8000, 'h'));
    age(hayPhoto, 90);
    db->exec(QStringLiteral("INSERT INTO housepic (ID, NAME) VALUES (2, ?)"), {hayPhoto});
    run({hay}, photo_store::Choice::All);
    EXPECT_EQ(QFileInfo(hayPhoto).size(), 8000);
    EXPECT_FALSE(QFileInfo::exists(root.root().imagesDir() + QStringLiteral("/ashvale/HAY ST3-2.jpg")));
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT HAVEIMAGE FROM property WHERE ID = 2")).toBool());
}

TEST_F(ListingPhotos, FullSlotsStayAndAPropertyWithoutPhotosHasNone)
{
    QStringList sets, values;
    for (int k = 0; k < 20; ++k) {
        sets.append(k == 0 ? QStringLiteral("NAME") : QStringLiteral("NAME%1").arg(k));
        values.append(QStringLiteral("'/elsewhere/%1.jpg'").arg(k));
    }
    db->exec(QStringLiteral("INSERT INTO housepic (ID, %1) VALUES (1, %2)").arg(sets.join(u','), values.join(u',')));
    run({smith()}, photo_store::Choice::First);
    EXPECT_TRUE(QFileInfo::exists(photoPath(1)));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT NAME FROM housepic WHERE ID = 1")).toText(),
        QStringLiteral("/elsewhere/0.jpg"));
    EXPECT_TRUE(property("HAVEIMAGE").toBool());

    // Listing 777 has no photo: no file, no picture, HAVEIMAGE false; an unknown property writes nothing.
    db->exec(QStringLiteral("INSERT INTO property (ID, NUMBER, STREET, SUBURB, HAVEIMAGE) VALUES (2, '3', 'HAY ST', "
                            "'Ashvale', 1)"));
    run({{2, QStringLiteral("777"), splitListingAddress(QStringLiteral("3 HAY ST")), QStringLiteral("Ashvale")},
        {0, QStringLiteral("123456"), splitListingAddress(QStringLiteral("1 NOWHERE ST")), QStringLiteral("Ashvale")}});
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT HAVEIMAGE FROM property WHERE ID = 2")).toBool());
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT 1 FROM housepic WHERE ID = 2")).isNull());
    EXPECT_FALSE(QFileInfo::exists(root.root().imagesDir() + QStringLiteral("/ashvale/NOWHERE ST1.jpg")));
}

} // namespace
} // namespace q::data_exchange
