#pragma once
// Signing in at start-up and the "Manage system passwords" command.
#include "platform/db/database.h"

class QWidget;

namespace q::db {
class Table;
}

namespace q::foundation {

// The branch choice and the login against session(): asks for the branch when the agency has branches
// (CurrentBranch), logs the user in when `security` holds two or more users (else nobody logs in, with every
// right), records who logged in in the workstation's Netspec row, and then moves the workstation's tables into
// the user's own subfolder of "Local Data": LocalDataDir and the `local` database point there from now on, so
// cursors on `local` are to be opened after this. When agentsTable is given it is left on the picked branch.
// Answers false when the login failed or was cancelled: the program is to end.
bool signIn(QWidget* parent, db::Table* agentsTable = nullptr);

// "Manage system passwords": the administrator password, then the upkeep of the users of the branch.
void manageSystemPasswords(QWidget* parent, db::Database& data, int currentBranch);

} // namespace q::foundation
