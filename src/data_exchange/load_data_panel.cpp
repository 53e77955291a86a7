#include "data_exchange/load_data_panel.h"

#include "foundation/session.h"
#include "mainwindow/window/properties.h"
#include "navigation/finds/find.h"
#include "platform/base/paths.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFileInfo>

namespace q::data_exchange {

void LoadDataItems::click(mainwindow::MainContext& c, int section, int item) const
{
    navigation::closeSearchWindow(c);
    mainwindow::Tproperties::of(c).bringToFront(mainwindow::CentrePanel::Message, QStringLiteral("Load data"));
    if (const auto it = items_.constFind({section, item}); it != items_.constEnd())
        (*it)(c);
}

QString lastDownloadFile(int tag)
{
    switch (tag) {
    case 1:
        return QStringLiteral("QORVAdata.csv");
    case 2:
        return QStringLiteral("QORVAnewdata.csv");
    case 4:
        return QStringLiteral("QORVAsalesdata.csv");
    case 5:
        return QStringLiteral("QORVAsalesnewdata.csv");
    case 7:
        return QStringLiteral("QORVAvgo.csv");
    case 8:
        return QStringLiteral("QORVAnewvgo.csv");
    case 9:
        return QStringLiteral("AutoUpdate.csv");
    default:
        return {};
    }
}

void LastDownloadClick(mainwindow::MainContext& c, int tag)
{
    const QString name = lastDownloadFile(tag);
    if (name.isEmpty())
        return;
    // The names compare without regard to case: "QORVAnewdata.csv" is the file written as "QORVAnewData.csv".
    const QString path = resolvePath(joinPath(c.session.NetDrive, name));
    if (!QFileInfo(path).isFile()) {
        ui::prompts().message(c.window,
            QStringLiteral("There is no report of that download yet: \"%1\" was not found.")
                .arg(QDir::toNativeSeparators(path)),
            ui::Icon::Information, ui::Answer::Ok, ui::Answer::Ok);
        return;
    }
    if (!ui::prompts().openDocument(path))
        ui::prompts().message(c.window,
            QStringLiteral("\"%1\" could not be opened.").arg(QDir::toNativeSeparators(path)), ui::Icon::Warning,
            ui::Answer::Ok, ui::Answer::Ok);
}

} // namespace q::data_exchange
