#pragma once
// The main window over a fresh data root, for the market charts: properties with the fields a case names, and a
// chart told as text (its title, axes and series with their values), as a person reads it off the screen.
#include "documents/charts/market_charts.h"
#include "window_fixture.h"

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <utility>

namespace q::test {

struct ChartFixture : WindowFixture {
    using Fields = QList<std::pair<const char*, Value>>;
    // A row of the given fields.
    void add(const QString& table, const Fields& fields)
    {
        QStringList names, marks;
        QList<Value> values;
        for (const auto& [name, value] : fields) {
            names.append(u'"' + QString::fromLatin1(name) + u'"');
            marks.append(QStringLiteral("?"));
            values.append(value);
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')), values);
    }
    void property(int id, Fields fields)
    {
        fields.prepend({"ID", id});
        add(QStringLiteral("property"), fields);
    }

    static QString number(qreal v) { return QString::number(static_cast<qint64>(v)); }

    // "title ...", then each axis ("bottom Date: Jan 26|Feb 26", "left Average sale value 0-600000"), then each
    // series ("bars Sale values: 0 500000", "line Sales: 0=1 2=1", "pie: Referral 2 aqua").
    static QStringList told(const QChart* chart)
    {
        QStringList out {QStringLiteral("title ") + chart->title()};
        for (QAbstractAxis* axis : chart->axes()) {
            const Qt::Alignment side = axis->alignment();
            QString line = side == Qt::AlignBottom ? QStringLiteral("bottom")
                : side == Qt::AlignLeft            ? QStringLiteral("left")
                                                   : QStringLiteral("right");
            if (!axis->titleText().isEmpty())
                line += u' ' + axis->titleText();
            if (auto* c = qobject_cast<QBarCategoryAxis*>(axis))
                line += QStringLiteral(": ") + c->categories().join(u'|');
            if (auto* v = qobject_cast<QValueAxis*>(axis))
                line += u' ' + number(v->min()) + u'-' + number(v->max());
            out.append(line);
        }
        for (QAbstractSeries* series : chart->series()) {
            if (auto* bars = qobject_cast<QBarSeries*>(series)) {
                for (QBarSet* set : bars->barSets()) {
                    QString line = QStringLiteral("bars ") + set->label() + u':';
                    for (int k = 0; k < set->count(); ++k)
                        line += u' ' + number(set->at(k));
                    out.append(line + u' ' + set->color().name());
                }
            } else if (auto* l = qobject_cast<QLineSeries*>(series)) {
                QString line = QStringLiteral("line ") + l->name() + u':';
                for (const QPointF& p : l->points())
                    line += u' ' + number(p.x()) + u'=' + number(p.y());
                out.append(line + u' ' + l->pen().color().name() + QStringLiteral(" %1px").arg(l->pen().width()));
            } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
                const QList<QLegendMarker*> markers = chart->legend()->markers(pie);
                QString line = QStringLiteral("pie:");
                for (int k = 0; k < pie->count(); ++k) {
                    QPieSlice* s = pie->slices().at(k);
                    line += u' ' + markers.at(k)->label() + u' ' + number(s->value()) + u' ' + s->color().name();
                    if (s->isLabelVisible())
                        line += QStringLiteral(" \"") + s->label() + u'"';
                    if (s->isExploded())
                        line += QStringLiteral(" out");
                    line += u',';
                }
                out.append(line);
            }
        }
        return out;
    }
};

} // namespace q::test
