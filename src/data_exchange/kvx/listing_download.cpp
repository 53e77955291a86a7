#include "data_exchange/kvx/listing_download.h"

#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/suburb_lists.h"
#include "data_exchange/feeds/work_files.h"
#include "data_exchange/kvx/listing_record.h"
#include "data_exchange/kvx/record_transfer.h"
#include "foundation/dataroot.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"

#include <QRandomGenerator>
#include <QUrl>

#include <exception>
#include <utility>

namespace q::data_exchange::kvx {

namespace {

bool hasPhotos(const FeedRecord& r)
{
    const QString n = r.slot(Photos);
    return !n.isEmpty() && n != u"0";
}

PhotoListing photoListing(const FeedRecord& r, qint64 propertyId)
{
    PhotoListing p;
    p.propertyId = propertyId;
    p.listingNumber = r.slot(ListNo);
    p.photos = r.slot(Photos).toInt();
    const StreetAddress a = splitStreetAddress(r.slot(Address), false);
    p.number = a.number;
    p.street = a.street;
    p.suburb = r.slot(Suburb);
    p.tour = r.slot(Tour);
    p.text = recordText(r);
    p.record = r;
    return p;
}

} // namespace

KvxListingDownload::KvxListingDownload(db::Database& db, const foundation::DataRoot& root, ListingSettings settings)
    : db_(db), root_(root), settings_(settings), fetcher_(db, root), account_(qorvaAccount(db, root))
{
}

void KvxListingDownload::start()
{
    for (const char* name : {"QORVA.txt", "test.txt", "QORVA1.txt", "idnumbers.txt"})
        writeWorkFile(workFile(root_, name), {});
    data_.create(workFile(root_, "QORVAdata.csv"), kvxReportHeading());
    newData_.create(workFile(root_, "QORVAnewData.csv"), kvxReportHeading());
}

net::RequestUrl KvxListingDownload::prepareRequest(int fileNumber) const
{
    net::RequestUrl url = fetcher_.request(DataService::KvxData, QStringLiteral("/quandrel/default.aspx"));
    url.add(QStringLiteral("type"), QStringLiteral("LISTING"))
        .add(QStringLiteral("agtid"), account_.externalId.left(80))
        .add(QStringLiteral("username"), account_.user)
        .add(QStringLiteral("password"), account_.password)
        .add(QStringLiteral("filename"), QString::number(fileNumber) + QStringLiteral(".csv"));
    return url;
}

net::RequestUrl KvxListingDownload::exportRequest(int fileNumber) const
{
    // The agency's id names the file: encoded, so that it stays one name in the export folder.
    const QString name = QStringLiteral("l") + account_.externalId.left(80) + QString::number(fileNumber);
    return fetcher_.request(DataService::KvxData,
        QStringLiteral("/quandrel/export/") + QString::fromLatin1(QUrl::toPercentEncoding(name))
            + QStringLiteral(".csv"));
}

bool KvxListingDownload::load(FeedRun& run, const FeedProgress& progress, const ListingView& view)
{
    // Cleared first: a run that ends early, whatever the reason, imported nothing.
    FeedState& state = feedState();
    state.DataImported = false;
    if (fetcher_.address(DataService::KvxData).isEmpty())
        throw Error(FeedFetcher::missingAddress(DataService::KvxData));
    const int fileNumber = QRandomGenerator::global()->bounded(1000);
    if (progress.status)
        progress.status(QStringLiteral("Requesting listing and sales data.."));
    // Either request failing leaves the file unfetched: the run ends on the same line.
    const auto unable = [&](const QString& error) {
        const QString closing = QStringLiteral("Unable to retrieve file ..Closing");
        if (progress.status)
            progress.status(closing);
        run.fail(closing + QStringLiteral(" (") + error + u')');
        return false;
    };
    if (const Fetched prepared = fetcher_.get(prepareRequest(fileNumber)); !prepared.ok())
        return unable(prepared.error);
    if (progress.status)
        progress.status(QStringLiteral("Collecting data..."));
    const Fetched answer = fetcher_.get(exportRequest(fileNumber));
    if (!answer.ok())
        return unable(answer.error);
    state.DataImported = true;
    const QList<PhotoListing> listings = mergeAnswer(answer.body, run, progress, view);
    const photo_store::Choice choice = photo_store::choice(db_);
    if (choice != photo_store::Choice::None) {
        const PhotoTally photos = processImages(db_, fetcher_, root_.imagesDir(), root_.root(), listings,
            choice == photo_store::Choice::All, progress, {view.fetching, view.photo});
        // A missing photo changes no record: it is said, not counted as a failed download.
        if (photos.failed > 0)
            run.warn(QStringLiteral("%1 photos could not be fetched.").arg(photos.failed));
    }
    return true;
}

QList<PhotoListing> KvxListingDownload::mergeAnswer(
    const QByteArray& answer, FeedRun& run, const FeedProgress& progress, const ListingView& view)
{
    writeWorkFile(workFile(root_, "QORVA.txt"), answer);
    const CleanCopy clean = cleanCopy(answer, kvxListingLayout());
    writeWorkFile(workFile(root_, "QORVA1.txt"), clean.text);

    const FeedState& state = feedState();
    const KvxContext context {q::now(), settings_.currentBranch, state.AutoUpdateRunning};
    QList<PhotoListing> listings;
    QStringList idNumbers, logLines;
    if (progress.setRange)
        progress.setRange(clean.lines);
    RecordWriter writer(db_, run);
    for (FeedRecord r : readKvxRecords(clean.text)) {
        prepareKvxRecord(r);
        joinAgencySuburbs(db_, root_, r.slot(Suburb), run);
        if (progress.step)
            progress.step(recordText(r));
        if (view.record)
            view.record(r);
        ++run.read;
        MergedListing merged;
        const bool applied = writer.apply([&] { merged = mergeKvxRecord(db_, r, context); });
        if (!applied)
            merged = {std::nullopt, false, Aunit(r.slot(Number), MatchRules::KvxListing), {}};
        if (applied && merged.propertyId) {
            if (hasPhotos(r)) {
                idNumbers.append(QString::number(*merged.propertyId));
                listings.append(photoListing(r, *merged.propertyId));
            }
            if (merged.events.newListing)
                newData_.add(kvxReportLine(r, merged.split));
            logLines.append(merged.events.autoUpdateLines);
            alarmBell_ = alarmBell_ || merged.events.alarmBell;
        }
        if (!r.slot(Street).isEmpty())
            data_.add(kvxReportLine(r, merged.split));
    }
    writer.finish();
    data_.flush(run);
    newData_.flush(run);
    if (!idNumbers.isEmpty())
        writeWorkFile(workFile(root_, "idnumbers.txt"),
            QString(idNumbers.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    addUpdateLines(logLines, run);
    return listings;
}

void KvxListingDownload::finish()
{
    data_.close();
    newData_.close();
}

} // namespace q::data_exchange::kvx
