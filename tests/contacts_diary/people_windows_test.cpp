#include "contacts_diary/people/name_entry.h"
#include "contacts_diary/people/people_commands.h"
#include "contacts_diary/people/people_list.h"
#include "contacts_diary/people/person_records.h"
#include "contacts_diary/people/person_responsible.h"
#include "contacts_diary/people/price_range.h"
#include "contacts_diary/people/tick_list.h"
#include "contacts_diary/people/who_saw_what.h"
#include "diary_fixture.h"
#include "mainwindow/commands.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/pages/page_kit.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/textfile.h"
#include "platform/db/table.h"
#include "support/main_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace q::contacts_diary {
namespace {

template <typename T> T* child(QObject* parent, const char* name)
{
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void press(QObject* parent, const char* name)
{
    QTest::mouseClick(child<QPushButton>(parent, name), Qt::LeftButton);
}

// Moves the focus as a person does, so that the window's enter and exit rules run.
void focusOn(QWidget* w)
{
    QApplication::setActiveWindow(w->window());
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Clicks the picture of a listed person.
void pickFromList(PeopleList* list, qint64 nameId)
{
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (list->nameIdAt(r).toInteger() == nameId) {
            const QModelIndex i = list->model()->index(r, 0);
            list->scrollTo(i);
            QApplication::processEvents();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->pictureRect(i).center());
            return;
        }
    ADD_FAILURE() << "nobody of NAMEID " << nameId << " is listed";
}

void writeList(const QString& root, const char* file, const QStringList& lines)
{
    writeTextLines(root + QStringLiteral("/text files/") + QString::fromLatin1(file), lines);
}

// ---------------------------------------------------------------------------------------------------------------
// The shared name entry, on a window of its own.

struct NameEntryTest : ::testing::Test {
    test::MainFixture f;
    ui::ScriptedPrompts prompts;
    mainwindow::MainContext c = f.context();
    QWidget window;
    NameEntry* names = nullptr;
    QLineEdit *address = new QLineEdit(&window), *suburb = new QLineEdit(&window), *mobile = new QLineEdit(&window),
              *other = new QLineEdit(&window);
    QPushButton* ok = new QPushButton(&window);

    void make(NameEntryOptions options = {})
    {
        names = new NameEntry(c, &window, options);
        names->setContactBoxes({.address1 = address, .suburb = suburb, .mobile = mobile});
        names->setOkButton(ok);
        names->watch(&window);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    void person(int nameId, const char* name1)
    {
        f.exec(QStringLiteral("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (?, ?)"),
            {nameId, QString::fromLatin1(name1)});
    }
    // The parts typed into "Check Full Name", by their labels.
    void fullName(int line, const QString& first, const QString& middle, const QString& last, const QString& company)
    {
        prompts.dialogs[QStringLiteral("TAddRecNameDlg")] = [=](QDialog* d) {
            child<QLineEdit>(d, "Last")->setText(first); // the box labelled "First:"
            child<QLineEdit>(d, "Middle")->setText(middle);
            child<QLineEdit>(d, "First")->setText(last); // the box labelled "Last:"
            child<QLineEdit>(d, "Company")->setText(company);
            press(d, "OK");
        };
        QTest::mouseClick(names->fullNameButton(line), Qt::LeftButton);
    }
};

TEST_F(NameEntryTest, FullNameJoinsThePartsSurnameFirstAndACompanyWins)
{
    make();
    struct Case {
        const char *first, *middle, *last, *company, *result;
    } cases[] = {
        {"JOHN", "PAUL", "DOE", "", "DOE, JOHN PAUL"}, {"", "", "DOE", "", "DOE"},
        {"JOHN", "", "DOE", "ACME PTY LTD", "ACME PTY LTD"},
        {"JOHN", "PAUL", "", "", "KEPT"}, // neither a surname nor a company: the line stays
    };
    for (const Case& k : cases) {
        names->line(1)->setText(QStringLiteral("KEPT"));
        fullName(1, QString::fromLatin1(k.first), QString::fromLatin1(k.middle), QString::fromLatin1(k.last),
            QString::fromLatin1(k.company));
        EXPECT_EQ(names->line(1)->text(), QString::fromLatin1(k.result)) << k.first << k.last << k.company;
        // Every OK takes the focus back to the line, also when the parts made no name.
        EXPECT_EQ(window.focusWidget(), names->line(1)) << k.first << k.last << k.company;
    }
    // Cancel leaves the line as it was and the focus on the button.
    prompts.dialogs[QStringLiteral("TAddRecNameDlg")] = [](QDialog* d) {
        child<QLineEdit>(d, "First")->setText(QStringLiteral("DOE"));
        press(d, "Cancel");
    };
    QTest::mouseClick(names->fullNameButton(1), Qt::LeftButton);
    EXPECT_EQ(names->line(1)->text(), u"KEPT");
    EXPECT_EQ(window.focusWidget(), names->fullNameButton(1));
}

TEST_F(NameEntryTest, TheCorrectionWindowMovesOnToTheNextLineAndAfterTheLastToOk)
{
    make({.visiblePeople = 0, .mailingBlock = false, .focusNextAfterFullName = true});
    fullName(1, QStringLiteral("JANE"), {}, QStringLiteral("DOE"), {});
    EXPECT_EQ(window.focusWidget(), names->line(2));
    fullName(3, {}, {}, {}, QStringLiteral("ACME"));
    EXPECT_EQ(window.focusWidget(), ok);
}

TEST_F(NameEntryTest, LeavingLineOneFindsTheNearestNameAndRebuildsTheMailingNames)
{
    person(1, "ADAMS, ANN");
    person(2, "anderson, bob");
    person(3, "BROWN, CARL");
    make();
    PeopleList* list = names->people();
    names->mailName()->setText(QStringLiteral("typed by hand"));
    focusOn(names->line(0));
    focusOn(other); // line 1 left empty: nothing happens
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(names->mailName()->text(), u"typed by hand");

    names->line(0)->setText(QStringLiteral("AND"));
    focusOn(names->line(0));
    focusOn(names->line(1));
    ASSERT_TRUE(list->isOpen());
    EXPECT_EQ(list->nameIdAt(list->currentIndex().row()).toInteger(), 2); // without regard to case
    EXPECT_EQ(names->mailName()->text(), u"Owner");

    names->line(0)->setText(QStringLiteral("DOE, JOHN"));
    names->line(1)->setText(QStringLiteral("DOE, JANE"));
    focusOn(names->line(2)); // line 2 left
    EXPECT_EQ(names->mailName()->text(), u"Mr and Mrs J Doe");
    EXPECT_EQ(names->salutation()->text(), u"Mr and Mrs Doe");
    names->mailName()->setText(QStringLiteral("typed by hand"));
    names->line(2)->setText(QStringLiteral("DOE, JIM"));
    focusOn(names->line(3)); // line 3 left: only the colour changes
    EXPECT_EQ(names->mailName()->text(), u"typed by hand");
    EXPECT_NE(names->line(3)->palette().color(QPalette::Base), names->line(2)->palette().color(QPalette::Base));

    names->line(0)->setText(QStringLiteral("ZZZ"));
    focusOn(names->line(0));
    focusOn(other); // past every name: the last one
    EXPECT_EQ(list->nameIdAt(list->currentIndex().row()).toInteger(), 3);
}

TEST_F(NameEntryTest, ASaveNeedsANameAndAnAddressWithSuburbOrAPhone)
{
    make();
    struct Case {
        const char *name, *address, *suburb, *mobile;
        bool valid;
        const char* message;
    } cases[] = {
        {"", "1 Hay St", "WEMBLEY", "", false, "You have not entered a name into the first name field"},
        {"DOE, JOHN", "", "WEMBLEY", "", false, "You have not entered a contact address, phone number or Email"},
        {"DOE, JOHN", "1 Hay St", "WEMBLEY", "", true, nullptr},
        {"DOE, JOHN", "", "", " ", true, nullptr}, // blanks count as text
    };
    for (const Case& k : cases) {
        prompts.messages.clear();
        names->line(0)->setText(QString::fromLatin1(k.name));
        address->setText(QString::fromLatin1(k.address));
        suburb->setText(QString::fromLatin1(k.suburb));
        mobile->setText(QString::fromLatin1(k.mobile));
        EXPECT_EQ(names->ValidName(), k.valid) << k.name << "/" << k.address;
        if (k.message) {
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_TRUE(prompts.messages[0].text.startsWith(QString::fromLatin1(k.message)));
        } else {
            EXPECT_TRUE(prompts.messages.isEmpty());
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The windows of the main window's commands.

struct PeopleWindows : test::DiaryWindowFixture {
    PeopleWindows()
    {
        const QString r = root.path();
        writeList(r, "mailSuburbs.TXT", {"WEMBLEY", "FLOREAT"});
        writeList(r, "SUBURBS.TXT", {"WEMBLEY", "FLOREAT"});
        writeList(r, "source.txt", {"Investor", "Buyer", "Seller"});
        writeList(r, "mysuburbs.txt", {"WEMBLEY", "FLOREAT", "SUBIACO"});
        writeList(r, "style.txt", {"Villa", "Bungalow"});
        writeList(r, "Ruralstyle.txt", {"Homestead"});
        writeList(r, "Comstyle.txt", {"Warehouse"});
        writeList(r, "Busstyle.txt", {"Cafe"});
    }
    Value cell(const QString& sql, const QList<Value>& values = {}) { return s.data->scalar(sql, values); }
    // Runs "Add a buyer or contact" in a panel, with the window handed to the script.
    void add(int panelIndex, const char* window, std::function<void(QDialog*)> script)
    {
        prompts.dialogs[QString::fromLatin1(window)] = std::move(script);
        panel(panelIndex);
        w->commands().runHandler(QStringLiteral("Addbuyer1Click"));
    }
    static void typeName(QDialog* d, const QString& name1, const QString& mobile)
    {
        child<QLineEdit>(d, "Edit1")->setText(name1);
        focusOn(child<QLineEdit>(d, "Edit1"));
        focusOn(child<QLineEdit>(d, "Edit14")); // leaving line 1 builds the mailing name
        child<QLineEdit>(d, "Edit14")->setText(mobile);
    }
    static void menu(QDialog* d, const char* item) { child<QAction>(d, item)->trigger(); }
};

TEST_F(PeopleWindows, ANewContactIsSavedAndListedBySurname)
{
    open();
    rep(3, 0, "Mary Jones");
    add(mainwindow::panel::Contacts, "TNewContactDlg", [](QDialog* d) {
        typeName(d, QStringLiteral("DOE, JOHN"), QStringLiteral("0412 345 678"));
        child<QComboBox>(d, "ResponsibleRep")->setEditText(QStringLiteral("mary jones"));
        menu(d, "Saveexit1");
    });
    EXPECT_EQ(cell("SELECT COUNT(*) FROM name WHERE \"NAME 1\" = 'DOE, JOHN' AND RESPONSIBLEREPID = 3").toInteger(), 1);
    EXPECT_EQ(cell("SELECT FULLNAMES FROM mailaddr").toText(), u"J. Doe");
    EXPECT_EQ(lists().caption(mainwindow::ListKind::Contacts), u"Surname - DOE");
    EXPECT_EQ(data().QueryBuyers.recordCount(), 1);
}

TEST_F(PeopleWindows, TheOwnersPanelAddsThroughTheNewRecordWindowAndListsTheLastSurnameEntered)
{
    open();
    add(mainwindow::panel::Contacts, "TNewContactDlg", [](QDialog* d) {
        typeName(d, QStringLiteral("DOE, JOHN"), QStringLiteral("0412"));
        menu(d, "Saveexit1");
    });
    bool opened = false;
    add(mainwindow::panel::Owners, "AddrecordDlg", [&](QDialog* d) {
        opened = true;
        menu(d, "Exit1");
    });
    EXPECT_TRUE(opened) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(lists().caption(mainwindow::ListKind::Owners), u"Surname - DOE");
}

TEST_F(PeopleWindows, EditDefaultsOpensTheListsFileAndMakesAMissingOneEmpty)
{
    open();
    const QString suburbs = root.path(QStringLiteral("text files/mysuburbs.txt"));
    ASSERT_TRUE(QFile::remove(suburbs));
    add(mainwindow::panel::Buyers, "TNewbuyerDlg", [](QDialog* d) {
        menu(d, "Suburbs1");
        menu(d, "Categories1");
        menu(d, "Exit1");
    });
    ASSERT_EQ(prompts.opened.size(), 2) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(QFileInfo(prompts.opened[0]), QFileInfo(suburbs));
    EXPECT_EQ(QFileInfo(suburbs).size(), 0);
    EXPECT_EQ(readTextLines(prompts.opened[1]), (QStringList {"Investor", "Buyer", "Seller"}));
}

TEST_F(PeopleWindows, AddingAnotherEmptiesTheBoxesAndClearingKeepsTheSalesperson)
{
    open();
    int asked = 0;
    prompts.answers = {ui::Answer::Yes};
    add(mainwindow::panel::Contacts, "TNewContactDlg", [&](QDialog* d) {
        auto* responsible = child<QComboBox>(d, "ResponsibleRep");
        typeName(d, QStringLiteral("DOE, JOHN"), QStringLiteral("0412"));
        responsible->setEditText(QStringLiteral("Mary Jones"));
        menu(d, "Save1"); // "Yes" to adding another
        asked = static_cast<int>(prompts.messages.size());
        EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), u"");
        EXPECT_EQ(child<QLineEdit>(d, "Edit5")->text(), u"");
        EXPECT_EQ(child<QLineEdit>(d, "Edit14")->text(), u"");
        EXPECT_EQ(responsible->currentText(), u"");
        typeName(d, QStringLiteral("ROE, ANN"), QStringLiteral("0413"));
        responsible->setEditText(QStringLiteral("Mary Jones"));
        press(d, "BitBtn5"); // Clear all details
        EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), u"");
        EXPECT_EQ(responsible->currentText(), u"Mary Jones");
        menu(d, "Exit1");
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(prompts.messages[0].text, u"Contact details have been added, do you wish to add another?");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM name").toInteger(), 1);
    EXPECT_EQ(lists().caption(mainwindow::ListKind::Contacts), u"Surname - DOE");
}

TEST_F(PeopleWindows, TakingAListedPersonShowsHisRowsOnlyAndSavesOntoHim)
{
    exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", MOBILE) VALUES (1, 10, 'ADAMS, ANN', '0401')");
    exec("INSERT INTO property (ID, NAMEID, ISBUYER) VALUES (10, 1, 1)");
    exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, ADDRESS, SUBURB) VALUES (1, 'A. Adams', '1 Hay St', 'WEMBLEY')");
    exec("INSERT INTO activity (ID, NAMEID, SOURCE) VALUES (10, 1, 'Investor')");
    exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", MOBILE) VALUES (2, 20, 'ADAMSON, BOB', '0402')");
    exec("INSERT INTO property (ID, NAMEID, ISBUYER) VALUES (20, 2, 1)");
    exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", RESPONSIBLEREPID) VALUES (3, 30, 'ADCOCK, CY', 7)");
    open();
    add(mainwindow::panel::Contacts, "TNewContactDlg", [&](QDialog* d) {
        auto* list = child<PeopleList>(d, "NameList");
        typeName(d, QStringLiteral("ADA"), {});
        pickFromList(list, 3); // another salesperson's client
        EXPECT_EQ(prompts.texts().last(),
            u"You can not select nor edit this name because a representative is already responsible for this client");
        EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), u"ADA");

