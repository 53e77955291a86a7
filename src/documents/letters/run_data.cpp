#include "documents/letters/run_data.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

namespace q::documents {

using mainwindow::MainContext;
using mainwindow::Subject;
namespace panel = mainwindow::panel;

QString dataFilePath(const QString& ProgramDir, DataLayout layout)
{
    return joinPath(
        ProgramDir, layout == DataLayout::Merge ? QStringLiteral("merge.dat") : QStringLiteral("report.dat"));
}

namespace {

// A mailing address's NOMAIL, a short text as people type it ("Y", "yes", "True", "t"): its first letter says
// it; what reads as true otherwise (a stored 1) still does.
bool mailaddrNoMail(const Value& nomail)
{
    const QString t = upperAscii(trimBlanks(nomail.toText()));
    return t.startsWith(u'Y') || t.startsWith(u'T') || nomail.toBool();
}

QString companionName(DataLayout layout)
{
    return layout == DataLayout::Merge ? QStringLiteral("merge") : QStringLiteral("Report");
}

} // namespace

RunData writeRunData(MainContext& c, DataLayout layout, const QList<MergeSubject>& subjects)
{
    MergeSettings settings = mergeSettings(c);
    RunData run;
    run.MergeFilePath = dataFilePath(c.session.ProgramDir, layout);
    run.subjects = subjects;
    mainwindow::BusyCursor busy;
    if (layout == DataLayout::Merge) {
        StandardMergeRecord record(c.data.db(), settings);
        run.file = record.header();
        record.appendAll(run.file, subjects);
    } else {
        ReportRecord record(c.data.db(), settings);
        run.file = record.header();
        record.appendAll(run.file, subjects);
    }
    writeDataFile(run.MergeFilePath, run.file);
    // Made after every walk, also of no records: a twin left by an earlier run would hold other clients' records
    // beside a data file that no longer has them.
    CreateCSVFormat(c.session.ProgramDir, companionName(layout));
    return run;
}

void writeDeclinedRunData(MainContext& c, DataLayout layout)
{
    MergeSettings settings = mergeSettings(c);
    const DataFile file = layout == DataLayout::Merge ? StandardMergeRecord(c.data.db(), settings).header()
                                                      : ReportRecord(c.data.db(), settings).header();
    writeDataFile(dataFilePath(c.session.ProgramDir, layout), file);
}

std::optional<MergeSubject> currentSubject(MainContext& c)
{
    const std::optional<qint64> property = mainwindow::currentProperty(c);
    if (!property)
        return std::nullopt;
    const std::optional<qint64> person = mainwindow::currentPerson(c);
    return MergeSubject {*property, person ? Value(*person) : Value()};
}

QList<MergeSubject> currentSubjects(MainContext& c)
{
    const std::optional<MergeSubject> s = currentSubject(c);
    return s ? QList<MergeSubject> {*s} : QList<MergeSubject> {};
}

QList<MergeSubject> sideSubjects(MainContext& c, bool people)
{
    db::Database& db = c.data.db();
    return people ? personSubjects(db, c.lists.walkKeys(Subject::People))
                  : propertySubjects(db, c.lists.walkKeys(Subject::Properties));
}

QList<MergeSubject> listSubjects(MainContext& c)
{
    switch (mainwindow::activePanel(c)) {
    case panel::Sales:
    case panel::Listings:
    case panel::Appraisals:
    case panel::Properties:
        return sideSubjects(c, false);
    case panel::Owners:
    case panel::Buyers:
    case panel::Contacts:
        return sideSubjects(c, true);
    default:
        break;
    }
    db::DataSet* list = c.lists.navigator();
    if (!list || !list->isOpen())
        return {};
    const mainwindow::ListKind kind = c.lists.kind();
    const QList<qint64> keys = mainwindow::CurrentList::keysOf(*list, mainwindow::keyFieldOf(kind));
    db::Database& db = c.data.db();
    return mainwindow::subjectOf(kind) == Subject::People ? personSubjects(db, keys) : propertySubjects(db, keys);
}

bool isMailable(db::Database& db, const MergeSubject& subject)
{
    const QString property = db.qualified(db.catalogue().get(QStringLiteral("property")));
    const QString mail = db.qualified(db.catalogue().get(QStringLiteral("mailaddr")));
    if (db.scalar(QStringLiteral("SELECT NOMAIL FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1").arg(property),
              {subject.propertyId})
            .toBool())
        return false;
    if (subject.nameId.isNull())
        return true;
    return !mailaddrNoMail(db.scalar(
        QStringLiteral("SELECT NOMAIL FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1").arg(mail), {subject.nameId}));
}

} // namespace q::documents
