// The listing play: a new listing with its salesperson, price, dates, status and expiry; the earlier sale into the
// history when the property is listed again long after; the client's plan replaced; the thank-you letter, and the
// letters and mailing lists of the neighbours and of the targets.
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/rules/property_edits.h"
#include "mainwindow/pages/rules/sheet_actions.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/db/database.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"
#include "sales/wizard/listing_rules.h"
#include "sales/wizard/play_panels.h"
#include "sales/wizard/plays.h"
#include "sales/wizard/wizard_frame.h"
#include "sales/wizard/wizard_rules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>

namespace q::sales {

namespace {

using namespace buttons;

class ListingPlay : public WizardPlay {
public:
    QString title() const override { return QStringLiteral("Listing wizard - "); }
    QStringList stages() const override
    {
        return {QStringLiteral("Find Address"), QStringLiteral("Add address"), QStringLiteral("Listing details"),
            QStringLiteral("Identify rep responsible"), QStringLiteral("Select action plan"),
            QStringLiteral("Apply action plan"), QStringLiteral("Mail vendor"), QStringLiteral("Mail neighbours"),
            QStringLiteral("Print mailing list"), QStringLiteral("Mail targets"), QStringLiteral("Print mailing list"),
            QStringLiteral("Finished")};
    }
    QList<StageButtons> buttons() const override
    {
        //      skip skip2 mail print back start next  back step
        return withAddressStages({
            {Off, Off, Off, Off, On, On, On},
            {On, Off, Off, Off, On, On, On, 1},
            {Keep, Keep, Keep, Off, Keep, Keep, Keep},
            {Off, On, On, Off, On, On, On, 2},
            {On, Off, On, Off, On, On, On, 1},
            {Off, On, Off, On, On, On, On},
            {On, Off, On, Off, On, On, On},
            {Off, Keep, Off, On, On, On, On},
            {Keep, Keep, Keep, Off, Keep, Keep, Keep, 0, true},
        });
    }

