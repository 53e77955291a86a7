#pragma once
// The KVX whole-suburb ownership download, without a screen: for each suburb the request that has the service
// prepare the suburb's file, the file fetched and read from memory, every record of that suburb merged into the
// agency's records, each record whole or not at all (ownership_merge.h says what a record changes), and then the
// suburb's photos (ownership_photos.h).
//
// A request or fetch that fails (an error status, a cut-off transfer, a timeout) changes nothing and is named in
// the run; the run goes on with the next suburb. The work files "QORVA.txt" (the file), "QORVA1.txt" (its clean
// copy) and "idnumbers.txt" (the properties with photos) are written to the data root for whoever looks; the
// records and their photos are paired in memory. "QORVAvgo.txt" lists the records of the run. A work or report
// file that cannot be written is a warning at the end of the run; the records are merged all the same.
#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/report_file.h"
#include "data_exchange/kvx/ownership_photos.h"

#include <functional>

namespace q::db {
class Database;
}
namespace q::foundation {
class DataRoot;
}

namespace q::data_exchange {

class KvxOwnershipDownload {
public:
    // `report` is "QORVAvgo.txt" as openFiles() made it, for the whole run of the window.
    KvxOwnershipDownload(db::Database& db, const foundation::DataRoot& root, int currentBranch, ReportFile& report);

    // The window's opening: the work files and the report file, made empty. One that cannot be made is a warning
    // (in `warnings`) of the run that follows, which goes on without it.
    static void openFiles(const foundation::DataRoot& root, ReportFile& report, QStringList& warnings);
    // One suburb as typed: the suburb joins the agency's pick list, its file is prepared, fetched and merged, and
    // its photos fetched by the agency's photo choice. False when a request failed (named in the run); the service
    // without an address is an error (q::Error) that ends the run.
    bool loadSuburb(const QString& suburb, FeedRun& run, const FeedProgress& progress);
    // The file of a suburb, merged as loadSuburb() merges a fetched one; answers the suburb's properties with
    // photos, in record order.
    QList<KvxPhotoProperty> mergeAnswer(
        const QByteArray& answer, const QString& suburb, FeedRun& run, const FeedProgress& progress);
    // Writes out the report file.
    void finish();

    // The request that has the service prepare the suburb's file `number`.csv, the account's values
    // percent-encoded; and the fetch of that file.
    net::RequestUrl prepareRequest(const QString& suburb, int number) const;
    net::RequestUrl fileRequest(int number) const;

    // Each record of the suburb asked for, prepared, for the window's record panel.
    std::function<void(const FeedRecord& record)> recordShown;
    // Each photo named, for the window's pictures.
    std::function<void(const QString& path, int n, qint64 bytes)> photoShown;

private:
    db::Database& db_;
    const foundation::DataRoot& root_;
    int currentBranch_;
    FeedFetcher fetcher_;
    ServiceAccount account_;
    ReportFile& report_;
};

} // namespace q::data_exchange
