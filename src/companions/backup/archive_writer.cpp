// Writing an archive: the header, each file's entry and its blocks compressed by worker threads, the file list
// and the identity list, in volumes of MaxSize when it is set.
#include "companions/backup/backup_file.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThreadPool>

#include <algorithm>
#include <filesystem>
#include <latch>
#include <vector>
#include <zlib.h>

namespace q::backup {

namespace {

constexpr char Marker[4] = {'E', 'C', '2', '\0'};
// Without volumes, blocks are read and compressed this many at a time, one worker thread each.
constexpr int BatchBlocks = 256;
// A new archive is readable by all and written by its owner, as the folder's other files.
constexpr QFileDevice::Permissions ArchivePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

int zlibLevel(TCompressionLevel level)
{
    switch (level) {
    case clFastest:
        return 1;
    case clNone:
        return 0;
    case clDefault:
        return Z_DEFAULT_COMPRESSION;
    case clMax:
        return 9;
    }
    return 1;
}

QByteArray int32Bytes(qint32 v)
{
    const auto u = static_cast<quint32>(v);
    const char b[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
        static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    return QByteArray(b, 4);
}

// Names are single-byte Windows-1252 text; a name that the code page cannot hold is written as UTF-8, which is
// told apart on reading because only it is valid UTF-8 with bytes above 127.
QByteArray nameBytes(const QString& name)
{
    const QByteArray cp = toWindows1252(name);
    if (fromWindows1252(cp) == name)
        return cp;
    return name.toUtf8();
}

qint32 low32(qint64 v)
{
    return static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(v) & 0xFFFFFFFFu));
}

// One block of a batch, compressed by a worker.
struct Block {
    const char* in = nullptr;
    int size = 0;
    char out[BlockSize];
    int outSize = 0; // > 0: compressed; 0: stored as read; -1: the compressor failed
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Writing

class TBackupFile::Writer {
public:
    Writer(TBackupFile& c, const QString& archive) : c_(c), archive_(archive), toStream_(archive == StreamArchive)
    {
        const int workers = std::clamp(QThread::idealThreadCount(), 1, 8);
        pool_.setMaxThreadCount(workers);
        workers_ = workers;
    }
    ~Writer() { discard(); }

    bool create()
    {
        if (toStream_) {
            out_ = c_.WriteStream;
            position_ = 0;
            return out_ && out_->isWritable();
        }
        // Each volume is written beside its name; the previous archive's volumes stay until the run ends well.
        name_ = volumeName(archive_, volume_);
        file_ = std::make_unique<QTemporaryFile>(name_ + QStringLiteral(".XXXXXX"));
        out_ = file_.get();
        position_ = 0;
        if (!file_->open())
            return false;
        file_->setPermissions(QFileInfo::exists(name_) ? QFile::permissions(name_) : ArchivePermissions);
        return true;
    }

    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    bool write(const char* data, qint64 size)
    {
        if (!ok_)
            return false;
        if (out_->write(data, size) != size)
            return fail();
        position_ += size;
        return true;
    }
    bool writeInt(qint32 v) { return write(int32Bytes(v)); }
    bool writeName(const QString& name)
    {
        const QByteArray b = nameBytes(name);
        return writeInt(static_cast<qint32>(b.size())) && write(b);
    }

    // Renames every volume of the run to its name, from the first to the last. The stream is the owner's to close.
    bool commit()
    {
        if (!ok_ || !keepVolume())
            return false;
        while (!kept_.empty()) {
            std::error_code failed;
            std::filesystem::rename(QFile::encodeName(kept_.front().temp).toStdString(),
                QFile::encodeName(kept_.front().name).toStdString(), failed);
            if (failed)
                return fail();
            kept_.erase(kept_.begin());
        }
        out_ = nullptr;
        return true;
    }
    void discard()
    {
        for (const Kept& volume : kept_)
            QFile::remove(volume.temp);
        kept_.clear();
        file_.reset(); // removes its file
        out_ = nullptr;
    }

