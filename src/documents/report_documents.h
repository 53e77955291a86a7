#pragma once
// Report documents: "report.dat" for the current list (or the tag set) merged with a report style of the data
// root's "reports" folder into one document, and the commands that make a new report style from a master or open
// one for editing. CreateReport works on property lists, CreateBuyerReport on people lists.
namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// Tag 0: a new style from "master.doc"; 1: from "master.pub"; 20: a style opened for editing; 30: a style merged
// with the list (a publication too).
void CreateReport(mainwindow::MainContext& c, int tag);
// Tag 5: a new style from "masterBuyer.doc"; 25: a style opened for editing; 15: a style merged with the list.
void CreateBuyerReport(mainwindow::MainContext& c, int tag);

void installReportDocuments(mainwindow::MainContext& c);

} // namespace q::documents
