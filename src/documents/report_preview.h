#pragma once
// Every report of the program opens in the shared preview through here: Save files it in the key property's
// correspondence folder, and Email opens a mail draft in the desktop's mail program with the report attached as
// PDF. Nothing is logged: addressing and sending the mail are the user's.
#include "platform/report/preview.h"
#include "platform/report/report.h"

namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// Opens the laid-out report in a preview window of the main window and returns at once. Save files the report in
// the correspondence folder of the key property chosen when Save is clicked (correspondenceFolder: a data root
// whose "Previous" is missing is an error, not a folder made on this workstation), and does nothing while no key
// property is chosen. A report without pages opens nothing and answers null.
report::TSimplePreviewDlg* previewReport(mainwindow::MainContext& c, report::Document document,
    report::TSimplePreviewDlg::Variant variant = report::TSimplePreviewDlg::Variant::Plain);

// Lays the report out and previews it as above, opening the preview on its first page while the rest is laid out
// (report::showPreview(LayoutRun&, ...)): returns once every page is laid out, or once the preview was closed
// (null), so the report's value functions may refer to the caller's objects. Meanwhile the other windows take no
// input. An error of the layout closes the preview and is thrown. A null answer of a run that finished is a
// report without pages.
report::TSimplePreviewDlg* previewReport(mainwindow::MainContext& c, report::LayoutRun& run,
    report::TSimplePreviewDlg::Variant variant = report::TSimplePreviewDlg::Variant::Plain);
report::TSimplePreviewDlg* previewReport(mainwindow::MainContext& c, const report::Report& report,
    report::TSimplePreviewDlg::Variant variant = report::TSimplePreviewDlg::Variant::Plain);
report::TSimplePreviewDlg* previewReport(mainwindow::MainContext& c, const QList<report::Report>& reports,
    report::TSimplePreviewDlg::Variant variant = report::TSimplePreviewDlg::Variant::Plain);

} // namespace q::documents
