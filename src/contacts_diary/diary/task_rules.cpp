#include "contacts_diary/diary/task_rules.h"

#include "foundation/text/names.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

#include <QLocale>
#include <QRegularExpression>

namespace q::contacts_diary {

namespace {

QString taskTable(db::Database& db)
{
    return db.qualified(db.catalogue().get(QStringLiteral("task")));
}

QString dmy(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

std::optional<TaskPeriod> taskPeriod(int tag, const QDateTime& now)
{
    switch (tag) {
    case 0:
        return TaskPeriod {now.addYears(-100), now.addYears(100), QStringLiteral("Tasks - All")};
    case 1:
        return TaskPeriod {now, now, QStringLiteral("Tasks - Today")};
    case 2:
        return TaskPeriod {now, now.addDays(3), QStringLiteral("Tasks - Three days")};
    case 3:
        return TaskPeriod {now, now.addDays(7), QStringLiteral("Tasks - Week")};
    case 4:
        return TaskPeriod {now, now.addMonths(1), QStringLiteral("Tasks - One Month")};
    case 5:
        return TaskPeriod {now, now.addMonths(2), QStringLiteral("Tasks - Two Months")};
    case 6:
        return TaskPeriod {now, now.addMonths(3), QStringLiteral("Tasks - Three Months")};
    case 7:
        return TaskPeriod {now, now.addMonths(6), QStringLiteral("Tasks - Six Months")};
    case 8:
        return TaskPeriod {now, now.addMonths(12), QStringLiteral("Tasks - One Year")};
    case 10:
        return TaskPeriod {now.addDays(-7), now, QStringLiteral("Tasks - Past Week")};
    case 11:
        return TaskPeriod {now.addMonths(-1), now, QStringLiteral("Tasks - Past Month")};
    default:
        return std::nullopt;
    }
}

QString betweenTitle(const QDate& from, const QDate& to)
{
    return QStringLiteral("Tasks - Between ") + dmy(from) + QStringLiteral(" and ") + dmy(to);
}

std::optional<ListPeriod> listPeriod(int tag, bool salesPanel, const QDateTime& now)
{
    switch (tag) {
    case 0:
        return salesPanel ? ListPeriod {now.addMonths(-3), now, QStringLiteral(" - Past Three Months")}
                          : ListPeriod {now.addYears(-100), now, QString()};
    case 1:
        return ListPeriod {now, now, QStringLiteral(" - Today")};
    case 2:
        return ListPeriod {now.addDays(-3), now, QStringLiteral(" - Past Three Days")};
    case 3:
        return ListPeriod {now.addDays(-7), now, QStringLiteral(" - Past Week")};
    case 4:
        return ListPeriod {now.addMonths(-1), now, QStringLiteral(" - Past Month")};
    case 5:
        return ListPeriod {now.addMonths(-2), now, QStringLiteral(" - Past Two Months")};
    case 6:
        return ListPeriod {now.addMonths(-3), now, QStringLiteral(" - Past Three Months")};
    case 7:
        return ListPeriod {now.addMonths(-6), now, QStringLiteral(" - Past Six Months")};
    case 8:
        return ListPeriod {now.addMonths(-12), now, QStringLiteral(" - Past Twelve Months")};
    default:
        return std::nullopt;
    }
}

QString withoutPeriodSuffix(const QString& caption)
{
    // Only the forms the period bar writes, at the very end: a typed street such as "Old Between Road" stays.
    static const QRegularExpression suffix(
        QStringLiteral(" - (Today|Past (Three Days|Week|Month|Two Months|Three Months|Six Months|Twelve Months))$"
                       "| Between \\d{2}/\\d{2}/\\d{4} and \\d{2}/\\d{2}/\\d{4}$"));
    QString out = caption;
    return out.remove(suffix);
}

QString ownerCaption(const QString& caption, const QString& who)
{
    const qsizetype bracket = caption.indexOf(QLatin1Char('('));
    // The period part: up to the blank before the bracket.
    const QString period = bracket >= 0 ? caption.left(std::max<qsizetype>(0, bracket - 1)) : caption;
    return who.isEmpty() ? period : period + QStringLiteral(" (") + who + QLatin1Char(')');
}

QString periodCaption(const QString& title, const QString& caption)
{
    const qsizetype bracket = caption.indexOf(QLatin1Char('('));
    return bracket >= 0 ? title + QLatin1Char(' ') + caption.mid(bracket, 200) : title;
}

QString clientTasksTitle(const QString& name1)
{
    const qsizetype comma = name1.indexOf(QLatin1Char(','));
    if (comma < 0)
        return QStringLiteral("Tasks - ") + foundation::ProperCase(name1.trimmed());
    const QString surname = name1.left(comma);
    const QString given = name1.mid(comma + 2);
    return QStringLiteral("Tasks - ") + foundation::ProperCase(given + QStringLiteral(", ") + surname);
}

QString storedLetter(const QString& path)
{
    constexpr int letterWidth = 50;
    return path.size() <= letterWidth ? path : letterFileName(path);
}

QString letterFileName(const QString& letter)
{
    const qsizetype cut = std::max(letter.lastIndexOf(QLatin1Char('/')), letter.lastIndexOf(QLatin1Char('\\')));
    return letter.mid(cut + 1);
}

QString taskHint(const QString& action, const QString& letter)
{
    const QString kind = upperAscii(action);
    return kind == u"MAIL" || kind == u"EMAIL" ? letterFileName(letter) : QString();
}

void setTaskCompleted(db::Database& db, qint64 did, bool completed, const QDate& today)
{
    using mainwindow::FieldValues;
    db.transact([&] {
        db::Statement st = db.prepare(
            QStringLiteral("SELECT COMPLETED, ID, ACTION, ACTIVITY FROM %1 WHERE DID = ? ORDER BY rowid LIMIT 1")
                .arg(taskTable(db)));
        st.bind(1, did);
        if (!st.step())
            return;
        const bool was = st.value(0).toBool();
        const Value property = st.value(1);
        const QString action = st.value(2).toText();
        const QString activity = st.value(3).toText();
        st.reset();
        mainwindow::updateRows(
            db, QStringLiteral("task"), QStringLiteral("DID"), did, {{QStringLiteral("COMPLETED"), completed}});
        // A task without a property has no notes to write to.
        if (!completed || was || property.isNull() || property.toInteger() == 0)
            return;
        const QString notes = db.qualified(db.catalogue().get(QStringLiteral("notes")));
        const QString line = QLocale().toString(today, QStringLiteral("dddd, MMMM d, yyyy")) + QStringLiteral("  ")
            + action + QLatin1Char(' ') + activity;
        const bool has
            = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(notes), {property}).toInteger() > 0;
        const QString old
            = db.scalar(
                    QStringLiteral("SELECT \"ACTIVITY NOTES\" FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1").arg(notes),
                    {property})
                  .toText();
        const FieldValues values {
            {QStringLiteral("ACTIVITY NOTES"), old.isEmpty() ? line : old + QStringLiteral("\r\n") + line},
            {QStringLiteral("KEY WORDS"), action}};
        if (has) {
            mainwindow::updateRows(db, QStringLiteral("notes"), QStringLiteral("ID"), property, values);
        } else {
            FieldValues row {{QStringLiteral("ID"), property}};
            row.append(values);
            mainwindow::insertRow(db, QStringLiteral("notes"), row);
        }
    });
}

int deleteCompletedTasks(db::Database& db)
{
    int n = 0;
    db.transact([&] {
        n = db.exec(QStringLiteral("DELETE FROM %1 WHERE COMPLETED").arg(taskTable(db)));
        db.noteWrite(db.catalogue().get(QStringLiteral("task")), true);
    });
    return n;
}

int deleteDuplicatedTasks(db::Database& db, const QList<qint64>& listed)
{
    int n = 0;
    const QString task = taskTable(db);
    db.transact([&] {
        const QString open
            = QStringLiteral("(COMPLETED IS NULL OR NOT COMPLETED) AND (DELETED IS NULL OR NOT DELETED)");
        for (qint64 did : listed) {
            db::Statement rows = db.prepare(QStringLiteral(
                "SELECT rowid, THISDAY, ACTIVITY, ACTION, ID, \"TASK OWNER\" FROM %1 WHERE DID = ? AND %2")
                                                .arg(task, open));
            rows.bind(1, did);
            QList<QList<Value>> found;
            while (rows.step())
                found.append(
                    {rows.value(0), rows.value(1), rows.value(2), rows.value(3), rows.value(4), rows.value(5)});
            rows.reset();
            for (const QList<Value>& r : std::as_const(found)) {
                // A later open copy in the order of the date index (the day, then as stored) keeps the task.
                const Value later
                    = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE THISDAY = ? AND ACTIVITY IS ? "
                                               "AND ACTION IS ? AND ID IS ? AND \"TASK OWNER\" IS ? AND %2 "
                                               "AND rowid > ?")
                                    .arg(task, open),
                        {r[1], r[2], r[3], r[4], r[5], r[0]});
                if (r[1].isNull() || later.toInteger() == 0)
                    continue;
                n += db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(task), {r[0]});
            }
        }
        if (n > 0)
            db.noteWrite(db.catalogue().get(QStringLiteral("task")), true);
    });
    return n;
}

std::optional<int> deleteClientTasks(db::Database& db, const Value& nameId)
{
    if (nameId.isNull() || nameId.toInteger() == 0)
        return std::nullopt;
    int n = 0;
    db.transact([&] { n = mainwindow::deleteRows(db, QStringLiteral("task"), QStringLiteral("NAMEID"), nameId); });
    return n;
}

int purgeTasks(db::Database& db, const QList<qint64>& listed, const QDate& upTo)
{
    int n = 0;
    const QString task = taskTable(db);
    db.transact([&] {
        for (qint64 did : listed)
            n += db.exec(QStringLiteral("DELETE FROM %1 WHERE DID = ? AND THISDAY <= ?").arg(task), {did, upTo});
        if (n > 0)
            db.noteWrite(db.catalogue().get(QStringLiteral("task")), true);
    });
    return n;
}

} // namespace q::contacts_diary
