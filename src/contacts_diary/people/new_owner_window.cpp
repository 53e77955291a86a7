#include "contacts_diary/people/new_owner_window.h"

#include "contacts_diary/people/owner_boxes.h"
#include "contacts_diary/window_parts.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace q::contacts_diary {

namespace {

// Enter moves to the next box of the window, whichever box has the focus, and goes no further.
class EnterMovesOn : public QObject {
public:
    EnterMovesOn(QDialog* window, std::function<void()> next) : QObject(window), window_(window), next_(std::move(next))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != window_)
            return false; // an open drop-down list takes its Enter itself
        next_();
        return true;
    }

private:
    QDialog* window_;
    std::function<void()> next_;
};

} // namespace

TNewOwnerDlg::TNewOwnerDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("NewOwnerDlg"));
    setWindowTitle(QStringLiteral("New owner"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    db::Database& db = c.data.db();

    const std::optional<qint64> current = mainwindow::currentProperty(c);
    if (!current)
        throw Error(QStringLiteral("Choose the property that was sold before you enter its purchaser."));
    propertyId_ = *current;
    Value purchaser;
    {
        db::Statement st = db.prepare(QStringLiteral("SELECT UNIT, NUMBER, STREET, SUBURB, NAMEID, PURID FROM ")
            + db.qualified("property") + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
        st.bind(1, propertyId_);
        if (!st.step())
            throw Error(QStringLiteral("The property has been deleted on another computer."));
        addressLine_ = propertyAddressLine(
            st.value(0).toText(), st.value(1).toText(), st.value(2).toText(), st.value(3).toText());
        recordedOwner_ = st.value(4);
        purchaser = st.value(5);
    }

    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menu_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction* save = file->addAction(ui::themeIcon(QStringLiteral("document-save")), QStringLiteral("Save && exit"));
    save->setObjectName(QStringLiteral("Saveexit1"));
    file->addSeparator();
    QAction* exit = file->addAction(ui::themeIcon(QStringLiteral("application-exit")), QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    editMenu_ = menu_->addMenu(QStringLiteral("&Edit"));
    editMenu_->setObjectName(QStringLiteral("Edit1"));
    addPurchaser_
        = editMenu_->addAction(ui::themeIcon(QStringLiteral("contact-new")), QStringLiteral("Add new purchaser"));
    addPurchaser_->setObjectName(QStringLiteral("Addnewpurchaser1"));
    editPurchaser_ = editMenu_->addAction(
        ui::themeIcon(QStringLiteral("document-edit")), QStringLiteral("Edit exiting purchaser details"));
    editPurchaser_->setObjectName(QStringLiteral("Editexitingpurchaserdetails1"));
    editMenu_->setEnabled(false);
    connect(save, &QAction::triggered, this, [this] { SaveExit(); });
    connect(exit, &QAction::triggered, this, [this] { Exit1Click(); });
    connect(addPurchaser_, &QAction::triggered, this, [this] { AddPurchaser(); });
    connect(editPurchaser_, &QAction::triggered, this, [this] { EditPurchaser(); });

    settDate_ = new QDateEdit(this);
    settDate_->setObjectName(QStringLiteral("settDate"));
    settDate_->setCalendarPopup(true);
    settDate_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    settDate_->setMinimumDate(QDate(1900, 1, 1));
    settDate_->setToolTip(QStringLiteral("The settlement date: on or before today, the sale settles when saved"));
    days_ = new QLineEdit(this);
    days_->setObjectName(QStringLiteral("Edit9"));
    days_->setMaxLength(200);
    days_->setAlignment(Qt::AlignRight);
    days_->setMaximumWidth(days_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    days_->setToolTip(QStringLiteral("Days from the sale date to settlement"));

    OwnerBoxes::Options options;
    options.names.visiblePeople = 4;
    options.names.representatives = true;
    options.names.resetCursorOnEnter = true;
    options.cityName = QStringLiteral("Edit18");
    options.category = false;
    boxes_ = new OwnerBoxes(c, this, options);
    clear_
        = new QPushButton(ui::themeIcon(QStringLiteral("edit-clear")), QStringLiteral("Clear personal details"), this);
    clear_->setObjectName(QStringLiteral("BitBtn5"));
    clear_->setAutoDefault(false);
    connect(clear_, &QPushButton::clicked, this, [this] { BitBtn5Click(); });

    auto* settlement = new QGroupBox(QStringLiteral("Settlement"));
    settlement->setObjectName(QStringLiteral("SettlementGroup"));
    boxes_->names().responsibleRep()->setMinimumWidth(220);
    ui::setLayout(settlement,
        ui::Form {{QStringLiteral("Settlement"),
                      ui::Row {settDate_, new QLabel(QStringLiteral("Days")), days_, ui::Stretch {}}},
            {QStringLiteral("Responsible"), boxes_->names().responsibleRep()}});
    boxes_->layOut(menu_, settlement, clear_);

    NameEntry& names = boxes_->names();
    connect(&names, &NameEntry::personPicked, this,
        [this](const Value& id) { ui::guard(this, [&] { SelectedFromList(id); }); });
    QComboBox* responsible = names.responsibleRep();
    connect(responsible->lineEdit(), &QLineEdit::textEdited, this, [this] { responsibleShown_ = false; });
    connect(responsible, &QComboBox::textActivated, this, [this] { responsibleShown_ = false; });
    names.onEnter(days_, [this] { daysEdited_ = false; });
    connect(days_, &QLineEdit::textEdited, this, [this] { daysEdited_ = true; });
    names.onExit(days_, [this] {
        if (daysEdited_)
            ui::guard(this, [this] { Edit9Exit(); });
        daysEdited_ = false;
    });
    // A day picked in the calendar, or a date typed and left, that has come already asks first.
    connect(settDate_->calendarWidget(), &QCalendarWidget::clicked, this,
        [this] { QTimer::singleShot(0, this, [this] { settDateDaySelect(); }); });
    connect(settDate_, &QDateEdit::editingFinished, this, [this] { settDateDaySelect(); });
    boxes_->watch();
    boxes_->setTabOrder({settDate_, days_, boxes_->names().responsibleRep()}, {clear_});

    // The purchaser recorded before is shown, and a save updates him rather than adding him again.
    if (!purchaser.isNull() && purchaser.toInteger() != 0) {
        if (const std::optional<PersonOnFile> p = readPerson(db, purchaser.toInteger())) {
            boxes_->showPerson(*p);
            showResponsible(p->RESPONSIBLEREPID);
            chosen_ = p->NAMEID;
        }
    }
    boxes_->showInList(chosen_
            ? Value(*chosen_)
            : Value(mainwindow::FindPrimaryKey(db, QStringLiteral("name"), QStringLiteral("NAMEID"))));
    const QDate settled = contacts_diary::settlementDate(db, propertyId_);
    setSettlementDate(settled.isValid() && settled != dayZero() ? settled : q::today().addDays(90));

    auto* enter = new EnterMovesOn(this, [this] { focusNextChild(); });
    for (QWidget* w : findChildren<QWidget*>())
        if (w->window() == this)
            w->installEventFilter(enter);
    resize(1180, 560);
}

TNewOwnerDlg::~TNewOwnerDlg() = default;

void TNewOwnerDlg::showEvent(QShowEvent* event)
{
    setWindowTitle(QStringLiteral("Purchaser of ") + addressLine_);
    QDialog::showEvent(event);
}

void TNewOwnerDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TNewOwnerDlg::setMenuBarVisible(bool visible)
{
    menu_->setVisible(visible);
}

void TNewOwnerDlg::setEditMenuEnabled(bool enabled)
{
    editMenu_->setEnabled(enabled);
    addPurchaser_->setEnabled(enabled);
    editPurchaser_->setEnabled(enabled);
}

void TNewOwnerDlg::setSettlementDate(const QDate& date)
{
    settDate_->setDate(date);
    confirmedDate_ = settDate_->date();
}

QDate TNewOwnerDlg::settlementDate() const
{
    return settDate_->date();
}

void TNewOwnerDlg::settDateDaySelect()
{
    const QDate picked = settDate_->date();
    if (picked == confirmedDate_ || askingDate_)
        return;
    if (q::now() >= QDateTime(picked, QTime(0, 0))) {
        askingDate_ = true;
        const ui::Answer answer = ui::prompts().message(this,
            QStringLiteral("You are about to settle this property because the settlement date you have selected has "
                           "already occured.\n")
                + QString(35, u' ') + QStringLiteral("Do you want to do this?"),
            ui::Icon::Warning, ui::Answer::Yes | ui::Answer::No, ui::Answer::No);
        askingDate_ = false;
        // No: the date before the pick comes back, and this save does not settle, also when that date has
        // passed too.
        settlementDeclined_ = answer != ui::Answer::Yes;
        if (settlementDeclined_) {
            settDate_->setDate(confirmedDate_);
            return;
        }
    }
    confirmedDate_ = picked;
}

void TNewOwnerDlg::Edit9Exit()
{
    const QString text = days_->text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const int days = text.toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(days_->text()));
    db::Database& db = c_.data.db();
    const Value sold = db.scalar(
        QStringLiteral("SELECT SOLD FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1").arg(db.qualified("property")),
        {propertyId_});
    // Days count from the sale date; without one they would count from 1899 and settle the sale at once.
    if (sold.isNull())
        throw Error(QStringLiteral("The property has no sale date to count the days from."));
    setSettlementDate(sold.toDate().addDays(days));
}

void TNewOwnerDlg::showResponsible(const Value& repId)
{
    QString rep;
    if (!repId.isNull()) {
        db::Database& db = c_.data.db();
        rep = db.scalar(QStringLiteral("SELECT REP FROM %1 WHERE REPID = ? ORDER BY rowid LIMIT 1")
                            .arg(db.qualified("reps")),
                    {repId})
                  .toText();
    }
    boxes_->names().responsibleRep()->setEditText(rep);
    responsibleShown_ = !repId.isNull();
}

void TNewOwnerDlg::SelectedFromList(const Value& nameId)
{
    const std::optional<PersonOnFile> p = readPerson(c_.data.db(), nameId.toInteger());
    if (!p)
        return;
    chosen_ = p->NAMEID;
    NameEntry& names = boxes_->names();
    QStringList lines = names.names();
    // A name line "NIL" is no name: the line keeps what was typed.
    if (!equalsNoCase(p->names.value(0), QStringLiteral("NIL"))) {
        lines[0] = p->names.value(0);
        lines[1].clear();
    }
    if (!equalsNoCase(p->names.value(1), QStringLiteral("NIL")))
        lines[1] = p->names.value(1);
    lines[2] = p->names.value(2);
    lines[3] = p->names.value(3);
    PersonOnFile shown = *p;
    shown.names = lines;
    boxes_->showPerson(shown);
    // His own salesperson is shown; one typed for a person without one stays, to be saved for him, but not one
    // shown for another person.
    if (!p->RESPONSIBLEREPID.isNull())
        showResponsible(p->RESPONSIBLEREPID);
    else if (responsibleShown_)
        showResponsible(Value());
    names.mailName()->setFocus(Qt::OtherFocusReason);
}

void TNewOwnerDlg::BitBtn5Click()
{
    chosen_.reset();
    const QString city = boxes_->city->text();
    boxes_->clearPerson();
    boxes_->city->setText(city);
    days_->clear();
}

void TNewOwnerDlg::AddPurchaser()
{
    chosen_.reset();
    boxes_->clearPerson();
    boxes_->names().line(0)->setFocus(Qt::OtherFocusReason);
}

void TNewOwnerDlg::EditPurchaser()
{
    addPurchaser_->setEnabled(false);
    editPurchaser_->setEnabled(false);
    boxes_->names().line(0)->setFocus(Qt::OtherFocusReason);
}

bool TNewOwnerDlg::SaveExit()
{
    settDateDaySelect();
    PurchaserSave s;
    s.propertyId = propertyId_;
    s.recordedOwner = recordedOwner_;
    s.addressLine = addressLine_;
    s.settlement = settDate_->date();
    s.settlementDeclined = settlementDeclined_;
    s.person = chosen_;
    s.details = boxes_->person();
    s.mailing = boxes_->mailing();
    const QString rep = boxes_->names().responsibleRep()->currentText();
    if (!rep.isEmpty())
        s.responsibleRepId = boxes_->names().FindResponsibleRep(rep).value_or(Value());
    return saveAndClose(this, [&] { saved_ = savePurchaser(c_.data.db(), s); });
}

void TNewOwnerDlg::Exit1Click()
{
    reject();
}

} // namespace q::contacts_diary
