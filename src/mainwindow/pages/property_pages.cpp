// The property's own pages: "General details" with its five sheets, and the pages of the property types
// ("Residential", "Business", "Commercial/Industrial", "Rural", "Life style/Hobby farm").
#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/page_kit.h"
#include "platform/ui/application.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace q::mainwindow::pages {

namespace {

using ui::Column;
using ui::Group;
using ui::Item;
using ui::Row;
using ui::Spacing;
using ui::Stretch;

const QStringList OneToNine {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")};

QString tr8(const char* text)
{
    return QString::fromUtf8(text);
}

// Ticks in columns, filled down each column in turn.
QGridLayout* ticks(const QList<QWidget*>& boxes, int columns)
{
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(4);
    const int rows = (static_cast<int>(boxes.size()) + columns - 1) / columns;
    for (int i = 0; i < boxes.size(); ++i)
        g->addWidget(boxes[i], i % rows, i / rows);
    g->setColumnStretch(columns, 1);
    return g;
}

// A tick list of one data set: caption and field pairs.
QList<QWidget*> tickSet(Kit& k, Sheet* s, db::DataSet& ds, const QList<std::pair<const char*, const char*>>& items)
{
    QList<QWidget*> out;
    for (const auto& [caption, field] : items)
        out.append(k.tick(s, ds, tr8(field), tr8(caption)));
    return out;
}

// A memo under its caption.
Item captioned(const QString& caption, QWidget* box)
{
    auto* l = new QLabel(caption);
    l->setBuddy(box);
    if (!box->objectName().isEmpty())
        l->setObjectName(box->objectName() + QStringLiteral("Label"));
    l->setWordWrap(true);
    // A box of a few lines keeps its caption on top of it; the room below stays empty.
    if (box->maximumHeight() < QWIDGETSIZE_MAX)
        return Column {l, box, Stretch {}};
    return Column {l, box};
}

// The 25 feature ticks of the dwelling pages, on `property` and `resad`.
QGridLayout* features(Kit& k, Sheet* s)
{
    QList<QWidget*> boxes = tickSet(k, s, k.d.propertyTable,
        {{"Family", "FAMILY"}, {"Games", "GAMES"}, {"Study", "STUDY"}, {"Pool", "POOL"}, {"Lounge", "LOUNGE"},
            {"Dining", "DINING"}, {"Lounge/Dining", "LDINING"}, {"Sewered", "SEWARAGE"}});
    boxes += tickSet(k, s, k.d.resadtable,
        {{"Entrance hall", "ENTRANCE"}, {"Sleep-out", "SLEEPOUT"}, {"Kitchen/Dining", "KITCHENDIN"},
            {"Kitchen", "KITCHEN"}, {"Laundry", "LAUNDRY"}, {"En suite", "ENSUIT"}, {"Verandah", "VERANDAH"},
            {"Patio", "PATIO"}, {"Air conditioning", "AIRCON"}, {"Insulation", "INSULATION"}, {"Septic", "SEPTIC"},
            {"Gas", "GASCON"}, {"Electric HWS", "HWSE"}, {"Gas      HWS", "HWSG"}, {"Solar    HWS", "HWSS"},
            {"Reticulation", "RETIC"}, {"Bore", "BORE"}});
    return ticks(boxes, 3);
}

// The unbound floor-area pair of a dwelling page: square metres and squares.
Item houseArea(Kit& k, int n)
{
    const QString i = QString::number(n);
    QLineEdit* sqm = k.unbound(QStringLiteral("housesqm") + i, {.chars = 8}, true);
    QLineEdit* sq = k.unbound(QStringLiteral("housesq") + i, {.chars = 8}, true);
    return Row {sqm, new QLabel(QStringLiteral("(Sqm)")), sq, new QLabel(QStringLiteral("(Sqrs)")), Stretch {}};
}

// Storeys to Views of a dwelling page: the same fields on "Residential", "Rural" and "Life style/Hobby farm".
struct Dwelling {
    QString construction, style, styleEdit, garage, front; // component names; an empty style: none on the page
    int areaIndex = 1;
    bool views = true;
};

QGridLayout* dwelling(Kit& k, Sheet* s, const Dwelling& w)
{
    db::DataSet& p = k.d.propertyTable;
    const auto inline_ = [](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text));
        l->setBuddy(buddy);
        return l;
    };
    const Box digit {.chars = 3};
    QWidget* toilets = k.list(s, p, QStringLiteral("TOILETS"), {}, OneToNine, digit);
    QWidget* bath = k.list(s, p, QStringLiteral("BATH"), {}, OneToNine, digit);
    QWidget* age = k.edit(s, p, QStringLiteral("AGE"), {}, {.max = 2, .chars = 3});
    const Box wide {.chars = 22};
    QList<QList<Labelled>> rows;
    rows.append({{QStringLiteral("Storeys"),
        Row {k.list(s, p, QStringLiteral("LEVELS"), {}, OneToNine, digit), inline_("Toilets", toilets), toilets,
            Stretch {}}}});
    rows.append({{QStringLiteral("Bedrooms"),
        Row {
            k.list(s, p, QStringLiteral("BED"), {}, OneToNine, digit), inline_("Bathrooms", bath), bath, Stretch {}}}});
    rows.append(
        {{QStringLiteral("Materials"), k.list(s, p, QStringLiteral("CONSTRUCTION"), w.construction, {}, wide)}});
    if (!w.style.isEmpty())
        rows.append({{QStringLiteral("Style"),
            Row {k.list(s, p, QStringLiteral("STYLE"), w.style, {}, {.chars = 15}),
                k.editList(w.styleEdit, w.areaIndex == 1 ? 6 : 8), Stretch {}}}});
    rows.append({{QStringLiteral("Garage"), k.list(s, p, QStringLiteral("PARKING"), w.garage, {}, wide)}});
    rows.append({{QStringLiteral("Garden"), k.edit(s, p, QStringLiteral("GARDEN"), {}, wide)}});
    rows.append({{QStringLiteral("Built"),
        Row {
            k.edit(s, p, QStringLiteral("BUILT"), {}, {.max = 4, .chars = 5}), inline_("Age", age), age, Stretch {}}}});
    rows.append({{QStringLiteral("Front"),
        withUnit(k.edit(s, p, QStringLiteral("FRONTAGE"), w.front, {.max = 10, .chars = 8}),
            w.areaIndex == 2 ? QStringLiteral("(Metres)") : QString())}});
    rows.append({{QStringLiteral("House area"), houseArea(k, w.areaIndex)}});
    rows.append({{QStringLiteral("Location"), k.edit(s, p, QStringLiteral("BDA"), {}, wide)}});
    if (w.views)
        rows.append({{QStringLiteral("Views"), k.edit(s, p, QStringLiteral("VIEWS"), {}, wide)}});
    return fields(rows);
}

