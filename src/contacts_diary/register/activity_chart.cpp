#include "contacts_diary/register/activity_chart.h"

#include "contacts_diary/window_parts.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>

namespace q::contacts_diary {

namespace {

constexpr int maxChartName = 120;

// The data root's "charts", made when the root lacks it.
QString chartsFolder(const QString& NetDrive)
{
    const QString folder = resolvePath(joinPath(NetDrive, QStringLiteral("charts")));
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

} // namespace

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

TChartActivitydlg::TChartActivitydlg(
    mainwindow::MainContext& c, qint64 propertyId, const QDate& from, const QDate& to, QWidget* parent)
    : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("ChartActivitydlg"));
    setWindowTitle(QStringLiteral("Activity register"));
    QStringList kinds;
    try {
        kinds = mainwindow::readPickList(c_.session.NetDrive, QStringLiteral("activity types.txt"));
    } catch (const std::exception& e) {
        ui::showError(this, messageOf(e)); // the chart opens all the same, without series
    }
    series_ = activitySeries(c_.data.db(), propertyId, kinds, from, to);
    weeks_ = static_cast<int>(chartWeeks(from, to).size());

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Activity"));
    QFont title = chart->titleFont();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    chart->setTitleFont(title);
    chart->setTitleBrush(QBrush(Qt::blue));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    if (!series_.isEmpty()) {
        auto* bars = new QBarSeries;
        qint64 highest = 1;
        for (int k = 0; k < series_.size(); ++k) {
            auto* set = new QBarSet(series_.at(k).title);
            set->setColor(seriesColour(k));
            set->setBorderColor(seriesColour(k).darker(160)); // a white bar still shows
            for (qint64 v : series_.at(k).clients) {
                set->append(static_cast<qreal>(v));
                highest = std::max(highest, v);
            }
            bars->append(set);
        }
        chart->addSeries(bars);
        auto* weeks = new QBarCategoryAxis;
        weeks->append(weekLabels());
        weeks->setLabelsAngle(-90);
        weeks->setGridLineVisible(false);
        chart->addAxis(weeks, Qt::AlignBottom);
        bars->attachAxis(weeks);
        auto* clients = new QValueAxis;
        clients->setRange(0, static_cast<qreal>(highest));
        clients->setLabelFormat(QStringLiteral("%d"));
        clients->applyNiceNumbers();
        chart->addAxis(clients, Qt::AlignLeft);
        bars->attachAxis(clients);
    }

    view_ = new QChartView(chart, this);
    view_->setObjectName(QStringLiteral("Chart1"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(640, 400);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    menuItem(bar, this, "Export1", "Copy to clipboard", "edit-copy", &TChartActivitydlg::Export1Click);
    menuItem(bar, this, "TBsave", "Save", "document-save", &TChartActivitydlg::TBsaveClick);
    menuItem(bar, this, "Print1", "Print", "document-print", &TChartActivitydlg::Print1Click);
    bar->addSeparator();
    menuItem(bar, this, "Exit1", "Exit", "application-exit", &TChartActivitydlg::Exit1Click);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    box->addWidget(bar);
    box->addWidget(view_, 1);
    resize(900, 600);
}

TChartActivitydlg::~TChartActivitydlg() = default;

QStringList TChartActivitydlg::weekLabels() const
{
    QStringList labels;
    for (int w = 1; w <= weeks_; ++w)
        labels.append(QStringLiteral("Week %1").arg(w));
    return labels;
}

QChart* TChartActivitydlg::chart() const
{
    return view_->chart();
}

QImage TChartActivitydlg::picture() const
{
    QImage image(view_->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view_->render(&painter);
    return image;
}

void TChartActivitydlg::Exit1Click()
{
    accept();
}

void TChartActivitydlg::Export1Click()
{
    const QImage image = picture();
    QGuiApplication::clipboard()->setImage(image);
    const std::optional<QString> name
        = ui::prompts().inputText(this, QStringLiteral("Name of this chart"), QStringLiteral("Enter Name"));
    if (!name || name->isEmpty())
        return; // no name, no file: the chart is on the clipboard
    const QString path = chartPicturePath(c_.session.NetDrive, *name);
    if (!image.save(path, "JPG", 100))
        throw Error(QStringLiteral("The chart could not be saved as %1.").arg(QDir::toNativeSeparators(path)));
}

void TChartActivitydlg::TBsaveClick()
{
    QString path = ui::prompts().saveFileName(this, QStringLiteral("Save chart"),
        joinPath(chartsFolder(c_.session.NetDrive), QStringLiteral("Activity.svg")),
        QStringLiteral("Vector pictures (*.svg);;PNG pictures (*.png);;JPEG pictures (*.jpg)"));
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty())
        path += QStringLiteral(".svg");
    bool saved = false;
    if (suffix == u"png" || suffix == u"jpg" || suffix == u"jpeg") {
        saved = picture().save(path, nullptr, 100);
    } else {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(view_->size());
        svg.setViewBox(QRect(QPoint(0, 0), view_->size()));
        svg.setTitle(QStringLiteral("Activity"));
        QPainter painter;
        saved = painter.begin(&svg);
        if (saved) {
            view_->render(&painter);
            saved = painter.end();
        }
    }
    if (!saved || !QFileInfo::exists(path))
        throw Error(QStringLiteral("The chart could not be saved as %1.").arg(QDir::toNativeSeparators(path)));
}

void TChartActivitydlg::Print1Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Activity"));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (ui::prompts().exec(&dialog) != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("The printer could not be started."));
    const QRect page = painter.viewport();
    QSize size = view_->size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.topLeft() + QPoint((page.width() - size.width()) / 2, 0), size);
    view_->render(&painter, target);
    painter.end();
}

void TChartActivitydlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    mainwindow::clearProgress(c_);
}

} // namespace q::contacts_diary
