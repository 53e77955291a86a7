#include "documents/report_preview.h"

#include "documents/correspondence.h"
#include "mainwindow/main_context.h"
#include "platform/office/mail.h"
#include "platform/ui/prompts.h"

namespace q::documents {

namespace {

report::TSimplePreviewDlg::Settings previewSettings(
    mainwindow::MainContext& c, const QString& subject, report::TSimplePreviewDlg::Variant variant)
{
    report::TSimplePreviewDlg::Settings settings;
    settings.variant = variant;
    settings.canSave = [&c] { return c.KeyPropertyID != 0; };
    settings.saveFolder = [&c] { return correspondenceFolder(c.session.NetDrive, c.KeyPropertyID); };
    QWidget* owner = c.window;
    settings.onEmail = [subject, owner](const QString& pdf) {
        office::MailMessage mail;
        mail.subject = subject;
        mail.attachments = {pdf};
        if (!office::openDraft(mail))
            ui::warn(owner, QStringLiteral("The mail program could not be opened. The report is in %1.").arg(pdf));
    };
    return settings;
}

} // namespace

report::TSimplePreviewDlg* previewReport(
    mainwindow::MainContext& c, report::Document document, report::TSimplePreviewDlg::Variant variant)
{
    if (document.isEmpty())
        return nullptr;
    report::TSimplePreviewDlg::Settings settings = previewSettings(c, document.title(), variant);
    return report::showPreview(std::move(document), std::move(settings), c.window);
}

report::TSimplePreviewDlg* previewReport(
    mainwindow::MainContext& c, const report::Report& report, report::TSimplePreviewDlg::Variant variant)
{
    return previewReport(c, QList<report::Report> {report}, variant);
}

report::TSimplePreviewDlg* previewReport(
    mainwindow::MainContext& c, const QList<report::Report>& reports, report::TSimplePreviewDlg::Variant variant)
{
    report::LayoutRun run(reports);
    return previewReport(c, run, variant);
}

report::TSimplePreviewDlg* previewReport(
    mainwindow::MainContext& c, report::LayoutRun& run, report::TSimplePreviewDlg::Variant variant)
{
    // The mail's subject is the document's title, the first report's.
    return report::showPreview(run, previewSettings(c, run.document().title(), variant), c.window);
}

} // namespace q::documents
