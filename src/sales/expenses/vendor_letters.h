#pragma once
// The vendor statement letters of the expenses window's Mail menu: "merge.dat" in the short letter layout
// (contacts_diary/canvassing/short_merge_record.h: the property's references and address, the owner's mailing
// name, address and barcode, the own agency's name and phone), merged with a letter the user picks from the
// letters folder. The figures are not in the file: the letter's own fields bring them.
#include "documents/letters/word_run.h"
#include "documents/merge_files.h"

#include <QList>

namespace q::sales {

// Writes the data file (header and records, with its ".txt" copy and ".csv" twin) into the program folder and
// answers the run that merges it. "This vendor" (allProperties false) writes the one property's record, and its
// printed letter is filed and logged for that property and its owner. "All properties on list" writes a record
// for each property once, in list order, leaving out those whose property or owner's mailing address is marked
// no mail; nothing is filed or logged for them.
documents::WordRun vendorLetterRun(
    db::Database& db, const documents::MergeSettings& settings, const QList<qint64>& keys, bool allProperties);

} // namespace q::sales
