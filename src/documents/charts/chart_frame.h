#pragma once
// The chart window frame that every chart of the program shares: a toolbar with "Exit", "Save", "Print" and
// "Copy to clipboard" over one chart, or several one above the other (`Chart1`, `Chart2` ...), on Qt Charts.
//
// A chart window computes nothing itself: its opening function reads the figures (with the main window's progress
// showing "Searching .."), builds the window from them and shows it modally over the main window (showChart).
// Save writes the first chart as a vector picture (SVG), or as PNG or JPEG by the extension chosen; Print puts each
// chart on a page of its own, landscape; Copy to clipboard puts the first chart on the clipboard and, under a plain
// file name the user gives, into the data root's "charts" folder as a JPEG picture.
#include "documents/charts/chart_clauses.h"
#include "mainwindow/main_context.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QChart;
class QChartView;
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QValueAxis;
class QVBoxLayout;
QT_END_NAMESPACE

namespace q::documents {

// The data root's "charts" folder, made when the root lacks it.
QString chartsFolder(const QString& NetDrive);
// The picture file that "Copy to clipboard" saves a chart as: the typed name + ".jpg" in the charts folder. The
// name is the user's: it may name a file there, never a folder or a path elsewhere; such a name (or an empty one,
// or one of more than 120 characters) is refused with a q::Error that says why.
QString chartPicturePath(const QString& NetDrive, const QString& name);

// The colours that pie slices take in order, the first place the first colour: aqua, blue, fuchsia, gray, green,
// lime, silver, maroon, navy, olive, purple, red, silver, teal, white, yellow, black, maroon; beyond those, hues
// spread round the circle.
QColor sliceColour(int place);

// A chart in the charts' look: its title bold blue Arial (a second line below it when given), the legend at the
// top, flat, without animation.
QChart* newChart(const QString& title, const QString& secondLine = {});
// An axis with its title in black Arial, added to the chart on that side.
void addAxis(QChart* chart, QAbstractAxis* axis, Qt::Alignment side, const QString& title);
// A value axis from 0 to a round number at or above the highest value, its ticks whole steps (1, 2, 5, 10, 20 ...)
// of which there are at most ten, so that no two labels read alike.
QValueAxis* wholeAxis(qint64 highest);
// A category axis without grid lines, its labels turned by `angle` degrees. Without labels it holds one blank one:
// an axis of none lays its title out over the chart's corner.
QBarCategoryAxis* categoryAxis(const QStringList& labels, int angle = 0);
// A set of bars in a colour, edged a shade darker; its value marks black, or none for a set without a name.
QBarSet* barSet(const QString& name, const QColor& colour, const QList<qreal>& values);
// Two series on two value axes side by side in each place: the series holds the shown set and a blank one of zeros
// (first or second), so that a second such series lays its bars out beside these; the blank set stays out of the
// legend. Answers the series, added to the chart and attached to both axes.
QBarSeries* pairedBars(
    QChart* chart, QBarSet* shown, QBarSet* blank, bool shownFirst, QAbstractAxis* bottom, QAbstractAxis* side);

class ChartWindow : public QDialog {
    Q_OBJECT
public:
    ChartWindow(
        mainwindow::MainContext& c, const QString& objectName, const QString& caption, QWidget* parent = nullptr);
    ~ChartWindow() override;

    // Adds a chart below those there (Chart1, Chart2 ...); the window owns it.
    QChartView* addChart(QChart* chart);
    int chartCount() const { return static_cast<int>(views_.size()); }
    QChart* chart(int index = 0) const;
    // A chart drawn at the size it is shown.
    QImage picture(int index = 0) const;

    // Off: "Copy to clipboard" only puts the chart on the clipboard, and asks for no name.
    void setCopyFilesPicture(bool on) { copyFilesPicture_ = on; }

    void Exit1Click();
    // "Save": the first chart as a vector picture (SVG), or as PNG or JPEG by the extension chosen; a name
    // without an extension is a vector picture.
    void TBsaveClick();
    // "Print": on a printer chosen in the print dialog, each chart on a landscape page of its own.
    void Print1Click();
    // "Copy to clipboard": asks "Name of this chart"; a name saves the first chart in the charts folder as a JPEG
    // picture, and then puts it on the clipboard; Cancel or no name only puts it on the clipboard. A name that
    // cannot be a file name, or a picture that cannot be written, is an error, and the clipboard stays as it was.
    void Export1Click();

protected:
    // After each drawing the main window's progress is cleared, once the painting is over: clearing it lets the
    // main window process its events, which must not happen inside a paint.
    void paintEvent(QPaintEvent* event) override;

private:
    mainwindow::MainContext& c_;
    bool clearQueued_ = false;
    QVBoxLayout* charts_;
    QList<QChartView*> views_;
    bool copyFilesPicture_ = true;
};

// The main window's progress while a chart's figures are read: "Searching .." and how far.
ChartProgress searching(const mainwindow::MainContext& c);

// Opens a chart window as every chart opens: centred over the main window's working area, modal; the progress is
// cleared when it closes.
void showChart(mainwindow::MainContext& c, ChartWindow& window);

} // namespace q::documents
