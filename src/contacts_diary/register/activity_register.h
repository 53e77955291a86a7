#pragma once
// The activity register of a property: its home opens, inspections and other events in `inspection`, each with
// its date, kind, representative, number of clients and comments. These are the register's rules as functions of
// data: the address texts, adding an event, the report file of "My report", the printed report and the weekly
// sums of the chart. The windows (inspection_window.h, activity_chart.h) collect input and call them.
#include "documents/merge_files.h"
#include "platform/base/value.h"
#include "platform/report/report.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace q::db {
class Database;
class DataSet;
} // namespace q::db
namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

// The address fields of the property, as stored (numbers right-aligned in 10 characters).
struct RegisterAddress {
    QString unit, number, street, suburb;
};
RegisterAddress registerAddressOf(db::Database& db, qint64 propertyId);

// "3/12 Smith Street Wembley": the window's caption, in proper case.
QString captionAddress(const RegisterAddress& a);
// "3/12 SMITH STREET, WEMBLEY": what a new event stores in ADDRESS, not re-cased.
QString eventAddress(const RegisterAddress& a);
// "3/12 SMITH STREET WEMBLEY": the printed report's address line, in upper case.
QString reportAddress(const RegisterAddress& a);

// The kind a new event starts as.
inline const QString NewEventType = QStringLiteral("Home open");

// Cut1Click and Query1AfterInsert: a new event of the property on the register's cursor, stored at once with its
// ID, ADDRESS and TYPE "Home open" and left in edit for the person to fill in its date, representative, clients
// and comments.
void addEvent(db::DataSet& events, qint64 propertyId, const QString& address);

// The chart's weeks over a period: N = the period's days divided by 7, rounded half to even, plus 1, each of 7
// days from the start, so that consecutive weeks neither overlap nor leave a gap.
struct Week {
    QDate first, last; // both included
};
QList<Week> chartWeeks(const QDate& from, const QDate& to);

// One bar series of the chart: an activity kind with the clients of its events in each week.
struct ActivitySeries {
    QString title; // the kind in proper case
    QList<qint64> clients; // one sum per week
};
// For each kind, in the list's order, the clients of the property's events of that kind in the period, week by
// week; a kind without events in the period has no series.
QList<ActivitySeries> activitySeries(
    db::Database& db, qint64 propertyId, const QStringList& kinds, const QDate& from, const QDate& to);
// The colour of the k-th series added (from 0).
QColor seriesColour(int k);

// "My report": the five activity columns that follow the report record's own.
QStringList activityColumns();
// The report data of the property's events in their stored order: each line the property's report record and
// the event's date, kind, clients (0 when none), representative and comments, on one line.
documents::DataFile activityReportData(
    db::Database& db, const documents::MergeSettings& settings, const documents::MergeSubject& subject);

// The printed register ("Activity Report For"), the events by date.
report::Report InspectionReport(
    db::Database& db, qint64 propertyId, const QString& addressLine, const QDate& printedOn);

// Tproperties.HomeOpen: the register of the current property, modal over the main window's central area; with no
// current property (no list shown, or an empty one) the user is told to select one first.
void HomeOpen(mainwindow::MainContext& c);

} // namespace q::contacts_diary
