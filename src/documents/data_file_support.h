#pragma once
// What the record writers share: building a data file from a layout, and the representatives' commission pairs.
#include "documents/layout.h"
#include "documents/merge_files.h"

namespace q::db {
class Database;
}

namespace q::documents {

// A representative of the working branch, in the order of the "Agency index" of `reps`: equal AGENTIDs keep
// the order in which the rows were stored.
struct BranchRep {
    qint64 repId = 0;
    QString firstName; // REP up to its first blank: "Jane" of "Jane Citizen"
};
QList<BranchRep> branchRepresentatives(db::Database& db, int branch);

// The gross and net commission of a representative on a sale: the sum of the shares of every slot the
// representative holds (VENREP: REP1G/REP1, VENREP1: REP3G/REP3, PURREP: REP4G/REP4, PURREP1: REP2G/REP2); two
// empty fields when the representative holds none.
QStringList commissionPair(const Row& sett, qint64 repId);

// The values of the reference groups of "merge.dat" for the row a finder gives, empty fields when it finds none:
// an agency's AGENT and ADDRESS proper-cased, SUBURB, PHONE, FAX, EMAIL; the first `count` of a representative's
// REP proper-cased, PHONE, MOBILE, EMAIL; a settlement agent's AGENT, ADDRESS and ADDRESS2 proper-cased, SUBURB,
// CONTACT (the salutation), PHONE, FAX, EMAIL.
using Finder = std::function<Row(const RecordRows&)>;
QList<Field> agencyFields(const Finder& find);
QList<Field> repFields(const Finder& find, int count = 4);
QList<Field> settlementAgentFields(const Finder& find);

void addColumns(DataFile& file, const Layout& layout);
void addExtra(DataFile& file, const QStringList& extra);
QStringList valuesOf(const Layout& layout, const RecordRows& rows);
// Adds a record built whole; the extra values must match the extra columns of the column line.
void appendRecord(DataFile& file, QStringList fields, const QStringList& extra);
// Appends the records of a list through append, reading in slices.
void appendList(db::Database& db, const QList<MergeSubject>& subjects, const ExtraValues& extra,
    const Progress& progress, const std::function<void(const MergeSubject&, const QStringList&)>& append);

} // namespace q::documents
