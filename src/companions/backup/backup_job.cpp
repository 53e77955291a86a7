#include "companions/backup/backup_job.h"

#include "foundation/schema/tables.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"
#include "platform/db/presence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

namespace q::backup {

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString kilobytes(qint64 bytes)
{
    return QLocale(QLocale::English, QLocale::Australia).toString(bytes / 1024);
}

} // namespace

QStringList backupList(const QString& dataRoot)
{
    QString root = dataRoot;
    while (root.endsWith(u'\\') || (root.endsWith(u'/') && root.size() > 1))
        root.chop(1);
    QStringList patterns;
    for (const char* folder : {"\\DATA\\*.*", "\\DIARY DATA\\*.* /S", "\\IMAGES\\*.* /S", "\\LETTERS\\*.* /S",
             "\\REPORTS\\*.* /S", "\\SUBMISSION\\*.* /S"})
        patterns.append(root + QString::fromLatin1(folder));
    return patterns;
}

QString archiveName(const QString& folder, const QDate& day)
{
    const QString name = day.toString(QStringLiteral("ddMMyy")) + QStringLiteral(".bck");
    if (folder.size() < 4)
        return folder + name;
    return joinPath(folder, name);
}

bool isWorkFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName().toLower();
    return name.endsWith(QStringLiteral("-journal")) || name.endsWith(QStringLiteral("-wal"))
        || name.endsWith(QStringLiteral("-shm")) || name == u"inuse.lck";
}

SpaceCheck measureSpace(const QString& dataRoot, const QString& destination)
{
    SpaceCheck check;
    QString at = destination;
    while (!at.isEmpty() && !QFileInfo(at).isDir())
        at = QFileInfo(at).absolutePath() == at ? QString() : QFileInfo(at).absolutePath();
    const QStorageInfo drive(at.isEmpty() ? QDir::rootPath() : at);
    check.total = drive.bytesTotal();
    check.free = drive.bytesAvailable();
    const QDir data(foundation::DataRoot(dataRoot).dataDir());
    for (const QFileInfo& f : data.entryInfoList(QDir::Files))
        check.data += f.size();
    return check;
}

QString insufficientSpaceText(const SpaceCheck& check)
{
    return QStringLiteral("You have insufficient space to complete a backup.\n\n    ") + kilobytes(check.total)
        + QStringLiteral(" Kbytes Total. \n    ") + kilobytes(check.free) + QStringLiteral(" Kbytes Free. \n    ")
        + kilobytes(check.needed()) + QStringLiteral(" Kbytes Needed. ");
}

QStringList archivesToDelete(const QStringList& archives, const QDate& today)
{
    QStringList out;
    const QDate limit = today.addDays(-30);
    for (qsizetype i = archives.size() - 1; i >= 0; --i) {
        const QFileInfo info(archives[i]);
        if (info.isFile() && info.lastModified().date() < limit)
            out.append(archives[i]);
    }
    return out;
}

namespace {

// The copy is made in pieces of this size, so that the window paints and takes a click between them.
constexpr qint64 CopyChunk = 1024 * 1024;

// Stops the copy from within the transaction, which then gives its locks back.
struct SnapshotStopped { };

// Copies the file a chunk at a time; false when between() says to stop. The copy gets the original's last-write
// time, so that what the backup records of it is what the original was at this moment.
bool copyInChunks(const QString& from, const QString& to, const std::function<bool()>& between)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("The database %1 could not be copied for the backup into %2: %3")
                        .arg(native(from), native(QFileInfo(to).absolutePath()),
                            in.error() != QFileDevice::NoError ? in.errorString() : out.errorString()));
    QByteArray chunk;
    for (;;) {
        chunk = in.read(CopyChunk);
        if (in.error() != QFileDevice::NoError || out.write(chunk) != chunk.size())
            throw Error(QStringLiteral("The database %1 could not be copied for the backup into %2: %3")
                            .arg(native(from), native(QFileInfo(to).absolutePath()),
                                in.error() != QFileDevice::NoError ? in.errorString() : out.errorString()));
        if (chunk.isEmpty())
            break;
        if (between && !between())
            return false;
    }
    if (!out.flush() || !out.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime))
        throw Error(QStringLiteral("The database %1 could not be copied for the backup into %2: %3")
                        .arg(native(from), native(QFileInfo(to).absolutePath()), out.errorString()));
    return true;
}

} // namespace

