#include "foundation/agency.h"

#include "foundation/plans/starter_plans.h"
#include "foundation/services.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/presence.h"
#include "platform/db/table.h"
#include "platform/ui/prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace q::foundation {

namespace {
// Positions the table on the row whose key is 0, adding that row when there is none.
void rowZero(db::Table& t, const QString& key)
{
    t.open();
    if (!t.findKey({Value(0)})) {
        t.insert();
        t.setValue(key, 0);
        t.post();
    }
}

} // namespace

QString shippedFilesDir(const QString& programDir)
{
    const QString dir = resolvePath(joinPath(programDir, QStringLiteral("resources/dataroot")));
    return QFileInfo(dir).isDir() ? dir : QString();
}

QStringList addShippedFiles(const DataRoot& root, const QString& programDir)
{
    const QString from = shippedFilesDir(programDir);
    if (from.isEmpty())
        return {};
    QStringList added;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        // Found in any letter case, and its folders too, so that "LETTERS" takes a new letter rather than a
        // second folder "letters" beside it.
        const QString dst = root.path(rel);
        if (QFileInfo::exists(dst))
            continue;
        QDir().mkpath(QFileInfo(dst).path());
        QFile in(src);
        if (!in.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("The file %1 could not be read.").arg(QDir::toNativeSeparators(src)));
        // Written beside and renamed, so that a copy cut short never stands in for the file.
        try {
            writeFileAtomically(dst, in.readAll());
        } catch (const std::runtime_error&) {
            throw Error(QStringLiteral("The file %1 could not be copied into the data folder.").arg(rel));
        }
        added << rel;
    }
    return added;
}

void prepareDataRoot(const DataRoot& root, const QString& programDir)
{
    const bool existed = QFileInfo::exists(root.mainFile());
    root.create();
    // The schema check restructures tables, so it runs only while no program has the data open. A data root in
    // use already has its tables: its agency's details can still be recorded, and the check waits for the next
    // start of Quandrel.
    db::Presence presence(root.presenceFile());
    const bool alone = presence.takeAlone();
    if (!alone && !existed)
        throw Error(QStringLiteral("Quandrel is open on a computer that uses this data folder. Close it there "
                                   "first, then save again."));
    auto db = openShared(root);
    if (alone) {
        db->setAlone(true);
        runSchemaCheck(*db);
        db->setAlone(false);
    }
    presence.leave();
    db->transact([&] {
        db::Table agents(*db, QStringLiteral("agents"));
        rowZero(agents, QStringLiteral("AGENTID"));
        db::Table agentid(*db, QStringLiteral("agentid"));
        agentid.open();
        if (!agentid.findKey({Value(0)})) {
            agentid.insert();
            agentid.setValue(QStringLiteral("AGENTID"), 0);
            agentid.setValue(QStringLiteral("NETWORK ADDRESS"), Value());
            agentid.setValue(QStringLiteral("UPDATE ADDRESS"), Value());
            agentid.post();
        }
        db::Table fees(*db, QStringLiteral("fees"));
        rowZero(fees, QStringLiteral("ID"));
        db::Table config(*db, QStringLiteral("config"));
        rowZero(config, QStringLiteral("AGENCYID"));
    });
    // A new data root starts with the shipped action plans; one that was there keeps the plans its agency made.
    const QString plans = shippedPlansFile(programDir);
    if (!existed && QFileInfo::exists(plans))
        addStarterPlans(*db, readStarterPlans(plans));
    AgencyKey::loadOrCreate(root.keyFile());
    writeDefaultServiceSettings(root, shippedServiceDefaults(programDir));
    addShippedFiles(root, programDir);
}

