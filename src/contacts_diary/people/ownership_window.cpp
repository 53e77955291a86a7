#include "contacts_diary/people/ownership_window.h"

#include "contacts_diary/people/owner_boxes.h"
#include "contacts_diary/people/people_commands.h"
#include "contacts_diary/people/person_windows.h"
#include "contacts_diary/window_parts.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/adding.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace q::contacts_diary {

TNameChangeDlg::TNameChangeDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("NameChangeDlg"));
    setWindowTitle(QStringLiteral("Ownership details"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    db::Database& db = c.data.db();

    const std::optional<qint64> current = mainwindow::currentProperty(c);
    if (!current)
        throw Error(QStringLiteral("Choose the property whose owner changes first."));
    propertyId_ = *current;
    formerOwner_ = db.scalar(QStringLiteral("SELECT NAMEID FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                                 .arg(db.qualified(db.catalogue().get(QStringLiteral("property")))),
        {propertyId_});

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menu->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction* save = file->addAction(ui::themeIcon(QStringLiteral("document-save")), QStringLiteral("Save && exit"));
    save->setObjectName(QStringLiteral("Saveexit1"));
    file->addSeparator();
    QAction* exit = file->addAction(ui::themeIcon(QStringLiteral("application-exit")), QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    connect(save, &QAction::triggered, this, [this] { SaveExit(); });
    connect(exit, &QAction::triggered, this, [this] { Exit1Click(); });

    OwnerBoxes::Options options;
    options.names.visiblePeople = 5;
    boxes_ = new OwnerBoxes(c, this, options);
    clear_ = new QPushButton(ui::themeIcon(QStringLiteral("edit-clear")), QStringLiteral("Clear all details"), this);
    clear_->setObjectName(QStringLiteral("BitBtn5"));
    clear_->setAutoDefault(false);
    connect(clear_, &QPushButton::clicked, this, [this] { BitBtn5Click(); });

    auto* body = new QWidget(this);
    ui::setLayout(body,
        ui::Row {ui::Column {boxes_->nameGroup(), boxes_->peopleGroup(), ui::Stretch {}},
            ui::Column {boxes_->mailingGroup(), ui::Stretch {}},
            ui::Column {
                boxes_->phoneGroup(), boxes_->categoryGroup(), ui::Row {ui::Stretch {}, clear_}, ui::Stretch {}}});
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(body);

    NameEntry& names = boxes_->names();
    connect(&names, &NameEntry::personPicked, this,
        [this](const Value& id) { ui::guard(this, [&] { SelectedFromList(id); }); });
    boxes_->watch();
    boxes_->setTabOrder({}, {clear_});

    // The owner as he stands; "State/City" and "Category" start empty.
    if (!formerOwner_.isNull())
        if (const std::optional<PersonOnFile> p = readPerson(db, formerOwner_.toInteger())) {
            boxes_->showPerson(*p);
            boxes_->city->clear();
        }
    namesAtOpening_ = names.line(0)->text() + names.line(1)->text();
    resize(1180, 600);
}

TNameChangeDlg::~TNameChangeDlg() = default;

void TNameChangeDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    boxes_->names().line(0)->setFocus(Qt::OtherFocusReason);
}

void TNameChangeDlg::SelectedFromList(const Value& nameId)
{
    const std::optional<PersonOnFile> p = readPerson(c_.data.db(), nameId.toInteger());
    if (!p)
        return;
    picked_ = p->NAMEID;
    boxes_->showPerson(*p); // the categories stay as they are: they are the property's
    boxes_->names().mailName()->setFocus(Qt::OtherFocusReason);
}

void TNameChangeDlg::BitBtn5Click()
{
    picked_.reset();
    boxes_->clearPerson();
}

bool TNameChangeDlg::SaveExit()
{
    OwnerChange change;
    change.propertyId = propertyId_;
    change.formerOwner = formerOwner_;
    change.namesAtOpening = namesAtOpening_;
    change.picked = picked_;
    change.person = boxes_->person();
    change.mailing = boxes_->mailing();
    change.category = boxes_->category();
    return saveAndClose(this, [&] { newOwner_ = changeOwner(c_.data.db(), change); });
}

void TNameChangeDlg::Exit1Click()
{
    reject();
}

void installOwnership(mainwindow::MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("AddClick"), [&c](const mainwindow::Invocation&) {
        mainwindow::addProperty(c, [](mainwindow::MainContext& c) { return runNewRecord(c).EnteredAddress; });
    });
    c.commands.connectHandler(QStringLiteral("NameChange"), [&c](const mainwindow::Invocation&) {
        mainwindow::changeOwnership(c, [](mainwindow::MainContext& c) {
            if (!mainwindow::currentProperty(c)) {
                ui::refuse(c.window, QStringLiteral("Choose the property whose owner changes first."));
                return;
            }
            TNameChangeDlg dlg(c, c.window);
            centreOverList(c, &dlg);
            ui::prompts().exec(&dlg);
        });
    });
}

} // namespace q::contacts_diary