DatabaseSnapshot::DatabaseSnapshot(const foundation::DataRoot& root, const std::function<bool()>& between)
    : dir_(QDir(QDir::tempPath()).filePath(QStringLiteral("vaultwick-XXXXXX")))
{
    if (!dir_.isValid())
        throw Error(QStringLiteral("No room for the copies of the databases could be made in %1: %2")
                        .arg(native(QDir::tempPath()), dir_.errorString()));
    QList<db::Database::File> files;
    QHash<QString, QString> aliases;
    if (QFileInfo(root.mainFile()).isFile()) {
        files.append({QStringLiteral("main"), root.mainFile()});
        aliases.insert(QStringLiteral("VOXDATA"), QStringLiteral("main"));
    }
    if (QFileInfo(root.diaryFile()).isFile()) {
        files.append({files.isEmpty() ? QStringLiteral("main") : QStringLiteral("diary"), root.diaryFile()});
        aliases.insert(QStringLiteral("THEDIARY"), files.last().schema);
    }
    if (files.isEmpty())
        return;
    // The copies need room in the temporary folder; better said now than found half way.
    qint64 needed = 0;
    for (const db::Database::File& f : files)
        needed += QFileInfo(f.path).size();
    const QStorageInfo temp(dir_.path());
    if (temp.isValid() && temp.bytesAvailable() >= 0 && temp.bytesAvailable() < needed)
        throw Error(QStringLiteral("The temporary folder %1 has too little room for the copies of the databases "
                                   "that the backup takes: %2 Kbytes are needed, %3 Kbytes are free.")
                        .arg(native(QDir::tempPath()), kilobytes(needed), kilobytes(temp.bytesAvailable())));
    presence_ = std::make_unique<db::Presence>(root.presenceFile());
    presence_->join();
    auto db = db::Database::open(files, foundation::catalogue(), aliases);
    db->setWriterLock(root.presenceFile());
    // With the writers' turn taken no workstation is in the middle of a save, and the read of each file holds its
    // shared lock, so no save can begin until the copies are made.
    try {
        db->transact([&] {
            for (const db::Database::File& f : files)
                db->scalar(QStringLiteral("SELECT count(*) FROM ") + f.schema + QStringLiteral(".sqlite_master"));
            int n = 0;
            for (const db::Database::File& f : files) {
                const QString copy = dir_.filePath(QStringLiteral("%1-%2").arg(++n).arg(QFileInfo(f.path).fileName()));
                if (!copyInChunks(f.path, copy, between))
                    throw SnapshotStopped {};
                readFrom_.insert(QDir::cleanPath(QFileInfo(f.path).absoluteFilePath()), copy);
            }
        });
    } catch (const SnapshotStopped&) {
        // Stopped: the locks go at once, and so do the copies made so far.
        db.reset();
        presence_.reset();
        readFrom_.clear();
        dir_.remove();
        stopped_ = true;
    }
}

DatabaseSnapshot::~DatabaseSnapshot() = default;

DataRootRestore::DataRootRestore(foundation::DataRoot root) : root_(std::move(root))
{
}

DataRootRestore::~DataRootRestore() = default;

bool DataRootRestore::take()
{
    // A data root without its data folder has nobody at work on it, but a program could start on it while the
    // restore fills it: the folder is made now, so that its lock keeps them out until the restore is done.
    if (!QFileInfo(root_.dataDir()).isDir() && !QDir().mkpath(root_.dataDir()))
        throw Error(
            QStringLiteral("The data folder %1 could not be made for the restore.").arg(native(root_.dataDir())));
    presence_ = std::make_unique<db::Presence>(root_.presenceFile());
    if (presence_->takeAlone())
        return true;
    presence_.reset();
    return false;
}

void DataRootRestore::restored(const QString& path)
{
    // The journal of the database that was there before would be played into the restored one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString journal = path + QString::fromLatin1(suffix);
        if (QFileInfo::exists(journal) && !QFile::remove(journal))
            throw Error(QStringLiteral("The old journal %1 could not be removed; open no program on this data "
                                       "before it is gone.")
                            .arg(native(journal)));
    }
}

void DataRootRestore::complete()
{
    const bool hadConfig = QFileInfo(root_.configFile()).isFile();
    const bool hadMain = QFileInfo(root_.mainFile()).isFile();
    const bool hadDiary = QFileInfo(root_.diaryFile()).isFile();
    root_.create();
    // A new agency key too: the passwords sealed with the lost one then say that they must be entered again.
    AgencyKey::loadOrCreate(root_.keyFile());
    if (hadConfig && hadMain && hadDiary)
        return;
    if (!presence_) {
        presence_ = std::make_unique<db::Presence>(root_.presenceFile());
        if (!presence_->takeAlone())
            throw Error(QStringLiteral("The data in %1 came into use before its missing databases were made.")
                            .arg(native(root_.root())));
    }
    // The new files get their tables, as a schema check would give them.
    auto db = foundation::openShared(root_);
    db->setAlone(true);
    if (!hadMain)
        foundation::CheckMainTables(*db);
    if (!hadConfig)
        foundation::CheckConfigTables(*db);
    if (!hadDiary)
        foundation::CheckDiaryTables(*db);
}

} // namespace q::backup
