// The choice list window as a person uses it: ticking one entry or several, typing, the property types of the
// styles, and pick lists that change or are missing.
#include "foundation/dialogs/choice_dialog.h"
#include "platform/base/textfile.h"
#include "platform/ui/scripted_prompts.h"
#include "support/printers.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace q;
using namespace q::foundation;

namespace {

struct ChoiceWindow : ::testing::Test {
    QTemporaryDir folder;
    ui::ScriptedPrompts prompts;
    ChoiceWindow()
    {
        writeTextLines(folder.path() + "/mysuburbs.txt", {"Wembley", "Floreat", "Churchlands", "North Beach"});
        writeTextLines(folder.path() + "/ruralstyle.txt", {"Farm", "Orchard"});
        writeTextLines(folder.path() + "/style.txt", {"House", "Unit"});
    }
    // Drops the list down, as the box's button does, and clicks the entries in turn.
    static void click(TChoiceDlg* d, const QStringList& entries)
    {
        d->choices()->showPopup();
        for (const QString& e : entries)
            d->toggle(e);
        d->choices()->hidePopup();
    }
    static void ok(QDialog* d) { d->findChild<QPushButton*>("BitBtn1")->click(); }
    std::optional<QString> ask(const ChoiceSetup& setup, std::function<void(TChoiceDlg*)> use)
    {
        prompts.dialogs["TChoiceDlg"] = [use](QDialog* d) { use(static_cast<TChoiceDlg*>(d)); };
        return askChoice(nullptr, folder.path(), setup);
    }
};

const ChoiceSetup suburbs {"Select suburbs", "Suburb(s)", "mysuburbs.txt", true};
const ChoiceSetup aSuburb {"Select a suburb", "Suburb", "mysuburbs.txt", false};

} // namespace

TEST_F(ChoiceWindow, TicksComeBackAsOneCommaListInListOrder)
{
    QStringList shown;
    const auto many = ask(suburbs, [&](TChoiceDlg* d) {
        click(d, {"Wembley", "Churchlands", "North Beach", "North Beach"});
        shown = d->entries();
        EXPECT_EQ(d->choices()->currentText(), "[Churchlands,Wembley]");
        ok(d);
    });
    EXPECT_EQ(shown, (QStringList {"Churchlands", "Floreat", "North Beach", "Wembley"}));
    EXPECT_EQ(many, QString("Churchlands,Wembley"));

    // One at a time: the new tick replaces the old one, whatever their names hold of each other.
    writeTextLines(folder.path() + "/mysuburbs.txt", {"Beach", "North Beach", "Beachside"});
    EXPECT_EQ(ask(aSuburb,
                  [&](TChoiceDlg* d) {
                      click(d, {"North Beach", "Beach"});
                      EXPECT_EQ(d->ticked(), QStringList {"Beach"});
                      ok(d);
                  }),
        QString("Beach"));
    EXPECT_EQ(ask(aSuburb,
                  [&](TChoiceDlg* d) {
                      click(d, {"Beachside", "Beachside"});
                      ok(d);
                  }),
        QString(""));
    EXPECT_EQ(ask(suburbs,
                  [&](TChoiceDlg* d) {
                      click(d, {"Beach"});
                      d->findChild<QPushButton*>("BitBtn2")->click();
                  }),
        std::nullopt);
}

TEST_F(ChoiceWindow, TypedTextLosesOnlyRealBrackets)
{
    struct Case {
        const char *typed, *result;
    } cases[] = {{"Subiaco", "Subiaco"}, {"[Subiaco]", "Subiaco"}, {"Subiaco,Floreat]", "Subiaco,Floreat"}, {"", ""}};
    for (const Case& k : cases)
        EXPECT_EQ(ask(suburbs,
                      [&](TChoiceDlg* d) {
                          QTest::keyClicks(d->choices()->lineEdit(), k.typed);
                          ok(d);
                      }),
            QString(k.result))
            << k.typed;
    // Typed entries are ticked when the list drops down.
    ask(suburbs, [&](TChoiceDlg* d) {
        QTest::keyClicks(d->choices()->lineEdit(), "[Floreat,Wembley]");
        d->choices()->showPopup();
        EXPECT_EQ(d->ticked(), (QStringList {"Floreat", "Wembley"}));
        ok(d);
    });
}

TEST_F(ChoiceWindow, StylesOfferPropertyTypesAndEveryDropReadsTheFileAgain)
{
    ask({"Select styles of property", "Style(s)", "style.txt", true}, [&](TChoiceDlg* d) {
        auto* types = d->findChild<QGroupBox*>("RadioGroup1");
        ASSERT_TRUE(types->isVisible());
        d->findChild<QRadioButton*>("RadioGroup1.item3")->click(); // Rural
        EXPECT_EQ(d->entries(), (QStringList {"Farm", "Orchard"}));
        writeTextLines(folder.path() + "/ruralstyle.txt", {"Farm", "Orchard", "Vineyard"});
        d->choices()->showPopup();
        EXPECT_EQ(d->entries().size(), 3);
        d->choices()->hidePopup();
        ok(d);
    });
    ask(suburbs, [&](TChoiceDlg* d) {
        EXPECT_FALSE(d->findChild<QGroupBox*>("RadioGroup1")->isVisible());
        d->findChild<QToolButton*>("SpeedButton1")->click();
        ok(d);
    });
    ASSERT_EQ(prompts.opened.size(), 1);
    EXPECT_TRUE(prompts.opened[0].endsWith("/mysuburbs.txt"));
}

TEST_F(ChoiceWindow, AMissingPickListIsSaidAndTheWindowStays)
{
    const auto result = ask({"Select category", "Category(s)", "source.txt", true}, [&](TChoiceDlg* d) {
        d->choices()->showPopup();
        d->choices()->hidePopup();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->entries().isEmpty());
        ok(d);
    });
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains("source.txt"));
    EXPECT_EQ(result, QString(""));
    EXPECT_EQ(TChoiceDlg::visibleRows(30), 22); // 300 pixels at 13 a row
    EXPECT_EQ(TChoiceDlg::visibleRows(5), 5);
}
