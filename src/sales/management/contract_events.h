#pragma once
// The contract event map of the Management panel: a calendar grid of the unsettled contracts over a period, one
// row per contract and one column per day, with the deposit, finance, settlement and condition dates in its cells.
//
// contractEventMap() works the grid out from the tables; TContractEventsDlg only shows it, previews and prints it
// (planGridPrint() cuts it into pages of a readable size).
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>

class QTableWidget;
class QPainter;

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::sales {

inline const QColor skyBlue(166, 202, 240);
inline const QColor moneyGreen(192, 220, 192);

struct EventCell {
    // The events of the day, separated by tabs, in the order deposit, finance, settlement, the conditions.
    QString text;
    QColor background; // the last event's
    bool whiteText = false; // a settlement among them
};

struct EventDay {
    QDate date;
    QString header; // the month's short name on the period's first day and on each first of a month, else empty
    bool wide = false; // some contract has an event that day: 100 pixels rather than 31
    bool today = false; // today's column, in money green
};

struct EventContract {
    qint64 ID = 0;
    QString address; // "12/3 MAIN ROAD", without the suburb
    QHash<int, EventCell> cells; // by day, counted from 0 at ReportFrom
    // One, and one more for each event added to a cell that already held one: the row is 18 pixels a line.
    int lines = 1;
};

struct ContractEventMap {
    QString caption; // of the address column: "01/05/2026 - 31/05/2026"
    QList<EventDay> days; // none for an empty period (ReportTo before ReportFrom, or a date missing)
    QList<EventContract> contracts; // every unsettled contract (SETTDONE false), by street, number and unit
};

// Reads the contracts with their clause rows, two statements in all. An event prints only when its date lies in
// the period; a condition prints under its COMPLETED date whether or not it was met.
ContractEventMap contractEventMap(db::Database& db, const QDate& ReportFrom, const QDate& ReportTo, const QDate& today);

// How the grid prints, as Settings left it. Each workstation keeps its own, in "print settings.ini" of its Local
// Data folder (section "Contract event map"); a value missing or out of range there reads as the default.
struct GridPrintSettings {
    bool printTitle = true;
    QString title = QStringLiteral("Contract event map");
    bool printDateTime = true;
    bool pageNumbers = true;
    bool borders = true;
    int fontPoints = 8; // the cells' text, from smallestPrintPoints to 14
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    int margins = 10; // millimetres, on every side
    // Shrunk to the page's width, but never below smallestPrintPoints; what is still too wide, and the grid when
    // this is off, runs on to further pages.
    bool fitToWidth = true;
    bool operator==(const GridPrintSettings&) const = default;

    static GridPrintSettings load(const QString& file);
    void save(const QString& file) const;
    QPageLayout pageLayout() const; // A4
};
inline constexpr int smallestPrintPoints = 7;

// One printed page: the day columns [firstColumn, endColumn) and the contract rows [firstRow, endRow) of the
// grid. Every page repeats the address column and the two header rows beside them.
struct GridPage {
    int firstColumn = 1, endColumn = 1;
    int firstRow = 2, endRow = 2;
    bool operator==(const GridPage&) const = default;
};
struct GridPrintPlan {
    double scale = 1; // device units per pixel of the grid on the screen
    double points = 0; // the size the cells' text prints at
    QRectF cells; // the page's room for the grid, between the title and the footer
    QList<GridPage> pages; // down the contracts first, then across the days
};
// The pages of a grid with these column widths and row heights (pixels) on a page of device units at dpi.
GridPrintPlan planGridPrint(const QList<int>& columnWidths, const QList<int>& rowHeights, const QRectF& page,
    double dpi, const GridPrintSettings& settings);

// "Contract event map": the grid, with "Preview" and "Settings" on its toolbar. Its header rows and its address
// column stay in place while the rest scrolls.
class TContractEventsDlg : public QDialog {
    Q_OBJECT
public:
    // settingsFile: where this workstation keeps its print settings; none are kept when it is empty.
    TContractEventsDlg(const ContractEventMap& map, const QString& settingsFile, QWidget* parent);

    QTableWidget* grid() const { return grid_; }
    const GridPrintSettings& printSettings() const { return settings_; }

    // Paints the grid on pages of `page` (device units) as `plan` cuts it, with the title, the time printed and
    // the page numbers that the settings ask for; answers the number of pages. `newPage` is called before each
    // page but the first.
    static int paintGrid(QPainter& painter, const QTableWidget& grid, const QRectF& page,
        const GridPrintSettings& settings, const QDateTime& printedAt, const std::function<void()>& newPage);

private:
    void previewClick(); // ToolButton1Click
    void settingsClick(); // ToolButton2Click

    QTableWidget* grid_ = nullptr;
    QString settingsFile_;
    GridPrintSettings settings_;
};

// The Management panel's "Contract event map": shows the window for the period modally, centred over the main
// window's central panel.
void showContractEvents(mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo);

} // namespace q::sales
