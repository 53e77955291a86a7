// The window layer: bound editors, the virtual grid and the focus rules, driven by real key and mouse events.
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/person_edits.h"
#include "platform/ui/scripted_prompts.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <gtest/gtest.h>

using namespace q;

namespace {
struct Fixture {
    test::TempRoot root;
    std::unique_ptr<db::Database> db = root.open();
    db::Table property {*db, "property"};
    Fixture()
    {
        db->exec("INSERT INTO property (ID, STREET, LISTED) VALUES (1, 'Abel Rd', '2026-01-05'), (2, 'Bay St', NULL)");
        property.open();
    }
};
} // namespace

TEST(Binding, ShowsRowsAndWritesOnlyWhatAPersonTypes)
{
    Fixture f;
    QWidget w;
    ui::Binder binder(f.property);
    QStringList changed;
    binder.onUserChange = [&](const QString& field) { changed << field; };
    QLineEdit* street = binder.text("STREET", "street", ui::LetterCase::Upper);
    ui::DateBox* listed = binder.date("LISTED", "listed");
    ui::setLayout(&w, ui::Form {{"Street", street}, {"Listed", listed}});
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(street->text(), "Abel Rd");
    EXPECT_EQ(listed->text(), "05/01/2026");
    f.property.next();
    EXPECT_TRUE(listed->text().isEmpty()); // an empty date shows nothing
    EXPECT_TRUE(changed.isEmpty()); // loading is no edit

    street->setFocus();
    QTest::keyClick(street, Qt::Key_End);
    QTest::keyClicks(street, " x");
    EXPECT_EQ(street->text(), "BAY ST X");
    QTest::keyClick(street, Qt::Key_Tab); // tabbing into the date box changes nothing
    QTest::keyClick(listed, Qt::Key_Tab);
    EXPECT_EQ(changed.filter("LISTED").size(), 0);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(f.property.value("STREET").toText(), "BAY ST X");
    EXPECT_TRUE(f.property.value("LISTED").isNull());

    ui::ScriptedPrompts prompts;
    listed->setFocus();
    QTest::keyClicks(listed, "31/02/2026");
    QTest::keyClick(listed, Qt::Key_Tab);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains("not a valid date"));
    f.property.post();
}

TEST(Binding, AnAmountLeftShowsAsStoredWhetherOrNotItStartedTheEdit)
{
    Fixture f;
    QWidget w;
    ui::Binder binder(f.property);
    QLineEdit* list = binder.money("LIST", "list");
    QLineEdit* reduction = binder.money("REDUCTION", "reduction");
    ui::setLayout(&w, ui::Form {{"List", list}, {"Reduction", reduction}});
    w.show();
    QApplication::setActiveWindow(&w);
    // The first amount puts the row into its edit, the second finds it there: both show alike once left.
    for (QLineEdit* box : {list, reduction}) {
        box->setFocus();
        QTest::keyClicks(box, "520000");
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->text(), "$ 520,000") << box->objectName().toStdString();
    }
    EXPECT_EQ(f.property.value("REDUCTION").toMoney(), Money::whole(520000));
    // A refused amount gives way to the one kept.
    ui::ScriptedPrompts prompts;
    reduction->setFocus();
    reduction->selectAll();
    QTest::keyClicks(reduction, "lots");
    QTest::keyClick(reduction, Qt::Key_Tab);
    EXPECT_EQ(reduction->text(), "$ 520,000");
    f.property.post();
}

TEST(Binding, TypingIntoAnEmptyTableKeepsEveryKey)
{
    test::TempRoot root;
    auto db = root.open();
    db::Table agents(*db, "agents");
    agents.open();
    QWidget w;
    ui::Binder binder(agents);
    QLineEdit* agent = binder.text("AGENT", "agent");
    ui::setLayout(&w, ui::Form {{"Agent", agent}});
    w.show();
    QApplication::setActiveWindow(&w);
    agent->setFocus();
    QTest::keyClicks(agent, "Bay Realty");
    EXPECT_EQ(agent->text(), "Bay Realty");
    EXPECT_EQ(agents.state(), db::DataSet::State::Insert);
    agents.post();
    EXPECT_EQ(db->scalar("SELECT AGENT FROM agents").toText(), "Bay Realty");
}

TEST(Grid, ListsRowsAndItsSelectionIsTheCurrentRow)
{
    Fixture f;
    ui::DataGrid grid;
    grid.bind(&f.property, {{"Street", "STREET", 150}, {"Listed", "LISTED", 90}});
    grid.resize(400, 200);
    grid.show();
    ASSERT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "05/01/2026");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 0)).center());
    EXPECT_EQ(f.property.recNo(), 1);
    f.property.first();
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST(FocusRules, FireBetweenControlsOfOneWindowOnly)
{
    QWidget w;
    auto* a = new QLineEdit;
    auto* b = new QLineEdit;
    ui::setLayout(&w, ui::Column {a, b});
    ui::FocusRules rules(&w);
    QStringList fired;
    rules.onExit(a, [&] { fired << "exit a"; });
    rules.onEnter(b, [&] { fired << "enter b"; });
    w.show();
    QApplication::setActiveWindow(&w);
    a->setFocus();
    QApplication::processEvents();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    EXPECT_TRUE(fired.isEmpty());
    QApplication::setActiveWindow(&w);
    a->setFocus();
    b->setFocus();
    EXPECT_EQ(fired, (QStringList {"exit a", "enter b"}));

    // A command that reads the boxes without moving the focus (a menu, the window's close) leaves the current one.
    fired.clear();
    rules.leaveCurrent(); // b has no exit rule
    a->setFocus();
    fired.clear();
    rules.leaveCurrent();
    EXPECT_EQ(fired, (QStringList {"exit a"}));
    EXPECT_EQ(QApplication::focusWidget(), a);
}

