#pragma once
// A settings file of sections and "key=value" lines, Windows-1252 with CR LF. Section and key names compare
// without regard to case; the order of lines and comments is kept when the file is written back.
#include <QString>
#include <QStringList>

#include <optional>

namespace q {

class IniFile {
public:
    // The file's settings, or none when it does not exist.
    static IniFile load(const QString& path);

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    QStringList keys(const QString& section) const;

    void save(const QString& path) const;
    QStringList lines() const { return lines_; }

private:
    qsizetype findSection(const QString& section) const;
    qsizetype findKey(qsizetype sectionLine, const QString& key) const;

    QStringList lines_;
};

} // namespace q
