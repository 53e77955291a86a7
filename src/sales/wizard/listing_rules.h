#pragma once
// The rules of the appraisal and listing plays apart from the window: a listing that starts again long after the
// last one, the neighbours of a property in its street and the owners of comparable properties sold around its
// last sale (targets), and the listing expiry.
#include "documents/merge_files.h"
#include "platform/base/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace q::db {
class Database;
}

namespace q::sales {

// A listing dated more than 90 days after the listing before it, on a property that carries a sale price, starts
// anew: the sale moves into the history. A property never listed counts as listed on day zero.
bool relistMovesSale(const QDate& listed, const QDate& PreviousListDate, const Money& sale);

// `findstreet`: the other properties in the property's street (streets that begin with its name, in lower or
// upper case), in street, number and unit order. On a street of more than 50 rows only those whose number, reduced
// to its digits, lies within 25 of the property's; a neighbour whose number has no digits is left out then, and a
// property whose own number has none has no neighbours there. Properties and addresses marked "nomail" are left
// out. None when the property has no street, the street holds fewer than 2 rows, or no one is left to write to.
std::optional<QList<documents::MergeSubject>> findstreet(db::Database& db, qint64 propertyId);

// The date the targets are found around: the first of SOLD1 to SOLD4 that is set; none without one.
std::optional<QDate> targetDate(const QList<QDate>& history);
// `findtargets`: the properties of the suburb (begins with it, in lower or upper case) of the property's style in
// lower or upper case, or without a style, sold within 30 days of the target date, the property itself included;
// "nomail" left out. None without a suburb or a target date, or with fewer than 2 rows.
std::optional<QList<documents::MergeSubject>> findtargets(db::Database& db, qint64 propertyId);

// "Expiry (Days)": the listing date plus the whole number of days typed; q::Error when it is none.
QDate expiryAfterDays(const QDate& listed, const QString& days);

} // namespace q::sales
