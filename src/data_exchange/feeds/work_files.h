#pragma once
// The work files a download writes into the data root ("QORVA.txt", "QORVA1.txt", "idnumbers.txt"): for whoever
// looks, never read back, since every download reads its answer from memory.
#include <QByteArray>
#include <QString>

namespace q::foundation {
class DataRoot;
}

namespace q::data_exchange {

// The file of the data root, found in any letter case.
QString workFile(const foundation::DataRoot& root, const char* name);
// Replaces the file by rename; false when it could not be written, which costs the download nothing.
bool writeWorkFile(const QString& path, const QByteArray& bytes);

} // namespace q::data_exchange
