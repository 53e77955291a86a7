#pragma once
// E-mail to clients: a draft to the current client or to a whole list, opened in the desktop's mail program for the
// person to finish, and a publication mailed unattended to a whole list by SMTP, one e-mail per page. A contact is
// logged once the mail has been handed over (the draft opened, the mail server took the message), never before;
// whether the person then sends a draft stays unknown.
#include "foundation/dataroot.h"
#include "platform/office/mail.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace q::mainwindow {
class Tproperties;
struct MainContext;
} // namespace q::mainwindow

namespace q::documents {

// The mail server of the settings ([mail] of config data/services.ini): "server address", "user", "password"
// (sealed there, opened here) and "from address". An empty url when no server is set.
office::MailServer mailServer(const foundation::DataRoot& root);

// A stored EMAIL as addresses: the text split at ";" and ",", each part trimmed, empty parts left out.
QStringList storedAddresses(const QString& email);

// The pages of a PDF, each as a PDF of its own in the folder ("page-1.pdf" ...), in order.
QStringList pdfPages(const QString& pdf, const QString& folder);

// Mails a laid-out publication to the blind-copy list: one e-mail per page, with the subject "Important property
// information: Page n of count" and the page attached, when it has more than one page; else one e-mail with the
// subject "Important property information", the introduction as its text and the publication attached. Throws
// q::Error naming the cause when the server is not set or refuses; the pages before stay sent, and the message
// says how many went.
void mailPublication(
    const office::MailServer& server, const QString& pdf, const QStringList& bcc, const QString& introduction = {});

// How a publication's template is laid out as PDF (docx, pdf). Tests replace it.
using PublicationLayout = std::function<void(const QString& docx, const QString& pdf)>;
PublicationLayout& publicationLayout();
// The template of a chosen publication: "x.pub" is the template "x.pub.docx"; a chosen ".docx" is itself.
QString publicationTemplate(const QString& chosen);
// EmailDocumentClick: the chosen publication laid out and mailed to the list; the members are logged once every
// page has gone.
void EmailDocumentClick(mainwindow::MainContext& c);

void installEmail(mainwindow::Tproperties& window);

} // namespace q::documents
