// The new record, ownership details and new owner windows in the main window, as the Edit menu and the sale's
// windows open them.
#include "contacts_diary/people/new_owner_window.h"
#include "contacts_diary/people/new_record_window.h"
#include "contacts_diary/people/ownership_window.h"
#include "contacts_diary/people/people_list.h"
#include "diary_fixture.h"
#include "mainwindow/upkeep/adding.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/textfile.h"
#include "platform/ui/list_panel.h"
#include "support/printers.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

namespace q::contacts_diary {
namespace {

// Property 5, 12 Smith St Bayswater, sold on 1 May 2026, is owned by person 50 (SMITH, JOHN); person 60 (GREEN,
// TOM) owns property 6 and has no mailing row.
struct OwnersWindows : test::DiaryWindowFixture {
    OwnersWindows()
    {
        for (const auto& [file, lines] : {std::pair {"SUBURBS.TXT", QStringList {"BAYSWATER", "PERTH"}},
                 {"mailSuburbs.TXT", QStringList {"BAYSWATER"}}, {"source.TXT", QStringList {"Buyer", "Seller"}},
                 {"mysuburbs.txt", QStringList {"North Perth"}}})
            writeTextLines(root.path(QStringLiteral("text files/") + QString::fromLatin1(file)), lines);
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, SOLD, SALE) "
             "VALUES (5, 50, '        12', 'SMITH ST', 'BAYSWATER', '2026-05-01', 650000)");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", \"NAME 2\", HOME) "
             "VALUES (50, 5, 'SMITH, JOHN', 'SMITH, MARY', '9444 1234')");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, ADDRESS, SUBURB) VALUES (50, 'Mr J Smith', '12 Smith St', "
             "'BAYSWATER')");
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET) VALUES (6, 60, '         4', 'HIGH RD')");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", \"NAME 2\", \"NAME 3\", \"NAME 4\", HOME) "
             "VALUES (60, 6, 'GREEN, TOM', 'NIL', 'GREEN, PAT', 'GREEN, SAM', '9333 1111')");
        exec("INSERT INTO activity (ID, NAMEID, SOURCE) VALUES (6, 60, 'Buyer')");
    }
    qint64 count(const char* table, const QString& where = QStringLiteral("1"))
    {
        return s.data->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(table), where))
            .toInteger();
    }
    Value field(const char* table, const char* field, const QString& where)
    {
        return s.data->scalar(QStringLiteral("SELECT \"%1\" FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
                                  .arg(QLatin1String(field), QLatin1String(table), where));
    }
    // Property 5 as the current property.
    void onSmithStreet()
    {
        mainwindow::showAddedProperty(w->context(), QStringLiteral("12 SMITH ST"));
        ASSERT_EQ(data().propertyTable.value("ID").toInteger(), 5);
    }
    template <typename T> static T* box(QWidget* window, const char* name)
    {
        T* b = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static void type(QWidget* window, const char* name, const QString& text)
    {
        QWidget* b = window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->setFocus();
        auto* edit = qobject_cast<QLineEdit*>(b);
        if (!edit)
            edit = static_cast<QComboBox*>(b)->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void run(QWidget* window, const char* action) { box<QAction>(window, action)->trigger(); }
    static void pick(QWidget* window, qint64 nameId)
    {
        auto* list = window->findChild<PeopleList*>();
        ASSERT_NE(list, nullptr);
        Q_EMIT list->picked(nameId);
    }
    // A day picked in the new owner window's settlement calendar.
    static void pickDay(QWidget* window, const QDate& day)
    {
        auto* date = box<QDateEdit>(window, "settDate");
        date->setDate(day);
        Q_EMIT date->calendarWidget()->clicked(day);
        QApplication::processEvents();
    }
};

TEST_F(OwnersWindows, AddingARecordSavesItAndListsItsAddress)
{
    open();
    panel(mainwindow::panel::Properties);
    prompts.dialogs["AddrecordDlg"] = [](QDialog* d) {
        QApplication::setActiveWindow(d);
        type(d, "unnum", "3");
        type(d, "number", "12");
        type(d, "street", "smith st");
        type(d, "suburb", "PERTH");
        type(d, "Edit1", "JONES, ANN"); // leaving the suburb proposes the mailing address
        EXPECT_EQ(box<QLineEdit>(d, "Edit7")->text(), u"3/12 Smith St");
        EXPECT_EQ(box<QComboBox>(d, "edit8")->currentText(), u"PERTH");
        type(d, "Edit11", "9000 0000"); // and leaving line 1 the mailing name
        EXPECT_EQ(box<QLineEdit>(d, "Edit5")->text(), u"A. Jones");
        run(d, "Saveexit1");
    };
    action("AddClick")->trigger();
    EXPECT_EQ(field("property", "STREET", "ID = 7").toText(), u"SMITH ST");
    EXPECT_EQ(field("property", "UNIT", "ID = 7").toText(), u"         3");
    EXPECT_TRUE(field("property", "ALTERED", "ID = 7").toBool());
    EXPECT_EQ(field("name", "NAME 1", "NAMEID = 61").toText(), u"JONES, ANN");
    EXPECT_EQ(field("mailaddr", "ADDRESS", "NAMEID = 61").toText(), u"3/12 Smith St");
    EXPECT_EQ(readTextLines(root.path("text files/mysuburbs.txt")), (QStringList {"North Perth", "Perth"}));
    EXPECT_EQ(w->centrePanel(mainwindow::CentrePanel::Properties)->caption(), u"Address - 3/12 SMITH ST");
    EXPECT_EQ(data().propertyTable.value("ID").toInteger(), 7);
}

TEST_F(OwnersWindows, SaveStaysOpenForTheNextRecordAndDuplicatesCloseTheWindow)
{
    open();
    prompts.inputs = {QStringLiteral("two"), QStringLiteral("2")};
    prompts.answers = {ui::Answer::No};
    prompts.dialogs["AddrecordDlg"] = [](QDialog* d) {
        type(d, "street", "KING ST");
        run(d, "Save1");
        EXPECT_TRUE(box<QLineEdit>(d, "street")->text().isEmpty());
        EXPECT_TRUE(d->isVisible());
        run(d, "Exit1"); // answered No
        EXPECT_TRUE(d->isVisible());
        type(d, "street", "QUEEN ST");
        run(d, "Duplicate1"); // "two" is refused
        EXPECT_TRUE(d->isVisible());
        run(d, "Duplicate1");
        EXPECT_FALSE(d->isVisible());
    };
    const Entered entered = runNewRecord(w->context());
    EXPECT_EQ(count("property", "STREET = 'KING ST'"), 1);
    EXPECT_EQ(count("property", "STREET = 'QUEEN ST'"), 2);
    EXPECT_EQ(field("name", "NAME 1", "NAMEID = 61").toText(), UnknownName);
    EXPECT_EQ(count("property", "NAMEID = 62"), 2);
    EXPECT_EQ(entered.EnteredAddress, u" QUEEN ST");
    EXPECT_TRUE(prompts.texts().contains(u"'two' is not a valid integer value"));
}

TEST_F(OwnersWindows, APickedPersonShowsOnlyHisOwnDetailsAndMovesOntoTheNewProperty)
{
    open();
    prompts.dialogs["AddrecordDlg"] = [](QDialog* d) {
        type(d, "street", "KING ST");
        pick(d, 50);
        EXPECT_EQ(box<QLineEdit>(d, "Edit7")->text(), u"12 Smith St");
        EXPECT_TRUE(box<QComboBox>(d, "source")->currentText().isEmpty());
        pick(d, 60); // no mailing row: nothing of the person shown before stays
        EXPECT_EQ(box<QLineEdit>(d, "Edit3")->text(), u"GREEN, PAT");
        EXPECT_TRUE(box<QLineEdit>(d, "Edit7")->text().isEmpty());
        EXPECT_TRUE(box<QLineEdit>(d, "Edit5")->text().isEmpty());
        EXPECT_EQ(box<QComboBox>(d, "source")->currentText(), u"[Buyer]");
        run(d, "Saveexit1");
    };
    runNewRecord(w->context());
    EXPECT_EQ(count("name"), 2);
    EXPECT_EQ(field("name", "ID", "NAMEID = 60").toInteger(), 7);
    EXPECT_EQ(field("property", "NAMEID", "ID = 7").toInteger(), 60);
    EXPECT_TRUE(field("mailaddr", "ADDRESS", "NAMEID = 60").isNull());
    EXPECT_EQ(field("activity", "SOURCE", "ID = 7").toText(), u"Buyer");
}

TEST_F(OwnersWindows, ChangingTheOwnershipMakesANewOwnerAndReturnsToTheProperty)
{
    open();
    onSmithStreet();
    prompts.dialogs["NameChangeDlg"] = [](QDialog* d) {
        EXPECT_EQ(box<QLineEdit>(d, "Edit1")->text(), u"SMITH, JOHN");
        EXPECT_EQ(box<QLineEdit>(d, "Edit7")->text(), u"12 Smith St");
        type(d, "Edit1", "BROWN, EVE");
        run(d, "Saveexit1");
    };
    action("NameChange")->trigger();
    EXPECT_EQ(field("property", "NAMEID", "ID = 5").toInteger(), 61);
    EXPECT_EQ(field("name", "HOME", "NAMEID = 61").toText(), u"9444 1234");
    EXPECT_EQ(field("property", "STREET", "ID = 7").toText(), CurrentAddressUnknown);
    EXPECT_EQ(field("name", "ID", "NAMEID = 50").toInteger(), 7);
    EXPECT_EQ(data().propertyTable.value("ID").toInteger(), 5);
    EXPECT_EQ(data().NameTable.value("NAMEID").toInteger(), 61);
}

TEST_F(OwnersWindows, TheNewOwnerWindowUpdatesTheRecordedPurchaserAndLoadsAllOfAPickedPersonsNames)
{
    exec("UPDATE property SET PURID = 60 WHERE ID = 5");
    open();
    onSmithStreet();
    TNewOwnerDlg dlg(w->context(), w.get());
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), u"Purchaser of 12 SMITH ST BAYSWATER");
    EXPECT_EQ(box<QLineEdit>(&dlg, "Edit1")->text(), u"GREEN, TOM");
    EXPECT_EQ(dlg.settlementDate(), QDate(2026, 8, 27)); // no sale record: 90 days on
    box<QLineEdit>(&dlg, "Edit2")->setText(QStringLiteral("TYPED"));
    box<QLineEdit>(&dlg, "Edit4")->setText(QStringLiteral("TYPED"));
    pick(&dlg, 60); // NAME 2 "NIL" is no name; lines 3 and 4 are his
    EXPECT_TRUE(box<QLineEdit>(&dlg, "Edit2")->text().isEmpty());
    EXPECT_EQ(box<QLineEdit>(&dlg, "Edit4")->text(), u"GREEN, SAM");
    dlg.SaveExit();
    EXPECT_FALSE(dlg.ApplySalePlan());
    EXPECT_EQ(count("name"), 2);
    EXPECT_EQ(field("name", "NAME 4", "NAMEID = 60").toText(), u"GREEN, SAM");
    EXPECT_EQ(field("property", "PURID", "ID = 5").toInteger(), 60);
    EXPECT_EQ(count("task", "NAMEID = 50"), 3);
}

