#include "mainwindow/pages/rules/field_rules.h"

#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/rules/agency_fields.h"
#include "mainwindow/pages/rules/property_edits.h"
#include "mainwindow/pages/rules/sheet_actions.h"
#include "mainwindow/pages/rules/unit_boxes.h"
#include "mainwindow/pictures/pictures.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/ui/binding.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/focus.h"
#include "platform/ui/prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace q::mainwindow {

namespace {

using Rule = std::function<void()>;

// --- widgets, whatever kind of box a page uses

QString textOf(const QWidget* w)
{
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return w ? w->property("text").toString() : QString();
}

void setTextOf(QWidget* w, const QString& text)
{
    if (!w)
        return;
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text, Qt::MatchFixedString));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    } else {
        w->setProperty("text", text);
    }
}

// Replaces a combo box's list; the text it shows stays.
void fillList(QComboBox* box, const QStringList& items)
{
    const QString text = box->currentText();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text, Qt::MatchFixedString));
}

// A salesperson list as it opens: the box shows nothing, and lists the names.
void openEmptied(QComboBox* box, const QStringList& names)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(-1);
    box->setEditText({});
}

// Runs the rule for each change a person makes: typing into the box, or picking from its list.
void onUserEdit(QWidget* w, const Rule& rule)
{
    const auto run = [w, rule] { ui::guard(w->window(), rule); };
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QObject::connect(c, &QComboBox::activated, c, run);
        if (c->lineEdit())
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, run);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(e, &QLineEdit::textEdited, e, run);
    }
}

QLineEdit* lineEditOf(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* w, std::function<bool(QKeyEvent*)> rule) : QObject(w), rule_(std::move(rule))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        return rule_(static_cast<QKeyEvent*>(event));
    }

private:
    std::function<bool(QKeyEvent*)> rule_;
};

// --- the rules of one set of pages

class FieldRules : public QObject {
public:
    FieldRules(MainContext& c, QWidget* pages, FieldRuleHooks hooks)
        : QObject(pages), c_(c), d_(c.data), pages_(pages), hooks_(std::move(hooks)),
          focus_(new ui::FocusRules(pages->window()))
    {
    }

    void attach()
    {
        propertyRules();
        unitRules();
        agencyRules();
        sheetRules();
        for (auto it = enters_.cbegin(); it != enters_.cend(); ++it)
            focus_->onEnter(it.key(), [rules = it.value()] {
                for (const Rule& r : rules)
                    r();
            });
        for (auto it = exits_.cbegin(); it != exits_.cend(); ++it)
            focus_->onExit(it.key(), [rules = it.value()] {
                for (const Rule& r : rules)
                    r();
            });
    }

private:
    // --- finding boxes

    QWidget* named(const QString& name) const { return pages_->findChild<QWidget*>(name); }

    QList<QWidget*> bound(const db::DataSet& ds, const QString& field) const
    {
        QList<QWidget*> out;
        for (QWidget* w : pages_->findChildren<QWidget*>()) {
            const ui::Binder* b = ui::Binder::of(w);
            if (b && &b->dataSet() == &ds && equalsNoCase(ui::Binder::fieldOf(w), field))
                out << w;
        }
        return out;
    }

    QWidget* boundOne(const db::DataSet& ds, const QString& field) const
    {
        const QList<QWidget*> all = bound(ds, field);
        return all.isEmpty() ? nullptr : all.first();
    }

    QWidget* window() const { return pages_->window(); }

    void onEnter(QWidget* w, const Rule& r)
    {
        if (w)
            enters_[w].append(r);
    }
    void onExit(QWidget* w, const Rule& r)
    {
        if (w)
            exits_[w].append(r);
    }

    // --- "was this box edited?"

    // The record the pages show: a move of the property or person makes an earlier snapshot meaningless.
    QList<Value> shownRecord() const
    {
        const auto key = [](const db::DataSet& ds, const char* field) {
            return ds.isOpen() ? ds.value(QString::fromLatin1(field)) : Value();
        };
        return {key(d_.propertyTable, "ID"), key(d_.NameTable, "NAMEID")};
    }

    struct Watch {
        db::DataSet* ds = nullptr;
        QString field;
        bool held = false;
        QList<Value> record;
        Value value;
    };

