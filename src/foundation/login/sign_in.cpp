#include "foundation/login/sign_in.h"

#include "foundation/branch_dialog.h"
#include "foundation/login/admin_password_dialog.h"
#include "foundation/login/password_dialog.h"
#include "foundation/services.h"
#include "foundation/session.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFile>

namespace q::foundation {

namespace {
// The workstation's settings and tag tables, copied over earlier copies.
void copyWorkstationTables(const QString& from, const QString& to)
{
    for (const QString& name : {QStringLiteral("netspec.dat"), QStringLiteral("tag.dat")}) {
        const QString source = resolvePath(joinPath(from, name));
        if (!QFile::exists(source))
            continue;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("The file %1 could not be read.").arg(QDir::toNativeSeparators(source)));
        // A journal left beside an earlier copy belongs to that copy: rolled onto this one it would damage it.
        const QString journal = resolvePath(joinPath(to, name + QStringLiteral("-journal")));
        if (QFile::exists(journal) && !QFile::remove(journal))
            throw Error(QStringLiteral("The file %1 could not be replaced.").arg(QDir::toNativeSeparators(journal)));
        writeFileAtomically(joinPath(to, name), in.readAll());
    }
}
} // namespace

bool signIn(QWidget* parent, db::Table* agentsTable)
{
    Session& s = session();
    db::Database& data = *s.data;

    // The branch window ends only when an entry is picked, so it is never shown without one.
    if (!agencyHasBranches(data) || branchChoices(data).isEmpty()) {
        s.CurrentBranch = 0;
    } else {
        TPrimaryAgentDlg branch(data, parent);
        ui::prompts().exec(&branch);
        s.CurrentBranch = branch.chosenBranch();
        if (agentsTable)
            agentsTable->findKey({Value(s.CurrentBranch)});
    }

    LoginOutcome who;
    if (userCount(data) >= 2) {
        QString master;
        try {
            master = ServiceSettings::load(DataRoot(s.NetDrive)).masterPassword();
        } catch (const Error&) {
            // A damaged setting opens nothing: the users' own passwords still work.
        }
        TpasswordDlg login(data, s.CurrentBranch, false, master, parent);
        ui::prompts().exec(&login);
        if (!login.loggedIn())
            return false;
        who = login.outcome();
    }
    // Written into the workstation's own row first, so that the user's copy starts with it.
    recordLogin(*s.local, who);
    s.userName = who.userName;
    s.userRepId = who.repId;
    s.accessLevel = who.accessLevel;
    if (who.userName.isEmpty())
        return true;

    const QString workPath = joinPath(s.LocalDataDir, safeComponent(who.userName));
    if (!QDir().mkpath(workPath))
        throw Error(QStringLiteral("The folder %1 could not be created.").arg(QDir::toNativeSeparators(workPath)));
    // The copy replaces the files the open connection holds, so it is closed first; should the copy fail, NET
    // opens on the workstation's own folder again.
    s.local.reset();
    try {
        copyWorkstationTables(s.LocalDataDir, workPath);
    } catch (...) {
        s.local = openLocal(s.LocalDataDir);
        throw;
    }
    s.LocalDataDir = workPath;
    s.local = openLocal(s.LocalDataDir);
    return true;
}

void manageSystemPasswords(QWidget* parent, db::Database& data, int currentBranch)
{
    bool proceed = false;
    {
        TadminpasswordDlg admin(data, parent);
        ui::prompts().exec(&admin);
        proceed = admin.ProceedFlag();
    }
    if (!proceed)
        return;
    TpasswordDlg upkeep(data, currentBranch, true, {}, parent);
    ui::prompts().exec(&upkeep);
}

} // namespace q::foundation