TEST_F(OwnersWindows, APassedSettlementDateIsAskedForAndNoKeepsTheDateBefore)
{
    open();
    onSmithStreet();
    TNewOwnerDlg dlg(w->context(), w.get());
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    prompts.answers = {ui::Answer::No, ui::Answer::Yes};
    pickDay(&dlg, QDate(2026, 5, 29));
    EXPECT_EQ(dlg.settlementDate(), QDate(2026, 8, 27));
    pickDay(&dlg, QDate(2026, 5, 29));
    EXPECT_EQ(dlg.settlementDate(), QDate(2026, 5, 29));
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(
        "You are about to settle this property because the settlement date you have selected has already occured."));

    type(&dlg, "Edit9", "30"); // days from the sale date
    box<QLineEdit>(&dlg, "Edit1")->setFocus();
    EXPECT_EQ(dlg.settlementDate(), QDate(2026, 5, 31));
    type(&dlg, "Edit9", "x");
    box<QLineEdit>(&dlg, "Edit1")->setFocus();
    EXPECT_EQ(dlg.settlementDate(), QDate(2026, 5, 31));
    EXPECT_EQ(prompts.messages.last().text, u"'x' is not a valid integer value");

    dlg.setSettlementDate(QDate(2026, 5, 29));
    box<QLineEdit>(&dlg, "Edit1")->setText(QStringLiteral("WHITE, AMY"));
    dlg.SaveExit();
    EXPECT_TRUE(dlg.ApplySalePlan());
    EXPECT_EQ(dlg.protocol().ClientNameId, 61);
    EXPECT_EQ(field("property", "NAMEID", "ID = 5").toInteger(), 61);
}

