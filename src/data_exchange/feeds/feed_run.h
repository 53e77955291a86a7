#pragma once
// One run of a download or import: its records applied one by one, each whole or not at all, and the tally that
// its end reports.
//
// These commands rewrite thousands of owners unattended, so a bad record never stops a run and never leaves half
// its changes behind: each record is one savepoint, the run commits in slices of about 100 ms so that other
// workstations save between them, and a record that fails counts as failed and the run goes on with the next. A
// request that fails (an error page, a cut-off transfer, a timeout) changes nothing and is named at the end.
#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace q::data_exchange {

struct FeedRun {
    int read = 0; // the records of the requested suburbs (or of the file) that were handled
    int applied = 0;
    int failed = 0;
    // The records that were read and left alone on purpose (an import's lines whose property is not the
    // agency's), and why, for the summary.
    int skipped = 0;
    QString skipReason;
    // Why the first record that failed did, for the summary.
    QString firstError;
    // What stopped a whole request or file, one line each, for the user ("Karrinyup: ...").
    QStringList failures;

    // What went wrong beside the records without stopping a request (a mail not sent, photos not fetched), one
    // line each.
    QStringList warnings;
    // The error that ended the run part-way (a service without an address, a database error); the records merged
    // before it stay merged.
    QString stopped;

    bool ok() const { return failed == 0 && failures.isEmpty() && warnings.isEmpty() && stopped.isEmpty(); }
    void fail(const QString& line) { failures.append(line); }
    void warn(const QString& line) { warnings.append(line); }
    // A warning that is said once however often it happens.
    void warnOnce(const QString& line)
    {
        if (!warnings.contains(line))
            warnings.append(line);
    }
    // The end of the run in a few lines: the records merged and, when any failed, how many and what; the requests
    // that failed; the error that ended it; the warnings.
    QString summary() const;
};

// What a run shows while it works; each part may be empty (a run without a screen).
struct FeedProgress {
    std::function<void(const QString&)> status; // the request or the record in hand
    std::function<void(int)> setRange; // the records of the file in hand; the bar starts again at 0
    // One record in hand: the progress bar advances and the status shows the record (number, street, suburb);
    // the window paints now and then.
    std::function<void(const QString&)> step;
};

// Applies the records of a run in slices.
class RecordWriter {
public:
    RecordWriter(db::Database& db, FeedRun& run);
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // One record's work, written whole; when it throws, none of it stays, the record counts as failed and false
    // comes back. The first failure's message is kept for the summary.
    bool apply(const std::function<void()>& work);
    // Commits the last slice. When a commit fails, the records of that slice count as failed, not merged.
    void finish();

private:
    void countLost(int lost, bool includesThisRecord, const QString& why);
    void countFailed(const QString& why);

    db::Database::Slices slices_;
    FeedRun& run_;
};

} // namespace q::data_exchange
