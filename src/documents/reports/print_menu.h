#pragma once
// The Print menu of the property side: its reports by handler and Tag, and the commands that run them.
//
// A report is a function of its input (report_input.h): which properties it covers is decided once, as the
// command starts (the tag set while it has rows, else the current list), and the report reads them by their keys.
// The window's lists and record tables are never re-linked for a report, so there is nothing to put back when the
// preview closes or a report fails, and reports open one beside another.
//
// The shared handlers ("ReportClick", "lr1Click", "Sar1Click", "appreportClick", "Rer1Click") find the entry's
// report by its Tag; each group of reports adds its own (addListingReports and the others), and an entry whose
// report no group adds stays disabled.
#include "documents/reports/report_input.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"

#include <QHash>
#include <QString>

#include <functional>

namespace q::mainwindow {
struct MainContext;
class Commands;
} // namespace q::mainwindow

namespace q::documents {

struct PrintedReport {
    std::function<report::Report(const ReportInput&)> make;
    report::TSimplePreviewDlg::Variant variant = report::TSimplePreviewDlg::Variant::Plain;
};

class PrintMenu {
public:
    // Where each entry was added is kept for the index of commands (`notePlaces`).
    void add(const QString& handler, int tag, const PrintedReport& report, const char* file = __builtin_FILE(),
        int line = __builtin_LINE());
    const PrintedReport* find(const QString& handler, int tag) const;
    // Tells the commands where each entry was added, under its handler and (Tag, 0).
    void notePlaces(mainwindow::Commands& commands) const;

private:
    QHash<QString, PrintedReport> reports_; // by handler and tag
    struct Place {
        QString handler;
        int tag;
        const char* file;
        int line;
    };
    QList<Place> places_;
};

// Lays the report out (with the hourglass) and opens its preview; answers the preview, or null when the report
// has no pages.
report::TSimplePreviewDlg* printReport(mainwindow::MainContext& c, const PrintedReport& report, const ReportInput& in);

// The commands of the shared handlers:
// - ReportClick (the standard report formats): with more than 100 rows in the current list and nothing tagged it
//   asks "You are about to print N records. Do you want to do this?" first; Tag 1 prints the market report with
//   the days on the market, Tag 13 without them.
// - lr1Click, Sar1Click, appreportClick, Rer1Click: no question, whatever the list's size.
void runPrintEntry(mainwindow::MainContext& c, const PrintMenu& menu, const QString& handler, int tag);

// The groups of reports.
void addListingReports(PrintMenu& menu);
// The fact sheets of the current property ("BtnfactClick", "listauthorityClick"), which print no list.
void installFactSheets(mainwindow::MainContext& c);
void addOwnerReports(PrintMenu& menu);
void addStatusReports(PrintMenu& menu);
void addPictureReports(PrintMenu& menu);
void addClientReports(PrintMenu& menu);
void addMarketReports(PrintMenu& menu);

void installPrintMenu(mainwindow::MainContext& c);

} // namespace q::documents