void recordAgency(db::Database& shared, const AgencyDetails& d)
{
    shared.transact([&] {
        db::Table agentid(shared, QStringLiteral("agentid"));
        rowZero(agentid, QStringLiteral("AGENTID"));
        agentid.setValue(QStringLiteral("AGENT"), d.company);
        agentid.setValue(QStringLiteral("AGENT ADDRESS"), d.address);
        agentid.setValue(QStringLiteral("AGENT PHONE"), d.phone);
        agentid.post();
        db::Table agents(shared, QStringLiteral("agents"));
        rowZero(agents, QStringLiteral("AGENTID"));
        agents.setValue(QStringLiteral("AGENT"), d.company);
        agents.setValue(QStringLiteral("PHONE"), d.phone);
        agents.setValue(QStringLiteral("FAX"), d.fax);
        agents.setValue(QStringLiteral("EMAIL"), lowerAscii(d.email));
        agents.setValue(QStringLiteral("ADDRESS"), d.address);
        agents.setValue(QStringLiteral("SUBURB"), d.suburb);
        agents.setValue(QStringLiteral("STATE"), upperAscii(d.state));
        agents.setValue(QStringLiteral("TRADINGAS"), d.company);
        agents.post();
    });
}

AgencyDetails storedAgency(db::Database& shared)
{
    AgencyDetails d;
    db::Table agents(shared, QStringLiteral("agents"));
    agents.open();
    if (agents.findKey({Value(0)})) {
        d.company = agents.value(QStringLiteral("AGENT")).toText();
        // The company's name is edited in the agency's settings row; the other details in its agents row.
        db::Table agentid(shared, QStringLiteral("agentid"));
        agentid.open();
        if (agentid.findKey({Value(0)}) && !agentid.value(QStringLiteral("AGENT")).isNull())
            d.company = agentid.value(QStringLiteral("AGENT")).toText();
        d.address = agents.value(QStringLiteral("ADDRESS")).toText();
        d.suburb = agents.value(QStringLiteral("SUBURB")).toText();
        d.state = agents.value(QStringLiteral("STATE")).toText();
        d.phone = agents.value(QStringLiteral("PHONE")).toText();
        d.fax = agents.value(QStringLiteral("FAX")).toText();
        d.email = agents.value(QStringLiteral("EMAIL")).toText();
    }
    return d;
}

void recordWorkstation(db::Database& local, const QString& netDrive, const QString& imagePath, int version)
{
    local.transact([&] {
        db::Table netspec(local, QStringLiteral("netspec"));
        netspec.open();
        netspec.first();
        netspec.edit();
        netspec.setValue(QStringLiteral("Netdrive"), netDrive);
        netspec.setValue(QStringLiteral("imagepath"), imagePath);
        netspec.setValue(QStringLiteral("version"), version);
        if (netspec.value(QStringLiteral("syncto")).isNull())
            netspec.setValue(QStringLiteral("syncto"), now());
        if (netspec.value(QStringLiteral("syncfrom")).isNull())
            netspec.setValue(QStringLiteral("syncfrom"), now());
        netspec.post();
    });
}

QString programFolder(const QString& ownDir, const QString& startedAs, const QString& currentDir)
{
    const auto holdsVersion = [](const QString& dir) {
        return !dir.isEmpty() && QFileInfo::exists(QDir(dir).filePath(QStringLiteral("versionnumber.txt")));
    };
    if (holdsVersion(ownDir))
        return ownDir;
    // A bare name was found on the PATH and says nothing of a folder. Only where backslashes separate folders are
    // they read as such: elsewhere a backslash is part of a name.
    if (const QString link = QDir::fromNativeSeparators(startedAs); link.contains(u'/')) {
        const QString linkDir = QDir::cleanPath(QFileInfo(QDir(currentDir), link).absolutePath());
        if (holdsVersion(linkDir))
            return linkDir;
    }
    return currentDir;
}

QString programFolder()
{
    const QStringList arguments = QCoreApplication::arguments();
    return programFolder(QCoreApplication::applicationDirPath(), arguments.value(0), QDir::currentPath());
}

void startQuandrel(QWidget* parent, const QString& programDir)
{
    const QString program = joinPath(programDir, QStringLiteral("quandrel6"));
    if (!ui::prompts().startProgram(program, {}, programDir))
        ui::showError(parent,
            QStringLiteral("The setup is saved, but Quandrel could not be started: %1 is missing or cannot be run.")
                .arg(QDir::toNativeSeparators(program)));
}

int programVersion(const QString& programDir)
{
    const QStringList lines = readTextLines(joinPath(programDir, QStringLiteral("versionnumber.txt")));
    bool ok = false;
    const int v = lines.value(0).trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("The first line of versionnumber.txt is not a version number."));
    return v;
}

} // namespace q::foundation
