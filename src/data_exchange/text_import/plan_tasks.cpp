// The action plan a text import line names: its steps written into the diary from the line's start date, past
// steps included, and the contact record's next contact.
#include "contacts_diary/diary/tasks.h"
#include "contacts_diary/people/ownership.h"
#include "contacts_diary/plans/plan_engine.h"
#include "contacts_diary/plans/plan_store.h"
#include "data_exchange/feeds/row_writes.h"
#include "data_exchange/text_import/transfer_steps.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

// The file name of a step's letter, without its folder.
QString letterFile(const QString& letter)
{
    const qsizetype cut = std::max(letter.lastIndexOf(u'\\'), letter.lastIndexOf(u'/'));
    return cut < 0 ? letter : letter.mid(cut + 1);
}

} // namespace

void transferPlanTasks(ImportContext& c, const LineValues& v, const LineTarget& t)
{
    const QList<contacts_diary::PlanStep> steps
        = contacts_diary::planSteps(c.db, upperAscii(v.value(field::ActionPlan)).left(50));
    db::Statement st = c.db.prepare(QStringLiteral("SELECT UNIT, NUMBER, STREET FROM ") + c.db.qualified("property")
        + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
    st.bind(1, t.propertyId);
    QString address;
    if (st.step())
        address = contacts_diary::propertyAddress(st.value(0).toText(), st.value(1).toText(), st.value(2).toText());
    st.reset();
    const QString mailName
        = rowValue(c.db, "mailaddr", QStringLiteral("FULLNAMES"), QStringLiteral("NAMEID"), t.personId).toText();
    const QString home = rowValue(c.db, "name", QStringLiteral("HOME"), QStringLiteral("NAMEID"), t.personId).toText();
    // The start is read in the line's date format, like every other date of the line.
    const QDate start = v.given(field::PlanStart) ? v.date(field::PlanStart) : c.now.date();
    const QString who = v.given(field::Responsible) ? v.value(field::Responsible) + u' ' : QString();

    bool nextSet = false;
    for (const contacts_diary::PlanStep& s : steps) {
        if (s.CONTACT.trimmed().isEmpty())
            continue;
        const QDate due = contacts_diary::stepDate(s.CONTACT, start);
        contacts_diary::DatedTask task;
        task.THISDAY = due;
        task.ACTION = s.ACTION;
        task.ACTIVITY = who + s.ACTIVITY + QStringLiteral("  ") + mailName + QStringLiteral(" of ") + address;
        task.LETTER = letterFile(s.LETTER);
        task.PHONE = home;
        task.NAMEID = t.personId;
        task.STARTDATE = start;
        task.ID = t.propertyId;
        contacts_diary::addTask(c.db, task);
        if (!nextSet && due > start) {
            nextSet = true;
            ensureRow(c, "activity", "ID", t.propertyId);
            RowFields(c.db, "activity")
                .set(QStringLiteral("NEXT ACTIVITY"), s.ACTION)
                .set(QStringLiteral("NEXT CONTACT"), due)
                .update(QStringLiteral("ID"), t.propertyId);
        }
    }
}

} // namespace q::data_exchange
