// "Activity" (the client's dates, actions, correspondence, notes and open tasks) and "Contact details" (the
// owner's phones, family, mailing address, buying preferences and other properties).
#include "foundation/dialogs/salutation_dialog.h"
#include "foundation/text/names.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/page_kit.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/window/task_grid.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace q::mainwindow::pages {

namespace {

// Runs a command when the box is double-clicked.
class DoubleClick : public QObject {
public:
    DoubleClick(QWidget* box, std::function<void()> run) : QObject(box), run_(std::move(run))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            run_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> run_;
};

// salutationChange: the mailing name and salutation chosen among those the person's two name lines allow.
void salutationChange(MainContext& c)
{
    db::Table& name = c.data.NameTable;
    if (!name.isOpen() || name.isEmpty())
        return;
    const QString name1 = name.value(QStringLiteral("NAME 1")).toText().left(80);
    const QString name2 = name.value(QStringLiteral("NAME 2")).toText().left(80);
    const std::optional<foundation::Salutation> chosen = foundation::chooseSalutation(c.window, name1, name2);
    if (!chosen)
        return;
    db::Table& mail = c.data.MailTable;
    if (!mail.isOpen())
        mail.open();
    if (!mail.isEditing())
        mail.edit();
    mail.setValue(QStringLiteral("FULLNAMES"), chosen->addressee);
    mail.setValue(QStringLiteral("DEAR"), chosen->salutation.left(80));
    mail.post();
}

using ui::Column;
using ui::Group;
using ui::Item;
using ui::Row;
using ui::Spacing;
using ui::Stretch;

QLabel* captionFor(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    if (!buddy->objectName().isEmpty())
        l->setObjectName(buddy->objectName() + QStringLiteral("Label"));
    return l;
}

// The action plan names, in order.
QStringList planNames(MainData& d)
{
    QStringList names;
    ui::guard(nullptr, [&] {
        const db::TableDef* plans = d.db().catalogue().find(QStringLiteral("cyclename"));
        if (!plans)
            return;
        names = d.db().texts(
            QStringLiteral("SELECT NAME FROM %1 WHERE NAME IS NOT NULL ORDER BY NAME COLLATE NOCASE, rowid")
                .arg(d.db().qualified(*plans)));
    });
    return names;
}

// ---------------------------------------------------------------------------------------------------------------
// Activity

Sheet* datesSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabDates"));
    db::DataSet& a = k.d.ActivityTable;

    // "Contact again": the behaviour belongs to the diary; until it is there the choice is shown but not offered.
    auto* again = new QWidget;
    again->setObjectName(QStringLiteral("contactagain"));
    auto* againRow = new QGridLayout(again);
    againRow->setContentsMargins(0, 0, 0, 0);
    againRow->setHorizontalSpacing(14);
    againRow->setVerticalSpacing(2);
    auto* group = new QButtonGroup(again);
    const QStringList intervals {QStringLiteral("Tomorrow"), QStringLiteral("Two days"), QStringLiteral("One week"),
        QStringLiteral("Fortnight"), QStringLiteral("One month"), QStringLiteral("Delete contact")};
    for (int i = 0; i < intervals.size(); ++i) {
        auto* r = new QRadioButton(intervals[i]);
        r->setObjectName(QStringLiteral("contactagain") + QString::number(i));
        group->addButton(r, i);
        againRow->addWidget(r, i / 3, i % 3);
    }
    QObject::connect(group, &QButtonGroup::idClicked, again, [&k](int i) {
        k.c.commands.runHandler(QStringLiteral("contactagainClick"), Invocation {nullptr, i});
    });
    QPushButton* appointment
        = k.command(s, QStringLiteral("Make Appointment"), QStringLiteral("BitBtn1"), QStringLiteral("BitBtn1Click"));
    appointment->setIcon(ui::themeIcon(QStringLiteral("appointment-new")));
    QPushButton* task
        = k.command(s, QStringLiteral("Create new task"), QStringLiteral("BitBtn10"), QStringLiteral("BitBtn10Click"));
    task->setIcon(ui::themeIcon(QStringLiteral("task-new")));
    k.addFill(s, {}, [&k, again] { again->setEnabled(k.c.commands.isConnected(QStringLiteral("contactagainClick"))); });

