#pragma once
// The whole-suburb ownership download of QORVA's members' data service, without a screen: for each suburb its
// request, the answer read from memory, and every record of that suburb merged into the agency's records, each
// record whole or not at all (ownership_merge.h says what a record changes).
//
// A request that fails (an error status, a cut-off transfer, a timeout) changes nothing and is named in the run;
// the run goes on with the next suburb. The work files "QORVA.txt" (the answer) and "QORVA1.txt" (its clean copy)
// are still written to the data root for whoever looks, but the records are read from memory, so two workstations
// downloading at once never read each other's files. "QORVAlandGate.csv" lists the records of the run.
#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/report_file.h"
#include "foundation/dataroot.h"

#include <QDateTime>

namespace q::db {
class Database;
}

namespace q::data_exchange {

struct OwnershipSettings {
    bool replaceAddresses = false; // "Replace street addresses"
    int currentBranch = 0;
};

class OwnershipDownload {
public:
    OwnershipDownload(db::Database& db, const foundation::DataRoot& root, OwnershipSettings settings);

    // The window's opening: the work files and the report file, made empty.
    void start();
    // One suburb as typed: the suburb joins the agency's pick list, its register is requested and its records
    // merged. The suburb list's names are trimmed, so " Scarborough" asks for "Scarborough". False when the
    // request failed (named in the run); the service without an address is an error (q::Error) that ends the run.
    bool loadSuburb(const QString& suburb, FeedRun& run, const FeedProgress& progress);
    // The answer for a suburb, merged as loadSuburb() merges a successful answer.
    void mergeAnswer(const QByteArray& answer, const QString& suburb, FeedRun& run, const FeedProgress& progress);
    // Writes out the report file.
    void finish();

    // The request of one suburb, with the account's values percent-encoded.
    net::RequestUrl request(const QString& suburb) const;

private:
    db::Database& db_;
    foundation::DataRoot root_;
    OwnershipSettings settings_;
    FeedFetcher fetcher_;
    ServiceAccount account_;
    ReportFile report_;
};

} // namespace q::data_exchange
