#pragma once
// The Sales, Listings and Appraisals panels' tests: rows written field by field, the period window answered, the
// period bar pressed, and a match view to leave.
#include "mainwindow/window/panel_switch.h"
#include "navigation_fixture.h"

#include <QDateEdit>

namespace q::test {

struct PeriodPanelsFixture : NavigationFixture {
    QDate today = clock.now().date();

    mainwindow::MainContext& c() { return w->context(); }

    // A row of any table, its fields by name.
    void row(const QString& table, const mainwindow::FieldValues& fields)
    {
        mainwindow::insertRow(*s.data, table, fields);
    }
    // Answers the next period window with the two dates and OK, or Cancel.
    void period(const QDate& begin, const QDate& end, bool ok = true)
    {
        prompts.dialogs["perioddlg"] = [=](QDialog* d) {
            d->findChild<QDateEdit*>("StartDate")->setDate(begin);
            d->findChild<QDateEdit*>("EndDate")->setDate(end);
            d->findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn")->click();
        };
    }
    // A button of the period bar (SevenDays, OneMonth, AllDates ...), as a person presses it.
    void press(const char* button) { w->commands().run(QString::fromLatin1(button)); }
    // The buyers of a property shown as a match shows them: the buyer list in front and current, with the
    // match toolbar.
    void showMatchedBuyers()
    {
        lists().show({mainwindow::ListKind::Contacts, mainwindow::peopleStatement(false, s), "Buyers for 1 Main St"});
        w->toolBar("MatchBuyersToolBar")->show();
        w->toolBar("FunctionToolBar")->hide();
        w->bringListToFront(mainwindow::ListKind::Contacts);
    }
    qint64 currentPropertyId() { return data().propertyTable.value("ID").toInteger(); }
};

} // namespace q::test