    // The plan names, shown in proper case, after the entry that removes the client's plan.
    QStringList plans {QStringLiteral("..Remove Action Plan")};
    for (const QString& name : planNames(k.d))
        plans.append(foundation::ProperCase(name));
    const Box plan {.hint = QStringLiteral("Select and apply and action plan")};
    QList<QWidget*> planBoxes;
    const auto planBox = [&](const char* field, const char* name) {
        QWidget* box = k.pickOnly(s, a, QString::fromLatin1(field), QString::fromLatin1(name), plans, plan);
        planBoxes.append(box);
        return box;
    };
    TickListBox* category = k.tickList(QStringLiteral("source"));
    category->setMinimumContentsLength(24);

    QGridLayout* dates = fields({
        {{QStringLiteral("First contact"),
            Row {k.date(s, a, QStringLiteral("FIRST CONTACT"), QStringLiteral("FirstContact")), Spacing {12},
                new QLabel(QStringLiteral("Last contact")),
                k.date(s, a, QStringLiteral("LAST CONTACT"), QStringLiteral("Lastcontact")), Stretch {}}}},
        {{QStringLiteral("Last activity"), k.edit(s, a, QStringLiteral("LAST ACTIVITY"), QStringLiteral("lastact"))}},
        {{QStringLiteral("Next contact"),
            Row {k.date(s, a, QStringLiteral("NEXT CONTACT"), QStringLiteral("nextcontact")),
                k.bell(QStringLiteral("alarmbell2")), Stretch {}}}},
        {{QStringLiteral("Next activity"), k.edit(s, a, QStringLiteral("NEXT ACTIVITY"), QStringLiteral("nextact"))}},
        {{QStringLiteral("Contact again"), again}},
        {{{}, Row {appointment, task, Stretch {}}}},
    });
    QGridLayout* plansAndCategory = fields({
        {{QStringLiteral("Action plan 1"), planBox("CYCLE DESCRIPTION", "actionPlan1")}},
        {{QStringLiteral("Action plan 2"), planBox("ACTION PLAN 1", "ActionPlan2")}},
        {{QStringLiteral("Action plan 3"), planBox("ACTION PLAN 2", "ActionPlan3")}},
        {{QStringLiteral("Category"), Row {category, k.editList(QStringLiteral("SpeedButton1"), 0)}}},
    });
    // A plan chosen here is applied by the plan engine; until that is installed, the boxes only show the plans.
    k.addFill(s, {}, [&k, planBoxes] {
        for (QWidget* box : planBoxes)
            box->setEnabled(k.c.commands.isConnected(QStringLiteral("actionPlan1Change")));
    });
    s->setBody(Column {
        Row {Column {dates, Stretch {}}, Spacing {16}, Column {plansAndCategory, Stretch {}}},
        Row {Stretch {}, k.activityNavigator(s, QStringLiteral("ActNav"))},
    });
    return s;
}

Sheet* correspondenceSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabCorrespondence"));
    auto* view = new FolderView(QStringLiteral("Previouscoro"));
    QPushButton* save = k.command(s, QStringLiteral("Save a document to previous correspondence"),
        QStringLiteral("BitBtn2"), QStringLiteral("BitBtn2Click"));
    save->setIcon(ui::themeIcon(QStringLiteral("document-save-as")));
    s->setBody(Column {view, Row {save, Stretch {}, k.activityNavigator(s, QStringLiteral("actnav2"))}});
    return s;
}

Sheet* notesSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabNotes"));
    QPlainTextEdit* notes
        = k.memo(s, k.d.NoteTable, QStringLiteral("ACTIVITY NOTES"), QStringLiteral("ActivityNotes"), {}, true, 0);
    s->setBody(Column {notes, Row {Stretch {}, k.activityNavigator(s, QStringLiteral("actnav3"))}});
    return s;
}

