#include "data_exchange/qorva/vgo_download.h"

#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/record_fields.h"
#include "data_exchange/feeds/suburb_lists.h"
#include "data_exchange/feeds/work_files.h"
#include "foundation/dataroot.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"

#include <QRandomGenerator>

#include <exception>

namespace q::data_exchange {

namespace {

const QString Answer = QStringLiteral("QORVA.txt");
const QString Clean = QStringLiteral("QORVA1.txt");

// "123D45678": the allotment "123" before the plan's letter, the plan "D45678" from it. Of the letters S, P and D
// the last one the field holds decides each part, as the service writes the plan types.
void splitAllotment(const QString& field, QString& allotment, QString& plan)
{
    plan = field;
    for (QChar letter : {u'S', u'P', u'D'})
        if (const qsizetype at = field.indexOf(letter); at >= 0)
            allotment = field.left(at);
    for (QChar letter : {u'S', u'P', u'D'})
        if (const qsizetype at = plan.indexOf(letter); at >= 0)
            plan = plan.mid(at);
}

} // namespace

VgoSale prepareVgoRecord(const FeedRecord& r)
{
    VgoSale s = readVgoSale(r, VgoSource::Download, beforeBlank);
    if (!r.slot(7).isEmpty())
        splitAllotment(r.slot(7), s.allotment, s.plan);
    s.date = beforeBlank(r.slot(23));
    if (s.date == QStringLiteral("//") || s.date.compare(QStringLiteral("NIL"), Qt::CaseInsensitive) == 0)
        s.date.clear();
    s.price = foundation::RemoveCommas(r.slot(22));
    return s;
}

QStringList vgoReportLine(const VgoSale& sale, const QString& unit, const QString& number)
{
    return {unit, number, sale.street, sale.suburb, sale.propertyType, sale.date, sale.price, sale.owner1, sale.owner2};
}

VgoDownload::VgoDownload(db::Database& db, const foundation::DataRoot& root, VgoDownloadSettings settings)
    : db_(db), root_(root), settings_(std::move(settings)), fetcher_(db, root_), account_(qorvaAccount(db, root_))
{
}

void VgoDownload::start()
{
    writeWorkFile(root_.path(Answer), {});
    writeWorkFile(root_.path(Clean), {});
    all_.create(root_.path(QStringLiteral("QORVAvgo.csv")));
    changed_.create(root_.path(QStringLiteral("QORVAnewvgo.csv")));
}

net::RequestUrl VgoDownload::request(const QString& suburb) const
{
    const QDate end = settings_.now.date();
    net::RequestUrl url = qorvaSuburbRequest(fetcher_, account_, QStringLiteral("vgo_download"), suburb);
    url.add(QStringLiteral("sMonth"), QString::number(settings_.startDate.month()))
        .add(QStringLiteral("sYear"), QString::number(settings_.startDate.year()))
        .add(QStringLiteral("eMonth"), QString::number(end.month()))
        .add(QStringLiteral("eYear"), QString::number(end.year()))
        .add(QStringLiteral("dfile"), QString::number(QRandomGenerator::global()->bounded(1000)));
    return url;
}

bool VgoDownload::loadSuburb(const QString& typed, FeedRun& run, const FeedProgress& progress)
{
    const QString suburb = trimBlanks(typed);
    if (suburb.isEmpty())
        return false;
    joinAgencySuburbs(db_, root_, suburb, run);
    const std::optional<QByteArray> answer = fetchSuburb(
        fetcher_, DataService::QorvaData, suburb, [&] { return request(suburb); }, run, progress);
    if (!answer)
        return false;
    mergeAnswer(*answer, suburb, run, progress);
    return true;
}

void VgoDownload::mergeAnswer(
    const QByteArray& answer, const QString& suburb, FeedRun& run, const FeedProgress& progress)
{
    FeedState& state = feedState();
    writeWorkFile(root_.path(Answer), answer);
    const FeedLayout layout = vgoFeedLayout();
    const CleanCopy clean = cleanCopy(answer, layout);
    writeWorkFile(root_.path(Clean), clean.text);

    // The file's date order: one month-first date anywhere makes the whole file month first.
    VgoSettings settings;
    settings.source = VgoSource::Download;
    settings.replaceAddresses = settings_.replaceAddresses;
    settings.currentBranch = settings_.currentBranch;
    settings.now = settings_.now;
    for (const FeedRecord& r : splitRecords(clean.text, layout, FeedWalk::Dates))
        if (!r.slot(23).isEmpty())
            settings.dateOrder = DetectDateFormat(r.slot(23), settings.dateOrder);

    if (progress.setRange)
        progress.setRange(clean.lines);
    const QString wanted = upperAscii(suburb);
    QStringList autoUpdateLines;
    RecordWriter writer(db_, run);
    for (const FeedRecord& r : splitRecords(clean.text, layout, FeedWalk::Processing)) {
        const VgoSale sale = prepareVgoRecord(r);
        const QString shown = sale.streetNumber + u' ' + sale.street + u' ' + sale.suburb;
        if (progress.step)
            progress.step(shown);
        // The service answers with neighbouring suburbs too; only the one asked for is merged.
        if (upperAscii(sale.suburb) != wanted)
            continue;
        ++run.read;
        VgoMerged merged;
        const bool applied = writer.apply([&] { merged = mergeVgoSale(db_, sale, settings); });
        if (!applied) {
            // The record is reported as read, with the address it came with.
            merged = {};
            merged.number = sale.streetNumber;
        }
        const QStringList line = vgoReportLine(sale, merged.unit, merged.number);
        all_.add(line);
        if (merged.created || merged.changed)
            changed_.add(line);
        if (state.AutoUpdateRunning && !state.AutoUpdateFile.isEmpty())
            autoUpdateLines.append(
                QStringList {QString(), csvField(shown), csvField(sale.date), csvField(sale.price)}.join(u','));
    }
    writer.finish();
    state.DataImported = true;
    all_.flush(run);
    changed_.flush(run);
    addUpdateLines(autoUpdateLines, run);
}

void VgoDownload::finish()
{
    all_.close();
    changed_.close();
}

} // namespace q::data_exchange