    // The box's field is remembered as the box is entered, so that its exit rules can tell an edit.
    void watch(QWidget* w, db::DataSet& ds, const QString& field)
    {
        if (!w || watches_.contains(w))
            return;
        watches_.insert(w, {&ds, field});
        enters_[w].prepend([this, w] {
            Watch& x = watches_[w];
            x.held = x.ds->isOpen();
            if (x.held) {
                x.record = shownRecord();
                x.value = x.ds->value(x.field);
            }
        });
    }

    // Whether the watched field changed since its box was entered (or, when the box was not entered through the
    // page, whether the row holds an unsaved change of it). Asked once per exit.
    bool edited(QWidget* w)
    {
        Watch& x = watches_[w];
        if (!x.ds || !x.ds->isOpen())
            return false;
        if (!std::exchange(x.held, false))
            return x.ds->fieldModified(x.field);
        return x.record == shownRecord() && x.ds->value(x.field) != x.value;
    }

    // Runs an exit rule only after an edit of the box's field.
    void onEditedExit(QWidget* w, db::DataSet& ds, const QString& field, const Rule& r)
    {
        if (!w)
            return;
        watch(w, ds, field);
        exits_[w].append([this, w, r] {
            if (edited(w))
                r();
        });
    }

    // Unbound boxes: a person's typing or picking since the box was entered.
    void trackEdits(QWidget* w)
    {
        if (!w || tracked_.contains(w))
            return;
        tracked_.insert(w);
        onUserEdit(w, [this, w] { typed_.insert(w); });
        enters_[w].prepend([this, w] { typed_.remove(w); });
    }
    bool typedIn(QWidget* w) { return typed_.remove(w); }

    // --- Market information, the type pages, the date boxes and the change stamp

