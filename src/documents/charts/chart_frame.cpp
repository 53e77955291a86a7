#include "documents/charts/chart_frame.h"

#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QAbstractAxis>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QMainWindow>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QSvgGenerator>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace q::documents {

namespace {

constexpr int maxChartName = 120;

// Writes the chart as a vector picture; false when it could not be written.
bool writeSvg(QChartView* view, QIODevice* device, const QString& title)
{
    QSvgGenerator svg;
    svg.setOutputDevice(device);
    svg.setSize(view->size());
    svg.setViewBox(QRect(QPoint(0, 0), view->size()));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    view->render(&painter);
    return painter.end();
}

QFont arial(const QFont& like)
{
    QFont f = like;
    f.setFamily(QStringLiteral("Arial"));
    return f;
}

} // namespace

QString chartsFolder(const QString& NetDrive)
{
    const QString folder = resolvePath(joinPath(NetDrive, QStringLiteral("charts")));
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

QString chartPicturePath(const QString& NetDrive, const QString& name)
{
    if (name.size() > maxChartName)
        throw Error(
            QStringLiteral("The name is too long for a file name: it has %1 characters, and a file name may have %2.")
                .arg(name.size())
                .arg(maxChartName));
    if (name.isEmpty() || safeComponent(name) != name)
        throw Error(QStringLiteral("\"%1\" cannot be a file name. Type a name without a folder, without a dot at its "
                                   "start or a blank at either end, and without any of the characters \\ / : * ? \" "
                                   "< > |.")
                        .arg(name));
    return joinPath(chartsFolder(NetDrive), name + QStringLiteral(".jpg"));
}

QColor sliceColour(int place)
{
    static const QList<QColor> table {QColor(0, 255, 255), QColor(0, 0, 255), QColor(255, 0, 255),
        QColor(128, 128, 128), QColor(0, 128, 0), QColor(0, 255, 0), QColor(192, 192, 192), QColor(128, 0, 0),
        QColor(0, 0, 128), QColor(128, 128, 0), QColor(128, 0, 128), QColor(255, 0, 0), QColor(192, 192, 192),
        QColor(0, 128, 128), QColor(255, 255, 255), QColor(255, 255, 0), QColor(0, 0, 0), QColor(128, 0, 0)};
    if (place >= 0 && place < table.size())
        return table.at(place);
    // Beyond the table, hues spread round the circle by the golden angle, so that neighbours differ.
    return QColor::fromHsv(static_cast<int>(std::fmod(place * 137.508, 360.0)), 170, 210);
}

QChart* newChart(const QString& title, const QString& secondLine)
{
    auto* chart = new QChart;
    chart->setTitle(secondLine.isEmpty() ? title.toHtmlEscaped()
                                         : title.toHtmlEscaped() + QStringLiteral("<br>") + secondLine.toHtmlEscaped());
    QFont font = arial(chart->titleFont());
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    chart->setTitleFont(font);
    chart->setTitleBrush(QBrush(Qt::blue));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    // Amounts as "650,000".
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::English, QLocale::Australia));
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(arial(chart->legend()->font()));
    return chart;
}

void addAxis(QChart* chart, QAbstractAxis* axis, Qt::Alignment side, const QString& title)
{
    axis->setTitleText(title);
    QFont font = arial(axis->titleFont());
    font.setBold(false);
    axis->setTitleFont(font);
    axis->setTitleBrush(QBrush(Qt::black));
    axis->setLabelsFont(arial(axis->labelsFont()));
    chart->addAxis(axis, side);
}

QBarCategoryAxis* categoryAxis(const QStringList& labels, int angle)
{
    auto* axis = new QBarCategoryAxis;
    axis->append(labels.isEmpty() ? QStringList {QStringLiteral(" ")} : labels);
    axis->setLabelsAngle(angle);
    axis->setGridLineVisible(false);
    return axis;
}

QBarSet* barSet(const QString& name, const QColor& colour, const QList<qreal>& values)
{
    auto* set = new QBarSet(name);
    set->setColor(colour);
    set->setBorderColor(colour.darker(150));
    set->setLabelColor(name.isEmpty() ? QColor(Qt::transparent) : QColor(Qt::black));
    set->append(values);
    return set;
}

QBarSeries* pairedBars(
    QChart* chart, QBarSet* shown, QBarSet* blank, bool shownFirst, QAbstractAxis* bottom, QAbstractAxis* side)
{
    auto* series = new QBarSeries;
    series->append(shownFirst ? shown : blank);
    series->append(shownFirst ? blank : shown);
    chart->addSeries(series);
    series->attachAxis(bottom);
    series->attachAxis(side);
    for (QLegendMarker* marker : chart->legend()->markers(series))
        if (marker->label() != shown->label())
            marker->setVisible(false);
    return series;
}

QValueAxis* wholeAxis(qint64 highest)
{
    // 1, 2, 5, 10, 20, 50 ...
    static constexpr qint64 mantissa[] = {1, 2, 5};
    qint64 scale = 1;
    qint64 step = 1;
    for (int k = 1; (highest + step - 1) / step > 10; ++k) {
        if (k % 3 == 0)
            scale *= 10;
        step = mantissa[k % 3] * scale;
    }
    const qint64 top = std::max<qint64>(1, (highest + step - 1) / step) * step;
    auto* axis = new QValueAxis;
    axis->setRange(0, static_cast<qreal>(top));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(static_cast<qreal>(step));
    axis->setMinorTickCount(0);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    return axis;
}