// ---------------------------------------------------------------------------------------------------------------
// General details

Sheet* marketSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabMarket"));
    db::DataSet& p = k.d.propertyTable;
    QLineEdit* unit = k.addressNumber(s, p, QStringLiteral("UNIT"), QStringLiteral("unum1"), {.max = 10, .chars = 5});
    unit->setPlaceholderText(QStringLiteral("Unit"));
    QLineEdit* number
        = k.addressNumber(s, p, QStringLiteral("NUMBER"), QStringLiteral("number"), {.max = 10, .chars = 6});
    number->setPlaceholderText(QStringLiteral("No."));
    QLineEdit* street = k.edit(s, p, QStringLiteral("STREET"), QStringLiteral("st"), {.upper = true});
    street->setPlaceholderText(QStringLiteral("Street"));
    ui::DropDownBox* suburb = k.list(s, p, QStringLiteral("SUBURB"), QStringLiteral("sub"), {}, {.upper = true});
    suburb->lineEdit()->setPlaceholderText(QStringLiteral("Suburb"));
    suburb->setMinimumContentsLength(18);
    ui::DropDownBox* type = k.pickOnly(s, p, QStringLiteral("PROPTYPE"), QStringLiteral("proptype"),
        {QStringLiteral("Business"), QStringLiteral("Commercial/Industrial"), QStringLiteral("Life Style/Hobby Farm"),
            QStringLiteral("Rural"), QStringLiteral("Residential")},
        {.hint = QStringLiteral("General property type")});

    QGridLayout* prices = fields({
        {{QStringLiteral("Listed price && date"), k.money(s, p, QStringLiteral("LIST"), QStringLiteral("list"))},
            {{}, k.date(s, p, QStringLiteral("LISTED"), QStringLiteral("listed"))}},
        {{QStringLiteral("Current price && date"),
             k.money(s, p, QStringLiteral("REDUCTION"), QStringLiteral("reduction"))},
            {{}, k.date(s, p, QStringLiteral("REDUCED"))}},
        {{QStringLiteral("Price range From"), k.money(s, p, QStringLiteral("PRICELOW"), QStringLiteral("Lowprice"))},
            {QStringLiteral("To"), k.money(s, p, QStringLiteral("PRICEHIGH"), QStringLiteral("HighPrice"))}},
        {{QStringLiteral("Sale price && date"), k.money(s, p, QStringLiteral("SALE"), QStringLiteral("sale"))},
            {{}, k.date(s, p, QStringLiteral("SOLD"), QStringLiteral("sold"))}},
        {{QStringLiteral("Date Offer becomes unconditional"),
            k.date(s, p, QStringLiteral("UNDEROFF"), QStringLiteral("undero"))}},
    });
    QList<QList<Labelled>> earlier;
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        earlier.append(
            {{n, k.money(s, p, QStringLiteral("SALE") + n)}, {{}, k.date(s, p, QStringLiteral("SOLD") + n)}});
    }
    QLineEdit* header = k.edit(s, k.d.admintable, QStringLiteral("WINCARD TITLE"), {}, {.max = 200});
    header->setPlaceholderText(QStringLiteral("Internet header"));
    QPlainTextEdit* notes = k.memo(s, k.d.NoteTable, QStringLiteral("PROPERTY NOTES"), QStringLiteral("PropNotes"));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    street->setMinimumWidth(street->fontMetrics().horizontalAdvance(QString(24, u'M')) * 3 / 4);
    suburb->setMinimumWidth(suburb->fontMetrics().horizontalAdvance(QString(22, u'M')) * 3 / 4);
    notes->setMaximumHeight(QWIDGETSIZE_MAX);
    s->setBody(Column {
        fields({{{QStringLiteral("Address"), Row {unit, number, street, suburb}}, {QStringLiteral("Type"), type}}}),
        Row {Column {prices, Group {QStringLiteral("PREVIOUS SALES"), fields(earlier)}, Stretch {}}, Spacing {24},
            Column {k.pictureFrame(QStringLiteral("PMultiMedia2"), QSize(336, 262)), Stretch {}}, Stretch {}},
        Group {QStringLiteral("Property notes internet header and description"), Column {header, notes}},
    });
    return s;
}

