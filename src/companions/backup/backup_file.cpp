#include "companions/backup/backup_file.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThreadPool>

#include <algorithm>
#include <filesystem>
#include <latch>
#include <optional>
#include <vector>
#include <zlib.h>

namespace q::backup {

namespace {

constexpr char Marker[4] = {'E', 'C', '2', '\0'};
// The longest name an entry may have: a path of Windows' longest form. Anything longer is damage.
constexpr qint32 MaxNameLength = 32767;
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

QString nameText(const QByteArray& bytes)
{
    const bool high = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<uchar>(c) >= 0x80; });
    if (high) {
        QString utf8 = QString::fromUtf8(bytes);
        if (!utf8.contains(QChar::ReplacementCharacter) && utf8.toUtf8() == bytes)
            return utf8;
    }
    return fromWindows1252(bytes);
}

qint32 low32(qint64 v)
{
    return static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(v) & 0xFFFFFFFFu));
}

TPercentage percentOf(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    return static_cast<TPercentage>(std::clamp<qint64>(done * 100 / total, 0, 100));
}

// One block of a batch, compressed by a worker.
struct Block {
    const char* in = nullptr;
    int size = 0;
    char out[BlockSize];
    int outSize = 0; // > 0: compressed; 0: stored as read; -1: the compressor failed
};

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

namespace {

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

} // namespace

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

// ---------------------------------------------------------------------------------------------------------------
// Reading

class TBackupFile::Reader {
public:
    Reader(TBackupFile& c, const QString& archive) : c_(c), archive_(archive) { }
    ~Reader()
    {
        if (pending_)
            pending_->file->cancelWriting();
        if (zReady_)
            inflateEnd(&z_);
    }

    bool open(const QString& name)
    {
        if (archive_ == StreamArchive) {
            in_ = c_.ReadStream;
            return in_ && in_->isReadable();
        }
        file_ = std::make_unique<QFile>(name);
        in_ = file_.get();
        return file_->open(QIODevice::ReadOnly);
    }
    void close()
    {
        file_.reset();
        in_ = nullptr;
    }

    // Reads exactly n bytes; false when the archive ends first. An attached stream may hand them over in parts.
    bool read(char* data, qint64 n)
    {
        if (!in_)
            return false;
        qint64 got = 0;
        while (got < n) {
            const qint64 r = in_->read(data + got, n - got);
            if (r < 0 || (r == 0 && !(in_->isSequential() && in_->waitForReadyRead(30000))))
                return false;
            got += r;
        }
        return true;
    }
    std::optional<qint32> readInt()
    {
        uchar b[4];
        if (!read(reinterpret_cast<char*>(b), 4))
            return std::nullopt;
        return static_cast<qint32>(
            quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24));
    }
    qint32 headerInt()
    {
        const auto v = readInt();
        if (!v)
            throw Error(errorText(3));
        return *v;
    }
    bool skip(qint64 n)
    {
        if (file_) {
            const qint64 to = file_->pos() + n;
            return to <= file_->size() && file_->seek(to);
        }
        return in_ && in_->skip(n) == n;
    }

    void run(const QString& targetFolder)
    {
        // The header: the title is not needed, the total and the count are.
        const qint32 titleLength = headerInt();
        if (titleLength < 0 || !skip(titleLength))
            throw Error(errorText(3));
        c_.TotalBytes = static_cast<quint32>(headerInt());
        c_.FileCount = headerInt();
        c_.BytesRead = 0;

        while (c_.ContinueFlag) {
            const qint32 n = headerInt();
            if (n == 0)
                break;
            if (n < 0 || n > MaxNameLength)
                throw Error(errorText(3));
            QByteArray bytes(n, Qt::Uninitialized);
            if (!read(bytes.data(), n) || bytes.contains('\0'))
                throw Error(errorText(3));
            const QString name = nameText(bytes);
            if (name.startsWith(NextDiskEntry)) {
                nextVolume(name);
                continue;
            }
            finishPending();
            if (!c_.ContinueFlag)
                break;
            entry(name, headerInt(), targetFolder);
        }
        if (c_.ContinueFlag)
            finishPending();
    }

