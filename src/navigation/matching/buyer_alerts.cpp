#include "navigation/matching/buyer_alerts.h"

#include "documents/email.h"
#include "documents/letters/run_data.h"
#include "documents/merge_files.h"
#include "documents/publications/publisher.h"
#include "documents/sms/sms_commands.h"
#include "documents/sms/sms_rules.h"
#include "documents/sms/sms_window.h"
#include "foundation/dataroot.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "navigation/matching/matches.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"
#include "platform/office/mail.h"
#include "platform/ui/prompts.h"

#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <memory>

namespace q::navigation {

namespace {

// Every buyer who asked for alerts, in the buyer table's order: ALERTS set, an e-mail address and a budget. One
// statement for the whole walk.
QList<AlertCandidate> alertBuyers(db::Database& db)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT %4, (SELECT M.DEAR FROM %3 M WHERE M.NAMEID = B.NAMEID ORDER BY M.rowid LIMIT 1) "
                       "FROM %1 B JOIN %2 N ON N.NAMEID = B.NAMEID "
                       "WHERE N.EMAIL IS NOT NULL AND B.ALERTS AND (B.BUDGETLOW IS NOT NULL OR B.BUDGET IS NOT NULL) "
                       "ORDER BY B.NAMEID, B.rowid, N.rowid")
            .arg(db.qualified("buyer"), db.qualified("name"), db.qualified("mailaddr"), buyerRecordColumns()));
    QList<AlertCandidate> out;
    QSet<qint64> seen;
    while (st.step()) {
        AlertCandidate a;
        a.buyer = buyerRecordOf(st);
        if (seen.contains(a.buyer.nameId))
            continue; // a person entered twice under one key is alerted once
        seen.insert(a.buyer.nameId);
        a.dear = st.value(16).toText();
        out.append(a);
    }
    return out;
}

struct Rep {
    qint64 repId = 0;
    qint64 agentId = 0;
    QString rep, email, mobile;
};

QHash<qint64, Rep> representatives(db::Database& db)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT REPID, AGENTID, REP, EMAIL, MOBILE FROM %1 WHERE REPID IS NOT NULL ORDER BY REP, rowid")
            .arg(db.qualified("reps")));
    QHash<qint64, Rep> out;
    while (st.step()) {
        const qint64 id = st.integer(0);
        if (!out.contains(id))
            out.insert(id, {id, st.integer(1), st.value(2).toText(), st.value(3).toText(), st.value(4).toText()});
    }
    return out;
}

// The listings that fit a buyer, in street order; properties of one address in the order of their rows, as the
// list shows them, whichever index the statement reads.
QList<qint64> matchedListings(db::Database& db, db::Select statement)
{
    statement.columns(QStringLiteral("P.ID"));
    statement.orderBy(statement.order() + QStringLiteral(",P.rowid"));
    db::Statement st = db.prepare(statement);
    QList<qint64> ids;
    while (st.step())
        if (!st.isNull(0))
            ids.append(st.integer(0));
    return ids;
}

QString inProgramDir(const mainwindow::MainContext& c, const QString& name)
{
    return joinPath(c.session.ProgramDir, name);
}

void writePlain(const QString& path, const QString& text)
{
    writeFileAtomically(path, toWindows1252(text));
}

