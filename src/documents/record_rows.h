#pragma once
// The rows that one record of a data file is made of, read by key through statements that are prepared once and
// kept by the database for the run. The merge and report layouts are tables of column name and value over these
// rows, so this is the only place that knows where a record's data comes from.
#include "documents/merge_files.h"
#include "platform/base/value.h"
#include "platform/db/schema.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace q::db {
class Database;
}

namespace q::documents {

// The fields of a table as a record reads them: every declared field but pictures and blobs, by name.
struct RowLayout {
    const db::TableDef* table = nullptr;
    QList<db::FieldType> types;
    QHash<QString, int> at; // declared name and upper-case name -> position
    QString columns; // the quoted field list of the SELECT
};

// One row of a table, or none: a missing row reads every field as null. A field that the table does not declare
// is a mistake in a layout, and throws.
class Row {
public:
    Row() = default;
    Row(const RowLayout* layout, QList<Value> values) : layout_(layout), values_(std::move(values)) { }

    bool exists() const { return !values_.isEmpty(); }
    Value operator[](const QString& field) const;
    QString text(const QString& field) const { return (*this)[field].toText(); }

private:
    const RowLayout* layout_ = nullptr;
    QList<Value> values_;
};

// Files named by records (pictures, staff photos) found in any letter case, as the common path resolver finds
// them, but with each folder read once for the run: a list of a thousand properties asks the same picture folder
// thousands of times.
class FileLookup {
public:
    // The existing file the path names; empty when there is none.
    QString file(const QString& path);
    // A stored path from any workstation found again under the data root (findUnderRoot); empty when none.
    QString underRoot(const QString& stored, const QString& root);

private:
    struct Folder {
        QHash<QString, QString> files, folders; // by name and by lower-case name -> name
    };
    const Folder& folder(const QString& path);
    QHash<QString, Folder> folders_;
    QHash<QString, QString> roots_;
};

class RowReader {
public:
    explicit RowReader(db::Database& db);
    ~RowReader();

    db::Database& db() const { return db_; }
    // The first row (in stored order) whose key field holds the key; no row for a null key.
    Row first(const QString& table, const QString& keyField, const Value& key);
    // Every such row, in the given order ("rowid" when empty).
    QList<Row> all(const QString& table, const QString& keyField, const Value& key, const QString& order = {});
    // The row of a reference table (agents, reps, setagent) by its key, kept for the run: these are few and
    // asked for by nearly every record.
    Row cached(const QString& table, const QString& keyField, const Value& key);
    FileLookup& files() { return files_; }

private:
    const RowLayout& layout(const QString& table);
    QList<Row> read(const QString& sql, const RowLayout& layout, const QList<Value>& values);

    db::Database& db_;
    QHash<QString, std::shared_ptr<RowLayout>> layouts_;
    QHash<QString, Row> cache_;
    FileLookup files_;
};

// What one record of a property and a person holds. Each row is read when a column first asks for it, so that
// a layout reads only the tables it uses; the reference rows are looked up as the columns ask.
class RecordRows {
public:
    RecordRows(RowReader& reader, const MergeSettings& settings, const MergeSubject& subject);

    const MergeSettings& settings;
    FileLookup& files() const { return reader_.files(); }

    // The property's rows
    const Row& property() const;
    const Row& agency() const { return detail(Agency, QStringLiteral("agency")); }
    const Row& admin() const { return detail(Admin, QStringLiteral("admin")); }
    const Row& resad() const { return detail(Resad, QStringLiteral("resad")); }
    const Row& farm() const { return detail(Farm, QStringLiteral("farm")); }
    const Row& notes() const { return detail(Notes, QStringLiteral("notes")); }
    const Row& adverts() const { return detail(Adverts, QStringLiteral("adverts")); }
    const Row& title() const { return detail(Title, QStringLiteral("title")); }
    const Row& appras() const { return detail(Appras, QStringLiteral("appras")); }
    const Row& sett() const { return detail(Sett, QStringLiteral("sett")); }
    const Row& housepic() const { return detail(Housepic, QStringLiteral("housepic")); }
    const Row& activity() const { return detail(Activity, QStringLiteral("activity")); }
    const Row& cidetal() const { return detail(Cidetal, QStringLiteral("cidetal")); }
    const Row& business() const { return detail(Business, QStringLiteral("business")); }
    // The fee scale as the window's FeesTable shows it: the property's own `fees` row, which it follows on ID;
    // none for a property without one (the agency's scale under key 0 only seeds a property's new row).
    const Row& fees() const { return detail(Fees, QStringLiteral("fees")); }
    // The person's rows
    const Row& name() const { return person(Name, QStringLiteral("name")); }
    const Row& mail() const { return person(Mail, QStringLiteral("mailaddr")); }
    const Row& buyer() const { return person(Buyer, QStringLiteral("buyer")); }
    const Row& personal() const { return person(Personal, QStringLiteral("personal")); }
    // The person's purchase history in the order of "PROPERTY INDEX".
    QList<Row> purchaseHistory() const;
    // The purchaser awaiting settlement: the `name` row of the property's PURID, and its `mailaddr` row.
    const Row& purchaser() const;
    const Row& purchaserMail() const;
    // The own agency's settings row (`agentid` row 0).
    const Row& agentid() const;

    // The row of a reference table by key: none for a null key or a key that no row has.
    Row agent(const Value& key) const { return look(QStringLiteral("agents"), QStringLiteral("AGENTID"), key); }
    Row rep(const Value& key) const { return look(QStringLiteral("reps"), QStringLiteral("REPID"), key); }
    Row settlementAgent(const Value& key) const
    {
        return look(QStringLiteral("setagent"), QStringLiteral("AGENTID"), key);
    }
    // The listing or selling agency of the property: none when the property has no `agency` row.
    Row agencyOf(const QString& keyField) const { return agency().exists() ? agent(agency()[keyField]) : Row(); }

private:
    enum Slot {
        Property,
        Agency,
        Admin,
        Resad,
        Farm,
        Notes,
        Adverts,
        Title,
        Appras,
        Sett,
        Housepic,
        Activity,
        Cidetal,
        Business,
        Fees,
        Name,
        Mail,
        Buyer,
        Personal,
        Purchaser,
        PurchaserMail,
        Agentid,
        SlotCount
    };
    const Row& detail(Slot slot, const QString& table) const;
    const Row& person(Slot slot, const QString& table) const;
    Row look(const QString& table, const QString& keyField, const Value& key) const;

    RowReader& reader_;
    MergeSubject subject_;
    mutable Row rows_[SlotCount];
    mutable bool read_[SlotCount] = {};
};

} // namespace q::documents