    void propertyRules()
    {
        db::DataSet& p = d_.propertyTable;

        // What was remembered or typed belongs to the property it was remembered or typed on.
        connect(&p, &db::DataSet::scrolled, this, [this, &p] {
            const Value id = p.isOpen() ? p.value(QStringLiteral("ID")) : Value();
            if (id != shownId_) {
                prior_.reset();
                typed_.clear();
                shownId_ = id;
            }
        });

        for (const char* name : {"unum1", "number", "st", "sub"})
            if (QLineEdit* e = lineEditOf(named(QString::fromLatin1(name))))
                onEnter(named(QString::fromLatin1(name)), [e] { QTimer::singleShot(0, e, [e] { e->selectAll(); }); });

        const QList<QPair<QString, QString>> numbers {{"unum1", "UNIT"}, {"number", "NUMBER"}};
        for (const auto& number : numbers) {
            const QString field = number.second;
            onEditedExit(named(number.first), p, field, [&p, field] {
                const Value padded = paddedNumber(p.value(field).toText());
                if (p.value(field) != padded)
                    p.setValue(field, padded);
                if (p.isEditing())
                    p.post();
            });
        }

        for (QWidget* w : bound(p, QStringLiteral("AGE")))
            onEditedExit(w, p, QStringLiteral("AGE"), [&p] { ageLeft(p, q::today().year()); });
        for (QWidget* w : bound(p, QStringLiteral("BUILT")))
            onEditedExit(w, p, QStringLiteral("BUILT"), [&p] { builtLeft(p, q::today().year()); });
        onEditedExit(named(QStringLiteral("front")), p, QStringLiteral("FRONTAGE"), [&p] {
            p.setValue(QStringLiteral("FRONTAGE"), frontageText(p.value(QStringLiteral("FRONTAGE")).toText()));
            p.post();
        });
        for (const QString& field : {QStringLiteral("BED"), QStringLiteral("BATH")})
            for (QWidget* w : bound(p, field))
                if (QLineEdit* e = lineEditOf(w))
                    connect(e, &QLineEdit::textEdited, this, [e, &p, field](const QString& typed) {
                        const QString t = bedroomsText(typed);
                        if (t == typed)
                            return;
                        e->setText(t);
                        ui::guard(e->window(), [&] { p.setValue(field, t); });
                    });

        // Prices and dates, with the sale remembered in between.
        QWidget* list = named(QStringLiteral("list"));
        onEnter(list, [this, &p] { enterListPrice(p, prior_); });
        for (const char* name : {"reduction", "Lowprice", "HighPrice"})
            onEnter(named(QString::fromLatin1(name)), [this, &p] { enterCurrentPrice(p, prior_); });
        onEnter(named(QStringLiteral("sale")), [this, &p] { enterSalePrice(p, prior_); });
        QList<QWidget*> listingDates {named(QStringLiteral("listed"))};
        listingDates << bound(d_.CIdetails, QStringLiteral("RENTED"))
                     << bound(d_.CIdetails, QStringLiteral("APPRAISED"));
        for (QWidget* w : listingDates)
            onEnter(w, [this, &p] { enterListingDate(p, prior_); });

        onEditedExit(list, p, QStringLiteral("LIST"), [&p] { leaveListPrice(p); });
        onEditedExit(named(QStringLiteral("reduction")), p, QStringLiteral("REDUCTION"),
            [this, &p] { leaveCurrentPrice(p, prior_); });
        onEditedExit(
            named(QStringLiteral("Lowprice")), p, QStringLiteral("PRICELOW"), [this, &p] { leavePriceLow(p, prior_); });
        onEditedExit(named(QStringLiteral("HighPrice")), p, QStringLiteral("PRICEHIGH"),
            [this, &p] { leavePriceHigh(p, prior_); });
        onEditedExit(
            named(QStringLiteral("listed")), p, QStringLiteral("LISTED"), [this, &p] { leaveListingDate(p, prior_); });
        if (QWidget* sold = named(QStringLiteral("sold"))) {
            watch(sold, p, QStringLiteral("SOLD"));
            onExit(sold, [this, sold, &p] {
                if (edited(sold))
                    stamp(leaveSaleDate(p, prior_));
                else
                    prior_.reset();
            });
        }
        onEditedExit(named(QStringLiteral("undero")), p, QStringLiteral("UNDEROFF"),
            [this, &p] { stamp(leaveUnderOfferDate(p)); });

        // The Delete key clears the dates of these fields, and the home-open and auction times.
        const QList<QPair<db::DataSet*, QStringList>> clearable {
            {&p,
                {"LISTED", "REDUCED", "SOLD", "UNDEROFF", "SOLD1", "SOLD2", "SOLD3", "SOLD4", "APPRAISED ON",
                    "HOMEOPENDATE", "HOMEOPENFROM", "HOMEOPENTO"}},
            {&d_.AgencyTable, {"LISTING EXPIRE"}},
            {&d_.farmtable, {"AUCTIONDATE", "AUCTIONTIME"}},
            {&d_.biztable, {"ESTABLISHED", "COMMENCED"}},
            {&d_.CIdetails, {"RENTED", "APPRAISED"}},
            {&d_.ActivityTable, {"FIRST CONTACT", "LAST CONTACT", "NEXT CONTACT"}},
            {&d_.personalTable, {"BIRTHADY1", "BIRTHDAY2", "BIRTHDAY3", "BIRTHDAY4", "BIRTHDAY5"}},
        };
        for (const auto& entry : clearable) {
            db::DataSet* ds = entry.first;
            for (const QString& field : entry.second)
                for (QWidget* w : bound(*ds, field))
                    new KeyFilter(w, [w, ds, field](QKeyEvent* key) {
                        const auto modifiers = key->modifiers();
                        if (key->key() == Qt::Key_Delete
                            && (modifiers == Qt::NoModifier || modifiers == Qt::KeypadModifier))
                            ui::guard(w->window(), [&] { clearDateField(*ds, field); });
                        return false; // the key still does its work in the box
                    });
        }
    }

    void stamp(PictureStamp s)
    {
        if (s != PictureStamp::None)
            Flagimage(c_, s == PictureStamp::Sold);
    }

    // --- the unit boxes

    void unitRules()
    {
        for (const QString& name : unitBoxNames()) {
            auto* box = qobject_cast<QLineEdit*>(named(name));
            if (!box)
                continue;
            new KeyFilter(box, [this, box](QKeyEvent* key) {
                const QString typed = key->text();
                if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                    return false; // a shortcut, not a character
                if (typed.isEmpty() || isUnitKey(typed) || typed.front() < u' ' || typed.front() == QChar(0x7f))
                    return false;
                QApplication::beep();
                ui::inform(window(), QStringLiteral("You can only enter numbers into this field"));
                // The key counts as a backspace, as it always has.
                unitsTypedOn_[unitGroup(box->objectName())] = shownRecord();
                box->backspace();
                convertUnits(box);
                return true;
            });
            connect(box, &QLineEdit::textEdited, this, [this, box, name] {
                unitsTypedOn_[unitGroup(name)] = shownRecord();
                convertUnits(box);
            });
            onExit(box, [this, name] { storeUnits(unitGroup(name)); });
        }
    }

