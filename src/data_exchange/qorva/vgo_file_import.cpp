#include "data_exchange/qorva/vgo_file_import.h"

#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/picked_file.h"
#include "data_exchange/feeds/record_fields.h"
#include "data_exchange/feeds/work_files.h"
#include "foundation/dataroot.h"
#include "foundation/text/strings.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

// "15-JAN-2008" as "15-01-2008"; a date already in numbers stays as it is.
QString numberedMonth(const QString& date)
{
    const QString numbered = foundation::MonthNameToNumber(date);
    return numbered.isEmpty() ? date : numbered;
}

QDate saleDate(const FeedRecord& r)
{
    return readFeedDate(numberedMonth(r.slot(24)), DateOrder::DayFirst);
}

QByteArray linesBytes(const QStringList& lines, bool spaced)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toWindows1252(line) + "\r\n";
        if (spaced)
            bytes += "\r\n";
    }
    return bytes;
}

} // namespace

QStringList exportLines(const QString& contents)
{
    QStringList kept;
    for (const QString& line : splitLines(contents)) {
        const QString upper = upperAscii(line);
        if (line.isEmpty() || upper.contains(QStringLiteral("STREET_NAME,")) || upper.contains(QStringLiteral(" SAVED"))
            || upper.contains(QStringLiteral(" ROWS)")))
            continue;
        kept.append(line);
    }
    return kept;
}

QList<FeedRecord> latestSalePerTitle(const QList<FeedRecord>& records)
{
    QList<FeedRecord> kept;
    if (records.isEmpty())
        return kept;
    FeedRecord latest = records.first();
    QDate latestDate = saleDate(latest);
    for (qsizetype i = 1; i < records.size(); ++i) {
        const FeedRecord& r = records.at(i);
        if (latest.slot(12).isEmpty() || r.slot(12) != latest.slot(12)) {
            kept.append(latest);
            latest = r;
            latestDate = saleDate(r);
            continue;
        }
        if (const QDate d = saleDate(r); d.isValid() && (!latestDate.isValid() || d > latestDate)) {
            latest = r;
            latestDate = d;
        }
    }
    kept.append(latest);
    return kept;
}

VgoSale prepareExportRecord(const FeedRecord& r)
{
    VgoSale s = readVgoSale(r, VgoSource::ExportFile, numberedMonth);
    s.plan = beforeBlank(r.slot(59));
    s.allotment = r.slot(7);
    s.price = r.slot(23);
    s.date = numberedMonth(r.slot(24));
    return s;
}

VgoFileImport::VgoFileImport(db::Database& db, const foundation::DataRoot& root, VgoFileSettings settings)
    : db_(db), root_(root), settings_(std::move(settings)), copyPath_(exportCopyPath(db, root))
{
}

void VgoFileImport::start()
{
    for (const char* name : {"QORVA1.txt", "QORVAvgo.txt", "Temovgo.txt"})
        writeWorkFile(root_.path(QString::fromLatin1(name)), {});
}

bool VgoFileImport::importFile(const QString& path, FeedRun& run, const FeedProgress& progress)
{
    const std::optional<QByteArray> contents = readPickedFile(path, copyPath_);
    if (!contents)
        return false;
    mergeExport(*contents, run, progress);
    return true;
}

void VgoFileImport::mergeExport(const QByteArray& contents, FeedRun& run, const FeedProgress& progress)
{
    const QStringList lines = exportLines(QString::fromLatin1(contents));
    const QByteArray kept = linesBytes(lines, false);
    writeWorkFile(root_.path(QStringLiteral("QORVA1.txt")), kept);
    writeWorkFile(root_.path(QStringLiteral("QORVAvgo.txt")), linesBytes(lines, true));

    const QList<FeedRecord> records = latestSalePerTitle(splitRecords(kept, vgoExportLayout()));
    QStringList merged;
    for (const FeedRecord& r : records)
        merged.append(r.lineText());
    writeWorkFile(root_.path(QStringLiteral("Temovgo.txt")), linesBytes(merged, false));

    VgoSettings settings;
    settings.source = VgoSource::ExportFile;
    settings.dateOrder = DateOrder::DayFirst;
    settings.replaceAddresses = settings_.replaceAddresses;
    settings.currentBranch = settings_.currentBranch;
    settings.now = settings_.now;
    if (progress.setRange)
        progress.setRange(int(records.size()));
    RecordWriter writer(db_, run);
    for (const FeedRecord& r : records) {
        const VgoSale sale = prepareExportRecord(r);
        if (progress.step)
            progress.step(sale.streetNumber + u' ' + sale.street + u' ' + sale.suburb);
        ++run.read;
        writer.apply([&] { mergeVgoSale(db_, sale, settings); });
    }
    writer.finish();
    feedState().DataImported = true;
}

} // namespace q::data_exchange
