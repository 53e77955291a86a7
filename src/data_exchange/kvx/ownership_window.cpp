#include "data_exchange/kvx/ownership_window.h"

#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/suburb_lists.h"
#include "data_exchange/kvx/ownership_download.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/window/placement.h"
#include "platform/ui/prompts.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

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

QLabel* picture(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(160, 120);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TKVXwholesuburbDlg::TKVXwholesuburbDlg(mainwindow::MainContext& c, QWidget* parent)
    : DownloadWindow(c, wholesuburbShape(), parent), first_(picture("AdvPicture1")), later_(picture("AdvPicture2")),
      size_(new QLabel(QStringLiteral("File size: ")))
{
    size_->setObjectName(QStringLiteral("File_size"));
    auto* photos = new QWidget;
    photos->setObjectName(QStringLiteral("Photos"));
    auto* row = new QHBoxLayout(photos);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(first_);
    row->addWidget(later_);
    row->addWidget(size_, 1, Qt::AlignBottom);
    photos->hide();
    // Above the status bar, as the photos come in.
    if (auto* whole = qobject_cast<QVBoxLayout*>(layout()))
        whole->insertWidget(whole->count() - 1, photos);
}

void TKVXwholesuburbDlg::showPhoto(const QString& path, int n, qint64 bytes)
{
    QLabel* target = n == 0 ? first_ : later_;
    QImageReader reader(path);
    reader.setScaledSize(reader.size().scaled(target->size(), Qt::KeepAspectRatio));
    target->setPixmap(QPixmap::fromImage(reader.read()));
    size_->setText(QStringLiteral("File size: ") + QString::number(bytes));
    if (QWidget* photos = findChild<QWidget*>(QStringLiteral("Photos")))
        photos->show();
}

void TKVXwholesuburbDlg::load(FeedRun& run)
{
    mainwindow::MainContext& c = context();
    const foundation::DataRoot root(c.session.NetDrive);
    KvxOwnershipDownload download(c.data.db(), root, c.session.CurrentBranch);
    download.photoShown = [this](const QString& path, int n, qint64 bytes) { showPhoto(path, n, bytes); };
    download.start();
    FeedState& state = feedState();
    state.DataImported = false;
    const FeedProgress shown = progress();
    for (const QString& suburb : suburbItems(suburbList()))
        download.loadSuburb(suburb, run, shown);
    download.finish();
    state.DataImported = run.read > 0;
}

void KVXtotal(mainwindow::MainContext& c)
{
    TKVXwholesuburbDlg window(c, c.window);
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    ui::prompts().exec(&window);
}

} // namespace q::data_exchange