        pickFromList(list, 1);
        EXPECT_EQ(child<QLineEdit>(d, "Edit7")->text(), u"1 Hay St");
        EXPECT_EQ(child<mainwindow::TickListBox>(d, "source")->text(), u"[Investor]");
        pickFromList(list, 2); // no mailing row and no contact record: Ann's must not stay
        EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), u"ADAMSON, BOB");
        EXPECT_EQ(child<QLineEdit>(d, "Edit7")->text(), u"");
        EXPECT_EQ(child<QComboBox>(d, "edit8")->currentText(), u"");
        EXPECT_EQ(child<QLineEdit>(d, "Edit5")->text(), u"B. Adamson");
        EXPECT_EQ(child<mainwindow::TickListBox>(d, "source")->text(), u"");

        // A changed line 1 moves the list; the save still goes to the person taken.
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("ADAMSEN, BOB"));
        focusOn(child<QLineEdit>(d, "Edit1"));
        focusOn(child<QLineEdit>(d, "Edit7"));
        menu(d, "Saveexit1");
    });
    EXPECT_EQ(cell("SELECT \"NAME 1\" FROM name WHERE NAMEID = 2").toText(), u"ADAMSEN, BOB");
    EXPECT_EQ(cell("SELECT \"NAME 1\" FROM name WHERE NAMEID = 1").toText(), u"ADAMS, ANN");
    EXPECT_TRUE(cell("SELECT ADDRESS FROM mailaddr WHERE NAMEID = 2").isNull());
    EXPECT_EQ(cell("SELECT COUNT(*) FROM name").toInteger(), 3);
}

