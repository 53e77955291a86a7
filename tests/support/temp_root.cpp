#include "support/temp_root.h"

#include "platform/base/paths.h"

namespace q::test {

TempRoot::TempRoot(bool create, bool schema)
{
    if (create)
        root().create();
    if (create && schema) {
        auto db = open();
        foundation::runSchemaCheck(*db);
    }
}

QString TempRoot::path(const QString& relative) const
{
    return relative.isEmpty() ? dir_.path() : joinPath(dir_.path(), relative);
}

std::unique_ptr<db::Database> TempRoot::open() const
{
    return foundation::openShared(root());
}

} // namespace q::test
