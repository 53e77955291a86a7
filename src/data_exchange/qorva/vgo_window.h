#pragma once
// The two valuer-general windows: `TQORVAvgoDlg` ("Valuer Generals sales data"), the settled sales of the typed
// suburbs since the start month, downloaded one suburb after the other (vgo_download.h does the work), and
// `TQORVAfileDlg` ("Import file"), an export file the user picks (vgo_file_import.h).
#include "data_exchange/download/download_window.h"

namespace q::data_exchange {

class TQORVAvgoDlg : public DownloadWindow {
    Q_OBJECT
public:
    // Opens with the agency's own suburbs and a start month three months back.
    TQORVAvgoDlg(mainwindow::MainContext& c, QWidget* parent);

protected:
    void load(FeedRun& run) override;
};

// `Tproperties.QORVAVgo`: the download window, centred over the main window's central panel, shown modally.
void QORVAVgo(mainwindow::MainContext& c);

class TQORVAfileDlg : public DownloadWindow {
    Q_OBJECT
public:
    TQORVAfileDlg(mainwindow::MainContext& c, QWidget* parent);

protected:
    // "Open file": the file dialog, then the import of the file picked. One window imports one file.
    void load(FeedRun& run) override;
};

// `Tproperties.QORVAfileImport`: the import window, centred over the main window's central panel, shown modally.
void QORVAfileImport(mainwindow::MainContext& c);

} // namespace q::data_exchange