TEST_F(PeopleWindows, ABuyerOnFileShowsEmptyBudgetsAndHisSuburbsTicked)
{
    exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", MOBILE) VALUES (1, 10, 'ADAMS, ANN', '0401')");
    exec("INSERT INTO property (ID, NAMEID, ISBUYER) VALUES (10, 1, 1)");
    // One line of an older entry holds two suburbs.
    exec("INSERT INTO buyer (NAMEID, SUBURBS, PROPTYPE, STYLE) VALUES (1, 'WEMBLEY\r\nFLOREAT, SUBIACO\r\n', "
         "'Rural', 'Homestead')");
    exec("INSERT INTO personal (NAMEID, NOTES) VALUES (1, 'two dogs')");
    open();
    add(mainwindow::panel::Buyers, "TNewbuyerDlg", [&](QDialog* d) {
        typeName(d, QStringLiteral("ADA"), {});
        pickFromList(child<PeopleList>(d, "NameList"), 1);
        EXPECT_EQ(child<QLineEdit>(d, "Edit17")->text(), u"");
        EXPECT_EQ(child<QLineEdit>(d, "Edit16")->text(), u"");
        EXPECT_EQ(child<mainwindow::TickListBox>(d, "suburbs")->text(), u"[WEMBLEY,FLOREAT, SUBIACO]");
        EXPECT_EQ(child<QComboBox>(d, "wanttype")->currentText(), u"Homestead");
        EXPECT_FALSE(child<QComboBox>(d, "wanttype")->isEnabled());
        EXPECT_EQ(child<QPlainTextEdit>(d, "Memo1")->toPlainText(), u"two dogs");
        menu(d, "Saveexit1");
    });
    EXPECT_EQ(cell("SELECT BUDGETLOW FROM buyer WHERE NAMEID = 1").toMoney(), Money::whole(1));
    EXPECT_TRUE(cell("SELECT BUDGET FROM buyer WHERE NAMEID = 1").isNull());
    EXPECT_EQ(cell("SELECT SUBURBS FROM buyer WHERE NAMEID = 1").toText(), u"WEMBLEY\r\nFLOREAT\r\nSUBIACO\r\n");
    EXPECT_EQ(lists().caption(mainwindow::ListKind::Contacts), u"Surname - ");
}

