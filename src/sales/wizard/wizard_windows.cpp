#include "sales/wizard/wizard_windows.h"

#include "contacts_diary/people/new_owner_window.h"
#include "contacts_diary/people/new_record_window.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/paths.h"
#include "platform/ui/prompts.h"
#include "sales/contract/contract_window.h"
#include "sales/wizard/wizard_frame.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace q::sales {

namespace wizard_windows {

QSet<QWidget*> topLevels()
{
    const QWidgetList all = QApplication::topLevelWidgets();
    return QSet<QWidget*>(all.begin(), all.end());
}

void scrollContents(QWidget* window)
{
    QLayout* contents = window->layout();
    if (!contents)
        return;
    auto* inner = new QWidget;
    inner->setLayout(contents);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("playwindowscroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

void asPlayWindow(QWidget* window)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

} // namespace wizard_windows

using namespace wizard_windows;

// --- play windows

contacts_diary::TNewOwnerDlg* TActwizDlg::newOwner() const
{
    return newOwner_;
}

TContractDlg* TActwizDlg::contract() const
{
    return contract_;
}

QDialog* TActwizDlg::settlementPage() const
{
    return settlementPage_;
}

contacts_diary::TAddrecordDlg* TActwizDlg::newRecord() const
{
    return newRecord_;
}

contacts_diary::TNewOwnerDlg* TActwizDlg::showNewOwner(const QDate& settlement)
{
    if (newOwner_)
        closeNewOwner();
    auto* owner = new contacts_diary::TNewOwnerDlg(c_, this);
    owner->setMenuBarVisible(false);
    owner->setSettlementDate(settlement);
    asPlayWindow(owner);
    place(owner, 60, 10);
    owner->show();
    newOwner_ = owner;
    return owner;
}

std::optional<NewOwnerSaved> TActwizDlg::saveNewOwner()
{
    if (!newOwner_)
        return std::nullopt;
    if (!newOwner_->SaveExit())
        return std::nullopt;
    NewOwnerSaved saved;
    saved.ApplySalePlan = newOwner_->ApplySalePlan();
    const contacts_diary::PlanProtocol p = newOwner_->protocol();
    saved.ClientNameId = p.ClientNameId;
    saved.ClientPropertyId = p.ClientPropertyId;
    saved.NewPlanName = p.NewPlanName;
    saved.OldPlanName = p.OldPlanName;
    delete newOwner_.data();
    for (db::Table* t : {&c_.data.MailTable, &c_.data.NameTable, &c_.data.propertyTable})
        if (t->isOpen())
            t->refresh();
    return saved;
}

void TActwizDlg::closeNewOwner()
{
    if (!newOwner_)
        return;
    newOwner_->Exit1Click();
    delete newOwner_.data();
    for (db::Table* t : {&c_.data.MailTable, &c_.data.NameTable, &c_.data.propertyTable})
        if (t->isOpen())
            t->refresh();
}

TContractDlg* TActwizDlg::showContract()
{
    if (!contract_) {
        contract_ = new TContractDlg(c_, TContractDlg::Mode::Wizard, this);
        asPlayWindow(contract_);
        place(contract_, 50, 10);
    }
    contract_->show();
    contract_->raise();
    contractOpen_ = true;
    return contract_;
}

void TActwizDlg::hideContract()
{
    if (contract_)
        contract_->hide();
    contractOpen_ = false;
}

void TActwizDlg::freeContract()
{
    delete contract_.data();
    contractOpen_ = false;
}

void TActwizDlg::showSettlementPage(QDialog* page)
{
    if (settlementPage_ && settlementPage_ != page)
        closeSettlementPage();
    // A window of the wizard's own, as the other play windows are: the modal wizard would block any other, and
    // the user could not type on the page.
    page->setParent(this, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    place(page, 60, 50);
    // Closed by its own means (Escape): the play knows it is gone, and the next stage asks to go back to it.
    connect(page, &QDialog::finished, this, [this, page] {
        if (settlementPage_ != page)
            return;
        settlementPage_ = nullptr;
        page->deleteLater();
    });
    page->show();
    settlementPage_ = page;
}

void TActwizDlg::closeSettlementPage()
{
    QDialog* page = settlementPage_;
    if (!page)
        return;
    settlementPage_ = nullptr;
    page->close();
    delete page;
}

void TActwizDlg::closeWindows(Closing by)
{
    closeLetter();
    if (by != Closing::Next)
        closeNewOwner();
    if (by == Closing::Back || by == Closing::Finish)
        delete newRecord_.data(); // unsaved
    if (by == Closing::Skip || by == Closing::Finish)
        freeContract();
    if (by != Closing::Next)
        closeSettlementPage();
}

// --- the stage's letter

documents::DataFile TActwizDlg::mergeRecords(const QList<documents::MergeSubject>& subjects)
{
    documents::StandardMergeRecord record(c_.data.db(), documents::mergeSettings(c_));
    documents::DataFile file = record.header();
    record.appendAll(file, subjects);
    return file;
}

documents::MergeSubject TActwizDlg::currentSubject() const
{
    const db::Table& p = c_.data.propertyTable;
    if (!p.isOpen() || p.isEmpty())
        return {};
    return {p.value(QStringLiteral("ID")).toInteger(), p.value(QStringLiteral("NAMEID"))};
}

void TActwizDlg::makemail(const WizardLetter& letter)
{
    const QString MergeFilePath = joinPath(c_.session.ProgramDir, QStringLiteral("merge.dat"));
    documents::writeDataFile(MergeFilePath, letter.data);
    if (letter.twins)
        documents::CreateCSVFormat(c_.session.ProgramDir, QStringLiteral("merge"));
    documents::WordRun run;
    run.MergeFilePath = MergeFilePath;
    run.data = letter.data.table;
    run.TemplatePath = joinPath(documents::lettersFolder(c_.session.NetDrive), letter.templateName);
    run.kind = letter.kind;
    run.RunMergeNow = true;
    run.FileForClient = letter.FileForClient;
    run.LogForList = letter.LogForList;
    run.CorrespondenceId = correspondenceId_;
    run.CorrespondenceNameId = correspondenceNameId_;
    run.merged = letter.merged;
    const QSet<QWidget*> before = topLevels();
    {
        mainwindow::BusyCursor busy;
        documents::ActivateWord(c_, run);
    }
    // The letter's own window, which moving on closes; the user's other documents stay.
    for (QWidget* w : topLevels())
        if (!before.contains(w) && w->isWindow() && w != this)
            letter_ = w;
    letterOpen_ = true;
}

void TActwizDlg::closeLetter()
{
    if (letter_) {
        letter_->close();
        letter_->deleteLater();
    }
    letter_ = nullptr;
    letterOpen_ = false;
}

void TActwizDlg::Print_mail()
{
    if (!letter_)
        return;
    QAction* print = letter_->findChild<QAction*>(QStringLiteral("Print"));
    if (!print)
        return;
    print->trigger();
    if (letter_) {
        letter_->showMinimized();
        letter_->showNormal();
    }
}

} // namespace q::sales
