// record-move: the next row of the listings with the detail pages showing, in the real main window on the sample
// of 250,000 properties: from the move to the window painted again.
#include "figures.h"
#include "foundation/dataroot.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/install.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/window/properties.h"
#include "platform/base/error.h"
#include "sample/sample_agency.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace q::bench {

namespace {
constexpr int Moves = 300;
constexpr double LimitMs = 16;
} // namespace

QList<Figure> runRecordMove()
{
    const QString dir = largeSample();
    foundation::Session& s = foundation::session();
    s.ProgramDir = dir;
    s.LocalDataDir = dir + QStringLiteral("/Local Data");
    s.NetDrive = sample::sampleDataRoot(dir);
    s.ImagesDir = s.NetDrive + QStringLiteral("/images");
    s.data = foundation::openShared(foundation::DataRoot(s.NetDrive));
    s.local = foundation::openLocal(s.LocalDataDir);
    std::vector<double> times;
    {
        mainwindow::Tproperties w(s, nullptr, nullptr);
        if (!w.Formcreate({}))
            throw Error(QStringLiteral("The main window did not open."));
        mainwindow::install(w);
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        mainwindow::MainContext& c = w.context();
        if (mainwindow::ALLListings(c) < Moves + 10)
            throw Error(QStringLiteral("The sample has too few listings."));
        w.bringToFront(mainwindow::CentrePanel::Properties, QStringLiteral("Listings"));
        mainwindow::PropertyDetails(c);
        QApplication::processEvents();
        db::DataSet* list = c.lists.navigator();
        for (int i = 0; i < Moves; ++i) {
            QElapsedTimer t;
            t.start();
            list->next();
            w.repaint();
            QApplication::processEvents();
            times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        w.hide();
    }
    s.local.reset();
    s.data.reset();
    std::sort(times.begin(), times.end());
    const QList<Figure> out = {
        {QStringLiteral("record-move-p95"), times[times.size() * 95 / 100], QStringLiteral("ms"), LimitMs},
        {QStringLiteral("record-move-median"), times[times.size() / 2], QStringLiteral("ms"), std::nullopt},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