    void convertUnits(QLineEdit* box)
    {
        ui::guard(window(), [&] {
            for (const auto& [target, text] : linkedUnitTexts(box->objectName(), box->text()))
                if (auto* e = qobject_cast<QLineEdit*>(named(target)))
                    e->setText(text);
        });
    }

    QList<QLineEdit*> groupBoxes(const QString& group) const
    {
        QList<QLineEdit*> out;
        for (const QString& name : unitBoxNames())
            if (unitGroup(name) == group)
                if (auto* e = qobject_cast<QLineEdit*>(named(name)))
                    out << e;
        return out;
    }

    // The text of the box whose unit the group stores (square metres, hectares, millimetres), worked out from a
    // box of another unit when the page has none.
    QString storedUnitText(const QString& group) const
    {
        static const QHash<QString, QStringList> primary {{"land", {"land"}},
            {"floor", {"housesqm1", "housesqm2", "housesqm3"}}, {"crop", {"crop"}}, {"fallow", {"fallow"}},
            {"rain", {"rain"}}};
        const QStringList wanted = primary.value(group);
        for (const QString& name : wanted)
            if (auto* e = qobject_cast<QLineEdit*>(named(name)))
                return e->text();
        for (QLineEdit* e : groupBoxes(group))
            for (const auto& [target, text] : linkedUnitTexts(e->objectName(), e->text()))
                if (wanted.contains(target))
                    return text;
        return {};
    }

    void storeUnits(const QString& group)
    {
        const QList<QLineEdit*> boxes = groupBoxes(group);
        if (std::none_of(boxes.begin(), boxes.end(), [](QLineEdit* e) { return e->isModified(); }))
            return; // shown, not edited: nothing to store
        if (unitsTypedOn_.value(group) != shownRecord())
            return; // typed on a record that is no longer shown
        const QString text = storedUnitText(group);
        if (group == u"land" || group == u"floor") {
            const std::optional<QString> v = group == u"land" ? landAreaValue(text) : floorAreaValue(text);
            db::DataSet& p = d_.propertyTable;
            p.setValue(
                group == u"land" ? QStringLiteral("LAND AREA") : QStringLiteral("AREA"), v ? Value(*v) : Value());
            p.post();
        } else {
            // An emptied box stores nothing.
            const std::optional<double> v = unitNumber(text);
            if (v) {
                static const QHash<QString, QString> fields {
                    {"crop", "CROPANN"}, {"fallow", "CROPFELL"}, {"rain", "AVERAGERAIN"}};
                db::DataSet& farm = d_.farmtable;
                farm.setValue(fields.value(group), *v);
                farm.post();
            }
        }
        for (QLineEdit* e : boxes)
            e->setModified(false);
    }

    // --- agencies, salespeople, appraisers, the responsible salesperson, councils, captions

    QComboBox* combo(const QString& name) const { return qobject_cast<QComboBox*>(named(name)); }

    // The working branch, as it stands now: it changes when the user picks another.
    int branch() const { return c_.session.CurrentBranch; }

