#pragma once
// What is sent to a client is recorded against the client's property: a sent document is filed in the property's
// correspondence folder, a time-stamped line goes into the property's activity notes, and the client's contact
// record gets today as the last contact with the kind of contact (LogClientContact). Every letter, e-mail,
// publication and SMS to a client goes through here, after it was handed over successfully.
#include "platform/base/value.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// "\Previous\" + the property's ID under the data root, created when missing; "Previous" itself must be there.
QString correspondenceFolder(const QString& NetDrive, qint64 propertyId);

// The moment of filing as "dddd, mmmm d, yyyy (hh-nn-ss)": Tuesday, March 4, 2008 (14-05-09), day and month
// names in the workstation's language.
QString timeStamp(const QDateTime& moment);

// The name of a document as its filing knows it: the file name without folder, up to its first "."
// ("letter.final.doc" gives "letter"); empty when the name has no ".".
QString documentBase(const QString& document);

// A path in the folder for the file name that is not taken yet: the name itself, else the name with " (2)",
// " (3)" ... before its extension, so that two filings within one second both stay. The name is taken by
// creating the file empty: the caller writes it, or removes it when the filing fails.
QString freeFilePath(const QString& folder, const QString& fileName);

struct ContactLog {
    qint64 propertyId = 0;
    Value nameId; // the client's NAMEID, for an activity row that has to be made
    std::optional<QString> notesLine; // a new last line of ACTIVITY NOTES, when given
    QString keyWord; // replaces KEY WORDS (with a notes line only)
    QString activityKind; // LAST ACTIVITY
};

// Logs one contact in one transaction: the notes line and key word in the property's `notes` row, today as LAST
// CONTACT and the kind as LAST ACTIVITY in its `activity` row; a missing row is made (the activity row with only
// NAMEID and ID besides). The window's cursors on both tables learn of the change.
void LogClientContact(db::Database& db, const ContactLog& log, const QDate& today);
// The same from a window command: what is being typed in the window is saved first.
void LogClientContact(mainwindow::MainContext& c, const ContactLog& log);

} // namespace q::documents
