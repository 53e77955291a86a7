#include "data_exchange/text_import/text_import.h"

#include "data_exchange/feeds/record_matching.h"
#include "data_exchange/feeds/work_files.h"
#include "data_exchange/text_import/line_values.h"
#include "data_exchange/text_import/text_reader.h"
#include "data_exchange/text_import/transfer_steps.h"
#include "foundation/session.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"

#include <exception>
#include <optional>

namespace q::data_exchange {

namespace {

const QString ID = QStringLiteral("ID");
const QString NAMEID = QStringLiteral("NAMEID");

// `Findaddress`: the property at the line's street, number and unit whose suburb and the line's contain one
// another, every such row tried, without regard to case. A line without a street names no property.
std::optional<qint64> Findaddress(db::Database& db, const LineAddress& a)
{
    if (a.street.isEmpty())
        return std::nullopt;
    return data_exchange::Findaddress(db, a.unit, a.number, a.street, a.suburb);
}

// A property the agency does not know, for a line of "Add records": its key, and the person that already hangs
// on that key or a new, blank one. A line that names its owner gets none: the owner step finds or adds him. The
// property's row is added with the line's fields, when the transfer first writes it.
void createProperty(ImportContext& c, const LineValues& v, LineTarget& t)
{
    t.propertyId = nextKey(c, "property", "ID");
    t.property.emplace(c.db, t.propertyId, true);
    const Value person = c.db.scalar(QStringLiteral("SELECT NAMEID FROM ") + c.db.qualified("name")
            + QStringLiteral(" WHERE ID = ? AND NAMEID IS NOT NULL ORDER BY ID, rowid LIMIT 1"),
        {t.propertyId});
    if (!person.isNull()) {
        t.personId = person;
    } else if (!linesNameOwner(v)) {
        t.personId = nextKey(c, "name", "NAMEID");
        t.blankPerson = true;
        mainwindow::insertRow(c.db, QStringLiteral("name"), {{NAMEID, t.personId}, {ID, t.propertyId}});
    }
    if (!t.personId.isNull())
        t.property->set(NAMEID, t.personId);
}

// `StepImportProgress`: one line further, the line's address shown.
void StepImportProgress(const FeedProgress& progress, const QString& address)
{
    if (progress.step)
        progress.step(address);
}

void failLine(FeedRun& run, const QString& why)
{
    if (run.failed++ == 0)
        run.firstError = why;
}

} // namespace

ImportMapping unmappedFields()
{
    ImportMapping m;
    m.fill(Unmapped);
    return m;
}

FeedRun ReadRawData(foundation::Session& session, const TextImportSettings& settings, const FeedProgress& progress)
{
    FeedRun run;
    db::Database& db = *session.data;
    std::optional<ImportColumns> columns;
    try {
        columns.emplace(settings.mapping);
    } catch (const std::exception& e) {
        run.fail(messageOf(e));
        return run;
    }
    const QString conflicts = joinPath(session.ProgramDir, QStringLiteral("import conflicts.txt"));
    if (!writeWorkFile(conflicts, "Contact\tOther Rep responsible\r\n"))
        run.warn(QStringLiteral("The file %1 could not be written.").arg(conflicts));

    ImportFileReader reader;
    if (!reader.open(settings.path, settings.separator)) {
        run.fail(reader.error());
        return run;
    }
    ImportLine line;
    // The first line is the heading line, never imported; its names name the columns in messages. A heading that
    // cannot be read (a quote never closed swallows the file) leaves nothing to import: the run fails.
    if (!reader.next(line))
        return run;
    if (!line.failure.isEmpty()) {
        run.fail(line.failure);
        return run;
    }
    columns->setHeading(line.columns);
    if (progress.setRange)
        progress.setRange(reader.dataLineCount());

    ImportContext c {db, q::now(), session.CurrentBranch};
    RecordWriter writer(db, run);
    while (reader.next(line)) {
        if (line.failure.isEmpty() && line.blank()) {
            // An empty row holds nothing to import.
            StepImportProgress(progress, {});
            continue;
        }
        ++run.read;
        if (!line.failure.isEmpty()) {
            StepImportProgress(progress, {});
            failLine(run, line.failure);
            continue;
        }
        const LineValues v = prepareLine(line, *columns, settings.dateFormat);
        StepImportProgress(progress, v.address.number + u' ' + v.address.street + u' ' + v.address.suburb);
        bool skipped = false;
        writer.apply([&] {
            try {
                LineTarget t;
                if (const std::optional<qint64> id = Findaddress(db, v.address)) {
                    t.propertyId = *id;
                    t.personId = db.scalar(QStringLiteral("SELECT NAMEID FROM ") + db.qualified("property")
                            + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"),
                        {*id});
                } else if (settings.addRecords) {
                    createProperty(c, v, t);
                } else {
                    skipped = true;
                    return;
                }
                TransferDATA(c, v, t);
            } catch (const std::exception& e) {
                const QString why = messageOf(e);
                if (why.startsWith(QStringLiteral("Line ")))
                    throw;
                throw Error(QStringLiteral("Line %1: %2").arg(v.lineNumber()).arg(why));
            }
        });
        if (skipped) {
            // Nothing was written for it: it counts as skipped, not as imported.
            --run.applied;
            ++run.skipped;
        }
    }
    writer.finish();
    if (run.skipped > 0)
        run.skipReason = QStringLiteral("no property has their address, and new records were not to be added.");
    return run;
}

} // namespace q::data_exchange
