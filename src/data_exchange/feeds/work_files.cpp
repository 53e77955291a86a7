#include "data_exchange/feeds/work_files.h"

#include "foundation/dataroot.h"
#include "platform/base/paths.h"

#include <exception>

namespace q::data_exchange {

QString workFile(const foundation::DataRoot& root, const char* name)
{
    return resolvePath(joinPath(root.root(), QString::fromLatin1(name)));
}

bool writeWorkFile(const QString& path, const QByteArray& bytes)
{
    try {
        writeFileAtomically(path, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace q::data_exchange