// The SMS window of the run, unseen: prepared at the first message and used for each after it.
class AlertSms {
public:
    explicit AlertSms(mainwindow::MainContext& c) : c_(c) { }
    // Empty when the message went, else why not.
    QString send(const QString& number, const QString& caption, const QString& text)
    {
        if (!window_) {
            auto w = std::make_unique<documents::TQORVAsmsDlg>(c_, c_.window, documents::smsHttpSettings());
            w->Quiet = true;
            w->SingleMessage = true;
            w->ToClient = false;
            w->SendAtOnce = true;
            w->MainList = false;
            w->Personalise = false;
            try {
                w->FormCreate();
            } catch (const std::exception& e) {
                return messageOf(e);
            }
            window_ = std::move(w);
        }
        documents::TQORVAsmsDlg& sms = *window_;
        sms.setWindowTitle(QStringLiteral("SMS messaging .. ") + caption);
        sms.Recipients = number;
        sms.RecipientName = caption;
        sms.setMessage(text);
        if (sms.AutoSMS())
            return {};
        return sms.failure().isEmpty() ? QStringLiteral("the message was not sent.") : sms.failure();
    }

private:
    mainwindow::MainContext& c_;
    std::unique_ptr<documents::TQORVAsmsDlg> window_;
};

const QString smsText
    = QStringLiteral("Buyer alerts have been sent on your behalf. Check your Email for the recipient list");

} // namespace

std::optional<PriceWindow> alertPriceWindow(const Value& budgetLow, const Value& budget)
{
    if (!budgetLow.isNull() && !budget.isNull())
        return PriceWindow {budgetLow.toMoney(), budget.toMoney()};
    if (!budget.isNull())
        return PriceWindow {budget.toMoney() - budget.toMoney() * 0.05, budget.toMoney()};
    if (!budgetLow.isNull())
        return PriceWindow {budgetLow.toMoney(), budgetLow.toMoney() + budgetLow.toMoney() * 0.15};
    return std::nullopt;
}

QList<AlertCandidate> alertCandidates(
    db::Database& db, bool newOnly, const QDate& today, const std::function<void(int done, int count)>& step)
{
    QList<AlertCandidate> candidates = alertBuyers(db);
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (step)
            step(static_cast<int>(i), static_cast<int>(candidates.size()));
        AlertCandidate& a = candidates[i];
        BuyerNeeds needs = needsOf(a.buyer, QStringLiteral("listings"));
        const std::optional<PriceWindow> window = alertPriceWindow(a.buyer.budgetLow, a.buyer.budget);
        needs.PriceRangeLow = window->low;
        needs.PriceRangeHigh = window->high;
        a.listings = matchedListings(db, *propertiesStatement(newOnly, QStringLiteral("listings"), needs, today));
    }
    return candidates;
}

QString alertSummary(const BuyerAlertReport& r)
{
    QString text = QStringLiteral("Buyer alerts have been completed. ");
    if (r.alerts == 0)
        text += QStringLiteral("No alerts were generated");
    else if (r.alerts == 1)
        text += QStringLiteral("1 alert was generated");
    else
        text += QString::number(r.alerts) + QStringLiteral(" alerts were generated");
    if (!r.stopped.isEmpty())
        text += QStringLiteral("\n\n") + r.stopped;
    if (!r.failedAlerts.isEmpty())
        text += QStringLiteral("\n\nNot alerted:\n") + r.failedAlerts.join(u'\n');
    if (!r.failedNotices.isEmpty())
        text += QStringLiteral("\n\nNot told:\n") + r.failedNotices.join(u'\n');
    return text;
}

