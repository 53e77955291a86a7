#include "data_exchange/kvx/listing_window.h"

#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/kvx/listing_download.h"
#include "data_exchange/kvx/listing_record.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pictures/picture_files.h"
#include "mainwindow/window/placement.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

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

const QSize PhotoBox {180, 120};

QLabel* photoLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(PhotoBox);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

} // namespace

TKVXdataDlg::TKVXdataDlg(mainwindow::MainContext& c, QWidget* parent) : DownloadWindow(c, listingShape(), parent)
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout;
    const char* captions[]
        = {"Address :", "Suburb :", "Owners :", "List price :", "List date :", "Sale price :", "Sale date :"};
    for (int i = 0; i < 7; ++i) {
        auto* value = new QLabel(panel);
        value->setObjectName(QStringLiteral("Label%1").arg(8 + i));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Room for an address, so that a record's values never push the photos about.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);
        form->addRow(QString::fromLatin1(captions[i]), value);
        values_.append(value);
    }
    firstPhoto_ = photoLabel(QStringLiteral("AdvPicture1"), panel);
    laterPhoto_ = photoLabel(QStringLiteral("AdvPicture2"), panel);
    camera_ = new QLabel(tr("Fetching photos"), panel);
    camera_->setObjectName(QStringLiteral("camera"));
    camera_->hide();
    fileSize_ = new QLabel(panel);
    fileSize_->setObjectName(QStringLiteral("File_size"));
    fileSize_->hide();
    // The two notes keep their place while hidden, so that the window keeps its size when they show.
    for (QLabel* note : {camera_, fileSize_}) {
        QSizePolicy policy = note->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        note->setSizePolicy(policy);
    }
    auto* photos = new QHBoxLayout;
    photos->addWidget(firstPhoto_);
    photos->addWidget(laterPhoto_);
    auto* notes = new QHBoxLayout;
    notes->addWidget(camera_);
    notes->addStretch(1);
    notes->addWidget(fileSize_);
    auto* column = new QVBoxLayout;
    column->addLayout(photos);
    column->addLayout(notes);
    auto* row = new QHBoxLayout(panel);
    row->addLayout(form, 1);
    row->addLayout(column);
    // Between the frame's body and its status bar.
    if (auto* whole = qobject_cast<QBoxLayout*>(layout()))
        whole->insertWidget(whole->count() - 1, panel);
}

void TKVXdataDlg::showRecord(const FeedRecord& r)
{
    const QString texts[]
        = {r.slot(Number) + u' ' + r.slot(Street), r.slot(Suburb), r.slot(FirstNames) + u' ' + r.slot(Surname),
            r.slot(Price), r.slot(ListDate), r.slot(SalePrice), r.slot(SaleDate)};
    for (int i = 0; i < 7; ++i)
        values_[i]->setText(texts[i]);
}

void TKVXdataDlg::showPhoto(const PhotoListing& listing, const QString& path, int n)
{
    showRecord(listing.record);
    fileSize_->setText(QStringLiteral("File size: ") + QString::number(QFileInfo(path).size()));
    fileSize_->show();
    QLabel* box = n == 0 ? firstPhoto_ : laterPhoto_;
    const QImage image = mainwindow::readPicture(path, PhotoBox);
    // A photo that cannot be shown leaves the box empty.
    if (image.isNull())
        box->clear();
    else
        box->setPixmap(QPixmap::fromImage(image.scaled(PhotoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
    view.fetching = [this] { camera_->show(); };
    view.photo = [this](const PhotoListing& listing, const QString& path, int n) { showPhoto(listing, path, n); };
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
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    ui::prompts().exec(&window);
}

} // namespace q::data_exchange::kvx