TEST_F(PeopleWindows, TheWantedTypeSetsStyleAndLandUse)
{
    open();
    add(mainwindow::panel::Buyers, "TNewbuyerDlg", [&](QDialog* d) {
        auto* type = child<QComboBox>(d, "ComboBox2");
        auto* style = child<QComboBox>(d, "wanttype");
        auto* use = child<QComboBox>(d, "myuse");
        EXPECT_EQ(use->count(), 12); // before any type, the rural uses
        const auto choose = [&](const QString& t) {
            style->setEditText(QStringLiteral("typed"));
            use->setEditText(QStringLiteral("typed"));
            type->setCurrentIndex(type->findText(t));
            Q_EMIT type->textActivated(t);
        };
        choose(QStringLiteral("Rural"));
        EXPECT_FALSE(style->isEnabled());
        EXPECT_TRUE(use->isEnabled());
        EXPECT_EQ(style->itemText(0), u"Homestead");
        EXPECT_EQ(style->currentText(), u"");
        EXPECT_EQ(use->count(), 12);
        EXPECT_EQ(use->currentText(), u"");
        choose(QStringLiteral("Life Style/Hobby farm"));
        EXPECT_TRUE(style->isEnabled());
        EXPECT_TRUE(use->isEnabled());
        EXPECT_EQ(style->itemText(0), u"Bungalow"); // sorted
        EXPECT_EQ(style->currentText(), u"typed");
        EXPECT_EQ(use->count(), 11);
        EXPECT_EQ(use->findText(QStringLiteral("Grazing/Cropping")), -1);
        choose(QStringLiteral("Residential"));
        EXPECT_FALSE(use->isEnabled());
        EXPECT_EQ(use->currentText(), u"");
        EXPECT_EQ(style->currentText(), u"typed");

        // Each entry into a notes box puts a dated line on top.
        auto* notes = child<QPlainTextEdit>(d, "Memo1");
        d->findChild<QTabWidget*>()->setCurrentIndex(2);
        focusOn(notes);
        notes->appendPlainText(QStringLiteral("first call"));
        focusOn(child<QPlainTextEdit>(d, "Memo3"));
        clock.advanceSecs(3600);
        focusOn(notes);
        const QStringList lines = notes->toPlainText().split(u'\n');
        EXPECT_EQ(lines.value(0), QLocale().toString(clock.now(), QStringLiteral("dddd, MMMM d, yyyy, h:mm ap")));
        EXPECT_EQ(lines.value(1), u"");
        EXPECT_TRUE(lines.value(2).startsWith(QLocale().toString(QDate(2026, 5, 29), QStringLiteral("dddd"))));
        EXPECT_TRUE(notes->toPlainText().contains(u"first call"));
        menu(d, "Exit1");
    });
}

