#include "platform/office/mail.h"

#include "platform/base/error.h"
#include "platform/ui/prompts.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace q::office {

namespace {

// A plain address and nothing more: one "@" with text on both sides, no blank or control character, nothing that
// a mail program reads as a header or a second address (":", "?", "&", "<", ">", ",", ";"), and no leading "-",
// which a command line takes for an option.
bool isPlainAddress(const QString& address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at == address.size() - 1 || address.indexOf(u'@', at + 1) >= 0 || address.startsWith(u'-'))
        return false;
    static const QString refused = QStringLiteral(":?&<>,;");
    return std::none_of(address.begin(), address.end(),
        [](QChar c) { return c.unicode() < 32 || c.unicode() == 127 || c.isSpace() || refused.contains(c); });
}

void checkAddress(const QString& address)
{
    if (address.contains(u'\r') || address.contains(u'\n'))
        throw Error(
            QStringLiteral("The e-mail address \"%1\" holds a line break and cannot be used.")
                .arg(QString(address).replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "))));
    if (!isPlainAddress(address.trimmed()))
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
    // The desktop's own composer. Every value follows the option that names it, so none is read as an option or
    // taken as a whole mailto address, and the composer encodes each for the address it builds. Files go by their
    // absolute path, which never starts with "-".
    QStringList args {QStringLiteral("--utf8")};
    for (const QString& a : message.to)
        args << QStringLiteral("--to") << a.trimmed();
    for (const QString& a : message.cc)
        args << QStringLiteral("--cc") << a.trimmed();
    for (const QString& a : message.bcc)
        args << QStringLiteral("--bcc") << a.trimmed();
    if (!message.subject.isEmpty())
        args << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        args << QStringLiteral("--body") << message.body;
    for (const QString& f : message.attachments)
        args << QStringLiteral("--attach") << QFileInfo(f).absoluteFilePath();
    return ui::prompts().startProgram(QStringLiteral("xdg-email"), args, {});
}

} // namespace q::office