    // One segment of the source, from where it stands; remaining counts down the bytes still to come.
    void WriteSegment(QFile& source, qint64& remaining)
    {
        if (!write(Marker, 4))
            return;
        c_.BytesWritten += 4;
        const bool volumes = c_.MaxSize > 0 && !toStream_;
        while (remaining > 0 && c_.ContinueFlag && ok_ && (!volumes || position_ < c_.MaxSize - VolumeMargin)) {
            // In a volume set each block must be started on its own: the next may no longer fit.
            const qint64 want = std::min<qint64>(remaining, volumes ? BlockSize : qint64(BlockSize) * BatchBlocks);
            input_.resize(want);
            const qint64 got = source.read(input_.data(), want);
            if (got != want) {
                // A file that shrinks while it is read would otherwise never come to its end.
                c_.ErrorCode = 1;
                c_.ContinueFlag = false;
                return;
            }
            remaining -= got;
            compressBatch(got);
            for (int i = 0; i < batchSize_; ++i) {
                const Block& b = blocks_[static_cast<size_t>(i)];
                if (b.outSize < 0) {
                    c_.ErrorCode = 6;
                    c_.ContinueFlag = false;
                    return;
                }
                const bool stored = b.outSize == 0;
                const qint32 length = stored ? -b.size : b.outSize;
                if (!writeInt(length) || !write(stored ? b.in : b.out, stored ? b.size : b.outSize))
                    return;
                c_.BytesRead += b.size;
                c_.BytesWritten += std::abs(length) + 4;
                if (c_.ProcessMessages)
                    c_.ProcessMessages();
                c_.progress(c_.CurrentFile, c_.BytesRead);
                if (!c_.ContinueFlag)
                    return;
            }
        }
        if (!writeInt(0))
            return;
        if (remaining > 0 && c_.ContinueFlag && ok_)
            nextVolume();
    }

    bool ok() const { return ok_; }

private:
    bool fail()
    {
        ok_ = false;
        c_.ErrorCode = 4;
        c_.ContinueFlag = false;
        return false;
    }

    // A volume written to its end is closed and stays beside its name until the run has ended well.
    bool keepVolume()
    {
        if (!file_)
            return true;
        kept_.push_back({file_->fileName(), name_});
        file_->setAutoRemove(false);
        const bool flushed = file_->flush();
        file_->close();
        const bool closed = flushed && file_->error() == QFileDevice::NoError;
        file_.reset();
        out_ = nullptr;
        return closed || fail();
    }

    void nextVolume()
    {
        ++volume_;
        if (!writeInt(12) || !write(nameBytes(NextDiskEntry + volumeDigits(volume_))) || !keepVolume())
            return;
        const auto disk = static_cast<quint16>(volume_);
        if (c_.OnNeedDisk) {
            c_.OnNeedDisk(disk, c_.ContinueFlag);
        } else {
            c_.ContinueFlag = ui::prompts().message(nullptr,
                                  QStringLiteral("Please insert disk %1 and click OK to continue.").arg(volume_),
                                  ui::Icon::Information, ui::Answer::Ok | ui::Answer::Cancel, ui::Answer::Ok)
                == ui::Answer::Ok;
        }
        if (c_.ContinueFlag && !create())
            fail();
    }

    // Compresses the bytes of input_ as blocks of up to 16384, each its own zlib stream, on the worker threads.
    void compressBatch(qint64 bytes)
    {
        batchSize_ = static_cast<int>((bytes + BlockSize - 1) / BlockSize);
        if (blocks_.size() < static_cast<size_t>(batchSize_))
            blocks_.resize(static_cast<size_t>(batchSize_));
        for (int i = 0; i < batchSize_; ++i) {
            blocks_[i].in = input_.constData() + qint64(i) * BlockSize;
            blocks_[i].size = static_cast<int>(std::min<qint64>(BlockSize, bytes - qint64(i) * BlockSize));
        }
        const int level = zlibLevel(c_.CompressionLevel);
        const int workers = std::min(workers_, batchSize_);
        if (workers <= 1) {
            compressRange(level, 0, 1);
            return;
        }
        std::latch done(workers);
        for (int w = 0; w < workers; ++w)
            pool_.start([this, level, w, workers, &done] {
                compressRange(level, w, workers);
                done.count_down();
            });
        done.wait();
    }

    void compressRange(int level, int first, int step)
    {
        z_stream z {};
        const bool started = deflateInit(&z, level) == Z_OK;
        for (int i = first; i < batchSize_; i += step) {
            Block& b = blocks_[static_cast<size_t>(i)];
            if (!started || deflateReset(&z) != Z_OK) {
                b.outSize = -1;
                continue;
            }
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.in));
            z.avail_in = static_cast<uInt>(b.size);
            z.next_out = reinterpret_cast<Bytef*>(b.out);
            z.avail_out = BlockSize;
            const int rc = deflate(&z, Z_FINISH);
            if (rc == Z_STREAM_END)
                b.outSize = static_cast<int>(BlockSize - z.avail_out);
            else if (rc == Z_OK || rc == Z_BUF_ERROR)
                b.outSize = 0; // the buffer is full: the block does not shrink, and is stored as it is
            else
                b.outSize = -1;
        }
        if (started)
            deflateEnd(&z);
    }

