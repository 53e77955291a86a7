// list-fill: a property list of 250,000 rows sorted on columns that no index serves, from opening it to its first
// screen of rows, against the bare statement that selects only its keys, both measured here and now.
#include "figures.h"
#include "foundation/dataroot.h"
#include "foundation/schema/tables.h"
#include "platform/base/error.h"
#include "platform/db/query.h"
#include "platform/ui/grid.h"
#include "sample/sample_agency.h"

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

// The cached sample of 250,000 properties, made the first time and whenever the layout changed.
QString largeSample()
{
    return cachedSample(QStringLiteral("sample-250000"), Properties);
}

// The calculated address of the property lists: "3/12 Smith Street", "12A Smith Street".
Value address(const db::RowView& row)
{
    const QString number = row.text(QStringLiteral("NUMBER")).trimmed();
    const QString street = row.text(QStringLiteral("STREET"));
    const QString unit = row.text(QStringLiteral("UNIT"));
    if (unit.isEmpty())
        return QString(number + u' ' + street);
    const QString u = unit.section(u' ', -1);
    if (!u.isEmpty() && u.at(0) >= u'A' && u.at(0) <= u'Z')
        return QString(number + unit.trimmed() + u' ' + street);
    return QString(u + u'/' + number + u' ' + street);
}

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
        db::Statement st = db->prepare(bareSql);
        std::vector<qint64> keys;
        while (st.step())
            keys.push_back(st.integer(0));
        if (keys.size() < static_cast<size_t>(Properties))
            throw Error(QStringLiteral("The sample lists only %1 properties.").arg(keys.size()));
        return static_cast<double>(t.nsecsElapsed()) / 1e6;
    };
    // The list: opened in the property list's grid, and its first screen painted.
    ui::DataGrid grid;
    grid.resize(1280, 28 * ScreenRows);
    const auto list = [&] {
        QElapsedTimer t;
        t.start();
        db::Query q(*db);
        q.setStatement(db::Select(Columns).from(From).where(Condition).orderBy(orderBy));
        q.addCalculated(QStringLiteral("ADDRESS"), db::FieldType::String, 200, address);
        q.open();
        grid.bind(&q,
            {{QStringLiteral("Address"), QStringLiteral("ADDRESS"), 260},
                {QStringLiteral("Suburb"), QStringLiteral("SUBURB"), 140},
                {QStringLiteral("Style"), QStringLiteral("STYLE"), 120},
                {QStringLiteral("Bed"), QStringLiteral("BED"), 50},
                {QStringLiteral("Bath"), QStringLiteral("BATH"), 50},
                ui::GridColumn {QStringLiteral("Current price"), QStringLiteral("REDUCTION"), 110}.right(),
                {QStringLiteral("List date"), QStringLiteral("LISTED"), 90},
                ui::GridColumn {QStringLiteral("Sale price"), QStringLiteral("SALE"), 110}.right(),
                {QStringLiteral("Sale date"), QStringLiteral("SOLD"), 90}});
        const QImage screen = grid.grab().toImage();
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        grid.bind(nullptr, {});
        if (screen.isNull() || q.recordCount() == 0)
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
