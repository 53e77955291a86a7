#include "data_exchange/update/auto_update.h"

#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/kvx/listing_window.h"
#include "data_exchange/qorva/listing_window.h"
#include "data_exchange/qorva/vgo_window.h"
#include "data_exchange/update/build_database.h"
#include "foundation/dataroot.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/window/properties.h"
#include "navigation/matching/buyer_alerts.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QTimer>

#include <algorithm>
#include <exception>

namespace q::data_exchange {

namespace {

const QStringList DayFields {QStringLiteral("MONDAY"), QStringLiteral("TUESDAY"), QStringLiteral("WEDNESDAY"),
    QStringLiteral("THURSDAY"), QStringLiteral("FRIDAY"), QStringLiteral("SATURDAY"), QStringLiteral("SUNDAY")};

// The moment "at once" stands for: the main window is up and painted first.
constexpr int promptly = 100;

const QString ListingColumns = QStringLiteral(",,List Date,List Price,Sale Date,Sale Price");

// The agency's `config` row: the first.
Value configValue(db::Database& db, const QString& field)
{
    return db.scalar(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(db::quoteName(field), db.qualified("config")));
}

// Ends the run whatever happens inside it: the file is no longer the update's, the running flag is cleared.
struct RunningUpdate {
    explicit RunningUpdate(const QString& file)
    {
        FeedState& state = feedState();
        state.AutoUpdateRunning = true;
        state.AutoUpdateFile = file;
    }
    ~RunningUpdate()
    {
        FeedState& state = feedState();
        state.AutoUpdateRunning = false;
        state.AutoUpdateFile.clear();
    }
    RunningUpdate(const RunningUpdate&) = delete;
    RunningUpdate& operator=(const RunningUpdate&) = delete;
};

// One download of the run: its title and column lines, the window's own lines, and an empty line. Lines that
// cannot be written are lost, and said at the end.
UnattendedRun runDownload(mainwindow::MainContext& c, DownloadWindow& window, const QString& title,
    const QString& columns, QStringList& warnings)
{
    const auto add = [&warnings](const QStringList& lines) {
        if (const QString lost = addUpdateLines(lines); !lost.isEmpty() && !warnings.contains(lost))
            warnings.append(lost);
    };
    add({title, columns});
    UnattendedRun done = runUnattended(c, window, title);
    add({QString()});
    return done;
}

} // namespace

std::optional<int> updateInterval(const UpdateSchedule& s, const QDateTime& now)
{
    if (!s.autoUpdate || !s.days[static_cast<size_t>(now.date().dayOfWeek() - 1)])
        return std::nullopt;
    const bool updatedToday = s.updated.isValid() && s.updated == now.date();
    // At start, once a day; an update already run today still leaves the time of day armed.
    if (s.atStart && !updatedToday)
        return promptly;
    if (!s.updateTime.isValid())
        return std::nullopt;
    const qint64 ahead = now.time().msecsTo(s.updateTime);
    if (ahead > 0)
        return static_cast<int>(ahead);
    // The time has passed today: the update runs now, once a day.
    return updatedToday ? std::nullopt : std::optional<int>(promptly);
}

UpdateDownloads updateDownloads(const QString& state)
{
    const QString s = upperAscii(state.trimmed());
    const auto any = [&s](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (s.contains(QLatin1String(n)))
                return true;
        return false;
    };
    const bool newSouthWales = any({"NSW", "N.S.W.", "NEW SOUTH WALES"});
    const bool western = s.isEmpty() || any({"WA", "W.A.", "WESTERN AUSTRALIA", "WEST AUSTRALIA"});
    return {western && !newSouthWales, newSouthWales};
}

UpdateSchedule readSchedule(mainwindow::MainContext& c)
{
    db::Database& db = c.data.db();
    UpdateSchedule s;
    db::Table& workstation = c.data.Local_dataTable;
    s.autoUpdate = workstation.isOpen() && workstation.value(QStringLiteral("auto update")).toBool();
    if (const Value t = configValue(db, QStringLiteral("UPDATE TIME")); !t.isNull())
        s.updateTime = t.toTime();
    for (size_t d = 0; d < 7; ++d)
        s.days[d] = configValue(db, DayFields[static_cast<qsizetype>(d)]).toBool();
    s.atStart = configValue(db, QStringLiteral("UPDATEANYTIME")).toBool();
    if (const Value u = configValue(db, QStringLiteral("UPDATED")); !u.isNull())
        s.updated = u.toDate();
    return s;
}

void activateAutoUpdate(mainwindow::MainContext& c, QTimer& timer)
{
    // A run in progress has stopped its timer already; the arming is for the next one.
    timer.stop();
    if (const std::optional<int> interval = updateInterval(readSchedule(c), q::now()))
        timer.start(*interval);
}

UpdateRun AutoUpdateData(mainwindow::MainContext& c)
{
    db::Database& db = c.data.db();
    const UpdateDownloads downloads = updateDownloads(agencyState(db));
    UpdateRun update;
    QList<UnattendedRun>& runs = update.downloads;
    if (downloads.institute) {
        if (configValue(db, QStringLiteral("DO ILS")).toBool()) {
            {
                TQORVAdataDlg window(c, ListingMode::Listings, c.window);
                runs.append(runDownload(c, window, QStringLiteral("QORVA Internet Listing Data - New listings"),
                    ListingColumns, update.warnings));
            }
            {
                TQORVAdataDlg window(c, ListingMode::Sales, c.window);
                runs.append(runDownload(c, window, QStringLiteral("QORVA Internet Sales Data  - New Sales"),
                    ListingColumns, update.warnings));
            }
        }
        if (configValue(db, QStringLiteral("DO VGO")).toBool()) {
            TQORVAvgoDlg window(c, c.window);
            runs.append(runDownload(c, window, QStringLiteral("Valuer Generals settled sales"),
                QStringLiteral(",,Sale Date,Sale Price"), update.warnings));
        }
    }
    if (downloads.provider && configValue(db, QStringLiteral("DO ILS")).toBool()) {
        kvx::TKVXdataDlg window(c, c.window);
        runs.append(runDownload(
            c, window, QStringLiteral("KVX Internet Listing Data - New listings"), ListingColumns, update.warnings));
    }
    if (configValue(db, QStringLiteral("BUYER ALERTS")).toBool())
        navigation::CreateBuyerAlerts(c, true);
    return update;
}

void UpdateTimerTimer(mainwindow::MainContext& c, QTimer& timer)
{
    timer.stop();
    const QString file = foundation::DataRoot(c.session.NetDrive).path(QStringLiteral("AutoUpdate.csv"));
    UpdateRun update;
    bool written = true;
    {
        QStringList unwritten;
        try {
            writeTextLines(file, {});
        } catch (const std::exception& e) {
            // The downloads still run; only their lines are lost.
            written = false;
            unwritten.append(
                QStringLiteral("The update's file could not be made, so this run's lines are lost: ") + messageOf(e));
        }
        const RunningUpdate running(written ? file : QString());
        try {
            update = AutoUpdateData(c);
        } catch (const std::exception& e) {
            // The run ends here; UPDATED keeps its day, so the next arming tries again.
            ui::warn(c.window, messageOf(e));
            return;
        }
        update.warnings = unwritten + update.warnings;
    }
    const bool failed = std::any_of(
        update.downloads.begin(), update.downloads.end(), [](const UnattendedRun& r) { return r.failed; });
    QStringList parts {failed ? QStringLiteral("The update did not complete: a download failed.")
                              : QStringLiteral("        Your information has been updated.")};
    if (const QString reports = joinReports(update.downloads); !reports.isEmpty())
        parts.append(reports);
    if (!update.warnings.isEmpty())
        parts.append(update.warnings.join(u'\n'));
    const bool clean = parts.size() == 1;
    const QString view = QStringLiteral("Do you want to view the data that was downloaded now?");
    if (written) {
        const QString text = clean ? QString(parts.first() + u'\n' + view)
                                   : QString(parts.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n") + view);
        if (ui::prompts().message(
                c.window, text, clean ? ui::Icon::Information : ui::Icon::Warning, ui::Answer::Yes | ui::Answer::No)
            == ui::Answer::Yes)
            ui::prompts().openDocument(file);
    } else {
        // The file there is an earlier run's: nothing of this one to view.
        ui::prompts().message(
            c.window, parts.join(QStringLiteral("\n\n")), ui::Icon::Warning, ui::Answer::Ok, ui::Answer::Ok);
    }
    // Records left out and warnings are told, not run again: only a failed request keeps the day from counting.
    if (!failed) {
        db::Database& db = c.data.db();
        db.transact([&] {
            db.exec(QStringLiteral("UPDATE %1 SET UPDATED = ? WHERE rowid = (SELECT MIN(rowid) FROM %1)")
                        .arg(db.qualified("config")),
                {q::today()});
        });
        if (c.data.ConfigTable.isOpen())
            c.data.ConfigTable.refresh();
    }
}

void installAutoUpdate(mainwindow::Tproperties& window)
{
    mainwindow::MainContext& c = window.context();
    auto* timer = new QTimer(&window);
    timer->setObjectName(QStringLiteral("UpdateTimer"));
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, &window, [&c, timer] { UpdateTimerTimer(c, *timer); });
    c.commands.connectHandler(QStringLiteral("activateAutoUpdate"),
        [&c, timer](const mainwindow::Invocation&) { activateAutoUpdate(c, *timer); });
}

} // namespace q::data_exchange
