#include "contacts_diary/people/name_entry.h"

#include "contacts_diary/people/people_list.h"
#include "contacts_diary/people/person_records.h"
#include "foundation/dialogs/name_parts_dialog.h"
#include "foundation/text/mailnames.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/prompts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>

namespace q::contacts_diary {

namespace {

// The hint of the name lines: the two forms a line takes.
const QString NameHint = QStringLiteral("\"Surname, firstname\" or \"Company \" ");

// The cue of the box that has the focus.
const QColor FocusColour(0xcc, 0xf5, 0xf5);

} // namespace

struct NameEntry::Impl {
    mainwindow::MainContext& c;
    QWidget* window;
    NameEntryOptions options;
    QLineEdit* lines[4] {};
    QPushButton* buttons[4] {};
    QLineEdit* mailName = nullptr;
    QLineEdit* salutation = nullptr;
    QComboBox* reps = nullptr;
    QPointer<QPushButton> ok;
    ContactBoxes contact;
    ui::FocusRules focus;
    QSet<QWidget*> watched;
    QHash<QWidget*, QPalette> palettes; // a box's own palette while it shows the cue
    QHash<QWidget*, std::function<void()>> enterRules, exitRules;

    Impl(mainwindow::MainContext& context, QWidget* w, NameEntryOptions o)
        : c(context), window(w), options(std::move(o)), focus(w)
    {
    }
};

QString boxText(const QWidget* box)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(box))
        return e->text();
    if (const auto* b = qobject_cast<const QComboBox*>(box))
        return b->currentText();
    return {};
}

NameEntry::NameEntry(mainwindow::MainContext& c, QWidget* window, NameEntryOptions options)
    : QObject(window), d_(new Impl(c, window, std::move(options)))
{
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(window);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->setMaxLength(200);
        e->setToolTip(NameHint);
        ui::forceCase(e, ui::LetterCase::Upper);
        d_->lines[i] = e;

        auto* b = new QPushButton(QStringLiteral("Full Name ..."), window);
        b->setObjectName(QStringLiteral("FullName%1").arg(i + 1));
        b->setToolTip(QStringLiteral("Enter the parts of the name"));
        b->setIcon(ui::themeIcon(QStringLiteral("contact-new")));
        b->setProperty("Tag", i);
        connect(b, &QPushButton::clicked, this, [this, i] { ui::guard(d_->window, [&] { ViewNameEntry(i); }); });
        d_->buttons[i] = b;
    }
    if (d_->options.mailingBlock) {
        d_->mailName = new QLineEdit(window);
        d_->mailName->setObjectName(QStringLiteral("Edit5"));
        d_->mailName->setMaxLength(200);
        d_->salutation = new QLineEdit(window);
        d_->salutation->setObjectName(QStringLiteral("Edit10"));
        d_->salutation->setMaxLength(200);
    }
    if (d_->options.representatives) {
        auto* reps = new ui::DropDownBox(window);
        reps->setObjectName(QStringLiteral("ResponsibleRep"));
        reps->setEditable(true);
        reps->setInsertPolicy(QComboBox::NoInsert);
        reps->setToolTip(QStringLiteral("The salesperson responsible for this client"));
        d_->reps = reps;
        ui::guard(window, [this] { fillRepresentatives(); });
    }
    // The cue also shows on the box that takes the focus when the window opens or is returned to, where no enter
    // rule runs.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!now || now->window() != d_->window || (old && old->window() == d_->window))
            return;
        for (QWidget* w = now; w && w != d_->window; w = w->parentWidget())
            if (d_->watched.contains(w)) {
                showCue(w);
                return;
            }
    });
    if (d_->options.visiblePeople > 0) {
        people_ = new PeopleList(c.data.db(), d_->options.visiblePeople, d_->options.pictureHint, window);
        connect(people_, &PeopleList::picked, this, &NameEntry::personPicked);
    }
}

NameEntry::~NameEntry()
{
    delete d_;
}

QLineEdit* NameEntry::line(int i) const
{
    return d_->lines[i];
}

QPushButton* NameEntry::fullNameButton(int i) const
{
    return d_->buttons[i];
}

QLineEdit* NameEntry::mailName() const
{
    return d_->mailName;
}

QLineEdit* NameEntry::salutation() const
{
    return d_->salutation;
}

QComboBox* NameEntry::responsibleRep() const
{
    return d_->reps;
}

QWidget* NameEntry::peopleList() const
{
    return people_;
}

void NameEntry::setOkButton(QPushButton* ok)
{
    d_->ok = ok;
}

void NameEntry::setContactBoxes(const ContactBoxes& boxes)
{
    d_->contact = boxes;
}

void NameEntry::fillRepresentatives()
{
    const QStringList names = branchRepresentatives(d_->c.data.db(), d_->c.session.CurrentBranch);
    const QString kept = d_->reps->currentText();
    d_->reps->clear();
    d_->reps->addItems(names);
    d_->reps->setCurrentIndex(-1);
    d_->reps->setEditText(kept);
}

