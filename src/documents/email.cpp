#include "documents/email.h"

#include "documents/correspondence.h"
#include "documents/email_list.h"
#include "foundation/services.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

namespace q::documents {

namespace {

QString table(db::Database& db, const char* name)
{
    return db.qualified(db.catalogue().get(QString::fromLatin1(name)));
}

} // namespace

QStringList ListRecipients::addresses() const
{
    QStringList out;
    for (const Recipient& r : members)
        out << r.addresses;
    return out;
}

// The list's clients with an address, neither they nor their property marked "nomail", in list order: the tag set
// when it has rows, else the current list, by the side of the active panel.
ListRecipients listRecipients(mainwindow::MainContext& c)
{
    using mainwindow::Subject;
    const int panel = mainwindow::activePanel(c);
    const Subject side = panel == mainwindow::panel::Owners || panel == mainwindow::panel::Buyers
            || panel == mainwindow::panel::Contacts
        ? Subject::People
        : mainwindow::subjectOf(c.lists.kind());
    db::Database& db = *c.session.data;
    const QString sql = side == Subject::Properties
        ? QStringLiteral("SELECT P.ID, N.NAMEID, N.EMAIL, P.NOMAIL, M.NOMAIL FROM %1 P LEFT JOIN %2 N ON N.NAMEID = "
                         "P.NAMEID LEFT JOIN %3 M ON M.NAMEID = N.NAMEID WHERE P.ID = ? ORDER BY P.rowid, N.rowid, "
                         "M.rowid LIMIT 1")
              .arg(table(db, "property"), table(db, "name"), table(db, "mailaddr"))
        : QStringLiteral("SELECT N.ID, N.NAMEID, N.EMAIL, P.NOMAIL, M.NOMAIL FROM %2 N LEFT JOIN %1 P ON P.ID = N.ID "
                         "LEFT JOIN %3 M ON M.NAMEID = N.NAMEID WHERE N.NAMEID = ? ORDER BY N.rowid, P.rowid, M.rowid "
                         "LIMIT 1")
              .arg(table(db, "property"), table(db, "name"), table(db, "mailaddr"));
    ListRecipients out;
    for (qint64 key : c.lists.walkKeys(side)) {
        db::Statement st = db.prepare(sql);
        st.bind(1, key);
        if (!st.step())
            continue;
        const QString email = st.value(2).toText();
        if (trimBlanks(email).isEmpty() || st.value(3).toBool() || st.value(4).toBool())
            continue;
        Recipient r {st.integer(0), st.value(1), {}};
        for (const QString& a : storedAddresses(email)) {
            office::MailMessage one;
            one.bcc = QStringList {a};
            try {
                office::checkAddresses(one);
                r.addresses << a;
            } catch (const Error&) {
                out.refused << QString(a).replace(u'\r', u' ').replace(u'\n', u' ');
            }
        }
        if (!r.addresses.isEmpty())
            out.members << r;
    }
    return out;
}

void tellRefused(mainwindow::MainContext& c, const ListRecipients& list)
{
    if (!list.refused.isEmpty())
        ui::inform(c.window,
            QStringLiteral("These stored e-mail addresses hold a line break or are no addresses, and were left out:\n")
                + list.refused.join(u'\n'));
}

void logEmail(
    mainwindow::MainContext& c, qint64 propertyId, const Value& nameId, const QString& stamp, const QString& keyWord)
{
    LogClientContact(c, {propertyId, nameId, stamp + QStringLiteral(" Email sent"), keyWord, QStringLiteral("Email")});
}

namespace {

using mainwindow::Invocation;
using mainwindow::MainContext;

const QString Subject = QStringLiteral("Important property information");

[[noreturn]] void draftFailed()
{
    throw Error(QStringLiteral("The desktop's mail program could not be opened, so no e-mail was written and no "
                               "contact was logged."));
}

// EmailThisClient and ListAnchorClick: a draft to the current person, logged once it is open.
void emailThisClient(MainContext& c, bool checkAddress)
{
    db::Table& person = c.data.NameTable;
    const bool hasPerson = person.isOpen() && !person.isEmpty();
    const QString email = hasPerson ? person.value(QStringLiteral("EMAIL")).toText() : QString();
    if (checkAddress && trimBlanks(email).isEmpty()) {
        ui::warn(c.window, QStringLiteral("This person has no Email address."));
        return;
    }
    const qint64 CorrespondenceId = mainwindow::currentProperty(c).value_or(0);
    const Value CorrespondenceNameId = hasPerson ? person.value(QStringLiteral("NAMEID")) : Value();
    office::MailMessage m;
    m.to = storedAddresses(email);
    m.subject = Subject;
    if (!office::openDraft(m))
        draftFailed();
    logEmail(c, CorrespondenceId, CorrespondenceNameId, timeStamp(q::now()), QStringLiteral("Email"));
}

// Emailentirelist1Click: one draft with the whole list in blind copy; each member is logged once it is open.
void emailEntireList(MainContext& c)
{
    const ListRecipients list = listRecipients(c);
    office::MailMessage m;
    m.bcc = list.addresses();
    m.subject = Subject;
    if (!office::openDraft(m))
        draftFailed();
    const QString stamp = timeStamp(q::now());
    for (const Recipient& r : list.members)
        logEmail(c, r.propertyId, r.nameId, stamp, QStringLiteral("Email merge"));
    tellRefused(c, list);
}

} // namespace

office::MailServer mailServer(const foundation::DataRoot& root)
{
    const foundation::ServiceSettings s = foundation::ServiceSettings::load(root);
    const QString section = QStringLiteral("mail");
    office::MailServer server;
    server.url = s.value(section, QStringLiteral("server address"));
    server.user = s.value(section, QStringLiteral("user"));
    server.password = s.secret(section, QStringLiteral("password"));
    server.from = s.value(section, QStringLiteral("from address"));
    return server;
}

QStringList storedAddresses(const QString& email)
{
    QStringList out;
    for (const QString& part : QString(email).replace(u',', u';').split(u';'))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

void installEmail(mainwindow::Tproperties& w)
{
    MainContext& c = w.context();
    c.commands.connectHandler(QStringLiteral("EmailThisClient"), [&c](const Invocation&) { emailThisClient(c, true); });
    c.commands.connectHandler(
        QStringLiteral("ListAnchorClick"), [&c](const Invocation&) { emailThisClient(c, false); });
    c.commands.connectHandler(QStringLiteral("Emailentirelist1Click"), [&c](const Invocation&) { emailEntireList(c); });
    c.commands.connectHandler(QStringLiteral("EmailDocumentClick"), [&c](const Invocation&) { EmailDocumentClick(c); });
    // An empty draft; nothing to log.
    c.commands.connectHandler(QStringLiteral("Outlook1Click"), [&c](const Invocation&) {
        if (!office::openDraft({}))
            throw Error(QStringLiteral("The desktop's mail program could not be opened."));
    });
}

} // namespace q::documents
