#pragma once
// The scheduled automatic update: at a set time of day on the marked weekdays, or shortly after the program
// starts, the agency's listing, sales and valuer-general downloads run without a person, their changes collected
// in "AutoUpdate.csv" in the data root, the buyer alerts sent when asked, and the file offered at the end.
//
// The main window keeps the timer (`UpdateTimer`, a single shot): every arming, at start-up and when System setup
// closes, sets it anew or disarms it, so one arming gives at most one run and switching the update off cancels a
// run not yet begun. UPDATED records the last update in which no request failed; an update whose request failed
// names it and runs again at the next arming, and the run goes on with the next download. The end also names, per
// download, the records left out and the warnings (a file that could not be written, photos not fetched); these
// alone do not make the update one to run again. An error that ends a download (a service without an address, a
// database error) ends the whole run there: it is shown, and neither the later downloads, the buyer alerts nor the
// closing question follow.
#include "data_exchange/update/build_database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QTimer;

namespace q::mainwindow {
struct MainContext;
class Tproperties;
} // namespace q::mainwindow

namespace q::data_exchange {

// The settings the arming reads: the workstation's switch and the agency's schedule.
struct UpdateSchedule {
    bool autoUpdate = false; // Netspec "auto update"
    QTime updateTime; // UPDATE TIME; invalid when not set
    std::array<bool, 7> days {}; // MONDAY to SUNDAY
    bool atStart = false; // UPDATEANYTIME
    QDate updated; // UPDATED; invalid when never
};

// When the update runs: the milliseconds from `now` to the run, or none. A time still ahead today runs at that
// time; a time already past runs at once, unless an update already ran today; "when the program starts" runs at
// once unless one ran today. Nothing runs on an unmarked day or with the switch off.
std::optional<int> updateInterval(const UpdateSchedule& schedule, const QDateTime& now);

// Which downloads the agency's state (STATE of its own `agents` row) asks for: the institute's (Western
// Australia, or no state) or the provider's (New South Wales); neither for any other state.
struct UpdateDownloads {
    bool institute = false;
    bool provider = false;
};
UpdateDownloads updateDownloads(const QString& state);

// The settings of the agency and the workstation, as stored now.
UpdateSchedule readSchedule(mainwindow::MainContext& c);

// `Tproperties.activateAutoUpdate`: arms the timer by the stored schedule, or disarms it.
void activateAutoUpdate(mainwindow::MainContext& c, QTimer& timer);
// `Tproperties.UpdateTimerTimer`: the run with its file, the closing question and UPDATED.
void UpdateTimerTimer(mainwindow::MainContext& c, QTimer& timer);
// What the downloads of an update left for its end.
struct UpdateRun {
    QList<UnattendedRun> downloads;
    // The update's own: lines of its file that were lost.
    QStringList warnings;
};
// `Tproperties.AutoUpdateData`: the downloads and the buyer alerts; throws (q::Error) the error that ended a
// download.
UpdateRun AutoUpdateData(mainwindow::MainContext& c);

// The timer on the main window and the arming command.
void installAutoUpdate(mainwindow::Tproperties& window);

} // namespace q::data_exchange
