#pragma once
// The KVX listing and sales download, without a screen: the service is asked to prepare the agency's listing file,
// the file is fetched from its export folder and read from memory, every record is matched and merged whole or not
// at all (record_transfer.h), the report files are written, and the photos of the merged listings are fetched
// (listing_photos.h).
//
// Both requests carry the account's values percent-encoded; a request that fails ends the run and is named in it.
// The work files "QORVA.txt" (the answer), "QORVA1.txt" (its clean copy) and "idnumbers.txt" (the properties with
// photos) are written for whoever looks; the records are read from memory, so two workstations downloading at once
// never read each other's files.
#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/report_file.h"
#include "data_exchange/kvx/listing_photos.h"

#include <QDateTime>

#include <functional>

namespace q::db {
class Database;
}
namespace q::foundation {
class DataRoot;
}

namespace q::data_exchange {
class FeedRecord;
}

namespace q::data_exchange::kvx {

struct ListingSettings {
    int currentBranch = 0;
};

// What the window shows while the run works; each part may be empty.
struct ListingView {
    std::function<void(const FeedRecord&)> record; // the record in hand
    std::function<void()> fetching; // a photo is being fetched
    std::function<void(const PhotoListing&, const QString& path, int n)> photo; // a photo registered
};

class KvxListingDownload {
public:
    KvxListingDownload(db::Database& db, const foundation::DataRoot& root, ListingSettings settings);

    // The window's opening: the work files made empty, the report files with their headings.
    void start();
    // `BtnLoadDataClick`'s work: the request, the download, the records, then the photos by the agency's choice.
    // False when a request failed (named in the run); the service without an address is an error (q::Error).
    bool load(FeedRun& run, const FeedProgress& progress, const ListingView& view = {});
    // The listing file, merged as load() merges a successful download; answers the listings with photos.
    QList<PhotoListing> mergeAnswer(
        const QByteArray& answer, FeedRun& run, const FeedProgress& progress, const ListingView& view = {});
    // Writes out the report files.
    void finish();

    // Whether a record of the run wrote a listing-expiry reminder with a future date (the main window's alarm bell).
    bool alarmBell() const { return alarmBell_; }

    // The request that asks the service to prepare file `fileNumber`, and the download of that file.
    net::RequestUrl prepareRequest(int fileNumber) const;
    net::RequestUrl exportRequest(int fileNumber) const;

private:
    db::Database& db_;
    const foundation::DataRoot& root_;
    ListingSettings settings_;
    FeedFetcher fetcher_;
    ServiceAccount account_;
    ReportFile data_;
    ReportFile newData_;
    bool alarmBell_ = false;
};

} // namespace q::data_exchange::kvx
