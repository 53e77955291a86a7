#pragma once
// What a printed report of the Print menu is made from: the properties it covers and the few values of the run it
// prints. A report is a function of this and of the database, laid out before anything is shown, so that tests
// read its pages without a window.
#include "platform/base/value.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// The own agency's settings row (`agentid` row 0) as the reports print it: AGENT in every title, the disclaimers
// of the fact sheets and the logos (stored pictures).
struct AgencyHeading {
    QHash<QString, Value> fields; // by upper-case name; pictures left out
    QImage LOGO, LOGO3, LOGO4; // report header, report footer, buyer sheet logo; null when none is stored

    QString text(const QString& field) const { return fields.value(field.toUpper()).toText(); }
};
AgencyHeading readAgencyHeading(db::Database& db);

struct ReportInput {
    db::Database* db = nullptr;
    // The properties the report covers, in list order: the tag set while it has rows, else the current list.
    QList<qint64> keys;
    QDate today;
    QString NetDrive;
    QString ImagesDir;
    int CurrentBranch = 0;
    AgencyHeading agency;
    // The market report: with the days on the market or without them.
    bool ShowDaysOnMarket = false;
};

// The input of a report over what the main window shows now: the tag set when it has rows of properties (or the
// properties of tagged people), else the current list; today from the program's clock.
ReportInput reportInput(mainwindow::MainContext& c);
// The same over the given properties (a fact sheet's one).
ReportInput reportInput(mainwindow::MainContext& c, const QList<qint64>& keys);

} // namespace q::documents
