#pragma once
// A data service of the data root's "services.ini" pointed at an address (a web server on loopback), with the
// short timeout of the tests.
#include "data_exchange/feeds/feed_service.h"
#include "foundation/dataroot.h"
#include "platform/base/inifile.h"

#include <QString>

namespace q::test {

inline void useService(const foundation::DataRoot& root, const char* key, const QString& address)
{
    IniFile ini = IniFile::load(root.servicesFile());
    ini.setValue(QStringLiteral("data services"), QString::fromLatin1(key), address);
    ini.save(root.servicesFile());
    data_exchange::feedHttpSettings().timeout = std::chrono::milliseconds(3000);
}

} // namespace q::test
