#include "foundation/startup/startup.h"

#include "foundation/agency.h"
#include "foundation/dataroot.h"
#include "foundation/plans/interval.h"
#include "foundation/schema/tables.h"
#include "foundation/services.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/table.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace q::foundation {

namespace {

const QString netspecTable = QStringLiteral("netspec");

void waitCursor()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void normalCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QString missingDataText(const QString& netDrive)
{
    return QStringLiteral("Your data could not be found. The data file \"") + netDrive
        + QStringLiteral("\"has either been deleted, renamed or moved. You should search you computer local hard "
                         "drive (C:\\) for this data file.")
        + QStringLiteral("\n\nIf the file cannot be found then you will need to restore your data from the most "
                         "recent backup.")
        + QStringLiteral("\n\nIf this file does exists, however, the path does not match that above, then the path "
                         "will have to be renamed to\"C:\\program files\\Quandrel\\Data\\\" or the file moved to "
                         "this location.")
        + QStringLiteral("\n\nSelect \"Cancel\" to terminate Quandrel and commence your search for the data OR "
                         "select \"Ok\" to launch the program that will allow you to restore the data.");
}

// The main database alone opens and reads: then what failed was the diary or the configuration database.
bool mainDatabaseOpens(const DataRoot& root)
{
    try {
        auto db = db::Database::open({{QStringLiteral("main"), root.mainFile()}}, catalogue(),
            {{QStringLiteral("VOXDATA"), QStringLiteral("main")}}, db::Database::Mode::ReadOnly);
        db->scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool schemaCheckDue(const Value& version, const Value& oldVersion)
{
    return oldVersion.isNull() || version.toInteger() > oldVersion.toInteger();
}

bool warnsBeforeSchemaCheck(const QString& netDrive)
{
    // The rule of a workstation that keeps the data on its own C: drive. A path of this system never reads so,
    // so the warning is always shown here.
    return upperAscii(netDrive) != QStringLiteral("C:\\");
}

void signData(db::Database& shared)
{
    shared.transact([&] {
        db::Table agentid(shared, QStringLiteral("agentid"));
        agentid.open();
        if (agentid.isEmpty())
            return;
        agentid.first();
        if (agentid.value(QStringLiteral("DATASIGNATURE")).toText().isEmpty()) {
            agentid.edit();
            agentid.setValue(QStringLiteral("DATASIGNATURE"), agentid.value(QStringLiteral("AGENT")));
            agentid.post();
        }
    });
}

QStringList computeStepOffsets(db::Database& shared)
{
    QStringList skipped;
    shared.transact([&] {
        db::Table cycle(shared, QStringLiteral("cycle"));
        cycle.open();
        for (cycle.first(); !cycle.eof(); cycle.next()) {
            const QString contact = cycle.value(QStringLiteral("CONTACT")).toText();
            QDate offset;
            try {
                offset = IntervalToDate(contact, dayZero());
            } catch (const Error&) {
                skipped.append(cycle.value(QStringLiteral("NAME")).toText() + QStringLiteral(": ") + contact);
                continue;
            }
            cycle.edit();
            cycle.setValue(QStringLiteral("SEQUENCE"), offset);
            cycle.post();
        }
    });
    return skipped;
}

Startup::Startup(Session& session, StartupScreen& screen) : s_(session), screen_(screen)
{
}

bool Startup::run(const QString& programDir)
{
    stop_ = false;
    waitCursor();
    try {
        if (locateData(programDir))
            processfiles();
    } catch (const std::exception& e) {
        normalCursor();
        ui::showError(screen_.window(), messageOf(e));
        // Without the workstation's settings or the shared databases the main window has nothing to work on.
        if (!s_.local || !s_.data)
            stop_ = true;
    }
    if (stop_)
        normalCursor();
    QApplication::processEvents();
    return !stop_;
}

bool Startup::locateData(const QString& programDir)
{
    s_.ProgramDir = joinPath(programDir, QString());
    s_.LocalDataDir = resolvePath(joinPath(s_.ProgramDir, QStringLiteral("Local Data")));
    // Any program creates a missing Netspec or tag; without a data root in it, the setup is offered.
    s_.local = openLocal(s_.LocalDataDir);
    db::Table netspec(*s_.local, netspecTable);
    netspec.open();
    const QString drive = trimBlanks(netspec.value(QStringLiteral("Netdrive")).toText());
    if (drive.isEmpty()) {
        offerSetup();
        return false;
    }
    s_.NetDrive = upperAscii(drive);
    s_.ImagesDir = joinPath(s_.NetDrive, QStringLiteral("images"));
    return true;
}

void Startup::offerSetup()
{
    stop_ = true;
    const ui::Answer a = ui::prompts().message(screen_.window(),
        QStringLiteral("Quandrel does not know yet where the agency's data is kept: this computer has not been set "
                       "up.\n\nSelect \"Ok\" to launch the setup program that records the agency and its data "
                       "folder, or \"Cancel\" to terminate Quandrel."),
        ui::Icon::Warning, ui::Answer::Ok | ui::Answer::Cancel, ui::Answer::Ok);
    if (a == ui::Answer::Ok)
        startCompanion(QStringLiteral("brevenor"));
}

void Startup::startCompanion(const QString& name)
{
    const QString program = joinPath(s_.ProgramDir, name);
    if (!ui::prompts().startProgram(program, {}, s_.ProgramDir))
        ui::warn(screen_.window(),
            QStringLiteral("The program \"%1\" could not be started.").arg(QDir::toNativeSeparators(program)));
}

void Startup::processfiles()
{
    if (QFileInfo::exists(DataRoot(s_.NetDrive).mainFile())) {
        OpenDataAndCheckVersion();
        return;
    }
    stop_ = true;
    const ui::Answer a = ui::prompts().message(screen_.window(), missingDataText(s_.NetDrive), ui::Icon::Warning,
        ui::Answer::Ok | ui::Answer::Cancel, ui::Answer::Ok);
    if (a == ui::Answer::Ok)
        startCompanion(QStringLiteral("vaultwick"));
}

void Startup::OpenDataAndCheckVersion()
{
    const DataRoot root(s_.NetDrive);
    try {
        s_.data = openShared(root);
    } catch (const db::DbError& e) {
        stop_ = true;
        if (mainDatabaseOpens(root))
            ui::showError(screen_.window(), e.message());
        else
            ui::warn(screen_.window(),
                QStringLiteral("The data located at ") + s_.NetDrive + QStringLiteral(" could not be found")
                    + QStringLiteral("\n\nPlease close Quandrel and use explore to see if the data drive is "
                                     "available."));
        return;
    }
    try {
        s_.presence = std::make_unique<db::Presence>(root.presenceFile());
        s_.presence->join();
    } catch (const db::DbError& e) {
        stop_ = true;
        ui::showError(screen_.window(), e.message());
        return;
    }

    // The settings file gets what it lacks, and a secret typed into it in plain is sealed; the data root gets
    // the letters, documents and pick lists shipped since it was set up.
    ui::guard(screen_.window(), [&] { writeDefaultServiceSettings(root, shippedServiceDefaults(s_.ProgramDir)); });
    ui::guard(screen_.window(), [&] { addShippedFiles(root, s_.ProgramDir); });

    screen_.setStatus(QStringLiteral("Checking Version ...."));
    Value version, oldVersion;
    {
        db::Table netspec(*s_.local, netspecTable);
        netspec.open();
        version = netspec.value(QStringLiteral("version"));
        oldVersion = netspec.value(QStringLiteral("oldversion"));
    }
    version_ = version.toInteger();
    if (!schemaCheckDue(version, oldVersion)) {
        ConnectTodata();
        return;
    }

    screen_.startProgress(schemaCheckSteps);
    QApplication::processEvents();
    if (warnsBeforeSchemaCheck(s_.NetDrive))
        ui::warn(screen_.window(),
            QStringLiteral("This is a NEW version of Quandrel. The program will now check the data.\n\n"
                           "Please close Quandrel on ALL other computers in the network then press OK.\n"
                           "        This process could take some time so please wait until it is completed."));
    // The check restructures the shared tables: it runs only while no other workstation works on them.
    if (!s_.presence->takeAlone()) {
        ui::inform(screen_.window(),
            QStringLiteral("Quandrel is still open on another computer, so the data cannot be checked now.\n\n"
                           "The check will run the next time Quandrel starts; please close Quandrel on all other "
                           "computers before then."));
        ConnectTodata();
        return;
    }
    s_.data->setAlone(true);
    const bool checked = checkSchema(static_cast<int>(version_));
    s_.data->setAlone(false);
    s_.presence->releaseAlone();
    if (checked) {
        ConnectTodata();
    } else {
        screen_.hideProgress();
        normalCursor();
    }
}

bool Startup::checkSchema(int version)
{
    try {
        QApplication::processEvents();
        waitCursor();
        screen_.setStatus(QStringLiteral("Checking data structure ...."));
        int done = 0;
        const auto step = [&](int) { screen_.setProgress(++done); };
        CheckMainTables(*s_.data, step);
        CheckConfigTables(*s_.data, step);
        CheckDiaryTables(*s_.data, step);
        s_.local->transact([&] {
            db::Table netspec(*s_.local, netspecTable);
            netspec.open();
            netspec.first();
            netspec.edit();
            netspec.setValue(QStringLiteral("oldversion"), version);
            netspec.post();
        });
        return true;
    } catch (const std::exception&) {
        return false; // "oldversion" stays, so the whole check runs again at the next start
    }
}

void Startup::ConnectTodata()
{
    signData(*s_.data);
    if (version_ < stepOffsetsVersion) {
        const QStringList skipped = computeStepOffsets(*s_.data);
        if (!skipped.isEmpty())
            ui::warn(screen_.window(),
                QStringLiteral("The timing of these action plan steps could not be read, so their offsets were "
                               "left as they were:\n\n")
                    + skipped.join(u'\n')
                    + QStringLiteral("\n\nA timing is a number, a blank and DAYS, WEEKS, MONTHS or YEARS, such as "
                                     "2 WEEKS."));
    }
    screen_.hideProgress();
    screen_.setStatus(QStringLiteral("Data checking complete ...."));
    normalCursor();
}

} // namespace q::foundation
