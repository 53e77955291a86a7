#include "contacts_diary/people/owner_boxes.h"

#include "contacts_diary/people/people_list.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/display.h"
#include "mainwindow/pages/page_kit.h"
#include "mainwindow/pages/pick_lists.h"
#include "platform/db/table.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace q::contacts_diary {

namespace {

QLineEdit* box(QWidget* window, const QString& name, int max = 200)
{
    auto* e = new QLineEdit(window);
    e->setObjectName(name);
    e->setMaxLength(max);
    return e;
}

} // namespace

OwnerBoxes::OwnerBoxes(mainwindow::MainContext& c, QDialog* window, const Options& options)
    : QObject(window), c_(c), window_(window)
{
    names_ = new NameEntry(c, window, options.names);
    careOf = box(window, QStringLiteral("Edit6"));
    address1 = box(window, QStringLiteral("Edit7"));
    address2 = box(window, QStringLiteral("Edit16"));
    city = box(window, options.cityName);
    country = box(window, QStringLiteral("Edit17"));
    suburb = new ui::DropDownBox(window);
    suburb->setObjectName(QStringLiteral("edit8"));
    suburb->setEditable(true);
    suburb->setInsertPolicy(QComboBox::NoInsert);
    suburb->lineEdit()->setMaxLength(200);
    ui::forceCase(suburb->lineEdit(), ui::LetterCase::Upper);
    suburb->addItems(
        mainwindow::shownItems(mainwindow::readPickList(c.session.NetDrive, QStringLiteral("mailSuburbs.TXT")), true));
    suburb->setCurrentIndex(-1);
    suburb->setMaxVisibleItems(8);
    suburb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    home = box(window, QStringLiteral("Edit11"));
    work = box(window, QStringLiteral("Edit12"));
    fax = box(window, QStringLiteral("Edit13"));
    mobile = box(window, QStringLiteral("Edit14"));
    email = box(window, QStringLiteral("Edit15"));

    if (options.category) {
        source = new mainwindow::TickListBox(window);
        source->setObjectName(QStringLiteral("source"));
        source->setToolTip(QStringLiteral("The client's categories"));
        source->setMinimumWidth(240);
        source->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // sourceClickBtn: the categories are read again at each drop-down, keeping those ticked.
        connect(source, &mainwindow::TickListBox::aboutToDropDown, this, [this] { loadCategories(); });
    }
    names_->setContactBoxes({address1, suburb, home, work, fax, mobile, email});
    // Enter in a box is no click on "Full Name ...".
    for (int i = 0; i < 4; ++i)
        names_->fullNameButton(i)->setAutoDefault(false);
}

void OwnerBoxes::watch()
{
    names_->watch(window_);
}

void OwnerBoxes::loadCategories()
{
    QStringList items;
    ui::guard(window_, [&] {
        items
            = mainwindow::shownItems(mainwindow::readPickList(c_.session.NetDrive, QStringLiteral("source.TXT")), true);
    });
    source->setItems(items);
    source->setMaxVisibleItems(std::clamp(static_cast<int>(items.size()), 1, 30));
}

QGroupBox* OwnerBoxes::nameGroup() const
{
    auto* group = new QGroupBox(QStringLiteral("Name"));
    group->setObjectName(QStringLiteral("NameGroup"));
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 4; ++i) {
        names_->line(i)->setMinimumWidth(240);
        grid->addWidget(names_->line(i), i, 0);
        grid->addWidget(names_->fullNameButton(i), i, 1);
    }
    grid->setColumnStretch(0, 1);
    return group;
}

QGroupBox* OwnerBoxes::peopleGroup() const
{
    auto* group = new QGroupBox(QStringLiteral("People on file"));
    group->setObjectName(QStringLiteral("PeopleGroup"));
    auto* column = new QVBoxLayout(group);
    if (QWidget* list = names_->peopleList()) {
        list->setMinimumWidth(320);
        if (auto* view = qobject_cast<QAbstractScrollArea*>(list))
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column->addWidget(list);
    }
    return group;
}

QGroupBox* OwnerBoxes::mailingGroup() const
{
    auto* group = new QGroupBox(QStringLiteral("Mailing"));
    group->setObjectName(QStringLiteral("MailingGroup"));
    ui::setLayout(group,
        ui::Form {{QStringLiteral("Name"), names_->mailName()}, {QStringLiteral("Dear"), names_->salutation()},
            {QStringLiteral("C/-"), careOf}, {QStringLiteral("Address #1"), address1},
            {QStringLiteral("Address #2"), address2}, {QStringLiteral("Suburb"), suburb},
            {QStringLiteral("State/City"), city}, {QStringLiteral("Country"), country}});
    return group;
}

