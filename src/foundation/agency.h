#pragma once
// A new agency's data root and a workstation's settings, as the setup programs record them.
#include "foundation/dataroot.h"

#include <QStringList>

class QWidget;

namespace q::foundation {

struct AgencyDetails {
    QString company;
    QString address;
    QString suburb;
    QString state; // stored in upper case
    QString phone;
    QString fax;
    QString email; // stored in lower case
};

// Makes a data root ready: its folders, the three databases, every declared table, row 0 of `agents`, `agentid`
// and `fees`, the `config` row, the settings file with the agency key, and the shipped files; a data root made
// here and now also gets the shipped action plans. Overwrites nothing, so it may run on a data root that is
// already in use.
void prepareDataRoot(const DataRoot& root, const QString& programDir);

// Records the agency's name and contact details in row 0 of `agents` and `agentid`, keeping their other fields.
void recordAgency(db::Database& shared, const AgencyDetails& details);

// The agency details as row 0 holds them (for a second run of the agency setup).
AgencyDetails storedAgency(db::Database& shared);

// Writes the workstation's settings row: the data root, the images folder, the program version and, when empty,
// the two sync moments.
void recordWorkstation(db::Database& local, const QString& netDrive, const QString& imagePath, int version);

// The program version: the first line of versionnumber.txt in the program folder. Throws q::Error when missing.
int programVersion(const QString& programDir);

// The program folder: the executable's own folder when versionnumber.txt lies beside it (a folder of copies, as
// ./dev lays out); else the folder of the link the program was started through when it lies there (a user's own
// folder of links to an installation that cannot be written, which the launcher lays out); else the current folder.
QString programFolder(const QString& ownDir, const QString& startedAs, const QString& currentDir);
// The same for this process: its executable's folder, its argv[0] and the current folder.
QString programFolder();

// Starts quandrel6 from the program folder, as the setup programs do once they have saved; when it cannot be
// started, says so.
void startQuandrel(QWidget* parent, const QString& programDir);

// The folder the shipped files come from: resources/dataroot in the program folder; empty when there is none.
QString shippedFilesDir(const QString& programDir);

// Copies into the data root every shipped file that it lacks (compared in any letter case), so that a letter or
// pick list shipped with a new version reaches agencies set up before it. Overwrites nothing: an agency's own
// copy stays as the agency made it, and a shipped file that was deleted comes back. Answers the files added,
// relative to the root.
QStringList addShippedFiles(const DataRoot& root, const QString& programDir);

} // namespace q::foundation
