#include "contacts_diary/diary/birthdays.h"

#include "contacts_diary/diary/diary_windows.h"
#include "foundation/text/strings.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace q::contacts_diary {

QDate birthdayIn(int year, const QDate& birthDate)
{
    const QDate d(year, birthDate.month(), birthDate.day());
    return d.isValid() ? d : QDate(year, 2, 28);
}

QList<DatedTask> birthdayReminders(const BirthdayPerson& person, const QDate& today)
{
    QList<DatedTask> out;
    if (!person.BirthdayDate.isValid())
        return out;
    const QString name = upperAscii(person.BirthdayPersonName.left(80));
    const QString address = QStringLiteral(" (") + foundation::UnpadNumber(person.NUMBER) + QLatin1Char(' ')
        + person.STREET + QLatin1Char(')');
    const int born = person.BirthdayDate.year();
    auto reminder = [&](const QDate& day, const char* action, const Value& nameId, int age, const char* when) {
        DatedTask t;
        t.THISDAY = day;
        t.ACTION = QString::fromLatin1(action);
        t.ACTIVITY = name + QLatin1Char(' ') + QString::number(age) + QString::fromLatin1(when) + address;
        t.PHONE = person.HOME;
        t.NAMEID = nameId;
        t.TASK_OWNER = person.TaskOwnerName;
        t.ID = person.TaskPropertyId;
        return t;
    };
    const int year = today.year();
    for (int i = 0; i < 10; ++i)
        out.append(reminder(birthdayIn(year + i, person.BirthdayDate), "Phone", person.personNameId, year + i - born,
            " Birthday today"));
    // A week before each birthday, counted from that year's birthday itself, so that a birthday early in March
    // or in the first days of January gives its own week in every year.
    int first = year;
    if (birthdayIn(first, person.BirthdayDate).addDays(-7).year() < year)
        ++first;
    for (int j = 0; j < 10; ++j) {
        const QDate birthday = birthdayIn(first + j, person.BirthdayDate);
        out.append(
            reminder(birthday.addDays(-7), "Check", person.propertyNameId, first + j - born, " Birthday next week"));
    }
    return out;
}

void storeBirthdays(db::Database& db, const QList<DatedTask>& reminders)
{
    db.transact([&] {
        for (const DatedTask& t : reminders) {
            // The reminder of the same text for the property goes first.
            if (TaskExists(db, t.ID, t.ACTIVITY))
                deleteTasksWithActivity(db, t.ID, t.ACTIVITY);
            addTask(db, t);
        }
    });
}

TDiaryBirthdayDlg::TDiaryBirthdayDlg(
    db::Database& db, QList<DatedTask> reminders, const QDate& birthDate, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), db_(db),
      reminders_(std::move(reminders))
{
    setObjectName(QStringLiteral("TDiaryBirthdayDlg"));
    setWindowTitle(QStringLiteral("Birthday"));
    panel_ = new QLabel;
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setAlignment(Qt::AlignCenter);
    panel_->setFrameShape(QFrame::StyledPanel);
    panel_->setMinimumHeight(panel_->fontMetrics().height() * 2);
    calendar_ = new QCalendarWidget;
    calendar_->setObjectName(QStringLiteral("Calendar1"));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setGridVisible(true);
    ui::setLayout(this, ui::Column {panel_, calendar_});
    showdate(birthDate);
}

void TDiaryBirthdayDlg::showdate(const QDate& date)
{
    calendar_->setSelectedDate(date);
    panel_->setText(QLocale().toString(date, QStringLiteral("dddd, dd MMMM yyyy")));
}

void TDiaryBirthdayDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started_)
        return;
    started_ = true;
    // Once the window is painted: the work happens once, and the window closes itself.
    QTimer::singleShot(0, this, [this] { Storetasks(); });
}

void TDiaryBirthdayDlg::Storetasks()
{
    try {
        storeBirthdays(db_, reminders_);
        for (const DatedTask& t : std::as_const(reminders_))
            showdate(t.THISDAY);
    } catch (...) {
        error_ = std::current_exception();
    }
    accept();
}

void TDiaryBirthdayDlg::rethrow() const
{
    if (error_)
        std::rethrow_exception(error_);
}

void Birthdays(mainwindow::MainContext& c, const QString& name, const QDate& birthDate, const QString& taskOwner)
{
    db::Database& db = *c.session.data;
    BirthdayPerson p;
    p.BirthdayPersonName = name.left(80);
    p.BirthdayDate = birthDate;
    p.TaskOwnerName = taskOwner;
    p.TaskPropertyId = mainwindow::currentProperty(c).value_or(0);
    if (const auto person = mainwindow::currentPerson(c)) {
        p.personNameId = *person;
        p.HOME = db.scalar(QStringLiteral("SELECT HOME FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                               .arg(db.qualified(db.catalogue().get(QStringLiteral("name")))),
                       {*person})
                     .toText();
    }
    db::Statement st
        = db.prepare(QStringLiteral("SELECT NAMEID, NUMBER, STREET FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                         .arg(db.qualified(db.catalogue().get(QStringLiteral("property")))));
    st.bind(1, p.TaskPropertyId);
    if (st.step()) {
        p.propertyNameId = st.value(0);
        p.NUMBER = st.value(1).toText();
        p.STREET = st.value(2).toText();
    }
    st.reset();
    const QList<DatedTask> reminders = birthdayReminders(p, q::today());
    ui::BusyCursor busy;
    TDiaryBirthdayDlg dlg(db, reminders, birthDate, c.window);
    ui::prompts().exec(&dlg);
    dlg.rethrow();
}

} // namespace q::contacts_diary