    void agencyRules()
    {
        for (const AgencySlot& slot : agencySlots()) {
            QWidget* agency = named(slot.agencyBox);
            QWidget* rep = named(slot.repBox);
            const auto clearShown = [this, slot] {
                for (const QString& n : {slot.agencyBox, slot.repBox, slot.agencyPhone, slot.repPhone})
                    setTextOf(named(n), {});
            };
            if (agency) {
                onUserEdit(agency, [this, slot, agency, clearShown] {
                    const SlotShown shown = agencyChanged(d_, slot, textOf(agency));
                    if (shown.cleared)
                        clearShown();
                    else
                        setTextOf(named(slot.agencyPhone), shown.agencyPhone);
                });
                trackEdits(agency);
                onExit(agency, [this, slot, agency] {
                    if (typedIn(agency) && agencyLeft(d_, slot, textOf(agency)))
                        refillAgencyLists();
                });
            }
            if (rep) {
                onUserEdit(rep, [this, slot, rep] {
                    const SlotShown shown = repChanged(d_, slot, textOf(rep));
                    if (shown.cleared)
                        setTextOf(rep, {});
                    setTextOf(named(slot.repPhone), shown.repPhone);
                });
                trackEdits(rep);
                onExit(rep, [this, slot, rep] {
                    if (typedIn(rep))
                        repLeft(d_, slot, textOf(rep));
                });
                if (auto* box = qobject_cast<QComboBox*>(rep))
                    ui::onDropDown(box, [this, slot, box] {
                        const bool agencyShown = !textOf(named(slot.agencyBox)).isEmpty();
                        openEmptied(box, agencyShown ? repNames(d_.db(), slotAgency(d_, slot)) : QStringList());
                        return true;
                    });
            }
            if (auto* ours = qobject_cast<QAbstractButton*>(named(slot.ours)))
                connect(ours, &QAbstractButton::clicked, this, [this, slot] {
                    ui::guard(window(), [&] {
                        const auto [name, phone] = ourProperty(d_, slot, branch());
                        setTextOf(named(slot.agencyBox), name);
                        setTextOf(named(slot.agencyPhone), phone);
                    });
                });
            if (auto* remove = qobject_cast<QAbstractButton*>(named(slot.remove)))
                connect(remove, &QAbstractButton::clicked, this, [this, slot, clearShown] {
                    ui::guard(window(), [&] {
                        deleteAgent(d_, slot);
                        clearShown();
                    });
                });
        }

        // The managing agent and property manager are names, stored by their boxes.
        if (QComboBox* manager = combo(QStringLiteral("Mrep")))
            ui::onDropDown(manager, [this, manager] {
                const bool agencyShown = !textOf(named(QStringLiteral("Magent"))).isEmpty();
                openEmptied(manager, agencyShown ? repNames(d_.db(), managingAgency(d_)) : QStringList());
                return true;
            });
        if (auto* ours = qobject_cast<QAbstractButton*>(named(QStringLiteral("BtnOurMan"))))
            connect(ours, &QAbstractButton::clicked, this,
                [this] { ui::guard(window(), [&] { ourManagingAgent(d_, branch()); }); });
        if (auto* remove = qobject_cast<QAbstractButton*>(named(QStringLiteral("BtnDelMan"))))
            connect(remove, &QAbstractButton::clicked, this,
                [this] { ui::guard(window(), [&] { deleteManagingAgent(d_); }); });

        for (int which : {1, 2}) {
            QWidget* appraiser = named(QStringLiteral("apprep%1").arg(which));
            if (!appraiser)
                continue;
            onUserEdit(appraiser, [this, which, appraiser] { appraiserChanged(d_, which, textOf(appraiser)); });
            if (auto* box = qobject_cast<QComboBox*>(appraiser))
                ui::onDropDown(box, [this, box] {
                    openEmptied(box, repNames(d_.db(), Value(branch())));
                    return true;
                });
        }

        if (QWidget* responsible = named(QStringLiteral("ResponsibleRep"))) {
            onUserEdit(responsible, [this, responsible] { responsibleChanged(responsible); });
            if (auto* box = qobject_cast<QComboBox*>(responsible))
                ui::onDropDown(box, [this, box] {
                    if (!mayChangeResponsibleRep(c_.session, d_)) {
                        ui::inform(window(), noResponsibleRepPermission);
                        fillList(box, {});
                        return false;
                    }
                    fillList(box, repNames(d_.db(), Value(branch())));
                    return true;
                });
        }

        if (QComboBox* council = combo(QStringLiteral("council"))) {
            onEnter(council, [this, council] { fillList(council, councilNames(d_.db())); });
            onEditedExit(council, d_.farmtable, QStringLiteral("COUNCIL"),
                [this, council] { addCouncil(d_.db(), council->currentText()); });
        }

        for (int n = 1; n <= 20; ++n)
            for (QWidget* caption : bound(d_.labelstable, QStringLiteral("L%1").arg(n)))
                onExit(caption, [this] {
                    if (d_.labelstable.isEditing())
                        d_.labelstable.post();
                });
    }

    void refillAgencyLists()
    {
        const QStringList names = agencyNames(d_.db());
        for (const AgencySlot& slot : agencySlots())
            if (QComboBox* box = combo(slot.agencyBox))
                fillList(box, names);
    }