Sheet* appraisalSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabAppraisal"));
    db::DataSet& a = k.d.AppTable;
    const auto head = [](const char* text) {
        QLabel* l = heading(tr8(text));
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    ui::DropDownBox* by1 = k.unboundList(QStringLiteral("apprep1"));
    by1->lineEdit()->setPlaceholderText(QStringLiteral("Appraised by #1"));
    ui::DropDownBox* by2 = k.unboundList(QStringLiteral("apprep2"));
    by2->lineEdit()->setPlaceholderText(QStringLiteral("Appraised by #2"));
    const Box when {.hint = QStringLiteral("Appraisal date")};
    QGridLayout* history = grid({
        {new QLabel, head("Suggested list"), head("Suggested sale"), head("Seller expected"), head("Appraised by"),
            head("Appraised on")},
        {heading(QStringLiteral("CURRENT")), k.money(s, a, QStringLiteral("SUGGEST LIST"), QStringLiteral("sl")),
            k.money(s, a, QStringLiteral("SUGGEST SALE"), QStringLiteral("ss")),
            k.money(s, a, QStringLiteral("EXPECTED")), Column {by1, by2},
            k.date(s, k.d.propertyTable, QStringLiteral("APPRAISED ON"), QStringLiteral("DBPlannerDatePicker3"), when)},
        {heading(QStringLiteral("PREVIOUS")), k.money(s, a, QStringLiteral("SLIST2")),
            k.money(s, a, QStringLiteral("SSALE2")), k.money(s, a, QStringLiteral("EXPECTED2")),
            k.edit(s, a, QStringLiteral("WHO2")), k.date(s, a, QStringLiteral("DATE2"), {}, when)},
        {heading(QStringLiteral("ORIGINAL")), k.money(s, a, QStringLiteral("SLIST1")),
            k.money(s, a, QStringLiteral("SALE1")), k.money(s, a, QStringLiteral("EXPECTED1")),
            k.edit(s, a, QStringLiteral("WHO1")), k.date(s, a, QStringLiteral("DATE1"), {}, when)},
    });
    history->setColumnStretch(4, 1);
    s->setBody(Column {heading(QStringLiteral("APPRAISAL HISTORY")), history, Stretch {}});
    return s;
}

Sheet* titleSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabTitle"));
    db::DataSet& t = k.d.titleTable;
    db::DataSet& p = k.d.propertyTable;
    const Box careful {
        .hint = QStringLiteral("WARNING - Do not change this unless you are certain about the new value"), .chars = 10};
    QPushButton* plan = k.command(s, {}, QStringLiteral("BitBtn11"), QStringLiteral("BitBtn11Click"), 0,
        QStringLiteral("Show Plan/Diagram or Strata plan"));
    plan->setIcon(ui::themeIcon(QStringLiteral("document-preview")));
    const Box area {.chars = 8};
    const Box wide {.max = 50, .chars = 26};
    QGridLayout* left = fields({
        {{QStringLiteral("Volume"),
            Row {k.edit(s, t, QStringLiteral("VOL"), {}, careful), new QLabel(QStringLiteral("Folio")),
                k.edit(s, t, QStringLiteral("FOLIO"), {}, careful), Stretch {}}}},
        {{QStringLiteral("Pin No"),
            Row {k.edit(s, p, QStringLiteral("PINNUMBER"), {}, {.hint = careful.hint, .chars = 14}),
                new QLabel(QStringLiteral("Zoning")), k.edit(s, p, QStringLiteral("ZONING"), {}, {.chars = 10}),
                Stretch {}}}},
        {{QStringLiteral("Lots"), k.edit(s, t, QStringLiteral("LOT0"), {}, wide)}},
        {{QStringLiteral("Plan/Dia/Strata"),
            Row {k.edit(s, t, QStringLiteral("PDS"), {}, {.chars = 14}), plan, Stretch {}}}},
        {{QStringLiteral("Land Area"),
            Row {k.unbound(QStringLiteral("land"), area, true), new QLabel(QStringLiteral("(Sqm)")),
                k.unbound(QStringLiteral("hecland"), area, true), new QLabel(QStringLiteral("(Hectares)")),
                k.unbound(QStringLiteral("acrland"), area, true), new QLabel(QStringLiteral("(Acres)")), Stretch {}}}},
        {{QStringLiteral("Strata name"), k.edit(s, t, QStringLiteral("STRATANAME"), {}, wide)}},
        {{QStringLiteral("Address strata sec"), k.edit(s, t, QStringLiteral("STRATAADDRESS"), {}, {.chars = 26})}},
        {{QStringLiteral("Strata levy per quarter"),
            Row {k.edit(s, t, QStringLiteral("STRATALEVY"), {}, {.max = 5, .chars = 7}),
                new QLabel(QStringLiteral("VGO map")),
                k.number(s, t, QStringLiteral("LAT"), {}, {.max = 5, .chars = 7}), Stretch {}}}},
    });
    QGridLayout* encumbrances = ticks(
        tickSet(k, s, k.d.resadtable,
            {{"Right of way", "ROW"}, {"Caveat", "CAVEAT"}, {"Building condition", "BUILDCON"},
                {"Restrictive covenant", "RESTRICTC"}, {"Drainage easement", "DRAINAGE"},
                {"Sewerage easement", "EASMENT"}, {"Water easement", "WATEREAS"}, {"Electrical easement", "ELECTEAS"}}),
        2);
    QGridLayout* form = ticks(
        tickSet(k, s, t,
            {{"Freehold", "FREEHOLD"}, {"Leasehold", "LEASEHOLD"}, {"Tenanted/Leased", "TENANTED"},
                {"Pastoral Lease", "PASTORALLEASE"}, {"Freehold/Leasehold", "FREEHOLDLEASE"}, {"Vacant", "VACANT"}}),
        2);
    ui::DataGrid* titles = k.grid(s, QStringLiteral("TitleGrid"), t,
        {{QStringLiteral("Volume"), QStringLiteral("VOL"), 90}, {QStringLiteral("Folio"), QStringLiteral("FOLIO"), 90},
            {QStringLiteral("Lot"), QStringLiteral("LOT0"), 200},
            {QStringLiteral("Plan,Diagram,Strata"), QStringLiteral("PDS"), 140},
            {QStringLiteral("Property Identification Number (PIN)"), QStringLiteral("PINNUMBER"), 200}});
    QPushButton* add = k.button(QStringLiteral("Add a title for this property"), QStringLiteral("BitBtn12"));
    add->setIcon(ui::themeIcon(QStringLiteral("list-add")));
    QPushButton* remove = k.button(QStringLiteral("Delete this title"), QStringLiteral("BitBtn13"));
    remove->setIcon(ui::themeIcon(QStringLiteral("list-remove")));
    s->setBody(Column {
        Row {Column {left, Stretch {}}, Spacing {16},
            Column {Group {QStringLiteral("Encumbrances"), encumbrances}, Group {QStringLiteral("Form of Title"), form},
                Stretch {}}},
        Group {QStringLiteral("Titles for this property"), Column {titles, Row {add, remove, Stretch {}}}},
    });
    return s;
}