    void build(TActwizDlg& frame) override
    {
        frame_ = &frame;
        mainwindow::MainContext& c = frame.context();
        mainwindow::MainData& d = c.data;
        panel_ = new QWidget;
        panel_->setObjectName(QStringLiteral("list"));
        const PanelBinders b = panelBinders(c, panel_);
        auto* agency = new ui::Binder(d.AgencyTable, panel_);
        auto* admin = new ui::Binder(d.admintable, panel_);
        auto* farm = new ui::Binder(d.farmtable, panel_);

        rep_ = new QComboBox(panel_);
        rep_->setObjectName(QStringLiteral("ListingRep"));
        listDate_ = b.property->date(QStringLiteral("LISTED"), QStringLiteral("Listdate"));
        listPrice_ = b.property->money(QStringLiteral("LIST"), QStringLiteral("listprice"));
        status_ = new QComboBox(panel_);
        status_->setObjectName(QStringLiteral("listing_status"));
        status_->setEditable(true);
        expireDays_ = new QLineEdit(panel_);
        expireDays_->setObjectName(QStringLiteral("expireday"));
        expireDays_->setMaximumWidth(60);
        expireDate_ = agency->date(QStringLiteral("LISTING EXPIRE"), QStringLiteral("Expiredate"));
        alarm_ = new QLabel(panel_);
        alarm_->setObjectName(QStringLiteral("alarmbell1"));
        alarm_->setPixmap(QIcon::fromTheme(QStringLiteral("appointment-soon")).pixmap(22, 22));
        alarm_->setToolTip(QStringLiteral("The expiry is in the diary"));
        alarm_->hide();
        auctionDate_ = farm->date(QStringLiteral("AUCTIONDATE"), QStringLiteral("auctiondate"));
        QLineEdit* auctionTime = farm->text(QStringLiteral("AUCTIONTIME"), QStringLiteral("auctiontime"));
        auctionTime->setMaxLength(7);
        auctionTime->setMaximumWidth(80);
        QWidget* description = descriptionBox(b, "DBMemo2", panel_);
        windowCard_ = admin->memo(QStringLiteral("PROPDES"), QStringLiteral("windowcard"));
        windowCard_->setMinimumHeight(40);
        windowCard_->setMaximumHeight(60);
        description->setMinimumHeight(44);
        description->setMaximumHeight(70);
        status_->setMinimumWidth(200);

        ui::setLayout(panel_,
            ui::Column {ui::heading(QStringLiteral("Listing details")),
                ui::Row {ui::Column {
                             ui::Form {{QStringLiteral("Representative"), rep_},
                                 {QStringLiteral("List date"), listDate_}, {QStringLiteral("list price"), listPrice_},
                                 {QStringLiteral("Price range from"),
                                     ui::Row {b.property->money(QStringLiteral("PRICELOW"), QStringLiteral("pricelow")),
                                         new QLabel(QStringLiteral("To"), panel_),
                                         b.property->money(QStringLiteral("PRICEHIGH"), QStringLiteral("pricehigh"))}},
                                 {QStringLiteral("Status"), status_},
                                 {QStringLiteral("Expiry (Days)"),
                                     ui::Row {expireDays_, new QLabel(QStringLiteral("(Date)"), panel_), expireDate_,
                                         alarm_, ui::Stretch {}}}},
                             featureBoxes(c, b, panel_)},
                    ui::Column {vendorBoxes(b, panel_),
                        ui::Form {{QStringLiteral("Inspection details"),
                                      agency->text(QStringLiteral("INSPECTION"), QStringLiteral("inspection"))},
                            {QStringLiteral("Auction venue"),
                                farm->text(QStringLiteral("AUCTION"), QStringLiteral("auction"))},
                            {QStringLiteral("Auction date"),
                                ui::Row {auctionDate_, new QLabel(QStringLiteral("Time"), panel_), auctionTime}},
                            {QStringLiteral("Anticipated price"),
                                b.property->money(QStringLiteral("AUCTIONVAL"), QStringLiteral("auctionval"))}}}},
                ui::Form {{QStringLiteral("Description"), description},
                    {QStringLiteral("Window card header"),
                        admin->text(QStringLiteral("WINCARD TITLE"), QStringLiteral("wincardtitle"))},
                    {QString(), windowCard_}}});
        frame.addPanel(panel_);

        // Leaving the expiry boxes after an edit dates the expiry and its reminders; tabbing through changes
        // nothing.
        QObject::connect(
            expireDays_, &QLineEdit::editingFinished, panel_, [this] { ui::guard(frame_, [this] { expiryLeft(); }); });
        QObject::connect(expireDate_, &QLineEdit::textEdited, panel_, [this] { expiryDateEdited_ = true; });
        QObject::connect(
            expireDate_, &QLineEdit::editingFinished, panel_, [this] { ui::guard(frame_, [this] { expiryLeft(); }); });
        QObject::connect(auctionDate_, &QLineEdit::editingFinished, panel_, [this] { expireDays_->clear(); });
        // `DBMemo2Exit`: leaving the description after an edit copies it to the window card.
        auto* memo = qobject_cast<QPlainTextEdit*>(description);
        QObject::connect(memo, &QPlainTextEdit::textChanged, panel_, [this, memo] {
            if (memo->hasFocus())
                descriptionEdited_ = true;
        });
        auto* focus = new ui::FocusRules(&frame);
        focus->onExit(memo, [this, memo] {
            if (!descriptionEdited_)
                return;
            descriptionEdited_ = false;
            ui::guard(frame_, [this, memo] {
                mainwindow::MainData& d = frame_->context().data;
                d.admintable.edit();
                d.admintable.setValue(QStringLiteral("PROPDES"), memo->toPlainText());
                d.admintable.post();
            });
        });
    }

