#pragma once
// "Listing and sales data" (`TQORVAdataDlg`): the download of the agency's suburbs' listings or sales, with their
// photos, from the Load data panel's "Listing" and "Sales" items; and `QORVAils`, the command that opens it and
// afterwards offers the buyer alerts.
#include "data_exchange/download/download_window.h"
#include "data_exchange/qorva/listing_record.h"
#include "foundation/dataroot.h"

#include <memory>

class QLabel;

namespace q::data_exchange {

class ListingDownload;

class TQORVAdataDlg : public DownloadWindow {
    Q_OBJECT
public:
    TQORVAdataDlg(mainwindow::MainContext& c, ListingMode mode, QWidget* parent);
    ~TQORVAdataDlg() override;
    ListingMode mode() const { return mode_; }

protected:
    // `FormShow`: the work and report files of the mode begin anew.
    void showEvent(QShowEvent* event) override;
    void load(FeedRun& run) override;

private:
    void showPhoto(const QString& path, int n);

    ListingMode mode_;
    foundation::DataRoot root_;
    std::unique_ptr<ListingDownload> download_;
    QString filesError_; // why the files could not be begun, for the run to say
    QLabel* photo_; // `PMultiMedia1`: a listing's first photo
    QLabel* laterPhoto_; // `PMultiMedia2`: its other photos
    QLabel* camera_; // `camera`: shown while a photo is requested
};

// `Tproperties.QORVAils`(mode): the window, modal; after a listing download that read an answer, the question
// whether to send the buyer alerts.
void QORVAils(mainwindow::MainContext& c, ListingMode mode);

} // namespace q::data_exchange
