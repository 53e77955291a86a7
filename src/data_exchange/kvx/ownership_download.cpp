#include "data_exchange/kvx/ownership_download.h"

#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/photo_store.h"
#include "data_exchange/feeds/suburb_lists.h"
#include "data_exchange/feeds/work_files.h"
#include "data_exchange/kvx/ownership_merge.h"
#include "foundation/dataroot.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

#include <QDir>
#include <QRandomGenerator>
#include <QUrl>

#include <exception>

namespace q::data_exchange {

namespace {

constexpr int UnitSlot = 4, StreetSlot = 5, SuburbSlot = 6, NumberSlot = 34;

QString unwritten(const QString& path)
{
    return QStringLiteral("The file \"%1\" could not be written.").arg(QDir::toNativeSeparators(path));
}

// A work file that cannot be written costs the merge nothing; the end of the run names it.
void writeWork(const foundation::DataRoot& root, const char* name, const QByteArray& bytes, FeedRun& run)
{
    const QString path = workFile(root, name);
    if (!writeWorkFile(path, bytes))
        run.warnOnce(unwritten(path));
}

} // namespace

KvxOwnershipDownload::KvxOwnershipDownload(
    db::Database& db, const foundation::DataRoot& root, int currentBranch, ReportFile& report)
    : db_(db), root_(root), currentBranch_(currentBranch), fetcher_(db, root), account_(qorvaAccount(db, root)),
      report_(report)
{
}

void KvxOwnershipDownload::openFiles(const foundation::DataRoot& root, ReportFile& report, QStringList& warnings)
{
    for (const char* name : {"QORVA.txt", "QORVA1.txt", "idnumbers.txt"})
        if (const QString path = workFile(root, name); !writeWorkFile(path, {}))
            warnings.append(unwritten(path));
    // The report is for the person who looks at the run afterwards: without it the suburbs are still merged.
    try {
        report.create(workFile(root, "QORVAvgo.txt"));
    } catch (const std::exception& e) {
        warnings.append(messageOf(e));
    }
}

net::RequestUrl KvxOwnershipDownload::prepareRequest(const QString& suburb, int number) const
{
    net::RequestUrl url = fetcher_.request(DataService::KvxData, QStringLiteral("/quandrel/default.aspx"));
    url.add(QStringLiteral("type"), QStringLiteral("PROPERTY"))
        .add(QStringLiteral("agtid"), account_.externalId)
        .add(QStringLiteral("username"), account_.user)
        .add(QStringLiteral("password"), account_.password)
        .addEncoded(QStringLiteral("suburb"), foundation::UrlEscape(foundation::ProperCase(suburb)))
        .add(QStringLiteral("filename"), QString::number(number) + QStringLiteral(".csv"));
    return url;
}

net::RequestUrl KvxOwnershipDownload::fileRequest(int number) const
{
    // The external id is part of the file's name in the export folder: encoded, it stays one name.
    const QString id = QString::fromLatin1(QUrl::toPercentEncoding(account_.externalId));
    return fetcher_.request(
        DataService::KvxData, QStringLiteral("/quandrel/export/vg%1%2.csv").arg(id, QString::number(number)));
}

bool KvxOwnershipDownload::loadSuburb(const QString& suburb, FeedRun& run, const FeedProgress& progress)
{
    joinAgencySuburbs(db_, root_, suburb, run);
    if (fetcher_.address(DataService::KvxData).isEmpty())
        throw Error(FeedFetcher::missingAddress(DataService::KvxData));
    if (progress.status)
        progress.status(QStringLiteral("Processing request..") + suburb);
    const int number = QRandomGenerator::global()->bounded(1000);
    if (const Fetched prepared = fetcher_.get(prepareRequest(suburb, number)); !prepared.ok()) {
        run.fail(suburb + QStringLiteral(": ") + prepared.error);
        return false;
    }
    if (progress.status)
        progress.status(QStringLiteral("Collecting data..."));
    const Fetched answer = fetcher_.get(fileRequest(number));
    if (!answer.ok()) {
        if (progress.status)
            progress.status(QStringLiteral("Unable to retrieve file ..Closing"));
        writeWork(root_, "QORVA.txt", {}, run);
        run.fail(suburb + QStringLiteral(": ") + answer.error);
        return false;
    }
    const QList<KvxPhotoProperty> photos = mergeAnswer(answer.body, suburb, run, progress);
    const QString folder = photo_store::folder(root_.imagesDir(), suburb);
    const KvxPhotoTally tally
        = processKvxImages(db_, fetcher_, folder, photos, photo_store::choice(db_), progress, photoShown);
    if (tally.failed > 0)
        run.warn(tally.failed == 1
                ? QStringLiteral("%1: 1 photo could not be fetched.").arg(suburb)
                : QStringLiteral("%1: %2 photos could not be fetched.").arg(suburb).arg(tally.failed));
    return true;
}

QList<KvxPhotoProperty> KvxOwnershipDownload::mergeAnswer(
    const QByteArray& answer, const QString& suburb, FeedRun& run, const FeedProgress& progress)
{
    writeWork(root_, "QORVA.txt", answer, run);
    const FeedLayout layout = kvxOwnershipLayout();
    const CleanCopy clean = cleanCopy(answer, layout);
    writeWork(root_, "QORVA1.txt", clean.text, run);

    const KvxOwnershipMerge merge {q::now(), currentBranch_};
    const QString requested = upperAscii(suburb.trimmed());
    if (progress.setRange)
        progress.setRange(clean.lines);
    QList<KvxPhotoProperty> photos;
    QByteArray ids;
    RecordWriter writer(db_, run);
    for (FeedRecord r : splitRecords(clean.text, layout, FeedWalk::Processing)) {
        prepareKvxOwnershipRecord(r);
        if (progress.step)
            progress.step(r.slot(NumberSlot) + u' ' + r.slot(StreetSlot) + u' ' + r.slot(SuburbSlot));
        if (upperAscii(r.slot(SuburbSlot)) != requested)
            continue;
        ++run.read;
        if (recordShown)
            recordShown(r);
        KvxMergedRecord merged;
        const bool applied = writer.apply([&] { merged = mergeKvxOwnershipRecord(db_, r, merge); });
        if (const KvxPhotoIds photoIds = kvxPhotoIds(r); applied && photoIds.count > 0) {
            photos.append({merged.propertyId, photoIds, r.slot(UnitSlot), r.slot(NumberSlot), r.slot(StreetSlot)});
            ids += QByteArray::number(merged.propertyId) + "\r\n";
        }
        report_.add(kvxOwnershipReportLine(r));
    }
    writer.finish();
    report_.flush(run);
    writeWork(root_, "idnumbers.txt", ids, run);
    return photos;
}

void KvxOwnershipDownload::finish()
{
    report_.close();
}

} // namespace q::data_exchange
