#pragma once
// The file a person picks for an import (the valuer-general export, the phone directory): read whole into memory,
// with a copy kept in the data root as "export_<external id>.txt" for whoever looks.
#include <QByteArray>
#include <QString>

#include <optional>

namespace q::db {
class Database;
}
namespace q::foundation {
class DataRoot;
}

namespace q::data_exchange {

// "export_" and the agency's external id (as one safe file name) in the data root.
QString exportCopyPath(db::Database& db, const foundation::DataRoot& root);

// The picked file's contents, its copy written beside (by rename); nullopt when it cannot be read or the copy
// cannot be written. Picking the copy itself reads it where it is: the file dialog starts in the data root, where
// the copy of the last import lies.
std::optional<QByteArray> readPickedFile(const QString& path, const QString& copy);

} // namespace q::data_exchange