Sheet* pendingSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabPending"));
    MainData& d = k.d;
    // The same columns as the Tasks panel's list, the client's salutation among them.
    k.grid(s, QStringLiteral("DBTodoList2"), d.ClientTasks, taskListColumns(s));
    s->setBody(Column {k.named<QWidget>(QStringLiteral("DBTodoList2"))});
    return s;
}

// ---------------------------------------------------------------------------------------------------------------
// Contact details

Sheet* personalSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabPersonal"));
    db::DataSet& n = k.d.NameTable;
    db::DataSet& p = k.d.personalTable;

    auto* people = new QGridLayout;
    people->setHorizontalSpacing(10);
    people->setVerticalSpacing(6);
    const QStringList phones {
        QStringLiteral("Home"), QStringLiteral("Work"), QStringLiteral("Fax"), QStringLiteral("Mobile")};
    for (int i = 0; i < phones.size(); ++i) {
        QLabel* h = heading(phones[i]);
        people->addWidget(h, 0, 1 + i);
    }
    for (int row = 0; row < 4; ++row) {
        QLabel* name = k.text(s, n, QStringLiteral("NAME ") + QString::number(row + 1));
        QFont f = name->font();
        f.setBold(row == 0);
        name->setFont(f);
        people->addWidget(name, row + 1, 0);
        const QString suffix = row == 0 ? QString() : QString::number(row);
        for (int i = 0; i < phones.size(); ++i)
            people->addWidget(k.edit(s, n, upperAscii(phones[i]) + suffix, {}, {.chars = 13}), row + 1, 1 + i);
    }
    people->setColumnStretch(0, 1);

    TickListBox* source = k.tickList(QStringLiteral("Bsource"));
    source->setMinimumContentsLength(24);
    QPushButton* defaults = k.editList(QStringLiteral("BsourceDefaults"), 1, {});
    defaults->setToolTip(QStringLiteral("Default values - Business source"));

    auto* family = new QGridLayout;
    family->setHorizontalSpacing(10);
    family->setVerticalSpacing(6);
    family->addWidget(heading(QStringLiteral("Name")), 0, 0);
    family->addWidget(heading(QStringLiteral("Birthday")), 0, 1);
    const QList<std::pair<const char*, const char*>> members {{"WIFE", "BIRTHADY1"}, {"CHILD0", "BIRTHDAY2"},
        {"CHILD1", "BIRTHDAY3"}, {"CHILD2", "BIRTHDAY4"}, {"CHILD3", "BIRTHDAY5"}};
    for (int i = 0; i < members.size(); ++i) {
        family->addWidget(
            k.edit(s, p, QString::fromLatin1(members[i].first), QStringLiteral("na%1").arg(i + 1), {.max = 50}), i + 1,
            0);
        family->addWidget(
            k.date(s, p, QString::fromLatin1(members[i].second), QStringLiteral("DBPlannerDatePicker%1").arg(i + 5)),
            i + 1, 1);
        family->addWidget(k.bell(QStringLiteral("alarmbell") + QString::number(i + 3)), i + 1, 2);
    }
    family->setColumnStretch(0, 1);
    family->setColumnMinimumWidth(2, 18);

    ui::DropDownBox* responsible = k.unboundList(QStringLiteral("ResponsibleRep"));
    responsible->setMinimumContentsLength(20);
    QGridLayout* more = fields({
        {{QStringLiteral("Email"), k.edit(s, n, QStringLiteral("EMAIL"))}},
        {{QStringLiteral("Business source"), Row {source, defaults}}},
        {{QStringLiteral("Salesperson responsible"), responsible}},
    });
    QPlainTextEdit* notes = k.memo(s, p, QStringLiteral("NOTES"), QStringLiteral("clientnotes"));
    s->setBody(Column {
        people,
        Row {Column {more, captionFor(QStringLiteral("Notes"), notes), notes},
            Group {QStringLiteral("Family details"), family}},
    });
    return s;
}

