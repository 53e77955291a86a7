#include "documents/sms/sms_commands.h"

#include "documents/merge_files.h"
#include "documents/sms/sms_rules.h"
#include "documents/sms/sms_window.h"
#include "foundation/text/names.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace q::documents {

namespace {

using mainwindow::Invocation;
using mainwindow::MainContext;

// The current person of the window (`NameTable`): the client, the owner or the buyer of a command.
struct Person {
    Value nameId;
    QString name1;
    QString mobile;
    Value repId;
};

Person currentPersonOf(MainContext& c)
{
    db::Table& n = c.data.NameTable;
    if (!n.isOpen() || n.isEmpty())
        return {};
    return {n.value(QStringLiteral("NAMEID")), n.value(QStringLiteral("NAME 1")).toText(),
        n.value(QStringLiteral("MOBILE")).toText(), n.value(QStringLiteral("RESPONSIBLEREPID"))};
}

QString responsibleRep(MainContext& c, const Value& repId)
{
    const std::optional<SmsRep> rep = repById(*c.session.data, repId);
    return rep ? rep->rep : QString();
}

bool refuse(MainContext& c, bool when, const QString& text)
{
    if (when)
        ui::refuse(c.window, text);
    return when;
}

QString clientName(const Person& p)
{
    return foundation::ProperCase(foundation::FlipSurnameFirst(p.name1).name);
}

// The SMS window with the run's settings, shown modally and freed; a single message to a client is filed for
// `clientPropertyId` and logged for `clientNameId`.
void openSmsWindow(MainContext& c, const SmsMessage& m, qint64 clientPropertyId, const Value& clientNameId)
{
    TQORVAsmsDlg dlg(c, c.window, smsHttpSettings());
    dlg.SingleMessage = m.single;
    dlg.ToClient = m.toClient;
    dlg.setMessage(m.text);
    dlg.Recipients = m.recipients;
    dlg.setFrom(m.representative);
    dlg.SendAtOnce = m.sendAtOnce;
    dlg.MainList = m.mainList;
    dlg.Personalise = m.personalise;
    dlg.RecipientName = m.name;
    dlg.clientPropertyId = clientPropertyId;
    dlg.clientNameId = clientNameId;
    dlg.setWindowTitle(QStringLiteral("SMS messaging .. ") + m.name);
    dlg.FormCreate();
    ui::prompts().exec(&dlg);
}

SmsMessage toClient(MainContext& c, const Person& p)
{
    return {
        true, true, {}, internationalNumber(p.mobile), responsibleRep(c, p.repId), false, false, true, clientName(p)};
}

// SMS client: one message to the current person.
void smsPerson(MainContext& c)
{
    const Person p = currentPersonOf(c);
    if (refuse(c, trimBlanks(p.mobile).isEmpty(), QStringLiteral("There is no mobile number for this client")))
        return;
    SMSmessageSend(c, toClient(c, p));
}

void smsList(MainContext& c, bool mainList)
{
    const Person p = currentPersonOf(c);
    SMSmessageSend(
        c, {false, true, {}, {}, responsibleRep(c, p.repId), false, mainList, true, QStringLiteral("Entire list")});
}

// The listing representative as the listing page shows it, or as the property's agency row names it.
QString listingRep(MainContext& c)
{
    if (c.window)
        if (auto* box = c.window->findChild<QComboBox*>(QStringLiteral("venrep")))
            return box->currentText();
    db::Table& agency = c.data.AgencyTable;
    if (!agency.isOpen() || agency.isEmpty())
        return {};
    return responsibleRep(c, agency.value(QStringLiteral("REPID")));
}

void SMSHomeOpenClick(MainContext& c)
{
    const Person owner = currentPersonOf(c);
    if (refuse(c, trimBlanks(owner.mobile).isEmpty(), QStringLiteral("There is no mobile number for this client")))
        return;
    db::Table& p = c.data.propertyTable;
    const QString text = homeOpenText(p.value(QStringLiteral("HOMEOPENDATE")).toDate(),
        p.value(QStringLiteral("HOMEOPENFROM")).toTime(), p.value(QStringLiteral("HOMEOPENTO")).toTime());
    SMSmessageSend(c,
        {true, true, text, internationalNumber(owner.mobile), listingRep(c), false, false, true,
            foundation::FlipSurnameFirst(owner.name1).name});
}

const char* const dynamicEntry = "smsMenuEntry";

// SMSmenuPopup: the client entries, a separator, one entry per representative of the working branch (holding its
// representativeNumber, or nothing), a separator, "All representatives", a separator and the expenditure
// report.
void SMSmenuPopup(mainwindow::Tproperties& w)
{
    MainContext& c = w.context();
    QMenu* menu = w.menu(QStringLiteral("SMSmenu"));
    if (!menu)
        return;
    QAction* client = c.commands.action(QStringLiteral("SMSclient1"));
    QAction* list = c.commands.action(QStringLiteral("SMSentirelist1"));
    QAction* expense = c.commands.action(QStringLiteral("SMSexpense1"));
    for (QAction* a : menu->actions()) {
        menu->removeAction(a);
        if (a->property(dynamicEntry).toBool() || (a->isSeparator() && a->parent() == menu))
            a->deleteLater();
    }
    const auto separator = [&] {
        QAction* s = menu->addSeparator();
        s->setProperty(dynamicEntry, true);
    };
    menu->addAction(client);
    menu->addAction(list);
    separator();
    const QList<SmsRep> reps = branchReps(*c.session.data, c.session.CurrentBranch);
    QList<QAction*> repEntries;
    for (int i = 0; i < reps.size(); ++i) {
        auto* a = new QAction(foundation::ProperCase(reps[i].rep), menu);
        a->setObjectName(QStringLiteral("SMSRep%1").arg(i + 1));
        a->setProperty(dynamicEntry, true);
        a->setData(representativeNumber(reps[i].mobile));
        QObject::connect(a, &QAction::triggered, menu, [&c, a] {
            ui::guard(c.window, [&c, a] {
                const QString number = a->data().toString();
                if (refuse(c, number.isEmpty(), QStringLiteral("There is no mobile number for this representative")))
                    return;
                SMSmessageSend(
                    c, {true, false, {}, number, {}, false, false, false, foundation::ProperCase(a->text())});
            });
        });
        menu->addAction(a);
        repEntries << a;
    }
    separator();
    auto* all = new QAction(QStringLiteral("All representatives"), menu);
    all->setObjectName(QStringLiteral("SMSReps1"));
    all->setProperty(dynamicEntry, true);
    QObject::connect(all, &QAction::triggered, menu, [&c, repEntries] {
        ui::guard(c.window, [&c, repEntries] {
            QStringList numbers;
            for (const QAction* a : repEntries)
                if (!a->data().toString().isEmpty())
                    numbers << a->data().toString();
            if (refuse(c, numbers.isEmpty(), QStringLiteral("There are no mobile numbers for the representatives")))
                return;
            SMSmessageSend(c,
                {true, false, {}, numbers.join(u','), {}, false, false, false, QStringLiteral("All represenatives")});
        });
    });
    menu->addAction(all);
    separator();
    menu->addAction(expense);
}

} // namespace

