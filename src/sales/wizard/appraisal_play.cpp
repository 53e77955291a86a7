// The appraisal play: the property appraised today by a salesperson, its suggested prices, an appraisal plan and
// the appraisal letter.
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "sales/wizard/play_panels.h"
#include "sales/wizard/plays.h"
#include "sales/wizard/wizard_frame.h"
#include "sales/wizard/wizard_rules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace q::sales {

namespace {

using namespace buttons;

class AppraisalPlay : public WizardPlay {
public:
    QString title() const override { return QStringLiteral("Appraisal wizard - "); }
    QStringList stages() const override
    {
        return {QStringLiteral("The address"), QStringLiteral("Add address"), QStringLiteral("Appraisal details"),
            QStringLiteral("Select action plan"), QStringLiteral("Apply plan"), QStringLiteral("Mail client"),
            QStringLiteral("Finished")};
    }
    QList<StageButtons> buttons() const override
    {
        //      skip skip2 mail print back start next  back step
        return withAddressStages({
            {On, On, Off, Off, On, On, On, 1},
            {Keep, Keep, Keep, Off, Keep, Keep, Keep},
            {Off, Off, On, Off, On, On, Off, 2},
            {Keep, Keep, Keep, Off, Keep, Keep, Keep, 1, true},
        });
    }

    void build(TActwizDlg& frame) override
    {
        mainwindow::MainContext& c = frame.context();
        panel_ = new QWidget;
        panel_->setObjectName(QStringLiteral("App"));
        const PanelBinders b = panelBinders(c, panel_);
        auto* appras = new ui::Binder(c.data.AppTable, panel_);
        rep_ = new QComboBox(panel_);
        rep_->setObjectName(QStringLiteral("Venrep"));
        suggestList_ = appras->money(QStringLiteral("SUGGEST LIST"), QStringLiteral("suggestlist"));
        const ui::Form details {{QStringLiteral("Appraised by"), rep_},
            {QStringLiteral("Suggested list $"), suggestList_},
            {QStringLiteral("Suggested sale $"),
                appras->money(QStringLiteral("SUGGEST SALE"), QStringLiteral("suggestsale"))},
            {QStringLiteral("Vendor expected"), appras->money(QStringLiteral("EXPECTED"), QStringLiteral("expected"))}};
        const ui::Column left {details, featureBoxes(c, b, panel_)};
        const ui::Row body {left, vendorBoxes(b, panel_)};
        const ui::Form description {{QStringLiteral("Description"), descriptionBox(b, "appdescription", panel_)}};
        ui::setLayout(panel_, ui::Column {ui::heading(QStringLiteral("Appraisal details")), body, description});
        frame.addPanel(panel_);
    }

    void run(TActwizDlg& frame, int stage) override
    {
        mainwindow::MainContext& c = frame.context();
        mainwindow::MainData& d = c.data;
        switch (stage) {
        case 3: {
            // The salesperson who appraised it, else the first of the branch.
            const Value appraiser = d.AgencyTable.isOpen() && !d.AgencyTable.isEmpty()
                ? d.AgencyTable.value(QStringLiteral("APPRAISEDBY1"))
                : Value();
            fillReps(c, rep_, repName(c, appraiser));
            frame.showPanel(panel_);
            suggestList_->setFocus();
            break;
        }
        case 4: {
            d.propertyTable.edit();
            d.propertyTable.setValue(QStringLiteral("APPRAISED ON"), q::now().date());
            d.propertyTable.post();
            d.AppTable.postIfEditing();
            d.NoteTable.postIfEditing();
            d.MailTable.postIfEditing();
            d.NameTable.postIfEditing();
            // A name that no salesperson has leaves the appraiser as recorded.
            if (const std::optional<RepFound> rep = FindrepRow(d.db(), rep_->currentText())) {
                d.AgencyTable.edit();
                d.AgencyTable.setValue(QStringLiteral("APPRAISEDBY1"), rep->REPID);
                d.AgencyTable.post();
            }
            frame.hidePanel(panel_);
            frame.showPlanChoice(appraisalPlans(planNames(d.db())));
            break;
        }
        case 5: {
            mainwindow::BusyCursor busy;
            contacts_diary::PlanProtocol p;
            p.NewPlanName = frame.chosenPlan();
            p.PlanSlot = 1;
            frame.hidePlanChoice();
            const documents::MergeSubject client = frame.currentSubject();
            p.ClientPropertyId = client.propertyId;
            applyWizardPlan(d.db(), p, client.nameId, q::now(), c.session.CurrentBranch);
            if (d.ActivityTable.isOpen())
                d.ActivityTable.refresh();
            frame.pressNext();
            break;
        }
        case 6: {
            const documents::MergeSubject client = frame.currentSubject();
            WizardLetter letter;
            letter.templateName = QStringLiteral("app1.doc");
            letter.data = frame.mergeRecords({client});
            letter.FileForClient = true;
            frame.makemail(letter);
            break;
        }
        default:
            break;
        }
    }

private:
    QWidget* panel_ = nullptr;
    QComboBox* rep_ = nullptr;
    QLineEdit* suggestList_ = nullptr;
};

} // namespace

std::unique_ptr<WizardPlay> makeAppraisalPlay()
{
    return std::make_unique<AppraisalPlay>();
}

} // namespace q::sales
