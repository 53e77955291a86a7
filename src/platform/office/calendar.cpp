#include "platform/office/calendar.h"

#include "platform/office/content_line.h"

#include <QTimeZone>

namespace q::office {

namespace {

QString utc(const QDateTime& moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

QString day(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

void text(QByteArray& out, const char* name, const QString& value)
{
    if (!value.isEmpty())
        appendContentLine(out, QString::fromLatin1(name), escapeText(value, true));
}

} // namespace

QByteArray writeCalendar(const QList<CalendarItem>& items, const QDateTime& stamp)
{
    QByteArray out;
    appendContentLine(out, QStringLiteral("BEGIN"), QStringLiteral("VCALENDAR"));
    appendContentLine(out, QStringLiteral("VERSION"), QStringLiteral("2.0"));
    appendContentLine(out, QStringLiteral("PRODID"), QStringLiteral("-//Quandrel//Quandrel diary//EN"));
    appendContentLine(out, QStringLiteral("CALSCALE"), QStringLiteral("GREGORIAN"));
    for (const CalendarItem& item : items) {
        const bool task = item.kind == CalendarItem::Kind::Task;
        const QString component = task ? QStringLiteral("VTODO") : QStringLiteral("VEVENT");
        appendContentLine(out, QStringLiteral("BEGIN"), component);
        appendContentLine(out, QStringLiteral("UID"), escapeText(item.uid, true));
        appendContentLine(out, QStringLiteral("DTSTAMP"), utc(stamp));
        text(out, "SUMMARY", item.summary);
        text(out, "DESCRIPTION", item.description);
        text(out, "LOCATION", item.location);
        if (!item.categories.isEmpty()) {
            QStringList escaped;
            for (const QString& c : item.categories)
                escaped << escapeText(c, true);
            appendContentLine(out, QStringLiteral("CATEGORIES"), escaped.join(u','));
        }
        if (task) {
            if (item.due.isValid())
                appendContentLine(out, QStringLiteral("DUE;VALUE=DATE"), day(item.due));
            if (item.priority > 0)
                appendContentLine(out, QStringLiteral("PRIORITY"), QString::number(item.priority));
            appendContentLine(out, QStringLiteral("STATUS"),
                item.completed ? QStringLiteral("COMPLETED") : QStringLiteral("NEEDS-ACTION"));
            if (item.completed && item.completedOn.isValid())
                appendContentLine(out, QStringLiteral("COMPLETED"), utc(item.completedOn));
        } else if (item.start.isValid()) {
            appendContentLine(out, QStringLiteral("DTSTART"), utc(item.start));
            appendContentLine(out, QStringLiteral("DTEND"), utc(item.start.addSecs(qint64(item.minutes) * 60)));
        } else if (item.due.isValid()) {
            appendContentLine(out, QStringLiteral("DTSTART;VALUE=DATE"), day(item.due));
            appendContentLine(out, QStringLiteral("DTEND;VALUE=DATE"), day(item.due.addDays(1)));
        }
        appendContentLine(out, QStringLiteral("END"), component);
    }
    appendContentLine(out, QStringLiteral("END"), QStringLiteral("VCALENDAR"));
    return out;
}

} // namespace q::office
