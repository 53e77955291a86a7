// list-fill: the property list of 250,000 rows sorted on columns that no index serves, from its fill to its first
// screen of rows painted, against the bare statement that selects only its keys, both measured here and now.
#include "figures.h"
#include "foundation/dataroot.h"
#include "foundation/schema/tables.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/lists/tag_set.h"
#include "platform/base/error.h"
#include "platform/db/query.h"
#include "sample/sample_agency.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace q::bench {

namespace {
constexpr int Properties = 250000;
constexpr int ScreenRows = 40;
constexpr int Runs = 7;
constexpr double RatioLimit = 1.5;

// The property list's columns and a header-click sort on bedrooms, then bathrooms.
const QString Columns = QStringLiteral("P.ID,P.NAMEID,P.UNIT,P.NUMBER,P.STREET,P.SUBURB,P.STYLE,P.BED,P.BATH,P.LIST,"
                                       "P.LISTED,P.REDUCTION,P.REDUCED,P.SALE,P.SOLD,P.CLASS");
const QString From = QStringLiteral("PROPERTY P");
const QString Condition = QStringLiteral("P.STREET IS NOT NULL");
const QStringList SortFields = {QStringLiteral("BED"), QStringLiteral("BATH")};
} // namespace

// The cached sample of 250,000 properties, made the first time and whenever the layout changed.
QString largeSample()
{
    return cachedSample(QStringLiteral("sample-250000"), Properties);
}

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

QList<Figure> runListFill()
{
    const QString dir = largeSample();
    auto db = foundation::openShared(foundation::DataRoot(sample::sampleDataRoot(dir)));
    db::Database* shared = db.get();
    const db::TableDef& property = foundation::catalogue().get(QStringLiteral("property"));
    for (const QString& f : SortFields)
        if (property.isIndexed(f))
            throw Error(
                QStringLiteral("The list is meant to sort on fields that no index serves, but %1 is indexed.").arg(f));
    QStringList order;
    for (const QString& f : SortFields)
        order.append(QStringLiteral("P.") + f);
    const QString orderBy = order.join(u',');

    // The bare statement: the keys of the list in its order, nothing else.
    const QString bareSql = QStringLiteral("SELECT P.ID FROM %1 WHERE %2 ORDER BY %3").arg(From, Condition, orderBy);
    const auto bare = [&] {
        QElapsedTimer t;
        t.start();
        db::Statement st = shared->prepare(bareSql);
        std::vector<qint64> keys;
        while (st.step())
            keys.push_back(st.integer(0));
        if (keys.size() < static_cast<size_t>(Properties))
            throw Error(QStringLiteral("The sample lists only %1 properties.").arg(keys.size()));
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    };
    // The list: the real property list, filled through the current list and painted in its grid.
    foundation::Session session;
    session.ProgramDir = dir;
    session.LocalDataDir = dir + QStringLiteral("/Local Data");
    session.NetDrive = sample::sampleDataRoot(dir);
    session.data = std::move(db);
    session.local = foundation::openLocal(session.LocalDataDir);
    mainwindow::MainData data(session);
    mainwindow::TagSet tags(data.Tagtable);
    mainwindow::CurrentList lists(data, tags);
    mainwindow::ListGrid grid(QStringLiteral("PropertyList"), mainwindow::ListKind::Properties, lists, tags);
    grid.resize(1280, 28 * ScreenRows);
    const auto list = [&] {
        QElapsedTimer t;
        t.start();
        lists.show({mainwindow::ListKind::Properties,
            db::Select(Columns).from(From).where(Condition).orderBy(QStringLiteral("BED ASC,BATH ASC")),
            QStringLiteral("Properties")});
        const QImage screen = grid.grab().toImage();
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (screen.isNull() || data.QueryProperty.recordCount() == 0)
            throw Error(QStringLiteral("The list showed nothing."));
        return ms;
    };

    bare();
    list(); // both once to warm the file cache
    std::vector<double> bareTimes, listTimes;
    for (int i = 0; i < Runs; ++i) {
        bareTimes.push_back(bare());
        listTimes.push_back(list());
    }
    const double b = median(bareTimes);
    const double l = median(listTimes);
    QList<Figure> out = {
        {QStringLiteral("list-fill-ratio"), l / b, QStringLiteral("ratio"), RatioLimit},
        {QStringLiteral("list-fill-list"), l, QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("list-fill-keys"), b, QStringLiteral("ms"), std::nullopt},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
