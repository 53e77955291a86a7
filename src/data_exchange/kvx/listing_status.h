#pragma once
// What a KVX record's status does to a known property: a current, expired, withdrawn or auction listing moves the
// listing dates and prices (a price change, or a relisting after 90 days without one or after a sale), a sale
// becomes the current one and pushes the older sale into the history, the listing-expiry reminders go into the
// diary, and a relisting by the agency itself restarts the property's "LISTING" plan.
//
// Each function works through bound statements on the shared tables inside the caller's record transaction; a
// date of the record that cannot be read throws, and the record is dropped whole. What a record leaves for the
// run (its new-listing line, the scheduled update's log lines, the alarm bell) is collected in `KvxEvents`, which
// the caller keeps only when the record was written.
#include "data_exchange/feeds/feed_reading.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace q::db {
class Database;
}

namespace q::data_exchange::kvx {

struct KvxContext {
    QDateTime now;
    int currentBranch = 0;
    bool autoUpdate = false; // `AutoUpdateRunning`: the events are also logged for the scheduled update
};

struct KvxEvents {
    bool newListing = false; // the record's line goes to "QORVAnewData.csv"
    QStringList autoUpdateLines; // for "AutoUpdate.csv"
    bool alarmBell = false; // a listing-expiry reminder with a future date was written
    bool relisted = false; // the "LISTING" plan was restarted
};

// A date field of the record, read day first; invalid when it is empty; throws q::Error when it is no date.
QDate recordDate(const FeedRecord& record, int slot);

// `ApplyListingStatus`: the listing codes "CR", "EC", "CANC", "EX", "WD" and "AUCTION" on the status date D.
void ApplyListingStatus(db::Database& db, const FeedRecord& record, qint64 propertyId, const QDate& D,
    const KvxContext& context, KvxEvents& events);
// `ApplySale`: the code "SOLD" with the record's sale date D.
void ApplySale(db::Database& db, const FeedRecord& record, qint64 propertyId, const QDate& D, const KvxContext& context,
    KvxEvents& events);

// `AssignAgency` of the KVX feed: the listing agency and salesperson, the selling side of a sold listing, then the
// listing-expiry reminders.
void assignKvxAgency(db::Database& db, const FeedRecord& record, qint64 propertyId, const KvxContext& context,
    KvxEvents& events, bool withExpiryTasks = true);

// The listing-expiry reminders of a future expiry date (slot 81): "LISTING EXPIRE", a phone task on the day and a
// visit task two weeks before, both re-dated when they exist.
void listingExpiryTasks(
    db::Database& db, const FeedRecord& record, qint64 propertyId, const KvxContext& context, KvxEvents& events);

// `StartListingPlan`: the property's contact record (added when missing) and, when the agency listed it itself, its
// owner is named and D lies within the last 30 days, the "LISTING" plan restarted from D.
void StartListingPlan(
    db::Database& db, qint64 propertyId, const QDate& D, const KvxContext& context, KvxEvents& events);

} // namespace q::data_exchange::kvx
