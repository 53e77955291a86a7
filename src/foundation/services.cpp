#include "foundation/services.h"

#include "platform/base/text.h"

#include <QFileInfo>

namespace q::foundation {

bool ServiceSettings::isSecretKey(const QString& key)
{
    const QString k = lowerAscii(key);
    return k.contains(u"password") || k.endsWith(u"key") || k.contains(u"secret");
}

ServiceSettings ServiceSettings::load(const DataRoot& root)
{
    ServiceSettings s;
    const QString path = root.servicesFile();
    s.ini_ = IniFile::load(path);
    if (!QFileInfo::exists(path))
        return s;
    s.key_ = AgencyKey::loadOrCreate(root.keyFile());
    bool sealedAny = false;
    // Walk every section's keys and seal what a person typed in plain.
    QString section;
    for (const QString& line : s.ini_.lines()) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            section = t.mid(1, t.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = t.indexOf(u'=');
        if (eq <= 0 || t.startsWith(u';') || t.startsWith(u'#'))
            continue;
        const QString key = t.left(eq).trimmed();
        const QString value = t.mid(eq + 1).trimmed();
        if (isSecretKey(key) && !value.isEmpty() && !isSealed(value)) {
            s.ini_.setValue(section, key, s.key_->seal(value));
            sealedAny = true;
        }
    }
    if (sealedAny)
        s.ini_.save(path);
    return s;
}

QString ServiceSettings::value(const QString& section, const QString& key) const
{
    return ini_.value(section, key, QString());
}

QString ServiceSettings::secret(const QString& section, const QString& key) const
{
    const QString v = value(section, key);
    if (v.isEmpty() || !key_)
        return isSealed(v) ? QString() : v;
    return key_->unseal(v);
}

QString ServiceSettings::missingMessage(const QString& section, const QString& key)
{
    return QStringLiteral("This service has no address yet. Fill in \"%1\" in the section [%2] of "
                          "config data\\services.ini.")
        .arg(key, section);
}

QString sealSecret(const DataRoot& root, const QString& secret)
{
    return secret.isEmpty() ? QString() : AgencyKey::loadOrCreate(root.keyFile()).seal(secret);
}

QString openSecret(const DataRoot& root, const QString& stored)
{
    if (stored.isEmpty() || !isSealed(stored))
        return stored;
    return AgencyKey::load(root.keyFile()).unseal(stored);
}

namespace {

struct Default {
    const char* section;
    const char* key;
    const char* value;
};

// What every data root's settings hold unless the agency changed them. A secret among them is sealed when it is
// written. A line the agency emptied stays empty: only a missing line is added again.
const Default defaults[] = {
    // The master password opens the login as the administrator; the agency may change it, or empty it to have none.
    {"login", "master password", "MAVUK"},
    // The SMS gateway: its programming interface and its web site (the addresses are the agency's to fill in),
    // the program's key with the gateway and its reseller identifier there.
    {"sms gateway", "interface address", ""},
    {"sms gateway", "web address", ""},
    {"sms gateway", "gateway key", "5c1e07d9-b38a46f2-0d7e9b14-a6c2f58e"},
    {"sms gateway", "reseller id", "7b3e91d4a0c6f285e1d9b47a3c08f6e2"},
    // The listing feed to the institute's site: its home page and file-transfer host (the agency's to fill in),
    // and the account the feed logs in with.
    {"listing feed", "home page", ""},
    {"listing feed", "ftp host", ""},
    {"listing feed", "ftp user", "wqimport"},
    {"listing feed", "ftp password", "plomb47"},
};

} // namespace

void writeDefaultServiceSettings(const DataRoot& root)
{
    const QString path = root.servicesFile();
    IniFile ini = IniFile::load(path);
    std::optional<AgencyKey> key;
    bool added = false;
    for (const Default& d : defaults) {
        const QString section = QString::fromLatin1(d.section);
        const QString name = QString::fromLatin1(d.key);
        if (ini.value(section, name))
            continue;
        QString value = QString::fromLatin1(d.value);
        if (ServiceSettings::isSecretKey(name) && !value.isEmpty()) {
            if (!key)
                key = AgencyKey::loadOrCreate(root.keyFile());
            value = key->seal(value);
        }
        ini.setValue(section, name, value);
        added = true;
    }
    if (added)
        ini.save(path);
}

} // namespace q::foundation
