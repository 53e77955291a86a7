// The settlement play ("Settlement wizard - "): completes a sale whose purchaser was recorded earlier. The page
// collects the purchaser's details and the seller's address after settlement; the next stage composes both
// letters from it and settles, once; then the "SALE" plan from the settlement date, and the two letters.
#include "contacts_diary/people/ownership.h"
#include "documents/barcodes.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/office/address_engine.h"
#include "platform/ui/prompts.h"
#include "sales/wizard/plays.h"
#include "sales/wizard/settlement.h"
#include "sales/wizard/settlement_letters.h"
#include "sales/wizard/settlement_page.h"
#include "sales/wizard/wizard_frame.h"
#include "sales/wizard/wizard_rules.h"

namespace q::sales {

namespace {

constexpr Button On = Button::On, Off = Button::Off, Keep = Button::Keep;

class SettlementPlay final : public WizardPlay {
public:
    QString title() const override { return QStringLiteral("Settlement wizard - "); }
    QStringList stages() const override
    {
        return {QStringLiteral("Purchaser details"), QStringLiteral("Identify rep responsible"),
            QStringLiteral("Apply post-settlement plan"), QStringLiteral("Mail seller"),
            QStringLiteral("Mail purchaser"), QStringLiteral("Finished")};
    }
    QList<StageButtons> buttons() const override
    {
        //        skip  skipTwo mail  print back  start next  backStep
        return {
            {Off, Off, Off, Off, Off, Keep, On, 0},
            {On, Off, Off, Off, On, On, On, 1},
            {Keep, Keep, Keep, Off, Keep, Keep, Keep, 0},
            {On, Off, On, Off, On, On, On, 2},
            {Off, Off, On, Off, On, On, On, 1},
            {.ends = true},
        };
    }
    bool beginsWithAddress() const override { return false; }

    void enter(TActwizDlg& frame) override
    {
        // The address engine is checked at every entry; its message is shown once a play.
        mainwindow::MainContext& c = frame.context();
        BarcodesEnabled_ = documents::CheckBarcodeEngine(
            documents::workstationAddressEngine(), q::today(), [&](const QString& text) {
                if (engineMessageShown_)
                    return;
                engineMessageShown_ = true;
                ui::prompts().message(c.window, text, ui::Icon::Information, ui::Answer::Ok, ui::Answer::Ok);
            });
    }

    void run(TActwizDlg& frame, int stage) override
    {
        switch (stage) {
        case 1:
            purchaserDetails(frame);
            break;
        case 2:
            settle(frame);
            break;
        case 3:
            applySalePlan(frame);
            break;
        case 4:
            mail(frame, QStringLiteral("settled vendor.doc"), letters_.seller);
            break;
        case 5:
            mail(frame, QStringLiteral("settled purchaser.doc"), letters_.purchaser);
            break;
        default:
            break;
        }
    }

private:
    // A stage that cannot go on says why; the user goes back or finishes.
    static void refuse(TActwizDlg& frame, const QString& why)
    {
        frame.DisplayMessage(why);
        frame.setButtons({.skip = Off, .skipTwo = Off, .mail = Off, .next = Off});
    }

    void purchaserDetails(TActwizDlg& frame)
    {
        mainwindow::MainContext& c = frame.context();
        const std::optional<qint64> property = mainwindow::currentProperty(c);
        if (!property)
            return refuse(frame, QStringLiteral("You must select a property first"));
        // After the settlement the page opens again on what was settled, so that the letters can be corrected;
        // it settles nothing a second time.
        if (!settled_ || entry_.propertyId != *property) {
            if (const std::optional<QString> refused = settlementRefusal(c.data.db(), *property))
                return refuse(frame, *refused);
            settled_ = false;
            entry_ = settlementEntry(c.data.db(), *property);
        }
        frame.showSettlementPage(new TWizsetDlg(c, entry_));
    }

    void settle(TActwizDlg& frame)
    {
        mainwindow::MainContext& c = frame.context();
        auto* page = qobject_cast<TWizsetDlg*>(frame.settlementPage());
        if (!page) {
            // Back from the letters: the sale stays settled as it was.
            if (settled_)
                frame.pressNext();
            else
                refuse(frame, QStringLiteral("Press Back to check the purchaser's details"));
            return;
        }
        try {
            const SettlementEntry entry = page->entry();
            letters_ = composeSettlementLetters(c.data.db(), entry, barcodeLookup());
            if (!settled_) {
                c.data.postPending();
                protocol_ = SettleNow(c.data.db(), entry);
                settled_ = true;
            }
            entry_ = entry;
        } catch (...) {
            // Nothing was settled: the page stays as the user left it, and Next settles again.
            frame.stayAt(1);
            throw;
        }
        frame.closeSettlementPage();
        readAgain(c);
        frame.pressNext();
    }

    void applySalePlan(TActwizDlg& frame)
    {
        if (!settled_)
            return refuse(frame, QStringLiteral("Press Back to check the purchaser's details"));
        mainwindow::MainContext& c = frame.context();
        db::Database& db = c.data.db();
        {
            mainwindow::BusyCursor busy;
            contacts_diary::PlanProtocol protocol = protocol_;
            protocol.OldPlanName = contacts_diary::currentPlan(db, protocol.ClientPropertyId);
            protocol.PlanSlot = 1;
            protocol.NewPlanName = contacts_diary::plan_name::Sale;
            const QDateTime start = entry_.settlement.isValid() ? QDateTime(entry_.settlement, QTime(0, 0)) : q::now();
            db.transact([&] {
                applyWizardPlan(db, protocol, start, c.session.CurrentBranch);
                keepAsBuyer(db, protocol.ClientNameId);
                mainwindow::updateProperty(
                    db, protocol.ClientPropertyId, {{QStringLiteral("CLASS"), QStringLiteral("SOLD")}});
            });
        }
        readAgain(c);
        frame.pressNext();
    }

    void mail(TActwizDlg& frame, const QString& templateName, const QStringList& record)
    {
        if (record.isEmpty())
            return refuse(frame, QStringLiteral("Press Back to check the purchaser's details"));
        WizardLetter letter;
        letter.templateName = templateName;
        letter.data = SettlementLetterFile(record);
        letter.twins = false;
        letter.FileForClient = true;
        frame.makemail(letter);
    }

    BarcodeLookup barcodeLookup() const
    {
        office::AddressEngine* engine = documents::workstationAddressEngine();
        if (!BarcodesEnabled_ || !engine)
            return {};
        return [engine](const QString& line1, const QString& line2, const QString& city) {
            try {
                return documents::LookupBarcode(*engine, line1, line2, city);
            } catch (...) {
                return QString(); // a letter without its barcode all the same
            }
        };
    }

    static void readAgain(mainwindow::MainContext& c)
    {
        for (db::Table* t : {&c.data.MailTable, &c.data.NameTable, &c.data.propertyTable, &c.data.ActivityTable})
            if (t->isOpen() && !t->isEmpty())
                t->refresh();
    }

    bool BarcodesEnabled_ = false;
    bool engineMessageShown_ = false;
    bool settled_ = false;
    SettlementEntry entry_;
    contacts_diary::PlanProtocol protocol_;
    SettlementLetters letters_;
};

} // namespace

std::unique_ptr<WizardPlay> makeSettlementPlay()
{
    return std::make_unique<SettlementPlay>();
}

} // namespace q::sales