TEST_F(PeopleWindows, ABuyerWithABadBudgetIsRefusedAndTheWindowKeepsItsBoxes)
{
    open();
    add(mainwindow::panel::Buyers, "TNewbuyerDlg", [&](QDialog* d) {
        typeName(d, QStringLiteral("DOE, JOHN"), QStringLiteral("0412"));
        child<QLineEdit>(d, "Edit16")->setText(QStringLiteral("lots"));
        menu(d, "Saveexit1");
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(prompts.texts().last().contains(u"\"Budget max\" must be an amount"));
        EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), u"DOE, JOHN");
        menu(d, "Exit1");
    });
    EXPECT_EQ(cell("SELECT COUNT(*) FROM name").toInteger(), 0);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM property").toInteger(), 0);
}

TEST_F(PeopleWindows, LinkTicksTheBuyersPropertiesAndEachTickIsWrittenAtOnce)
{
    property(5, 0, "Hay Street"); // a reduction, unsold
    property(6, 0, "Ivy Street");
    property(7, 0, "Jay Street", QDate(2026, 1, 2), Money::whole(500000)); // sold
    exec("INSERT INTO property (ID, STREET, NUMBER, SUBURB, CLASS) VALUES (8, 'Kay Street', '2', 'FLOREAT', "
         "'auction')");
    exec("INSERT INTO property (ID, STREET, NUMBER, SUBURB) VALUES (9, 'Lee Street', '3', 'FLOREAT')");
    person(1, "DOE, JOHN");
    exec("INSERT INTO whosawwhat (HSW, ID, NID) VALUES (1, 5, 1), (2, 8, 1)");
    open();
    panel(mainwindow::panel::Buyers);
    ASSERT_EQ(data().QueryBuyers.recordCount(), 1);
    prompts.dialogs[QStringLiteral("TWhoWhatDlg")] = [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), u"Select the properties that this buyer is interested in");
        TickModel* m = child<TickList>(d, "CheckListBox1")->ticks();
        ASSERT_EQ(m->rowCount(), 3); // the sold one and the one without reduction or auction are not offered
        EXPECT_EQ(m->index(0).data().toString(), u"2 Kay Street FLOREAT");
        EXPECT_EQ(m->tickedInOrder(), (QList<qint64> {8, 5}));
        m->setData(m->index(1), Qt::Unchecked, Qt::CheckStateRole); // Hay Street
        EXPECT_FALSE(hasLink(*s.data, 5, 1));
        m->setData(m->index(2), Qt::Checked, Qt::CheckStateRole); // Ivy Street
        m->setData(m->index(2), Qt::Unchecked, Qt::CheckStateRole);
        m->setData(m->index(2), Qt::Checked, Qt::CheckStateRole);
        press(d, "BitBtn2");
    };
    mainwindow::Commands::setTag(action("TBlink"), 1);
    w->commands().run(QStringLiteral("TBlink"));
    EXPECT_EQ(cell("SELECT COUNT(*) FROM whosawwhat WHERE ID = 6 AND NID = 1").toInteger(), 1);
    EXPECT_EQ(cell("SELECT HSW FROM whosawwhat WHERE ID = 6").toInteger(), 3);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM whosawwhat").toInteger(), 2);
}

