// record-move: the next row of a list of every property of the 250,000, with the detail pages showing: from the
// move of the list until the pages have shown the new property and painted.
#include "figures.h"
#include "foundation/dataroot.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/pages/detail_pages.h"
#include "mainwindow/pages/page_hooks.h"
#include "platform/base/error.h"
#include "platform/ui/application.h"
#include "sample/sample_agency.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace q::bench {

namespace {
constexpr int Moves = 400;
constexpr int WarmUp = 20;
constexpr double LimitMs = 16;

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const auto at = static_cast<size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
    return v[std::min(at, v.size() - 1)];
}
} // namespace

QList<Figure> runRecordMove()
{
    using namespace mainwindow;
    const QString dir = largeSample();
    ui::Application::applyStyle();
    foundation::Session s;
    s.ProgramDir = dir;
    s.NetDrive = sample::sampleDataRoot(dir);
    s.ImagesDir = s.NetDrive + QStringLiteral("/images");
    s.LocalDataDir = dir + QStringLiteral("/Local Data");
    s.data = foundation::openShared(foundation::DataRoot(s.NetDrive));
    s.local = foundation::openLocal(s.LocalDataDir);
    MainData data(s);
    TagSet tags(data.Tagtable);
    CurrentList lists(data, tags);
    Commands commands;
    ReportPeriod period;
    MainContext c {s, data, lists, tags, commands, period, nullptr};
    data.openAtStartup();

    // The property list over every property, in street order, as the property lists bind it.
    ListFill fill;
    fill.kind = ListKind::Properties;
    fill.statement = db::Select(QStringLiteral("P.ID,P.NAMEID,P.UNIT,P.NUMBER,P.STREET,P.SUBURB,P.STYLE,P.BED,"
                                               "P.BATH,P.LIST,P.LISTED,P.REDUCTION,P.REDUCED,P.SALE,P.SOLD,P.CLASS"))
                         .from(QStringLiteral("PROPERTY P"))
                         .where(QStringLiteral("P.STREET IS NOT NULL"))
                         .orderBy(QStringLiteral("P.STREET,P.NUMBER,P.UNIT"));
    fill.caption = QStringLiteral("Properties");
    if (lists.show(fill) < 200000)
        throw Error(QStringLiteral("The sample lists too few properties."));
    db::DataSet* list = lists.navigator();

    // The pages in a window of the size they have at 1366 x 768, on their first sheet.
    QWidget window;
    window.resize(1100, 360);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pages = new DetailPages(c, &window);
    layout->addWidget(pages);
    window.show();
    PropertyDetails(c);
    QApplication::processEvents();

    std::vector<double> times;
    for (int i = 0; i < Moves + WarmUp; ++i) {
        QElapsedTimer t;
        t.start();
        list->next();
        PropertyListRowUpdate(c);
        // What the move queued (the pages' refresh, the repaint) runs before the next one.
        QApplication::processEvents();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        if (i >= WarmUp)
            times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    QList<Figure> out = {
        {QStringLiteral("record-move-p95"), percentile(times, 0.95), QStringLiteral("ms"), LimitMs},
        {QStringLiteral("record-move-median"), percentile(times, 0.5), QStringLiteral("ms"), std::nullopt},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
