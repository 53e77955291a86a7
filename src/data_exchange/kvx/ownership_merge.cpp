#include "data_exchange/kvx/ownership_merge.h"

#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/owner_change.h"
#include "data_exchange/feeds/record_fields.h"
#include "data_exchange/feeds/record_matching.h"
#include "data_exchange/feeds/record_rows.h"
#include "data_exchange/feeds/sale_steps.h"
#include "data_exchange/feeds/stored_form.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/base/money.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::data_exchange {

using namespace kvx_ownership;

namespace {

using foundation::PadLeft;
using mainwindow::FieldValues;
using mainwindow::insertRow;
using mainwindow::updateRows;

OwnerNames ownerNames(const FeedRecord& r)
{
    return {r.slot(Owner1), r.slot(Owner2), r.slot(Owner3), r.slot(Owner4), r.slot(Phones), r.slot(Mobile)};
}

RecordAddress recordAddress(const FeedRecord& r)
{
    return {r.slot(Unit), r.slot(Number), r.slot(Street), r.slot(Suburb)};
}

TitleValues titleOf(const FeedRecord& r)
{
    return {r.slot(Volume), r.slot(Folio), r.slot(Lot), r.slot(Plan)};
}

// `TransferDATA`: a matched property takes the record's address when it has none, its land area, zoning, title
// and sale, and a new owner when the sale is newer and its buyers are not the stored owner.
void transferData(
    db::Database& db, qint64 id, const FeedRecord& r, const RecordSale& sale, const KvxOwnershipMerge& merge)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT STREET, ZONING FROM ") + db.qualified("property")
        + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
    st.bind(1, id);
    const bool found = st.step();
    const QString street = found ? upperAscii(st.value(0).toText()) : QString();
    const Value zoning = found ? st.value(1) : Value();
    st.reset();
    if (!found)
        insertRow(db, QStringLiteral("property"), {{QStringLiteral("ID"), id}});

    FieldValues p {{QStringLiteral("ALTERED"), true}, {QStringLiteral("ALTEREDON"), merge.now}};
    if (street.isEmpty() || street == u"CURRENT ADDRESS UNKNOWN") {
        p.append({QStringLiteral("UNIT"), PadLeft(r.slot(Unit), 10)});
        p.append({QStringLiteral("NUMBER"), PadLeft(r.slot(Number), 10)});
        p.append({QStringLiteral("STREET"), r.slot(Street)});
        p.append({QStringLiteral("SUBURB"), r.slot(Suburb)});
    }
    if (const auto area = kvxLandArea(r.slot(LandArea)))
        p.append({QStringLiteral("LAND AREA"), PadLeft(*area, 10)});
    if (isNilOrEmpty(zoning) && !r.slot(Zoning).isEmpty())
        p.append({QStringLiteral("ZONING"), r.slot(Zoning)});

    bool ownerFlag = false;
    if (sale.price && sale.date.isValid()) {
        const SaleOptions options {SaleRules::KvxOwnership, ownerNames(r), recordAddress(r), OwnerRules::KvxOwnership};
        ownerFlag = applySaleSteps(db, id, sale.date, *sale.price, options, merge.now.date()).ownerFlag;
    }
    // The details go in after the sale steps, which write SOLD and SALE of their own.
    updateRows(db, QStringLiteral("property"), QStringLiteral("ID"), id, p);

    writeTitle(db, id, titleOf(r));
    ensurePropertyRow(db, "resad", id);
    ensurePropertyRow(db, "admin", id);
    const PreviousOwner previous = notePreviousOwner(db, id);
    if (ownerFlag)
        changeOwner(db, id, ownerNames(r), recordAddress(r), previous, OwnerRules::KvxOwnership, merge.now,
            merge.currentBranch);
}

// `Createproperty`: a property unknown to the agency, with its agency row, title, details and a new owner.
qint64 createProperty(db::Database& db, const FeedRecord& r, const RecordSale& sale, const KvxOwnershipMerge& merge)
{
    const qint64 id = nextKey(db, "property", "ID");
    const qint64 owner = nextKey(db, "name", "NAMEID");
    FieldValues p {{QStringLiteral("ID"), id}, {QStringLiteral("NAMEID"), owner},
        {QStringLiteral("UNIT"), PadLeft(r.slot(Unit), 10)}, {QStringLiteral("NUMBER"), PadLeft(r.slot(Number), 10)},
        {QStringLiteral("STREET"), r.slot(Street)}, {QStringLiteral("SUBURB"), r.slot(Suburb)},
        {QStringLiteral("ALTERED"), true}, {QStringLiteral("ALTEREDON"), merge.now},
        {QStringLiteral("ZONING"), r.slot(Zoning)}};
    if (sale.price) {
        p.append({QStringLiteral("SALE"), *sale.price});
        if (sale.date.isValid())
            p.append({QStringLiteral("SOLD"), sale.date});
    }
    if (const auto area = kvxLandArea(r.slot(LandArea)))
        p.append({QStringLiteral("LAND AREA"), PadLeft(*area, 10)});
    insertRow(db, QStringLiteral("property"), p);
    ensurePropertyRow(db, "agency", id);
    writeTitle(db, id, titleOf(r));
    const OwnerNames names = ownerNames(r);
    insertOwnerRow(db, owner, id, names);
    resetmailaddress(db, owner, id, names, recordAddress(r), OwnerRules::KvxOwnership);
    ensurePropertyRow(db, "resad", id);
    ensurePropertyRow(db, "admin", id);
    return id;
}

} // namespace

KvxMergedRecord mergeKvxOwnershipRecord(db::Database& db, const FeedRecord& r, const KvxOwnershipMerge& merge)
{
    // The file writes its dates day first, always.
    const RecordSale sale
        = readRecordSale(r.slot(SalePrice), r.slot(SaleDate), DateOrder::DayFirst, r.slot(Number), r.slot(Street));
    KvxMergedRecord m;
    std::optional<qint64> id;
    if (!r.slot(Volume).isEmpty() && !r.slot(Folio).isEmpty())
        id = FindTitle(db, r.slot(Volume), r.slot(Folio));
    if (!id)
        id = Findaddress(db, r.slot(Unit), r.slot(Number), r.slot(Street), r.slot(Suburb));
    if (id) {
        m.propertyId = *id;
        transferData(db, *id, r, sale, merge);
    } else {
        m.propertyId = createProperty(db, r, sale, merge);
        m.created = true;
    }
    return m;
}

} // namespace q::data_exchange