private:
    struct Pending {
        std::unique_ptr<QSaveFile> file;
        QString target;
        qint32 date = 0;
    };

    void entry(const QString& name, qint32 date, const QString& targetFolder)
    {
        if (name == FileListEntry) {
            readSegment(nullptr);
            return;
        }
        const std::optional<QString> placed = targetOf(name, targetFolder);
        if (!placed) {
            c_.Refused.append(name);
            c_.ErrorCode = 1;
            c_.ContinueFlag = false;
            return;
        }
        QString target = *placed;
        c_.CurrentFile = target;
        const QFileInfo info(target);
        bool doRestore = restoreDecision(c_.RestoreMode, info.isFile(), fileDosDateTime(target), date);
        if (c_.OnRestoreFile)
            c_.OnRestoreFile(target, date, doRestore);
        if (doRestore && written_.contains(target)) {
            // Two entries of one name in the target folder: the first stays, the second is reported.
            c_.Clashes.append(target);
            doRestore = false;
        }
        if (!doRestore) {
            readSegment(nullptr);
            return;
        }
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            c_.ErrorCode = 1;
            c_.ContinueFlag = false;
            return;
        }
        auto file = std::make_unique<QSaveFile>(target);
        if (!file->open(QIODevice::WriteOnly)) {
            c_.ErrorCode = 1;
            c_.ContinueFlag = false;
            return;
        }
        c_.CurrentFile = target;
        written_.insert(target);
        pending_ = Pending {std::move(file), target, date};
        readSegment(pending_->file.get());
    }

    // Where an entry goes, or nothing when its name would lead out of the target folder (or, restoring to the
    // stored paths, out of the original root; with no original root, nothing goes to a stored path).
    std::optional<QString> targetOf(const QString& stored, const QString& targetFolder) const
    {
        // The name below its "drive": both slashes alike, then "x:" and the leading slashes dropped, so that no
        // piece such as "c:.." turns into ".." once the drive has gone.
        QString below = QString(stored).replace(u'\\', u'/');
        const bool hasDrive = below.size() >= 2 && below[1] == u':' && below[0].isLetter();
        const bool absolute = hasDrive || below.startsWith(u'/');
        if (hasDrive)
            below = below.mid(2);
        while (below.startsWith(u'/'))
            below.remove(0, 1);
        const QStringList parts = below.split(u'/', Qt::SkipEmptyParts);
        if (parts.isEmpty() || parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")))
            return std::nullopt;
        QString base;
        QString target;
        if (targetFolder.isEmpty()) {
            // A relative name has no stored place, and without a root a stored path could lead anywhere.
            if (!absolute || c_.OriginalRoot.isEmpty())
                return std::nullopt;
            base = c_.OriginalRoot;
            target = resolvePath(u'/' + below);
        } else {
            base = targetFolder;
            target = resolvePath(joinPath(targetFolder, c_.RestoreFullPath ? below : parts.last()));
        }
        if (!isBelow(target, base))
            return std::nullopt;
        return target;
    }

    // True when the path lies inside the folder, both taken as cleaned absolute paths.
    static bool isBelow(const QString& path, const QString& folder)
    {
        const QString inner = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        QString outer = resolvePath(QDir::cleanPath(QDir(folder).absolutePath()));
        if (!outer.endsWith(u'/'))
            outer += u'/';
        return inner.startsWith(outer) && inner.size() > outer.size();
    }

    void nextVolume(const QString& name)
    {
        const QString digits = name.mid(NextDiskEntry.size());
        if (digits.size() != 3 || !std::all_of(digits.begin(), digits.end(), [](QChar ch) { return ch.isDigit(); }))
            throw Error(errorText(3));
        close();
        const int number = digits.toInt();
        QString next;
        do {
            if (c_.OnNeedDisk) {
                c_.OnNeedDisk(static_cast<quint16>(number), c_.ContinueFlag);
            } else {
                c_.ContinueFlag = ui::prompts().message(nullptr,
                                      QStringLiteral("Please insert disk %1 and click OK to continue.").arg(number),
                                      ui::Icon::Information, ui::Answer::Ok | ui::Answer::Cancel, ui::Answer::Ok)
                    == ui::Answer::Ok;
            }
            next = withExtension(archive_, digits);
        } while (c_.ContinueFlag && !QFileInfo(next).isFile());
        if (!c_.ContinueFlag)
            return;
        if (!open(next))
            throw Error(errorText(3));
        // The file in hand goes on in this volume's first segment (or is skipped on, as it was).
        readSegment(pending_ ? pending_->file.get() : nullptr);
    }

    void finishPending()
    {
        if (!pending_)
            return;
        Pending p = std::move(*pending_);
        pending_.reset();
        if (c_.OnFileRestored)
            c_.OnFileRestored(p.target, *p.file);
        const QDateTime when = fromDosDateTime(p.date);
        bool ok = p.file->flush();
        if (ok && when.isValid())
            p.file->setFileTime(when, QFileDevice::FileModificationTime);
        ok = ok && p.file->commit();
        if (!ok) {
            c_.ErrorCode = 1;
            c_.ContinueFlag = false;
            return;
        }
        ++c_.FilesDone;
        if (c_.OnFilePlaced)
            c_.OnFilePlaced(p.target);
    }

    // A damaged segment: the file being restored is not kept; a skipped one ends the run with the error.
    void damaged(bool restoring, bool marker)
    {
        if (!restoring)
            throw Error(errorText(marker ? 5 : 3));
        c_.ErrorCode = 1;
        c_.ContinueFlag = false;
    }

    void readSegment(QIODevice* target)
    {
        const bool restoring = target != nullptr;
        char marker[4];
        if (!read(marker, 4))
            return damaged(restoring, false);
        if (QByteArray(marker, 4).left(static_cast<qsizetype>(qstrnlen(marker, 4))) != "EC2")
            return damaged(restoring, true);
        while (c_.ContinueFlag) {
            const std::optional<qint32> k = readInt();
            if (!k)
                return damaged(restoring, false);
            if (*k == 0)
                return;
            if (*k < -BlockSize || *k > BlockSize)
                return damaged(restoring, false);
            const int size = std::abs(*k);
            if (!restoring) {
                if (!skip(size))
                    return damaged(restoring, false);
            } else {
                if (!read(buffer_, size))
                    return damaged(restoring, false);
                const char* data = buffer_;
                qint64 produced = size;
                if (*k > 0) {
                    if (!inflateBlock(size)) {
                        c_.ErrorCode = 6;
                        c_.ContinueFlag = false;
                        return;
                    }
                    data = output_;
                    produced = outputSize_;
                }
                if (target->write(data, produced) != produced) {
                    c_.ErrorCode = 1;
                    c_.ContinueFlag = false;
                    return;
                }
                c_.BytesRead += produced;
            }
            if (c_.ProcessMessages)
                c_.ProcessMessages();
            if (restoring)
                c_.progress(c_.CurrentFile, c_.BytesRead);
        }
    }

    // One block: a whole zlib stream of `size` bytes that inflates to at most 16384 bytes, and nothing after it.
    bool inflateBlock(int size)
    {
        if (!zReady_) {
            if (inflateInit(&z_) != Z_OK)
                return false;
            zReady_ = true;
        } else if (inflateReset(&z_) != Z_OK) {
            return false;
        }
        z_.next_in = reinterpret_cast<Bytef*>(buffer_);
        z_.avail_in = static_cast<uInt>(size);
        z_.next_out = reinterpret_cast<Bytef*>(output_);
        z_.avail_out = BlockSize;
        const int rc = inflate(&z_, Z_FINISH);
        outputSize_ = BlockSize - static_cast<int>(z_.avail_out);
        return rc == Z_STREAM_END && z_.avail_in == 0;
    }

    TBackupFile& c_;
    QString archive_;
    std::unique_ptr<QFile> file_;
    QIODevice* in_ = nullptr;
    std::optional<Pending> pending_;
    QSet<QString> written_;
    z_stream z_ {};
    bool zReady_ = false;
    char buffer_[BlockSize];
    char output_[BlockSize];
    int outputSize_ = 0;
};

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

namespace {
// Busy for as long as it lives, however the run ends.
struct Running {
    bool& busy;
    explicit Running(bool& b) : busy(b) { busy = true; }
    ~Running() { busy = false; }
};
} // namespace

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

bool TBackupFile::Restore(const QString& archiveName, const QString& targetFolder)
{
    QString target = targetFolder;
    if (!target.isEmpty() && !target.endsWith(u'\\') && !target.endsWith(u'/'))
        target += u'/';
    ErrorCode = 0;
    FilesDone = 0;
    ContinueFlag = true;
    Clashes.clear();
    Refused.clear();
    Reader reader(*this, archiveName);
    if (archiveName != StreamArchive && !QFileInfo(archiveName).isFile())
        return false;
    Running running(busy_);
    if (!reader.open(archiveName))
        throw Error(errorText(3));
    reader.run(target);
    reader.close();
    const bool result = ErrorCode == 0 && ContinueFlag;
    progressAt(100);
    busy_ = false;
    ReportError();
    return result;
}

} // namespace q::backup
