#pragma once
// `Tproperties.Buildcomplete` ("Create an entire database"): the agency's database filled for the suburbs typed,
// from the institute's data service, in four downloads one after the other: the whole ownership register, the
// listings, the sales since 1 January 2000 and the valuer-general sales since 1 January 2000. Each download runs
// in its own window without a person; the property list is refreshed after each. The end names the downloads
// that failed, or says that the database was created; either way it names, download by download, the records
// left out and what was warned. An error that ends a download ends the build there: it is shown, and the later
// downloads and the closing message do not follow.
#include <QString>
#include <QStringList>

namespace q::mainwindow {
struct MainContext;
}

namespace q::data_exchange {

class DownloadWindow;

// What a download that nobody watched leaves for the end of the build or the update.
struct UnattendedRun {
    // A request failed: that download changed nothing of it, so the whole is to be run again.
    bool failed = false;
    // The download's summary, as its window would show it to a person, led by its title ("Ownership:"); empty when
    // every record was merged and nothing failed or was warned.
    QString report;
};

// Drives a download window without a person: centred over the main window's central panel, shown, loaded, and
// closed again. An error that ended the download (a service without an address, a database error) is thrown
// (q::Error, led by `title` and saying what was merged before it): the caller's run ends there.
UnattendedRun runUnattended(mainwindow::MainContext& c, DownloadWindow& window, const QString& title);

// The reports of several downloads, one after the other, each apart.
QString joinReports(const QList<UnattendedRun>& runs);

void Buildcomplete(mainwindow::MainContext& c);

} // namespace q::data_exchange
