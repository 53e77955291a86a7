#pragma once
// `TQORVAwholesuburbDlg` ("Total ownership data"): the whole ownership register of the suburbs typed, one suburb
// after the other, merged into the agency's records (ownership_download.h does the work).
#include "data_exchange/download/download_window.h"

namespace q::data_exchange {

class TQORVAwholesuburbDlg : public DownloadWindow {
    Q_OBJECT
public:
    TQORVAwholesuburbDlg(mainwindow::MainContext& c, QWidget* parent);

protected:
    void load(FeedRun& run) override;
};

// `Tproperties.QORVAtotal`: the window, centred over the main window's central panel, shown modally.
void QORVAtotal(mainwindow::MainContext& c);

} // namespace q::data_exchange
