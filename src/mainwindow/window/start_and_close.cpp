// The main window's creation after the sign-in (Formcreate), its first showing (FormShow) and its close
// (FormClose): the state of the frame on the Tasks panel, the switches by the agency's state and the access
// level, today's tasks, and at the close the table check and the backup reminder.
#include "foundation/branch_dialog.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/lists/task_list.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/window/agency_state.h"
#include "mainwindow/window/close_check.h"
#include "mainwindow/window/panel_switch.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tool_panel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>

namespace q::mainwindow {

namespace {

using ui::BusyCursor;

// Every action inside a menu, sub-menus included.
void actionsIn(const QMenu* menu, QList<QAction*>& out)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        out.append(a);
        if (a->menu())
            actionsIn(a->menu(), out);
    }
}

} // namespace

void Tproperties::showTasksPanelAtStart()
{
    // The window opens on the Tasks panel.
    setWindowMenu(WindowMenu::Task);
    commands_.setShown(QStringLiteral("View"), true);
    hideDetails(*context_);
    details_->hide();
    for (const char* bar : {"FunctionToolBar", "MatchBuyersToolBar", "MatchPropertyToolBar"})
        toolBar(QString::fromLatin1(bar))->setVisible(false);
    toolBar(QStringLiteral("TaskToolBar"))->setVisible(true);
    toolBar(QStringLiteral("PeriodToolBar"))->setVisible(true);
    commands_.action(QStringLiteral("Today"))->setChecked(true);
    bringToFront(CentrePanel::Tasks, QStringLiteral("Tasks - Today"));

    switch_->rebuildTaskOwners();
    applyAgencyState();
    applyAccessLevel();

    // Today's tasks; the person tables follow the task's client through its properties.
    period_.ReportFrom = q::now();
    period_.ReportTo = period_.ReportFrom;
    TaskListFilter today = todaysTasks(s_, period_.ReportFrom);
    lists_->show({ListKind::Tasks, taskListStatement(today), QStringLiteral("Tasks - Today")});
    data_->ClientTasks.close();
    data_->ClientTasks.setStatement(taskListStatement(today)); // opened per client
    showActivityCaption(*context_);
    setContactPageCaption(*context_, QStringLiteral("Contact details"));
}

void Tproperties::applyAgencyState()
{
    // The own agency's row, or the branch the user picked.
    db::Table& agents = data_->agentsTable;
    if (!agents.isOpen())
        agents.open();
    if (foundation::agencyHasBranches(*s_.data))
        agents.findKey({Value(s_.CurrentBranch)});
    else
        agents.first();
    const QString state = agents.isEmpty() ? QString() : agents.value(QStringLiteral("STATE")).toText();
    ui::ToolPanel* loadData = toolPanel(LoadDataPanel);
    switch (serviceOfState(state)) {
    case DataService::Qorva:
        loadData->setCollapsed(1, true);
        break;
    case DataService::Kvx:
        loadData->setCollapsed(0, true);
        // The institute's web, market-analysis and map pages serve no agency of that state.
        for (const char* name : {"TBweb", "TBcma", "TBtaxmap"}) {
            QAction* a = commands_.action(QString::fromLatin1(name));
            Commands::setTag(a, 0);
            commands_.withdraw(a->objectName());
        }
        break;
    case DataService::Either:
        break;
    }
}

void Tproperties::applyAccessLevel()
{
    const int level = s_.accessLevel;
    if (level != 2 && level != 3)
        return;
    withdrawSection(ManagementPanel, 1); // "Company preformance"
    withdrawSection(ManagementPanel, 2); // "Contracts"
    withdrawSection(SalesPanel, 2); // "Contract"
    Commands::setTag(commands_.action(QStringLiteral("TBexpenditure")), 0);
    for (const char* name : {"TBexpenditure", "Expensethis", "Expenseour", "Expenseourvc", "expensesunsettled1",
             "Systemsetup1", "Systemsetup2", "Systemsetup4", "Systemsetup3", "SystemSetupLoad"})
        commands_.withdraw(QString::fromLatin1(name));
    // The sale and settlement wizards work in the contract window: they are contract details too. Level 3 adds
    // no records, which the appraisal and listing wizards do.
    struct WizardItem {
        int panel, section, item;
        bool contract;
    };
    for (const WizardItem& w : {WizardItem {PropertiesPanel, 3, 0, false}, WizardItem {PropertiesPanel, 3, 1, false},
             WizardItem {PropertiesPanel, 3, 2, true}, WizardItem {PropertiesPanel, 3, 3, true},
             WizardItem {ListingsPanel, 4, 0, true}, WizardItem {AppraisalsPanel, 2, 0, false},
             WizardItem {SalesPanel, 3, 0, true}, WizardItem {SalesPanel, 3, 1, true}})
        if (w.contract || level == 3)
            withdrawItem(w.panel, w.section, w.item);
    if (level != 3)
        return;
    // No property is added or changed in bulk: the property panels' Edit menu stays in sight, greyed out, and
    // each of its commands is refused however it is reached. The people and task Edit menus stay usable.
    QMenu* edit = menu(QStringLiteral("Edit"));
    edit->menuAction()->setEnabled(false);
    QList<QAction*> inside;
    actionsIn(edit, inside);
    for (QAction* a : std::as_const(inside))
        if (commands_.has(a->objectName()))
            commands_.withdraw(a->objectName());
}

