// The navigation bar, tool panels, letter bars and list panels, clicked and typed at as a person does.
#include "platform/ui/letter_bar.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/tool_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace q;

namespace {

using Positions = QList<std::pair<int, int>>;

// Eleven panels, as many as the main window has, each with a label for its content.
struct Bar {
    ui::NavigationBar bar {"Nav"};
    Positions activated;
    explicit Bar(QSize size)
    {
        for (int i = 0; i < 11; ++i)
            bar.addPanel(QStringLiteral("Panel %1").arg(i), QStringLiteral("go-home"), new QLabel);
        QObject::connect(&bar, &ui::NavigationBar::panelActivated,
            [this](int left, int entered) { activated << std::pair(left, entered); });
        bar.resize(size);
        bar.show();
        QApplication::setActiveWindow(&bar);
        QApplication::processEvents();
    }
    QAbstractButton* row(int i) const { return bar.findChild<QAbstractButton*>(QStringLiteral("Nav.panel%1").arg(i)); }
};

// Four sections, as on the Management panel, with a heading that cannot be clicked and a fixed section.
struct Tools {
    ui::ToolPanel panel {"Tools",
        {{"Market analysis", {"Trends", "Agencies", "Sale cycle", "Streets"}}, {"Performance", {"Income", "Sources"}},
            {"Contracts",
                {"All sales", {"---- Unconditional ----", {}, false}, "Settled", {"Pending", "mail-message"}}},
            {"Rentals", {"Our rentals"}, ui::ToolSection::Fixed}}};
    Positions clicked;
    Tools()
    {
        QObject::connect(&panel, &ui::ToolPanel::itemClicked, [this](int s, int i) { clicked << std::pair(s, i); });
        panel.resize(250, 700);
        panel.show();
        QApplication::setActiveWindow(&panel);
        QApplication::processEvents();
    }
    QAbstractButton* named(const QString& name) const { return panel.findChild<QAbstractButton*>(name); }
    void click(const QString& name) const
    {
        QAbstractButton* b = named(name);
        ASSERT_TRUE(b) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

} // namespace

TEST(NavigationBar, AClickReportsThePanelLeftAndThePanelEntered)
{
    Bar b({260, 1000});
    EXPECT_EQ(b.bar.activePanel(), 0); // the first panel is active from the start, without a report
    ASSERT_EQ(b.bar.shownRowCount(), 11);
    QTest::mouseClick(b.row(4), Qt::LeftButton);
    QTest::mouseClick(b.row(4), Qt::LeftButton); // the active panel again, chosen by a person: it starts afresh
    b.bar.setActivePanel(7);
    b.bar.setActivePanel(7); // the program asking for the active panel: no change
    b.bar.setActivePanel(11); // no such panel
    EXPECT_EQ(b.activated, (Positions {{0, 4}, {4, 4}, {4, 7}}));
    EXPECT_TRUE(b.row(7)->isChecked());
    EXPECT_FALSE(b.row(4)->isChecked());
    EXPECT_EQ(b.bar.findChild<QLabel*>("Nav.caption")->text(), "Panel 7");
    EXPECT_TRUE(b.bar.panelContent(7)->isVisible());
    EXPECT_FALSE(b.bar.panelContent(4)->isVisible());

    // A hidden panel keeps its position, and so do the panels after it.
    b.bar.setPanelVisible(2, false);
    EXPECT_FALSE(b.row(2)->isVisible());
    QTest::mouseClick(b.row(3), Qt::LeftButton);
    EXPECT_EQ(b.activated.last(), std::pair(7, 3));
}

TEST(NavigationBar, AShortBarShowsEveryPanelInRowsIconsOrTheMenu)
{
    Bar b({180, 420});
    b.bar.setPanelVisible(9, false);
    const int rows = b.bar.shownRowCount();
    ASSERT_GT(rows, 0);
    ASSERT_LT(rows, 10);
    QAbstractButton* more = b.bar.findChild<QAbstractButton*>("Nav.more");
    QTest::mouseClick(more, Qt::LeftButton);
    auto* menu = b.bar.findChild<QMenu*>("Nav.menu");
    ASSERT_TRUE(menu);
    QList<int> reached;
    int firstIcon = -1;
    int inMenu = -1;
    for (int i = 0; i < 11; ++i) {
        const bool row = b.row(i)->isVisible();
        const bool icon = b.bar.panelIconButton(i)->isVisible();
        QAction* entry = menu->findChild<QAction*>(QStringLiteral("Nav.more.panel%1").arg(i));
        EXPECT_LE(int(row) + int(icon) + int(entry != nullptr), 1) << i;
        if (row || icon || entry)
            reached << i;
        if (icon && firstIcon < 0)
            firstIcon = i;
        if (entry && inMenu < 0) {
            inMenu = i;
            entry->trigger();
        }
    }
    EXPECT_EQ(reached, (QList<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 10})); // in order, the hidden panel left out
    EXPECT_EQ(reached.indexOf(firstIcon), rows); // the rows come first, then the icons
    ASSERT_GE(firstIcon, 0);
    menu->close();
    ASSERT_GE(inMenu, 0);
    QTest::mouseClick(b.bar.panelIconButton(firstIcon), Qt::LeftButton);
    EXPECT_EQ(b.activated, (Positions {{0, inMenu}, {inMenu, firstIcon}}));

