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
    const int writtenBefore = slices_.written();
    const int lostBefore = slices_.lost();
    try {
        slices_.record(work);
        ++run_.applied;
        return true;
    } catch (const std::exception& e) {
        // The record's savepoint is rolled back, or its slice could not be committed; the run goes on with the
        // next one.
        const bool written = slices_.written() > writtenBefore;
        countLost(slices_.lost() - lostBefore, written, messageOf(e));
        if (!written)
            countFailed(messageOf(e));
        return false;
    }
}

void RecordWriter::finish()
{
    const int lostBefore = slices_.lost();
    try {
        slices_.finish();
    } catch (const std::exception& e) {
        countLost(slices_.lost() - lostBefore, false, messageOf(e));
    }
}

void RecordWriter::countLost(int lost, bool includesThisRecord, const QString& why)
{
    // Records already counted as merged went with a slice whose commit failed: none of them stayed.
    if (lost <= 0)
        return;
    run_.applied -= includesThisRecord ? lost - 1 : lost;
    for (int i = 0; i < lost; ++i)
        countFailed(why);
}

void RecordWriter::countFailed(const QString& why)
{
    if (run_.failed++ == 0)
        run_.firstError = why;
}

} // namespace q::data_exchange
