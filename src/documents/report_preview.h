#pragma once
// Every report of the program opens in the shared preview through here: Save files it in the key property's
// correspondence folder, and Email opens a mail draft in the desktop's mail program with the report attached as
// PDF. Nothing is logged: addressing and sending the mail are the user's.
#include "platform/report/preview.h"

namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// The folder in which Save files a report: "Previous/" + KeyPropertyID under the data root; empty while no key
// property is chosen (KeyPropertyID 0).
QString reportFilingFolder(const QString& NetDrive, qint64 KeyPropertyID);

// Opens the laid-out report in a preview window of the main window and returns at once; the key property is the
// one chosen when Save is clicked. A report without pages opens nothing and answers null.
report::TSimplePreviewDlg* previewReport(mainwindow::MainContext& c, report::Document document,
    report::TSimplePreviewDlg::Variant variant = report::TSimplePreviewDlg::Variant::Plain);

} // namespace q::documents
