#include "mainwindow/upkeep/adding.h"

#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/access.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "platform/base/text.h"

namespace q::mainwindow {

db::Select addedPropertyStatement(const QString& NewRecordAddress)
{
    const EnteredAddress a = splitEnteredAddress(NewRecordAddress);
    db::Select st(propertyListColumns());
    st.from(QStringLiteral("PROPERTY P"));
    narrow(st, streetStarts(QStringLiteral("P.STREET"), a.street));
    narrow(st, numberIs(a));
    return st.orderBy(propertyListOrder());
}

int showAddedProperty(MainContext& c, const QString& NewRecordAddress)
{
    BusyCursor busy;
    const QString caption = QStringLiteral("Address - ") + NewRecordAddress;
    bringToFront(c, CentrePanel::Properties, caption);
    return c.lists.show({ListKind::Properties, addedPropertyStatement(NewRecordAddress), caption});
}

db::Select addedPeopleStatement(int p, const QString& NewPersonSurname, const foundation::Session& session)
{
    db::Select st;
    if (p == panel::Owners) {
        // The owner list is never restricted to a salesperson's clients.
        st.columns(QStringLiteral("N.*, P.*"))
            .from(QStringLiteral("NAME N, PROPERTY P"))
            .where(QStringLiteral("(N.ID=P.ID)"))
            .where(QStringLiteral("(P.SUBURB IS NOT NULL)"));
        narrow(st, surnameStarts(NewPersonSurname));
    } else {
        st.columns(QStringLiteral("B.*, N.*"))
            .from(QStringLiteral("NAME N, BUYER B"))
            .where(QStringLiteral("N.NAMEID=B.NAMEID"));
        restrictPeople(st, session);
        narrow(st, surnameStarts(NewPersonSurname));
        if (p == panel::Buyers)
            st.where(QStringLiteral("((NOT B.BUDGETLOW IS NULL) OR (NOT B.BUDGET IS NULL))"));
    }
    return st.orderBy(peopleListOrder());
}

int showAddedPeople(MainContext& c, int p, const QString& NewPersonSurname)
{
    if (p != panel::Owners && p != panel::Buyers && p != panel::Contacts)
        return 0;
    BusyCursor busy;
    const QString caption = QStringLiteral("Surname - ") + NewPersonSurname;
    ListFill fill {p == panel::Owners ? ListKind::Owners : ListKind::Contacts,
        addedPeopleStatement(p, NewPersonSurname, c.session), caption};
    if (p == panel::Buyers)
        fill.columns = buyersColumns();
    bringToFront(c, p == panel::Owners ? CentrePanel::Owners : CentrePanel::Contacts, caption);
    const int rows = c.lists.show(fill);
    showResponsibleRep(c);
    return rows;
}

void addProperty(MainContext& c, const NewRecordWindow& newRecordWindow)
{
    // No hourglass while the window waits for a person; the list fill shows its own.
    showAddedProperty(c, newRecordWindow(c));
}

void addPerson(MainContext& c, int p, const PersonWindow& personWindow)
{
    if (p != panel::Owners && p != panel::Buyers && p != panel::Contacts)
        return;
    showAddedPeople(c, p, personWindow(c, p));
}

void changeOwnership(MainContext& c, const OwnershipWindow& ownershipWindow)
{
    // The bookmark: the list's row, and the property within the rows that follow it.
    db::DataSet* list = c.lists.navigator();
    const int row = list && list->isOpen() ? list->recNo() : -1;
    db::Table& property = c.data.propertyTable;
    const Value id = property.isOpen() && !property.isEmpty() ? property.value(QStringLiteral("ID")) : Value();
    ownershipWindow(c);
    BusyCursor busy;
    if (row >= 0 && list == c.lists.navigator() && list->isOpen() && row < list->recordCount() && list->recNo() != row)
        list->setRecNo(row);
    if (!id.isNull() && property.isOpen())
        property.locate({QStringLiteral("ID")}, {id});
}

} // namespace q::mainwindow
