// The sale play ("Sales wizard - "): a property that has just found a buyer. Today's sale "UNDER OFFER" and its
// plan, the purchaser in the new owner window, then either the settlement at once (the "SALE" plan, "SOLD") or
// the contract window with the sales advice and the six letters to the parties, each merged from the contract's
// record as it stands at that stage.
#include "contacts_diary/people/new_owner_window.h"
#include "documents/merge_files.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "sales/contract/contract_merge_record.h"
#include "sales/contract/contract_window.h"
#include "sales/wizard/play_panels.h"
#include "sales/wizard/plays.h"
#include "sales/wizard/sale_rules.h"
#include "sales/wizard/wizard_frame.h"
#include "sales/wizard/wizard_rules.h"

#include <QLabel>
#include <QLineEdit>

namespace q::sales {

namespace {

using namespace buttons;

// The letters of stages 9 to 15, in the letters folder.
const char* const Letters[] = {"sales advice.doc", "acceptance purchaser.doc",
    "Conjuncting selling agent agreement.doc", "instruct purchaser settlement agent.doc", "acceptance vendor.doc",
    "Conjuncting listing agent agreement.doc", "instruct vendor settlement agent.doc"};

class SalePlay final : public WizardPlay {
public:
    QString title() const override { return QStringLiteral("Sales wizard - "); }
    QStringList stages() const override
    {
        return {QStringLiteral("Find address"), QStringLiteral("Add address"), QStringLiteral("Sale details"),
            QStringLiteral("Clear diaries"), QStringLiteral("Purchaser details"),
            QStringLiteral("Check contract status"), QStringLiteral("Apply post-settlement plan"),
            QStringLiteral("Contract"), QStringLiteral("Sales advice"), QStringLiteral("Mail purchaser"),
            QStringLiteral("Mail agent for purchaser"), QStringLiteral("Mail purchasers solicitor"),
            QStringLiteral("Mail seller"), QStringLiteral("Mail agent for seller"),
            QStringLiteral("Mail sellers solicitor"), QStringLiteral("Finished")};
    }
    QList<StageButtons> buttons() const override
    {
        //      skip skip2 mail print back start next  back step
        return withAddressStages({
            {On, On, Off, Off, On, On, On, 1},
            {Off, Off, Off, Off, On, On, On, 2},
            {Keep, Keep, Keep, Off, Keep, Keep, Keep, 1}, // set by what the new owner window saved
            {Off, Off, Off, Off, Off, Off, Off},
            {Off, Off, Off, Off, On, On, On, 3},
            {On, Off, Off, On, On, On, On, 1},
            {On, Off, On, Off, On, On, On, 1},
            {On, Off, On, Off, On, On, On},
            {On, Off, On, Off, On, On, On},
            {On, On, On, Off, On, On, On},
            {On, Off, On, Off, On, On, On},
            {Off, Off, On, Off, On, On, On},
            {.ends = true},
        });
    }

    void build(TActwizDlg& frame) override
    {
        mainwindow::MainContext& c = frame.context();
        panel_ = new QWidget;
        panel_->setObjectName(QStringLiteral("Sale"));
        const PanelBinders b = panelBinders(c, panel_);
        price_ = b.property->money(QStringLiteral("SALE"), QStringLiteral("saleprice"));
        QLineEdit* sold = b.property->date(QStringLiteral("SOLD"), QStringLiteral("contractdate"));
        price_->setMaximumWidth(160);
        sold->setMaximumWidth(120);
        const ui::Form details {{QStringLiteral("Sale price"), price_}, {QStringLiteral("Contract date"), sold}};
        const ui::Column left {details, featureBoxes(c, b, panel_)};
        const ui::Row body {left, vendorBoxes(b, panel_)};
        const ui::Form description {{QStringLiteral("Description"), descriptionBox(b, "saledescription", panel_)}};
        ui::setLayout(panel_, ui::Column {ui::heading(QStringLiteral("Sale details")), body, description});
        frame.addPanel(panel_);
    }

    void run(TActwizDlg& frame, int stage) override
    {
        switch (stage) {
        case 3:
            saleDetails(frame);
            break;
        case 4:
            clearDiaries(frame);
            break;
        case 5:
            purchaserDetails(frame);
            break;
        case 6:
            checkContractStatus(frame);
            break;
        case 7:
            postSettlementPlan(frame);
            break;
        case 8:
            contract(frame);
            break;
        case 16:
            frame.hideContract();
            break;
        default:
            if (stage >= 9 && stage <= 15)
                mail(frame, stage);
            break;
        }
    }

private:
    void saleDetails(TActwizDlg& frame)
    {
        mainwindow::MainData& d = frame.context().data;
        frame.showPanel(panel_);
        recordSaleDetails(d.propertyTable, previous_, q::today());
        price_->setFocus();
        price_->selectAll();
    }

