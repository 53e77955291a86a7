#pragma once
// "Text of Advertisements within a period or on a date": the text of every advertisement placed in one publication
// within a period, with the property's suburb, price, home-open time, address and listing representatives.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

#include <QDate>
#include <QString>

namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// The advertisements of a publication (TemplatePath, matched by LIKE as a pattern, as the pick list's entry
// stands) dated from ReportFrom to ReportTo, both days included, in the order of their dates.
struct AdvertisementRun {
    QString TemplatePath;
    QDate ReportFrom;
    QDate ReportTo;
};

// TAdvertisingReportDlg: a framed block per advertisement under the publication's name and the period; no pages
// when the publication has no advertisement in the period.
report::Report TAdvertisingReportDlg(const ReportInput& in, const AdvertisementRun& run);

// Ad1Click: asks the period and then the target publication ("publicationTarget.txt"), and previews their
// advertisements, or says "No advertisements in this period for the " and the publication. Cancelling either
// window ends the command; the period is the program's report period (ReportFrom, ReportTo) from then on, even
// when its window was cancelled.
void Ad1Click(mainwindow::MainContext& c);

void installAdvertisingReport(mainwindow::MainContext& c);

} // namespace q::documents