Sheet* inclusionsSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabInclusions"));
    db::DataSet& r = k.d.resadtable;
    QGridLayout* inclusions = ticks(
        tickSet(k, s, r,
            {{"Blinds", "BLINDS"}, {"Built-in Robes", "BIR"}, {"Clothes line", "CLOTHLINE"}, {"Curtains", "CURTIANS"},
                {"Dishwasher", "DISHWASH"}, {"Fixed floor coverings", "FIXEDFLOORCOV"},
                {"Insect screens", "INSERTSCREEN"}, {"Range hood", "RANGEHOOD"}, {"Stove", "STOVE"},
                {"Pool equipment", "POOLEQUIP"}, {"Ext. TV antenna", "TVANTENNA"}, {"Air conditioning", "AIRCOND"}}),
        3);
    const Box amount {.max = 10};
    QGridLayout* charges = fields({
        {{QStringLiteral("Council area"),
            k.list(s, k.d.farmtable, QStringLiteral("COUNCIL"), QStringLiteral("council"), {}, {.chars = 26})}},
        {{QStringLiteral("Council rates"), k.money(s, r, QStringLiteral("RATES"), {}, amount)}},
        {{QStringLiteral("Water charges"), k.money(s, r, QStringLiteral("WATER"), {}, amount)}},
        {{QStringLiteral("Outgoings"), k.money(s, r, QStringLiteral("MORTAGE"), {}, amount)}},
    });
    s->setBody(Column {
        Row {Group {QStringLiteral("Inclusions"), inclusions}, Column {charges, Stretch {}}},
        Row {captioned(QStringLiteral("Exclusions"), k.memo(s, r, QStringLiteral("EXCLUDE"))),
            captioned(QStringLiteral("Description of other charges"), k.memo(s, r, QStringLiteral("CHARGEDES")))},
    });
    return s;
}

Sheet* otherSheet(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabOther"));
    db::DataSet& captions = k.d.labelstable;
    db::DataSet& values = k.d.genTable;
    const auto caption = [&](int n) {
        QLineEdit* e = k.edit(s, captions, QStringLiteral("L") + QString::number(n), {}, {.max = 20});
        e->setToolTip(QStringLiteral("The caption of this field, the same for every property"));
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        return e;
    };
    const auto value = [&](int n) -> QWidget* {
        const QString field = QStringLiteral("F") + QString::number(n);
        return n >= 11 ? static_cast<QWidget*>(k.number(s, values, field, {}, {.chars = 12}))
                       : k.edit(s, values, field);
    };
    QList<QList<Item>> cells;
    for (int row = 0; row < 5; ++row) {
        QList<Item> line;
        for (int col = 0; col < 3; ++col) {
            const int n = col * 5 + row + 1;
            line.append(Column {caption(n), value(n)});
        }
        cells.append(line);
    }
    QGridLayout* free = grid(cells, 10);
    QList<QList<Item>> flagCells;
    for (int n = 16; n <= 19; ++n)
        flagCells.append({k.tick(s, values, QStringLiteral("F") + QString::number(n), {}), caption(n)});
    QGridLayout* flags = grid(flagCells, 6);
    flags->setColumnStretch(1, 1);
    QPushButton* defaults = k.button(QStringLiteral("Display default labels"), QStringLiteral("BitBtn14"));
    s->setBody(Column {
        Group {QStringLiteral("Description fields"), free},
        Row {Group {QStringLiteral("Value fields"), flags},
            Group {{}, Column {caption(20), k.memo(s, values, QStringLiteral("F20"))}}},
        Row {Stretch {}, defaults},
    });
    return s;
}

} // namespace

