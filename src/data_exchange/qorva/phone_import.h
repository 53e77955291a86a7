#pragma once
// The phone number import: a comma-separated file of telephone directory entries (surname, given names, street
// number, street, suburb, phone number) that puts each number on the agency's records. The entry's number goes to
// the owner of the property at its address when the owner bears the entry's surname, otherwise to the property's
// tenant, and an owner whose mail went to that property is then taken to have moved. With "Match and create
// records" an entry whose address is unknown becomes a new property with its owner.
//
// The picked file is read into memory and copied to "export_<external id>.txt" in the data root; the clean copy
// "QORVA1.txt" and "QORVAphone.txt" (the same lines, each followed by an empty line) are written for whoever
// looks. Each entry is one record of the run: written whole or not at all, its new keys taken inside it.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_run.h"
#include "foundation/dataroot.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace q::db {
class Database;
}

namespace q::data_exchange {

// One entry of the file (its fields numbered from 1, upper case).
struct PhoneEntry {
    QString surname; // 1
    QString givenNames; // 2: given names or initials, two people joined by "&"
    QString number; // 3
    QString phone; // 9
    QString suburb; // 10
    QString street; // 11, as the directory writes it ("BROWN ST")
    QString unit; // 12

    // "SMITH, J": the surname, ", " and the first character of the given names.
    QString nameA() const;
    // "SMITH, M" for "J & M": the first letter after the "&"; empty without a second person.
    QString nameB() const;
    // An entry without a street, a surname or a phone number puts nothing anywhere.
    bool usable() const;
};
PhoneEntry phoneEntry(const FeedRecord& record);

// The property the entry is at (`Findaddress`, the phone variant): of the properties whose street begins with the
// entry's (in the order of the address index) and whose suburb is the entry's, both without regard to case, the
// first whose number is the entry's and that is a house (no unit) or whose owner bears the entry's surname.
std::optional<qint64> findPhoneAddress(db::Database& db, const PhoneEntry& entry);

// `TransferDATA`: the number on the owner, or on the tenant (and the owner's mail marked as forwarded when it
// went to the property). Nothing when the property has no owner.
void transferPhone(db::Database& db, qint64 propertyId, const PhoneEntry& entry);

// `createproperty`: a new property at the entry's address, owned by the person with the entry's names, or by a
// new person with a mailing row of that address. Answers the property's ID.
qint64 createPhoneProperty(db::Database& db, const PhoneEntry& entry);

// The unit the directory gives ("UNIT 5", "5/12"), as the property stores it.
QString phoneUnit(const QString& field);

struct PhoneImportSettings {
    bool createRecords = false; // "Match and create records"
};

class PhoneImport {
public:
    PhoneImport(db::Database& db, const foundation::DataRoot& root, PhoneImportSettings settings);

    // The window's opening: the clean copy and "QORVAphone.txt", created or made empty.
    void start();
    // The path of the copy: "export_" and the agency's external id (as one safe file name) in the data root.
    QString copyPath() const { return copyPath_; }
    // Reads the picked file and keeps its copy; false, with nothing imported, when it cannot be read or copied.
    bool importFile(const QString& path, FeedRun& run, const FeedProgress& progress);
    // The file's contents, imported as importFile() imports them.
    void importContents(const QByteArray& contents, FeedRun& run, const FeedProgress& progress);

private:
    db::Database& db_;
    const foundation::DataRoot root_; // a copy: the caller's may be a temporary
    PhoneImportSettings settings_;
    QString copyPath_;
};

} // namespace q::data_exchange
