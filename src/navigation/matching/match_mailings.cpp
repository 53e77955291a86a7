#include "navigation/matching/match_mailings.h"

#include "documents/correspondence.h"
#include "documents/email.h"
#include "documents/letters/run_data.h"
#include "documents/letters/templates.h"
#include "documents/office_desk.h"
#include "documents/publications/publisher.h"
#include "documents/sms/sms_commands.h"
#include "foundation/text/names.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "navigation/matching/match_views.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QTemporaryDir>

namespace q::navigation {

using documents::MergeSubject;
using mainwindow::MainContext;
using mainwindow::Navigator;
using mainwindow::Subject;

namespace {

QString publication(const MainContext& c, const char* name)
{
    return joinPath(documents::reportsFolder(c.session.NetDrive), QString::fromLatin1(name));
}

// The rows of a match list: the tagged ones, else every row of the list behind the toolbar's navigator.
QList<qint64> matchKeys(MainContext& c, Navigator navigator, Subject subject)
{
    QList<qint64> keys = mainwindow::taggedKeys(c, subject);
    if (!keys.isEmpty())
        return keys;
    db::DataSet* list = c.lists.navigator(navigator);
    if (!list || !list->isOpen())
        return {};
    return mainwindow::CurrentList::keysOf(
        *list, subject == Subject::People ? QStringLiteral("NAMEID") : QStringLiteral("ID"));
}

// A matched buyer as the mailings address them.
struct Addressee {
    MergeSubject subject; // the property the buyer's correspondence is filed under (-1: none), and the buyer
    QString name; // first name first
    QString email;
    QString dear;
    bool filable() const { return subject.propertyId >= 0; }
};

QList<Addressee> mailableBuyers(MainContext& c)
{
    db::Database& db = c.data.db();
    QList<Addressee> out;
    for (const MergeSubject& s :
        documents::personSubjects(db, matchKeys(c, Navigator::MatchedBuyers, Subject::People))) {
        if (!documents::isMailable(db, s))
            continue;
        Addressee a;
        a.subject = s;
        db::Statement person
            = db.prepare(QStringLiteral("SELECT \"NAME 1\", EMAIL FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                             .arg(db.qualified("name")));
        person.bind(1, s.nameId);
        if (person.step()) {
            a.name = foundation::FlipSurnameFirst(person.value(0).toText()).name;
            a.email = person.value(1).toText();
        }
        a.dear = db.scalar(QStringLiteral("SELECT DEAR FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                               .arg(db.qualified("mailaddr")),
                       {s.nameId})
                     .toText();
        out.append(a);
    }
    return out;
}

// The covering letter merged with its data and printed on the default printer; q::Error when it did not go
// through. Nothing of the user's own documents is touched.
void printCovering(MainContext& c, const QString& document, const office::MergeTable& data)
{
    const QString letter = documents::existingTemplate(document);
    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("quandrel-covering-XXXXXX")));
    if (!work.isValid())
        throw Error(QStringLiteral("No folder could be made for the letter: %1").arg(work.errorString()));
    const QString merged = work.filePath(QStringLiteral("covering.docx"));
    const QString pdf = work.filePath(QStringLiteral("covering.pdf"));
    const QString root = c.session.NetDrive;
    documents::OfficeDesk& desk = documents::officeDesk();
    {
        const mainwindow::BusyCursor busy;
        desk.merge({letter, office::MergeKind::Letters, merged,
                       [root](const QString& stored) { return findUnderRoot(stored, root); }},
            data);
        desk.toPdf(merged, pdf);
    }
    desk.print(pdf);
}

// A buyer with no property of their own has nowhere for the mailing to be filed and logged: such buyers are
// passed over, and named once the run is done.
void tellPassedOver(MainContext& c, const QStringList& names)
{
    if (!names.isEmpty())
        ui::inform(c.window,
            QStringLiteral("These buyers were passed over: they have no property to file the mailing under.\n\n")
                + names.join(u'\n'));
}

QString pickCovering(MainContext& c)
{
    return ui::prompts().openFileName(c.window, QStringLiteral("Select a covering document"),
        documents::lettersFolder(c.session.NetDrive), QStringLiteral("Documents (*.doc *.docx)"));
}

// "report.dat" of the listing the buyers were matched to: the brochure is a sheet of that listing.
office::MergeTable brochureData(MainContext& c)
{
    const qint64 id = matchState(c).propertyId;
    return documents::writeRunData(c, documents::DataLayout::Report, documents::propertySubjects(c.data.db(), {id}))
        .file.table;
}

documents::PublisherRun brochureRun(MainContext& c, const office::MergeTable& data, const Addressee& a)
{
    documents::PublisherRun run;
    run.publication = publication(c, "Buyer fact sheet.pub");
    run.data = data;
    run.fileCopy = true;
    run.CorrespondenceId = a.subject.propertyId;
    run.CorrespondenceNameId = a.subject.nameId;
    run.EmailRecipients = documents::storedAddresses(a.email);
    run.salutation = a.dear;
    return run;
}

void emailBrochures(MainContext& c)
{
    const office::MergeTable data = brochureData(c);
    QStringList passedOver;
    for (const Addressee& a : mailableBuyers(c)) {
        if (documents::storedAddresses(a.email).isEmpty())
            continue;
        if (!a.filable()) {
            passedOver.append(a.name);
            continue;
        }
        documents::PublisherRun run = brochureRun(c, data, a);
        run.email = true;
        run.activityKind = 2;
        documents::ActivatePublisher(c, run);
    }
    tellPassedOver(c, passedOver);
}

void postCoveringLetters(MainContext& c, bool withBrochure)
{
    const QString covering = pickCovering(c);
    if (covering.isEmpty())
        return;
    const office::MergeTable brochure = withBrochure ? brochureData(c) : office::MergeTable {};
    const QString address = matchState(c).propertyAddress;
    QStringList passedOver;
    for (const Addressee& a : mailableBuyers(c)) {
        if (!a.filable()) {
            passedOver.append(a.name);
            continue;
        }
        const documents::RunData letter = documents::writeRunData(c, documents::DataLayout::Merge, {a.subject});
        printCovering(c, covering, letter.file.table);
        documents::LogClientContact(c,
            {a.subject.propertyId, a.subject.nameId,
                documents::timeStamp(q::now()) + QStringLiteral(" Mailed brochure of ") + address,
                QStringLiteral("Mail merge"), QStringLiteral("Mail")});
        if (withBrochure) {
            documents::PublisherRun run = brochureRun(c, brochure, a);
            run.print = true;
            run.activityKind = 1;
            documents::ActivatePublisher(c, run);
        }
    }
    tellPassedOver(c, passedOver);
}

} // namespace

void MailEmailBuyerClick(MainContext& c, int tag)
{
    c.data.postPending();
    if (tag == 1)
        emailBrochures(c);
    else
        postCoveringLetters(c, tag == 0);
}

void MaiEmailABuyer(MainContext& c, int tag)
{
    c.data.postPending();
    const MatchState& state = matchState(c);
    if (state.CorrespondenceId < 0) {
        ui::warn(c.window, QStringLiteral("This buyer has no property to file the list under."));
        return;
    }
    const mainwindow::BusyCursor busy;
    const documents::RunData list = documents::writeRunData(c, documents::DataLayout::Report,
        documents::propertySubjects(c.data.db(), matchKeys(c, Navigator::MatchedProperties, Subject::Properties)));

    documents::PublisherRun alerts;
    alerts.publication = publication(c, "Buyer alerts.pub");
    alerts.data = list.file.table;
    documents::PublisherRun filed;
    filed.publication = publication(c, "Buyer report with agency details.pub");
    filed.data = list.file.table;
    filed.fileCopy = true;
    filed.CorrespondenceId = state.CorrespondenceId;
    filed.CorrespondenceNameId = state.CorrespondenceNameId;

    if (tag == 0) {
        const QString covering = pickCovering(c);
        if (covering.isEmpty())
            return;
        printCovering(c, covering, state.buyerRecord);
        alerts.print = true;
        alerts.activityKind = 1;
        documents::ActivatePublisher(c, alerts);
        filed.activityKind = 1; // a posted list is logged as mail
        documents::ActivatePublisher(c, filed);
        return;
    }
    if (state.EmailRecipients.isEmpty()) {
        ui::refuse(c.window, QStringLiteral("This buyer does not have an Email address."));
        return;
    }
    alerts.email = true;
    alerts.activityKind = 2;
    alerts.EmailRecipients = state.EmailRecipients;
    alerts.salutation = state.salutation;
    documents::ActivatePublisher(c, alerts);
    filed.activityKind = 2;
    documents::ActivatePublisher(c, filed);
}

void smsBuyer(MainContext& c)
{
    const MatchState& state = matchState(c);
    if (!state.CorrespondenceNameId.isNull())
        documents::smsPerson(c, state.CorrespondenceNameId.toInteger());
}

void installMatchMailings(MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("MailEmailBuyerClick"),
        [&c](const mainwindow::Invocation& i) { MailEmailBuyerClick(c, i.tag); });
    c.commands.connectHandler(
        QStringLiteral("MaiEmailABuyer"), [&c](const mainwindow::Invocation& i) { MaiEmailABuyer(c, i.tag); });
    c.commands.connectHandler(
        QStringLiteral("AdvToolBarButton11Click"), [&c](const mainwindow::Invocation&) { smsBuyer(c); });
}

} // namespace q::navigation
