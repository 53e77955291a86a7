#pragma once
// Birthday reminders: a birthday entered on the family details becomes twenty diary tasks, a call on the day and
// a check a week before, for ten years from this year on.
#include "contacts_diary/diary/tasks.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <exception>

class QCalendarWidget;
class QLabel;

namespace q::db {
class Database;
}

namespace q::contacts_diary {

// A person's birthday in a year. A birthday on 29 February falls on 28 February in a year without that day.
QDate birthdayIn(int year, const QDate& birthDate);

// What the reminders are made of.
struct BirthdayPerson {
    QString BirthdayPersonName; // as entered (a child's first name); the texts carry it in capitals
    QDate BirthdayDate;
    qint64 TaskPropertyId = 0; // the property the reminders are filed under
    Value personNameId; // the current person (the "today" reminders)
    Value propertyNameId; // the current property's owner (the "next week" reminders)
    QString HOME; // the person's home number
    QString NUMBER, STREET; // the property's, as stored
    QString TaskOwnerName;
};

// The twenty reminders from `today`'s year: "Phone" on each birthday of ten years (the first may lie earlier
// this year), then "Check" 7 days before each of ten birthdays, the first whose check falls this year. Each text is
// the name in capitals, the age reached on that birthday, and the address: "TOM 4 Birthday today (12 Main St)".
QList<DatedTask> birthdayReminders(const BirthdayPerson& person, const QDate& today);

// Writes them in one transaction: a task of the property with the same text is replaced, so entering a birthday
// again leaves twenty reminders, not forty.
void storeBirthdays(db::Database& db, const QList<DatedTask>& reminders);

// The reminder window (`TDiaryBirthdayDlg`, "Birthday"): shows the birth date and, as it writes, each reminder's
// day on its calendar; it closes itself once they are written.
class TDiaryBirthdayDlg : public QDialog {
    Q_OBJECT
public:
    TDiaryBirthdayDlg(db::Database& db, QList<DatedTask> reminders, const QDate& birthDate, QWidget* parent = nullptr);
    // Rethrows what writing the reminders threw, after the window closed.
    void rethrow() const;

    // Storetasks: writes the reminders and closes the window.
    void Storetasks();
    void showdate(const QDate& date);

protected:
    void showEvent(QShowEvent* event) override; // FormPaint: the work starts once it is on screen

private:
    db::Database& db_;
    QList<DatedTask> reminders_;
    QCalendarWidget* calendar_;
    QLabel* panel_;
    bool started_ = false;
    std::exception_ptr error_;
};

} // namespace q::contacts_diary
