#include "data_exchange/qorva/phone_window.h"

#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/qorva/phone_import.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/window/placement.h"
#include "platform/base/paths.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace q::data_exchange {

namespace {

DownloadShape phoneShape()
{
    DownloadShape s;
    s.objectName = QStringLiteral("QORVAphoneDlg");
    s.caption = QStringLiteral("Import Phone numbers");
    s.heading = QStringLiteral("Phone numbers");
    s.headingName = QStringLiteral("Label1");
    s.suburbs = false;
    s.loadCaption = QStringLiteral("Open file");
    s.loadName = QStringLiteral("BitBtn1");
    return s;
}

} // namespace

TQORVAphoneDlg::TQORVAphoneDlg(mainwindow::MainContext& c, QWidget* parent)
    : DownloadWindow(c, phoneShape(), parent), matchOnly_(new QRadioButton(QStringLiteral("Match records only"))),
      create_(new QRadioButton(QStringLiteral("Match and create records")))
{
    auto* action = new QGroupBox(QStringLiteral("Action"));
    action->setObjectName(QStringLiteral("RadioGroup1"));
    matchOnly_->setObjectName(QStringLiteral("RadioGroup1.item0"));
    create_->setObjectName(QStringLiteral("RadioGroup1.item1"));
    create_->setToolTip(QStringLiteral("Phone data does not contain any unit numbers in the address"));
    matchOnly_->setChecked(true);
    auto* column = new QVBoxLayout(action);
    column->addWidget(matchOnly_);
    column->addWidget(create_);
    addInput(action);

    // The work files start empty with the window, whether or not a file is imported.
    PhoneImport(c.data.db(), foundation::DataRoot(c.session.NetDrive), {}).start();
}

bool TQORVAphoneDlg::createRecords() const
{
    return create_->isChecked();
}

void TQORVAphoneDlg::load(FeedRun& run)
{
    mainwindow::MainContext& c = context();
    const foundation::DataRoot root(c.session.NetDrive);
    PhoneImport import(c.data.db(), root, {createRecords()});
    feedState().DataImported = false;
    importPickedFile([&](const QString& path) { return import.importFile(path, run, progress()); });
}

void QORVAphone(mainwindow::MainContext& c)
{
    TQORVAphoneDlg window(c, c.window);
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    ui::prompts().exec(&window);
}

} // namespace q::data_exchange