QGroupBox* OwnerBoxes::phoneGroup() const
{
    auto* group = new QGroupBox(QStringLiteral("Telephone and e-mail"));
    group->setObjectName(QStringLiteral("PhoneGroup"));
    ui::setLayout(group,
        ui::Form {{QStringLiteral("Home"), home}, {QStringLiteral("Work"), work}, {QStringLiteral("Fax"), fax},
            {QStringLiteral("Mobile"), mobile}, {QStringLiteral("Email"), email}});
    return group;
}

QGroupBox* OwnerBoxes::categoryGroup() const
{
    if (!source)
        return nullptr;
    auto* group = new QGroupBox(QStringLiteral("Client"));
    group->setObjectName(QStringLiteral("CategoryGroup"));
    ui::setLayout(group, ui::Form {{QStringLiteral("Category"), source}});
    return group;
}

void OwnerBoxes::layOut(QMenuBar* menu, QWidget* top, QPushButton* clear)
{
    auto* body = new QWidget(window_);
    ui::setLayout(body,
        ui::Row {ui::Column {top, nameGroup(), ui::Stretch {}},
            ui::Column {mailingGroup(), categoryGroup(), ui::Stretch {}},
            ui::Column {phoneGroup(), peopleGroup(), ui::Row {ui::Stretch {}, clear}, ui::Stretch {}}});
    auto* layout = new QVBoxLayout(window_);
    layout->setMenuBar(menu);
    layout->addWidget(body);
}

PersonBoxes OwnerBoxes::person() const
{
    return {names_->names(), home->text(), work->text(), fax->text(), mobile->text(), email->text()};
}

MailingBoxes OwnerBoxes::mailing() const
{
    return {names_->mailName()->text(), names_->salutation()->text(), careOf->text(), address1->text(),
        address2->text(), suburb->currentText(), city->text(), country->text()};
}

QString OwnerBoxes::category() const
{
    return source ? source->text() : QString();
}

void OwnerBoxes::setCategory(const QString& stored)
{
    if (source)
        source->setText(mainwindow::tickListText(stored));
}

void OwnerBoxes::showPerson(const PersonOnFile& p)
{
    names_->setNames(p.names);
    home->setText(p.HOME);
    work->setText(p.WORK);
    fax->setText(p.FAX);
    mobile->setText(p.MOBILE);
    email->setText(p.EMAIL);
    showMailing(p.mailing);
}

void OwnerBoxes::showMailing(const std::optional<PersonOnFile::Mailing>& m)
{
    const PersonOnFile::Mailing none;
    const PersonOnFile::Mailing& shown = m ? *m : none;
    names_->mailName()->setText(shown.FULLNAMES);
    names_->salutation()->setText(shown.DEAR);
    careOf->setText(shown.CAREOF);
    address1->setText(shown.ADDRESS);
    suburb->setEditText(shown.SUBURB);
    city->setText(shown.CITY);
    address2->setText(shown.ADDRESS2);
    country->setText(shown.COUNTRY);
}

void OwnerBoxes::clearPerson()
{
    names_->setNames({});
    for (QLineEdit* e : {names_->mailName(), names_->salutation(), careOf, address1, address2, city, country, home,
             work, fax, mobile, email})
        e->clear();
    suburb->setEditText({});
    setCategory({});
}

void OwnerBoxes::setTabOrder(const QList<QWidget*>& first, const QList<QWidget*>& after)
{
    QList<QWidget*> chain = first;
    for (int i = 0; i < 4; ++i)
        chain << names_->line(i) << names_->fullNameButton(i);
    chain << names_->mailName() << names_->salutation() << careOf << address1 << address2 << suburb << city << country
          << home << work << fax << mobile << email;
    if (source)
        chain << source;
    if (QWidget* list = names_->peopleList())
        chain << list;
    chain << after;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void OwnerBoxes::showInList(const Value& nameId)
{
    PeopleList* list = names_->people();
    if (!list || nameId.isNull())
        return;
    list->open();
    if (!list->table().locate({QStringLiteral("NAMEID")}, {nameId}))
        return;
    const QModelIndex at = list->model()->index(list->table().recNo(), 0);
    list->setCurrentIndex(at);
    list->scrollTo(at, QAbstractItemView::PositionAtTop);
}

} // namespace q::contacts_diary
