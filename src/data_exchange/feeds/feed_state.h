#pragma once
// What the downloads tell the rest of the program: whether a download's answer was processed (`DataImported`,
// which the listing download's buyer-alert question reads), and whether the scheduled update is running
// (`AutoUpdateRunning`), while which the downloads also write their event lines into its report file.
#include <QString>

namespace q::data_exchange {

struct FeedState {
    bool DataImported = false;
    bool AutoUpdateRunning = false;
    // The scheduled update's report file ("AutoUpdate.csv" in the data root) while it runs; empty otherwise.
    QString AutoUpdateFile;
};

// The program's one state.
FeedState& feedState();

} // namespace q::data_exchange
