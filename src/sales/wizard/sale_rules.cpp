#include "sales/wizard/sale_rules.h"

#include "contacts_diary/people/ownership.h"
#include "mainwindow/pages/rules/property_edits.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "sales/wizard/wizard_rules.h"

namespace q::sales {

void recordSaleDetails(db::DataSet& p, std::optional<PreviousSale>& previous, const QDate& today)
{
    const qint64 id = p.value(QStringLiteral("ID")).toInteger();
    if (!previous || previous->propertyId != id) {
        const Value sold = p.value(QStringLiteral("SOLD"));
        const Value sale = p.value(QStringLiteral("SALE"));
        PreviousSale taken;
        taken.propertyId = id;
        if (!sold.isNull() && sold.toDate() != dayZero())
            taken.PreviousSaleDate = sold.toDate();
        taken.PreviousSalePrice = sale.isNull() ? Money() : sale.toMoney();
        previous = taken;
        if (taken.PreviousSaleDate.isValid()) {
            p.edit();
            mainwindow::SaveToHistory(p, taken.PreviousSaleDate, taken.PreviousSalePrice);
        }
    }
    p.edit();
    p.setValue(QStringLiteral("SOLD"), today);
    p.setValue(QStringLiteral("CLASS"), QStringLiteral("UNDER OFFER"));
    p.post();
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
        protocol.ClientNameId = seller.isNull() ? 0 : seller.toInteger();
        protocol.ClientPropertyId = propertyId;
        run = applyWizardPlan(db, protocol, now, branch);
        keepAsBuyer(db, seller);
    });
    return run;
}

} // namespace q::sales
