#pragma once
// The listing and sales download, without a screen: for each suburb the request to the institute's data service,
// the merge of every record of the answer into the agency's properties (listing_merge.h says what a record
// changes), the report lines, and the photos of the listings merged.
//
// Every value of a record that must be a number is read before anything is written, and each record is written
// whole or not at all: a record that fails is counted and the run goes on with the next. Only a successful answer
// is read; a failed request is named at the end and changes nothing.
#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/report_file.h"
#include "data_exchange/qorva/listing_merge.h"
#include "data_exchange/qorva/listing_photos.h"
#include "data_exchange/qorva/listing_record.h"
#include "foundation/dataroot.h"
#include "platform/office/mail.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace q::db {
class Database;
}

namespace q::data_exchange {

class FeedFetcher;
class FeedRecord;

// The files of the download in the data root.
struct ListingFiles {
    QString raw; // "QORVA.txt": the last answer as it came
    QString clean; // "QORVA1.txt": its clean copy
    QString report; // "QORVAdata.csv" or "QORVAsalesdata.csv"
    QString newRecords; // "QORVAnewData.csv" or "QORVAsalesnewData.csv"
    QString idNumbers; // "idnumbers.txt": one line per record walked, the property it merged into or empty
};
ListingFiles listingFiles(const QString& dataRoot, ListingMode mode);

// The report files' heading ("list price" in lower case in the sales report).
QString listingReportHeading(ListingMode mode, bool newRecords = false);

class ListingDownload {
public:
    // `CurrentBranch` decides whose salespeople an appraisal mail may go to.
    ListingDownload(db::Database& db, const foundation::DataRoot& root, ListingMode mode, int CurrentBranch);

    // The work and report files begun anew, with their headings. Throws q::Error naming a file that cannot be made.
    void startFiles();
    // Every suburb of the list in turn; a suburb the data service does not know is named and passed over. The
    // sales ask from `start`.
    void load(FeedFetcher& fetcher, const QStringList& suburbs, const QDate& start, FeedRun& run,
        const FeedProgress& progress, const PhotoView& photoView = {});
    // `processMLSdata`: one suburb's answer merged (and written to the work files). Answers the listings whose
    // photos to fetch.
    QList<PhotoListing> processMLSdata(
        const QByteArray& answer, const QString& suburb, FeedRun& run, const FeedProgress& progress);
    void finishFiles();

    const ListingFiles& files() const { return files_; }

private:
    // The lines and mail of the record just written go where they belong; a file that cannot take them is a
    // warning of the run.
    void keep(const ListingLeftovers& left, FeedRun& run);
    // A work copy written; one that cannot be is a warning of the run, which goes on from memory.
    static void writeWorkCopy(FeedRun& run, const std::function<void()>& write);

    db::Database& db_;
    foundation::DataRoot root_; // a copy: callers hand in temporaries
    ListingMode mode_;
    ListingFiles files_;
    ReportFile report_;
    ReportFile newRecords_;
    // The appraisal mails of the records merged, sent once the records are written: no lock is held while the
    // mail server answers.
    QList<office::MailMessage> mails_;
    ListingMerge merge_;
};

} // namespace q::data_exchange
