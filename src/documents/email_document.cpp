// "Email entire list - a publisher document or report": the chosen publication laid out as PDF by the layout
// process and mailed by SMTP to the whole list in blind copy, one e-mail per page; each member is logged once every
// page has gone.
#include "documents/correspondence.h"
#include "documents/email.h"
#include "documents/email_list.h"
#include "documents/office_desk.h"
#include "documents/publications/publisher.h"
#include "foundation/services.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace q::documents {

QString publicationTemplate(const QString& chosen)
{
    if (chosen.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive))
        return chosen;
    const QString docx = resolvePath(chosen + QStringLiteral(".docx"));
    if (QFileInfo(docx).isFile())
        return docx;
    const QString name = QFileInfo(chosen).fileName();
    throw Error(
        QStringLiteral("The publication %1 has no template %2 to lay out.").arg(name, name + QStringLiteral(".docx")));
}

void EmailDocumentClick(mainwindow::MainContext& c)
{
    const QString chosen = ui::prompts().openFileName(c.window, QStringLiteral("Select a publication"),
        resolvePath(joinPath(c.session.NetDrive, QStringLiteral("reports"))),
        QStringLiteral("Publisher Documents (*.pub *.pub.docx)"));
    if (chosen.isEmpty())
        return;
    const ListRecipients list = listRecipients(c);
    const office::MailServer server = mailServer(foundation::DataRoot(c.session.NetDrive));
    if (server.url.trimmed().isEmpty())
        throw Error(
            foundation::ServiceSettings::missingMessage(QStringLiteral("mail"), QStringLiteral("server address"))
            + QStringLiteral(" The e-mail was not sent."));
    const QString docx = publicationTemplate(chosen);
    QTemporaryDir folder;
    const QString pdf = joinPath(folder.path(), QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
    {
        ui::BusyCursor busy;
        officeDesk().toPdf(docx, pdf);
        mailPublication(server, pdf, list.addresses());
    }
    const QString stamp = timeStamp(q::now());
    for (const Recipient& r : list.members)
        logEmail(c, r.propertyId, r.nameId, stamp, QStringLiteral("Email merge"));
    tellRefused(c, list);
}

} // namespace q::documents
