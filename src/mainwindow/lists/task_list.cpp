#include "mainwindow/lists/task_list.h"

#include "foundation/session.h"
#include "platform/base/text.h"

namespace q::mainwindow {

db::Select taskListStatement(const TaskListFilter& filter)
{
    db::Select st(QStringLiteral("T.*"));
    st.from(QStringLiteral("TASK T"))
        .where(QStringLiteral("T.THISDAY >= :BEGINDATE"))
        .where(QStringLiteral("T.THISDAY <= :ENDDATE"))
        .where(QStringLiteral("((T.DELETED IS NULL) OR (NOT T.DELETED))"));
    if (filter.hideCompleted)
        st.where(QStringLiteral("((T.COMPLETED IS NULL) OR (NOT T.COMPLETED))"));
    if (!filter.owner.isEmpty())
        st.where(QStringLiteral("UPPER(T.\"TASK OWNER\") = ?"), {Value(upperAscii(filter.owner))});
    if (!filter.client.isNull())
        st.where(QStringLiteral("T.NAMEID=:THISNAME")).bind(QStringLiteral("THISNAME"), filter.client);
    st.orderBy(QStringLiteral("T.THISDAY"));
    st.bind(QStringLiteral("BEGINDATE"), filter.from).bind(QStringLiteral("ENDDATE"), filter.to);
    return st;
}

void openClientTasks(db::Query& tasks, const Value& nameId, const QDateTime& now)
{
    tasks.close();
    if (nameId.isNull())
        return;
    TaskListFilter f;
    f.from = now.addYears(-100);
    f.to = now.addYears(100);
    f.hideCompleted = true;
    f.client = nameId;
    tasks.setStatement(taskListStatement(f));
    tasks.open();
}

TaskListFilter todaysTasks(const foundation::Session& session, const QDateTime& now)
{
    TaskListFilter f;
    f.from = now;
    f.to = now;
    if (!session.seesEverything())
        f.owner = session.userName;
    return f;
}

void addTaskClientName(db::Query& tasks)
{
    db::Database& db = tasks.database();
    tasks.addCalculated(QStringLiteral("NAME"), db::FieldType::String, 200, [&db](const db::RowView& row) -> Value {
        const Value client = row.value(QStringLiteral("NAMEID"));
        if (client.isNull())
            return Value(QString());
        const db::TableDef& mail = db.catalogue().get(QStringLiteral("mailaddr"));
        // Several address rows of one person: the first stored one, as a look-up by NAMEID finds it.
        const Value dear = db.scalar(QStringLiteral("SELECT DEAR FROM ") + db.qualified(mail)
                + QStringLiteral(" WHERE NAMEID = ? ORDER BY rowid LIMIT 1"),
            {client});
        return Value(dear.toText());
    });
}

QString priorityName(const Value& priority)
{
    static const char* const names[] = {"Lowest", "Low", "Normal", "High", "Highest"};
    if (priority.isNull())
        return {};
    const qint64 p = priority.toInteger();
    return p >= 0 && p < 5 ? QString::fromLatin1(names[p]) : QString();
}

} // namespace q::mainwindow