    void clearDiaries(TActwizDlg& frame)
    {
        mainwindow::MainContext& c = frame.context();
        mainwindow::MainData& d = c.data;
        mainwindow::BusyCursor busy;
        frame.hidePanel(panel_);
        // What the panel holds is saved first: the price, the contract date and the other boxes.
        for (db::Table* t : {&d.propertyTable, &d.NoteTable, &d.MailTable, &d.NameTable})
            t->postIfEditing();
        const documents::MergeSubject client = frame.currentSubject();
        saleDetailsSaved(d.db(), client.propertyId, d.propertyTable.value(QStringLiteral("SOLD")));
        sales::clearDiaries(d.db(), client.propertyId, client.nameId, q::now(), c.session.CurrentBranch);
        if (d.ActivityTable.isOpen())
            d.ActivityTable.refresh();
        frame.pressNext();
    }

    void purchaserDetails(TActwizDlg& frame)
    {
        const db::Table& p = frame.context().data.propertyTable;
        const Value sold = p.value(QStringLiteral("SOLD"));
        const QDate contractDate = sold.isNull() ? q::today() : sold.toDate();
        frame.showNewOwner(contractDate.addDays(30));
    }

    void checkContractStatus(TActwizDlg& frame)
    {
        if (!frame.NewOwnerOpen()) {
            // Skipped here from the plan: the purchaser is entered (or the recorded one confirmed) first.
            frame.stayAt(5);
            purchaserDetails(frame);
            return;
        }
        const std::optional<NewOwnerSaved> saved = frame.saveNewOwner();
        if (!saved) {
            // The new owner window refused the entry and said why; nothing was written. It stays open with what
            // the user typed, and Next saves again.
            frame.stayAt(5);
            return;
        }
        saved_ = *saved;
        if (saved->ApplySalePlan) {
            frame.setButtons({.skip = Off, .skipTwo = Off, .mail = Off, .back = Off, .start = Off, .next = Off});
            frame.pressNext();
        } else {
            frame.pressSkip(1); // no stage 7: on to the contract
        }
    }

    void postSettlementPlan(TActwizDlg& frame)
    {
        mainwindow::MainContext& c = frame.context();
        mainwindow::MainData& d = c.data;
        {
            mainwindow::BusyCursor busy;
            contacts_diary::PlanProtocol protocol;
            protocol.NewPlanName = saved_.NewPlanName;
            protocol.OldPlanName = saved_.OldPlanName;
            protocol.PlanSlot = 1;
            protocol.ClientNameId = saved_.ClientNameId;
            protocol.ClientPropertyId = saved_.ClientPropertyId;
            d.db().transact([&] {
                applyWizardPlan(d.db(), protocol, q::now(), c.session.CurrentBranch);
                mainwindow::updateProperty(
                    d.db(), saved_.ClientPropertyId, {{QStringLiteral("CLASS"), QStringLiteral("SOLD")}});
            });
        }
        for (db::Table* t : {&d.propertyTable, &d.ActivityTable})
            if (t->isOpen() && !t->isEmpty())
                t->refresh();
        frame.endit();
    }

    void contract(TActwizDlg& frame)
    {
        // One contract window for the play; one of another property (the play started again elsewhere) goes.
        const documents::MergeSubject client = frame.currentSubject();
        if (TContractDlg* open = frame.contract(); open && open->propertyId() != client.propertyId)
            frame.freeContract();
        frame.showContract();
    }

    void mail(TActwizDlg& frame, int stage)
    {
        mainwindow::MainContext& c = frame.context();
        mainwindow::BusyCursor busy;
        const qint64 property = frame.currentSubject().propertyId;
        if (stage == 9) {
            // What is typed in the contract window is saved, and the window closes (the play keeps it).
            if (TContractDlg* open = frame.contract()) {
                open->postAll();
                open->MailPurchaser().postIfEditing();
                open->NamePurchaser().postIfEditing();
            }
            frame.hideContract();
        }
        // Each letter is merged from the contract as it stands now, whichever stages were skipped.
        ContractMergeRecord record(c.data.db(), documents::mergeSettings(c));
        WizardLetter letter;
        letter.templateName = QString::fromLatin1(Letters[stage - 9]);
        letter.data = record.header();
        record.append(letter.data, property);
        letter.FileForClient = true;
        frame.makemail(letter);
    }

    QWidget* panel_ = nullptr;
    QLineEdit* price_ = nullptr;
    std::optional<PreviousSale> previous_;
    NewOwnerSaved saved_;
};

} // namespace

std::unique_ptr<WizardPlay> makeSalePlay()
{
    return std::make_unique<SalePlay>();
}

} // namespace q::sales
