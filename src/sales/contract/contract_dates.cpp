#include "sales/contract/contract_dates.h"

#include "contacts_diary/people/ownership.h"
#include "contacts_diary/people/purchaser.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/person_edits.h"
#include "platform/ui/prompts.h"
#include "sales/contract/contract_tasks.h"
#include "sales/contract/contract_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <map>

namespace q::sales {

namespace {

// The due dates whose tasks go with their amount or lender, and the settlement.
constexpr ContractDate dueDates[] {ContractDate::Settlement, ContractDate::Deposit, ContractDate::OptionBalance,
    ContractDate::Finance, ContractDate::OptionFinance};

// What the Delete key in a date box clears besides the date itself: the tasks of the date, when it has any.
struct DeleteRule {
    const char* field;
    bool ofProperty;
};
constexpr DeleteRule deletable[] {{"SOLD", true}, {"UNDEROFF", true}, {"EXCHANGE", false}, {"SETTLEMENT", false},
    {"DEPOSIT DATE", false}, {"OPTBALANCEDUE", false}, {"FINANCE DATE", false}, {"FINANCE ACTUAL DATE", false},
    {"OPTFINANCEDUE", false}, {"OPTFINANCERECEIVED", false}, {"DATE PRIOR SETT", false}, {"OPTSENT", false},
    {"OPTRECEIVED", false}};

QDate dateOf(const Value& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

// The rules of the contract's dates, living as long as the window.
class ContractDates : public QObject {
public:
    explicit ContractDates(TContractDlg& w) : QObject(&w), w_(w), c_(w.context()) { }

    void install()
    {
        sold_ = w_.atOpening().SOLD;
        const SaleFigures f = figures();
        for (ContractDate d : dueDates)
            written_[d] = taskTexts(d, f, w_.ContractAddress());
        fillboxes();

        // The contract date and the offer date: the "Offer on" task follows the contract date.
        for (const char* field : {"SOLD", "UNDEROFF"})
            w_.focusRules().onExit(bound(property(), QLatin1String(field)), [this] { DateOfferExit(); });
        // Each due date with its responsibility box.
        for (ContractDate d : dueDates) {
            const QString field = dateField(d);
            onEditedExit(bound(sett(), field), [this, d] { dueDateExit(d); });
            onEditedExit(w_.responsibilityBox(field), [this, d] { dueDateExit(d); });
            onEditedExit(w_.daysBox(field), [this, d] { daysExit(d); });
        }
        for (const char* field : {"OPTSENT", "OPTRECEIVED"})
            onEditedExit(bound(sett(), QLatin1String(field)), [this, field] { optionDateExit(QLatin1String(field)); });

        for (const DeleteRule& r : deletable)
            if (QWidget* box = bound(r.ofProperty ? property() : sett(), QLatin1String(r.field))) {
                box->installEventFilter(this);
                deleteBoxes_.insert(box, QLatin1String(r.field));
            }

        for (const char* field : {"DEPOSITDONE", "OPTBALANCEDONE"})
            clicked(field, [this](bool) { DBCheckBox2Click(); });
        for (const char* field : {"FINANCEDONE", "OPTFINANCEDONE"})
            clicked(field, [this](bool) { DBCheckBox3Click(); });
        clicked("UNCONDITIONAL", [this](bool on) { unconditionalClick(on); });
        clicked("SETTDONE", [this](bool on) { settledClick(on); });

        // An amount or a lender typed anew: the tasks written under the earlier text take the new one.
        for (const char* field : {"DEPOSIT", "OPTBALANCE", "FINANCE SOURCE", "OPTFINANCE SOURCE"}) {
            QWidget* box = bound(sett(), QLatin1String(field));
            auto* line = qobject_cast<QLineEdit*>(box);
            if (auto* combo = qobject_cast<QComboBox*>(box))
                line = combo->lineEdit();
            if (line)
                connect(
                    line, &QLineEdit::editingFinished, this, [this] { ui::guard(&w_, [this] { followFigures(); }); });
        }

        // The property row read again after the contract was cleared: its contract date and "Offer on" task are
        // gone, and a date typed next is a new one.
        connect(&property(), &db::DataSet::rowsChanged, this, [this] {
            ui::guard(&w_, [this] {
                if (property().isEmpty() || !property().value(QStringLiteral("SOLD")).isNull())
                    return;
                if (!taskOwnerOf(database(), w_.propertyId(), offerText()))
                    sold_ = QDate();
            });
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete
            || static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        // Delete with the whole date selected (as the box is entered) removes the date; inside a date being typed
        // it deletes a character.
        if (!box || box->selectedText() != box->text())
            return false;
        const QString field = deleteBoxes_.value(box);
        ui::guard(&w_, [&] { DatePickerKeyDown(field); });
        return true;
    }

private:
    db::Database& database() const { return c_.data.db(); }
    db::DataSet& sett() const { return w_.settTable(); }
    db::DataSet& property() const { return c_.data.propertyTable; }

    // The box that shows the field of the data set, whatever its page calls it.
    QWidget* bound(const db::DataSet& ds, const QString& field) const
    {
        for (QWidget* x : w_.findChildren<QWidget*>()) {
            const ui::Binder* b = ui::Binder::of(x);
            if (b && &b->dataSet() == &ds && ui::Binder::fieldOf(x).compare(field, Qt::CaseInsensitive) == 0)
                return x;
        }
        return nullptr;
    }

    // A rule for a box that runs on leaving it only when a person typed or picked in it since it last ran, so that
    // tabbing through the window writes nothing.
    void onEditedExit(QWidget* box, std::function<void()> rule)
    {
        if (!box)
            return;
        ui::onPersonEdit(box, this, [this, box] { edited_[box] = true; });
        w_.focusRules().onExit(box, [this, box, rule = std::move(rule)] {
            if (!edited_.value(box))
                return;
            edited_[box] = false;
            rule();
        });
    }

    void clicked(const char* field, std::function<void(bool)> rule)
    {
        // The box's binder, connected first, has written the tick into the record when this runs.
        if (auto* box = qobject_cast<QCheckBox*>(bound(sett(), QLatin1String(field))))
            connect(box, &QCheckBox::clicked, this,
                [this, rule = std::move(rule)](bool on) { ui::guard(&w_, [&] { rule(on); }); });
    }

    SaleFigures figures() const
    {
        const db::DataSet& s = sett();
        return SaleFigures::of(s.value(QStringLiteral("DEPOSIT")), s.value(QStringLiteral("OPTBALANCE")),
            s.value(QStringLiteral("FINANCE SOURCE")), s.value(QStringLiteral("OPTFINANCE SOURCE")));
    }

    ContractParties parties() const
    {
        return contractParties(database(), w_.propertyId(), w_.ownerNameId(), w_.purchaserNameId(), q::today());
    }

    void postSett()
    {
        if (sett().isEditing())
            sett().post();
    }
    void postProperty()
    {
        if (property().isEditing())
            property().post();
    }

    void showBell(ContractDate d, bool shown)
    {
        const QString name = QStringLiteral("Bell") + dateField(d).remove(u' ');
        if (auto* bell = w_.findChild<QLabel*>(name))
            bell->setVisible(shown);
    }

    QString ownerOfTasks(ContractDate d) const
    {
        const ui::DropDownBox* box = w_.responsibilityBox(dateField(d));
        const QString typed = box ? box->currentText().trimmed() : QString();
        return typed.isEmpty() ? w_.DefaultResponsible() : typed;
    }

    // The date's tasks as they stand and as they were last written.
    QStringList textsOf(ContractDate d) const
    {
        QStringList texts = taskTexts(d, figures(), w_.ContractAddress());
        for (const QString& t : replacedTexts(d))
            if (!texts.contains(t))
                texts.append(t);
        return texts;
    }

    void removeTasks(ContractDate d)
    {
        deleteTasks(database(), w_.propertyId(), textsOf(d));
        written_[d] = taskTexts(d, figures(), w_.ContractAddress());
        showBell(d, false);
    }

    // `fillboxes`: a responsibility box shows the owner of its date's due task, when there is one.
    void fillboxes()
    {
        for (ContractDate d : dueDates) {
            ui::DropDownBox* box = w_.responsibilityBox(dateField(d));
            if (!box)
                continue;
            if (const std::optional<QString> owner = taskOwnerOf(database(), w_.propertyId(), writtenTexts(d).value(0));
                owner && !owner->isEmpty())
                box->setEditText(*owner);
        }
    }

    QString offerText() const { return taskTexts(ContractDate::Sold, figures(), w_.ContractAddress()).value(0); }

    // --- the rules

    // `DateOfferExit`: the "Offer on" task follows the contract date when it changed since the task was written.
    void DateOfferExit()
    {
        const QDate sold = dateOf(property().value(QStringLiteral("SOLD")));
        if (sold == sold_)
            return;
        postProperty();
        db::Database& db = database();
        if (sold.isValid())
            writeDateTasks(db, parties(), ContractDate::Sold, sold, w_.DefaultResponsible(), figures(),
                w_.ContractAddress(), replacedTexts(ContractDate::Sold));
        else
            deleteTasks(db, w_.propertyId(), taskTexts(ContractDate::Sold, figures(), w_.ContractAddress()));
        showBell(ContractDate::Sold, sold.isValid());
        sold_ = sold;
    }

    // `ResSettledExit`, `ResDepositExit`, `ResFinanceExit`: the due date's tasks written again for the person
    // responsible, when the date is set.
    void dueDateExit(ContractDate d)
    {
        // A date still refused by its box is not taken for the one stored.
        if (auto* box = qobject_cast<QLineEdit*>(bound(sett(), dateField(d))); box && box->isModified())
            return;
        postSett();
        const QDate day = dateOf(sett().value(dateField(d)));
        if (!day.isValid()) {
            // A date emptied in its box (by Delete or by backspacing) takes its tasks with it.
            removeTasks(d);
            return;
        }
        written_[d] = writeDateTasks(
            database(), parties(), d, day, ownerOfTasks(d), figures(), w_.ContractAddress(), replacedTexts(d));
        showBell(d, true);
    }

    // The days boxes: the date is the contract date and so many days, and its tasks follow at once.
    void daysExit(ContractDate d)
    {
        QLineEdit* box = w_.daysBox(dateField(d));
        const QString typed = box ? box->text().trimmed() : QString();
        if (typed.isEmpty())
            return;
        bool ok = false;
        const int days = typed.toInt(&ok);
        if (!ok)
            throw Error(QStringLiteral("'%1' is not a valid integer value").arg(typed));
        const QDate sold = dateOf(property().value(QStringLiteral("SOLD")));
        if (!sold.isValid())
            return;
        sett().setValue(dateField(d), sold.addDays(days));
        postSett();
        dueDateExit(d);
    }

    void optionDateExit(const QString& field)
    {
        postSett();
        if (sett().value(field).isNull())
            return;
        NoteCompleted(database(), w_.propertyId(),
            field == QLatin1String("OPTSENT") ? QStringLiteral("Option sent") : QStringLiteral("Option received"),
            q::today());
    }

    // `DatePickerKeyDown`: Delete empties the date and removes its own tasks, nothing else.
    void DatePickerKeyDown(const QString& field)
    {
        const bool ofProperty = field == QLatin1String("SOLD") || field == QLatin1String("UNDEROFF");
        db::DataSet& ds = ofProperty ? property() : sett();
        ds.setValue(field, Value());
        ds.post();
        const std::optional<ContractDate> d = contractDateOf(field);
        if (!d)
            return;
        removeTasks(*d);
        if (*d == ContractDate::Sold)
            sold_ = QDate();
    }

    // `DBCheckBox2Click`: a deposit or option fee balance paid has no reminders left.
    void DBCheckBox2Click()
    {
        postSett();
        done("DEPOSITDONE", ContractDate::Deposit, QStringLiteral("Deposit received"));
        done("OPTBALANCEDONE", ContractDate::OptionBalance, QStringLiteral("Option Deposit received"));
    }

    // `DBCheckBox3Click`: finance approved.
    void DBCheckBox3Click()
    {
        postSett();
        done("FINANCEDONE", ContractDate::Finance, QStringLiteral("Finance approved"));
        done("OPTFINANCEDONE", ContractDate::OptionFinance, QStringLiteral("Option Finance approved"));
    }

    void done(const char* tick, ContractDate d, const QString& note)
    {
        if (!sett().value(QLatin1String(tick)).toBool())
            return;
        removeTasks(d);
        NoteCompleted(database(), w_.propertyId(), note, q::today());
    }

    // `unconditionalClick`: ticked and confirmed, the money conditions are met and their dates and tasks go; the
    // conditions' own tasks stay. Unticked, the contract is under offer again.
    void unconditionalClick(bool on)
    {
        if (!on) {
            property().setValue(QStringLiteral("CLASS"), QStringLiteral("UNDER OFFER"));
            postProperty();
            postSett();
            return;
        }
        if (!ui::askYesNo(
                &w_, QStringLiteral("Have all the conditions on this contract been satisfied?"), ui::Icon::Warning)) {
            sett().setValue(QStringLiteral("UNCONDITIONAL"), false);
            postSett();
            return;
        }
        postSett();
        NoteCompleted(database(), w_.propertyId(), QStringLiteral("Contract conditions are satisfied"), q::today());
        for (ContractDate d :
            {ContractDate::Deposit, ContractDate::OptionBalance, ContractDate::Finance, ContractDate::OptionFinance}) {
            removeTasks(d);
            sett().setValue(dateField(d), Value());
        }
        postSett();
    }

    // `settledExit`: ticked, the property is sold and the settlement's reminders go.
    void settledClick(bool on)
    {
        postSett();
        if (!on)
            return;
        property().setValue(QStringLiteral("CLASS"), QStringLiteral("SOLD"));
        postProperty();
        NoteCompleted(database(), w_.propertyId(), QStringLiteral("Contract settled"), q::today());
        removeTasks(ContractDate::Settlement);
        w_.pages()->setTabText(1, QStringLiteral("Owners details"));
    }

    void followFigures()
    {
        const SaleFigures now = figures();
        postSett();
        for (ContractDate d : dueDates) {
            const QStringList texts = taskTexts(d, now, w_.ContractAddress());
            const QStringList before = writtenTexts(d);
            for (qsizetype i = 0; i < texts.size() && i < before.size(); ++i)
                renameTasks(database(), w_.propertyId(), before.at(i), texts.at(i));
            written_[d] = texts;
        }
    }

    QStringList writtenTexts(ContractDate d) const
    {
        const auto it = written_.find(d);
        return it == written_.end() ? QStringList() : it->second;
    }

    // What the date's tasks replace: the texts they were last written under, and the offer, key-exchange and
    // settlement tasks that the purchaser window wrote under the property's address line, so that a sale never
    // keeps two sets of reminders.
    QStringList replacedTexts(ContractDate d) const
    {
        QStringList texts = writtenTexts(d);
        const db::DataSet& p = property();
        const QString line = contacts_diary::propertyAddressLine(p.value(QStringLiteral("UNIT")).toText(),
            p.value(QStringLiteral("NUMBER")).toText(), p.value(QStringLiteral("STREET")).toText(),
            p.value(QStringLiteral("SUBURB")).toText());
        QStringList purchaserWindow;
        if (d == ContractDate::Sold)
            purchaserWindow = {contacts_diary::OfferTask + line};
        else if (d == ContractDate::Settlement)
            purchaserWindow = {contacts_diary::KeyExchangeTask + line, contacts_diary::SettlementTask + line};
        for (const QString& t : purchaserWindow)
            if (!texts.contains(t))
                texts.append(t);
        return texts;
    }

    TContractDlg& w_;
    mainwindow::MainContext& c_;
    QDate sold_; // the contract date the "Offer on" task was last written for
    std::map<ContractDate, QStringList> written_; // the texts each date's tasks were last written under
    QHash<QWidget*, bool> edited_;
    QHash<QObject*, QString> deleteBoxes_;
};

} // namespace

void installContractDates(TContractDlg& window)
{
    (new ContractDates(window))->install();
}

} // namespace q::sales
