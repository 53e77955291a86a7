#pragma once
// The action plan editor `TEditContactCycle` ("Action plan (NAME)"): plans are created, copied and deleted, and
// the steps of one plan edited in a grid. The steps are held here while they are edited; "Save" writes them and
// re-dates the diary of every client on the plan (plan_store.h), and closing with unsaved changes asks first.
#include "contacts_diary/plans/plan_store.h"
#include "mainwindow/main_context.h"
#include "platform/report/report.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTableView;

namespace q::contacts_diary {

class PlanStepsModel;

class TEditContactCycle : public QDialog {
    Q_OBJECT
public:
    TEditContactCycle(mainwindow::MainContext& c, QWidget* parent = nullptr);
    ~TEditContactCycle() override;

    // The plan shown (upper case; empty when the agency has none), its steps as edited, and whether they
    // changed since it was opened or saved.
    const QString& currentPlan() const { return plan_; }
    const QList<PlanStep>& steps() const { return steps_; }
    bool isModified() const { return modified_; }
    int currentStep() const;
    void setCurrentStep(int row);

    // A step as the grid's editors change it; the modified mark is set when it differs.
    void setStep(int row, const PlanStep& step);

    // The menu's commands.
    void openPlan(const QString& name); // "&Open a plan": a changed plan is saved first
    void CreatePlanClick(); // "&Create a new plan"
    void SaveClick(); // "&Save"
    void SaveAsClick(); // "Save &As..."
    void DeletePlanClick(); // "Delete &plan"
    void AddItemClick(); // "&Add event item"
    void DeleteItemClick(); // "&Delete event item"
    void LinkDocument(int row); // the ellipsis of "Document linked to event .."
    void CreateLetterClick(); // "C&reate new letter"
    void ActionTypesClick(); // "Types of action"
    void PrintClick(); // "&Print..."

    // The window closes only once a changed plan was saved or its changes let go.
    void done(int result) override;

private:
    void load(const QString& plan);
    void save();
    void commitEdit();
    void rebuildPlanMenu();
    void setModified(bool modified);
    void updateCaption();

    mainwindow::MainContext& c_;
    mainwindow::MainContext own_; // the same context with this window as the owner of what it opens
    QString plan_;
    QList<PlanStep> steps_;
    bool modified_ = false;
    PlanStepsModel* model_;
    QTableView* grid_;
    QMenu* openMenu_;
    QList<QAction*> planActions_; // those that need a plan
    QLabel* status_;
    QLabel* mark_;
    QProgressBar* progress_;
};

// The plan as it prints (`TCycleReportDlg`): " Contact plan - " and the window's caption, then each step's timing,
// action, person responsible and activity.
report::Report cycleReport(const QString& caption, const QList<PlanStep>& steps, const QDate& today);

} // namespace q::contacts_diary
