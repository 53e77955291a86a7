#include "documents/reports/print_menu.h"

#include "documents/report_preview.h"
#include "documents/reports/advertising_report.h"
#include "documents/reports/buyer_guide.h"
#include "mainwindow/commands.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/main_context.h"
#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QAction>

#include <memory>

namespace q::documents {

namespace {

QString keyOf(const QString& handler, int tag)
{
    return handler + u'#' + QString::number(tag);
}

const char* const sharedHandlers[] = {"ReportClick", "lr1Click", "Sar1Click", "appreportClick", "Rer1Click"};

// Above this many rows the standard formats ask before they print the whole list.
constexpr int askAbove = 100;

} // namespace

void PrintMenu::add(const QString& handler, int tag, const PrintedReport& report, const char* file, int line)
{
    reports_.insert(keyOf(handler, tag), report);
    places_.append({handler, tag, file, line});
}

void PrintMenu::notePlaces(mainwindow::Commands& commands) const
{
    for (const Place& p : places_)
        commands.noteItemAt(p.handler, p.tag, 0, p.file, p.line);
}

const PrintedReport* PrintMenu::find(const QString& handler, int tag) const
{
    const auto it = reports_.constFind(keyOf(handler, tag));
    return it == reports_.constEnd() ? nullptr : &*it;
}

report::TSimplePreviewDlg* printReport(mainwindow::MainContext& c, const PrintedReport& report, const ReportInput& in)
{
    // A single-page preview has no page buttons to follow a growing document: it opens on the whole of it.
    if (report.variant == report::TSimplePreviewDlg::Variant::SinglePage) {
        report::Document pages;
        {
            ui::BusyCursor busy;
            pages = report::layout(report.make(in));
        }
        return previewReport(c, std::move(pages), report.variant);
    }
    return previewReport(c, report.make(in), report.variant);
}

void runPrintEntry(mainwindow::MainContext& c, const PrintMenu& menu, const QString& handler, int tag)
{
    const PrintedReport* report = menu.find(handler, tag);
    if (!report)
        return;
    if (handler == u"ReportClick" && c.tags.isEmpty()) {
        const db::DataSet* list = c.lists.navigator();
        const int rows = list && list->isOpen() ? list->recordCount() : 0;
        if (rows > askAbove
            && !ui::askYesNo(c.window,
                QStringLiteral("You are about to print %1 records. Do you want to do this?").arg(rows),
                ui::Icon::Warning))
            return;
    }
    ReportInput in = reportInput(c);
    in.ShowDaysOnMarket = handler == u"ReportClick" && tag == 1;
    printReport(c, *report, in);
}

void installPrintMenu(mainwindow::MainContext& c)
{
    auto menu = std::make_shared<PrintMenu>();
    addListingReports(*menu);
    addOwnerReports(*menu);
    addStatusReports(*menu);
    addPictureReports(*menu);
    addClientReports(*menu);
    addMarketReports(*menu);
    for (const char* h : sharedHandlers) {
        const QString handler = QLatin1String(h);
        c.commands.connectHandler(
            handler, [&c, menu, handler](const mainwindow::Invocation& i) { runPrintEntry(c, *menu, handler, i.tag); });
        for (QAction* entry : c.commands.actionsOf(handler))
            if (!menu->find(handler, mainwindow::Commands::tagOf(entry)))
                entry->setEnabled(false);
    }
    menu->notePlaces(c.commands);
    installFactSheets(c);
    installAdvertisingReport(c);
    installBuyerGuide(c);
}

} // namespace q::documents
