#include "app/bench_probe.h"

#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/window/properties.h"
#include "platform/base/process_memory.h"
#include "platform/ui/list_panel.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>

namespace q::app {

namespace {

class Probe : public QObject {
public:
    Probe(mainwindow::Tproperties& window, QString file) : QObject(&window), w_(window), file_(std::move(file))
    {
        w_.centrePanel(mainwindow::CentrePanel::Tasks)->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (stage_ == 0 && watched == w_.centrePanel(mainwindow::CentrePanel::Tasks)) {
            stage_ = 1;
            write("painted");
            QTimer::singleShot(0, this, [this] { listEverything(); });
        } else if (stage_ == 2 && watched == w_.centrePanel(mainwindow::CentrePanel::Properties)) {
            stage_ = 3;
            QTimer::singleShot(0, this, [this] {
                write("memory " + QByteArray::number(peakResidentMb(), 'f', 1));
                QApplication::exit(0);
            });
        }
        return false;
    }

private:
    void listEverything()
    {
        mainwindow::MainContext& c = w_.context();
        w_.centrePanel(mainwindow::CentrePanel::Properties)->installEventFilter(this);
        stage_ = 2;
        c.lists.show({mainwindow::ListKind::Properties,
            db::Select(mainwindow::propertyListColumns())
                .from(QStringLiteral("PROPERTY P"))
                .orderBy(mainwindow::propertyListOrder()),
            QStringLiteral("Properties")});
        w_.bringToFront(mainwindow::CentrePanel::Properties, QStringLiteral("Properties"));
    }

    void write(const QByteArray& line)
    {
        QFile f(file_);
        if (f.open(QIODevice::Append))
            f.write(line + '\n');
    }

    mainwindow::Tproperties& w_;
    QString file_;
    int stage_ = 0;
};

} // namespace

void armBenchProbe(mainwindow::Tproperties& window)
{
    const QString file = qEnvironmentVariable("QUANDREL_BENCH_PROBE");
    if (!file.isEmpty())
        new Probe(window, file);
}

} // namespace q::app
