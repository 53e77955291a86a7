#pragma once
// The records the sale play writes apart from its windows: today's sale over the one the property carried, and
// the seller's "UNDER OFFER" plan. Functions of data and values, tested without a screen.
#include "contacts_diary/plans/plan_engine.h"
#include "platform/base/money.h"
#include "platform/base/value.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace q::db {
class Database;
class DataSet;
} // namespace q::db

namespace q::sales {

// The sale a property carried before the play recorded today's (`PreviousSaleDate`, `PreviousSalePrice`), taken
// once per property: going back to the sale details and on again must not take the sale just typed for it.
struct PreviousSale {
    qint64 propertyId = 0;
    QDate PreviousSaleDate; // invalid: never sold
    Money PreviousSalePrice;
};

// The sale details stage on the property's row: the first time for this property its sale is taken and, when it
// has a date, moved into the sale history at once, before SOLD is overwritten (so that abandoning the play
// later loses nothing); then SOLD := today and CLASS := "UNDER OFFER", posted.
//
// The sale taken is remembered with the property for the run of the program, with the contract date the play
// gave it: a play started again on a property whose sale is still the earlier play's (that SOLD, still "UNDER
// OFFER") takes the sale from before that play, and files nothing a second time. A settled or cleared sale no
// longer is: it is taken afresh.
void recordSaleDetails(db::DataSet& property, std::optional<PreviousSale>& previous, const QDate& today);
// The clear diaries stage saved the sale details: the contract date the play's sale has now.
void saleDetailsSaved(db::Database& db, qint64 propertyId, const Value& sold);

// The clear diaries stage: the seller's plan replaced by "UNDER OFFER" from now (the contact record added when
// the property has none), and the seller kept on file as a buyer. One transaction.
contacts_diary::PlanRun clearDiaries(
    db::Database& db, qint64 propertyId, const Value& seller, const QDateTime& now, int branch);

} // namespace q::sales
