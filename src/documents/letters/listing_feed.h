#pragma once
// System setup's "Instructions for setting up listing feed to QORVA": the agency's letter "QORVA feed.doc" from
// the letters folder, merged with an empty record, and beside it in the program folder "systemmerge.txt", the own
// agency's current listings with the listing numbers the institute knows them by.
#include <QList>
#include <QString>

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// "3/12 Smith Street WEMBLEY", "12 Smith Street WEMBLEY": the stored numbers without their padding.
QString feedAddress(const QString& unit, const QString& number, const QString& street, const QString& suburb);
// The property's ID, the company, the branch and the submission count written one after the other.
QString listingNumber(qint64 id, const QString& company, const QString& branch, qint64 submissions);

// The company and branch of an EXTERNALID "company-branch": the text before the first "-", and up to 10
// characters after it.
struct FeedIds {
    QString company;
    QString branch;
};
FeedIds feedIds(const QString& externalId);

struct FeedListing {
    QString address;
    QString listingNumber;
};
// The own agency's listings with a current price or at auction, not sold, by suburb, street, number and unit.
QList<FeedListing> feedListings(db::Database& db, const FeedIds& ids);

// The command: the identifiers asked for when the agency has none yet, the two files, and the merged letter.
void listingFeedInstructions(mainwindow::MainContext& c);

void installListingFeed(mainwindow::MainContext& c);

} // namespace q::documents