TEST_F(PeopleWindows, APropertysBuyersAreASalespersonsOwnAndNobodysWithABudget)
{
    property(5, 0, "Hay Street");
    rep(3, 0, "Mary Jones");
    person(1, "DOE, JOHN", 3);
    person(2, "ROE, ANN", 4);
    person(3, "POE, EDGAR");
    person(4, "NOE, NED", {}, false); // a contact: no budget
    exec("UPDATE name SET \"NAME 2\" = 'DOE, JANE', MOBILE = '0412' WHERE NAMEID = 1");
    asUser(QStringLiteral("MARY"), 3);
    open();
    panel(mainwindow::panel::Properties);
    prompts.dialogs[QStringLiteral("TWhoWhatDlg")] = [&](QDialog* d) {
        TickModel* m = child<TickList>(d, "CheckListBox2")->ticks();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0).data().toString(), u"John Doe and Jane Doe  Mobile:0412");
        EXPECT_EQ(m->index(1).data().toString(), u"Edgar Poe  Mobile:");
        m->setData(m->index(1), Qt::Checked, Qt::CheckStateRole);
        press(d, "BitBtn2");
    };
    mainwindow::Allproperties(w->context());
    WhoSawWhat(w->context(), 0);
    EXPECT_TRUE(hasLink(*s.data, 5, 3));
}

