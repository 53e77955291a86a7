#pragma once
// What one record of the listing and sales feed does to the agency's records: the record prepared, every value
// that must be a number read, and then merged into the property it names (by title, then by address, then by
// listing number) or into a new property when it has a street (or when the agency's "do tpm" switch says so).
//
// Its listing and sale dates move the property through its states: listed, price changed, re-listed after 90 days
// without activity, sold, listed again 30 days or more after the sale. A date that cannot be read leaves its date
// step out; "already recorded" for a sale needs a stored SALE. An appraised property that turns up listed leaves
// its appraisal plan: for the agency's own listing into "LISTING", for another agency's out of any plan, with a
// mail to the appraising salesperson.
//
// The merge runs inside the caller's record transaction. What a record leaves beside its rows (its new-records
// line, the scheduled update's lines, its appraisal mail) is handed back for the caller to keep once the record
// is written.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/record_fields.h"
#include "data_exchange/feeds/record_matching.h"
#include "data_exchange/qorva/listing_record.h"
#include "platform/base/money.h"
#include "platform/office/mail.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace q::db {
class Database;
}

namespace q::data_exchange {

// A record with everything read that the writes need: a record that gets this far has no value left that could
// fail.
struct PreparedListing {
    FeedRecord record; // field 4, 9, 11 and 26 as the record step rewrites them
    ListingAddress address;
    AddressSplit split; // as the matching leaves it
    VolumeFolio title;
    ListingFeatures features;
    QString listClass;
    QString year; // field 18 read
    QString land, landCreated, frontage, frontageCreated;
    QString priceLow, priceHigh;
    Money listPrice; // P: 0 when there is none
    Money salePrice;
    bool salePriceGiven = false; // field 26 holds an amount
    qint64 listNo = 0;
    QDate listed, sold; // invalid when the field is empty or no date
    QString progressText; // street number, street, suburb
    QString slot(int k) const { return record.slot(k); }
};

// The record step's reading of a record: prices (a range from the last of the two that holds one), dwelling word,
// street, class, year built, title, features, measures, listing number and dates. Throws q::Error for a value that
// is no number.
PreparedListing prepareListing(const FeedRecord& record, DateOrder order);

// What a record leaves beside its rows.
struct ListingLeftovers {
    QList<QStringList> newRecords; // the new-records lines
    QStringList autoUpdate; // the scheduled update's lines
    QList<office::MailMessage> mails; // the appraisal mails
};

class ListingMerge {
public:
    // `CurrentBranch` decides whose salespeople an appraisal mail may go to.
    ListingMerge(db::Database& db, ListingMode mode, int CurrentBranch);

    // Merges a prepared record; answers the property it merged into, or 0 for a listing without a street that
    // is left out. What the record leaves beside its rows goes into `left`.
    qint64 mergeRecord(PreparedListing& p, ListingLeftovers& left);

private:
    void TransferDATA(qint64 id, const PreparedListing& p);
    void ApplyListingDate(qint64 id, const QDate& L, const PreparedListing& p);
    void ApplySaleDate(qint64 id, const QDate& T, const PreparedListing& p);
    void newListing(qint64 id, const QDate& L, const PreparedListing& p);
    void AppraisalPlanChange(qint64 id, const QDate& L);
    qint64 createproperty(const PreparedListing& p);
    void writeFeatures(qint64 id, const PreparedListing& p, bool created);
    void autoUpdateLine(const QString& marker, const PreparedListing& p, bool withSale);
    void newRecordLine(const PreparedListing& p);

    db::Database& db_;
    ListingMode mode_;
    int CurrentBranch_;
    ListingLeftovers* left_ = nullptr; // the record in hand's
};

} // namespace q::data_exchange