    void responsibleChanged(QWidget* box)
    {
        QString stored;
        switch (responsibleRepChanged(d_, c_.session, textOf(box), &stored)) {
        case ResponsibleChange::Refused:
            setTextOf(box, stored);
            break;
        case ResponsibleChange::AskRemove:
            if (ui::prompts().inputText(window(), QStringLiteral("Rep responsible"),
                    QStringLiteral("Do you want to delete this rep as responsible for the client?"), stored))
                removeResponsibleRep(d_);
            else
                setTextOf(box, stored);
            break;
        case ResponsibleChange::Set:
        case ResponsibleChange::Nothing:
            break;
        }
    }

    // --- listing, appraisal, title and client sheets

    // The listing salesperson's name, as the agency page shows it.
    QString listingSalesperson()
    {
        const QString shown = textOf(named(QStringLiteral("venrep")));
        if (!shown.isEmpty())
            return shown;
        return d_.AgencyTable.isOpen() ? repName(d_.db(), d_.AgencyTable.value(QStringLiteral("REPID"))) : QString();
    }

    void expiryChanged(const QDate& expiry)
    {
        setListingExpiry(d_, expiry, listingSalesperson());
        if (QWidget* bell = named(QStringLiteral("alarmbell")))
            bell->setVisible(true);
    }

    void sheetRules()
    {
        // Listing expiry: a number of days from today, or a date.
        QWidget* expiryDate = boundOne(d_.AgencyTable, QStringLiteral("LISTING EXPIRE"));
        auto* days = qobject_cast<QLineEdit*>(named(QStringLiteral("expireday")));
        if (days)
            onExit(days, [this, days, expiryDate] {
                const QString typed = days->text();
                days->clear();
                if (trimBlanks(typed).isEmpty())
                    return;
                const QDate expiry = expiryFromDays(typed);
                setTextOf(expiryDate, expiry.toString(QStringLiteral("dd/MM/yyyy")));
                expiryChanged(expiry);
            });
        if (expiryDate) {
            onEditedExit(expiryDate, d_.AgencyTable, QStringLiteral("LISTING EXPIRE"), [this] {
                const Value expiry = d_.AgencyTable.value(QStringLiteral("LISTING EXPIRE"));
                if (!expiry.isNull())
                    expiryChanged(expiry.toDate());
            });
            if (days)
                onExit(expiryDate, [days] { days->clear(); });
        }

        db::DataSet& p = d_.propertyTable;
        for (QWidget* status : bound(p, QStringLiteral("CLASS")))
            onEditedExit(status, p, QStringLiteral("CLASS"), [this] { statusLeft(d_); });
        for (QWidget* from : bound(p, QStringLiteral("HOMEOPENFROM")))
            onEditedExit(from, p, QStringLiteral("HOMEOPENFROM"), [this] {
                const QString shown = textOf(named(QStringLiteral("venrep")));
                registerHomeOpen(d_,
                    shown.isEmpty() && d_.AgencyTable.isOpen()
                        ? repName(d_.db(), d_.AgencyTable.value(QStringLiteral("REPID")))
                        : shown);
            });
        for (QWidget* commission : bound(d_.FeesTable, QStringLiteral("FEE")))
            onEnter(commission, [this] { commissionEntered(d_); });
        for (QWidget* published : bound(d_.AdvertsTable, QStringLiteral("PUBDATE")))
            onExit(published, [this] { advertisementsReread(d_); });

        // Appraisal: the appraisal before an edit of the suggested list price is kept, as the edit comes in.
        for (QWidget* suggested : bound(d_.AppTable, QStringLiteral("SUGGEST LIST"))) {
            onEnter(suggested, [this] {
                appraisal_ = appraisalBeforeEdit(d_);
                appraisalOf_ = shownRecord();
            });
            onExit(suggested, [this] {
                appraisal_ = {};
                if (d_.AppTable.isEditing())
                    d_.AppTable.post();
            });
        }
        connect(&d_.AppTable, &db::DataSet::fieldChanged, this, [this](int column) {
            if (!appraisal_.held || column != d_.AppTable.fieldIndex(QStringLiteral("SUGGEST LIST")))
                return;
            const AppraisalBefore before = std::exchange(appraisal_, {});
            if (appraisalOf_ == shownRecord() && d_.AppTable.value(column) != before.list)
                keepEarlierAppraisal(d_, before);
        });
        for (QWidget* suggested : bound(d_.AppTable, QStringLiteral("SUGGEST SALE")))
            onEditedExit(suggested, d_.AppTable, QStringLiteral("SUGGEST SALE"), [this] { suggestedSaleLeft(d_); });

        // Titles and captions.
        button(QStringLiteral("BitBtn12"), [this] {
            addTitle(d_);
            if (QWidget* volume = boundOne(d_.titleTable, QStringLiteral("VOL")))
                volume->setFocus();
        });
        button(QStringLiteral("BitBtn13"), [this] { deleteTitle(d_); });
        button(QStringLiteral("BitBtn14"), [this] { displayDefaultLabels(d_); });

        // The client.
        if (QWidget* category = named(QStringLiteral("source"))) {
            // A tick list shows what is ticked as its text: ticking changes the text, showing a record sets it.
            onEnter(category, [this, category] { categoryOnEntry_ = {shownRecord(), textOf(category)}; });
            onExit(category, [this, category] {
                const auto [record, text] = std::exchange(categoryOnEntry_, {});
                if (record == shownRecord() && textOf(category) != text)
                    categoryLeft(d_, textOf(category));
            });
        }
        for (const QString& field : {QStringLiteral("BUDGETLOW"), QStringLiteral("BUDGET"), QStringLiteral("LEASEMIN"),
                 QStringLiteral("LEASEMAX")})
            for (QWidget* w : bound(d_.BuyerTable, field))
                onEditedExit(w, d_.BuyerTable, field, [this, field] { budgetLeft(d_, field); });
        if (QWidget* wanted = boundOne(d_.BuyerTable, QStringLiteral("PROPTYPE")))
            onUserEdit(wanted, [this] {
                buyerTypeChanged(d_);
                if (hooks_.ShowBuyerNeeds)
                    hooks_.ShowBuyerNeeds();
                for (QWidget* use : bound(d_.BuyerTable, QStringLiteral("PROPUSE")))
                    if (auto* list = qobject_cast<QComboBox*>(use))
                        fillList(list, {}); // its items are read again when it drops down
            });
        button(QStringLiteral("BitBtn9"), [this] { addHistory(d_); });

        // The virtual tour: the data feeds' folder gives a listing its default tour address (DBEdit121Enter).
        if (QWidget* tour = named(QStringLiteral("DBEdit121")))
            onEnter(tour, [this] { c_.commands.runHandler(QStringLiteral("DBEdit121Enter")); });
        button(QStringLiteral("BitBtn3"), [this] { deleteHistory(d_); });
    }

