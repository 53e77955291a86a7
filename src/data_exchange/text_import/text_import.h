#pragma once
// The text import: a delimited text file (comma- or tab-separated) brought into the agency's properties and
// people, one line at a time. The wizard (text_import_wizard.h) collects what is below and hands it to
// ReadRawData(), which reads the file, prepares each line, matches or adds its property and transfers the line's
// values, each line whole or not at all.
#include "data_exchange/feeds/feed_run.h"

#include <QChar>
#include <QString>

#include <array>

namespace q::foundation {
struct Session;
}

namespace q::data_exchange {

// The import fields 0 to 150: 0 to 106 carry data, 107 to 150 are kept by a profile and read by nothing.
inline constexpr int ImportFieldCount = 151;
inline constexpr int ImportDataFieldCount = 107;
// The text columns 0 to 399 of a line; column 400 is never filled, so a field fed by it reads as empty text.
inline constexpr int ImportColumnCount = 400;
// The mapping of a field that no column feeds.
inline constexpr int Unmapped = 999;

// For each import field the text column that feeds it, or Unmapped.
using ImportMapping = std::array<int, ImportFieldCount>;
ImportMapping unmappedFields();

// The positions of the wizard's date-format list (`ImportDateFormat`).
enum ImportDateFormat : int {
    DdMmYy = 0,
    DdMmYyyy = 1,
    MmDdYy = 2,
    MmDdYyyy = 3,
    YyMmDd = 4,
    YyyyMmDd = 5,
    RelistFormat = 6,
};

struct TextImportSettings {
    QString path; // `TemplatePath`
    QChar separator = u','; // "," or the tab character
    bool addRecords = false; // `ImportAddRecords`
    int dateFormat = DdMmYy; // `ImportDateFormat`
    ImportMapping mapping = unmappedFields();
};

// Runs the import (`TASCIIDataDlg.ReadRawData`). The run's tally says how many lines were imported, how many were
// skipped and why the first failed; a file that cannot be read is a failure of the run, never an empty success.
// The progress gets the number of data lines as its range and one step per line.
FeedRun ReadRawData(foundation::Session& session, const TextImportSettings& settings, const FeedProgress& progress);

} // namespace q::data_exchange
