#include "documents/install.h"

#include "documents/barcodes.h"
#include "documents/email.h"
#include "documents/letters/correspondence_page.h"
#include "documents/letters/letter_commands.h"
#include "documents/letters/listing_feed.h"
#include "documents/publications/publisher.h"
#include "documents/report_documents.h"
#include "documents/reports/print_menu.h"
#include "documents/reports/sms_cost_report.h"
#include "documents/sms/sms_commands.h"
#include "documents/text_export.h"
#include "mainwindow/window/properties.h"

namespace q::documents {

void install(mainwindow::Tproperties& window)
{
    mainwindow::MainContext& c = window.context();
    installBarcodes(c);
    installTextExport(c);
    installLetters(c);
    installCorrespondencePage(c);
    installListingFeed(c);
    installPublications(c);
    installReportDocuments(c);
    installEmail(window);
    installSms(window);
    installSmsExpenditure(c);
    installPrintMenu(c);
}

} // namespace q::documents
