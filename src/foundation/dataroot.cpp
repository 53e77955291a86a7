#include "foundation/dataroot.h"

#include "foundation/schema/tables.h"
#include "platform/base/paths.h"
#include "platform/db/restructure.h"

#include <QDir>
#include <QFileInfo>

namespace q::foundation {

QString DataRoot::path(const QString& relative) const
{
    return resolvePath(joinPath(root_, relative));
}

QStringList DataRoot::folderNames()
{
    return {QStringLiteral("data"), QStringLiteral("diary data"), QStringLiteral("config data"),
        QStringLiteral("images"), QStringLiteral("letters"), QStringLiteral("reports"), QStringLiteral("text files"),
        QStringLiteral("charts"), QStringLiteral("Previous"), QStringLiteral("Submission"), QStringLiteral("Howto"),
        QStringLiteral("icons"), QStringLiteral("internet files"), QStringLiteral("temp"), QStringLiteral("backup")};
}

void DataRoot::create() const
{
    for (const QString& f : folderNames())
        if (!QDir().mkpath(path(f)))
            throw Error(QStringLiteral("The folder %1 could not be created.").arg(QDir::toNativeSeparators(path(f))));
    db::Database::createFile(mainFile());
    db::Database::createFile(diaryFile());
    db::Database::createFile(configFile());
}

std::unique_ptr<db::Database> openShared(const DataRoot& root, db::Database::Mode mode)
{
    auto db
        = db::Database::open({{QStringLiteral("main"), root.mainFile()}, {QStringLiteral("diary"), root.diaryFile()},
                                 {QStringLiteral("config"), root.configFile()}},
            catalogue(),
            {{QStringLiteral("VOXDATA"), QStringLiteral("main")}, {QStringLiteral("THEDIARY"), QStringLiteral("diary")},
                {QStringLiteral("CONFIGDATA"), QStringLiteral("config")}},
            mode);
    db->setWriterLock(root.presenceFile());
    return db;
}

std::unique_ptr<db::Database> openLocal(const QString& localDataDir)
{
    const QString netspec = resolvePath(joinPath(localDataDir, QStringLiteral("netspec.dat")));
    const QString tag = resolvePath(joinPath(localDataDir, QStringLiteral("tag.dat")));
    QDir().mkpath(localDataDir);
    db::Database::createFile(netspec);
    db::Database::createFile(tag);
    auto db = db::Database::open({{QStringLiteral("main"), netspec}, {QStringLiteral("tag"), tag}}, catalogue(),
        {{QStringLiteral("NET"), QStringLiteral("main")}, {QStringLiteral("TAG"), QStringLiteral("tag")}});
    for (const db::TableDef& t : workstationTableDeclarations())
        db::ensureTable(*db, catalogue().get(t.name));
    return db;
}

namespace {
void checkAlias(db::Database& db, const QString& alias, const std::function<void(int)>& progress)
{
    const QList<const db::TableDef*> all = catalogue().tables();
    for (qsizetype i = 0; i < all.size() && i < 78; ++i) {
        if (all[i]->alias != alias)
            continue;
        if (progress)
            progress(static_cast<int>(i + 1));
        db::ensureTable(db, *all[i]);
    }
}
} // namespace

void CheckMainTables(db::Database& db, const std::function<void(int)>& progress)
{
    checkAlias(db, QStringLiteral("VOXDATA"), progress);
    db::ensureTable(db, catalogue().get(QStringLiteral("purchase")));
}

void CheckConfigTables(db::Database& db, const std::function<void(int)>& progress)
{
    checkAlias(db, QStringLiteral("CONFIGDATA"), progress);
}

void CheckDiaryTables(db::Database& db, const std::function<void(int)>& progress)
{
    checkAlias(db, QStringLiteral("THEDIARY"), progress);
}

void runSchemaCheck(db::Database& db, const std::function<void(int)>& progress)
{
    CheckMainTables(db, progress);
    CheckConfigTables(db, progress);
    CheckDiaryTables(db, progress);
}

} // namespace q::foundation
