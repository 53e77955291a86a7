#pragma once
// The 19-column letter file of telephone canvassing (and of the expense window's statement letters): "merge.dat"
// with the property's references and address, the owner's mailing name, address and barcode, and the own
// agency's name and phone. Tab-separated, one record a line, no quoting.
#include "documents/merge_files.h"

namespace q::contacts_diary {

class ShortMergeRecord {
public:
    ShortMergeRecord(db::Database& db, documents::MergeSettings settings);

    static QStringList columns();
    // Phone_merge_header: checks the address engine (BarcodesEnabled), then starts the file with its column line.
    documents::DataFile header();
    // Phone_merge_file: the record of a property, its owner (the property's NAMEID) and the owner's mailing
    // address. Each value is on one line: a tab or a line end in a stored value would split the record.
    void append(documents::DataFile& file, qint64 propertyId);

    bool BarcodesEnabled() const { return barcodes_; }

private:
    db::Database& db_;
    documents::MergeSettings settings_;
    bool barcodes_ = false;
    QString agent_, agentPhone_; // the own agency's settings row, read once
};

} // namespace q::contacts_diary
