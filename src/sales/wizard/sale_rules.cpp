#include "sales/wizard/sale_rules.h"

#include "contacts_diary/people/ownership.h"
#include "mainwindow/pages/rules/property_edits.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "sales/wizard/wizard_rules.h"

#include <QHash>

namespace q::sales {

namespace {

// The sales the plays took, by data file and property: the sale taken and the contract date the play wrote.
struct TakenSale {
    PreviousSale previous;
    QDate written;
};
QHash<QString, TakenSale>& takenSales()
{
    static QHash<QString, TakenSale> taken;
    return taken;
}
QString takenKey(db::Database& db, qint64 propertyId)
{
    return db.pathOf(QStringLiteral("main")) + u'|' + QString::number(propertyId);
}

QDate dateOf(const Value& v)
{
    return v.isNull() || v.toDate() == dayZero() ? QDate() : v.toDate();
}

} // namespace

void recordSaleDetails(db::DataSet& p, std::optional<PreviousSale>& previous, const QDate& today)
{
    const qint64 id = p.value(QStringLiteral("ID")).toInteger();
    const QString key = takenKey(p.database(), id);
    if (!previous || previous->propertyId != id) {
        const QDate sold = dateOf(p.value(QStringLiteral("SOLD")));
        const auto earlier = takenSales().constFind(key);
        if (earlier != takenSales().cend() && sold.isValid() && sold == earlier->written
            && p.value(QStringLiteral("CLASS")).toText() == u"UNDER OFFER") {
            // The earlier play's sale, not settled: its earlier sale is in the history already.
            previous = earlier->previous;
        } else {
            const Value sale = p.value(QStringLiteral("SALE"));
            PreviousSale taken;
            taken.propertyId = id;
            taken.PreviousSaleDate = sold;
            taken.PreviousSalePrice = sale.isNull() ? Money() : sale.toMoney();
            previous = taken;
            if (taken.PreviousSaleDate.isValid()) {
                p.edit();
                mainwindow::SaveToHistory(p, taken.PreviousSaleDate, taken.PreviousSalePrice);
            }
        }
    }
    p.edit();
    p.setValue(QStringLiteral("SOLD"), today);
    p.setValue(QStringLiteral("CLASS"), QStringLiteral("UNDER OFFER"));
    p.post();
    takenSales().insert(key, {*previous, today});
}

void saleDetailsSaved(db::Database& db, qint64 propertyId, const Value& sold)
{
    const auto taken = takenSales().find(takenKey(db, propertyId));
    if (taken != takenSales().end())
        taken->written = dateOf(sold);
}

contacts_diary::PlanRun clearDiaries(
    db::Database& db, qint64 propertyId, const Value& seller, const QDateTime& now, int branch)
{
    contacts_diary::PlanRun run;
    db.transact([&] {
        contacts_diary::PlanProtocol protocol;
        protocol.OldPlanName = contacts_diary::currentPlan(db, propertyId);
        protocol.PlanSlot = 1;
        protocol.NewPlanName = contacts_diary::plan_name::UnderOffer;
        protocol.ClientPropertyId = propertyId;
        run = applyWizardPlan(db, protocol, seller, now, branch);
        keepAsBuyer(db, seller);
    });
    return run;
}

} // namespace q::sales
