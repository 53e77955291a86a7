// Every item of the finding panels runs a command: none is drawn greyed.
#include "navigation_fixture.h"

using namespace q;
using namespace q::mainwindow;

namespace {
struct PanelItems : test::NavigationFixture {
    PanelItems() { open(); }
};
} // namespace

TEST_F(PanelItems, EveryItemRunsACommand)
{
    for (int p : {panel::Properties, panel::Owners, panel::HotProperty, panel::Listings, panel::Appraisals,
             panel::Sales, panel::Buyers, panel::Contacts}) {
        ui::ToolPanel* t = tools(p);
        ASSERT_TRUE(t) << p;
        for (int s = 0; s < t->sectionCount(); ++s)
            for (int i = 0; i < t->itemCount(s); ++i) {
                const QString at = QStringLiteral("%1/%2/%3").arg(p).arg(s).arg(i);
                EXPECT_TRUE(t->isItemEnabled(s, i)) << at.toStdString() << " " << t->itemCaption(s, i).toStdString();
                EXPECT_TRUE(navigation::runsItem(*w, p, s, i)) << at.toStdString();
            }
    }
}