QWidget* generalPage(Kit& k)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    QTabWidget* tabs = k.tabs(QStringLiteral("PageControl3"),
        {{QStringLiteral("Market information"), marketSheet(k)},
            {QStringLiteral("Appraisal information"), appraisalSheet(k)},
            {QStringLiteral("Title details"), titleSheet(k)},
            {QStringLiteral("Inclusions, exclusions, rates && charges"), inclusionsSheet(k)},
            {QStringLiteral("Other details"), otherSheet(k)}});
    ui::setLayout(page, tabs);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    return page;
}

// ---------------------------------------------------------------------------------------------------------------
// Type pages

QWidget* residentialPage(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabSheet5"));
    db::DataSet& p = k.d.propertyTable;
    QGridLayout* house = dwelling(k, s,
        {QStringLiteral("construction"), QStringLiteral("style1"), QStringLiteral("EditStyle"),
            QStringLiteral("garage"), QStringLiteral("front"), 1, true});
    QGridLayout* rent = fields({
        {{QStringLiteral("Weekly"), k.money(s, p, QStringLiteral("RENTWEEK"), {}, {}, 2)}},
        {{QStringLiteral("2 weekly"), k.money(s, p, QStringLiteral("RENTTWOWEEK"), {}, {}, 2)}},
        {{QStringLiteral("4 weekly"), k.money(s, p, QStringLiteral("RENTFOURWEEK"), {}, {}, 2)}},
        {{QStringLiteral("Monthly"), k.money(s, p, QStringLiteral("RENTVALUE"), {}, {}, 2)}},
        {{QStringLiteral("Availabilty"), k.edit(s, p, QStringLiteral("LEASEPERIOD"))}},
    });
    s->setBody(Row {
        Column {house, Stretch {}},
        Column {Group {QStringLiteral("Rental details"), rent},
            captioned(QStringLiteral("Charges"), k.memo(s, k.d.resadtable, QStringLiteral("CHARGEDES"))),
            captioned(QStringLiteral("Other structural improvements"),
                k.memo(s, k.d.farmtable, QStringLiteral("STIMPROVE")))},
        Column {Group {QStringLiteral("Features"), features(k, s)}, Stretch {}},
    });
    return s;
}

QWidget* lifeStylePage(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabSheet19"));
    QGridLayout* house = dwelling(k, s,
        {QStringLiteral("construction2"), QStringLiteral("style2"), QStringLiteral("EditStyle2"),
            QStringLiteral("garage2"), {}, 3, true});
    s->setBody(Row {
        Column {house, Stretch {}},
        Column {captioned(QStringLiteral("Other structural improvements"),
                    k.memo(s, k.d.farmtable, QStringLiteral("STIMPROVE"))),
            Stretch {}},
        Column {Group {QStringLiteral("Features"), features(k, s)}, Stretch {}},
    });
    return s;
}

QWidget* businessPage(Kit& k)
{
    db::DataSet& b = k.d.biztable;
    Sheet* general = k.sheet(QStringLiteral("businesssub"));
    QPushButton* tenancy = k.command(
        general, QStringLiteral("&Tenancy schedule"), QStringLiteral("BtnTenancy"), QStringLiteral("BitBtn6Click"));
    tenancy->setIcon(ui::themeIcon(QStringLiteral("view-calendar-list")));
    QGridLayout* money = fields({
        {{QStringLiteral("Business name"), k.edit(general, b, QStringLiteral("BIZNAME"))}},
        {{QStringLiteral("Business use"),
            Row {k.list(general, k.d.propertyTable, QStringLiteral("STYLE"), QStringLiteral("DBComboBox3"), {},
                     {.chars = 18}),
                k.editList(QStringLiteral("EditBusStyle"), 5)}}},
        {{QStringLiteral("Rent (annual)"), k.money(general, b, QStringLiteral("RENT"))}},
        {{QStringLiteral("Turnover"), k.money(general, b, QStringLiteral("TURNOVER"))}},
        {{QStringLiteral("Profit / Loss"), k.money(general, b, QStringLiteral("PL"))}},
        {{QStringLiteral("Net profit"), k.money(general, b, QStringLiteral("PROFIT"))}},
        {{QStringLiteral("Established"), k.date(general, b, QStringLiteral("ESTABLISHED"))}},
        {{QStringLiteral("Commenced"), k.date(general, b, QStringLiteral("COMMENCED"))}},
        {{{}, k.tick(general, b, QStringLiteral("WAGES"), QStringLiteral("Owners wages included"))}},
    });
    general->setBody(Row {
        Column {money, Row {tenancy, Stretch {}}, Stretch {}},
        grid({{captioned(QStringLiteral("Business type"), k.memo(general, b, QStringLiteral("BIZTYPE"))),
                  captioned(QStringLiteral("Premises"), k.memo(general, b, QStringLiteral("PREMISIS")))},
            {captioned(QStringLiteral("Staff details"), k.memo(general, b, QStringLiteral("STAFF"))),
                captioned(QStringLiteral("Tenure details"), k.memo(general, b, QStringLiteral("TENURE")))},
            {captioned(QStringLiteral("Lease details"), k.memo(general, b, QStringLiteral("LEASE")))}}),
    });

    Sheet* specific = k.sheet(QStringLiteral("TabBusinessSpecific"));
    specific->setBody(grid({
        {captioned(QStringLiteral("Stock at hand"), k.memo(specific, b, QStringLiteral("STOCK"))),
            captioned(QStringLiteral("Fixtures && Fittings"), k.memo(specific, b, QStringLiteral("FIX")))},
        {captioned(QStringLiteral("Plant && Equipment"), k.memo(specific, b, QStringLiteral("PLANT"))),
            captioned(QStringLiteral("Inventory"), k.memo(specific, b, QStringLiteral("INVENTORY")))},
    }));

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet22"));
    ui::setLayout(page,
        k.tabs(QStringLiteral("PageControl5"),
            {{QStringLiteral("General details"), general}, {QStringLiteral("Specific details"), specific}}));
    page->layout()->setContentsMargins(0, 0, 0, 0);
    return page;
}