Sheet* mailingSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabMailing"));
    db::DataSet& m = k.d.MailTable;
    db::DataSet& p = k.d.propertyTable;
    QLineEdit* barcode = k.unbound(QStringLiteral("barcode1"));
    barcode->setReadOnly(true);
    // The engine's barcode is a string of bar symbols that its font draws as bars; where that font is not
    // installed, the box shows the symbols in the usual font.
    QFont bars = barcode->font();
    bars.setFamilies({QStringLiteral("DMSBCode"), barcode->font().family()});
    barcode->setFont(bars);
    QPushButton* test = k.command(s, {}, QStringLiteral("POSTmanBarcode"), QStringLiteral("POSTmanBarcodeClick"), 0,
        QStringLiteral("Test Barcode"));
    test->setIcon(ui::themeIcon(QStringLiteral("view-barcode")));

    // "Privacy rights enabled" is the mailing address's NOMAIL, a text: "T" bars all correspondence, "F" not.
    auto* privacy = new QCheckBox(QStringLiteral("Privacy rights enabled"));
    privacy->setToolTip(QStringLiteral("Tick to bar all correspondance including mail, email and SMS"));
    ui::Binder& mail = s->on(m);
    mail.custom(QStringLiteral("NOMAIL"), privacy, [privacy](const Value& v) {
        const QString t = upperAscii(v.toText());
        privacy->setChecked(t.startsWith(u'T') || t.startsWith(u'Y'));
    });
    QObject::connect(privacy, &QCheckBox::clicked, privacy, [&mail, privacy](bool on) {
        ui::guard(privacy->window(),
            [&] { mail.edited(QStringLiteral("NOMAIL"), Value(on ? QStringLiteral("T") : QStringLiteral("F"))); });
    });
    privacy->setObjectName(QStringLiteral("mailaddr.NOMAIL"));

    const Box wide {.chars = 32};
    ui::DropDownBox* suburb = k.list(s, m, QStringLiteral("SUBURB"), QStringLiteral("sub3"), {},
        {.hint = QStringLiteral("Suburb state and postcode"), .chars = 30});
    const auto line = [&](const char* field) { return k.edit(s, m, QString::fromLatin1(field), {}, wide); };
    QLineEdit* mailName = k.edit(s, m, QStringLiteral("FULLNAMES"), QStringLiteral("DBEdit25"),
        {.hint = QStringLiteral("Mail name - Double 'Click' to change"), .chars = wide.chars});
    QLineEdit* salutation = k.edit(s, m, QStringLiteral("DEAR"), QStringLiteral("DBEdit26"),
        {.hint = QStringLiteral("Salutation - Double 'Click' to change"), .chars = wide.chars});
    for (QLineEdit* box : {mailName, salutation})
        new DoubleClick(box, [&k, box] { ui::guard(box->window(), [&] { salutationChange(k.c); }); });
    QGridLayout* address = fields({
        {{QStringLiteral("Name"), mailName}},
        {{{}, salutation}},
        {{QStringLiteral("C/-"), line("CAREOF")}},
        {{QStringLiteral("Address #1"), line("ADDRESS")}},
        {{QStringLiteral("Address #2"), line("ADDRESS2")}},
        {{QStringLiteral("Suburb"), suburb}},
        {{QStringLiteral("City"), line("CITY")}},
        {{QStringLiteral("Country"), line("COUNTRY")}},
        {{QStringLiteral("Barcode"), Row {barcode, test}}},
    });
    barcode->setFixedWidth(suburb->minimumWidth() - test->sizeHint().width() - 8);
    s->setBody(Row {
        Column {address, Stretch {}},
        Spacing {24},
        Column {k.tick(s, p, QStringLiteral("NOMAIL"), QStringLiteral("Don't mail or merge this property")),
            k.tick(s, p, QStringLiteral("ABSENT"), QStringLiteral("Absentee owner")), privacy, Stretch {}},
        Stretch {},
    });
    return s;
}

