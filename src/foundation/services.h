#pragma once
// Service settings: config data/services.ini holds what no table does (the address of each outside service, the
// mail server, and the master password, FTP account, gateway key and reseller id). Secrets in it are sealed with
// the agency key; one typed in plain is sealed when the settings are next read.
#include "foundation/dataroot.h"
#include "platform/base/inifile.h"
#include "platform/base/secrets.h"

#include <optional>

namespace q::foundation {

class ServiceSettings {
public:
    // Reads the file of the data root, sealing any plain secret in it (and saving it so) on the way.
    static ServiceSettings load(const DataRoot& root);

    // A setting; empty when it is not set.
    QString value(const QString& section, const QString& key) const;
    // A secret setting, opened; empty when it is not set.
    QString secret(const QString& section, const QString& key) const;
    // Tells which setting to fill when a service has no address.
    static QString missingMessage(const QString& section, const QString& key);

    // The master password that opens the login as the administrator; empty when none is set.
    QString masterPassword() const { return secret(QStringLiteral("login"), QStringLiteral("master password")); }

    // The keys whose values are secrets.
    static bool isSecretKey(const QString& key);

private:
    IniFile ini_;
    std::optional<AgencyKey> key_;
};

// A service password as the tables store it: sealed with the agency key, so every workstation of the agency
// can open it and nobody else. An empty one stays empty.
QString sealSecret(const DataRoot& root, const QString& secret);
// The password of a stored value; a value typed in plain (before sealing) is taken as it is.
QString openSecret(const DataRoot& root, const QString& stored);

// The file of the settings every data root starts with, shipped in the program folder.
QString shippedServiceDefaults(const QString& programDir);
// The settings a data root must have, taken from the shipped file and added to its settings file where missing,
// each secret sealed; nothing there is overwritten. A missing shipped file adds nothing.
void writeDefaultServiceSettings(const DataRoot& root, const QString& defaultsFile);

} // namespace q::foundation
