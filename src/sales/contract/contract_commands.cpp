#include "sales/contract/contract_commands.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"
#include "sales/contract/contract_tasks.h"
#include "sales/contract/contract_window.h"

namespace q::sales {

namespace {

const QString propertyOrder = QStringLiteral("P.SUBURB,P.STREET,P.NUMBER,P.UNIT");

} // namespace

void ContractDisplay(mainwindow::MainContext& c)
{
    db::Table& p = c.data.propertyTable;
    if (!mainwindow::currentProperty(c) || p.value(QStringLiteral("SOLD")).isNull()
        || p.value(QStringLiteral("SALE")).toMoney() == Money()) {
        ui::inform(c.window, QStringLiteral("This property does not have a sale price OR does not have a sale date"));
        return;
    }
    // The window writes into rows the main window may hold unsaved edits of (the notes it appends to): those edits
    // are saved first, and the rows read again afterwards, so that neither overwrites the other.
    c.data.postPending();
    {
        // The window shows its amounts with cents; the main window's own keep their whole dollars throughout.
        std::optional<mainwindow::BusyCursor> busy(std::in_place);
        TContractDlg contract(c, TContractDlg::Mode::WithMenu, c.window);
        mainwindow::centreOver(&contract, mainwindow::mainArea(c));
        busy.reset();
        ui::prompts().exec(&contract);
    }
    if (c.data.NoteTable.isOpen() && !c.data.NoteTable.isEditing())
        c.data.NoteTable.refresh();
}

void ClearContract(db::Database& db, qint64 propertyId)
{
    db.transact([&] {
        // The tasks first: an SMS condition's reminder is found through its condition.
        deleteContractTasks(db, propertyId);
        mainwindow::deleteRows(db, QStringLiteral("clause"), QStringLiteral("ID"), propertyId);
        mainwindow::deleteRows(db, QStringLiteral("sett"), QStringLiteral("ID"), propertyId);
        mainwindow::insertRow(db, QStringLiteral("sett"), {{QStringLiteral("ID"), propertyId}});
        mainwindow::updateRows(db, QStringLiteral("property"), QStringLiteral("ID"), propertyId,
            {{QStringLiteral("PURID"), Value()}, {QStringLiteral("SALE"), Value()}, {QStringLiteral("SOLD"), Value()},
                {QStringLiteral("CLASS"), Value()}});
    });
}

bool checksettlements(db::Database& db, const QDate& today)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 S, %2 P WHERE S.ID = P.ID AND S.SETTLEMENT > ?")
                         .arg(db.qualified("sett"), db.qualified("property")),
                 {today})
               .toInteger()
        > 0;
}

ExpenseProperties expenseProperties(
    ExpenseChoice choice, qint64 propertyId, const Value& CurrentBranch, const QDate& from, const QDate& to)
{
    const auto ourListings = [&CurrentBranch](db::Select st) {
        return st.where(QStringLiteral("((A.AGENTID=?) OR (A.LISTAGENT1=?))"), {CurrentBranch, CurrentBranch})
            .where(QStringLiteral("(P.SALE IS NULL)"))
            .where(QStringLiteral("(UPPER(P.CLASS) NOT LIKE 'WITHDRAWN%')"))
            .orderBy(propertyOrder);
    };
    switch (choice) {
    case ExpenseChoice::ThisProperty:
        return {db::Select(QStringLiteral("P.*"))
                    .from(QStringLiteral("PROPERTY P"))
                    .where(QStringLiteral("P.ID=?"), {propertyId}),
            QStringLiteral("Your company has no listings in the data base")};
    case ExpenseChoice::OurListings:
        return {ourListings(db::Select(QStringLiteral("P.*, A.*"))
                                .from(QStringLiteral("PROPERTY P, AGENCY A"))
                                .where(QStringLiteral("(P.ID=A.ID)"))),
            QStringLiteral("Your company has no listings in the data base")};
    case ExpenseChoice::OurListingsWithVendorContribution:
        return {ourListings(db::Select(QStringLiteral("P.*, A.*, E.*"))
                                .from(QStringLiteral("PROPERTY P, AGENCY A, EXPENDITURE E"))
                                .where(QStringLiteral("(A.ID=P.ID)"))
                                .where(QStringLiteral("(E.ID=P.ID)")))
                    .where(QStringLiteral("(E.VENCON IS NOT NULL)")),
            QStringLiteral("Your company has no listings with vendor contribution in the data base")};
    case ExpenseChoice::SoldButUnsettled:
        return {db::Select(QStringLiteral("P.*, S.*"))
                    .from(QStringLiteral("PROPERTY P, SETT S"))
                    .where(QStringLiteral("(S.ID=P.ID)"))
                    .where(QStringLiteral("(P.SOLD >= ?)"), {from})
                    .where(QStringLiteral("(P.SOLD <= ?)"), {to})
                    .where(QStringLiteral("(S.SETTDONE=0)"))
                    .orderBy(propertyOrder),
            QStringLiteral("Your company has no unsettled properties in this period")};
    }
    return {};
}

} // namespace q::sales