TEST_F(OwnersWindows, NoToSettlingRestoresAnEarlierDateThatHasPassedTooAndTheSaveDoesNotSettle)
{
    exec("INSERT INTO sett (ID, SETTLEMENT) VALUES (5, '2026-05-20')");
    open();
    onSmithStreet();
    TNewOwnerDlg dlg(w->context(), w.get());
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    EXPECT_EQ(dlg.settlementDate(), QDate(2026, 5, 20));
    prompts.answers = {ui::Answer::No};
    pickDay(&dlg, QDate(2026, 5, 25));
    EXPECT_EQ(dlg.settlementDate(), QDate(2026, 5, 20));
    box<QLineEdit>(&dlg, "Edit1")->setText(QStringLiteral("WHITE, AMY"));
    ASSERT_TRUE(dlg.SaveExit());
    EXPECT_FALSE(dlg.ApplySalePlan());
    EXPECT_EQ(field("property", "NAMEID", "ID = 5").toInteger(), 50);
    EXPECT_EQ(field("property", "PURID", "ID = 5").toInteger(), 61);
    EXPECT_FALSE(field("sett", "SETTDONE", "ID = 5").toBool());
    EXPECT_EQ(count("task", "NAMEID = 50"), 3);
}

TEST_F(OwnersWindows, APickedPersonWithoutASalespersonIsNotGivenTheOneShownForAnother)
{
    rep(3, 0, QStringLiteral("Mary Jones"));
    exec("UPDATE name SET RESPONSIBLEREPID = 3 WHERE NAMEID = 60");
    exec("UPDATE property SET PURID = 60 WHERE ID = 5");
    open();
    onSmithStreet();
    TNewOwnerDlg dlg(w->context(), w.get());
    dlg.show();
    auto* responsible = box<QComboBox>(&dlg, "ResponsibleRep");
    EXPECT_EQ(responsible->currentText(), u"Mary Jones"); // the recorded purchaser's
    pick(&dlg, 50);
    EXPECT_TRUE(responsible->currentText().isEmpty());
    pick(&dlg, 60);
    EXPECT_EQ(responsible->currentText(), u"Mary Jones");
    pick(&dlg, 50);
    ASSERT_TRUE(dlg.SaveExit());
    EXPECT_TRUE(field("name", "RESPONSIBLEREPID", "NAMEID = 50").isNull());
}

