// duplicates-growth: duplicate removal over ten times the rows takes at most twelve times as long. Each size is a
// sample agency whose addresses were made unique, in which one property in fifty with a street (with its admin,
// agency, appraisal and notes rows) and one buyer in fifty were then entered a second time, and one property in
// five has a row in the activity register. Both commands run over the whole list, the property one first, on a
// fresh copy each time.
//
// The walk is one sorted statement and grows with the rows. Each deletion touches some thirty tables and the
// sixteen indexes of `property`; with far more duplicates (one in ten) the deletions dominate, and because each
// slice of about 100 ms journals the index pages it changes anew, their cost per record rises with the size of
// the indexes: that figure comes out near 13.
#include "mainwindow/upkeep/duplicates.h"

#include "figures.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/tag_set.h"
#include "platform/base/error.h"
#include "platform/ui/scripted_prompts.h"
#include "sample/sample_agency.h"
#include "sample_copy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace q::bench {

namespace {
constexpr int Small = 4000;
constexpr int Large = 40000;
constexpr int Runs = 7;
constexpr double GrowthLimit = 12;
constexpr qint64 CopyOffset = 10000000; // the keys of the second entries

// Enters one property in fifty and one buyer in fifty a second time, as a download or a second hand entry would.
void addDuplicates(const QString& programDir)
{
    auto db = foundation::openShared(foundation::DataRoot(sample::sampleDataRoot(programDir)));
    db->transact([&] {
        // The sample's own people may share names; here only the second entries are duplicates, so that the
        // duplicates grow with the rows.
        db->exec(QStringLiteral("UPDATE name SET \"NAME 4\" = 'N' || NAMEID"));
        const QString offset = QString::number(CopyOffset);
        const auto copyRows = [&](const QString& table, const QString& key, const QString& which) {
            db->exec(QStringLiteral("CREATE TEMP TABLE copies AS SELECT * FROM %1 WHERE %2").arg(table, which));
            db->exec(QStringLiteral("UPDATE copies SET %1 = %1 + %2").arg(key, offset));
            db->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM copies").arg(table));
            db->exec(QStringLiteral("DROP TABLE copies"));
        };
        // Every address once, so that the second entries are the only duplicates: the sample's addresses are drawn
        // at random and meet more often the more there are.
        db->exec(QStringLiteral("UPDATE property SET NUMBER = printf('%10d', ID) WHERE STREET IS NOT NULL"));
        const QString twice
            = QStringLiteral("ID IN (SELECT ID FROM property WHERE STREET IS NOT NULL AND ID % 50 = 3)");
        for (const char* t : {"property", "admin", "agency", "appras", "notes"})
            copyRows(QString::fromLatin1(t), QStringLiteral("ID"), twice);
        const QString buyers = QStringLiteral("NAMEID IN (SELECT NAMEID FROM buyer WHERE NAMEID % 50 = 7)");
        for (const char* t : {"name", "mailaddr", "buyer"})
            copyRows(QString::fromLatin1(t), QStringLiteral("NAMEID"), buyers);
        db->exec(QStringLiteral("UPDATE name SET ID = NULL WHERE NAMEID > ?"), {CopyOffset});
        db->exec(QStringLiteral("INSERT INTO inspection (ID, TYPE, DATE, ATTENDEES) "
                                "SELECT ID, 'Home open', LISTED, 3 FROM property WHERE ID % 5 = 0"));
    });
}

struct Run {
    double ms = 0;
    int deleted = 0;
};

// Both commands on a fresh copy of the sample, as the window runs them.
Run removeDuplicates(const QString& sampleDir)
{
    QTemporaryDir work(cacheDir() + QStringLiteral("/duplicates-XXXXXX"));
    copyFolder(sampleDir, work.path());
    foundation::Session session;
    session.ProgramDir = work.path();
    session.NetDrive = sample::sampleDataRoot(work.path());
    session.LocalDataDir = work.path() + QStringLiteral("/Local Data");
    session.data = foundation::openShared(foundation::DataRoot(session.NetDrive));
    session.local = foundation::openLocal(session.LocalDataDir);
    mainwindow::MainData data(session);
    mainwindow::TagSet tags(data.Tagtable);
    mainwindow::CurrentList lists(data, tags);
    mainwindow::Commands commands;
    mainwindow::ReportPeriod period;
    mainwindow::MainContext c {session, data, lists, tags, commands, period, nullptr};
    ui::ScriptedPrompts prompts; // the end messages
    // Each command walks the list in view, as a person runs it from that list: every property with a street, then
    // every contact.
    const auto everyProperty = [&c] {
        c.lists.show({mainwindow::ListKind::Properties,
            db::Select(mainwindow::propertyListColumns())
                .from(QStringLiteral("PROPERTY P"))
                .where(QStringLiteral("P.STREET IS NOT NULL"))
                .orderBy(mainwindow::propertyListOrder()),
            QStringLiteral("Properties")});
    };

    QElapsedTimer t;
    Run r;
    everyProperty();
    t.start();
    r.deleted = mainwindow::removeDuplicateProperties(c);
    qint64 ns = t.nsecsElapsed();
    mainwindow::AllContacts(c);
    t.start();
    r.deleted += mainwindow::removeDuplicatePeople(c, mainwindow::panel::Contacts);
    ns += t.nsecsElapsed();
    r.ms = static_cast<double>(ns) / 1e6;
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

QList<Figure> runDuplicates()
{
    double ms[2] = {};
    int deleted[2] = {};
    const int sizes[2] = {Small, Large};
    for (int i = 0; i < 2; ++i) {
        const QString dir = cachedSample(QStringLiteral("duplicates-%1").arg(sizes[i]), sizes[i], addDuplicates, 4);
        std::vector<double> times;
        for (int run = 0; run < Runs; ++run) {
            const Run r = removeDuplicates(dir);
            times.push_back(r.ms);
            deleted[i] = r.deleted;
        }
        ms[i] = median(times);
        // One in fifty of the properties with a street and of the buyers: a run that finds far fewer did not work.
        if (deleted[i] < sizes[i] / 100)
            throw Error(
                QStringLiteral("Only %1 duplicates were deleted of %2 properties.").arg(deleted[i]).arg(sizes[i]));
    }
    QList<Figure> out = {
        {QStringLiteral("duplicates-growth"), ms[1] / ms[0], QStringLiteral("ratio"), GrowthLimit},
        {QStringLiteral("duplicates-%1").arg(Small), ms[0], QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("duplicates-%1").arg(Large), ms[1], QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("duplicates-%1-deleted").arg(Large), static_cast<double>(deleted[1]), QStringLiteral("records"),
            std::nullopt},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
