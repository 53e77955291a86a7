#pragma once
// The listing upload document: the XML text that carries one listing of the agency to the institute's listings
// site, root element `QORVA_Import`, one element a line, CR LF. Every value is escaped as XML wants it and every
// character outside ASCII is written as a character reference, so the site reads exactly what was typed whatever
// its code page; the description's "&" becomes "and", as the site has always been sent.
#include "data_exchange/upload/upload_rules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace q::db {
class Database;
class DataSet;
} // namespace q::db

namespace q::data_exchange {

// What the upload window holds when the document is written.
struct UploadValues {
    UploadMode mode;
    QString style; // the style box: the style, the rural land use, the business type or the commercial use
    QString walls, roof;
    QString suburb, state;
    QString landArea; // the land-area text, already cut before its "."
    bool hectares = false;
    bool suppressAddress = false;
    PricingBoxes pricing {};
    QString headline; // `UploadHeadline`
    QString description;
    // The 20 picture slots as the window shows them: the stored name upper-cased, and the file found for it on
    // this workstation (empty when there is none).
    struct Picture {
        QString name;
        QString file;
    };
    QList<Picture> pictures;
};

// The current rows of the property being sent (the main window's data sets, pending edits included).
struct ListingRows {
    const db::DataSet& property;
    const db::DataSet& agency;
    const db::DataSet& title;
    const db::DataSet& resad;
    const db::DataSet& farm;
    const db::DataSet& housepic;
};

// A photo the document names, and the name it goes into the ZIP under (the one the document gives).
struct SentPhoto {
    QString file;
    QString entryName;
};

struct ListingDocument {
    QByteArray text;
    QList<SentPhoto> photos;
    // The SUBMISSIONCOUNT the listing id carries: raised by one for a new listing, and to be stored once the
    // upload went through.
    qint64 submissionCount = 0;
};

// Builds the document. The agency is the `agents` row of the working branch; the representative is the `reps`
// row of the listing representative (`agency` REPID) when it belongs to that agency. Throws q::Error when a value
// cannot be written (an auction time that is no time).
ListingDocument listingDocument(
    db::Database& db, const ListingRows& rows, const UploadValues& values, qint64 currentBranch, const QDateTime& now);

// `MakeXMLfile`: writes the document to the path (beside it first, then renamed); throws q::Error with a message
// for the user when the file cannot be written.
ListingDocument MakeXMLfile(db::Database& db, const ListingRows& rows, const UploadValues& values, qint64 currentBranch,
    const QDateTime& now, const QString& path);

// The agency and branch parts of an external id "34567-0": before the first "-", and at most 10 characters after
// it; without a "-", no agency part and the first 10 characters as the branch.
struct AgencyIdParts {
    QString agency, branch;
};
AgencyIdParts agencyIdParts(const QString& externalId);

// "h:nnAM": the hour without a leading zero on the 12-hour clock, two-digit minutes, AM or PM.
QString uploadTime(const QTime& time);

} // namespace q::data_exchange
