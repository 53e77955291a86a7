#pragma once
// The purchaser of a sold property, as the new owner window saves him: the person, the settlement date in the
// sale record, and then either the settlement at once (the date has come) or the purchaser recorded as awaiting
// settlement with the contract's three diary tasks.
#include "contacts_diary/people/ownership.h"
#include "contacts_diary/plans/plan_engine.h"

#include <QDate>
#include <QDateTime>

namespace q::contacts_diary {

// The texts of the contract's tasks; each is followed by the property's address line.
inline const QString OfferTask = QStringLiteral("Offer on ");
inline const QString KeyExchangeTask = QStringLiteral("Arrange key exchange tomorrow on ");
inline const QString SettlementTask = QStringLiteral("Settlement due on ");

// `Postsettlement`: the sale settles once the settlement day has begun; a settlement date of today settles.
bool Postsettlement(const QDate& settlement, const QDateTime& now);
// The key exchange falls on the day before settlement, a weekend moved back to the Friday; the settlement task on
// the settlement day, a weekend moved on to the Monday.
QDate keyExchangeDate(const QDate& settlement);
QDate settlementTaskDate(const QDate& settlement);

// What the window holds when it saves. The property, its owner and its address line are taken when the window
// opens.
struct PurchaserSave {
    qint64 propertyId = 0;
    Value recordedOwner; // the seller
    QString addressLine; // "3/12 Smith St Bayswater"
    QDate settlement;
    bool settlementDeclined = false; // the user would not settle now: the purchaser awaits settlement whatever the date
    std::optional<qint64> person; // the purchaser on file; none: a new person
    PersonBoxes details;
    MailingBoxes mailing;
    Value responsibleRepId; // the salesperson "Responsible" names; null leaves RESPONSIBLEREPID as it is
};

struct PurchaserSaved {
    qint64 purchaser = 0;
    // The sale settled: the caller applies `protocol.NewPlanName` ("SALE") to the purchaser.
    bool ApplySalePlan = false;
    // ClientNameId and ClientPropertyId: the purchaser after a settlement, the seller otherwise; NewPlanName and
    // OldPlanName (the property's plan until now) after a settlement only.
    PlanProtocol protocol;
    QString EnteredSurname;
};

// One transaction: a refused save leaves nothing half made.
PurchaserSaved savePurchaser(db::Database& db, const PurchaserSave& save);

// The settlement of the new owner window on the shared steps: the sale record settled, the purchaser made the
// owner, the seller moved (his mail follows only when it went to the sold property; without a property he hangs
// on a placeholder whose contact record marks him a former client), and the two purchase-history rows.
struct SaleParties {
    qint64 propertyId = 0;
    qint64 purchaser = 0;
    Value seller;
    QString addressLine;
};
void settleSale(db::Database& db, const SaleParties& sale);

// The purchaser awaiting settlement: PURID, and the contract's three tasks, each added unless the seller has a
// task of that text already, which is re-dated instead.
void recordPurchaser(db::Database& db, const SaleParties& sale, const QDate& settlement);

} // namespace q::contacts_diary
