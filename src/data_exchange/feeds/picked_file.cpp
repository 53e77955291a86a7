#include "data_exchange/feeds/picked_file.h"

#include "foundation/dataroot.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace q::data_exchange {

QString exportCopyPath(db::Database& db, const foundation::DataRoot& root)
{
    const QString externalId
        = db.scalar(QStringLiteral("SELECT EXTERNALID FROM %1 WHERE AGENTID = 0 ORDER BY rowid LIMIT 1")
                        .arg(db.qualified("agentid")))
              .toText();
    const QString id = externalId.isEmpty() ? QString() : safeComponent(externalId);
    return root.path(QStringLiteral("export_") + id + QStringLiteral(".txt"));
}

std::optional<QByteArray> readPickedFile(const QString& path, const QString& copy)
{
    QFile picked(path);
    if (!picked.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contents = picked.readAll();
    if (picked.error() != QFileDevice::NoError)
        return std::nullopt;
    picked.close();
    if (QFileInfo(path).canonicalFilePath() != QFileInfo(copy).canonicalFilePath()) {
        try {
            writeFileAtomically(copy, contents);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return contents;
}

} // namespace q::data_exchange
