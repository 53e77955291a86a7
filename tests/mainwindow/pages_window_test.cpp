// The detail pages in the main window, as the program installs them: with the rules of their boxes and the
// picture viewers in the frames they leave.
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/pages/detail_pages.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/pictures/property_pictures.h"
#include "platform/ui/list_panel.h"
#include "support/printers.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QTest>

using namespace q;
using namespace q::mainwindow;

namespace {
struct PagesInWindow : test::WindowFixture { };
} // namespace

TEST_F(PagesInWindow, TheRulesOfTheBoxesRunOnThePages)
{
    exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, REDUCTION, LISTED) "
         "VALUES (1, 10, '        12', 'KING STREET', 1, '2026-01-01')");
    open();
    w->show();
    QApplication::setActiveWindow(w.get());
    MainContext& c = w->context();
    ALLListings(c);
    PropertyDetails(c);
    DetailPages* pages = DetailPages::of(c);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(w->detailPanel()->content(), pages);
    EXPECT_TRUE(detailsVisible(c));
    EXPECT_NE(pages->findChild<QWidget*>("PMultiMedia2")->findChild<PropertyPictures*>(), nullptr);

    pages->setCurrentWidget(pages->page(Page::Residential));
    QCoreApplication::processEvents();
    auto* built = pages->findChild<QLineEdit*>("property.BUILT");
    auto* age = pages->findChild<QLineEdit*>("property.AGE");
    ASSERT_TRUE(built && age);
    built->setFocus();
    QTest::keyClicks(built, "1985");
    age->setFocus(); // leaving the box runs its rule
    QCoreApplication::processEvents();
    EXPECT_EQ(c.data.propertyTable.value("AGE").toText(), "41");
    EXPECT_EQ(age->text(), "41");

    hideDetails(c);
    EXPECT_TRUE(w->detailPanel()->isHidden());
}
