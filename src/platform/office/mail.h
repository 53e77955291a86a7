#pragma once
// E-mail. Mail that a person finishes opens as a draft in the desktop's mail program; unattended mail goes by SMTP
// to the server of the settings. Addresses are outside text: anything but a plain address is refused, so that no
// stored value can add a header or a field of a draft.
#include "platform/base/error.h"

#include <QString>
#include <QStringList>

namespace q::office {

// The mail server is not set, cannot be found or reached, does not answer, or does not let the sender in: no
// other e-mail would go either until that is mended. Every other failure of a send is a plain q::Error.
class MailServerError : public Error {
public:
    using Error::Error;
};

struct MailMessage {
    QStringList to;
    QStringList cc;
    QStringList bcc;
    QString subject;
    QString body; // plain text
    QStringList attachments; // files
};

// The mail server of `config data/services.ini`; the password is the opened one.
struct MailServer {
    QString url; // "smtp://host:port" or "smtps://host:port"; empty when no server is set
    QString user;
    QString password;
    QString from;
    int timeoutMs = 30000;
};

// Throws q::Error when an address is not a plain address: one "@", no blank, line break or control character, none
// of ":", "?", "&", "<", ">", ",", ";", and no leading "-". So a stored value can neither add a header nor a field
// of a draft, nor be read as an option; a subject with a line break is refused too.
void checkAddresses(const MailMessage& message);

// Opens the message as a draft in the desktop's mail program (a message file handed to the desktop). Answers
// false when the desktop could not open it. Throws q::Error for a refused address.
bool openDraft(const MailMessage& message);

// Sends the message by SMTP. Throws q::Error, naming the server's host and the cause, when no server is set
// ("The mail server is not set: fill in ... in services.ini"), the server refuses, or it does not answer; the
// message has then not been sent. A failure of the server or of the way to it is a MailServerError. No message
// or file holds the password.
void sendMail(const MailServer& server, const MailMessage& message);

} // namespace q::office
