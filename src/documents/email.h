#pragma once
// E-mail to clients: a draft to the current client or to a whole list, opened in the desktop's mail program for the
// person to finish, and a publication mailed unattended to a whole list by SMTP, one e-mail per page
// (mailPublication, publications/publisher.h). A contact is
// logged once the mail has been handed over (the draft opened, the mail server took the message), never before;
// whether the person then sends a draft stays unknown.
#include "foundation/dataroot.h"
#include "platform/office/mail.h"

#include <QString>
#include <QStringList>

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

// The template of a chosen publication: "x.pub" is the template "x.pub.docx"; a chosen ".docx" is itself.
QString publicationTemplate(const QString& chosen);
// EmailDocumentClick: the chosen publication laid out as PDF through the office desk and mailed to the whole list
// (mailPublication, without an introduction); the members are logged once every page has gone.
void EmailDocumentClick(mainwindow::MainContext& c);

void installEmail(mainwindow::Tproperties& window);

} // namespace q::documents
