#pragma once
// The conditions of a sale contract (the property's `clause` rows, the standard conditions of `conditio`) with
// their reminder and due-day tasks: the upper part of the contract window's "Other conditions" page.
//
// A condition is added when a person typed or picked one in the Condition box and leaves it; the standard list
// learns a new text, and a known one (in any letter case) gives the new condition its defaults. The due and
// reminder dates are shown from the selected row and written into it when their boxes are left; the reminder
// task is written with the reminder date, the due-day check with the responsibility, and both go with the row.
#include "platform/db/table.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QGroupBox;

namespace q::ui {
class Binder;
class DateBox;
class DataGrid;
class DropDownBox;
} // namespace q::ui

namespace q::sales {

class TContractDlg;
struct ContractParties;

class ConditionsPage : public QWidget {
    Q_OBJECT
public:
    ConditionsPage(TContractDlg& window, QWidget* parent);
    ~ConditionsPage() override;
    // When the window is shown: the standard-conditions list and the selected condition's boxes.
    void fillboxes();

    // The property's conditions, in key order.
    db::Table& clausetable() const { return *clauses_; }

    // The page's rules, as its boxes run them.
    void ConsExit(); // a condition typed or picked is added
    void ConditionDueDateExit();
    void ConditionReminderdateExit();
    void resConExit();
    void DBComboBox3Change(); // "Action"
    void Button1Click(); // the SMS text's OK
    void Button2Click(); // its Cancel
    void DBGrid1DblClick(); // deletes the selected condition and its tasks

private:
    void build();
    void rowShown();
    void showAction();
    void fillResponsibility();
    void dueDaysExit();
    void priorDaysExit();
    // Stores the selected row's settings as its standard condition's defaults (`ConditionDefault`).
    void ConditionDefault();
    // The due-day check of the selected row, when it is due and has none yet.
    void writeDueCheck();
    // The text of the row's reminder task: its message for an "SMS" condition, else "Reminder - ... for ...".
    QString reminderTextOf(const QString& action, const QString& message) const;
    std::optional<QString> storedReminderText() const; // as the row is stored, before a post; none for a new row
    void followReminder(); // after a post: the reminder task takes the row's text, or goes
    // `rule` on leaving the box after a person typed or picked in it; `unedited`, when given, on any other exit.
    void onEditedExit(QWidget* box, std::function<void()> rule, std::function<void()> unedited = {});
    void post();
    ContractParties parties() const;
    QString condition() const; // the selected row's CONDITION
    QString taskOwner() const;

    TContractDlg& w_;
    std::unique_ptr<db::Table> clauses_;
    ui::Binder* fields_ = nullptr;
    ui::DropDownBox *Cons_ = nullptr, *resCon_ = nullptr;
    QLineEdit *dueDays_ = nullptr, *priorDays_ = nullptr, *smsMessage_ = nullptr;
    ui::DateBox *dueDate_ = nullptr, *reminderDate_ = nullptr;
    QLabel *mailIcon_ = nullptr, *emailIcon_ = nullptr, *smsIcon_ = nullptr, *document_ = nullptr;
    QWidget* smsText_ = nullptr;
    QGroupBox* smsPanel_ = nullptr;
    ui::DataGrid* grid_ = nullptr;
    QList<QWidget*> rowBoxes_; // the boxes that edit the selected row
    QHash<QWidget*, bool> edited_;
    std::optional<QString> storedReminder_;
};

} // namespace q::sales
