// Reading an archive: its entries in order, volume after volume, each file restored by the restore mode into the
// target folder or to its stored path, and only names that stay inside it.
#include "companions/backup/backup_file.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <zlib.h>

namespace q::backup {

namespace {

// The longest name an entry may have: a path of Windows' longest form. Anything longer is damage.
constexpr qint32 MaxNameLength = 32767;

// A name as the writer stores it: Windows-1252, or UTF-8 for a name the code page could not hold (only UTF-8 is
// valid UTF-8 with bytes above 127).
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

} // namespace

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