Sheet* purchasingSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabPurchasing"));
    db::DataSet& b = k.d.BuyerTable;
    ui::DropDownBox* type = k.list(s, b, QStringLiteral("PROPTYPE"), QStringLiteral("DBComboBox25"),
        {QStringLiteral("Business"), QStringLiteral("Commercial/Industrial"), QStringLiteral("Life style/Hobby farm"),
            QStringLiteral("Rural"), QStringLiteral("Residential")});
    ui::DropDownBox* style = k.list(s, b, QStringLiteral("STYLE"), QStringLiteral("wanttype"),
        {QStringLiteral("Apartment"), QStringLiteral("Bungalow"), QStringLiteral("Condominium"),
            QStringLiteral("Detached house"), QStringLiteral("Duplex"), QStringLiteral("Flat"), QStringLiteral("Flats"),
            QStringLiteral("Home unit"), QStringLiteral("House"), QStringLiteral("Quadraplex"),
            QStringLiteral("Semi-detached house"), QStringLiteral("Terrace house"), QStringLiteral("Town house"),
            QStringLiteral("Triplex"), QStringLiteral("Unit"), QStringLiteral("Units"), QStringLiteral("Vacant land"),
            QStringLiteral("Villa")});
    // The wanted style's file follows the wanted type (wanttypeDropDown), in the file's order.
    QObject::connect(style, &ui::DropDownBox::aboutToDropDown, style, [&k, style] {
        const QString file = wantedStyleFile(k.d.BuyerTable.isOpen() && !k.d.BuyerTable.isEmpty()
                ? k.d.BuyerTable.value(QStringLiteral("PROPTYPE")).toText()
                : QString());
        QStringList items;
        if (!file.isEmpty())
            ui::guard(style->window(), [&] { items = readPickList(k.c.session.NetDrive, file); });
        fillList(style, items, 0);
    });
    ui::DropDownBox* use = k.list(s, b, QStringLiteral("PROPUSE"), QStringLiteral("myuse"),
        {QStringLiteral("Cropping"), QStringLiteral("Grazing"), QStringLiteral("Dairy"), QStringLiteral("Horticulture"),
            QStringLiteral("Viticulture"), QStringLiteral("Mixed Farming"), QStringLiteral("Pastoral/Stations"),
            QStringLiteral("Businesses"), QStringLiteral("Irrigation"), QStringLiteral("Grazing/Cropping"),
            QStringLiteral("Aquaculture"), QStringLiteral("Other")});
    QObject::connect(use, &ui::DropDownBox::aboutToDropDown, use, [&k, use] {
        QStringList items;
        const QString type = k.d.BuyerTable.isOpen() && !k.d.BuyerTable.isEmpty()
            ? k.d.BuyerTable.value(QStringLiteral("PROPTYPE")).toText()
            : QString();
        if (wantsLandUseList(type))
            ui::guard(
                use->window(), [&] { items = readPickList(k.c.session.NetDrive, QStringLiteral("mylanduse.txt")); });
        fillList(use, items, 0);
    });
    QLabel* styleLabel = k.label(QStringLiteral("style"), QStringLiteral("Style"));
    styleLabel->setBuddy(style);
    QLabel* useLabel = k.label(QStringLiteral("myuseLabel"), QStringLiteral("Land use"));
    useLabel->setBuddy(use);
    QLineEdit* bed = k.number(s, b, QStringLiteral("BED"), QStringLiteral("wantbed"), {.chars = 4});
    QLineEdit* bath = k.number(s, b, QStringLiteral("BATH"), QStringLiteral("wantbath"), {.chars = 4});
    QLabel* bedLabel = k.label(QStringLiteral("wantbedLabel"), QStringLiteral("Bed"));
    bedLabel->setBuddy(bed);
    QLabel* bathLabel = k.label(QStringLiteral("wantbathLabel"), QStringLiteral("Bath"));
    bathLabel->setBuddy(bath);
    QCheckBox* pool = k.tick(s, b, QStringLiteral("POOL"), QStringLiteral("Require a pool"));
    QCheckBox* lease = k.tick(s, b, QStringLiteral("LEASE"), QStringLiteral("Require a lease From"));
    QLineEdit* leaseMin = k.money(s, b, QStringLiteral("LEASEMIN"));
    QLineEdit* leaseMax = k.money(s, b, QStringLiteral("LEASEMAX"));
    QLabel* leaseTo = k.label(QStringLiteral("leaseToLabel"), QStringLiteral("To"));

    auto* wants = new QGridLayout;
    wants->setHorizontalSpacing(10);
    wants->setVerticalSpacing(8);
    const auto put = [&](int row, QWidget* label, const Item& box) {
        if (label)
            wants->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        if (box.widget())
            wants->addWidget(box.widget(), row, 1);
        else if (box.layout())
            wants->addLayout(box.layout(), row, 1);
    };
    put(0, nullptr, k.tick(s, b, QStringLiteral("ALERTS"), QStringLiteral("Supply alerts to this buyer")));
    QLineEdit* low = k.money(s, b, QStringLiteral("BUDGETLOW"), QStringLiteral("Budgetlow"));
    QLineEdit* high = k.money(s, b, QStringLiteral("BUDGET"), QStringLiteral("Budgethigh"));
    put(1, captionFor(QStringLiteral("Budget from"), low),
        Row {low, new QLabel(QStringLiteral("To")), high, Stretch {}});
    put(2, captionFor(QStringLiteral("Property type"), type), type);
    put(3, styleLabel, Row {style, k.editList(QStringLiteral("EditWantStyle"), 9)});
    put(4, useLabel, use);
    put(5, bedLabel, Row {bed, bathLabel, bath, Stretch {}});
    put(6, nullptr, pool);
    put(7, nullptr, Row {lease, leaseMin, leaseTo, leaseMax, Stretch {}});
    wants->setColumnStretch(1, 1);
    // The items that the wanted type shows or hides (ShowBuyerNeeds).
    for (QWidget* w : {static_cast<QWidget*>(lease), static_cast<QWidget*>(leaseMin), static_cast<QWidget*>(leaseMax),
             static_cast<QWidget*>(leaseTo)})
        w->setProperty("buyerNeeds", QStringLiteral("lease"));
    for (QWidget* w : {static_cast<QWidget*>(bed), static_cast<QWidget*>(bath), static_cast<QWidget*>(bedLabel),
             static_cast<QWidget*>(bathLabel), static_cast<QWidget*>(pool)})
        w->setProperty("buyerNeeds", QStringLiteral("bedBathPool"));

    QPlainTextEdit* suburbs = k.memo(s, b, QStringLiteral("SUBURBS"), {},
        {.hint = QStringLiteral("Enter each suburb name on a seperate line")}, false);
    QPushButton* insert = k.ownButton(QStringLiteral("Insert standard suburbs"), QStringLiteral("BitBtn4"));
    insert->setIcon(ui::themeIcon(QStringLiteral("list-add")));
    // BitBtn4Click: the standard suburbs take the place of the memo's lines; the buyer's row stores them when it
    // is next posted.
    QObject::connect(insert, &QPushButton::clicked, insert, [&k, suburbs] {
        ui::guard(suburbs->window(), [&] {
            const QStringList lines = readPickList(k.c.session.NetDrive, QStringLiteral("mysuburbs.txt"));
            suburbs->setPlainText(lines.join(u'\n'));
        });
    });
    QPushButton* edit = k.editList(QStringLiteral("EditSuburbs"), 2, QStringLiteral("Edit standard suburbs"));
    edit->setToolTip(QStringLiteral("Standard suburbs"));

    db::DataSet& history = k.d.PurchaseHistoryTable;
    ui::DataGrid* grid = k.grid(s, QStringLiteral("HistoryGrid"), history,
        {{QStringLiteral("Address"), QStringLiteral("PROPERTY"), 260},
            {QStringLiteral("Date"), QStringLiteral("BOUGHT"), 100},
            ui::GridColumn {QStringLiteral("Purchase amount"), QStringLiteral("AMOUNT PAYED"), 130}.right(),
            ui::GridColumn {QStringLiteral("Sale amount"), QStringLiteral("AMOUNT"), 130}.right()});
    grid->setMinimumHeight(110);
    // The row chosen in the grid is edited in the boxes under it.
    QGridLayout* row
        = fields({{{QStringLiteral("Address"), k.edit(s, history, QStringLiteral("PROPERTY"), {}, {.max = 50})},
            {QStringLiteral("Date"), k.date(s, history, QStringLiteral("BOUGHT"))},
            {QStringLiteral("Purchase amount"), k.money(s, history, QStringLiteral("AMOUNT PAYED"))},
            {QStringLiteral("Sale amount"), k.money(s, history, QStringLiteral("AMOUNT"))}}});
    QPushButton* add = k.button(QStringLiteral("Add history"), QStringLiteral("BitBtn9"));
    add->setIcon(ui::themeIcon(QStringLiteral("list-add")));
    QPushButton* remove = k.button(QStringLiteral("Delete  history"), QStringLiteral("BitBtn3"));
    remove->setIcon(ui::themeIcon(QStringLiteral("list-remove")));

    s->setBody(Column {
        Row {Group {QStringLiteral("Purchasing preferences"), wants},
            Column {captionFor(QStringLiteral("Suburbs or Locations"), suburbs), suburbs,
                Row {insert, edit, Stretch {}}, Stretch {}}},
        Group {QStringLiteral("Purchasing && selling history with our company"),
            Column {grid, row, Row {add, remove, Stretch {}}}},
    });
    return s;
}