ChartWindow::ChartWindow(mainwindow::MainContext& c, const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent), c_(c)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon); // as the main window's toolbars
    bar->setIconSize(QSize(24, 24));
    bar->setMovable(false);
    const auto add = [&](const char* name, const char* text, const char* icon, const QKeySequence& key,
                         void (ChartWindow::*run)()) {
        auto* a = new QAction(ui::themeIcon(QString::fromLatin1(icon)), QString::fromLatin1(text), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, run] { ui::guard(this, [&] { (this->*run)(); }); });
        bar->addAction(a);
        bar->widgetForAction(a)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
    };
    add("Exit1", "Exit", "application-exit", QKeySequence(), &ChartWindow::Exit1Click);
    add("TBsave", "Save", "document-save", QKeySequence::Save, &ChartWindow::TBsaveClick);
    add("Print1", "Print", "document-print", QKeySequence::Print, &ChartWindow::Print1Click);
    add("Export1", "Copy to clipboard", "edit-copy", QKeySequence::Copy, &ChartWindow::Export1Click);
    bar->toggleViewAction()->setObjectName(QStringLiteral("ToolBar1.toggle"));

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    box->addWidget(bar);
    charts_ = new QVBoxLayout;
    box->addLayout(charts_, 1);
    resize(800, 600);
}

ChartWindow::~ChartWindow() = default;

QChartView* ChartWindow::addChart(QChart* chart)
{
    auto* view = new QChartView(chart, this);
    view->setObjectName(QStringLiteral("Chart%1").arg(views_.size() + 1));
    view->viewport()->setObjectName(view->objectName() + QStringLiteral(".viewport"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(480, 240);
    charts_->addWidget(view, 1);
    views_.append(view);
    return view;
}

QChart* ChartWindow::chart(int index) const
{
    return views_.value(index) ? views_.at(index)->chart() : nullptr;
}

QImage ChartWindow::picture(int index) const
{
    QChartView* view = views_.value(index);
    if (!view)
        return {};
    QImage image(view->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view->render(&painter);
    return image;
}

void ChartWindow::Exit1Click()
{
    accept();
}

void ChartWindow::TBsaveClick()
{
    if (views_.isEmpty())
        return;
    QString path = ui::prompts().saveFileName(this, QStringLiteral("Save chart"),
        joinPath(chartsFolder(c_.session.NetDrive), windowTitle() + QStringLiteral(".svg")),
        QStringLiteral("Vector pictures (*.svg);;PNG pictures (*.png);;JPEG pictures (*.jpg)"));
    if (path.isEmpty())
        return;
    // What is saved is what the name says: a picture kind, or else a vector picture named so.
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"png" && suffix != u"jpg" && suffix != u"jpeg" && suffix != u"svg") {
        path += QStringLiteral(".svg");
        suffix = QStringLiteral("svg");
    }
    bool saved = false;
    if (suffix == u"png" || suffix == u"jpg" || suffix == u"jpeg") {
        saved = picture().save(path, nullptr, 100);
    } else {
        // Written beside the file and renamed, so that a failed save leaves an older picture whole.
        QSaveFile file(path);
        saved = file.open(QIODevice::WriteOnly) && writeSvg(views_.first(), &file, windowTitle()) && file.commit();
    }
    if (!saved || !QFileInfo::exists(path))
        throw Error(QStringLiteral("The chart could not be saved as %1.").arg(QDir::toNativeSeparators(path)));
}

void ChartWindow::Print1Click()
{
    if (views_.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (ui::prompts().exec(&dialog) != QDialog::Accepted)
        return;
    // Landscape whatever the dialog was left at: each chart fills its page as it fills the window.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("The printer could not be started."));
    for (int k = 0; k < views_.size(); ++k) {
        if (k > 0 && !printer.newPage())
            throw Error(QStringLiteral("The printer could not start a new page."));
        const QRect page = painter.viewport();
        QSize size = views_.at(k)->size();
        size.scale(page.size(), Qt::KeepAspectRatio);
        const QRect target(page.topLeft() + QPoint((page.width() - size.width()) / 2, 0), size);
        views_.at(k)->render(&painter, target);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw Error(QStringLiteral("The chart could not be printed."));
}

void ChartWindow::Export1Click()
{
    if (views_.isEmpty())
        return;
    const QImage image = picture();
    if (copyFilesPicture_) {
        const std::optional<QString> name
            = ui::prompts().inputText(this, QStringLiteral("Name of this chart"), QStringLiteral("Enter Name"));
        if (name && !name->isEmpty()) {
            const QString path = chartPicturePath(c_.session.NetDrive, *name);
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "JPG", 100) || !file.commit())
                throw Error(QStringLiteral("The chart could not be saved as %1.").arg(QDir::toNativeSeparators(path)));
        }
    }
    // The picture, and the drawing itself for the programs that take a vector picture.
    auto* data = new QMimeData;
    data->setImageData(image);
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    if (writeSvg(views_.first(), &svg, windowTitle()))
        data->setData(QStringLiteral("image/svg+xml"), svg.data());
    QGuiApplication::clipboard()->setMimeData(data);
}

void ChartWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (clearQueued_)
        return;
    clearQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        clearQueued_ = false;
        mainwindow::clearProgress(c_);
    });
}

ChartProgress searching(const mainwindow::MainContext& c)
{
    return [show = mainwindow::statusProgress(c)](
               int done, int count) { show(QStringLiteral("Searching .."), done, count); };
}

void showChart(mainwindow::MainContext& c, ChartWindow& window)
{
    mainwindow::clearProgress(c);
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    ui::prompts().exec(&window);
    mainwindow::clearProgress(c);
}

} // namespace q::documents
