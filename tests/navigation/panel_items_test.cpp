// Every item of the finding panels runs a command, but for the wizards, which stay greyed until the wizard
// connects them.
#include "navigation_fixture.h"

using namespace q;
using namespace q::mainwindow;

namespace {
struct PanelItems : test::NavigationFixture {
    PanelItems() { open(); }
};
} // namespace

TEST_F(PanelItems, OnlyTheWizardItemsAreGreyed)
{
    const QSet<QString> greyed {"6/3/0", "6/3/1", "6/3/2", "6/3/3", "4/4/0", "5/2/0", "3/3/0", "3/3/1"};
    for (int p : {panel::Properties, panel::Owners, panel::HotProperty, panel::Listings, panel::Appraisals,
             panel::Sales, panel::Buyers, panel::Contacts}) {
        ui::ToolPanel* t = tools(p);
        ASSERT_TRUE(t) << p;
        for (int s = 0; s < t->sectionCount(); ++s)
            for (int i = 0; i < t->itemCount(s); ++i) {
                const QString at = QStringLiteral("%1/%2/%3").arg(p).arg(s).arg(i);
                EXPECT_EQ(t->isItemEnabled(s, i), !greyed.contains(at))
                    << at.toStdString() << " " << t->itemCaption(s, i).toStdString();
                EXPECT_EQ(navigation::runsItem(*w, p, s, i), !greyed.contains(at)) << at.toStdString();
            }
    }
}
