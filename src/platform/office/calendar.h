#pragma once
// Appointments and tasks as calendar programs exchange them: iCalendar (RFC 5545) files of events and to-dos.
// The agency hands its diary to the desktop's calendar this way; the calendar program saves what it takes in.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace q::office {

struct CalendarItem {
    enum class Kind { Event, Task };
    Kind kind = Kind::Event;
    QString uid; // the same item exported again keeps its uid, so a calendar updates it rather than doubling it
    QString summary;
    QString description; // may hold several lines
    QString location;
    QStringList categories;
    QDateTime start; // an event's start; invalid: an all-day event on `due`
    int minutes = 30; // an event's length
    QDate due; // a task's due date; an all-day event's day
    int priority = 0; // 1 (highest) to 9 (lowest); 0 undefined
    bool completed = false;
    QDateTime completedOn;
};

// A calendar file holding the items, in UTF-8 with CR LF and folded lines. `stamp` is the moment of writing
// (DTSTAMP), in local time.
QByteArray writeCalendar(const QList<CalendarItem>& items, const QDateTime& stamp);

} // namespace q::office
