#include "platform/office/calendar.h"

#include <gtest/gtest.h>

namespace q::office {
namespace {

QList<QByteArray> lines(const QByteArray& file)
{
    QList<QByteArray> out = file.split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

TEST(Calendar, TasksAndEventsAreWrittenAsCalendarProgramsReadThem)
{
    CalendarItem task;
    task.kind = CalendarItem::Kind::Task;
    task.uid = QStringLiteral("task-12@quandrel");
    task.summary = QStringLiteral("Phone; then write, quickly\\now");
    task.description = QStringLiteral("Line one\r\nLine two");
    task.categories = {QStringLiteral("Quandrel client")};
    task.due = QDate(2027, 3, 1);
    task.priority = 1;
    CalendarItem event;
    event.uid = QStringLiteral("appointment-1@quandrel");
    event.summary = QStringLiteral("Appraisal");
    event.start = QDateTime(QDate(2027, 3, 2), QTime(9, 30), Qt::UTC);
    event.minutes = 60;

    const QByteArray file = writeCalendar({task, event}, QDateTime(QDate(2027, 1, 5), QTime(8, 0), Qt::UTC));
    const QList<QByteArray> l = lines(file);
    for (const QByteArray& line : l)
        EXPECT_TRUE(line.endsWith('\r')) << line.constData();
    const auto has = [&](const char* text) { return l.contains(QByteArray(text) + '\r'); };
    EXPECT_TRUE(has("BEGIN:VCALENDAR"));
    EXPECT_TRUE(has("VERSION:2.0"));
    EXPECT_TRUE(has("BEGIN:VTODO"));
    EXPECT_TRUE(has("SUMMARY:Phone\\; then write\\, quickly\\\\now"));
    EXPECT_TRUE(has("DESCRIPTION:Line one\\nLine two"));
    EXPECT_TRUE(has("CATEGORIES:Quandrel client"));
    EXPECT_TRUE(has("DUE;VALUE=DATE:20270301"));
    EXPECT_TRUE(has("PRIORITY:1"));
    EXPECT_TRUE(has("STATUS:NEEDS-ACTION"));
    EXPECT_TRUE(has("DTSTAMP:20270105T080000Z"));
    EXPECT_TRUE(has("BEGIN:VEVENT"));
    EXPECT_TRUE(has("DTSTART:20270302T093000Z"));
    EXPECT_TRUE(has("DTEND:20270302T103000Z"));
    EXPECT_TRUE(has("END:VCALENDAR"));
}

TEST(Calendar, LongLinesFoldBetweenCharacters)
{
    CalendarItem task;
    task.kind = CalendarItem::Kind::Task;
    task.uid = QStringLiteral("t");
    task.summary = QString(60, u'é');
    const QList<QByteArray> l = lines(writeCalendar({task}, QDateTime::currentDateTimeUtc()));
    QByteArray joined;
    for (const QByteArray& line : l) {
        EXPECT_LE(line.size() - 1, 75);
        joined += line.startsWith(' ') ? line.mid(1).chopped(1) : QByteArray('\n' + line.chopped(1));
    }
    EXPECT_TRUE(joined.contains(QStringLiteral("SUMMARY:%1").arg(QString(60, u'é')).toUtf8()));
}

} // namespace
} // namespace q::office
