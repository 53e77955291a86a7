#include "data_exchange/qorva/vgo_window.h"

#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/suburb_lists.h"
#include "data_exchange/qorva/vgo_download.h"
#include "data_exchange/qorva/vgo_file_import.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QApplication>

namespace q::data_exchange {

namespace {

DownloadShape vgoShape()
{
    DownloadShape s;
    s.objectName = QStringLiteral("QORVAvgoDlg");
    s.caption = QStringLiteral("Valuer Generals sales data");
    s.heading = QStringLiteral("Valuer Generals sales");
    s.suburbsName = QStringLiteral("Edit1");
    s.startDate = true;
    s.replaceAddresses = true;
    return s;
}

DownloadShape fileShape()
{
    DownloadShape s;
    s.objectName = QStringLiteral("QORVAfileDlg");
    s.caption = QStringLiteral("Import file");
    s.heading = QStringLiteral("Import a valuer general's sales file");
    s.suburbs = false;
    s.replaceAddresses = true;
    s.loadCaption = QStringLiteral("Open file");
    s.loadName = QStringLiteral("BitBtn1");
    return s;
}

} // namespace

TQORVAvgoDlg::TQORVAvgoDlg(mainwindow::MainContext& c, QWidget* parent) : DownloadWindow(c, vgoShape(), parent)
{
    setSuburbList(agencySuburbs(c.data.db()).join(u','));
    setStartDate(today().addMonths(-3));
}

void TQORVAvgoDlg::load(FeedRun& run)
{
    mainwindow::MainContext& c = context();
    const foundation::DataRoot root(c.session.NetDrive);
    VgoDownloadSettings settings;
    settings.startDate = startDate();
    settings.replaceAddresses = replaceAddresses();
    settings.currentBranch = c.session.CurrentBranch;
    settings.now = now();
    VgoDownload download(c.data.db(), root, settings);
    download.start();
    loadSuburbs(run, download);
}

void QORVAVgo(mainwindow::MainContext& c)
{
    TQORVAvgoDlg window(c, c.window);
    showDownloadWindow(c, window);
}

TQORVAfileDlg::TQORVAfileDlg(mainwindow::MainContext& c, QWidget* parent) : DownloadWindow(c, fileShape(), parent)
{
}

void TQORVAfileDlg::load(FeedRun& run)
{
    mainwindow::MainContext& c = context();
    const foundation::DataRoot root(c.session.NetDrive);
    VgoFileImport import(c.data.db(), root, {replaceAddresses(), c.session.CurrentBranch, now()});
    import.start();
    feedState().DataImported = false;
    importPickedFile([&](const QString& path) { return import.importFile(path, run, progress()); });
}

void QORVAfileImport(mainwindow::MainContext& c)
{
    TQORVAfileDlg window(c, c.window);
    showDownloadWindow(c, window);
}

} // namespace q::data_exchange
