#include "foundation/plans/interval.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/value.h"

namespace q::foundation {

QDate IntervalToDate(const QString& timing, const QDate& start)
{
    const QString text = upperAscii(timing);
    const struct {
        const char* word;
        int days;
    } units[] = {{"DAY", 1}, {"WEEK", 7}, {"MONTH", 30}, {"YEAR", 365}};
    int unit = 0;
    for (const auto& u : units)
        if (text.contains(QLatin1String(u.word)))
            unit = u.days;
    if (unit == 0)
        return dayZero();

    const qsizetype blank = text.indexOf(u' ');
    const QString number = blank < 0 ? text : text.left(blank);
    bool ok = false;
    const qint64 n = number.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(number));
    return start.addDays(n * unit);
}

} // namespace q::foundation
