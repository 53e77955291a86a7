#pragma once
// The settlement of the settlement wizard (`TWizsetDlg.SettleNow`): the purchaser recorded on the property
// (PURID) becomes its owner with the details confirmed on the settlement page, the seller moves to another
// property he owns or to a placeholder at his address after settlement, both get a purchase-history row, the
// property's contract tasks go, and the sold property's contact record starts afresh for the purchaser.
//
// It stands on the steps that the new owner window's settlement shares (contacts_diary/people/ownership.h) and
// differs from it where the settlement page says more: the seller's address after settlement, the purchaser's
// telephones and categories, the history's address without the suburb. A function of data, tested without a
// screen; one transaction.
#include "contacts_diary/plans/plan_engine.h"
#include "platform/base/value.h"

#include <QDate>
#include <QString>

#include <optional>

namespace q::db {
class Database;
}

namespace q::sales {

// What the settlement page holds: the purchaser's boxes, the seller's address after settlement and the
// settlement date. Made from the records when the page opens (settlementEntry) and edited there.
struct SettlementEntry {
    qint64 propertyId = 0; // SettledPropertyId
    Value seller; // SellerNameId: the owner when the page opened
    Value purchaser; // PurchaserNameId: the property's PURID
    QDate settlement; // DateSettlement (sett SETTLEMENT)
    // "Purchasers"
    QString name, dear, careOf, address1, address2, suburb, city, country; // FULLNAMES .. COUNTRY
    QString home, work, fax, email;
    QString category = QStringLiteral("[Sold to]"); // the category box's text
    // "Vendor after settlement" (sett VENADDRESSAFTER, VENSUBURBAFTER, VENCITYAFTER)
    QString venAddress, venSuburb, venCity;
    // The seller's mailing name and salutation (read only)
    QString sellerName, sellerDear;
    // The property as the page shows and the letters name it (`PageAddress`): "5/12 Smith Street Bayswater".
    QString pageAddress;
    // The property's own parts, for "Owner occupier" and the history.
    QString unit, number, street, propertySuburb;
};

// Why the property cannot be settled: no purchaser is recorded, or the one recorded owns it already (it was
// settled before). None when it can.
std::optional<QString> settlementRefusal(db::Database& db, qint64 propertyId);
inline const QString NoPurchaserRecorded = QStringLiteral(
    "No purchaser is recorded for this property. Record the purchaser with the sales wizard or the contract first.");
inline const QString PurchaserOwnsIt
    = QStringLiteral("The purchaser already owns this property: the sale has been settled.");

// The page's boxes as they open: the purchaser's name and mailing rows (every mailing box, so that saving writes
// back what he had), the sale record's settlement date and the seller's address after settlement, the seller's
// mailing name. Throws q::Error when the property is gone.
SettlementEntry settlementEntry(db::Database& db, qint64 propertyId);

// "Owner occupier": the purchaser will live at the property; his "Address #1" and "Suburb".
struct OccupierAddress {
    QString address1, suburb;
};
OccupierAddress ownerOccupierAddress(const SettlementEntry& entry);

// The seller's new address as SettleNow reads "Address" and "Suburb" after settlement: the number before the
// first blank and the street after it (at most 200 characters), upper case; without an address the street is
// "Current address unknown" and the number and suburb are empty.
struct SellerAddress {
    QString number, street, suburb;
    bool given = false;
    // His mailing ADDRESS: "12 Smith Street"; " Current Address Unknown" without an address.
    QString mailing() const;
};
SellerAddress sellerAddressAfter(const SettlementEntry& entry);

// `SettleNow`: refuses (q::Error, nothing written) by settlementRefusal; otherwise one transaction. Answers the
// plan protocol's client for the plan that follows: the purchaser and the property.
contacts_diary::PlanProtocol SettleNow(db::Database& db, const SettlementEntry& entry);

} // namespace q::sales
