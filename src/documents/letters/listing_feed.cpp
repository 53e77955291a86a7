#include "documents/letters/listing_feed.h"

#include "documents/letters/word_run.h"
#include "foundation/text/strings.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/paths.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QApplication>

namespace q::documents {

using mainwindow::MainContext;

QString feedAddress(const QString& unit, const QString& number, const QString& street, const QString& suburb)
{
    using foundation::UnpadNumber;
    const QString place = unit.isEmpty() ? QString(UnpadNumber(number) + u' ' + street)
                                         : QString(UnpadNumber(unit) + u'/' + UnpadNumber(number) + u' ' + street);
    return place + u' ' + suburb;
}

QString listingNumber(qint64 id, const QString& company, const QString& branch, qint64 submissions)
{
    return QString::number(id) + company + branch + QString::number(submissions);
}

FeedIds feedIds(const QString& externalId)
{
    const qsizetype dash = externalId.indexOf(u'-');
    return {dash < 0 ? QString() : externalId.left(dash), externalId.mid(dash + 1, 10)};
}

QList<FeedListing> feedListings(db::Database& db, const FeedIds& ids)
{
    auto table = [&db](const char* name) { return db.qualified(db.catalogue().get(QString::fromLatin1(name))); };
    db::Statement st = db.prepare(
        QStringLiteral("SELECT P.ID, P.UNIT, P.NUMBER, P.STREET, P.SUBURB, A.SUBMISSIONCOUNT FROM %1 P, %2 A "
                       "WHERE P.ID = A.ID AND A.AGENTID = 0 AND (P.REDUCTION IS NOT NULL OR UPPER(P.CLASS) LIKE "
                       "'AUCTION') AND P.SALE IS NULL ORDER BY P.SUBURB, P.STREET, P.NUMBER, P.UNIT, P.rowid")
            .arg(table("property"), table("agency")));
    QList<FeedListing> out;
    while (st.step())
        out.append({feedAddress(st.value(1).toText(), st.value(2).toText(), st.value(3).toText(), st.value(4).toText()),
            listingNumber(st.integer(0), ids.company, ids.branch, st.value(5).toInteger())});
    return out;
}

void listingFeedInstructions(MainContext& c)
{
    mainwindow::BusyCursor busy;
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : c.window;
    db::Database& db = c.data.db();
    if (c.data.agentsTable.isEditing())
        c.data.agentsTable.post();
    const QString agents = db.qualified(db.catalogue().get(QStringLiteral("agents")));
    QString externalId = db.scalar(QStringLiteral("SELECT EXTERNALID FROM %1 WHERE AGENTID = 0").arg(agents)).toText();
    if (externalId.isEmpty()) {
        // As the input boxes always did, a box closed without OK gives its default.
        const QString agencyNumber = c.data.agentIDtable.isOpen()
            ? c.data.agentIDtable.value(QStringLiteral("EXTERNALID")).toText()
            : QString();
        const QString company = ui::prompts()
                                    .inputText(owner, QStringLiteral("QORVA Company ID"),
                                        QStringLiteral("Enter QORVA company ID, without branch number"), agencyNumber)
                                    .value_or(agencyNumber);
        const QString branch = ui::prompts()
                                   .inputText(owner, QStringLiteral("QORVA Branch ID"),
                                       QStringLiteral("Enter QORVA branch ID"), QStringLiteral("0"))
                                   .value_or(QStringLiteral("0"));
        externalId = company + u'-' + branch;
        mainwindow::updateRows(
            db, QStringLiteral("agents"), QStringLiteral("AGENTID"), 0, {{QStringLiteral("EXTERNALID"), externalId}});
        if (c.data.agentsTable.isOpen() && !c.data.agentsTable.isEditing())
            c.data.agentsTable.refresh();
    }

    const QString header = QStringLiteral("Property address\tProperty ID");
    QStringList lines {header};
    for (const FeedListing& l : feedListings(db, feedIds(externalId)))
        lines.append(l.address + u'\t' + l.listingNumber);
    writeTextLines(joinPath(c.session.ProgramDir, QStringLiteral("systemmerge.txt")), lines);

    WordRun run;
    run.MergeFilePath = joinPath(c.session.ProgramDir, QStringLiteral("merge.txt"));
    writeTextLines(run.MergeFilePath, {header, QStringLiteral("\t")});
    run.data.columns = QStringList {QStringLiteral("Property address"), QStringLiteral("Property ID")};
    run.data.records = {QStringList {QString(), QString()}};
    run.TemplatePath = joinPath(c.session.NetDrive, QStringLiteral("letters/QORVA feed.doc"));
    ActivateWord(c, run);
}

void installListingFeed(MainContext& c)
{
    c.commands.connectHandler(
        QStringLiteral("listingFeedInstructions"), [&c](const mainwindow::Invocation&) { listingFeedInstructions(c); });
}

} // namespace q::documents
