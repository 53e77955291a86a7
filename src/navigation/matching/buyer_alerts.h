#pragma once
// Buyer alerts: every buyer who asked for alerts (ALERTS, an e-mail address and a budget) is matched against the
// current listings, and each buyer with a fitting listing is e-mailed "Buyer alerts.pub" of those listings, with
// "Buyer report with agency details.pub" filed in the buyer's correspondence folder. Each representative is then
// told, by e-mail and SMS, which of their buyers were alerted.
//
// The run asks nothing and shows no window that waits, so that the scheduled update can start it: it walks a
// snapshot of the buyers with statements of its own (the window's data sets stay as they are), shows its progress
// on the status strip, carries on past a buyer or a representative that could not be reached, and reports at the
// end what it did and what failed.
#include "mainwindow/main_context.h"
#include "navigation/matching/matches.h"
#include "platform/base/money.h"
#include "platform/base/value.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace q::db {
class Database;
}

namespace q::navigation {

// The price window of an alert: BUDGETLOW to BUDGET; with only BUDGET, 5 % below it up to it; with only
// BUDGETLOW, from it up to 15 % above it. None without either.
struct PriceWindow {
    q::Money low;
    q::Money high;
    bool operator==(const PriceWindow&) const = default;
};
std::optional<PriceWindow> alertPriceWindow(const Value& budgetLow, const Value& budget);

// A buyer who asked for alerts (ALERTS, an e-mail address and a budget), with the salutation of the buyer's
// mailing address and the current listings that fit the buyer's needs within the alert's price window.
struct AlertCandidate {
    BuyerRecord buyer;
    QString dear;
    QList<qint64> listings; // in street order; empty when nothing fits
};
// Every such buyer in the buyer table's order: one statement reads the buyers with their people, one per buyer
// reads the listings, and `step` hears of each buyer matched (done of count). Nothing is written.
QList<AlertCandidate> alertCandidates(
    db::Database& db, bool newOnly, const QDate& today, const std::function<void(int done, int count)>& step = {});

struct BuyerAlertReport {
    int alerts = 0; // buyers sent an alert
    QStringList failedAlerts; // "Ann Smith: why"
    QStringList failedNotices; // the representatives who could not be told, and why
    // Why the run could not start, or why the sending stopped before the last buyer (the mail server, or a
    // publication that cannot be laid out) and how many alerts were not sent.
    QString stopped;
};

// The closing message: "Buyer alerts have been completed. No alerts were generated", "... 1 alert was
// generated", "... 3 alerts were generated", followed by what failed.
QString alertSummary(const BuyerAlertReport& report);

// The run itself, without any message; newOnly keeps the listings listed or reduced today that have a picture
// (the scheduled update), else every current listing counts. Files in the program folder: one "REPID.txt" per
// representative with the names alerted for them, "RepId-Buyer Alerts.txt" with the representatives told, and
// "report.dat" (with its companions) of the last buyer alerted. Whatever fails goes into the report: the run
// never ends with a box that waits for a person.
BuyerAlertReport runBuyerAlerts(mainwindow::MainContext& c, bool newOnly);

// Tproperties.CreateBuyerAlerts: the run, then its closing message in an information box.
void CreateBuyerAlerts(mainwindow::MainContext& c, bool newOnly);

} // namespace q::navigation
