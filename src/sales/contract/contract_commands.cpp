#include "sales/contract/contract_commands.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"
#include "sales/contract/contract_tasks.h"
#include "sales/contract/contract_window.h"

namespace q::sales {

namespace {

QString table(db::Database& db, const char* name)
{
    return db.qualified(db.catalogue().get(QLatin1String(name)));
}

} // namespace

void ContractDisplay(mainwindow::MainContext& c)
{
    db::Table& p = c.data.propertyTable;
    if (!mainwindow::currentProperty(c) || p.value(QStringLiteral("SOLD")).isNull()
        || p.value(QStringLiteral("SALE")).toMoney() == Money()) {
        ui::inform(c.window, QStringLiteral("This property does not have a sale price OR does not have a sale date"));
        return;
    }
    std::optional<mainwindow::BusyCursor> busy(std::in_place);
    TContractDlg contract(c, TContractDlg::Mode::WithMenu, c.window);
    busy.reset();
    ui::prompts().exec(&contract);
}

void ClearContract(db::Database& db, qint64 propertyId)
{
    db.transact([&] {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table(db, "sett")), {propertyId});
        mainwindow::insertRow(db, QStringLiteral("sett"), {{QStringLiteral("ID"), propertyId}});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table(db, "clause")), {propertyId});
        db.exec(QStringLiteral("UPDATE %1 SET PURID = NULL, SALE = NULL, SOLD = NULL, CLASS = NULL WHERE ID = ?")
                    .arg(table(db, "property")),
            {propertyId});
        deleteContractTasks(db, propertyId);
    });
}

bool checksettlements(db::Database& db, const QDate& today)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 S, %2 P WHERE S.ID = P.ID AND S.SETTLEMENT > ?")
                         .arg(table(db, "sett"), table(db, "property")),
                 {today})
               .toInteger()
        > 0;
}

} // namespace q::sales
