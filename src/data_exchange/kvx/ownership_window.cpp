#include "data_exchange/kvx/ownership_window.h"

#include "data_exchange/download/record_panel.h"
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/kvx/ownership_download.h"
#include "data_exchange/kvx/ownership_record.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"

#include <utility>

namespace q::data_exchange {

namespace {

DownloadShape wholesuburbShape()
{
    DownloadShape s;
    s.objectName = QStringLiteral("KVXwholesuburbDlg");
    s.caption = QStringLiteral("Total ownership data");
    s.heading = QStringLiteral("Total Ownership data");
    s.headingName = QStringLiteral("Label5");
    s.suburbsLabel = QStringLiteral("Suburb");
    s.loadCaption = QStringLiteral("Load data ");
    s.loadName = QStringLiteral("BtnLoadOnline");
    return s;
}

} // namespace

TKVXwholesuburbDlg::TKVXwholesuburbDlg(mainwindow::MainContext& c, QWidget* parent)
    : DownloadWindow(c, wholesuburbShape(), parent),
      panel_(new RecordPanel({{QStringLiteral("Address :"), QStringLiteral("Suburb : "), QStringLiteral("Owner 1 :"),
                                  QStringLiteral("Owner 2 :"), QStringLiteral("Title :"),
                                  QStringLiteral("Sale price :"), QStringLiteral("Sale date :")},
                                 10, QStringLiteral("File size: ")},
          this))
{
    panel_->hide();
    addAboveStatusBar(panel_);
    // The files of an earlier run go when the window opens, whether or not this one loads.
    KvxOwnershipDownload::openFiles(foundation::DataRoot(c.session.NetDrive), report_, openingWarnings_);
}

void TKVXwholesuburbDlg::showRecord(const FeedRecord& r)
{
    panel_->setValues({r.slot(kvx_ownership::Number) + u' ' + r.slot(kvx_ownership::Street),
        r.slot(kvx_ownership::Suburb), r.slot(kvx_ownership::Owner1), r.slot(kvx_ownership::Owner2),
        r.slot(kvx_ownership::Volume), r.slot(kvx_ownership::SalePrice), r.slot(kvx_ownership::SaleDate)});
    panel_->show();
}

void TKVXwholesuburbDlg::showPhoto(const QString& path, int n, qint64 bytes)
{
    panel_->setCameraShown(true);
    panel_->show();
    panel_->showPhoto(path, n, bytes);
}

void TKVXwholesuburbDlg::load(FeedRun& run)
{
    mainwindow::MainContext& c = context();
    const foundation::DataRoot root(c.session.NetDrive);
    for (const QString& w : std::as_const(openingWarnings_))
        run.warnOnce(w);
    KvxOwnershipDownload download(c.data.db(), root, c.session.CurrentBranch, report_);
    int shown = 0;
    // The panel follows the record a few times a second, as the progress bar does.
    download.recordShown = [this, shown](const FeedRecord& r) mutable {
        if (++shown % 50 == 1)
            showRecord(r);
    };
    download.photoShown = [this](const QString& path, int n, qint64 bytes) { showPhoto(path, n, bytes); };
    // Only a file that was read counts as data imported, also when an error ends the run part-way; the report
    // keeps what was written.
    loadSuburbs(run, download, [this] { panel_->setCameraShown(false); });
}

void KVXtotal(mainwindow::MainContext& c)
{
    TKVXwholesuburbDlg window(c, c.window);
    showDownloadWindow(c, window);
}

} // namespace q::data_exchange
