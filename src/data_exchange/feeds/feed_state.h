#pragma once
// What the downloads tell the rest of the program: whether a download's answer was processed (`DataImported`,
// which the listing download's buyer-alert question reads), and whether the scheduled update is running
// (`AutoUpdateRunning`), while which the downloads also write their event lines into its report file.
#include <QString>
#include <QStringList>

namespace q::data_exchange {

struct FeedRun;

struct FeedState {
    bool DataImported = false;
    bool AutoUpdateRunning = false;
    // The scheduled update's report file ("AutoUpdate.csv" in the data root) while it runs; empty otherwise.
    QString AutoUpdateFile;
};

// The program's one state.
FeedState& feedState();

// Adds the lines at the end of the scheduled update's file while the update runs with a file; does nothing
// otherwise. Every writer of that file goes through here: a file that cannot be written costs the update those
// lines only, and the run goes on. Answers why the lines were lost, or an empty text.
QString addUpdateLines(const QStringList& lines);
// The same for a download's lines: lost lines are a warning of its run, said once.
void addUpdateLines(const QStringList& lines, FeedRun& run);

} // namespace q::data_exchange
