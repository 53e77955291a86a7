#include "contacts_diary/people/new_record_window.h"

#include "contacts_diary/people/owner_boxes.h"
#include "contacts_diary/people/people_commands.h"
#include "contacts_diary/people/people_list.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/page_kit.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace q::contacts_diary {

namespace {

QLineEdit* addressBox(QWidget* window, const QString& name, int max)
{
    auto* e = new QLineEdit(window);
    e->setObjectName(name);
    e->setMaxLength(max);
    ui::forceCase(e, ui::LetterCase::Upper);
    return e;
}

// A unit or house number: shown right-aligned, as the tables keep it, and stored padded to 10 characters.
QLineEdit* numberBox(QWidget* window, const QString& name)
{
    QLineEdit* e = addressBox(window, name, 10);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    return e;
}

// One leading blank off a box's text (`streetExit`, `roadExit`).
void dropLeadingBlank(QLineEdit* e)
{
    if (e->text().startsWith(u' '))
        e->setText(e->text().mid(1));
}

} // namespace

TAddrecordDlg::TAddrecordDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("AddrecordDlg"));
    setWindowTitle(QStringLiteral("New record"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menu_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    const auto action = [this](QMenu* m, const char* icon, const QString& caption, const char* name) {
        QAction* a = m->addAction(ui::themeIcon(QString::fromLatin1(icon)), caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    QAction* save = action(file, "document-save", QStringLiteral("Save"), "Save1");
    QAction* saveExit = action(file, "document-save-as", QStringLiteral("Save && exit"), "Saveexit1");
    QAction* duplicate = action(file, "edit-copy", QStringLiteral("Save && duplicate"), "Duplicate1");
    file->addSeparator();
    QAction* exit = action(file, "application-exit", QStringLiteral("Exit"), "Exit1");
    QMenu* defaults = menu_->addMenu(QStringLiteral("Edit &defaults"));
    defaults->setObjectName(QStringLiteral("Editdefaults1"));
    QAction* categories = action(defaults, "document-edit", QStringLiteral("Categories"), "Categories1");
    connect(save, &QAction::triggered, this, [this] { Save(); });
    connect(saveExit, &QAction::triggered, this, [this] { SaveExit(); });
    connect(duplicate, &QAction::triggered, this, [this] { Duplicate(); });
    connect(exit, &QAction::triggered, this, [this] { Exit1Click(); });
    connect(categories, &QAction::triggered, this, [this] { ui::guard(this, [this] { editsource(); }); });

    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("ComboBox1"));
    type_->addItems(propertyTypes());
    type_->setCurrentIndex(-1);
    unit_ = numberBox(this, QStringLiteral("unnum"));
    number_ = numberBox(this, QStringLiteral("number"));
    street_ = addressBox(this, QStringLiteral("street"), 200);
    road_ = addressBox(this, QStringLiteral("road"), 200);
    road_->setToolTip(QStringLiteral("The rural road, for a rural property"));
    suburb_ = new ui::DropDownBox(this);
    suburb_->setObjectName(QStringLiteral("suburb"));
    suburb_->setEditable(true);
    suburb_->setInsertPolicy(QComboBox::NoInsert);
    suburb_->lineEdit()->setMaxLength(200);
    ui::forceCase(suburb_->lineEdit(), ui::LetterCase::Upper);
    suburb_->addItems(
        mainwindow::shownItems(mainwindow::readPickList(c.session.NetDrive, QStringLiteral("SUBURBS.TXT")), true));
    suburb_->setCurrentIndex(-1);
    suburb_->setMaxVisibleItems(20);

    OwnerBoxes::Options options;
    options.names.visiblePeople = 3;
    boxes_ = new OwnerBoxes(c, this, options);
    boxes_->home->setMaxLength(30);
    for (QLineEdit* e : {boxes_->work, boxes_->fax, boxes_->mobile})
        e->setMaxLength(25);
    clear_
        = new QPushButton(ui::themeIcon(QStringLiteral("edit-clear")), QStringLiteral("Clear personal details"), this);
    clear_->setObjectName(QStringLiteral("BitBtn5"));
    clear_->setAutoDefault(false);
    connect(clear_, &QPushButton::clicked, this, [this] { BitBtn5Click(); });

    for (QWidget* w : {static_cast<QWidget*>(type_), static_cast<QWidget*>(street_), static_cast<QWidget*>(road_),
             static_cast<QWidget*>(suburb_)}) {
        w->setMinimumWidth(240);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    auto* property = new QGroupBox(QStringLiteral("Property"));
    property->setObjectName(QStringLiteral("PropertyGroup"));
    ui::setLayout(property,
        ui::Form {{QStringLiteral("Type"), type_},
            {QStringLiteral("Unit #"),
                ui::Row {unit_, new QLabel(QStringLiteral("Number #")), number_, ui::Stretch {}}},
            {QStringLiteral("Street"), street_}, {QStringLiteral("Rural Road"), road_},
            {QStringLiteral("Suburb"), suburb_}});
    boxes_->layOut(menu_, property, clear_);

    NameEntry& names = boxes_->names();
    connect(&names, &NameEntry::personPicked, this,
        [this](const Value& id) { ui::guard(this, [&] { SelectedFromList(id); }); });
    names.onExit(street_, [this] { dropLeadingBlank(street_); });
    names.onExit(road_, [this] {
        dropLeadingBlank(street_);
        dropLeadingBlank(road_);
    });
    // Leaving the suburb proposes the mailing address, only after the suburb was edited: tabbing through the
    // window changes nothing.
    names.onEnter(suburb_, [this] { suburbEdited_ = false; });
    connect(suburb_->lineEdit(), &QLineEdit::textEdited, this, [this] { suburbEdited_ = true; });
    connect(suburb_, &QComboBox::textActivated, this, [this] { suburbEdited_ = true; });
    names.onExit(suburb_, [this] {
        if (suburbEdited_)
            ui::guard(this, [this] { suburbExit(); });
        suburbEdited_ = false;
    });
    boxes_->watch();
    boxes_->setTabOrder({type_, unit_, number_, street_, road_, suburb_}, {clear_});
    names.openPeople();
    resize(1180, 520);
}

TAddrecordDlg::~TAddrecordDlg() = default;

void TAddrecordDlg::setMenuBarVisible(bool visible)
{
    menu_->setVisible(visible);
}

void TAddrecordDlg::setAddress(const QString& unit, const QString& number, const QString& street)
{
    unit_->setText(upperAscii(unit.trimmed()));
    number_->setText(upperAscii(number.trimmed()));
    street_->setText(upperAscii(street));
}

QString TAddrecordDlg::unitText() const
{
    return unit_->text();
}

QString TAddrecordDlg::numberText() const
{
    return number_->text();
}

QString TAddrecordDlg::streetText() const
{
    return street_->text();
}

void TAddrecordDlg::suburbExit()
{
    const ProposedMailing m
        = proposedMailing(type_->currentText(), unit_->text(), number_->text(), street_->text(), road_->text());
    boxes_->address1->setText(m.address1);
    if (m.careOf)
        boxes_->careOf->setText(*m.careOf);
    boxes_->suburb->setEditText(suburb_->currentText());
    addStandardSuburb(
        joinPath(mainwindow::textFilesFolder(c_), QStringLiteral("mysuburbs.txt")), suburb_->currentText());
}

void TAddrecordDlg::ValidName()
{
    if (street_->text().isEmpty())
        street_->setText(UnknownStreet);
    if (boxes_->names().line(0)->text().isEmpty())
        boxes_->names().line(0)->setText(UnknownName);
}

NewRecord TAddrecordDlg::record(Command command) const
{
    NewRecord r;
    r.type = type_->currentText();
    r.unit = unit_->text();
    r.number = number_->text();
    r.street = street_->text();
    r.road = road_->text();
    r.suburb = suburb_->currentText();
    r.owner = boxes_->person();
    r.mailing = boxes_->mailing();
    r.category = boxes_->category();
    r.person = picked_;
    r.stampAltered = command == Command::SaveExit;
    return r;
}

bool TAddrecordDlg::save(Command command, int copies)
{
    return ui::guard(this, [&] {
        ui::BusyCursor busy;
        lastSaved_ = saveNewRecord(c_.data.db(), record(command), copies);
        const qint64 owner = lastSaved_.last().owner;
        picked_ = owner;
        entered_.saved = true;
        entered_.EnteredSurname = boxes_->names().EnteredSurname();
        boxes_->names().refreshPeople();
        boxes_->showInList(owner);
    });
}

bool TAddrecordDlg::Save()
{
    ValidName();
    if (!save(Command::Save, 1))
        return false;
    clearALL();
    boxes_->names().line(0)->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TAddrecordDlg::SaveExit()
{
    ValidName();
    if (!save(Command::SaveExit, 1))
        return false;
    entered_.EnteredAddress = enteredAddress(unit_->text(), number_->text(), street_->text());
    accept();
    return true;
}

bool TAddrecordDlg::Duplicate()
{
    ValidName();
    const std::optional<QString> answer
        = ui::prompts().inputText(this, QStringLiteral("Duplicates"), QStringLiteral("Number of duplicates"));
    bool saved = false;
    if (answer) {
        bool ok = false;
        const int copies = answer->trimmed().toInt(&ok);
        if (!ok) {
            ui::showError(this, QStringLiteral("'%1' is not a valid integer value").arg(*answer));
            return false;
        }
        if (copies > 0) {
            if (!save(Command::Duplicate, copies))
                return false;
            saved = true;
        }
    }
    picked_.reset();
    entered_.EnteredAddress = enteredAddress(unit_->text(), number_->text(), street_->text());
    accept();
    return saved;
}

void TAddrecordDlg::done(int result)
{
    // FormClose, also when the Action wizard saves and closes the window: the main window's property reads its
    // rows again.
    if (c_.data.propertyTable.isOpen())
        ui::guard(this, [this] { c_.data.propertyTable.refresh(); });
    QDialog::done(result);
}

void TAddrecordDlg::Exit1Click()
{
    if (ui::prompts().message(this, QStringLiteral("You are about to delete any changes. Do you want to do this?"),
            ui::Icon::Question, ui::Answer::Yes | ui::Answer::No, ui::Answer::No)
        == ui::Answer::Yes)
        reject();
}

void TAddrecordDlg::clearALL()
{
    BitBtn5Click();
    for (QLineEdit* e : {unit_, number_, street_, road_})
        e->clear();
    suburb_->setEditText({});
    type_->setCurrentIndex(-1);
}

void TAddrecordDlg::BitBtn5Click()
{
    picked_.reset();
    boxes_->clearPerson();
}

void TAddrecordDlg::SelectedFromList(const Value& nameId)
{
    const std::optional<PersonOnFile> p = readPerson(c_.data.db(), nameId.toInteger());
    if (!p)
        return;
    picked_ = p->NAMEID;
    boxes_->showPerson(*p);
    // The categories of the property he hangs on; none shown when it has no contact record.
    boxes_->setCategory(p->SOURCE.value_or(QString()));
    boxes_->names().mailName()->setFocus(Qt::OtherFocusReason);
}

void TAddrecordDlg::editsource()
{
    openPickListFile(c_, QStringLiteral("source.txt"));
}

Entered runNewRecord(mainwindow::MainContext& c)
{
    std::unique_ptr<TAddrecordDlg> dlg;
    {
        ui::BusyCursor busy;
        dlg = std::make_unique<TAddrecordDlg>(c, c.window);
    }
    centreOverList(c, dlg.get());
    ui::prompts().exec(dlg.get());
    return dlg->entered();
}

} // namespace q::contacts_diary
