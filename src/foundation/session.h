#pragma once
// The session: what is truly program-wide in quandrel6, and nothing else. The data module's four connections
// are its two databases: `data` holds VOXDATA with THEDIARY and CONFIGDATA attached, `local` is NET.
#include "platform/base/value.h"
#include "platform/db/database.h"
#include "platform/db/presence.h"

#include <memory>

namespace q::foundation {

struct Session {
    QString ProgramDir; // the program folder, no final separator
    QString LocalDataDir; // ProgramDir + "/Local Data"; after a login, the user's subfolder of it
    QString NetDrive; // the data root, upper-cased as stored; paths under it go through the resolver
    QString ImagesDir; // NetDrive + "/images"
    int CurrentBranch = 0; // AGENTID of the branch the user works for; 0 is the own agency

    // Who is logged in, as the workstation's Netspec row records it.
    QString userName; // "current username"; empty when nobody logs in
    Value userRepId; // "current repid"; null for the administrator and when nobody logs in
    int accessLevel = 0; // "access level"

    std::unique_ptr<db::Database> data;
    std::unique_ptr<db::Database> local;
    std::unique_ptr<db::Presence> presence;

    // The user sees every representative and every task (the name holds ADMINISTRATOR, or nobody logged in).
    bool seesEverything() const;
};

Session& session();

} // namespace q::foundation
