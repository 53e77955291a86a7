#include "data_exchange/kvx/ownership_window.h"

#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/suburb_lists.h"
#include "data_exchange/kvx/ownership_download.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pictures/picture_files.h"
#include "mainwindow/window/placement.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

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

TKVXwholesuburbDlg::TKVXwholesuburbDlg(mainwindow::MainContext& c, QWidget* parent)
    : DownloadWindow(c, wholesuburbShape(), parent), panel_(new QFrame(this))
{
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout;
    const char* captions[]
        = {"Address :", "Suburb : ", "Owner 1 :", "Owner 2 :", "Title :", "Sale price :", "Sale date :"};
    for (int i = 0; i < 7; ++i) {
        auto* value = new QLabel(panel_);
        value->setObjectName(QStringLiteral("Label%1").arg(10 + i));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Room for an address, so that a record's values never push the photos about.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);
        form->addRow(QString::fromLatin1(captions[i]), value);
        values_.append(value);
    }
    firstPhoto_ = photoLabel(QStringLiteral("AdvPicture1"), panel_);
    laterPhoto_ = photoLabel(QStringLiteral("AdvPicture2"), panel_);
    camera_ = new QLabel(tr("Fetching photos"), panel_);
    camera_->setObjectName(QStringLiteral("camera"));
    camera_->hide();
    fileSize_ = new QLabel(QStringLiteral("File size: "), panel_);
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
    auto* row = new QHBoxLayout(panel_);
    row->addLayout(form, 1);
    row->addLayout(column);
    panel_->hide();
    // Between the frame's body and its status bar.
    if (auto* whole = qobject_cast<QBoxLayout*>(layout()))
        whole->insertWidget(whole->count() - 1, panel_);
}

void TKVXwholesuburbDlg::showRecord(const FeedRecord& r)
{
    const QString texts[]
        = {r.slot(34) + u' ' + r.slot(5), r.slot(6), r.slot(67), r.slot(68), r.slot(14), r.slot(17), r.slot(16)};
    for (int i = 0; i < 7; ++i)
        values_[i]->setText(texts[i]);
    panel_->show();
}

void TKVXwholesuburbDlg::showPhoto(const QString& path, int n, qint64 bytes)
{
    camera_->show();
    fileSize_->setText(QStringLiteral("File size: ") + QString::number(bytes));
    fileSize_->show();
    QLabel* box = n == 0 ? firstPhoto_ : laterPhoto_;
    const QImage image = mainwindow::readPicture(path, PhotoBox);
    // A photo that cannot be shown leaves the box empty.
    if (image.isNull())
        box->clear();
    else
        box->setPixmap(QPixmap::fromImage(image.scaled(PhotoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    panel_->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TKVXwholesuburbDlg::load(FeedRun& run)
{
    mainwindow::MainContext& c = context();
    const foundation::DataRoot root(c.session.NetDrive);
    KvxOwnershipDownload download(c.data.db(), root, c.session.CurrentBranch);
    int shown = 0;
    // The panel follows the record a few times a second, as the progress bar does.
    download.recordShown = [this, shown](const FeedRecord& r) mutable {
        if (++shown % 50 == 1)
            showRecord(r);
    };
    download.photoShown = [this](const QString& path, int n, qint64 bytes) { showPhoto(path, n, bytes); };
    download.start(run);
    FeedState& state = feedState();
    state.DataImported = false;
    const FeedProgress shownProgress = progress();
    // Only a file that was read counts as data imported, also when an error ends the run part-way; the report
    // keeps what was written.
    struct Finish {
        KvxOwnershipDownload& download;
        FeedState& state;
        QLabel* camera;
        bool read = false;
        ~Finish()
        {
            download.finish();
            camera->hide();
            state.DataImported = read;
        }
    } finish {download, state, camera_};
    for (const QString& suburb : suburbItems(suburbList()))
        finish.read = download.loadSuburb(suburb, run, shownProgress) || finish.read;
}

void KVXtotal(mainwindow::MainContext& c)
{
    TKVXwholesuburbDlg window(c, c.window);
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    ui::prompts().exec(&window);
}

} // namespace q::data_exchange
