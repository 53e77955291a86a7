#pragma once
// The rows of a printed property report: one per property it covers, in the order given, each with the fields that
// the report prints, read by one statement before the report is laid out.
//
// A field of the property is named as it is ("STREET", "LAND AREA"); a field of a row that hangs on the property
// is named by that row and the field ("agency.REPID", "name.HOME", "rep.PHONE"). The rows a report can name:
//
//   agency admin resad farm notes title appras housepic tenant cidetal business activity adverts
//                          the first row (in stored order) of that table whose ID is the property's
//   name mailaddr          the owner's, by the property's NAMEID
//   agent                  the listing agency: agents by agency.AGENTID
//   rep rep2               the listing representatives: reps by agency.REPID and by agency.LISTREP1
//   appraiser1 appraiser2  reps by agency.APPRAISEDBY1 and by agency.APPRAISEDBY2
//   manager                the first representative whose REP is agency.MANAGINGREP, in any case
//
// A row that is missing reads every field as null; a key that no longer exists finds no row, never another one.
//
//   Rows rows = propertyReportRows(db, keys, {"UNIT", "NUMBER", "STREET", "agency.INSPECTION", "rep.REP"});
#include "platform/report/report.h"

#include <QList>
#include <QStringList>

namespace q::db {
class Database;
}

namespace q::documents {

// Throws q::Error for a row the list above does not have, and what the database throws (a field that the table
// does not have among them).
report::Rows propertyReportRows(db::Database& db, const QList<qint64>& keys, const QStringList& fields);

} // namespace q::documents