void Tproperties::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous() || shown_)
        return;
    shown_ = true;
    ui::guard(this, [this] { FormShow(); });
    if (startupWindow_) {
        startup_ = nullptr;
        startupWindow_->close();
        startupWindow_->deleteLater();
        startupWindow_.clear();
    }
}

void Tproperties::FormShow()
{
    if (!data_)
        return;
    tags_->clear();
    const QStringList id {QStringLiteral("ID")};
    db::Table& title = data_->titleTable;
    title.setIndex({});
    title.setIndexFields(id);
    title.follow(&data_->propertyTable, id, id);
    if (!title.isOpen())
        title.open();
    // The agency's fee scale is the first row; from then on the table shows the current property's own row.
    db::Table& fees = data_->FeesTable;
    fees.unfollow();
    if (!fees.isOpen())
        fees.open();
    fees.first();
    if (!fees.isEmpty())
        data_->defaultFees = {fees.value(QStringLiteral("BASE FEE")).toMoney(),
            fees.value(QStringLiteral("RATE")).toMoney(), fees.value(QStringLiteral("BASE LIMIT")).toMoney()};
    fees.setIndexFields(id);
    fees.follow(&data_->propertyTable, id, id);
    // The scheduled update arms itself now that every folder has connected its commands.
    commands_.runHandler(QStringLiteral("activateAutoUpdate"));
}

void Tproperties::closeEvent(QCloseEvent* event)
{
    if (closing_) { // a second close while the first one checks the tables
        event->ignore();
        return;
    }
    const ui::Answer a = ui::prompts().message(this, QStringLiteral("Do you want to close Quandrel?"),
        ui::Icon::Information, ui::Answer::Yes | ui::Answer::No, ui::Answer::Yes);
    if (a == ui::Answer::No) {
        event->ignore();
        return;
    }
    closing_ = true;
    const bool close = closeData();
    closing_ = false;
    if (close)
        event->accept();
    else
        event->ignore();
}

bool Tproperties::closeData()
{
    if (!data_)
        return true;
    QString error;
    try {
        postPendingEdits();
        BusyCursor busy;
        removeEmptyFirstRows(*s_.data, [this](int index, int count) {
            progress2_->setRange(0, std::max(0, count - 1));
            progressCaption_->setText(QStringLiteral("Checking data"));
            progress2_->setValue(index);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception& e) {
        error = messageOf(e);
    }
    progress2_->setRange(0, 100);
    progress2_->setValue(0);
    progressCaption_->clear();
    if (!error.isEmpty()) {
        // The window stays, as it was, and the user may close again.
        ui::showError(this, error);
        return false;
    }
    ui::guard(this, [this] { backupReminder(); });
    return true;
}

void Tproperties::backupReminder()
{
    db::Table& settings = data_->agentIDtable;
    if (!settings.isOpen())
        settings.open();
    if (settings.isEmpty() || settings.value(QStringLiteral("LASTBACK")).isNull())
        return;
    if (!settings.findKey({Value(0)}))
        return;
    const Value last = settings.value(QStringLiteral("LASTBACK"));
    if (last.isNull() || !backupDue(last.toDateTime(), q::now()))
        return;
    const ui::Answer a = ui::prompts().message(
        this, backupReminderText(), ui::Icon::Warning, ui::Answer::Yes | ui::Answer::No, ui::Answer::Yes);
    if (a != ui::Answer::Yes)
        return;
    // The date of the last backup is a backup that started, not one that was asked for.
    const QString program = joinPath(s_.ProgramDir, QStringLiteral("vaultwick"));
    if (!ui::prompts().startProgram(program, {}, s_.ProgramDir)) {
        ui::warn(
            this, QStringLiteral("The program \"%1\" could not be started.").arg(QDir::toNativeSeparators(program)));
        return;
    }
    settings.edit();
    settings.setValue(QStringLiteral("LASTBACK"), q::now());
    settings.post();
}

void Tproperties::postPendingEdits()
{
    // An edit left open on a page is saved before the program goes, as a move would save it.
    MainData& d = *data_;
    for (db::DataSet* ds :
        std::initializer_list<db::DataSet*> {&d.propertyTable, &d.NoteTable, &d.AppTable, &d.AgencyTable, &d.housepic,
            &d.tenanttable, &d.resadtable, &d.ActivityTable, &d.CIdetails, &d.farmtable, &d.genTable, &d.admintable,
            &d.setttable, &d.biztable, &d.AdvertsTable, &d.titleTable, &d.FeesTable, &d.NamePurchaser, &d.MailPurchaser,
            &d.NameTable, &d.MailTable, &d.personalTable, &d.perspic, &d.PurchaseHistoryTable, &d.BuyerTable,
            &d.agentsTable, &d.RepsTable, &d.agentIDtable, &d.Settagents, &d.CycleName, &d.CycleTable, &d.councilTable,
            &d.labelstable, &d.InspectionsTable, &d.TaskTable, &d.TasksBydate, &d.ConfigTable, &d.suburbtable,
            &d.Local_dataTable, &d.ALLtasks, &d.ClientTasks, &d.QueryClientTasks, &d.Queryclause})
        if (ds->isEditing())
            ds->post();
}

} // namespace q::mainwindow
