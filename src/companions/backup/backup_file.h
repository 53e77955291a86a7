#pragma once
// TBackupFile: writes a set of files into one BCK archive and restores files from it. No widgets: the owner
// shows progress and messages through the events, and the two boxes that have no event go through the prompts.
//
// The archive, all integers 32-bit signed little-endian, texts single bytes (Windows-1252) after their length:
//
//   header     title length, title, total size (low 32 bits), file count (the identity list not counted)
//   entry      name length (> 0), name, DOS date-time (date high, time low), one segment
//   segment    "EC2\0", blocks, 0
//   block      K > 0: K bytes of one zlib stream that inflates to at most 16384 bytes;
//              K < 0: -K bytes as they are (at most 16384)
//   volume end after a segment's 0, while the file goes on: the entry "NEXT:DISK" + 3 digits without a date; the
//              next volume (the name with the extension ".002", ".003" ...) goes on with that file's next segment
//   end        a name length of 0
//
// Entry names are the files' full paths in their true letter case; a name written in lower case by an older
// program is found again in any case on restore.
//
// Every archive and every restored file is written beside its final name and renamed once whole, so a run that
// fails or is stopped leaves the previous archive, or the file being restored, as it was. The volumes of an
// archive all stay beside their names until the last is written, and are then renamed together.
#include "companions/backup/file_patterns.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;

namespace q::backup {

enum TBackupMode { bmAll, bmIncremental };
enum TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };

using TPercentage = quint8;

// The archive name that means the attached streams instead of a file.
inline const QString StreamArchive = QStringLiteral(":STREAM");
inline const QString FileListEntry = QStringLiteral("FILE:LIST");
inline const QString NextDiskEntry = QStringLiteral("NEXT:DISK");

// The fixed sizes of the format: the largest block, and the room a volume keeps for its end.
constexpr int BlockSize = 16384;
constexpr int VolumeMargin = BlockSize + 100;

// The error codes and their texts.
QString errorText(int code);

// The name of volume n of an archive: the archive name itself for 1, else its extension replaced by the last
// three digits of n ("x.bck", "x.002", ...).
QString volumeName(const QString& archive, int volume);
// The last three digits of a volume's number ("002"), as volume names and the next-disk entry carry them.
QString volumeDigits(int volume);
// The archive's name with its extension replaced by a volume's digits ("day.bck" and "002": "day.002").
QString withExtension(const QString& archive, const QString& digits);

// Which files Restore writes, given whether the target exists and both date-times (packed DOS form).
bool restoreDecision(TRestoreMode mode, bool targetExists, qint32 targetDate, qint32 storedDate);

class TBackupFile {
public:
    TBackupFile();
    ~TBackupFile();
    TBackupFile(const TBackupFile&) = delete;
    TBackupFile& operator=(const TBackupFile&) = delete;

    // Published properties.
    QString Version() const { return QStringLiteral("5.00"); }
    void setVersion(const QString&) { }
    QString BackupTitle;
    TBackupMode BackupMode() const { return backupMode_; }
    // bmIncremental also sets SetArchiveFlag; bmAll leaves it as it is.
    void setBackupMode(TBackupMode mode);
    TCompressionLevel CompressionLevel = clFastest;
    TRestoreMode RestoreMode = rmAll;
    qint32 MaxSize = 0; // bytes; 0: one file. Values from 1 to 16484 are refused: no block would fit a volume.
    bool SetArchiveFlag = false;
    bool RestoreFullPath = false;
    bool SaveFileID = false;

    std::function<void(const QString& Filename, TPercentage Percent, bool& Continue)> OnProgress;
    std::function<void(quint16 DiskID, bool& Continue)> OnNeedDisk;
    std::function<void(QString& Filename, qint32 FA, bool& DoRestore)> OnRestoreFile;
    std::function<void(QString& Filename, QIODevice& Stream)> OnFileRestored;
    std::function<void(int Error, const QString& ErrString)> OnError;

    // The archive for ":STREAM"; the component never owns them.
    QIODevice* ReadStream = nullptr;
    QIODevice* WriteStream = nullptr;

    // What a restore to the stored paths (an empty target folder) may write into: a stored path outside it is
    // refused. Empty: every stored path is refused, for nothing would keep it out of the rest of the disk.
    QString OriginalRoot;
    // Files that Backup reads from another file (a snapshot of a database taken while it was locked): the
    // listed path stays the entry's name and gives its date. The copy carries its original's size and last-write
    // time, which the archive attribute then records.
    QHash<QString, QString> ReadFrom;
    // Files that the file patterns find but that Backup leaves out (the databases' journals, say).
    std::function<bool(const QString& path)> Exclude;
    // Called after every block, so that the window paints and takes a click on Cancel.
    std::function<void()> ProcessMessages;
    // Restore: called with each restored file once it stands whole under its own name, so that what belonged to
    // the file it replaced (a database's journal) is removed only then.
    std::function<void(const QString& path)> OnFilePlaced;

    bool Backup(const QStringList& filePatterns, const QString& archiveName);
    bool Restore(const QString& archiveName, const QString& targetFolder);
    int CompressionRate() const;
    bool Busy() const { return busy_; }
    void Abort() { ContinueFlag = false; }

    // Run state, read by the owner after a run.
    bool ContinueFlag = false;
    int ErrorCode = 0;
    qint64 TotalBytes = 0; // the header keeps the low 32 bits
    qint64 BytesRead = 0;
    qint64 BytesWritten = 0;
    qint32 FilesDone = 0;
    qint32 FileCount = 0;
    QString CurrentFile;
    // Restore: the targets that a second entry of the archive also named. The first stays; the others were
    // skipped.
    QStringList Clashes;
    // Restore: the entries refused because their names lead out of the target folder.
    QStringList Refused;

    // The file list of the last Backup, in the archive's order (the identity list not included).
    const QStringList& fileList() const { return files_; }

private:
    class Writer;
    class Reader;
    // Busy for as long as it lives, however the run ends.
    struct Running {
        bool& busy;
        explicit Running(bool& b) : busy(b) { busy = true; }
        ~Running() { busy = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    };
    void ReportError();
    void progress(const QString& file, qint64 done);
    void progressAt(TPercentage percent);

    TBackupMode backupMode_ = bmAll;
    bool busy_ = false;
    QStringList files_;
};

} // namespace q::backup
