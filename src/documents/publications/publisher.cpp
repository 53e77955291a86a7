#include "documents/publications/publisher.h"

#include "documents/correspondence.h"
#include "documents/email.h"
#include "documents/letters/correspondence_page.h"
#include "documents/letters/run_data.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "documents/office_desk.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/office/document_window.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace q::documents {

using mainwindow::MainContext;

namespace {

QString alertIntro(db::Database& db)
{
    const QString config = db.qualified(db.catalogue().get(QStringLiteral("config")));
    return db.scalar(QStringLiteral("SELECT ALERTINTRO FROM %1 WHERE AGENCYID = 0 ORDER BY rowid LIMIT 1").arg(config))
        .toText();
}

} // namespace

QList<PublicationMail> publicationMails(int pageCount, const QString& introduction)
{
    if (pageCount <= 1)
        return {{QStringLiteral("Important property information"), introduction, -1}};
    QList<PublicationMail> mails;
    for (int n = 1; n <= pageCount; ++n)
        mails.append(
            {QStringLiteral("Important property information: Page %1 of %2").arg(n).arg(pageCount), {}, n - 1});
    return mails;
}

void mailPublication(
    const office::MailServer& server, const QString& pdf, const QStringList& bcc, const QString& introduction)
{
    OfficeDesk& desk = officeDesk();
    const QList<PublicationMail> mails = publicationMails(desk.pageCount(pdf), introduction);
    QTemporaryDir pictures(QDir::temp().filePath(QStringLiteral("quandrel-pages-XXXXXX")));
    if (!pictures.isValid())
        throw Error(QStringLiteral("No folder could be made for the pages: %1").arg(pictures.errorString()));
    const QString base = QFileInfo(pdf).completeBaseName();
    QList<office::MailMessage> messages;
    for (const PublicationMail& mail : mails) {
        office::MailMessage message;
        message.bcc = bcc;
        message.subject = mail.subject;
        message.body = mail.body;
        if (mail.page < 0) {
            message.attachments = {pdf};
        } else {
            const QString png = pictures.filePath(QStringLiteral("%1 page %2.png").arg(base).arg(mail.page + 1));
            desk.pagePicture(pdf, mail.page, png);
            message.attachments = {png};
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        messages.append(message);
    }
    for (qsizetype n = 0; n < messages.size(); ++n) {
        try {
            desk.send(server, messages[n]);
        } catch (const office::MailServerError& e) {
            if (n == 0)
                throw;
            throw office::MailServerError(
                e.message() + QStringLiteral(" Pages 1 to %1 of %2 were sent.").arg(n).arg(messages.size()));
        } catch (const Error& e) {
            if (n == 0)
                throw;
            throw Error(e.message() + QStringLiteral(" Pages 1 to %1 of %2 were sent.").arg(n).arg(messages.size()));
        }
    }
}

QString filedPublicationName(const QDateTime& moment)
{
    return timeStamp(moment) + QStringLiteral(" document.pdf");
}

void ActivatePublisher(MainContext& c, const PublisherRun& run)
{
    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("quandrel-publication-XXXXXX")));
    if (!work.isValid())
        throw Error(QStringLiteral("No folder could be made for the publication: %1").arg(work.errorString()));
    const QString base = QFileInfo(run.publication).completeBaseName();
    const QString merged = work.filePath(base + QStringLiteral(".docx"));
    const QString pdf = work.filePath(base + QStringLiteral(".pdf"));
    const QString root = c.session.NetDrive;
    OfficeDesk& desk = officeDesk();
    try {
        const QString publication = existingTemplate(run.publication);
        ui::BusyCursor busy;
        desk.merge(
            {publication, run.kind, merged, [root](const QString& stored) { return findUnderRoot(stored, root); }},
            run.data);
        desk.toPdf(merged, pdf);
    } catch (const std::exception& e) {
        throw PublicationError(messageOf(e));
    }
    if (run.print)
        desk.print(pdf);
    if (run.email)
        mailPublication(mailServer(foundation::DataRoot(root)), pdf, run.EmailRecipients,
            run.salutation + QStringLiteral(", ") + alertIntro(c.data.db()));
    if (run.fileCopy) {
        const QDateTime moment = q::now();
        const QString folder = correspondenceFolder(c.session.NetDrive, run.CorrespondenceId);
        const QString filed = freeFilePath(folder, filedPublicationName(moment));
        // Filed and logged, or neither: a copy that was never logged would be filed again by the next run.
        try {
            CopyFileTo(pdf, filed);
            LogClientContact(c,
                {run.CorrespondenceId, run.CorrespondenceNameId, timeStamp(moment) + QStringLiteral(" Document sent"),
                    QStringLiteral("Document"),
                    run.activityKind == 1 ? QStringLiteral("Mail") : QStringLiteral("Email")});
        } catch (...) {
            QFile::remove(filed); // also the empty file that took the name
            throw;
        }
    }
    if (run.keepOpen) {
        // The window takes a copy, since the work folder goes with this run.
        const QString document = office::DocumentWindow::privateDocumentPath(base + QStringLiteral(".docx"));
        CopyFileTo(merged, document);
        desk.show(document, QFileInfo(run.publication).fileName(), {}, documentOwner(c.window));
    }
}

void BtnWindowCardClick(MainContext& c, int tag)
{
    const RunData data = writeRunData(c, DataLayout::Report, currentSubjects(c));
    WordRun run;
    run.MergeFilePath = data.MergeFilePath;
    run.data = data.file.table;
    run.TemplatePath = joinPath(c.session.NetDrive,
        tag == 1 ? QStringLiteral("reports/Brochure.pub") : QStringLiteral("reports/Windowcard.pub"));
    ActivateWord(c, run);
}

void Publisher1Click(MainContext& c)
{
    writeRunData(c, DataLayout::Merge, currentSubjects(c));
    const QString file = ui::prompts().openFileName(c.window, QStringLiteral("Select a document"),
        lettersFolder(c.session.NetDrive), QStringLiteral("Publisher Document (*.pub *.pub.docx)"));
    if (!file.isEmpty())
        openTemplate(file);
}

void installPublications(MainContext& c)
{
    mainwindow::Commands& k = c.commands;
    k.connectHandler(QStringLiteral("Publisher1Click"), [&c](const mainwindow::Invocation&) { Publisher1Click(c); });
    k.connectHandler(
        QStringLiteral("BtnWindowCardClick"), [&c](const mainwindow::Invocation& i) { BtnWindowCardClick(c, i.tag); });
}

} // namespace q::documents