BuyerAlertReport runBuyerAlerts(mainwindow::MainContext& c, bool newOnly)
{
    BuyerAlertReport report;
    db::Database& db = c.data.db();
    documents::MergeSettings settings = documents::mergeSettings(c);
    // Nothing is shown while the run goes: what the data file's writer has to say is dropped.
    settings.inform = [](const QString&) {};
    const mainwindow::BusyCursor busy;
    const auto clear = qScopeGuard([&c] { mainwindow::clearProgress(c); });
    const mainwindow::Progress progress = mainwindow::statusProgress(c);
    const QString matching = QStringLiteral("Buyer alerts: matching the buyers with the listings");
    progress(matching, 0, 1);

    // The lists of the working branch's representatives, and the list of those told, start empty. A table that
    // cannot be read or a list that cannot be emptied ends the run here, with its report.
    QHash<qint64, Rep> reps;
    QList<AlertCandidate> buyers;
    office::MailServer server;
    const QString told = inProgramDir(c, QStringLiteral("RepId-Buyer Alerts.txt"));
    try {
        reps = representatives(db);
        for (const Rep& r : reps)
            if (r.agentId == c.session.CurrentBranch)
                writePlain(inProgramDir(c, QString::number(r.repId) + QStringLiteral(".txt")), {});
        writePlain(told, {});
        buyers
            = alertCandidates(db, newOnly, q::today(), [&](int done, int count) { progress(matching, done, count); });
        server = documents::mailServer(foundation::DataRoot(c.session.NetDrive));
    } catch (const std::exception& e) {
        report.stopped = QStringLiteral("No alert was sent: ") + messageOf(e);
        return report;
    }
    const auto due = [](const AlertCandidate& a) { return !a.listings.isEmpty(); };
    if (std::any_of(buyers.cbegin(), buyers.cend(), due)
        && (server.url.trimmed().isEmpty() || server.from.trimmed().isEmpty())) {
        report.stopped = QStringLiteral("No alert was sent: the mail server of unattended e-mail is not set (\"server "
                                        "address\" and \"from address\" in the section [mail] of config "
                                        "data\\services.ini).");
        return report;
    }

    const QString reports = joinPath(c.session.NetDrive, QStringLiteral("reports"));
    QList<qint64> repOrder; // the representatives told, in the order of their first alert
    QHash<qint64, QStringList> names;
    // A mail server that cannot be reached, or a publication that cannot be laid out, fails every alert alike:
    // the sending stops at the first such failure, which is reported once.
    QString serverDown;
    const auto stop = [&](qsizetype from, const QString& why) {
        const auto unsent = std::count_if(buyers.cbegin() + from, buyers.cend(), due);
        report.stopped = why + QStringLiteral("\nThe sending stopped there: ")
            + (unsent == 1 ? QStringLiteral("1 alert was not sent.")
                           : QStringLiteral("%1 alerts were not sent.").arg(unsent));
    };
    documents::ReportRecord records(db, settings);
    for (qsizetype i = 0; i < buyers.size(); ++i) {
        const AlertCandidate& buyer = buyers.at(i);
        const BuyerRecord& b = buyer.buyer;
        const QList<qint64>& listings = buyer.listings;
        progress(QStringLiteral("Buyer alerts: sending"), static_cast<int>(i), static_cast<int>(buyers.size()));
        if (listings.isEmpty())
            continue;
        const QString name = foundation::FlipSurnameFirst(b.name1).name;
        try {
            // The property the copy is filed under: the one the person's row names, else the first one owned.
            const qint64 filedUnder = !b.propertyId.isNull()
                ? b.propertyId.toInteger()
                : documents::personSubjects(db, {b.nameId}).first().propertyId;
            if (filedUnder < 0) {
                report.failedAlerts.append(
                    name + QStringLiteral(": no alert was sent, since the buyer has no property to file it under."));
                continue;
            }

            // The report data of the listings, each with the buyer being alerted.
            documents::DataFile file = records.header();
            for (qint64 id : listings)
                records.append(file, {id, Value(b.nameId)});
            documents::writeDataFile(
                documents::dataFilePath(c.session.ProgramDir, documents::DataLayout::Report), file);
            documents::CreateCSVFormat(c.session.ProgramDir, QStringLiteral("Report"));

            documents::PublisherRun mail;
            mail.email = true;
            mail.publication = joinPath(reports, QStringLiteral("Buyer alerts.pub"));
            mail.activityKind = 2;
            mail.data = file.table;
            mail.EmailRecipients = documents::storedAddresses(b.email);
            mail.salutation = buyer.dear;
            try {
                documents::ActivatePublisher(c, mail);
            } catch (const office::MailServerError& e) {
                serverDown = messageOf(e);
                stop(i, serverDown);
                break;
            } catch (const documents::PublicationError& e) {
                stop(i, messageOf(e));
                break;
            }

            ++report.alerts;
            const qint64 repId = b.responsibleRepId.isNull() ? 0 : b.responsibleRepId.toInteger();
            if (!repOrder.contains(repId))
                repOrder.append(repId);
            names[repId].append(name);

            documents::PublisherRun filed;
            filed.fileCopy = true;
            filed.publication = joinPath(reports, QStringLiteral("Buyer report with agency details.pub"));
            filed.activityKind = 2;
            filed.data = file.table;
            filed.CorrespondenceId = filedUnder;
            filed.CorrespondenceNameId = b.nameId;
            try {
                documents::ActivatePublisher(c, filed);
            } catch (const documents::PublicationError& e) {
                report.failedAlerts.append(name + QStringLiteral(": the alert was sent, but its copy was not filed."));
                stop(i + 1, messageOf(e));
                break;
            } catch (const std::exception& e) {
                report.failedAlerts.append(
                    name + QStringLiteral(": the alert was sent, but its copy was not filed: ") + messageOf(e));
            }
        } catch (const std::exception& e) {
            report.failedAlerts.append(name + QStringLiteral(": ") + messageOf(e));
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    QStringList toldLines;
    for (qint64 id : repOrder)
        toldLines.append(QString::number(id));
    try {
        if (!toldLines.isEmpty())
            writePlain(told, toldLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    } catch (const std::exception& e) {
        report.failedNotices.append(QStringLiteral("RepId-Buyer Alerts.txt was not written: ") + messageOf(e));
    }

    // Each representative is told of this run's buyers, whatever branch they work for; once the mail server has
    // failed, no other representative's e-mail is tried, and those not told are named together.
    AlertSms sms(c);
    QStringList unreached;
    for (qint64 id : repOrder) {
        const auto r = reps.constFind(id);
        if (r == reps.constEnd())
            continue;
        QString list;
        for (const QString& n : names.value(id))
            list += n + QStringLiteral("; ");
        const QString who = foundation::ProperCase(r->rep);
        try {
            writePlain(inProgramDir(c, QString::number(id) + QStringLiteral(".txt")), list);
        } catch (const std::exception& e) {
            report.failedNotices.append(who + QStringLiteral(": the list of names was not written: ") + messageOf(e));
        }
        if (!trimBlanks(r->email).isEmpty()) {
            if (!serverDown.isEmpty()) {
                unreached.append(who);
                continue;
            }
            office::MailMessage message;
            message.to = documents::storedAddresses(r->email);
            message.subject = QStringLiteral("List of recipients of the latest buyer alerts");
            message.body = list;
            try {
                office::sendMail(server, message);
            } catch (const office::MailServerError& e) {
                serverDown = messageOf(e);
                unreached.append(who);
                continue;
            } catch (const std::exception& e) {
                report.failedNotices.append(
                    who + QStringLiteral(": the e-mail was not sent, and so no SMS either: ") + messageOf(e));
                continue;
            }
        }
        if (trimBlanks(r->mobile).isEmpty())
            continue;
        const QString number = documents::internationalNumber(r->mobile);
        const QString failed
            = number.isEmpty() ? QStringLiteral("the mobile number holds no digit.") : sms.send(number, who, smsText);
        if (!failed.isEmpty())
            report.failedNotices.append(who + QStringLiteral(": the SMS was not sent: ") + failed);
    }
    if (!unreached.isEmpty())
        report.failedNotices.append(unreached.join(QStringLiteral(", "))
            + QStringLiteral(": no e-mail was sent, and so no SMS either: ") + serverDown);
    return report;
}

void CreateBuyerAlerts(mainwindow::MainContext& c, bool newOnly)
{
    const BuyerAlertReport report = runBuyerAlerts(c, newOnly);
    ui::inform(c.window, alertSummary(report));
}

} // namespace q::navigation
