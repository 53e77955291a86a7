#pragma once
// Reading a data file in memory by column name, as a template does: the first column of a name wins.
#include "documents/merge_files.h"

namespace q::test {

inline QString fieldOf(const documents::DataFile& file, const QString& column, int record = 0)
{
    const qsizetype at = file.table.columns.indexOf(column);
    return at < 0 ? QStringLiteral("<no column %1>").arg(column) : file.table.records.at(record).value(at);
}

} // namespace q::test
