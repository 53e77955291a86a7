#include "documents/report_preview.h"

#include "documents/correspondence.h"
#include "mainwindow/main_context.h"
#include "platform/office/mail.h"
#include "platform/ui/prompts.h"

namespace q::documents {

report::TSimplePreviewDlg* previewReport(
    mainwindow::MainContext& c, report::Document document, report::TSimplePreviewDlg::Variant variant)
{
    if (document.isEmpty())
        return nullptr;
    report::TSimplePreviewDlg::Settings settings;
    settings.variant = variant;
    settings.canSave = [&c] { return c.KeyPropertyID != 0; };
    settings.saveFolder = [&c] { return correspondenceFolder(c.session.NetDrive, c.KeyPropertyID); };
    const QString subject = document.title();
    QWidget* owner = c.window;
    settings.onEmail = [subject, owner](const QString& pdf) {
        office::MailMessage mail;
        mail.subject = subject;
        mail.attachments = {pdf};
        if (!office::openDraft(mail))
            ui::warn(owner, QStringLiteral("The mail program could not be opened. The report is in %1.").arg(pdf));
    };
    return report::showPreview(std::move(document), std::move(settings), c.window);
}

} // namespace q::documents