void NameEntry::watch(QWidget* root)
{
    QList<QWidget*> boxes;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // A combo box's own line edit counts as the box.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)
            || qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            boxes.append(w);
    }
    for (QWidget* box : boxes) {
        if (d_->watched.contains(box))
            continue;
        d_->watched.insert(box);
        d_->focus.onEnter(box, [this, box] { EnableDisplay(box); });
        d_->focus.onExit(box, [this, box] {
            if (box == d_->lines[0] && people_ != nullptr)
                ExitName();
            else if (box == d_->lines[0] && d_->mailName && !d_->lines[0]->text().isEmpty())
                rebuildMailNames();
            DisableDisplay(box);
        });
    }
}

void NameEntry::onEnter(QWidget* box, const std::function<void()>& rule)
{
    d_->enterRules.insert(box, rule);
}

void NameEntry::onExit(QWidget* box, const std::function<void()>& rule)
{
    d_->exitRules.insert(box, rule);
}

void NameEntry::showCue(QWidget* box)
{
    if (d_->palettes.contains(box))
        return;
    d_->palettes.insert(box, box->palette());
    QPalette p = box->palette();
    p.setColor(QPalette::Base, FocusColour);
    box->setPalette(p);
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        combo->lineEdit()->setPalette(p);
}

void NameEntry::EnableDisplay(QWidget* box)
{
    showCue(box);
    if (const auto rule = d_->enterRules.value(box))
        rule();
}

void NameEntry::DisableDisplay(QWidget* box)
{
    if (box == d_->lines[1] && d_->mailName)
        rebuildMailNames();
    if (d_->palettes.contains(box)) {
        const QPalette own = d_->palettes.take(box);
        box->setPalette(own);
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
            combo->lineEdit()->setPalette(own);
    }
    if (const auto rule = d_->exitRules.value(box))
        rule();
}

void NameEntry::ExitName()
{
    const QString text = d_->lines[0]->text();
    if (text.isEmpty())
        return;
    ui::BusyCursor busy;
    showNearest(text);
    if (d_->mailName)
        rebuildMailNames();
}

void NameEntry::rebuildMailNames()
{
    if (!d_->mailName)
        return;
    const foundation::MailNames m = foundation::BuildMailNames(d_->lines[0]->text(), d_->lines[1]->text());
    d_->mailName->setText(m.MailName);
    d_->salutation->setText(m.MailSalutation);
    Q_EMIT mailNamesRebuilt();
}

void NameEntry::ViewNameEntry(int tag)
{
    QLineEdit* target = d_->lines[tag];
    foundation::TAddRecNameDlg dialog(d_->window);
    if (ui::prompts().exec(&dialog) != QDialog::Accepted)
        return;
    // Every OK moves the focus on, also when the parts made no name and the line keeps what it held.
    if (const std::optional<QString> name = dialog.storedName())
        target->setText(*name);
    QWidget* next = target;
    if (d_->options.focusNextAfterFullName)
        next = tag < 3 ? static_cast<QWidget*>(d_->lines[tag + 1]) : static_cast<QWidget*>(d_->ok.data());
    if (next)
        next->setFocus(Qt::OtherFocusReason);
}

bool NameEntry::ValidName() const
{
    if (d_->lines[0]->text().isEmpty()) {
        ui::prompts().message(d_->window,
            QStringLiteral("You have not entered a name into the first name field\nPlease enter the name now and then "
                           "save"),
            ui::Icon::Information, ui::Answer::Ok);
        return false;
    }
    const ContactBoxes& b = d_->contact;
    const auto holds = [](const QWidget* box) { return box && !boxText(box).isEmpty(); };
    if ((holds(b.address1) && holds(b.suburb)) || holds(b.home) || holds(b.work) || holds(b.fax) || holds(b.mobile)
        || holds(b.email))
        return true;
    ui::prompts().message(d_->window,
        QStringLiteral("You have not entered a contact address, phone number or Email address\nPlease enter a "
                       "contact detail now and then save"),
        ui::Icon::Information, ui::Answer::Ok);
    return false;
}

std::optional<Value> NameEntry::FindResponsibleRep(const QString& name) const
{
    return findResponsibleRep(d_->c.data.db(), name);
}

QString NameEntry::EnteredSurname() const
{
    return enteredSurname(d_->lines[0]->text());
}

void NameEntry::openPeople()
{
    if (people_)
        people_->open();
}

void NameEntry::showNearest(const QString& text)
{
    if (people_)
        people_->moveToNearest(text);
}

void NameEntry::refreshPeople()
{
    if (people_)
        people_->refresh();
}

void NameEntry::setNames(const QStringList& names)
{
    for (int i = 0; i < 4; ++i)
        d_->lines[i]->setText(names.value(i));
}

QStringList NameEntry::names() const
{
    QStringList out;
    for (QLineEdit* e : d_->lines)
        out.append(e->text());
    return out;
}

} // namespace q::contacts_diary
