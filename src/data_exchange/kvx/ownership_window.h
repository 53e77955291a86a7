#pragma once
// `TKVXwholesuburbDlg` ("Total ownership data"): the KVX service's ownership file of each suburb typed, one suburb
// after the other, merged into the agency's records, with the photos the service holds (ownership_download.h does
// the work). The record in hand and its photos are shown while the run works.
#include "data_exchange/download/download_window.h"
#include "data_exchange/feeds/report_file.h"

namespace q::data_exchange {

class FeedRecord;
class RecordPanel;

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

    RecordPanel* panel_; // `Panel1`, values in Label10 to Label16; hidden until the first record
    // "QORVAvgo.txt", made empty with the work files when the window opens, and what could not be made then.
    ReportFile report_;
    QStringList openingWarnings_;
};

// `Tproperties.KVXtotal`: the window, centred over the main window's central panel, shown modally.
void KVXtotal(mainwindow::MainContext& c);

} // namespace q::data_exchange