net::HttpSettings& smsHttpSettings()
{
    static net::HttpSettings settings;
    return settings;
}

void SMSmessageSend(MainContext& c, const SmsMessage& m)
{
    const std::optional<qint64> person = mainwindow::currentPerson(c);
    openSmsWindow(c, m, mainwindow::currentProperty(c).value_or(0), person ? Value(*person) : Value());
}

void smsPerson(MainContext& c, qint64 nameId)
{
    db::Database& db = c.data.db();
    db::Statement st = db.prepare(
        QStringLiteral("SELECT NAMEID, \"NAME 1\", MOBILE, RESPONSIBLEREPID FROM %1 WHERE NAMEID = ? ORDER BY rowid "
                       "LIMIT 1")
            .arg(db.qualified(db.catalogue().get(QStringLiteral("name")))));
    st.bind(1, nameId);
    Person p;
    if (st.step())
        p = {st.value(0), st.value(1).toText(), st.value(2).toText(), st.value(3)};
    if (refuse(c, trimBlanks(p.mobile).isEmpty(), QStringLiteral("There is no mobile number for this client")))
        return;
    const qint64 filedUnder = personSubjects(db, {nameId}).first().propertyId;
    if (refuse(c, filedUnder < 0, QStringLiteral("This client has no property to file the message under.")))
        return;
    openSmsWindow(c, toClient(c, p), filedUnder, p.nameId);
}

void installSms(mainwindow::Tproperties& w)
{
    MainContext& c = w.context();
    c.commands.connectHandler(QStringLiteral("SMSmenuPopup"), [&w](const Invocation&) { SMSmenuPopup(w); });
    c.commands.connectHandler(QStringLiteral("SMSclient1Click"), [&c](const Invocation& i) {
        if (i.tag == 0)
            smsPerson(c);
        else
            smsList(c, true);
    });
    c.commands.connectHandler(QStringLiteral("SMSHomeOpenClick"), [&c](const Invocation&) { SMSHomeOpenClick(c); });
    c.commands.connectHandler(
        QStringLiteral("AdvToolBarButton10Click"), [&c](const Invocation&) { smsList(c, false); });
}

} // namespace q::documents