TEST_F(OwnersWindows, TheAddAndOwnershipWindowsStandOverTheListPanel)
{
    open();
    w->show();
    onSmithStreet();
    QWidget* list = w->centrePanel(w->frontPanel());
    const int middle = list->mapToGlobal(list->rect().center()).y();
    // The screen is narrower than the windows, so their height tells.
    QList<int> shown;
    const auto script = [&](QDialog* d) {
        shown.append(d->frameGeometry().center().y());
        d->reject();
    };
    prompts.dialogs["AddrecordDlg"] = script;
    prompts.dialogs["NameChangeDlg"] = script;
    action("NameChange")->trigger();
    action("AddClick")->trigger();
    ASSERT_EQ(shown.size(), 2) << prompts.texts().join(" | ").toStdString();
    for (const int y : shown)
        EXPECT_NEAR(y, middle, 3);
}

TEST_F(OwnersWindows, ANewRecordWindowShownWithoutItsRunRefreshesTheMainWindowsPropertyAsItCloses)
{
    open();
    onSmithStreet();
    TAddrecordDlg dlg(w->context(), w.get()); // as the Action wizard shows it
    dlg.setMenuBarVisible(false);
    dlg.show();
    EXPECT_EQ(data().propertyTable.value("CLASS").toText(), u"");
    root.open()->exec("UPDATE property SET CLASS = 'SOLD' WHERE ID = 5"); // another workstation
    prompts.answers = {ui::Answer::Yes};
    dlg.Exit1Click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(data().propertyTable.value("CLASS").toText(), u"SOLD");
}

} // namespace
} // namespace q::contacts_diary
