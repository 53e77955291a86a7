#include "data_exchange/qorva/ownership_download.h"

#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/suburb_lists.h"
#include "data_exchange/feeds/work_files.h"
#include "data_exchange/qorva/ownership_merge.h"
#include "foundation/dataroot.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

#include <QRandomGenerator>

#include <exception>

namespace q::data_exchange {

namespace {

constexpr int SuburbSlot = 6, SaleDateSlot = 16;

} // namespace

OwnershipDownload::OwnershipDownload(db::Database& db, const foundation::DataRoot& root, OwnershipSettings settings)
    : db_(db), root_(root), settings_(settings), fetcher_(db, root), account_(qorvaAccount(db, root))
{
}

void OwnershipDownload::start()
{
    writeWorkFile(workFile(root_, "QORVA.txt"), {});
    writeWorkFile(workFile(root_, "QORVA1.txt"), {});
    report_.create(workFile(root_, "QORVAlandGate.csv"));
}

net::RequestUrl OwnershipDownload::request(const QString& suburb) const
{
    net::RequestUrl url = qorvaSuburbRequest(fetcher_, account_, QStringLiteral("owner_download"), suburb);
    url.add(QStringLiteral("dfile"), QString::number(QRandomGenerator::global()->bounded(1000)))
        .add(QStringLiteral("savename"), QStringLiteral("0"));
    return url;
}

bool OwnershipDownload::loadSuburb(const QString& suburb, FeedRun& run, const FeedProgress& progress)
{
    joinAgencySuburbs(db_, root_, suburb, run);
    const std::optional<QByteArray> answer = fetchSuburb(
        fetcher_, DataService::QorvaData, suburb, [&] { return request(suburb); }, run, progress);
    if (!answer)
        return false;
    mergeAnswer(*answer, suburb, run, progress);
    return true;
}

void OwnershipDownload::mergeAnswer(
    const QByteArray& answer, const QString& suburb, FeedRun& run, const FeedProgress& progress)
{
    writeWorkFile(workFile(root_, "QORVA.txt"), answer);
    const FeedLayout layout = ownershipFeedLayout();
    const CleanCopy clean = cleanCopy(answer, layout);
    writeWorkFile(workFile(root_, "QORVA1.txt"), clean.text);

    // The file's dates are all in one order: one month-first date anywhere settles it for the whole file.
    DateOrder dates = DateOrder::DayFirst;
    for (const FeedRecord& r : splitRecords(clean.text, layout, FeedWalk::Dates))
        if (const QString d = r.slot(SaleDateSlot); !d.isEmpty())
            dates = DetectDateFormat(d, dates);

    const OwnershipMerge merge {settings_.replaceAddresses, dates, q::now(), settings_.currentBranch};
    const QString requested = upperAscii(suburb);
    if (progress.setRange)
        progress.setRange(clean.lines);
    RecordWriter writer(db_, run);
    for (FeedRecord r : splitRecords(clean.text, layout, FeedWalk::Processing)) {
        prepareOwnershipRecord(r);
        if (progress.step)
            progress.step(r.slot(3) + u' ' + r.slot(5) + u' ' + r.slot(SuburbSlot));
        if (upperAscii(r.slot(SuburbSlot)) != requested)
            continue;
        ++run.read;
        MergedRecord merged;
        const bool applied = writer.apply([&] { merged = mergeOwnershipRecord(db_, r, merge); });
        if (!applied)
            merged.split = Aunit(r.slot(3), MatchRules::ValuerGeneral);
        report_.add(ownershipReportLine(r, merged.split));
    }
    writer.finish();
    report_.flush(run);
}

void OwnershipDownload::finish()
{
    report_.close();
}

} // namespace q::data_exchange
