#pragma once
// `TKVXdataDlg` ("Listing and sales data"): the agency's listings and sales from the KVX data service merged into
// its records, with the record in hand and its photos shown while the run works (listing_download.h does the
// work). No suburb or period is asked: the service knows the agency's listings.
#include "data_exchange/download/download_window.h"

class QLabel;

namespace q::data_exchange {
class FeedRecord;
}

namespace q::data_exchange::kvx {

struct PhotoListing;

class TKVXdataDlg : public DownloadWindow {
    Q_OBJECT
public:
    TKVXdataDlg(mainwindow::MainContext& c, QWidget* parent);

protected:
    void load(FeedRun& run) override;

private:
    // `Displayprogress`: the record panel's values.
    void showRecord(const FeedRecord& record);
    void showPhoto(const PhotoListing& listing, const QString& path, int n);

    QList<QLabel*> values_; // Label8 to Label14
    QLabel* firstPhoto_;
    QLabel* laterPhoto_;
    QLabel* camera_;
    QLabel* fileSize_;
};

// `Tproperties.KVXListsale`: the window, centred over the main window's central panel, shown modally.
void KVXListsale(mainwindow::MainContext& c);

} // namespace q::data_exchange::kvx
