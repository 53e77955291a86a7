#include "data_exchange/kvx/listing_window.h"

#include "data_exchange/download/record_panel.h"
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/kvx/listing_download.h"
#include "data_exchange/kvx/listing_record.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"

#include <QFileInfo>

namespace q::data_exchange::kvx {

namespace {

DownloadShape listingShape()
{
    DownloadShape s;
    s.objectName = QStringLiteral("KVXdataDlg");
    s.caption = QStringLiteral("Listing and sales data");
    s.heading = QStringLiteral("Listing and Sales Data");
    s.suburbs = false;
    return s;
}

} // namespace

TKVXdataDlg::TKVXdataDlg(mainwindow::MainContext& c, QWidget* parent)
    : DownloadWindow(c, listingShape(), parent),
      panel_(new RecordPanel({{QStringLiteral("Address :"), QStringLiteral("Suburb :"), QStringLiteral("Owners :"),
                                  QStringLiteral("List price :"), QStringLiteral("List date :"),
                                  QStringLiteral("Sale price :"), QStringLiteral("Sale date :")},
                                 8},
          this))
{
    addAboveStatusBar(panel_);
}

void TKVXdataDlg::showRecord(const FeedRecord& r)
{
    panel_->setValues(
        {r.slot(Number) + u' ' + r.slot(Street), r.slot(Suburb), r.slot(FirstNames) + u' ' + r.slot(Surname),
            r.slot(Price), r.slot(ListDate), r.slot(SalePrice), r.slot(SaleDate)});
}

void TKVXdataDlg::load(FeedRun& run)
{
    mainwindow::MainContext& c = context();
    const foundation::DataRoot root(c.session.NetDrive);
    KvxListingDownload download(c.data.db(), root, {c.session.CurrentBranch});
    download.start();
    ListingView view;
    int shown = 0;
    // The panel follows the record a few times a second, as the progress bar does.
    view.record = [this, shown](const FeedRecord& r) mutable {
        if (++shown % 50 == 1)
            showRecord(r);
    };
    // The camera, once shown, stays until the window closes.
    view.fetching = [this] { panel_->setCameraShown(true); };
    view.photo = [this](const PhotoListing& listing, const QString& path, int n) {
        showRecord(listing.record);
        panel_->showPhoto(path, n, QFileInfo(path).size());
    };
    // The reminders are written whatever happens to the photos after them: the bell tells of them either way.
    const auto ringBell = [&] {
        if (download.alarmBell() && c.window)
            if (QWidget* bell = c.window->findChild<QWidget*>(QStringLiteral("alarmbell")))
                bell->show();
    };
    try {
        download.load(run, progress(), view);
    } catch (...) {
        download.finish();
        ringBell();
        throw;
    }
    download.finish();
    ringBell();
}

void KVXListsale(mainwindow::MainContext& c)
{
    TKVXdataDlg window(c, c.window);
    showDownloadWindow(c, window);
}

} // namespace q::data_exchange::kvx
