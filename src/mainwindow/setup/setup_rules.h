#pragma once
// The rules of System setup, as functions of data: the images folder and the picture paths that move with it,
// the suburbs the download covers, the image choice of the listing feed, the backup reminder and the texts the
// agency starts with.
#include "foundation/dataroot.h"
#include "platform/base/value.h"

#include <QString>
#include <QStringList>

namespace q::db {
class Database;
}

namespace q::mainwindow {

// The disclaimers and the buyer alert header a new agency starts with.
QString defaultDisclaimer();
QString defaultAuctionDisclaimer();
QString defaultAlertIntro();

// The images folder as stored: with its final separator.
QString withFinalSeparator(const QString& folder);
// A stored picture path moved from the old images folder to the new one: its beginning replaced (exact
// comparison), then every run of backslashes after the first two characters made one. A path elsewhere, an
// empty one, and any path when the old folder is empty, stay as they are.
QString rebaseImagePath(const QString& path, const QString& oldFolder, const QString& newFolder);
// Moves every picture path of `housepic` (NAME, NAME1 to NAME20 and SNAME); answers the rows changed.
int moveImagePaths(db::Database& data, const QString& oldFolder, const QString& newFolder);

// Which pictures the listing feed sends (IMAGEDIR1 to IMAGEDIR3 of `agentid`).
enum class ImageChoice { Unset, None, One, All };
ImageChoice storedImageChoice(const Value& dir1, const Value& dir2, const Value& dir3);
// The three fields for a choice ("YES" for the chosen one, "NO" for the others).
QStringList imageChoiceFields(ImageChoice choice);

// The suburbs of the download, proper-cased, each once, in their order; stored in `suburbs` in one
// transaction, and written to "mysuburbs.txt" of the data root's pick lists. Answers the lines kept.
QStringList saveDownloadSuburbs(db::Database& data, const foundation::DataRoot& root, const QStringList& lines);
// A suburb of the data service's list added as a new row; both the number and the name are needed.
void addServiceSuburb(db::Database& data, const QString& id, const QString& name);

// The backup reminder is on while `agentid` LASTBACK holds a date: turning it on starts the count from today
// when no backup was recorded, turning it off clears the date.
bool backupReminderOn(const Value& lastBack);
Value lastBackFor(bool remind, const Value& lastBack, const QDate& today);

} // namespace q::mainwindow
