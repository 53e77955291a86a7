#pragma once
// Publications: brochures, window cards, buyer alerts and buyer lists, kept as "x.pub.docx" templates in the data
// root's "reports" and "letters" folders. ActivatePublisher merges one unattended and prints it, e-mails it and
// files a copy for the client; the window-card and brochure buttons and "Doc merge" show the merged publication
// in the document window for the user to print (ActivateWord); two commands open a publication as it is.
#include "documents/merge_files.h"
#include "platform/base/value.h"
#include "platform/office/mail.h"
#include "platform/office/merge.h"

#include <QDateTime>
#include <QStringList>

namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

struct PublisherRun {
    bool email = false;
    bool print = false;
    bool fileCopy = false;
    bool keepOpen = false; // the merged publication also stays on screen
    QString publication; // "x.pub" (the template "x.pub.docx")
    int activityKind = 1; // 1: posted ("Mail"); any other: e-mailed ("Email")
    office::MergeTable data; // the data file the publication is merged with
    office::MergeKind kind = office::MergeKind::Letters;
    QStringList EmailRecipients; // the blind copies of the e-mail
    QString salutation; // DEAR of the mailing address, which opens a one-page e-mail
    qint64 CorrespondenceId = 0; // the client a copy is filed for
    Value CorrespondenceNameId;
};

// The e-mails of a laid-out publication: one per page ("Important property information: Page n of count", the
// page as a picture of its own), or for a single page one with the whole PDF and the introduction as its text.
struct PublicationMail {
    QString subject;
    QString body;
    int page = -1; // the page attached (from 0), or -1 for the whole PDF
};
QList<PublicationMail> publicationMails(int pageCount, const QString& introduction);

// Mails a laid-out publication to the whole blind-copy list as publicationMails plans it, by SMTP through the
// office desk. Every page is drawn (Qt PDF, in this process, the window painting meanwhile) before the first e-mail
// goes, so a publication that cannot be read sends nothing. Throws q::Error naming the cause; the e-mails before a
// failed one stay sent, and the message says how many went.
void mailPublication(
    const office::MailServer& server, const QString& pdf, const QStringList& bcc, const QString& introduction = {});

// The name a filed publication is given: stamp + " document.pdf".
QString filedPublicationName(const QDateTime& moment);

// What ActivatePublisher throws when the publication could not be found or laid out: a run of the same publication
// for any other client would fail the same way.
class PublicationError : public Error {
public:
    using Error::Error;
};

// Merges the publication and hands it over: printed, then e-mailed (mailPublication, with the introduction
// salutation + ", " + ALERTINTRO), then filed in the client's correspondence folder as PDF. The contact is logged
// (notes line stamp + " Document sent", key word "Document") only once every hand-over asked for has succeeded; a
// failure ends the run with its message (a PublicationError for the publication itself, an
// office::MailServerError for the mail server), and what was done before it stays done.
void ActivatePublisher(mainwindow::MainContext& c, const PublisherRun& run);

// BtnWindowCardClick: "report.dat" with the current record, merged with "Windowcard.pub" (Tag 0) or
// "Brochure.pub" (Tag 1) of the reports folder and shown.
void BtnWindowCardClick(mainwindow::MainContext& c, int tag);
// Publisher1Click: "merge.dat" with the current record, and a publication the user picks opened as it is.
void Publisher1Click(mainwindow::MainContext& c);

void installPublications(mainwindow::MainContext& c);

} // namespace q::documents
