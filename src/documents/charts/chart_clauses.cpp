#include "documents/charts/chart_clauses.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/text.h"

namespace q::documents {

using mainwindow::Clause;

namespace {

const QString upperSuburb = QStringLiteral("UPPER(P.SUBURB)");
const QString upperStyle = QStringLiteral("UPPER(P.STYLE)");
const QString upperStreet = QStringLiteral("UPPER(P.STREET)");

// One clause per item, joined by OR.
template <class Make> Clause eachOf(const QStringList& items, Make make)
{
    QList<Clause> any;
    for (const QString& item : items)
        any.append(make(upperAscii(item)));
    return mainwindow::anyOf(any);
}

Clause equals(const QString& field, const QString& text)
{
    return {u'(' + field + QStringLiteral(" = ?)"), {text}};
}

} // namespace

QStringList chartSuburbItems(const QString& ChartSuburbs)
{
    QStringList items = ChartSuburbs.split(u',');
    items.removeAll(QString());
    return items;
}

Clause chartSuburbs(const QString& ChartSuburbs)
{
    return eachOf(chartSuburbItems(ChartSuburbs), [](const QString& suburb) {
        if (suburb == u"WEMBLEY")
            return equals(upperSuburb, suburb);
        return mainwindow::like(upperSuburb, mainwindow::likeAnywhere(suburb));
    });
}

Clause chartStyles(const QString& StyleFilter)
{
    return eachOf(foundation::SplitCommaList(StyleFilter),
        [](const QString& style) { return mainwindow::like(upperStyle, mainwindow::likeAnywhere(style)); });
}

Clause chartStreets(const QString& ChartStreets)
{
    return eachOf(foundation::SplitCommaList(ChartStreets),
        [](const QString& street) { return mainwindow::like(upperStreet, mainwindow::likeStart(street)); });
}

Clause saleCycleSuburbs(const QString& ChartSuburbs)
{
    return eachOf(chartSuburbItems(ChartSuburbs),
        [](const QString& suburb) { return mainwindow::like(upperSuburb, mainwindow::likeStart(suburb)); });
}

Clause saleCycleStyles(const QString& StyleFilter)
{
    return eachOf(
        foundation::SplitCommaList(StyleFilter), [](const QString& style) { return equals(upperStyle, style); });
}

QString filterLine(const QString& StyleFilter, const QString& ChartSuburbs)
{
    const QString style = foundation::ProperCase(StyleFilter);
    const QString suburbs = foundation::ProperCase(ChartSuburbs);
    if (!style.isEmpty() && !suburbs.isEmpty())
        return QStringLiteral("for ") + style + QStringLiteral(" in ") + suburbs;
    if (!suburbs.isEmpty())
        return QStringLiteral("for ") + suburbs;
    if (!style.isEmpty())
        return QStringLiteral("for ") + style;
    return {};
}

} // namespace q::documents
