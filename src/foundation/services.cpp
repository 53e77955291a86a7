#include "foundation/services.h"

#include "platform/base/paths.h"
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

QString shippedServiceDefaults(const QString& programDir)
{
    return resolvePath(joinPath(programDir, QStringLiteral("resources/services.ini")));
}

void writeDefaultServiceSettings(const DataRoot& root, const QString& defaultsFile)
{
    const QString path = root.servicesFile();
    IniFile ini = IniFile::load(path);
    const IniFile defaults = IniFile::load(defaultsFile);
    std::optional<AgencyKey> key;
    bool added = false;
    QString section;
    for (const QString& line : defaults.lines()) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            section = t.mid(1, t.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = t.indexOf(u'=');
        if (eq <= 0 || t.startsWith(u';') || t.startsWith(u'#') || section.isEmpty())
            continue;
        const QString name = t.left(eq).trimmed();
        if (ini.value(section, name))
            continue;
        QString value = t.mid(eq + 1).trimmed();
        if (ServiceSettings::isSecretKey(name) && !value.isEmpty() && !isSealed(value)) {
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
