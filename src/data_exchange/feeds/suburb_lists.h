#pragma once
// The suburbs a download asks for: the agency's own list, the list a user types, the agency's pick list that every
// loaded suburb joins, and the data service's numbers for its suburbs.
#include <QString>
#include <QStringList>

#include <optional>

namespace q::db {
class Database;
}
namespace q::foundation {
class DataRoot;
}

namespace q::data_exchange {

struct FeedRun;

// The agency's suburbs (`suburbs`, in table order): every SUBURB that is not null, not empty and not a blank.
QStringList agencySuburbs(db::Database& db);

// The suburbs of a typed comma list, in order: each trimmed of blanks, empty items left out, so that
// "Karrinyup, Scarborough," asks for two suburbs.
QStringList suburbItems(const QString& list);

// `EditStandardSuburbs`: every suburb ever loaded becomes one of the agency's own. The suburb in proper case is
// added to the pick list "text files/mysuburbs.txt" (made when missing) when no line of it is that suburb (whole
// lines, without regard to case: PERTH is added beside WEST PERTH), and a `suburbs` row when none has it. The row
// goes in first; a list that cannot be written then throws q::Error, naming the file.
void EditStandardSuburbs(db::Database& db, const foundation::DataRoot& root, const QString& suburb);

// A download's suburb joins the agency's own (EditStandardSuburbs); the pick list is a convenience, so one that
// cannot be written is a warning of the run, said once, and the download goes on.
void joinAgencySuburbs(db::Database& db, const foundation::DataRoot& root, const QString& suburb, FeedRun& run);

// The data service's number of a suburb (`qorvasuburbs` SUBID by SUBNAME, the suburb in proper case); none when
// the service's list does not have it.
std::optional<QString> qorvaSuburbNumber(db::Database& db, const QString& suburb);

} // namespace q::data_exchange