    b.bar.setRowCount(0); // the user dragged the grip all the way down
    EXPECT_EQ(b.bar.shownRowCount(), 0);
    EXPECT_FALSE(b.row(0)->isVisible());
    b.bar.setRowCount(-1);
    EXPECT_EQ(b.bar.shownRowCount(), rows);
}

TEST(NavigationBar, TheKeyboardMovesAmongThePanelsAndActivatesOne)
{
    Bar b({260, 1000});
    b.bar.setPanelVisible(1, false);
    b.row(0)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(b.row(0)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // over the hidden panel
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(b.row(3)->hasFocus());
    EXPECT_TRUE(b.activated.isEmpty()); // moving is not choosing
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(200); // Return clicks the way a mouse does, with the button seen down for a moment
    EXPECT_EQ(b.activated, (Positions {{0, 3}, {3, 2}}));
    // One tab stop for the whole bar: the button that last had the focus.
    EXPECT_EQ(b.row(2)->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(b.row(3)->focusPolicy(), Qt::NoFocus);
}

TEST(ToolPanel, AClickReportsTheSectionAndItemPositions)
{
    Tools t;
    t.click("Tools.section2.item3");
    t.click("Tools.section0.item0");
    t.click("Tools.section2.item1"); // the heading is disabled
    t.panel.setItemVisible(0, 1, false); // a hidden item keeps its place
    t.click("Tools.section0.item2");
    t.panel.setSectionVisible(1, false); // so does a section that is not drawn
    EXPECT_FALSE(t.named("Tools.section1")->isVisible());
    t.click("Tools.section3.item0");
    EXPECT_EQ(t.clicked, (Positions {{2, 3}, {0, 0}, {0, 2}, {3, 0}}));
    EXPECT_EQ(t.panel.itemCaption(2, 3), "Pending");
    EXPECT_EQ(t.panel.sectionButton(5), nullptr);
    t.panel.setItemEnabled(9, 9, false); // out of range: ignored
}

TEST(ToolPanel, ACollapsibleSectionOpensAndClosesByItsCaption)
{
    Tools t;
    QSignalSpy toggled(&t.panel, &ui::ToolPanel::sectionToggled);
    t.click("Tools.section0");
    EXPECT_TRUE(t.panel.isCollapsed(0));
    EXPECT_FALSE(t.named("Tools.section0.item0")->isVisible());
    t.click("Tools.section3"); // fixed
    EXPECT_FALSE(t.panel.isCollapsed(3));
    EXPECT_TRUE(t.named("Tools.section3.item0")->isVisible());
    t.click("Tools.section0");
    EXPECT_TRUE(t.named("Tools.section0.item0")->isVisible());
    ASSERT_EQ(toggled.size(), 2);
    EXPECT_EQ(toggled[0], (QVariantList {0, true}));
    EXPECT_EQ(toggled[1], (QVariantList {0, false}));
    t.panel.setCollapsed(1, true); // set by the program: no report
    EXPECT_FALSE(t.named("Tools.section1.item0")->isVisible());
    EXPECT_EQ(toggled.size(), 2);
    EXPECT_TRUE(t.clicked.isEmpty());
}

TEST(ToolPanel, ASectionRebuiltFromItsOwnClickNumbersItsItemsAfresh)
{
    Tools t;
    // The rebuild comes from a click on the section itself, as a list of names refreshes on its first use.
    QObject::connect(&t.panel, &ui::ToolPanel::itemClicked, [&](int s, int) {
        if (s != 1 || t.panel.itemCount(1) != 2)
            return;
        t.panel.clearItems(1);
        for (const char* name : {"Office", "Everyone", "Ann", "Bo"})
            t.panel.addItem(1, name);
        t.panel.addItem(1, ui::ToolItem::divider());
    });
    t.click("Tools.section1.item1");
    QApplication::processEvents(); // the old buttons go
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(t.panel.itemCount(1), 5);
    EXPECT_EQ(t.panel.findChildren<QAbstractButton*>("Tools.section1.item1").size(), 1);
    EXPECT_EQ(t.panel.itemCaption(1, 1), "Everyone");
    t.click("Tools.section1.item3");
    QTest::mouseClick(t.panel.itemButton(1, 4), Qt::LeftButton); // the divider is no command
    t.click("Tools.section2.item0");
    EXPECT_EQ(t.clicked, (Positions {{1, 1}, {1, 3}, {2, 0}}));

    t.panel.clear();
    EXPECT_EQ(t.panel.sectionCount(), 0);
    EXPECT_EQ(t.panel.addSection({"Again", {"One"}}), 0);
    EXPECT_EQ(t.panel.itemButton(0, 0)->objectName(), "Tools.section0.item0");
}

TEST(ToolPanel, TheKeyboardWalksCaptionsAndItems)
{
    Tools t;
    t.panel.setItemEnabled(0, 1, false);
    QAbstractButton* first = t.named("Tools.section0");
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Left); // closes the section
    EXPECT_TRUE(t.panel.isCollapsed(0));
    QTest::keyClick(first, Qt::Key_Right);
    EXPECT_FALSE(t.panel.isCollapsed(0));
    for (int i = 0; i < 2; ++i) // item 0, then over the disabled item 1
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Tools.section0.item2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Tools.section3.item0");
    EXPECT_EQ(t.clicked, (Positions {{0, 2}}));
}

TEST(LetterBar, EachButtonReportsItsLetters)
{
    ui::LetterBar bar("Letters", "abcdefghijklmnopqrstuvwxyz");
    QStringList clicked;
    QObject::connect(&bar, &ui::LetterBar::lettersClicked, [&](const QString& l) { clicked << l; });
    bar.resize(40, 900);
    bar.show();
    QApplication::setActiveWindow(&bar);
    QApplication::processEvents();
    ASSERT_EQ(bar.groups().size(), 26);
    QTest::mouseClick(bar.findChild<QAbstractButton*>("Letters.m"), Qt::LeftButton);
    bar.buttonFor('a')->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S); // typing a letter clicks its button
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(clicked, (QStringList {"m", "s", "t"}));

    // Too short for 26 buttons: neighbouring letters share one, the shares differ by one letter at most.
    bar.resize(40, 260);
    QApplication::processEvents();
    const QStringList groups = bar.groups();
    ASSERT_LT(groups.size(), 26);
    ASSERT_GT(groups.size(), 1);
    EXPECT_EQ(groups.join(QString()), bar.alphabet());
    qsizetype least = 26, most = 0;
    for (const QString& g : groups) {
        least = std::min(least, g.size());
        most = std::max(most, g.size());
    }
    EXPECT_LE(most - least, 1);
    QAbstractButton* xyz = bar.buttonFor('y');
    ASSERT_TRUE(xyz);
    EXPECT_EQ(xyz->objectName(), "Letters." + groups.last());
    QTest::mouseClick(xyz, Qt::LeftButton);
    EXPECT_EQ(clicked.last(), groups.last());
}

TEST(ListPanel, ItsCaptionBarClosesAndRollsItUp)
{
    auto* list = new QLabel("rows");
    ui::ListPanel panel("Panel", "Properties", list);
    QSignalSpy closed(&panel, &ui::ListPanel::closed);
    panel.resize(500, 300);
    panel.show();
    QApplication::processEvents();
    EXPECT_EQ(panel.findChild<QLabel*>("Panel.caption")->text(), "Properties");
    EXPECT_FALSE(panel.closeButton()->isVisible()); // off until switched on
    EXPECT_FALSE(panel.sizeButton()->isVisible());

    panel.setCaption("Buyers - matched");
    panel.setCloseButtonVisible(true);
    panel.setSizeButtonVisible(true);
    QTest::mouseClick(panel.findChild<QAbstractButton*>("Panel.close"), Qt::LeftButton);
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(panel.isVisible()); // the owner decides what closing does
    EXPECT_EQ(panel.caption(), "Buyers - matched");

    QTest::mouseClick(panel.findChild<QAbstractButton*>("Panel.size"), Qt::LeftButton);
    EXPECT_TRUE(panel.isRolledUp());
    EXPECT_FALSE(list->isVisible());
    QTest::mouseClick(panel.sizeButton(), Qt::LeftButton);
    EXPECT_TRUE(list->isVisible());
}
