#pragma once
// What the record upkeep commands share: the active panel, progress on the status strip, the records under the
// list cursor, and the plain writes of the walks.
//
// A walk takes its keys first and then writes through statements of its own, never through the window's data
// sets, so the list a person looks at stays where it was; each write tells the window's cursors which table
// changed, and the command reads the current list again when it is done.
#include "mainwindow/lists/clauses.h"
#include "mainwindow/lists/list_kind.h"
#include "mainwindow/main_context.h"
#include "platform/base/value.h"
#include "platform/ui/application.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace q::db {
class Database;
}

namespace q::mainwindow {

enum class CentrePanel;

// The navigation panels by position (`AdvNavBar1`), as the commands tell them apart.
namespace panel {
constexpr int Tasks = 0, LoadData = 1, Management = 2, Sales = 3, Listings = 4, Appraisals = 5, Properties = 6,
              Owners = 7, Buyers = 8, Contacts = 9, HotProperty = 10;
}
// The active panel of the window's navigation bar; -1 without a window.
int activePanel(const MainContext& c);

// How far a long job is: the caption and the records done of the count. The window shows it on its status strip
// (ProgressCaption, ProgressBar2) and keeps painting meanwhile, taking no clicks.
using Progress = std::function<void(const QString& caption, int done, int count)>;
Progress statusProgress(const MainContext& c);
// Empties the caption and the bar.
void clearProgress(const MainContext& c);
// "Deleting record 2 of 5 records".
QString deletingCaption(int position, int count);

using ui::BusyCursor;

// The current property (ID of `propertyTable`) and the current person (NAMEID of `NameTable`).
std::optional<qint64> currentProperty(MainContext& c);
std::optional<qint64> currentPerson(MainContext& c);
// The tagged records of a subject, in tagging order; empty when the tag set is empty or holds the other subject.
QList<qint64> taggedKeys(const MainContext& c, Subject subject);

// The data root's folder of pick lists, "text files".
QString textFilesFolder(const MainContext& c);

// Reads the current list again after records were deleted or changed.
void refreshCurrentList(MainContext& c);
// Brings a centre panel to the front with a caption (nothing without a window).
void bringToFront(MainContext& c, CentrePanel panel, const QString& caption);

// Plain writes by key. Values are stored as their field declares them (cut to size, trailing blanks dropped,
// empty text as null), and the window's cursors on the table learn that it changed.
using FieldValues = QList<std::pair<QString, Value>>;
// Whether a row of the table holds the key; never for a null key.
bool rowExists(db::Database& db, const QString& table, const QString& keyField, const Value& key);
int deleteRows(db::Database& db, const QString& table, const QString& keyField, const Value& key);
int updateRows(
    db::Database& db, const QString& table, const QString& keyField, const Value& key, const FieldValues& values);
void insertRow(db::Database& db, const QString& table, const FieldValues& values);
// A property's change, stamped as every saved property is: ALTERED true and ALTEREDON now.
int updateProperty(db::Database& db, qint64 id, FieldValues values);

} // namespace q::mainwindow