    void run(TActwizDlg& frame, int stage) override
    {
        mainwindow::MainContext& c = frame.context();
        mainwindow::MainData& d = c.data;
        db::Database& db = d.db();
        switch (stage) {
        case 3: {
            mainwindow::BusyCursor busy;
            // The play's property from here on, whatever the list moves to.
            const documents::MergeSubject client = frame.currentSubject();
            NeighbourPropertyId_ = client.propertyId;
            clientNameId_ = client.nameId;
            // The client's current plan goes.
            contacts_diary::PlanProtocol p;
            p.OldPlanName = d.ActivityTable.isOpen() && !d.ActivityTable.isEmpty()
                ? d.ActivityTable.value(QStringLiteral("CYCLE DESCRIPTION")).toText().left(50)
                : QString();
            p.PlanSlot = 1;
            p.ClientNameId = client.nameId.toInteger();
            p.ClientPropertyId = client.propertyId;
            frame.hidePlanChoice();
            contacts_diary::storetasks(db, p, q::now(), c.session.CurrentBranch);
            if (d.ActivityTable.isOpen())
                d.ActivityTable.refresh();
            fillReps(c, rep_,
                repName(c,
                    d.AgencyTable.isOpen() && !d.AgencyTable.isEmpty() ? d.AgencyTable.value(QStringLiteral("REPID"))
                                                                       : Value()),
                true);
            status_->clear();
            status_->addItems(pickList(c, QStringLiteral("status.txt")));
            status_->setMaxVisibleItems(std::max(1, status_->count()));
            status_->setEditText(d.propertyTable.value(QStringLiteral("CLASS")).toText());
            // The listing date before this listing, taken once for the play's property: Back to this stage and on
            // again finds today's, which this stage wrote. Then today's as the new one.
            if (!previousListTaken_ || previousListFor_ != NeighbourPropertyId_) {
                const Value listed = d.propertyTable.value(QStringLiteral("LISTED"));
                PreviousListDate_ = listed.isNull() ? QDate() : listed.toDate();
                previousListFor_ = NeighbourPropertyId_;
                previousListTaken_ = true;
            }
            d.propertyTable.edit();
            d.propertyTable.setValue(QStringLiteral("LISTED"), q::now().date());
            d.propertyTable.post();
            alarm_->hide();
            frame.showPanel(panel_);
            listPrice_->setFocus();
            break;
        }
        case 4: {
            mainwindow::BusyCursor busy;
            for (db::DataSet* ds : {static_cast<db::DataSet*>(&d.NoteTable), static_cast<db::DataSet*>(&d.admintable),
                     static_cast<db::DataSet*>(&d.farmtable), static_cast<db::DataSet*>(&d.MailTable),
                     static_cast<db::DataSet*>(&d.NameTable)})
                ds->postIfEditing();
            // The listing is the branch's; a name that no salesperson has leaves the salesperson as recorded.
            if (d.AgencyTable.isOpen()) {
                d.AgencyTable.edit();
                if (const std::optional<RepFound> rep = FindrepRow(db, rep_->currentText()))
                    d.AgencyTable.setValue(QStringLiteral("REPID"), rep->REPID);
                d.AgencyTable.setValue(QStringLiteral("AGENTID"), c.session.CurrentBranch);
                d.AgencyTable.post();
            }
            d.AgencyTable.postIfEditing();
            db::Table& p = d.propertyTable;
            p.postIfEditing();
            if (relistMovesSale(p.value(QStringLiteral("LISTED")).toDate(), PreviousListDate_,
                    p.value(QStringLiteral("SALE")).toMoney())) {
                mainwindow::SaveToHistory(
                    p, p.value(QStringLiteral("SOLD")).toDate(), p.value(QStringLiteral("SALE")).toMoney());
                p.edit();
                p.setValue(QStringLiteral("SALE"), Value());
                p.setValue(QStringLiteral("SOLD"), Value());
                p.post();
            }
            p.edit();
            p.setValue(QStringLiteral("REDUCTION"), p.value(QStringLiteral("LIST")));
            p.setValue(QStringLiteral("REDUCED"), p.value(QStringLiteral("LISTED")));
            p.setValue(QStringLiteral("CLASS"), status_->currentText());
            p.post();
            ensureRow(db, QStringLiteral("resad"), QStringLiteral("ID"), NeighbourPropertyId_);
            ensureRow(db, QStringLiteral("notes"), QStringLiteral("ID"), NeighbourPropertyId_);
            for (db::Table* t : {&d.resadtable, &d.NoteTable})
                if (t->isOpen())
                    t->refresh();
            frame.hidePanel(panel_);
            frame.pressNext();
            break;
        }
        case 5:
            frame.showPlanChoice(planNames(db));
            break;
        case 6: {
            mainwindow::BusyCursor busy;
            contacts_diary::PlanProtocol p;
            p.NewPlanName = frame.chosenPlan();
            p.PlanSlot = 1;
            frame.hidePlanChoice();
            p.ClientPropertyId = NeighbourPropertyId_;
            applyWizardPlan(db, p, clientNameId_, q::now(), c.session.CurrentBranch);
            if (d.ActivityTable.isOpen())
                d.ActivityTable.refresh();
            frame.pressNext();
            break;
        }
        case 7: {
            keepAsBuyer(db, clientNameId_);
            if (d.BuyerTable.isOpen())
                d.BuyerTable.refresh();
            frame.hidePlanChoice();
            WizardLetter letter;
            letter.templateName = QStringLiteral("thanks.doc");
            letter.data = frame.mergeRecords({{NeighbourPropertyId_, clientNameId_}});
            letter.FileForClient = true;
            frame.makemail(letter);
            break;
        }
        case 8:
        case 9:
            listStage(frame, findstreet(db, NeighbourPropertyId_), stage == 8, QStringLiteral("tell20.doc"),
                QStringLiteral("No neighbours for property"));
            break;
        case 10:
        case 11:
            listStage(frame, findtargets(db, NeighbourPropertyId_), stage == 10, QStringLiteral("target.doc"),
                QStringLiteral("No targets for property"));
            break;
        default:
            break;
        }
    }

private:
    // A letter to the list (the first stage of a pair) or its mailing list (the second), each from its own records:
    // nothing is merged from what another stage wrote.
    void listStage(TActwizDlg& frame, const std::optional<QList<documents::MergeSubject>>& found, bool letterStage,
        const QString& letterTemplate, const QString& none)
    {
        if (!found) {
            frame.DisplayMessage(none);
            StageButtons b;
            b.mail = Off;
            b.back = Off;
            b.next = Off;
            b.start = On;
            frame.setButtons(b);
            return;
        }
        // Neither the letters nor the list are filed for the client: they go to many people.
        WizardLetter letter;
        letter.templateName = letterStage ? letterTemplate : QStringLiteral("mailing list.doc");
        letter.kind = letterStage ? office::MergeKind::Letters : office::MergeKind::Catalogue;
        letter.data = frame.mergeRecords(*found);
        letter.merged = *found;
        frame.makemail(letter);
        if (!letterStage)
            frame.DisplayMessage(QStringLiteral("List created"));
    }

