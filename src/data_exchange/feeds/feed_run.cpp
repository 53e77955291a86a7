#include "data_exchange/feeds/feed_run.h"

#include "platform/base/error.h"

#include <exception>

namespace q::data_exchange {

QString FeedRun::summary() const
{
    QStringList lines;
    lines.append(read == 1 ? QStringLiteral("1 record was read, %1 merged.").arg(applied)
                           : QStringLiteral("%1 records were read, %2 merged.").arg(read).arg(applied));
    if (skipped > 0)
        lines.append((skipped == 1 ? QStringLiteral("1 record was skipped: ")
                                   : QStringLiteral("%1 records were skipped: ").arg(skipped))
            + skipReason);
    if (failed > 0)
        lines.append(failed == 1 ? QStringLiteral("1 record could not be merged and was left out.")
                                 : QStringLiteral("%1 records could not be merged and were left out.").arg(failed));
    if (failed > 0 && !firstError.isEmpty())
        lines.append(QStringLiteral("The first: ") + firstError);
    if (!failures.isEmpty()) {
        lines.append(QStringLiteral("These downloads failed and changed nothing:"));
        lines.append(failures);
    }
    if (!stopped.isEmpty()) {
        lines.append(QStringLiteral("The run stopped: ") + stopped);
        if (applied > 0)
            lines.append(QStringLiteral("The records merged before it stay merged."));
    }
    if (!warnings.isEmpty()) {
        lines.append(QStringLiteral("Also:"));
        lines.append(warnings);
    }
    return lines.join(u'\n');
}

RecordWriter::RecordWriter(db::Database& db, FeedRun& run) : slices_(db), run_(run)
{
}

bool RecordWriter::apply(const std::function<void()>& work)
{
    try {
        slices_.record(work);
        ++run_.applied;
        return true;
    } catch (const std::exception& e) {
        // The record's savepoint is rolled back; the run goes on with the next one.
        if (run_.failed++ == 0)
            run_.firstError = messageOf(e);
        return false;
    }
}

void RecordWriter::finish()
{
    slices_.finish();
}

} // namespace q::data_exchange
