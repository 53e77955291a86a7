#pragma once
// The delete step (`deleteit`): what deleting a property, an owner or a buyer removes. Each deletion is one
// transaction, so a record goes whole or not at all; inside a sliced walk it is one record of the slice.
//
// A property takes with it every row of the data folder keyed on its ID (the tables whose primary index is on
// ID, its client contact record `activity` among them) and its rows in the detail tables that hold several per
// property: `title`, `clause`, `adverts`, `inspection` and `expenseschedule`. Its owner, when he owns another
// property, moves to the first of them (and his mailing address with him when it was the deleted property's
// address); when he owns nothing else, his person rows go too. Kept: the salesperson's photo `reppic` (keyed on
// the salesperson), the rows of a download in `newprop`, the purchase history `purchist`, the buyers' sightings
// `whosawwhat` and the diary.
#include "platform/db/database.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace q::mainwindow {

// The address text of a property as the delete step compares it with a mailing address: "3/12 Smith Street", or
// "12 Smith Street" without a unit; unit and number without their padding.
QString propertyAddressText(const QString& unit, const QString& number, const QString& street);

// What the delete of a panel removes for a record of its list.
enum class DeleteKind {
    Nothing, // Tasks, Load data, Management, Hot property
    Property, // Sales, Listings, Appraisals, Properties: the property, whole
    OwnersProperty, // Owners: the owner's first property, whole
    BuyerRow, // Buyers, Contacts: the person's `buyer` row alone
};
DeleteKind deleteKindOf(int panel);

class DeleteStep {
public:
    // records: how many deletions the run will make. A long run first reads which properties each table holds
    // rows for, once, and then searches a table only for the properties it holds (see holds()).
    explicit DeleteStep(db::Database& db, int records = 1);

    // Deletes a property with everything that hangs on it. False when it is gone already.
    bool deleteProperty(qint64 id);
    // The first of a person's properties in the order of the property table's "NAME INDEX"; false when he has none.
    bool deleteFirstPropertyOf(qint64 nameId);
    // The person's `buyer` row: he stays a person (and an owner) but is no longer a buyer or contact.
    bool deleteBuyerRow(qint64 nameId);
    // The delete of a kind for one record: a property ID for Property, a NAMEID for the others.
    bool deleteRecord(DeleteKind kind, qint64 key);

private:
    struct Swept {
        const db::TableDef* def;
        QString keyField; // as declared
        bool unindexed; // no index on the key: searched only for keys it holds
    };
    // Whether the table may hold rows of the property. Tables without an index on ID are read once for the keys
    // they hold, so that a property without rows there costs no search of the whole table; in a long run the
    // others are too, so that it costs no search at all. What was read is forgotten as soon as another
    // workstation has written to the data (the file's data version moves): the indexed tables are then searched
    // again for every property, and the unindexed ones read again.
    bool holds(const Swept& t, qint64 key);
    void forgetWhenOthersWrote();
    void rehomeOrRemoveOwner(qint64 nameId, const QString& deletedAddress);

    db::Database& db_;
    QList<Swept> propertyTables_;
    QList<Swept> personTables_;
    bool longRun_;
    qint64 dataVersion_ = -1; // of the data file when the keys were read
    QHash<const db::TableDef*, QSet<qint64>> present_;
};

} // namespace q::mainwindow