    TBackupFile& c_;
    QString archive_;
    bool toStream_;
    int volume_ = 1;
    struct Kept {
        QString temp;
        QString name;
    };
    QString name_; // of the volume in file_
    std::unique_ptr<QTemporaryFile> file_;
    std::vector<Kept> kept_; // the volumes before file_, written whole and not yet renamed
    QIODevice* out_ = nullptr;
    qint64 position_ = 0;
    bool ok_ = true;
    QByteArray input_;
    std::vector<Block> blocks_;
    int batchSize_ = 0;
    QThreadPool pool_;
    int workers_ = 1;
};

bool TBackupFile::Backup(const QStringList& filePatterns, const QString& archiveName)
{
    const bool toStream = archiveName == StreamArchive;
    ErrorCode = 0;
    ContinueFlag = true;
    Running running(busy_);
    files_.clear();
    const QString archivePath = toStream ? QString() : QDir::cleanPath(QFileInfo(archiveName).absoluteFilePath());
    if (!toStream && MaxSize > 0 && MaxSize <= VolumeMargin) {
        // No block would fit such a volume; it would end every volume at once.
        ErrorCode = 4;
        ContinueFlag = false;
        ReportError();
        return false;
    }

    QSet<QString> listed;
    const auto skip = [&](const QString& path) { return path == archivePath || (Exclude && Exclude(path)); };
    for (const QString& pattern : filePatterns)
        ExpandFileSpec(pattern, files_, listed, skip, backupMode_ == bmIncremental);
    const auto source = [&](const QString& path) { return ReadFrom.value(path, path); };

    progressAt(0);
    TotalBytes = 0;
    FilesDone = 0;
    QString identities;
    for (const QString& path : std::as_const(files_)) {
        QFile f(source(path));
        if (!f.exists())
            continue;
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Cannot open file %1: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
        TotalBytes += f.size();
        if (SaveFileID)
            identities += path + u'\t' + QString::number(fileDosDateTime(path)) + u'=' + QString::number(f.size())
                + QStringLiteral("\r\n");
    }

    QTemporaryFile identityFile(QDir(QDir::tempPath()).filePath(QStringLiteral("FIDXXXXXX")));
    QStringList list = files_;
    if (SaveFileID) {
        const QByteArray text = nameBytes(identities);
        if (!identityFile.open() || identityFile.write(text) != text.size() || !identityFile.flush()) {
            ContinueFlag = false;
            ErrorCode = 7;
        } else {
            identityFile.close();
            list.prepend(identityFile.fileName());
            TotalBytes += text.size();
        }
    }

    Writer writer(*this, archiveName);
    bool ended = false;
    QList<std::pair<QString, FileIdentity>> archived;
    if (ContinueFlag) {
        FileCount = static_cast<qint32>(files_.size());
        const QByteArray title = nameBytes(BackupTitle);
        if (!writer.create() || !writer.writeInt(static_cast<qint32>(title.size())) || !writer.write(title)
            || !writer.writeInt(low32(TotalBytes)) || !writer.writeInt(FileCount)) {
            ErrorCode = 4;
            ContinueFlag = false;
        }
        BytesRead = 0;
        BytesWritten = 0;
    }
    for (qsizetype i = 0; i < list.size() && ContinueFlag; ++i) {
        const bool isList = SaveFileID && i == 0;
        const QString& path = list[i];
        QFile file(isList ? path : source(path));
        if (!file.exists())
            continue; // gone since it was listed: the header still counts it
        if (!writer.writeName(isList ? FileListEntry : trimBlanks(path)))
            break;
        CurrentFile = path;
        if (!file.open(QIODevice::ReadOnly)) {
            ErrorCode = 1;
            ContinueFlag = false;
            break;
        }
        if (!writer.writeInt(fileDosDateTime(path)))
            break;
        // The file as it is read: one that changes meanwhile is not the one the archive holds.
        const FileIdentity asRead = fileIdentity(file.fileName());
        qint64 remaining = file.size();
        do
            writer.WriteSegment(file, remaining);
        while (remaining > 0 && ContinueFlag);
        if (!ContinueFlag)
            break;
        if (!isList) {
            ++FilesDone;
            if (fileIdentity(file.fileName()) == asRead)
                archived.append({path, asRead});
        }
    }
    if (ContinueFlag) {
        ended = writer.writeInt(0) && writer.commit();
        if (!ended && ErrorCode == 0)
            ErrorCode = 4;
    }
    writer.discard();
    // Marked as saved only once the archive that holds them is whole, and only while each is as it was read.
    if (ended && SetArchiveFlag)
        for (const auto& [path, asRead] : std::as_const(archived))
            clearArchiveAttribute(path, asRead);
    progressAt(100);
    busy_ = false;
    ReportError();
    return ended;
}

} // namespace q::backup
