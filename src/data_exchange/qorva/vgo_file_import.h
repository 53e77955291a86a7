#pragma once
// The import of a valuer-general sales file that the user already has: QORVA's comma-separated export, merged as
// the sales download merges its sales (vgo_merge.h), without a suburb filter.
//
// The picked file is read into memory and copied to "export_<external id>.txt" in the data root; picking that copy
// itself reads it in place. The export's heading and summary lines and its empty lines are dropped, and of the
// lines of one title that follow each other only the latest sale stays. The work files "QORVA1.txt" (the lines
// kept), "QORVAvgo.txt" (the same lines with an empty line after each, for the user) and "Temovgo.txt" (one line
// per title, the lines merged) are written for whoever looks; the records are merged from memory.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/qorva/vgo_merge.h"
#include "foundation/dataroot.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

namespace q::db {
class Database;
}

namespace q::data_exchange {

// The export's lines without its heading ("STREET_NAME,"), its summary lines (" SAVED", " ROWS)") and its empty
// lines.
QStringList exportLines(const QString& contents);

// Of neighbouring records of one title (field 12, volume and folio) the one with the latest sale date (field 24);
// on equal dates the first. A record without a title is never merged with its neighbours, and a date that cannot
// be read is older than any that can.
QList<FeedRecord> latestSalePerTitle(const QList<FeedRecord>& records);

// The sale of one record of the export (its fields numbered from 1), prepared as the download prepares its slots;
// the dates' month names become numbers ("15-JAN-2008" is "15-01-2008").
VgoSale prepareExportRecord(const FeedRecord& record);

struct VgoFileSettings {
    bool replaceAddresses = false; // "Replace street addresses"
    int currentBranch = 0;
    QDateTime now;
};

class VgoFileImport {
public:
    VgoFileImport(db::Database& db, const foundation::DataRoot& root, VgoFileSettings settings);

    // The window's opening: the work files, made empty.
    void start();
    // The path of the copy: "export_" and the agency's external id (as one safe file name) in the data root.
    QString copyPath() const { return copyPath_; }
    // Reads the picked file and keeps its copy; false, with nothing imported, when it cannot be read or copied.
    bool importFile(const QString& path, FeedRun& run, const FeedProgress& progress);
    // The export's contents, merged as importFile() merges them.
    void mergeExport(const QByteArray& contents, FeedRun& run, const FeedProgress& progress);

private:
    db::Database& db_;
    const foundation::DataRoot root_; // a copy: the caller's may be a temporary
    VgoFileSettings settings_;
    QString copyPath_;
};

} // namespace q::data_exchange