TEST_F(PeopleWindows, TheSpellingOfTheNamesIsCorrectedAloneAndCancelLeavesThem)
{
    exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (1, 10, 'SMTIH, JOHN')");
    exec("INSERT INTO buyer (NAMEID, BUDGET) VALUES (1, 1)");
    exec("INSERT INTO mailaddr (NAMEID, FULLNAMES) VALUES (1, 'J. Smtih')");
    open();
    panel(mainwindow::panel::Buyers);
    prompts.dialogs[QStringLiteral("TNamemodDlg")] = [](QDialog* d) {
        EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), u"SMTIH, JOHN");
        EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(d, "OKBtn"));
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("SMITH, JOHN"));
        press(d, "CancelBtn");
    };
    w->commands().run(QStringLiteral("Menuitem39"));
    EXPECT_EQ(cell("SELECT \"NAME 1\" FROM name").toText(), u"SMTIH, JOHN");
    prompts.dialogs[QStringLiteral("TNamemodDlg")] = [](QDialog* d) {
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("SMITH, JOHN"));
        child<QLineEdit>(d, "Edit3")->setText(QStringLiteral("SMITH, JO"));
        press(d, "OKBtn");
    };
    w->commands().run(QStringLiteral("Menuitem39"));
    EXPECT_EQ(cell("SELECT \"NAME 1\" FROM name").toText(), u"SMITH, JOHN");
    EXPECT_EQ(cell("SELECT \"NAME 3\" FROM name").toText(), u"SMITH, JO");
    EXPECT_EQ(cell("SELECT FULLNAMES FROM mailaddr").toText(), u"J. Smtih");
}

