#pragma once
// `Tproperties.Buildcomplete` ("Create an entire database"): the agency's database filled for the suburbs typed,
// from the institute's data service, in four downloads one after the other: the whole ownership register, the
// listings, the sales since 1 January 2000 and the valuer-general sales since 1 January 2000. Each download runs
// in its own window without a person; the property list is refreshed after each. The end names the downloads
// that failed, or says that the database was created. An error that ends a download ends the build there: it is
// shown, and the later downloads and the closing message do not follow.
#include <QString>
#include <QStringList>

namespace q::mainwindow {
struct MainContext;
}

namespace q::data_exchange {

class DownloadWindow;

// Drives a download window without a person: centred over the main window's central panel, shown, loaded, and
// closed again. Answers the requests that failed, each line led by `title` ("Ownership: ..."); empty when all went
// well. An error that ended the download (a service without an address, a database error) is thrown (q::Error,
// led by `title`): the caller's run ends there.
QStringList runUnattended(mainwindow::MainContext& c, DownloadWindow& window, const QString& title);

void Buildcomplete(mainwindow::MainContext& c);

} // namespace q::data_exchange
