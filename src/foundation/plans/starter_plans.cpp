#include "foundation/plans/starter_plans.h"

#include "foundation/plans/interval.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/base/value.h"
#include "platform/db/table.h"

namespace q::foundation {

QString shippedPlansFile(const QString& programDir)
{
    return resolvePath(joinPath(programDir, QStringLiteral("resources/plans.txt")));
}

QList<StarterPlan> readStarterPlans(const QString& path)
{
    QList<StarterPlan> plans;
    const QStringList lines = readTextLines(path);
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const auto fault = [&](const QString& what) {
            return Error(QStringLiteral("Line %1 of %2: %3").arg(i + 1).arg(path, what));
        };
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = upperAscii(line.mid(1, line.size() - 2).trimmed());
            if (name.isEmpty())
                throw fault(QStringLiteral("a plan needs a name."));
            plans.append({name, {}});
            continue;
        }
        if (plans.isEmpty())
            throw fault(QStringLiteral("a step comes before the first plan."));
        QStringList fields = line.split(u'|');
        if (fields.size() != 5)
            throw fault(QStringLiteral("a step has five fields separated by \"|\"."));
        for (QString& f : fields)
            f = f.trimmed();
        try {
            (void)IntervalToDate(fields[0], dayZero());
        } catch (const Error&) {
            throw fault(QStringLiteral("the timing \"%1\" cannot be read.").arg(fields[0]));
        }
        plans.last().steps.append({fields[0], fields[1], fields[2], fields[3], fields[4]});
    }
    return plans;
}

QStringList addStarterPlans(db::Database& shared, const QList<StarterPlan>& plans)
{
    QStringList added;
    shared.transact([&] {
        db::Table names(shared, QStringLiteral("cyclename"));
        db::Table steps(shared, QStringLiteral("cycle"));
        names.open();
        steps.open();
        for (const StarterPlan& plan : plans) {
            if (shared
                    .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE upper(NAME) = ?")
                                .arg(shared.qualified(names.def())),
                        {plan.name})
                    .toInteger()
                > 0)
                continue;
            names.insert();
            names.setValue(QStringLiteral("NAME"), plan.name);
            names.post();
            for (const StarterStep& s : plan.steps) {
                steps.insert();
                steps.setValue(QStringLiteral("NAME"), plan.name);
                steps.setValue(QStringLiteral("CONTACT"), s.contact);
                steps.setValue(QStringLiteral("ACTION"), s.action);
                steps.setValue(QStringLiteral("LETTER"), s.letter);
                steps.setValue(QStringLiteral("ACTIVITY"), s.activity);
                steps.setValue(QStringLiteral("EVENTOWNER"), s.owner);
                steps.setValue(QStringLiteral("SEQUENCE"), IntervalToDate(s.contact, dayZero()));
                steps.post();
            }
            added.append(plan.name);
        }
    });
    return added;
}

} // namespace q::foundation
