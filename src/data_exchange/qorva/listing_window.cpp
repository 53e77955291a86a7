#include "data_exchange/qorva/listing_window.h"

#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/suburb_lists.h"
#include "data_exchange/qorva/listing_download.h"
#include "foundation/dataroot.h"
#include "mainwindow/main_context.h"
#include "navigation/matching/buyer_alerts.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/ui/prompts.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace q::data_exchange {

namespace {

DownloadShape listingShape(ListingMode mode)
{
    DownloadShape s;
    s.objectName = QStringLiteral("QORVAdataDlg");
    s.caption = QStringLiteral("Listing and sales data");
    s.heading = mode == ListingMode::Sales ? QStringLiteral("Sales Data") : QStringLiteral("Listing Data");
    s.startDate = true;
    return s;
}

} // namespace

TQORVAdataDlg::TQORVAdataDlg(mainwindow::MainContext& c, ListingMode mode, QWidget* parent)
    : DownloadWindow(c, listingShape(mode), parent), mode_(mode), root_(c.session.NetDrive), photo_(new QLabel),
      laterPhoto_(new QLabel), camera_(new QLabel(tr("Fetching photos")))
{
    setSuburbList(agencySuburbs(*c.session.data).join(u','));
    setStartDate(today().addDays(-90));
    // The listings always look back 180 days; only the sales ask from a date.
    setStartDateShown(mode == ListingMode::Sales);
    photo_->setObjectName(QStringLiteral("PMultiMedia1"));
    laterPhoto_->setObjectName(QStringLiteral("PMultiMedia2"));
    camera_->setObjectName(QStringLiteral("camera"));
    for (QLabel* box : {photo_, laterPhoto_}) {
        box->setFixedSize(160, 120);
        box->setAlignment(Qt::AlignCenter);
    }
    auto* photos = new QWidget;
    auto* row = new QHBoxLayout(photos);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(photo_);
    row->addWidget(laterPhoto_);
    row->addStretch(1);
    // The boxes keep their place while hidden, so that the window keeps its size when the photos come.
    for (QLabel* box : {photo_, laterPhoto_, camera_}) {
        QSizePolicy policy = box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        box->setSizePolicy(policy);
        box->hide();
    }
    // Above the status bar, as the photos come in.
    addAboveStatusBar(photos);
    addAboveStatusBar(camera_, Qt::AlignHCenter);
}

void TQORVAdataDlg::showPhoto(const QString& path, int n)
{
    camera_->hide();
    // The first photo of a listing in the one box, the others in the second.
    QLabel* box = n == 1 ? photo_ : laterPhoto_;
    QImageReader reader(path);
    reader.setScaledSize(reader.size().scaled(box->size(), Qt::KeepAspectRatio));
    box->setPixmap(QPixmap::fromImage(reader.read()));
    box->show();
}

TQORVAdataDlg::~TQORVAdataDlg() = default;

void TQORVAdataDlg::showEvent(QShowEvent* event)
{
    DownloadWindow::showEvent(event);
    if (download_)
        return;
    mainwindow::MainContext& c = context();
    download_ = std::make_unique<ListingDownload>(*c.session.data, root_, mode_, c.session.CurrentBranch);
    try {
        download_->startFiles();
    } catch (const std::exception& e) {
        filesError_ = messageOf(e);
    }
}

void TQORVAdataDlg::load(FeedRun& run)
{
    if (!filesError_.isEmpty())
        throw Error(filesError_);
    mainwindow::MainContext& c = context();
    // Each run says for itself whether it read an answer.
    feedState().DataImported = false;
    if (!download_)
        download_ = std::make_unique<ListingDownload>(*c.session.data, root_, mode_, c.session.CurrentBranch);
    FeedFetcher fetcher(*c.session.data, root_);
    PhotoView view;
    view.fetching = [this](int) { camera_->show(); };
    view.shown = [this](const QString& path, int n) { showPhoto(path, n); };
    download_->load(fetcher, suburbItems(suburbList()), startDate(), run, progress(), view);
    download_->finishFiles();
    for (QLabel* box : {photo_, laterPhoto_, camera_})
        box->hide();
}

void QORVAils(mainwindow::MainContext& c, ListingMode mode)
{
    {
        TQORVAdataDlg window(c, mode, c.window);
        showDownloadWindow(c, window);
    }
    if (mode == ListingMode::Listings && feedState().DataImported
        && ui::prompts().message(c.window,
               QStringLiteral("QORVA data was successfully imported. Do you want to send BUYER ALERT"),
               ui::Icon::Question, ui::Answer::Yes | ui::Answer::No, ui::Answer::No)
            == ui::Answer::Yes)
        navigation::CreateBuyerAlerts(c, false);
}

} // namespace q::data_exchange