TEST(DropDownBox, AWheelWithoutTheFocusLeavesTheChoice)
{
    QWidget page;
    auto* box = new ui::DropDownBox(&page);
    box->addItems({"Rural", "Residential", "Business"});
    page.show();
    QWheelEvent turn(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &turn);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_NE(box->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus);
}

namespace {

// An editable box of the office and one salesperson, showing `text`, with a box after it to leave to; `edits`
// counts what onPersonEdit takes for a person's edit.
struct PersonCombo {
    QWidget w;
    ui::DropDownBox* box = new ui::DropDownBox;
    int edits = 0;
    explicit PersonCombo(const QString& text)
    {
        ui::setLayout(&w, ui::Column {box, new QLineEdit});
        box->setEditable(true);
        box->addItems({"Office", "Trevor Howard"});
        box->setEditText(text);
        ui::onPersonEdit(box, &w, [this] { ++edits; });
        w.show();
        QApplication::setActiveWindow(&w);
    }
};

} // namespace

TEST(PersonEdits, LeavingAComboThatShowsAnItemIsNoEditButTypingAndPickingAre)
{
    PersonCombo combo("Trevor Howard"); // the task's owner, while the list stands on its first item
    ui::DropDownBox* box = combo.box;
    int& edits = combo.edits;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab); // Qt matches the text to the list as the box is left
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(edits, 0);

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up); // another item, picked from the keyboard
    EXPECT_EQ(box->currentText(), "Office");
    EXPECT_EQ(edits, 1);
    QTest::keyClicks(box, "x");
    EXPECT_EQ(edits, 2);
}

TEST(PersonEdits, ACaseOnlyRewriteIsNoEditButAPickOfTheShownItemIs)
{
    PersonCombo combo("trevor howard");
    ui::DropDownBox* box = combo.box;
    int& edits = combo.edits;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab); // Qt writes the item's own case as the box is left
    EXPECT_EQ(box->currentText(), "Trevor Howard");
    EXPECT_EQ(edits, 0);

    // The list opened and the item it stands on picked: a choice, though the text stays the same.
    box->setFocus();
    box->showPopup();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }));
    EXPECT_EQ(box->currentText(), "Trevor Howard");
    EXPECT_EQ(edits, 1);

    // The list closed without a pick leaves no mark for the next leaving.
    box->showPopup();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
    QTest::keyClick(box->view(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }));
    QCoreApplication::processEvents();
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(edits, 1);
}

namespace {

// Shows a desktop box through `show` and hands it, once it is up, to `answer`, which must close it.
void withDesktopBox(const std::function<void()>& show, const std::function<void(QMessageBox*)>& answer)
{
    ui::setPrompts(nullptr);
    QTimer poll;
    poll.setInterval(20);
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box && ++tries < 250)
            return;
        poll.stop();
        if (box)
            answer(box);
    });
    poll.start();
    show();
}

} // namespace

TEST(Prompts, AMessageShowsMarkupAsItsText)
{
    // The desktop's own boxes: a stored value such as a name with "<b>" is shown as it is, never as markup.
    Qt::TextFormat format = Qt::RichText;
    QString shown;
    withDesktopBox([] { ui::inform(nullptr, "Smith <b>&amp;</b> Co<br>"); },
        [&](QMessageBox* box) {
            format = box->textFormat();
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, "Smith <b>&amp;</b> Co<br>");
}

TEST(Prompts, ARefusalIsAConfirmationWithAnAbortButtonAlone)
{
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    withDesktopBox([] { ui::refuse(nullptr, "There is no mobile number for this client"); },
        [&](QMessageBox* box) {
            buttons = box->standardButtons();
            icon = box->icon();
            box->button(QMessageBox::Abort)->click();
        });
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Abort));
    EXPECT_EQ(icon, QMessageBox::Question);
}

TEST(Windows, CentringKeepsTheSizeAWindowWasGivenAndSizesTheRestToTheirLayout)
{
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    auto withButton = [](QWidget& w) {
        auto* box = new QVBoxLayout(&w);
        box->addWidget(new QPushButton(QStringLiteral("Close")));
    };
    QWidget sized;
    withButton(sized);
    const QSize given = screen.size() * 0.8;
    sized.resize(given);
    ui::centreOnScreen(&sized);
    EXPECT_EQ(sized.size(), given);
    EXPECT_LE((sized.frameGeometry().center() - screen.center()).manhattanLength(), 2);

    QWidget plain;
    withButton(plain);
    ui::centreOnScreen(&plain);
    EXPECT_EQ(plain.size(), plain.sizeHint());
}