    // `expiredayExit`: the expiry from the days or the date typed, with its two reminders.
    void expiryLeft()
    {
        mainwindow::MainContext& c = frame_->context();
        std::optional<QDate> expiry;
        if (!expireDays_->text().trimmed().isEmpty()) {
            const QDate listed = listDate_->date();
            expiry = expiryAfterDays(listed.isValid() ? listed : q::now().date(), expireDays_->text());
            expireDate_->setDate(*expiry);
        } else if (expiryDateEdited_ && !expireDate_->isBlank()) {
            expiry = expireDate_->date();
        }
        expiryDateEdited_ = false;
        expireDays_->clear();
        if (!expiry)
            return;
        mainwindow::setListingExpiry(c.data, *expiry, rep_->currentText());
        if (c.data.TaskTable.isOpen())
            c.data.TaskTable.refresh();
        alarm_->show();
    }

    TActwizDlg* frame_ = nullptr;
    QWidget* panel_ = nullptr;
    QComboBox *rep_ = nullptr, *status_ = nullptr;
    ui::DateBox *listDate_ = nullptr, *expireDate_ = nullptr, *auctionDate_ = nullptr;
    QLineEdit *listPrice_ = nullptr, *expireDays_ = nullptr;
    QLabel* alarm_ = nullptr;
    QPlainTextEdit* windowCard_ = nullptr;
    bool expiryDateEdited_ = false, descriptionEdited_ = false;
    QDate PreviousListDate_;
    bool previousListTaken_ = false;
    qint64 previousListFor_ = 0;
    qint64 NeighbourPropertyId_ = 0;
    Value clientNameId_;
};

} // namespace

std::unique_ptr<WizardPlay> makeListingPlay()
{
    return std::make_unique<ListingPlay>();
}

} // namespace q::sales
