#include "platform/base/inifile.h"

#include "platform/base/text.h"
#include "platform/base/textfile.h"

#include <QFileInfo>

namespace q {

namespace {
bool isSectionLine(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool keyOf(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return true;
}
} // namespace

IniFile IniFile::load(const QString& path)
{
    IniFile ini;
    if (QFileInfo::exists(path))
        ini.lines_ = readTextLines(path);
    return ini;
}

qsizetype IniFile::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        QString name;
        if (isSectionLine(lines_[i], &name) && equalsNoCase(name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::findKey(qsizetype sectionLine, const QString& key) const
{
    for (qsizetype i = sectionLine + 1; i < lines_.size() && !isSectionLine(lines_[i]); ++i) {
        QString k;
        if (keyOf(lines_[i], &k, nullptr) && equalsNoCase(k, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return std::nullopt;
    const qsizetype k = findKey(s, key);
    if (k < 0)
        return std::nullopt;
    QString name, value;
    keyOf(lines_[k], &name, &value);
    return value;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    qsizetype s = findSection(section);
    if (s < 0) {
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty())
            lines_.append(QString());
        lines_.append(u'[' + section + u']');
        s = lines_.size() - 1;
    }
    const QString line = key + QStringLiteral(" = ") + value;
    const qsizetype k = findKey(s, key);
    if (k >= 0) {
        lines_[k] = line;
        return;
    }
    qsizetype end = s + 1;
    while (end < lines_.size() && !isSectionLine(lines_[end]))
        ++end;
    // New keys go after the section's last setting, before any blank lines that separate it from the next.
    while (end > s + 1 && lines_[end - 1].trimmed().isEmpty())
        --end;
    lines_.insert(end, line);
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const qsizetype s = findSection(section);
    if (s < 0)
        return out;
    for (qsizetype i = s + 1; i < lines_.size() && !isSectionLine(lines_[i]); ++i) {
        QString k;
        if (keyOf(lines_[i], &k, nullptr))
            out.append(k);
    }
    return out;
}

void IniFile::save(const QString& path) const
{
    writeTextLines(path, lines_);
}

} // namespace q
