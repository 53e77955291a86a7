#pragma once
// Users and passwords: the rules of the login and of the users' upkeep, apart from their windows.
//
// `security` keeps one row per user: USERNAME in upper case (unique), PASSWORD as a salted hash of the password
// upper-cased, so that a password is case-blind, and LEVEL. The agency's administrator password is kept the same
// way in ADMIN PASSWORD of the `agentid` row 0. A password that was never set matches nothing.
#include "platform/base/value.h"
#include "platform/db/database.h"

#include <QStringList>

#include <optional>

namespace q::foundation {

// The access level texts, level 1 first; no level chosen is level 0.
QStringList accessLevelTexts();

// Who logged in, as the workstation's Netspec row records it.
struct LoginOutcome {
    QString userName; // "current username"
    Value repId; // "current repid": null for the administrator and for a user who is no representative
    int accessLevel = 0;
};

// The names the login offers: "ADMINISTRATOR" and every user, upper-cased, sorted.
QStringList loginUserNames(db::Database& data);
// The names the upkeep offers: "ADMINISTRATOR 1" to "ADMINISTRATOR 5" and the representatives of the branch,
// upper-cased, sorted.
QStringList maintenanceUserNames(db::Database& data, int branch);

// The number of rows of `security`; fewer than two means nobody logs in.
int userCount(db::Database& data);

// One login attempt. The chosen user's own password lets him in; so does the administrator password for
// "ADMINISTRATOR" and the master password for anyone, both as the administrator at level 0. A user whose own
// password is the administrator password is the administrator too. nullopt when the attempt fails.
std::optional<LoginOutcome> checkLogin(db::Database& data, int branch, const QString& chosenName,
    const QString& typedPassword, const QString& masterPassword);

// Writes the outcome into the workstation's settings row.
void recordLogin(db::Database& local, const LoginOutcome& outcome);

// Stores the user with the password and level (0 to 3); an empty name stores nothing.
void saveUser(db::Database& data, const QString& userName, const QString& password, int level);
void deleteUser(db::Database& data, const QString& userName);

// The administrator password of the own agency: set at first use, then asked for before the users' upkeep.
bool adminPasswordIsSet(db::Database& data);
bool isAdminPassword(db::Database& data, const QString& typedPassword);
// An empty password leaves the administrator password unset.
void setAdminPassword(db::Database& data, const QString& password);

} // namespace q::foundation