QWidget* commercialPage(Kit& k)
{
    Sheet* s = k.sheet(QStringLiteral("TabSheet14"));
    db::DataSet& ci = k.d.CIdetails;
    QPushButton* tenancy
        = k.command(s, QStringLiteral("&Tenancy schedule"), QStringLiteral("BitBtn6"), QStringLiteral("BitBtn6Click"));
    tenancy->setIcon(ui::themeIcon(QStringLiteral("view-calendar-list")));
    QGridLayout* lease = fields({
        {{QStringLiteral("Commercial/Industrial use"),
            Row {k.list(
                     s, k.d.propertyTable, QStringLiteral("STYLE"), QStringLiteral("DBComboBox24"), {}, {.chars = 18}),
                k.editList(QStringLiteral("EditComStyle"), 4)}}},
        {{QStringLiteral("Gross rental income"), Row {k.money(s, ci, QStringLiteral("INCOME")), tenancy, Stretch {}}}},
        {{QStringLiteral("Total outgoings"), k.money(s, ci, QStringLiteral("EXPENSES"))}},
        {{QStringLiteral("Current leased value"),
            Row {k.money(s, ci, QStringLiteral("TOTAL RENT")), new QLabel(QStringLiteral("Leased on")),
                k.date(s, ci, QStringLiteral("RENTED")), Stretch {}}}},
        {{QStringLiteral("Appraised leasing value"),
            Row {k.money(s, ci, QStringLiteral("APPRAISEDRENT")), new QLabel(QStringLiteral("Appraised on")),
                k.date(s, ci, QStringLiteral("APPRAISED")), Stretch {}}}},
        {{QStringLiteral("Listed leasing value"), k.money(s, ci, QStringLiteral("MARKETRENT"))}},
    });
    const auto area = [&](const char* field) {
        QLineEdit* e = k.edit(s, ci, tr8(field), {}, {.chars = 8});
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    QGridLayout* areas = fields({
        {{QStringLiteral("Net lettable area"), area("NET LETTABLE")}, {QStringLiteral("Office"), area("OFFICE")}},
        {{QStringLiteral("Gross lettable area"), area("GROSS LETTABLE")}, {QStringLiteral("Shop"), area("SHOP")}},
        {{QStringLiteral("Total Area"), area("TOTAL")}, {QStringLiteral("Factory"), area("FACTORY")}},
        {{QStringLiteral("Workshop"), area("WORKSHOP")}, {QStringLiteral("Other"), area("OTHER")}},
        {{QStringLiteral("Showroom"), area("SHOWROOM")}, {QStringLiteral("Warehouse"), area("WAREHOUSE")}},
    });
    const auto bays = [&](const char* field) { return k.edit(s, ci, tr8(field), {}, {.max = 2, .chars = 4}); };
    QGridLayout* carBays = fields({{{QStringLiteral("Covered"), bays("CARBAY COVERED")},
        {QStringLiteral("Tandem"), bays("CARBAY TANDEM")}, {QStringLiteral("Open"), bays("CARBAY OPEN")}}});
    s->setBody(Column {
        Row {Column {lease, Stretch {}},
            Column {Group {QStringLiteral("Area"), areas}, Group {QStringLiteral("Car bays"), carBays}}},
        grid({{captioned(QStringLiteral("Description"), k.memo(s, k.d.propertyTable, QStringLiteral("PROPDESC"))),
                  captioned(QStringLiteral("Amenities"), k.memo(s, ci, QStringLiteral("AMEN"))),
                  captioned(QStringLiteral("Access"), k.memo(s, ci, QStringLiteral("ACCESS")))},
            {captioned(QStringLiteral("Door/Docks"), k.memo(s, ci, QStringLiteral("DOOR"))),
                captioned(QStringLiteral("Parking"), k.memo(s, ci, QStringLiteral("PARK")))}}),
    });
    return s;
}

QWidget* ruralPage(Kit& k)
{
    db::DataSet& p = k.d.propertyTable;
    db::DataSet& f = k.d.farmtable;

    Sheet* home = k.sheet(QStringLiteral("TabHomestead"));
    QGridLayout* address = fields({
        {{QStringLiteral("Street or Property name"),
             k.edit(home, p, QStringLiteral("STREET"), {}, {.upper = true, .chars = 24})},
            {QStringLiteral("Number or road letter box"),
                k.edit(home, p, QStringLiteral("RURALNUMBER"), {}, {.max = 50, .chars = 10})}},
        {{QStringLiteral("Rural road"),
             k.edit(home, p, QStringLiteral("RURALADDRESS"), {}, {.max = 50, .upper = true, .chars = 24})},
            {QStringLiteral("Location"), k.edit(home, p, QStringLiteral("SUBURB"), {}, {.upper = true, .chars = 24})}},
    });
    QGridLayout* house
        = dwelling(k, home, {QStringLiteral("construction1"), {}, {}, QStringLiteral("garage1"), {}, 2, false});
    QGridLayout* improvements = ticks(tickSet(k, home, f,
                                          {{"Yards", "YARDS"}, {"Silos", "SILO"}, {"Managers Accom.", "MANACCOM"},
                                              {"Shearers Quarters", "SHEARACCOM"}, {"Shearing Shed", "SHEARSHED"},
                                              {"Machinery Shed", "MACHINERYSHED"}, {"Work Shop", "WORKSHOP"}}),
        2);
    home->setBody(Column {
        Group {{}, address},
        Row {Column {house, Stretch {}}, Column {Group {QStringLiteral("Features"), features(k, home)}, Stretch {}}},
        Row {captioned(QStringLiteral("Homestead Details"), k.memo(home, f, QStringLiteral("HOMEIMPROVE"))),
            Column {new QLabel, k.memo(home, f, QStringLiteral("STIMPROVE")), Stretch {}},
            Group {QStringLiteral("Other Structural Improvements"), improvements}},
    });

    Sheet* services = k.sheet(QStringLiteral("TabServices"));
    const QStringList often {
        QStringLiteral("Daily"), QStringLiteral("Several weekly"), QStringLiteral("Weekly"), QStringLiteral("None")};
    const auto km = [&](const char* field) {
        return withUnit(k.number(services, f, tr8(field), {}, {.chars = 7}), QStringLiteral("Km"));
    };
    QGridLayout* towns = fields({
        {{QStringLiteral("Nearest Town"), k.edit(services, f, QStringLiteral("NEARTOWN"))}},
        {{QStringLiteral("Regional centre"), k.edit(services, f, QStringLiteral("REGIOLALCENT"))}},
        {{QStringLiteral("Distance from regional centre"), km("REGIONALCDIS")}},
        {{QStringLiteral("Mail services"), k.choice(services, f, QStringLiteral("MAILDAY"), {}, often)}},
        {{QStringLiteral("Air services"), k.choice(services, f, QStringLiteral("AIRDAY"), {}, often)}},
        {{QStringLiteral("Roads to property Sealed"),
            Row {km("ROADSSEALED"), Spacing {12}, new QLabel(QStringLiteral("Unsealed")), km("ROADSUNSEALED"),
                Stretch {}}}},
    });
    QGridLayout* regional
        = ticks(tickSet(k, services, f,
                    {{"Saleyards", "SALESYARDS"}, {"Grain silo", "GRAINSIOL"}, {"Truck depot", "TRUCKDEP"},
                        {"Abattoirs", "ABATTOIRS"}, {"Rail yards", "RAILYARDS"}, {"Dairy", "DAIRY"}}),
            2);
    QGridLayout* schools = grid({
        {k.tick(services, f, QStringLiteral("SCHOOLPRI"), QStringLiteral("Primary")),
            k.tick(services, f, QStringLiteral("PRIMBUS"), QStringLiteral("Bus"))},
        {k.tick(services, f, QStringLiteral("SCHOOLSEC"), QStringLiteral("Secondary")),
            k.tick(services, f, QStringLiteral("SECBUS"), QStringLiteral("Bus"))},
        {k.tick(services, f, QStringLiteral("SCHOOLTER"), QStringLiteral("Tertiary")),
            k.tick(services, f, QStringLiteral("TERBUS"), QStringLiteral("Bus"))},
    });
    QGridLayout* utilities
        = ticks(tickSet(k, services, f, {{"Electricity service", "ELECTRICITY"}, {"Telephone service", "PHONE"}}), 1);
    services->setBody(Row {
        Column {towns, Stretch {}},
        Column {Group {QStringLiteral("Regional facilities / Agriculture"), regional},
            Row {Group {QStringLiteral("School service"), schools}, Group {QStringLiteral("Utilities"), utilities}},
            Stretch {}},
    });

    Sheet* use = k.sheet(QStringLiteral("TabLandUse"));
    ui::DropDownBox* landUse = k.list(use, f, QStringLiteral("LANDUSE"), QStringLiteral("DBComboBox4"),
        {QStringLiteral("Grain"), QStringLiteral("Dairy"), QStringLiteral("Grazing"), QStringLiteral("Horticulture"),
            QStringLiteral("Viticulture"), QStringLiteral("LifeStyle"), QStringLiteral("PastoralSheep"),
            QStringLiteral("PastoralCattle"), QStringLiteral("Aquaculture"), QStringLiteral("IntensivePiggery"),
            QStringLiteral("IntensivePoultry")});
    ui::DropDownBox* code = k.list(use, f, QStringLiteral("INDUSRTCODE"), {},
        {QStringLiteral("Cropping"), QStringLiteral("Grazing (Sheep/Meat Cattle)"), QStringLiteral("Dairy"),
            QStringLiteral("Horticulture"), QStringLiteral("Viticulture"), QStringLiteral("Grazing/Farming"),
            QStringLiteral("Aquaculture"), QStringLiteral("Temp Water"), QStringLiteral("Perm Water")});
    QPushButton* calculator = k.command(
        use, QStringLiteral("Land value && DSE Calculator"), QStringLiteral("BitBtn5"), QStringLiteral("BitBtn5Click"));
    calculator->setIcon(ui::themeIcon(QStringLiteral("accessories-calculator")));
    const auto unitBox = [&](const char* name) { return k.unbound(tr8(name), {.chars = 9}, true); };
    QGridLayout* uses = fields({
        {{QStringLiteral("Land use"), Row {landUse, k.editList(QStringLiteral("EditRuralStyle"), 7)}}},
        {{QStringLiteral("Industrial code"), code}},
        {{QStringLiteral("Estimated carrying capacity in DSE"), k.number(use, f, QStringLiteral("DSE"))}},
        {{QStringLiteral("Average area Cropped Annually"),
            Row {unitBox("crop2"), new QLabel(QStringLiteral("Acres")), unitBox("crop"),
                new QLabel(QStringLiteral("Hectares")), Stretch {}}}},
        {{QStringLiteral("Average area Fallow Annually"),
            Row {unitBox("fallow2"), new QLabel(QStringLiteral("Acres")), unitBox("fallow"),
                new QLabel(QStringLiteral("Hectares")), Stretch {}}}},
    });
    QGridLayout* grazing = ticks(
        tickSet(k, use, f,
            {{"Sheep", "SHEEP"}, {"Cattle", "CATTLE"}, {"Pigs", "PIGS"}, {"Poultry", "POULTRY"}, {"Stud", "STUD"}}),
        1);
    QGridLayout* crops = ticks(tickSet(k, use, f,
                                   {{"Cereal", "CERIAL"}, {"Cotton", "COTTON"}, {"Oilseeds", "OILSEED"},
                                       {"Viticulture", "VITA"}, {"Horticulture", "HORT"}}),
        1);
    use->setBody(Column {
        Row {Column {uses, Row {calculator, Stretch {}}, Stretch {}},
            Group {QStringLiteral("Grazing"),
                Row {grazing, captioned(QStringLiteral("Livestock"), k.memo(use, f, QStringLiteral("LIVENOTES")))}}},
        Group {QStringLiteral("Crops"), Row {crops, k.memo(use, f, QStringLiteral("CROPNOTES"))}},
    });

    Sheet* country = k.sheet(QStringLiteral("TabCountry"));
    country->setBody(Column {
        grid({{captioned(QStringLiteral("Description of Country (Topography, soil types, timber etc)"),
                   k.memo(country, f, QStringLiteral("COUNTRY"))),
                  captioned(QStringLiteral("Pastures (Description of existing pastures, fertilizer history etc)"),
                      k.memo(country, f, QStringLiteral("PASTURE")))},
            {captioned(QStringLiteral("Fencing (Description of fencing type, condition age etc)"),
                 k.memo(country, f, QStringLiteral("FENCING"))),
                Column {
                    fields({{{QStringLiteral("Number of Paddocks"), k.number(country, f, QStringLiteral("PADOCKS"))}}}),
                    Stretch {}}}}),
    });

    Sheet* water = k.sheet(QStringLiteral("TabWater"));
    QGridLayout* sources = ticks(tickSet(k, water, f,
                                     {{"Tanks", "TANKS"}, {"Springs", "SPRING"}, {"Dams", "DAMS"}, {"Wells", "WELLS"},
                                         {"Bores", "BORES"}, {"Town reticulated", "TOWNRETIC"}}),
        2);
    water->setBody(Column {
        Row {Group {QStringLiteral("Water"), Row {sources, k.memo(water, f, QStringLiteral("WATERNOTES"))}},
            Group {QStringLiteral("Average Rainfall"),
                fields({{{QStringLiteral("inches"), k.unbound(QStringLiteral("rain2"), {.chars = 9}, true)}},
                    {{QStringLiteral("mm"), k.unbound(QStringLiteral("rain"), {.chars = 9}, true)}}})}},
        Group {{},
            Column {k.tick(water, f, QStringLiteral("IRRAGATION"), QStringLiteral("Irrigation")),
                k.memo(water, f, QStringLiteral("IRRANOTES"))}},
    });

    Sheet* included = k.sheet(QStringLiteral("TabRuralInclusions"));
    included->setBody(grid({
        {captioned(QStringLiteral("Plant and Machinery"), k.memo(included, f, QStringLiteral("MACHIN"))),
            captioned(QStringLiteral("Crops (Description of crops sown or standing at time of sale)"),
                k.memo(included, f, QStringLiteral("CROPIN")))},
        {captioned(QStringLiteral("Livestock included in sale"), k.memo(included, f, QStringLiteral("LIVEIN"))),
            captioned(QStringLiteral("Exclusions"), k.memo(included, k.d.resadtable, QStringLiteral("EXCLUDE")))},
    }));

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet28"));
    ui::setLayout(page,
        k.tabs(QStringLiteral("ruralsub"),
            {{QStringLiteral("Homestead && improvements"), home}, {QStringLiteral("Services"), services},
                {QStringLiteral("Land use"), use}, {QStringLiteral("Country"), country},
                {QStringLiteral("Water"), water}, {QStringLiteral("Inclusions"), included}}));
    page->layout()->setContentsMargins(0, 0, 0, 0);
    return page;
}

} // namespace q::mainwindow::pages
