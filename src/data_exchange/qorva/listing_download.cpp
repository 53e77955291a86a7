#include "data_exchange/qorva/listing_download.h"

#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/suburb_lists.h"
#include "documents/email.h"
#include "documents/office_desk.h"
#include "foundation/dataroot.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"

#include <QRandomGenerator>

namespace q::data_exchange {

namespace {

// A warning said once a run, however many suburbs meet it.
void warnOnce(FeedRun& run, const QString& line)
{
    if (!run.warnings.contains(line))
        run.warn(line);
}

} // namespace

ListingFiles listingFiles(const QString& dataRoot, ListingMode mode)
{
    const bool sales = mode == ListingMode::Sales;
    auto in = [&](const char* name) { return resolvePath(joinPath(dataRoot, QString::fromLatin1(name))); };
    return {in("QORVA.txt"), in("QORVA1.txt"), in(sales ? "QORVAsalesdata.csv" : "QORVAdata.csv"),
        in(sales ? "QORVAsalesnewData.csv" : "QORVAnewData.csv"), in("idnumbers.txt")};
}

QString listingReportHeading(ListingMode mode, bool newRecords)
{
    const bool lower = mode == ListingMode::Sales && !newRecords;
    return QStringLiteral("Unit,Number,Street,Suburb,Dwelling,Bed,Bath,Date,%1,Date,Sale price,Agent,Phone,Rep,Phone")
        .arg(lower ? QStringLiteral("list price") : QStringLiteral("List price"));
}

ListingDownload::ListingDownload(
    db::Database& db, const foundation::DataRoot& root, ListingMode mode, int CurrentBranch)
    : db_(db), root_(root), mode_(mode), files_(listingFiles(root.root(), mode)), merge_(db, mode, CurrentBranch)
{
}

void ListingDownload::startFiles()
{
    // The work copies are for whoever looks: one that cannot be emptied here is named when its suburb's answer
    // cannot be written over it either.
    for (const QString& path : {files_.raw, files_.clean, files_.idNumbers}) {
        try {
            writeTextLines(path, {});
        } catch (const std::exception&) {
        }
    }
    report_.create(files_.report, listingReportHeading(mode_));
    newRecords_.create(files_.newRecords, listingReportHeading(mode_, true));
}

void ListingDownload::finishFiles()
{
    report_.close();
    newRecords_.close();
}

void ListingDownload::load(FeedFetcher& fetcher, const QStringList& suburbs, const QDate& start, FeedRun& run,
    const FeedProgress& progress, const PhotoView& photoView)
{
    if (!report_.isOpen())
        startFiles();
    const bool sales = mode_ == ListingMode::Sales;
    for (const QString& suburb : suburbs) {
        const std::optional<QString> number = qorvaSuburbNumber(db_, suburb);
        if (!number) {
            run.fail(QStringLiteral("%1: the data service does not know this suburb.").arg(suburb));
            continue;
        }
        joinAgencySuburbs(db_, root_, suburb, run);
        if (progress.status) {
            if (sales) {
                progress.status(QStringLiteral("Requesting Sales Data..") + suburb);
                progress.status(QStringLiteral("Requesting Sales data..") + suburb);
            } else {
                progress.status(QStringLiteral("Requesting listing data..") + suburb);
            }
        }
        if (fetcher.address(DataService::QorvaData).isEmpty())
            throw Error(FeedFetcher::missingAddress(DataService::QorvaData));
        const ServiceAccount account = qorvaAccount(db_, root_);
        ListingQuery query;
        query.mode = mode_;
        query.user = account.user;
        query.password = account.password;
        query.suburbNumber = *number;
        query.start = start;
        query.today = today();
        query.cacheNumber = QString::number(QRandomGenerator::global()->bounded(1000));
        net::RequestUrl url = fetcher.request(DataService::QorvaData, QStringLiteral("/default.aspx"));
        addListingQuery(url, query);
        const Fetched answer = fetcher.get(url);
        if (!answer.ok()) {
            run.fail(QStringLiteral("%1: %2").arg(suburb, answer.error));
            continue;
        }
        const QList<PhotoListing> photos = processMLSdata(answer.body, suburb, run, progress);
        feedState().DataImported = true;
        const photo_store::Choice choice = photo_store::choice(db_);
        // No photos is no failed download: the listings are in.
        if (choice != photo_store::Choice::None && fetcher.address(DataService::QorvaImages).isEmpty())
            warnOnce(run, FeedFetcher::missingAddress(DataService::QorvaImages));
        processMLSImages(db_, fetcher, root_.imagesDir(), photos, choice, progress, photoView);
    }
    report_.flush(run);
    newRecords_.flush(run);
}

QList<PhotoListing> ListingDownload::processMLSdata(
    const QByteArray& answer, const QString& suburb, FeedRun& run, const FeedProgress& progress)
{
    if (!report_.isOpen())
        startFiles();
    if (progress.status)
        progress.status(QStringLiteral("Processing data"));
    const FeedLayout layout = listingFeedLayout();
    // The records are read from memory; the copies on disk are for whoever looks.
    writeWorkCopy(run, [&] { writeFileAtomically(files_.raw, answer); });
    const CleanCopy clean = cleanCopy(answer, layout);
    writeWorkCopy(run, [&] { writeFileAtomically(files_.clean, clean.text); });

    // The date check: one month-first date makes the whole file month first.
    DateOrder order = DateOrder::DayFirst;
    for (const FeedRecord& r : splitRecords(clean.text, layout, FeedWalk::Dates)) {
        if (progress.status)
            progress.status(QStringLiteral("Processing data - ") + r.slot(9));
        if (!r.slot(2).isEmpty())
            order = DetectDateFormat(r.slot(2), order);
        if (!r.slot(25).isEmpty())
            order = DetectDateFormat(r.slot(25), order);
    }
    if (progress.status)
        progress.status(QStringLiteral("Date format - ") + dateFormatText(order));

    const QList<FeedRecord> records = splitRecords(clean.text, layout, FeedWalk::Processing);
    if (progress.setRange)
        progress.setRange(static_cast<int>(records.size()));
    const QString wanted = upperAscii(suburb.trimmed());
    QStringList idLines;
    QList<PhotoListing> photos;
    mails_.clear();
    RecordWriter writer(db_, run);
    for (const FeedRecord& record : records) {
        // One line for every record walked, so that a reader pairs the n-th record with the n-th line.
        idLines.append(QString());
        if (upperAscii(record.slot(10).trimmed()) != wanted)
            continue;
        ++run.read;
        std::optional<PreparedListing> p;
        qint64 id = 0;
        // Kept only once the record is written: a record that fails later and rolls back reports nothing and
        // mails no one.
        ListingLeftovers left;
        const bool merged = writer.apply([&] {
            p = prepareListing(record, order);
            // `Displayprogress`: the records of the suburb only, as the record step has them.
            if (progress.step)
                progress.step(p->progressText);
            id = merge_.mergeRecord(*p, left);
        });
        if (!merged || !p)
            continue;
        keep(left, run);
        if (id != 0) {
            idLines.last() = QString::number(id);
            // A record without a street fetches no photos: its file names would be the street's alone.
            if (!record.slot(9).trimmed().isEmpty())
                photos.append({id, p->slot(1), p->address, p->slot(10)});
        } else {
            --run.applied; // a listing without a street, left out: read, not merged
        }
        if (!p->slot(9).isEmpty())
            report_.add({p->split.AddressUnit.trimmed(), p->split.AddressNumber.trimmed(), p->slot(9), p->slot(10),
                p->slot(11), p->slot(12), p->slot(13), dateText(p->slot(2)), p->slot(4), dateText(p->slot(25)),
                p->slot(26), p->slot(5), p->slot(6), p->slot(7), p->slot(8)});
    }
    writer.finish();
    writeWorkCopy(run, [&] { writeTextLines(files_.idNumbers, idLines); });
    report_.flush(run);
    newRecords_.flush(run);

    // The appraisal mails go once the records are written. A mail that cannot go leaves the plan change as it is.
    if (!mails_.isEmpty()) {
        for (const office::MailMessage& mail : std::as_const(mails_)) {
            try {
                documents::officeDesk().send(documents::mailServer(root_), mail);
            } catch (const std::exception& e) {
                run.warn(QStringLiteral("The appraisal mail to %1 was not sent: %2")
                             .arg(mail.to.join(QStringLiteral(", ")), messageOf(e)));
            }
        }
        mails_.clear();
    }
    return photos;
}

void ListingDownload::keep(const ListingLeftovers& left, FeedRun& run)
{
    for (const QStringList& values : left.newRecords)
        newRecords_.add(values);
    addUpdateLines(left.autoUpdate, run);
    mails_.append(left.mails);
}

void ListingDownload::writeWorkCopy(FeedRun& run, const std::function<void()>& write)
{
    try {
        write();
    } catch (const std::exception& e) {
        warnOnce(run, messageOf(e));
    }
}

} // namespace q::data_exchange
