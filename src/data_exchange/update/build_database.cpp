#include "data_exchange/update/build_database.h"

#include "data_exchange/download/download_window.h"
#include "data_exchange/qorva/listing_window.h"
#include "data_exchange/qorva/vgo_window.h"
#include "data_exchange/qorva/wholesuburb_window.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/main_context.h"
#include "mainwindow/window/placement.h"
#include "platform/base/error.h"
#include "platform/ui/prompts.h"

#include <QApplication>

namespace q::data_exchange {

namespace {

const QDate BuildFrom(2000, 1, 1);

} // namespace

QStringList runUnattended(mainwindow::MainContext& c, DownloadWindow& window, const QString& title)
{
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    window.setUnattended(true);
    window.show();
    window.runLoad();
    if (!window.escapedError().isEmpty())
        throw Error(title + QStringLiteral(": ") + window.escapedError());
    const FeedRun& run = window.lastRun();
    // What failed is a download that changed nothing; records left out and photos not fetched are told in the
    // report file's lines, and do not make the whole update a failure to be run again.
    QStringList failed;
    for (const QString& line : run.failures)
        failed.append(title + QStringLiteral(": ") + line);
    return failed;
}

void Buildcomplete(mainwindow::MainContext& c)
{
    const std::optional<QString> suburbs
        = ui::prompts().inputText(c.window, QStringLiteral("Suburb names"), QStringLiteral("Suburbs"));
    if (!suburbs)
        return;
    QStringList failed;
    // After each download the property list shows what it brought.
    const auto refresh = [&c] {
        mainwindow::Allproperties(c);
        QApplication::processEvents();
    };
    {
        TQORVAwholesuburbDlg window(c, c.window);
        window.setSuburbList(*suburbs);
        failed += runUnattended(c, window, QStringLiteral("Ownership"));
    }
    refresh();
    {
        TQORVAdataDlg window(c, ListingMode::Listings, c.window);
        window.setSuburbList(*suburbs);
        failed += runUnattended(c, window, QStringLiteral("Listings"));
    }
    refresh();
    {
        TQORVAdataDlg window(c, ListingMode::Sales, c.window);
        window.setSuburbList(*suburbs);
        window.setStartDate(BuildFrom);
        failed += runUnattended(c, window, QStringLiteral("Sales"));
    }
    refresh();
    {
        TQORVAvgoDlg window(c, c.window);
        window.setStartDate(BuildFrom);
        window.setSuburbList(*suburbs);
        failed += runUnattended(c, window, QStringLiteral("Valuer Generals sales"));
    }
    refresh();
    if (failed.isEmpty())
        ui::prompts().message(c.window, QStringLiteral("Your Database has been created"), ui::Icon::Question,
            ui::Answer::Ok, ui::Answer::Ok);
    else
        ui::prompts().message(c.window,
            QStringLiteral("The database was not completely created. These downloads failed:\n") + failed.join(u'\n'),
            ui::Icon::Warning, ui::Answer::Ok, ui::Answer::Ok);
}

} // namespace q::data_exchange
