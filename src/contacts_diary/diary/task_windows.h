#pragma once
// The new-task and edit-task windows (`TTODOlistNewtaskDlg` "New Task", `TTODOlistEditTaskDlg` "Edit Tasks"): one
// window of two modes. It collects a task's entries; what a save writes is a function of them.
#include "contacts_diary/diary/tasks.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

// The priority and status names as the windows list them (sorted), and their codes: a priority's code follows
// its name ("Lowest" 0 to "Highest" 4), a status's is its position from 1 ("Completed" 1 to "Not started" 4; the
// edit window's fourth name reads "Not strated"). -1 for a name that is none of them.
QStringList priorityNames();
QStringList statusNames(bool editWindow);
int priorityCode(const QString& name);
int statusCode(const QString& name);

// What the windows hold.
struct TaskEntry {
    QString ACTION; // "Subject"
    QString PHONE;
    QString LETTER; // the document's path
    QString EMAIL;
    QString ACTIVITY;
    QDate THISDAY;
    int PRIORITY = 0; // -1: no name shown
    int STATUS = 0;
    QString TASK_OWNER; // "Person responsible"
};

// A new task's fields (DID is taken by addTask): the entries, the caller's client keys, STARTDATE now, no
// picture, MODIFIED and not DELETED. The document path is kept whole while it fits LETTER, else its file name.
TaskFields newTaskFields(const TaskEntry& e, qint64 nameId, qint64 propertyId, const QDateTime& now);
// What an edit writes into the task: the entries, MODIFIED, not DELETED, and SYNCACTION 0 so that the next
// export to the calendar takes the task again. A priority or status without a name shown is stored as 0.
TaskFields editedTaskFields(const TaskEntry& e);

class TaskWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { New, Edit };
    // The kinds come from "actions.txt", the people responsible from the working branch's representatives.
    TaskWindow(mainwindow::MainContext& c, Mode mode, QWidget* parent = nullptr);

    // The edit window's entries from the task.
    void load(const TaskEntry& e);
    TaskEntry entry() const;
    // OK: the save, run by the caller's function; a save that fails keeps the window open with its entries.
    void onSave(std::function<void(const TaskEntry&)> save) { save_ = std::move(save); }

    // TasklistChange: a letter, fax or e-mail kind asks for its document in the letters folder.
    void TasklistChange();

private:
    void save();

    mainwindow::MainContext& c_;
    Mode mode_;
    QComboBox* kinds_;
    QLineEdit* phone_;
    QLineEdit* mail_;
    QLineEdit* email_;
    QPlainTextEdit* notes_;
    QDateEdit* due_;
    QComboBox* priority_;
    QComboBox* status_;
    QComboBox* responsible_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::function<void(const TaskEntry&)> save_;
};

// Places a window centred over the main panel (the centre of the main window), halves rounded toward zero.
void centreOverMainPanel(QWidget* window, mainwindow::MainContext& c);

} // namespace q::contacts_diary