Sheet* investmentsSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabInvestments"));
    const auto number = [](const Value& v) { return shownNumber(v.toText()); };
    k.grid(s, QStringLiteral("InvestmentsGrid"), k.d.InvestmentsTable,
        {{QStringLiteral("Unit"), QStringLiteral("UNIT"), 60, Qt::AlignLeft | Qt::AlignVCenter, number},
            {QStringLiteral("Number"), QStringLiteral("NUMBER"), 70, Qt::AlignLeft | Qt::AlignVCenter, number},
            {QStringLiteral("Street"), QStringLiteral("STREET"), 200},
            {QStringLiteral("Suburb"), QStringLiteral("SUBURB"), 180},
            {QStringLiteral("Style"), QStringLiteral("STYLE"), 140},
            ui::GridColumn {QStringLiteral("Investment"), QStringLiteral("SALE"), 120}.right(),
            {QStringLiteral("Purchase date"), QStringLiteral("SOLD"), 110}});
    s->setBody(Column {k.named<QWidget>(QStringLiteral("InvestmentsGrid"))});
    return s;
}

} // namespace

QWidget* activityPage(Kit& k)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet7"));
    ui::setLayout(page,
        k.tabs(QStringLiteral("xpPageControl1"),
            {{QStringLiteral("Dates and actions"), datesSheet(k)},
                {QStringLiteral("Previous correspondence"), correspondenceSheet(k)},
                {QStringLiteral("Notes and Completed tasks"), notesSheet(k)},
                {QStringLiteral("Pending tasks"), pendingSheet(k)}}));
    page->layout()->setContentsMargins(0, 0, 0, 0);
    return page;
}

QWidget* contactPage(Kit& k)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet8"));
    ui::setLayout(page,
        k.tabs(QStringLiteral("PageControl1"),
            {{QStringLiteral("Personal && Family Details"), personalSheet(k)},
                {QStringLiteral("Mailing details"), mailingSheet(k)},
                {QStringLiteral("Purchasing preferences && history"), purchasingSheet(k)},
                {QStringLiteral("Investments"), investmentsSheet(k)}}));
    page->layout()->setContentsMargins(0, 0, 0, 0);
    return page;
}

} // namespace q::mainwindow::pages
