#pragma once
// What the market charts are asked for, and the conditions they narrow their statements by. Every suburb, style and
// street the office names is a value bound to a '?' mark, never text of the statement: a quote, a SQL word or a
// wildcard in it is searched for as it stands.
//
//     db::Select st("P.LISTED,P.SALE");
//     narrow(st.from("PROPERTY P"), chartSuburbs(in.ChartSuburbs));
#include "mainwindow/lists/clauses.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace q::documents {

// The choices a chart is opened with; each chart reads those it needs.
struct ChartInput {
    QString ChartSuburbs; // one suburb, or a comma list of them; empty: every suburb
    QString StyleFilter; // one style, or a comma list of them; empty: every style
    QString ChartStreets; // one street name, or a comma list of them; empty: every street
    QDate ReportFrom, ReportTo; // the period, both days included
};

// How far the reading of a chart's figures is: `done` of `count` steps.
using ChartProgress = std::function<void(int done, int count)>;

// The suburbs of ChartSuburbs: the texts between its commas as they stand, empty ones left out, however long the
// list is.
QStringList chartSuburbItems(const QString& ChartSuburbs);

// The suburb clause of the market charts (and of the agencies' comparison): P.SUBURB in upper case equals the
// suburb for WEMBLEY, and holds it anywhere for any other; several suburbs are joined by OR. Empty for no suburbs.
mainwindow::Clause chartSuburbs(const QString& ChartSuburbs);
// The style clause of the market trends: P.STYLE in upper case holds one of the styles (SplitCommaList) anywhere.
mainwindow::Clause chartStyles(const QString& StyleFilter);
// The street clause of the street performance: P.STREET in upper case begins with one of the streets.
mainwindow::Clause chartStreets(const QString& ChartStreets);
// The sale cycle's own: P.SUBURB in upper case begins with one of the suburbs, P.STYLE in upper case is one of the
// styles.
mainwindow::Clause saleCycleSuburbs(const QString& ChartSuburbs);
mainwindow::Clause saleCycleStyles(const QString& StyleFilter);

// The second line of a chart's title: "for Villa in Wembley", "for Wembley", "for Villa", or empty.
QString filterLine(const QString& StyleFilter, const QString& ChartSuburbs);

} // namespace q::documents
