#pragma once
// `TKVXdataDlg` ("Listing and sales data"): the agency's listings and sales from the KVX data service merged into
// its records, with the record in hand and its photos shown while the run works (listing_download.h does the
// work). No suburb or period is asked: the service knows the agency's listings.
#include "data_exchange/download/download_window.h"

namespace q::data_exchange {
class FeedRecord;
class RecordPanel;
} // namespace q::data_exchange

namespace q::data_exchange::kvx {

class TKVXdataDlg : public DownloadWindow {
    Q_OBJECT
public:
    TKVXdataDlg(mainwindow::MainContext& c, QWidget* parent);

protected:
    void load(FeedRun& run) override;

private:
    // `Displayprogress`: the record panel's values.
    void showRecord(const FeedRecord& record);

    RecordPanel* panel_; // `Panel1`, values in Label8 to Label14
};

// `Tproperties.KVXListsale`: the window, centred over the main window's central panel, shown modally.
void KVXListsale(mainwindow::MainContext& c);

} // namespace q::data_exchange::kvx
