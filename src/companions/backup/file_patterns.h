#pragma once
// What a backup lists and what it keeps of each file: file patterns, DOS date-times and the archive attribute.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace q::backup {

// A file pattern: a folder and a mask ("x:\data\*.*", "/root/images/*.* /s"). Only a trailing " /s", in any case,
// asks for the subfolders too. Relative patterns are taken from the current folder.
struct FilePattern {
    QString folder; // as found on disk, in any letter case of the pattern
    QString mask; // "*" and "?" as wildcards, without regard to case; "*.*" also matches names without a dot
    bool subfolders = false;
};
FilePattern parseFilePattern(const QString& pattern);

// True when the name matches the mask.
bool matchesMask(const QString& name, const QString& mask);

// Adds the files of the pattern to the list, the files of each subfolder (deepest first along each branch) before
// those of the folder itself, names in order within a folder. A file already listed, or `skip`ped, is not added;
// with onlyArchived only files whose archive attribute is set.
void ExpandFileSpec(const QString& pattern, QStringList& list, QSet<QString>& listed,
    const std::function<bool(const QString& path)>& skip, bool onlyArchived);

// The packed DOS form of a local time: date in the high 16 bits, time (two-second steps) in the low. Times before
// 1980 become 1 January 1980, times after 2107 the last moment of 2107.
qint32 toDosDateTime(const QDateTime& local);
// An invalid date-time for a packed value that names no moment.
QDateTime fromDosDateTime(qint32 packed);
// A file's last-write time in DOS form; 0 when it has none.
qint32 fileDosDateTime(const QString& path);

// What the archive attribute compares: a file's size and last-write time (milliseconds since the epoch).
struct FileIdentity {
    qint64 size = -1; // -1: no such file
    qint64 modified = 0;
    bool valid() const { return size >= 0; }
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity fileIdentity(const QString& path);

// The archive attribute (DOS 32): set while a file has changed since its last backup. It is kept in an extended
// attribute that records the identity the file had when it was read into the archive, so any later change sets it
// again. Clearing it records that identity, and does nothing to a file that no longer has it: a file changed since
// it was read stays marked. On a file system without extended attributes every file counts as changed and
// clearing does nothing.
bool archiveAttribute(const QString& path);
void clearArchiveAttribute(const QString& path, const FileIdentity& asRead);

} // namespace q::backup
