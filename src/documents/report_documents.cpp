#include "documents/report_documents.h"

#include "documents/letters/run_data.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_context.h"
#include "platform/base/paths.h"
#include "platform/ui/prompts.h"

namespace q::documents {

using mainwindow::MainContext;

namespace {

struct ReportSide {
    bool people;
    QString master; // the new style's master, by the Tag that makes one
    QString filter; // the report styles this side takes
};

// The list's report file; false when the user declined a list of more than 100 records, and the file then holds
// its column line only.
bool writeReportFile(MainContext& c, bool people, RunData& data)
{
    const QList<MergeSubject> subjects = sideSubjects(c, people);
    if (subjects.size() > 100
        && !ui::askYesNo(c.window,
            QStringLiteral("You are about to create a report file for ") + QString::number(subjects.size())
                + QStringLiteral(" records. Do you want to do this?"),
            ui::Icon::Warning)) {
        writeDeclinedRunData(c, DataLayout::Report);
        return false;
    }
    data = writeRunData(c, DataLayout::Report, subjects);
    return true;
}

QString pickReport(MainContext& c, const QString& filter)
{
    return ui::prompts().openFileName(
        c.window, QStringLiteral("Open report"), reportsFolder(c.session.NetDrive), filter);
}

// A report style merged with the list. A document style is made a catalogue ("Table"): every record into one
// document. A publication keeps the merge type it was designed with.
void mergeReport(MainContext& c, const RunData& data, const QString& style)
{
    WordRun run;
    run.MergeFilePath = data.MergeFilePath;
    run.data = data.file.table;
    run.TemplatePath = style;
    run.kind = isPublication(style) ? office::MergeKind::Letters : office::MergeKind::Catalogue;
    ActivateWord(c, run);
}

void reportDocument(MainContext& c, const ReportSide& side, int tag, int newTag, int editTag, int mergeTag)
{
    RunData data;
    if (!writeReportFile(c, side.people, data))
        return;
    if (tag == newTag) {
        openTemplate(joinPath(c.session.NetDrive, side.master));
    } else if (tag == editTag) {
        const QString style = pickReport(c, side.filter);
        if (!style.isEmpty())
            openTemplate(style);
    } else if (tag == mergeTag) {
        const QString style = pickReport(c, side.filter);
        if (!style.isEmpty())
            mergeReport(c, data, style);
    }
}

} // namespace

void CreateReport(MainContext& c, int tag)
{
    const QString filter = QStringLiteral("Report (*.doc *.docx *.pub *.pub.docx)");
    if (tag == 1) {
        RunData data;
        if (writeReportFile(c, false, data))
            openTemplate(joinPath(c.session.NetDrive, QStringLiteral("reports/master.pub")));
        return;
    }
    reportDocument(c, {false, QStringLiteral("reports/master.doc"), filter}, tag, 0, 20, 30);
}

void CreateBuyerReport(MainContext& c, int tag)
{
    reportDocument(c, {true, QStringLiteral("reports/masterBuyer.doc"), QStringLiteral("Documents (*.doc *.docx)")},
        tag, 5, 25, 15);
}

void installReportDocuments(MainContext& c)
{
    c.commands.connectHandler(
        QStringLiteral("CreateReport"), [&c](const mainwindow::Invocation& i) { CreateReport(c, i.tag); });
    c.commands.connectHandler(
        QStringLiteral("CreateBuyerReport"), [&c](const mainwindow::Invocation& i) { CreateBuyerReport(c, i.tag); });
}

} // namespace q::documents
