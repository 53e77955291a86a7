#pragma once
// What closing the main window does to the data: the check of the main tables and the backup reminder.
#include "platform/db/database.h"

#include <QDateTime>

#include <functional>

namespace q::mainwindow {

// The table check: every table of the main data, in file name order, loses its first row (in the table's
// primary order) when that row's first field is empty and the row is not a record: the field is the table's key,
// or the row holds nothing but its defaults. A row whose first field is merely an empty value (a budget without
// January) stays. progress(index, count) comes before each table. Answers the rows removed. An error of a
// table (one that cannot be opened) passes to the caller, and the tables after it are not checked.
int removeEmptyFirstRows(db::Database& db, const std::function<void(int, int)>& progress = {});

// The backup is due when today, from midnight, lies more than five days after the last backup.
bool backupDue(const QDateTime& lastBackup, const QDateTime& now);

// The reminder's question.
QString backupReminderText();

} // namespace q::mainwindow