    void button(const QString& name, const Rule& rule)
    {
        if (auto* b = qobject_cast<QAbstractButton*>(named(name)))
            connect(b, &QAbstractButton::clicked, this, [this, rule] { ui::guard(window(), rule); });
    }

    MainContext& c_;
    MainData& d_;
    QPointer<QWidget> pages_;
    FieldRuleHooks hooks_;
    ui::FocusRules* focus_;
    QHash<QWidget*, QList<Rule>> enters_, exits_;
    QHash<QWidget*, Watch> watches_;
    QSet<QWidget*> tracked_, typed_;
    PriorPrice prior_;
    Value shownId_;
    QHash<QString, QList<Value>> unitsTypedOn_; // by group
    AppraisalBefore appraisal_;
    QList<Value> appraisalOf_;
    QPair<QList<Value>, QString> categoryOnEntry_; // the record shown and the list's text
};

// The events of the data sets, which apply whoever posts or adds a row.
void hookDataSets(MainData& d)
{
    if (d.property("fieldRulesHooked").toBool())
        return; // once, however often the pages are attached
    d.setProperty("fieldRulesHooked", true);
    const auto posting = d.propertyTable.beforePost;
    d.propertyTable.beforePost = [posting](db::DataSet& p) {
        if (posting)
            posting(p);
        propertyTableBeforePost(p);
    };
    const auto adding = d.titleTable.onNewRecord;
    d.titleTable.onNewRecord = [&d, adding](db::DataSet& title) {
        if (adding)
            adding(title);
        titleTableNewRecord(d, title);
    };
}

} // namespace

void installFieldRules(MainContext& c, QWidget* pages, FieldRuleHooks hooks)
{
    hookDataSets(c.data);
    if (pages)
        (new FieldRules(c, pages, std::move(hooks)))->attach();
}

} // namespace q::mainwindow
