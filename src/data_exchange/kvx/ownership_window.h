#pragma once
// `TKVXwholesuburbDlg` ("Total ownership data"): the KVX service's ownership file of each suburb typed, one suburb
// after the other, merged into the agency's records, with the photos the service holds (ownership_download.h does
// the work). The record in hand and its photos are shown while the run works.
#include "data_exchange/download/download_window.h"

class QLabel;
class QFrame;

namespace q::data_exchange {

class FeedRecord;

class TKVXwholesuburbDlg : public DownloadWindow {
    Q_OBJECT
public:
    TKVXwholesuburbDlg(mainwindow::MainContext& c, QWidget* parent);

protected:
    void load(FeedRun& run) override;

private:
    // `Displayprogress`: the record panel's values.
    void showRecord(const FeedRecord& record);
    void showPhoto(const QString& path, int n, qint64 bytes);

    QFrame* panel_; // `Panel1`, hidden until the first record
    QList<QLabel*> values_; // Label10 to Label16
    QLabel* firstPhoto_; // `AdvPicture1`
    QLabel* laterPhoto_; // `AdvPicture2`
    QLabel* camera_;
    QLabel* fileSize_; // `File_size`
};

// `Tproperties.KVXtotal`: the window, centred over the main window's central panel, shown modally.
void KVXtotal(mainwindow::MainContext& c);

} // namespace q::data_exchange