TEST_F(PeopleWindows, ThePriceRangeKeepsWhatOkSetAndCancelSetsNoRange)
{
    open();
    PriceRange range {350000.4, 500000};
    prompts.dialogs[QStringLiteral("TSearchparDlg")] = [](QDialog* d) {
        EXPECT_EQ(child<QDoubleSpinBox>(d, "lowlimit")->value(), 350000);
        child<QDoubleSpinBox>(d, "uplimit")->setValue(650000);
        press(d, "OKBtn");
    };
    EXPECT_TRUE(askPriceRange(w.get(), range));
    EXPECT_EQ(range.PriceRangeHigh, 650000);
    EXPECT_EQ(range.PriceRangeLow, 350000);
    prompts.dialogs[QStringLiteral("TSearchparDlg")] = [](QDialog* d) { press(d, "CancelBtn"); };
    EXPECT_FALSE(askPriceRange(w.get(), range));
    EXPECT_EQ(range.PriceRangeHigh, 0);
    EXPECT_EQ(range.PriceRangeLow, 0);
}

TEST_F(PeopleWindows, ThePersonResponsibleIsTheOfficeOrASalespersonOfTheBranch)
{
    rep(3, 0, "MARY JONES");
    rep(4, 2, "Bob Brown");
    rep(5, 0, "alan aye");
    open();
    prompts.dialogs[QStringLiteral("TPersonResponsibleDlg")] = [](QDialog* d) {
        EXPECT_EQ(child<QLabel>(d, "Label1")->text(), u"Select a person");
        auto* choices = child<QComboBox>(d, "choices");
        QStringList items;
        for (int i = 0; i < choices->count(); ++i)
            items << choices->itemText(i);
        EXPECT_EQ(items, (QStringList {"Office", "Mary Jones", "Alan Aye"}));
        choices->setEditText(QStringLiteral("Someone else"));
        press(d, "OKBtn");
    };
    EXPECT_EQ(choosePersonResponsible(w->context(), w.get(), QStringLiteral("Select a person")),
        std::optional<QString>(QStringLiteral("Someone else")));
    prompts.dialogs[QStringLiteral("TPersonResponsibleDlg")] = [](QDialog* d) { press(d, "CancelBtn"); };
    EXPECT_EQ(choosePersonResponsible(w->context(), w.get(), QStringLiteral("Select a person")), std::nullopt);
}

} // namespace
} // namespace q::contacts_diary
