#pragma once
// The valuer-general sales download of QORVA's members' data service, without a screen: the settled sales of each
// suburb for a period that ends with the current month, one suburb after the other, every sale of the suburb
// merged into the agency's records (vgo_merge.h says what a sale changes), each record whole or not at all.
//
// A request that fails (an error status, a cut-off transfer, a timeout) changes nothing and is named in the run;
// the run goes on with the next suburb. The answer is read from memory; the work files "QORVA.txt" (the answer)
// and "QORVA1.txt" (its clean copy) are still written to the data root for whoever looks. "QORVAvgo.csv" lists
// every sale of a requested suburb, "QORVAnewvgo.csv" those that created a property or changed a sale or an owner.
#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/report_file.h"
#include "data_exchange/qorva/vgo_merge.h"
#include "foundation/dataroot.h"

#include <QDate>
#include <QDateTime>

namespace q::db {
class Database;
}

namespace q::data_exchange {

class FeedRecord;

// The sale of one record of the download (its 66 slots), prepared: the type letter as its word, the street with
// its type, the volume apart from the folio, the allotment apart from the plan, the date without its time, the
// price without commas, the unit before the number.
VgoSale prepareVgoRecord(const FeedRecord& record);

// The report line of a sale: unit, number, street, suburb, type word, sale date, sale price, the two owner names.
QStringList vgoReportLine(const VgoSale& sale, const QString& unit, const QString& number);

struct VgoDownloadSettings {
    QDate startDate; // the period's first month; it ends with the month of `now`
    bool replaceAddresses = false; // "Replace street addresses"
    int currentBranch = 0;
    QDateTime now;
};

class VgoDownload {
public:
    VgoDownload(db::Database& db, const foundation::DataRoot& root, VgoDownloadSettings settings);

    // The window's opening: the work files and both report files, made empty.
    void start();
    // One suburb as typed: it joins the agency's suburbs, its sales are requested and those of the suburb merged.
    // False when the request failed (noted in the run) or the name is empty; a data service without an address
    // throws q::Error, naming the setting.
    bool loadSuburb(const QString& suburb, FeedRun& run, const FeedProgress& progress);
    // An answer for a suburb, merged as loadSuburb() merges a successful one.
    void mergeAnswer(const QByteArray& answer, const QString& suburb, FeedRun& run, const FeedProgress& progress);
    // Writes out the report files.
    void finish();

    // The request of one suburb, with the account's values percent-encoded.
    net::RequestUrl request(const QString& suburb) const;

private:
    db::Database& db_;
    const foundation::DataRoot root_; // a copy: the caller's may be a temporary
    VgoDownloadSettings settings_;
    FeedFetcher fetcher_;
    ServiceAccount account_;
    ReportFile all_, changed_;
};

} // namespace q::data_exchange
