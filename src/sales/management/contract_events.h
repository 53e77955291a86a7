#pragma once
// The contract event map of the Management panel: a calendar grid of the unsettled contracts over a period, one
// row per contract and one column per day, with the deposit, finance, settlement and condition dates in its cells.
//
// contractEventMap() works the grid out from the tables; TContractEventsDlg only shows it, previews and prints it.
#include <QColor>
#include <QDate>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>

class QTableWidget;
class QPainter;
class QRectF;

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

// "Contract event map": the grid, with "Preview" and "Settings" on its toolbar.
class TContractEventsDlg : public QDialog {
    Q_OBJECT
public:
    TContractEventsDlg(const ContractEventMap& map, QWidget* parent);

    QTableWidget* grid() const { return grid_; }
    // The page the grid prints on, as Settings left it.
    const QPageLayout& pageLayout() const { return pageLayout_; }

    // Paints the grid on pages of `page` (device units): scaled to the page's width, rows split between pages, the
    // two header rows repeated on each; answers the number of pages. `newPage` is called before each page but the
    // first.
    static int paintGrid(
        QPainter& painter, const QTableWidget& grid, const QRectF& page, const std::function<void()>& newPage);

private:
    void previewClick(); // ToolButton1Click
    void settingsClick(); // ToolButton2Click

    QTableWidget* grid_ = nullptr;
    QPageLayout pageLayout_;
};

// The Management panel's "Contract event map": shows the window for the period modally, centred over the main
// window's central panel.
void showContractEvents(mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo);

} // namespace q::sales
