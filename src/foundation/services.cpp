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

void writeDefaultServiceSettings(const DataRoot& root)
{
    const QString path = root.servicesFile();
    IniFile ini = IniFile::load(path);
    // The master password opens the login as the administrator. The agency may change it here, or leave it empty
    // to have none; a missing line gets the agency's long-standing one back.
    if (ini.value(QStringLiteral("login"), QStringLiteral("master password")))
        return;
    const AgencyKey key = AgencyKey::loadOrCreate(root.keyFile());
    ini.setValue(QStringLiteral("login"), QStringLiteral("master password"), key.seal(QStringLiteral("MAVUK")));
    ini.save(path);
}

} // namespace q::foundation
