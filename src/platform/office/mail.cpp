#include "platform/office/mail.h"

#include "platform/base/error.h"
#include "platform/ui/prompts.h"

#include <QRegularExpression>

namespace q::office {

namespace {

void checkAddress(const QString& address)
{
    if (address.contains(u'\r') || address.contains(u'\n'))
        throw Error(
            QStringLiteral("The e-mail address \"%1\" holds a line break and cannot be used.")
                .arg(QString(address).replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "))));
    static const QRegularExpression shape(QStringLiteral("^[^@\\s<>,;]+@[^@\\s<>,;]+$"));
    if (!shape.match(address.trimmed()).hasMatch())
        throw Error(QStringLiteral("\"%1\" is no e-mail address.").arg(address));
}

} // namespace

void checkAddresses(const MailMessage& message)
{
    for (const QStringList* list : {&message.to, &message.cc, &message.bcc})
        for (const QString& a : *list)
            checkAddress(a);
    if (message.subject.contains(u'\r') || message.subject.contains(u'\n'))
        throw Error(QStringLiteral("The subject of an e-mail cannot hold a line break."));
}

bool openDraft(const MailMessage& message)
{
    checkAddresses(message);
    // The desktop's own composer: every part is an argument of its own, so no value is read as an option or
    // splits into two.
    QStringList args {QStringLiteral("--utf8")};
    for (const QString& a : message.cc)
        args << QStringLiteral("--cc") << a.trimmed();
    for (const QString& a : message.bcc)
        args << QStringLiteral("--bcc") << a.trimmed();
    if (!message.subject.isEmpty())
        args << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        args << QStringLiteral("--body") << message.body;
    for (const QString& f : message.attachments)
        args << QStringLiteral("--attach") << f;
    for (const QString& a : message.to)
        args << a.trimmed();
    return ui::prompts().startProgram(QStringLiteral("xdg-email"), args, {});
}

} // namespace q::office
