#include "data_exchange/qorva/wholesuburb_window.h"

#include "data_exchange/qorva/ownership_download.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"

namespace q::data_exchange {

namespace {

DownloadShape wholesuburbShape()
{
    DownloadShape s;
    s.objectName = QStringLiteral("QORVAwholesuburbDlg");
    s.caption = QStringLiteral("Total ownership data");
    s.heading = QStringLiteral("Total Ownership data");
    s.headingName = QStringLiteral("Label5");
    s.suburbsLabel = QStringLiteral("Suburb");
    s.replaceAddresses = true;
    s.loadCaption = QStringLiteral("Load data ");
    s.loadName = QStringLiteral("BtnLoadOnline");
    return s;
}

} // namespace

TQORVAwholesuburbDlg::TQORVAwholesuburbDlg(mainwindow::MainContext& c, QWidget* parent)
    : DownloadWindow(c, wholesuburbShape(), parent)
{
}

void TQORVAwholesuburbDlg::load(FeedRun& run)
{
    mainwindow::MainContext& c = context();
    const foundation::DataRoot root(c.session.NetDrive);
    OwnershipDownload download(c.data.db(), root, {replaceAddresses(), c.session.CurrentBranch});
    download.start();
    // Only an answer that was read counts as data imported; a run of failed requests leaves the flag clear, and one
    // that an error ended part-way still counts the suburbs it read.
    loadSuburbs(run, download);
}

void QORVAtotal(mainwindow::MainContext& c)
{
    TQORVAwholesuburbDlg window(c, c.window);
    showDownloadWindow(c, window);
}

} // namespace q::data_exchange
