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

#include <algorithm>

namespace q::data_exchange {

namespace {

const QDate BuildFrom(2000, 1, 1);

} // namespace

UnattendedRun runUnattended(mainwindow::MainContext& c, DownloadWindow& window, const QString& title)
{
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    window.setUnattended(true);
    window.show();
    window.runLoad();
    const FeedRun& run = window.lastRun();
    if (!window.escapedError().isEmpty()) {
        QString why = title + QStringLiteral(": ") + window.escapedError();
        if (run.applied > 0)
            why += u'\n'
                + (run.applied == 1
                        ? QStringLiteral("1 record was merged before it and stays merged.")
                        : QStringLiteral("%1 records were merged before it and stay merged.").arg(run.applied));
        throw Error(why);
    }
    UnattendedRun done;
    // Only a request that failed makes the download one to run again; the records left out and the warnings are
    // told, and the next run meets the same records.
    done.failed = !run.failures.isEmpty();
    if (!run.ok())
        done.report = title + QStringLiteral(":\n") + run.summary();
    return done;
}

QString joinReports(const QList<UnattendedRun>& runs)
{
    QStringList reports;
    for (const UnattendedRun& r : runs)
        if (!r.report.isEmpty())
            reports.append(r.report);
    return reports.join(QStringLiteral("\n\n"));
}

void Buildcomplete(mainwindow::MainContext& c)
{
    const std::optional<QString> suburbs
        = ui::prompts().inputText(c.window, QStringLiteral("Suburb names"), QStringLiteral("Suburbs"));
    if (!suburbs)
        return;
    QList<UnattendedRun> runs;
    // After each download the property list shows what it brought.
    const auto refresh = [&c] {
        mainwindow::Allproperties(c);
        QApplication::processEvents();
    };
    {
        TQORVAwholesuburbDlg window(c, c.window);
        window.setSuburbList(*suburbs);
        runs.append(runUnattended(c, window, QStringLiteral("Ownership")));
    }
    refresh();
    {
        TQORVAdataDlg window(c, ListingMode::Listings, c.window);
        window.setSuburbList(*suburbs);
        runs.append(runUnattended(c, window, QStringLiteral("Listings")));
    }
    refresh();
    {
        TQORVAdataDlg window(c, ListingMode::Sales, c.window);
        window.setSuburbList(*suburbs);
        window.setStartDate(BuildFrom);
        runs.append(runUnattended(c, window, QStringLiteral("Sales")));
    }
    refresh();
    {
        TQORVAvgoDlg window(c, c.window);
        window.setStartDate(BuildFrom);
        window.setSuburbList(*suburbs);
        runs.append(runUnattended(c, window, QStringLiteral("Valuer Generals sales")));
    }
    refresh();
    const bool failed = std::any_of(runs.begin(), runs.end(), [](const UnattendedRun& r) { return r.failed; });
    const QString reports = joinReports(runs);
    QString text = failed ? QStringLiteral("The database was not completely created: a download failed.")
                          : QStringLiteral("Your Database has been created");
    if (!reports.isEmpty())
        text += QStringLiteral("\n\n") + reports;
    ui::prompts().message(
        c.window, text, reports.isEmpty() ? ui::Icon::Question : ui::Icon::Warning, ui::Answer::Ok, ui::Answer::Ok);
}

} // namespace q::data_exchange
