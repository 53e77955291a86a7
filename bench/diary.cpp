// diary: on the large sample with a diary of 100,000 tasks, the slowest of three things a person waits for on the
// Tasks panel: the busiest week of everyone's tasks listed (the fill and the first screen of rows painted), a
// client's plan applied as dated tasks, and that plan removed again. The same week of the large sample's whole
// diary (some 750,000 tasks) is shown for context.
#include "contacts_diary/plans/plan_engine.h"
#include "figures.h"
#include "foundation/dataroot.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/lists/task_list.h"
#include "mainwindow/window/task_grid.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "sample/sample_agency.h"

#include <QElapsedTimer>

#include <algorithm>

namespace q::bench {

namespace {
constexpr int Runs = 7;
constexpr double Limit = 100;
constexpr int Properties = 250000;
constexpr int Tasks = 100000;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}
// The large sample with its diary cut to 100,000 tasks, an even spread of the generated ones.
QString diarySample()
{
    return cachedSample(QStringLiteral("sample-250000-diary"), Properties, [](const QString& dir) {
        auto db = foundation::openShared(foundation::DataRoot(sample::sampleDataRoot(dir)));
        db->transact([&] {
            db->exec(QStringLiteral("DELETE FROM task WHERE rowid NOT IN (SELECT rowid FROM task ORDER BY "
                                    "(rowid * 2654435761) % 4294967296 LIMIT %1)")
                         .arg(Tasks));
        });
    });
}

struct Measured {
    double list = 0, apply = 0, remove = 0;
    qint64 tasks = 0;
    int listed = 0, written = 0;
};

Measured measure(const QString& dir, bool plans)
{
    foundation::Session session;
    session.ProgramDir = dir;
    session.LocalDataDir = dir + QStringLiteral("/Local Data");
    session.NetDrive = sample::sampleDataRoot(dir);
    session.data = foundation::openShared(foundation::DataRoot(session.NetDrive));
    session.local = foundation::openLocal(session.LocalDataDir);
    db::Database& db = *session.data;
    const qint64 tasks = db.scalar(QStringLiteral("SELECT COUNT(*) FROM task")).toInteger();

    // The week from the sample's busiest day on, so that the list holds what a busy office sees.
    const QDate busiest
        = db.scalar(QStringLiteral("SELECT THISDAY FROM task GROUP BY THISDAY ORDER BY COUNT(*) DESC LIMIT 1"))
              .toDate();
    mainwindow::MainData data(session);
    mainwindow::TagSet tags(data.Tagtable);
    mainwindow::CurrentList lists(data, tags);
    ui::DataGrid grid;
    grid.bind(&data.ALLtasks, mainwindow::taskListColumns(&grid));
    grid.resize(1280, 28 * 40);
    int listed = 0;
    const auto list = [&] {
        mainwindow::TaskListFilter week;
        week.from = QDateTime(busiest, QTime(9, 0));
        week.to = week.from.addDays(7);
        QElapsedTimer t;
        t.start();
        mainwindow::ListFill fill {
            mainwindow::ListKind::Tasks, mainwindow::taskListStatement(week), QStringLiteral("Tasks - Week")};
        fill.taskBindingFollowsList = true;
        listed = lists.show(fill);
        const QImage screen = grid.grab().toImage();
        const double took = ms(t);
        if (screen.isNull() || listed == 0)
            throw Error(QStringLiteral("The task list showed nothing."));
        return took;
    };

    // A client with no plan of that name yet: the owner of the first property without an activity row's plan.
    const qint64 property = db.scalar(QStringLiteral("SELECT P.ID FROM property P WHERE P.NAMEID IS NOT NULL AND NOT "
                                                     "EXISTS (SELECT 1 FROM task T WHERE T.ID = P.ID AND T.PROJECT = "
                                                     "'LISTING') ORDER BY P.ID LIMIT 1"))
                                .toInteger();
    const qint64 client = db.scalar(QStringLiteral("SELECT NAMEID FROM property WHERE ID = ?"), {property}).toInteger();
    int written = 0;
    const auto apply = [&] {
        contacts_diary::PlanProtocol p;
        p.NewPlanName = QStringLiteral("LISTING");
        p.PlanSlot = 2;
        p.ClientNameId = client;
        p.ClientPropertyId = property;
        QElapsedTimer t;
        t.start();
        written = contacts_diary::storetasks(db, p, QDateTime(QDate::currentDate(), QTime(9, 0)), 0).written;
        return ms(t);
    };
    int removed = 0;
    const auto remove = [&] {
        contacts_diary::PlanProtocol p;
        p.NewPlanName = contacts_diary::plan_name::Delete;
        p.OldPlanName = QStringLiteral("LISTING");
        p.PlanSlot = 2;
        p.ClientNameId = client;
        p.ClientPropertyId = property;
        QElapsedTimer t;
        t.start();
        removed = contacts_diary::storetasks(db, p, QDateTime(QDate::currentDate(), QTime(9, 0)), 0).removed;
        return ms(t);
    };

    list(); // once each to warm the file cache
    std::vector<double> listTimes, applyTimes, removeTimes;
    if (plans) {
        apply();
        remove();
    }
    for (int i = 0; i < Runs; ++i) {
        listTimes.push_back(list());
        if (!plans)
            continue;
        applyTimes.push_back(apply());
        removeTimes.push_back(remove());
    }
    if (plans && (written == 0 || removed != written))
        throw Error(QStringLiteral("The plan wrote %1 tasks and removed %2.").arg(written).arg(removed));
    Measured m;
    m.list = median(listTimes);
    m.apply = plans ? median(applyTimes) : 0;
    m.remove = plans ? median(removeTimes) : 0;
    m.tasks = tasks;
    m.listed = listed;
    m.written = written;
    return m;
}

} // namespace

QList<Figure> runDiary()
{
    const Measured d = measure(diarySample(), true);
    const Measured whole = measure(largeSample(), false);
    QList<Figure> out = {
        {QStringLiteral("diary"), std::max({d.list, d.apply, d.remove}), QStringLiteral("ms"), Limit},
        {QStringLiteral("diary-list-week"), d.list, QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("diary-plan-apply"), d.apply, QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("diary-plan-remove"), d.remove, QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("diary-tasks"), static_cast<double>(d.tasks), QStringLiteral("tasks"), std::nullopt},
        {QStringLiteral("diary-listed"), static_cast<double>(d.listed), QStringLiteral("tasks"), std::nullopt},
        {QStringLiteral("diary-plan-steps"), static_cast<double>(d.written), QStringLiteral("tasks"), std::nullopt},
        {QStringLiteral("diary-whole-list-week"), whole.list, QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("diary-whole-tasks"), static_cast<double>(whole.tasks), QStringLiteral("tasks"), std::nullopt},
        {QStringLiteral("diary-whole-listed"), static_cast<double>(whole.listed), QStringLiteral("tasks"),
            std::nullopt},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
