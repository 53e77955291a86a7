// The archive component's shell: its settings, progress and errors; the writer and the reader of the format are
// in archive_writer.cpp and archive_reader.cpp.
#include "companions/backup/backup_file.h"

#include "platform/ui/prompts.h"

#include <algorithm>

namespace q::backup {

namespace {

TPercentage percentOf(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    return static_cast<TPercentage>(std::clamp<qint64>(done * 100 / total, 0, 100));
}

} // namespace

QString errorText(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Cannot read file");
    case 2:
        return QStringLiteral("Overwriting file failed");
    case 3:
        return QStringLiteral("Cannot read archive");
    case 4:
        return QStringLiteral("Cannot write to archive");
    case 5:
        return QStringLiteral("Invalid archive type");
    case 6:
        return QStringLiteral("Compression error");
    case 7:
        return QStringLiteral("Cannot create temporary file to save the file IDs");
    default:
        return {};
    }
}

QString withExtension(const QString& archive, const QString& digits)
{
    const qsizetype slash = std::max(archive.lastIndexOf(u'/'), archive.lastIndexOf(u'\\'));
    const qsizetype dot = archive.lastIndexOf(u'.');
    const QString base = dot > slash ? archive.left(dot) : archive;
    return base + u'.' + digits;
}

QString volumeDigits(int volume)
{
    return QString(QStringLiteral("00") + QString::number(volume)).right(3);
}

QString volumeName(const QString& archive, int volume)
{
    return volume <= 1 ? archive : withExtension(archive, volumeDigits(volume));
}

bool restoreDecision(TRestoreMode mode, bool targetExists, qint32 targetDate, qint32 storedDate)
{
    switch (mode) {
    case rmAll:
        return true;
    case rmNoOverwrite:
        return !targetExists;
    case rmNewer:
        return !targetExists || targetDate < storedDate;
    case rmExisting:
        return targetExists;
    case rmExistingNewer:
        return targetExists && targetDate < storedDate;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------------

TBackupFile::TBackupFile() = default;
TBackupFile::~TBackupFile() = default;

void TBackupFile::setBackupMode(TBackupMode mode)
{
    backupMode_ = mode;
    if (mode == bmIncremental)
        SetArchiveFlag = true;
}

int TBackupFile::CompressionRate() const
{
    if (TotalBytes == 0)
        return 0;
    return static_cast<int>(100 - BytesWritten * 100 / TotalBytes);
}

void TBackupFile::progress(const QString& file, qint64 done)
{
    if (OnProgress)
        OnProgress(file, percentOf(done, TotalBytes), ContinueFlag);
}

void TBackupFile::progressAt(TPercentage percent)
{
    if (OnProgress)
        OnProgress(QString(), percent, ContinueFlag);
}

void TBackupFile::ReportError()
{
    if (ErrorCode == 0)
        return;
    if (OnError)
        OnError(ErrorCode, errorText(ErrorCode));
    else
        ui::prompts().message(nullptr, errorText(ErrorCode), ui::Icon::Error, ui::Answer::Ok, ui::Answer::Ok);
}

} // namespace q::backup
