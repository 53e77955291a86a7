#pragma once
// What a record's sale does to a known property: the sale step (the sale within a month of the stored one
// replaces it, a later one pushes the stored sale into the history) and the listing step (a listed property keeps
// a sale from before its listing in the history only), and the check of the stored owner that goes with them.
// The valuer-general download, the export file import and the two whole-suburb downloads each have their own
// windows of days; one `SaleRules` value selects them.
//
// The property's current sale (SOLD, SALE) is never also entered into its history, and a sale older than the
// current one goes to the history only. Meant to run inside the caller's record transaction.
#include "data_exchange/feeds/owner_change.h"
#include "platform/base/money.h"

#include <QDate>

namespace q::db {
class Database;
}

namespace q::data_exchange {

enum class SaleRules {
    // The valuer-general sales download: a month either side is the same sale; future SOLD and LISTED dates are
    // cleared; the owner is checked whenever the record's sale is or becomes the current one.
    ValuerGeneral,
    // The QORVA whole-suburb download: as ValuerGeneral, and the owner is also checked when the property has no
    // sale, or this one, after the sale step.
    QorvaOwnership,
    // The KVX whole-suburb download: up to 90 days after the stored sale is the same sale, a listing more than 90
    // days after the sale keeps it in the history; no date is cleared, and the owner is checked only when the sale
    // became the current one.
    KvxOwnership,
    // The valuer-general export file: a sale more than 90 days after the stored one pushes it into the history; an
    // unlisted property takes the sale (an older one goes to the history); no date is cleared.
    ValuerGeneralFile,
};

struct SaleOptions {
    SaleRules rules = SaleRules::ValuerGeneral;
    // The record's owner names and address, for the owner check and the mailing repair of an unchanged owner.
    OwnerNames owner;
    RecordAddress address;
    OwnerRules ownerRules = OwnerRules::ValuerGeneral;
};

struct SaleOutcome {
    bool saleFlag = false; // a new current sale was stored: the record changed the property
    // The stored owner is missing or differs from the record's: run the owner change. A new sale alone is no
    // reason to: the buyers may be the owners already.
    bool ownerFlag = false;
    bool olderSale = false; // the record's sale is older than the current one and went to the history only
};

// The sale step and then the listing step for the sale D at the price P. `today` decides which stored dates lie in
// the future.
SaleOutcome applySaleSteps(db::Database& db, qint64 propertyId, const QDate& D, const Money& P,
    const SaleOptions& options, const QDate& today);

} // namespace q::data_exchange
