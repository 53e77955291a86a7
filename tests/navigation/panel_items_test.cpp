// Every item of the finding panels runs a command, but for the wizards whose plays are not built yet, which stay
// greyed until they are.
#include "navigation_fixture.h"
#include "sales/wizard/plays.h"

using namespace q;
using namespace q::mainwindow;

namespace {
struct PanelItems : test::NavigationFixture {
    PanelItems() { open(); }
};
} // namespace

TEST_F(PanelItems, OnlyTheWizardsNotBuiltAreGreyed)
{
    QSet<QString> greyed;
    if (!sales::playAvailable(sales::Play::Sale))
        greyed += {"6/3/2", "4/4/0", "3/3/0"};
    if (!sales::playAvailable(sales::Play::Settle))
        greyed += {"6/3/3", "3/3/1"};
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
