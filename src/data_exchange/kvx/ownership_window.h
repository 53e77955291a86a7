#pragma once
// `TKVXwholesuburbDlg` ("Total ownership data"): the KVX service's ownership file of each suburb typed, one suburb
// after the other, merged into the agency's records, with the photos the service holds (ownership_download.h does
// the work).
#include "data_exchange/download/download_window.h"

class QLabel;

namespace q::data_exchange {

class TKVXwholesuburbDlg : public DownloadWindow {
    Q_OBJECT
public:
    TKVXwholesuburbDlg(mainwindow::MainContext& c, QWidget* parent);

protected:
    void load(FeedRun& run) override;

private:
    void showPhoto(const QString& path, int n, qint64 bytes);

    QLabel* first_; // `AdvPicture1`: the first photo of the property in hand
    QLabel* later_; // `AdvPicture2`: its later photos
    QLabel* size_; // `File_size`
};

// `Tproperties.KVXtotal`: the window, centred over the main window's central panel, shown modally.
void KVXtotal(mainwindow::MainContext& c);

} // namespace q::data_exchange
