#include "navigation/search/search_window.h"

#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/layout.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/prompts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace q::navigation {

using mainwindow::ListKind;
using mainwindow::Tproperties;

namespace {

const QString yourSearch = QStringLiteral("Your search");

// The pick lists of the check lists, by their Tag, and each one's entry under "Edit default lists" (the categories
// have none). The styles follow the type (pickListOf).
const struct {
    const char* file;
    const char* editCaption;
} pickLists[] = {{"mysuburbs.txt", "Suburbs"}, {"style.txt", "Styles"}, {"construction.txt", "Construction"},
    {"parking.txt", "Parking"}, {"status.txt", "Status"}, {"landuse.txt", "Land use"}, {"source.txt", nullptr}};

// The styles of a type that has its own; every other type has those of style.txt.
const struct {
    const char* type;
    const char* file;
} stylesOfType[]
    = {{"Business", "busstyle.txt"}, {"Commercial/Industrial", "comstyle.txt"}, {"Rural", "ruralstyle.txt"}};

QString pickListFile(int tag)
{
    return tag >= 0 && tag < static_cast<int>(std::size(pickLists)) ? QLatin1String(pickLists[tag].file) : QString();
}

// Fills a drop-down anew and keeps what it shows.
void refill(QComboBox* box, const QStringList& items)
{
    const QString shown = box->currentText();
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

QLabel* note(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A grid of widgets by rows, with labels right-aligned in the first column.
QGridLayout* grid(const QList<QList<QWidget*>>& rows)
{
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    for (int r = 0; r < rows.size(); ++r)
        for (int col = 0; col < rows[r].size(); ++col)
            if (QWidget* w = rows[r][col]) {
                if (auto* label = qobject_cast<QLabel*>(w); label && col == 0)
                    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                g->addWidget(w, r, col);
            }
    return g;
}

QWidget* holder(QLayout* layout)
{
    auto* w = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    w->setLayout(layout);
    return w;
}

QLabel* label(const QString& text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------

CheckList::CheckList(std::function<QString()> file, QWidget* parent)
    : foundation::CheckListBox(parent), file_(std::move(file)), model_(new QStandardItemModel(this))
{
    setModel(model_);
    setMinimumContentsLength(12);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    clearTicks();
    connect(this, &CheckListBox::aboutToDrop, this, [this] { load(); });
    connect(this, &CheckListBox::entryClicked, this, [this](int row) {
        if (const QStandardItem* it = model_->item(row))
            toggle(it->text());
    });
}

void CheckList::showPopup()
{
    CheckListBox::showPopup();
    view()->scrollToTop();
}

QString CheckList::items() const
{
    return foundation::withoutBrackets(currentText().trimmed());
}

void CheckList::clearTicks()
{
    for (int r = 0; r < model_->rowCount(); ++r)
        model_->item(r)->setCheckState(Qt::Unchecked);
    setCurrentIndex(-1);
    setEditText(QStringLiteral("[]"));
}

QStringList CheckList::entries() const
{
    QStringList out;
    for (int r = 0; r < model_->rowCount(); ++r)
        out.append(model_->item(r)->text());
    return out;
}

void CheckList::load()
{
    // What the list shows is noted and written back, so that the ticks survive the reading.
    const QString shown = currentText();
    model_->clear();
    QStringList lines;
    try {
        lines = readTextLines(file_());
    } catch (const Error& e) {
        setEditText(shown);
        ui::showError(window(), e.message());
        return;
    }
    lines.removeAll(QString());
    const QStringList tickedItems = foundation::choiceItems(shown);
    for (const QString& line : std::as_const(lines)) {
        auto* it = new QStandardItem(line);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(tickedItems.contains(line) ? Qt::Checked : Qt::Unchecked);
        model_->appendRow(it);
    }
    setMaxVisibleItems(foundation::TChoiceDlg::visibleRows(static_cast<int>(lines.size())));
    setCurrentIndex(-1);
    setEditText(shown);
}

void CheckList::toggle(const QString& entry)
{
    for (int r = 0; r < model_->rowCount(); ++r) {
        QStandardItem* it = model_->item(r);
        if (it->text() == entry)
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    showTicked();
}

void CheckList::showTicked()
{
    QStringList t;
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->item(r)->checkState() == Qt::Checked)
            t.append(model_->item(r)->text());
    setEditText(u'[' + t.join(u',') + u']');
}

// ---------------------------------------------------------------------------------------------------------------

TsearchDlg::TsearchDlg(mainwindow::MainContext& c, QWidget* parent)
    : QDialog(parent), c_(c), focus_(new ui::FocusRules(this)), dates_(new DateWindows(focus_, this))
{
    setObjectName(QStringLiteral("TsearchDlg"));
    setWindowTitle(QStringLiteral("Advanced search"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(true);

    auto* tools = new QToolBar;
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->setIconSize(QSize(16, 16));
    const auto command = [&](const char* name, const char* caption, const char* icon, auto run) {
        auto* a = tools->addAction(ui::themeIcon(QLatin1String(icon)), QLatin1String(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, run] { ui::guard(this, [&] { run(); }); });
        return a;
    };
    command("Back", "Back", "go-previous-view", [this] { BackClick(); });
    tools->addSeparator();
    command("Btnsearch", "Search", "edit-find", [this] { BtnsearchClick(); })->setShortcut(QKeySequence(Qt::Key_F9));
    command("Save1", "Save search", "document-save", [this] { Save1Click(); });
    command("Clear1", "Clear search", "edit-clear", [this] { ClearSearch(); });
    auto* lists = new QToolButton;
    lists->setObjectName(QStringLiteral("EditLists"));
    lists->setText(QStringLiteral("Edit default lists"));
    lists->setIcon(ui::themeIcon(QStringLiteral("document-edit")));
    lists->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    lists->setPopupMode(QToolButton::InstantPopup);
    auto* listsMenu = new QMenu(lists);
    listsMenu->setObjectName(QStringLiteral("EditListsMenu"));
    for (int tag = 0; tag < static_cast<int>(std::size(pickLists)); ++tag) {
        if (!pickLists[tag].editCaption)
            continue;
        QAction* a = listsMenu->addAction(QLatin1String(pickLists[tag].editCaption));
        a->setObjectName(QStringLiteral("EditList%1").arg(tag));
        connect(a, &QAction::triggered, this, [this, tag] { editPickList(tag); });
    }
    lists->setMenu(listsMenu);
    tools->addWidget(lists);
    tools->addSeparator();
    command("Exit1", "Exit", "window-close", [this] { close(); });

    auto* common
        = new ui::ListPanel(QStringLiteral("CommonFeatures"), QStringLiteral("Common features"), commonFeatures());
    auto* other = new ui::ListPanel(QStringLiteral("OtherFeatures"), QStringLiteral("Other features"), otherFeatures());
    other->setSizeButtonVisible(true);
    other->setRolledUp(true); // the less common features wait under their caption bar
    connect(other, &ui::ListPanel::rolledUpChanged, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { adjustSize(); }, Qt::QueuedConnection);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(tools);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 6, 8, 8);
    body->setSpacing(8);
    body->addWidget(common);
    body->addWidget(other);
    body->addStretch(1);
    layout->addLayout(body, 1);
    connect(dates_, &DateWindows::periodChosen, this, &TsearchDlg::setPeriodButton);
}

TsearchDlg::~TsearchDlg() = default;

QLineEdit* TsearchDlg::box(const QString& name, bool amount)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    if (amount) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    }
    return e;
}

ui::DropDownBox* TsearchDlg::dropDown(const QString& name)
{
    auto* d = new ui::DropDownBox;
    d->setObjectName(name);
    d->setEditable(true);
    d->setInsertPolicy(QComboBox::NoInsert);
    d->setMinimumContentsLength(10);
    d->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    d->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return d;
}

QCheckBox* TsearchDlg::tick(const QString& name, const QString& caption)
{
    auto* t = new QCheckBox(caption);
    t->setObjectName(name);
    return t;
}

CheckList* TsearchDlg::checkList(const QString& name, int tag)
{
    auto* list = new CheckList([this, tag] { return joinPath(mainwindow::textFilesFolder(c_), pickListOf(tag)); });
    list->setObjectName(name);
    return list;
}

QWidget* TsearchDlg::withIsNot(QWidget* list, const QString& name)
{
    auto* row = new QHBoxLayout;
    row->addWidget(list, 1);
    row->addWidget(tick(name, QStringLiteral("Is not")));
    return holder(row);
}

QWidget* TsearchDlg::range(const QString& lower, const QString& upper, bool amount, const QString& toCaption)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    QLineEdit* from = box(lower, true);
    QLineEdit* to = box(upper, true);
    if (!amount)
        for (QLineEdit* e : {from, to})
            e->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    row->addWidget(from);
    row->addWidget(label(toCaption, to));
    row->addWidget(to);
    row->addStretch(1);
    return holder(row);
}

QWidget* TsearchDlg::yesNo(const QString& yes, const QString& no)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(tick(yes, QStringLiteral("Yes")));
    row->addWidget(tick(no, QStringLiteral("No")));
    row->addStretch(1);
    return holder(row);
}

QWidget* TsearchDlg::commonFeatures()
{
    auto* type = dropDown(QStringLiteral("Ctype"));
    type->addItems({QStringLiteral("Business"), QStringLiteral("Commercial/Industrial"),
        QStringLiteral("Life Style/Hobby Farm"), QStringLiteral("Rural"), QStringLiteral("Residential")});
    type->setCurrentIndex(-1);
    auto* streets = dropDown(QStringLiteral("Cstreet"));
    streets->setToolTip(QStringLiteral("The beginnings of street names, separated by commas"));
    connect(streets, &ui::DropDownBox::aboutToDropDown, this, [this, streets] { loadStreets(streets); });
    focus_->onExit(streets, [this, streets] { addTypedStreets(streets); });

    // The property.
    auto* property = new QGroupBox(QStringLiteral("Property"));
    // Every ticked suburb counts, however long the list they make.
    CheckList* suburbs = checkList(QStringLiteral("Csuburb"), 0);
    property->setLayout(grid({
        {label(QStringLiteral("Type"), type), type},
        {label(QStringLiteral("Suburb"), suburbs), suburbs},
        {label(QStringLiteral("Streets"), streets), streets},
        {label(QStringLiteral("Style")),
            withIsNot(checkList(QStringLiteral("Cstyle"), 1), QStringLiteral("Cstyleisnot"))},
        {label(QStringLiteral("Status")),
            withIsNot(checkList(QStringLiteral("Cstatus"), 4), QStringLiteral("cstatusisnot"))},
        {label(QStringLiteral("Category")),
            withIsNot(checkList(QStringLiteral("Csource"), 6), QStringLiteral("Csourceisnot"))},
        {label(QStringLiteral("Location")), box(QStringLiteral("clocation"))},
        {label(QStringLiteral("Zoning")), box(QStringLiteral("Czoning"))},
    }));

    // Rooms, prices and features.
    auto* rooms = new QGroupBox(QStringLiteral("Rooms and prices"));
    QWidget* current = range(QStringLiteral("Ccurrentl"), QStringLiteral("CcurrentU"), true);
    for (auto* e : current->findChildren<QLineEdit*>())
        e->setToolTip(QStringLiteral("This will also apply to price ranges"));
    auto* roomsGrid = grid({
        {label(QStringLiteral("Bed")), range(QStringLiteral("CbedL"), QStringLiteral("CbedU"))},
        {label(QStringLiteral("Bath")), range(QStringLiteral("CbathL"), QStringLiteral("CbathU"))},
        {label(QStringLiteral("Current price")), current},
        {label(QStringLiteral("Sale price")), range(QStringLiteral("CsaleL"), QStringLiteral("CsaleU"), true)},
    });
    auto* features = grid({
        {label(QStringLiteral("Family")), yesNo(QStringLiteral("cFamilyy"), QStringLiteral("CfamilyN")),
            label(QStringLiteral("Games")), yesNo(QStringLiteral("CgamesY"), QStringLiteral("CgamesN"))},
        {label(QStringLiteral("Study")), yesNo(QStringLiteral("CstudyY"), QStringLiteral("cStudyN")),
            label(QStringLiteral("Pool")), yesNo(QStringLiteral("CpoolY"), QStringLiteral("CpoolN"))},
        {label(QStringLiteral("Lounge")), yesNo(QStringLiteral("CloungeY"), QStringLiteral("CloungeN")),
            label(QStringLiteral("Dining")), yesNo(QStringLiteral("CdinningY"), QStringLiteral("CdinningN"))},
        {label(QStringLiteral("Sewerage")), yesNo(QStringLiteral("CsewerageY"), QStringLiteral("CsewerageN")),
            label(QStringLiteral("Absentee owner")), yesNo(QStringLiteral("CAbsownerY"), QStringLiteral("CAbsownerN"))},
    });
    for (int r = 0; r < features->rowCount(); ++r)
        if (QLayoutItem* item = features->itemAtPosition(r, 2))
            if (auto* l = qobject_cast<QLabel*>(item->widget()))
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* roomsColumn = new QVBoxLayout;
    roomsColumn->addLayout(roomsGrid);
    roomsColumn->addSpacing(6);
    roomsColumn->addLayout(features);
    roomsColumn->addStretch(1);
    rooms->setLayout(roomsColumn);

    // Dates and agencies.
    auto* dates = new QGroupBox(QStringLiteral("Dates and agencies"));
    auto* listingAgent = dropDown(QStringLiteral("Lagent"));
    auto* sellingAgent = dropDown(QStringLiteral("sagent"));
    auto* managingAgent = dropDown(QStringLiteral("ManagAgent"));
    auto* listingRep = dropDown(QStringLiteral("Lrep"));
    auto* sellingRep = dropDown(QStringLiteral("Srep"));
    auto* managingRep = dropDown(QStringLiteral("ManagRep"));
    auto* responsible = dropDown(QStringLiteral("Rrep"));
    for (ui::DropDownBox* agency : {listingAgent, sellingAgent, managingAgent})
        connect(agency, &ui::DropDownBox::aboutToDropDown, this, [this, agency] { fillAgencies(agency); });
    const std::pair<ui::DropDownBox*, ui::DropDownBox*> repsOf[]
        = {{listingRep, listingAgent}, {sellingRep, sellingAgent}, {managingRep, managingAgent}};
    for (const auto& pair : repsOf) {
        ui::DropDownBox* rep = pair.first;
        ui::DropDownBox* agency = pair.second;
        connect(rep, &ui::DropDownBox::aboutToDropDown, this,
            [this, rep, agency] { fillReps(rep, agency->currentText()); });
    }
    connect(responsible, &ui::DropDownBox::aboutToDropDown, this,
        [this, responsible] { fillResponsibleReps(responsible); });
    auto* datesGrid = grid({
        {nullptr, nullptr, note(QStringLiteral("Quick selection"))},
        {label(QStringLiteral("List date")),
            dates_->range(Listed, QStringLiteral("ClistdateL"), QStringLiteral("ClistdateU")),
            dates_->quickBox(Listed, QStringLiteral("ClistQuick"))},
        {label(QStringLiteral("Sale date")),
            dates_->range(Sold, QStringLiteral("CsaledateL"), QStringLiteral("CsaledateU")),
            dates_->quickBox(Sold, QStringLiteral("CsaleQuick"))},
        {label(QStringLiteral("Appraised date")),
            dates_->range(Appraised, QStringLiteral("CappdateL"), QStringLiteral("CappdateU")),
            dates_->quickBox(Appraised, QStringLiteral("CappQuick"))},
    });
    datesGrid->setColumnStretch(3, 1);
    auto* agencies = grid({
        {nullptr, note(QStringLiteral("Agent")), note(QStringLiteral("Representative"))},
        {label(QStringLiteral("Listing")), listingAgent, listingRep},
        {label(QStringLiteral("Selling")), sellingAgent, sellingRep},
        {label(QStringLiteral("Managing")), managingAgent, managingRep},
    });
    auto* responsibleRow = new QHBoxLayout;
    responsibleRow->addWidget(label(QStringLiteral("Representative responsible for client"), responsible));
    responsibleRow->addWidget(responsible, 1);
    auto* datesColumn = new QVBoxLayout;
    datesColumn->addLayout(datesGrid);
    datesColumn->addSpacing(6);
    datesColumn->addLayout(agencies);
    datesColumn->addLayout(responsibleRow);
    datesColumn->addStretch(1);
    dates->setLayout(datesColumn);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(property, 4);
    row->addWidget(rooms, 4);
    row->addWidget(dates, 5);
    return holder(row);
}

QWidget* TsearchDlg::otherFeatures()
{
    auto* measures = new QGroupBox(QStringLiteral("Measures"));
    // The rainfall's "From" stands in a column of its own, so that its boxes line up with the others'.
    QWidget* rainfall = range(QStringLiteral("crainL"), QStringLiteral("crainU"), false, QStringLiteral("To"));
    measures->setLayout(grid({
        {label(QStringLiteral("Street #")), nullptr, range(QStringLiteral("CnumberL"), QStringLiteral("CnumberU"))},
        {label(QStringLiteral("Land area")), nullptr,
            range(QStringLiteral("ClandareaL"), QStringLiteral("ClandareaU"), true)},
        {label(QStringLiteral("Age")), nullptr, range(QStringLiteral("CageL"), QStringLiteral("CageU"))},
        {label(QStringLiteral("Rainfall")),
            label(QStringLiteral("From"), rainfall->findChild<QLineEdit*>(QStringLiteral("crainL"))), rainfall},
    }));
    auto* building = new QGroupBox(QStringLiteral("Building and land"));
    building->setLayout(grid({
        {label(QStringLiteral("Material")),
            withIsNot(checkList(QStringLiteral("Cconstruction"), 2), QStringLiteral("cConstructionisnot"))},
        {label(QStringLiteral("Parking")), checkList(QStringLiteral("Cparking"), 3)},
        {label(QStringLiteral("Views")), box(QStringLiteral("Cviews"))},
        {label(QStringLiteral("Land use")), checkList(QStringLiteral("Clanduse"), 5)},
    }));
    const auto products = [&](const char* title, int first) {
        auto* group = new QGroupBox(QLatin1String(title));
        auto* column = new QVBoxLayout(group);
        for (int i = first; i < first + 5; ++i)
            column->addWidget(tick(QStringLiteral("CheckBox%1").arg(i + 1), productCaptions().at(i)));
        column->addStretch(1);
        return group;
    };
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(measures, 4);
    row->addWidget(building, 4);
    row->addWidget(products("Cropping", 0), 2);
    row->addWidget(products("Grazing", 5), 2);
    return holder(row);
}

// --- reading the boxes -----------------------------------------------------------------------------------------

QString TsearchDlg::text(const char* name) const
{
    const QString n = QLatin1String(name);
    if (auto* combo = findChild<QComboBox*>(n))
        return combo->currentText();
    if (auto* edit = findChild<QLineEdit*>(n))
        return edit->text();
    return {};
}

bool TsearchDlg::ticked(const char* name) const
{
    auto* t = findChild<QCheckBox*>(QLatin1String(name));
    return t && t->isChecked();
}

QString TsearchDlg::listed(const char* name) const
{
    auto* list = findChild<CheckList*>(QLatin1String(name));
    return list ? list->items() : QString();
}

RangeBoxes TsearchDlg::rangeOf(const char* lower, const char* upper) const
{
    return {text(lower), text(upper)};
}

YesNo TsearchDlg::yesNoOf(const char* yes, const char* no) const
{
    return {ticked(yes), ticked(no)};
}

SearchCriteria TsearchDlg::criteria() const
{
    SearchCriteria s;
    s.mode = mode_;
    s.type = text("Ctype");
    s.suburbs = listed("Csuburb");
    s.streets = text("Cstreet");
    s.styles = listed("Cstyle");
    s.stylesNot = ticked("Cstyleisnot");
    s.statuses = listed("Cstatus");
    s.statusesNot = ticked("cstatusisnot");
    s.categories = listed("Csource");
    s.categoriesNot = ticked("Csourceisnot");
    s.materials = listed("Cconstruction");
    s.materialsNot = ticked("cConstructionisnot");
    s.parking = listed("Cparking");
    s.landUses = listed("Clanduse");
    s.location = text("clocation");
    s.views = text("Cviews");
    s.zoning = text("Czoning");
    s.streetNumber = rangeOf("CnumberL", "CnumberU");
    s.currentPrice = rangeOf("Ccurrentl", "CcurrentU");
    s.salePrice = rangeOf("CsaleL", "CsaleU");
    s.bed = rangeOf("CbedL", "CbedU");
    s.bath = rangeOf("CbathL", "CbathU");
    s.landArea = rangeOf("ClandareaL", "ClandareaU");
    s.age = rangeOf("CageL", "CageU");
    s.rainfall = rangeOf("crainL", "crainU");
    s.listed = dates_->window(Listed, QStringLiteral("List date"));
    s.sold = dates_->window(Sold, QStringLiteral("Sale date"));
    s.appraised = dates_->window(Appraised, QStringLiteral("Appraised date"));
    s.family = yesNoOf("cFamilyy", "CfamilyN");
    s.games = yesNoOf("CgamesY", "CgamesN");
    s.study = yesNoOf("CstudyY", "cStudyN");
    s.pool = yesNoOf("CpoolY", "CpoolN");
    s.lounge = yesNoOf("CloungeY", "CloungeN");
    s.dining = yesNoOf("CdinningY", "CdinningN");
    s.sewerage = yesNoOf("CsewerageY", "CsewerageN");
    s.absentee = yesNoOf("CAbsownerY", "CAbsownerN");
    s.listingAgent = text("Lagent");
    s.sellingAgent = text("sagent");
    s.managingAgent = text("ManagAgent");
    s.listingRep = text("Lrep");
    s.sellingRep = text("Srep");
    s.managingRep = text("ManagRep");
    s.responsibleRep = text("Rrep");
    for (int i = 0; i < productCaptions().size(); ++i)
        if (ticked(QStringLiteral("CheckBox%1").arg(i + 1).toLatin1().constData()))
            s.products.append(productCaptions().at(i));
    return s;
}

// --- the boxes' rules ------------------------------------------------------------------------------------------

void TsearchDlg::setPeriodButton(const QString& name)
{
    if (!name.isEmpty() && c_.commands.has(name))
        c_.commands.action(name)->setChecked(true);
}

void TsearchDlg::fillAgencies(ui::DropDownBox* box)
{
    const ui::BusyCursor busy;
    refill(box,
        c_.data.db().texts(
            QStringLiteral("SELECT AGENT FROM agents WHERE AGENT IS NOT NULL ORDER BY AGENT COLLATE NOCASE, rowid")));
}

void TsearchDlg::fillReps(ui::DropDownBox* box, const QString& agency)
{
    db::Database& db = c_.data.db();
    if (trimBlanks(agency).isEmpty()) {
        refill(box,
            db.texts(QStringLiteral("SELECT REP FROM reps WHERE REP IS NOT NULL ORDER BY REP COLLATE NOCASE, rowid")));
        return;
    }
    // The salespeople of the agency named; an agency that is not on file has none.
    const std::optional<qint64> id = searchNames(db).agency(agency);
    refill(box,
        id ? db.texts(
            QStringLiteral("SELECT REP FROM reps WHERE AGENTID = ? AND REP IS NOT NULL ORDER BY rowid"), {*id})
           : QStringList());
}

void TsearchDlg::fillResponsibleReps(ui::DropDownBox* box)
{
    refill(box,
        c_.data.db().texts(QStringLiteral("SELECT REP FROM reps WHERE AGENTID = ? AND REP IS NOT NULL ORDER BY rowid"),
            {c_.session.CurrentBranch}));
}

void TsearchDlg::loadStreets(ui::DropDownBox* box)
{
    QStringList lines;
    try {
        lines = readTextLines(joinPath(mainwindow::textFilesFolder(c_), QStringLiteral("streets.txt")));
    } catch (const Error& e) {
        refill(box, {});
        ui::showError(this, e.message());
        return;
    }
    lines.removeAll(QString());
    refill(box, lines);
}

void TsearchDlg::addTypedStreets(ui::DropDownBox* box)
{
    // The list on file is read first, so that what others added stays; only pieces it lacks are added, and no
    // empty one.
    const QString path = joinPath(mainwindow::textFilesFolder(c_), QStringLiteral("streets.txt"));
    const QStringList known = readTextLinesIfAny(path);
    QStringList added;
    for (const QString& piece : box->currentText().split(u',')) {
        if (piece.trimmed().isEmpty() || known.contains(piece) || added.contains(piece))
            continue;
        added.append(piece);
    }
    if (added.isEmpty())
        return;
    ui::guard(this, [&] {
        appendTextLines(path, added);
        refill(box, QStringList(known) << added);
    });
}

QString TsearchDlg::pickListOf(int tag) const
{
    if (tag != 1)
        return pickListFile(tag);
    // The styles of the type that the Type box reads when the list drops down.
    const QString type = text("Ctype");
    for (const auto& styles : stylesOfType)
        if (type == QLatin1String(styles.type))
            return QLatin1String(styles.file);
    return pickListFile(tag);
}

void TsearchDlg::editPickList(int tag)
{
    const QString file = pickListFile(tag);
    const QString path = resolvePath(joinPath(mainwindow::textFilesFolder(c_), file));
    if (!ui::prompts().openDocument(path))
        ui::warn(this, QStringLiteral("The pick list %1 could not be opened.").arg(file));
}

// --- the commands ----------------------------------------------------------------------------------------------

void TsearchDlg::BackClick()
{
    if (!c_.window)
        return;
    c_.window->raise();
    c_.window->activateWindow();
}

void TsearchDlg::BtnsearchClick()
{
    dates_->takeTyped();
    const SearchCriteria criteria = this->criteria();
    int rows = 0;
    {
        const ui::BusyCursor busy;
        const SearchBuild build = buildSearch(criteria, searchNames(c_.data.db()), q::now(), period_);
        period_ = build.period;
        // The default window of the listings is every date: the period bar says so.
        if (mode_ == SearchMode::Listings && !criteria.listed.on)
            setPeriodButton(QStringLiteral("AllDates"));
        rows = c_.lists.show({ListKind::Properties, build.statement, yourSearch});
    }
    if (rows > 0) {
        BackClick();
        if (auto* frame = qobject_cast<Tproperties*>(c_.window))
            frame->bringListToFront(ListKind::Properties);
        return;
    }
    ui::inform(this, QStringLiteral("No properties could be found"));
}

void TsearchDlg::Save1Click()
{
    // A box that holds no number is named before a name is asked for.
    dates_->takeTyped();
    const SearchBuild build = buildSearch(criteria(), searchNames(c_.data.db()), q::now(), period_);
    const std::optional<QString> description = ui::prompts().inputText(
        this, QStringLiteral("Search description"), QStringLiteral("Enter description"), QStringLiteral("Search name"));
    if (!description)
        return;
    const ui::BusyCursor busy;
    period_ = build.period;
    db::Database& db = c_.data.db();
    db.transact([&] {
        const qint64 key = db.scalar(QStringLiteral("SELECT MAX(SEARCHID) FROM userfind")).toInteger() + 1;
        mainwindow::insertRow(db, QStringLiteral("userfind"),
            {{QStringLiteral("SEARCHID"), key}, {QStringLiteral("SEARCH DESCRIPTION"), *description},
                {QStringLiteral("SEARCH"), savedSearchText(build)},
                {QStringLiteral("PERIOD"), dayZero().addDays(static_cast<qint64>(build.period))}});
    });
    // The search is stored, not run: the property list stays closed until it is filled again.
    c_.lists.showNothing(ListKind::Properties);
}

void TsearchDlg::ClearSearch()
{
    // The date windows stay switched on: with their dates gone they add nothing.
    for (auto* list : findChildren<CheckList*>())
        list->clearTicks();
    for (auto* combo : findChildren<QComboBox*>()) {
        if (qobject_cast<CheckList*>(combo) || !combo->isEditable())
            continue;
        combo->setCurrentIndex(-1);
        combo->setEditText({});
    }
    for (auto* edit : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            edit->clear();
    for (auto* t : findChildren<QCheckBox*>())
        t->setChecked(false);
}

// ---------------------------------------------------------------------------------------------------------------

void openSearchWindow(mainwindow::MainContext& c, SearchMode mode, const QString& caption)
{
    Tproperties& w = Tproperties::of(c);
    auto* dlg = qobject_cast<TsearchDlg*>(w.searchWindow());
    if (!dlg) {
        dlg = new TsearchDlg(c, &w);
        w.setSearchWindow(dlg);
    }
    dlg->setWindowTitle(caption);
    dlg->setMode(mode);
    // Over the central area: 30 pixels below its top, in the middle of its width.
    if (QWidget* area = mainwindow::mainArea(c); area && area->isVisible()) {
        dlg->adjustSize();
        const QPoint top = area->mapToGlobal(QPoint(0, 0));
        const QRect frame(QPoint(top.x() + (area->width() - dlg->frameGeometry().width()) / 2, top.y() + 30),
            dlg->frameGeometry().size());
        // A window wider than the area still stands whole on the screen.
        dlg->move(mainwindow::onScreen(frame, area).topLeft());
    }
    dlg->show();
    dlg->raise();
    dlg->activateWindow();
    c.lists.setCaption(ListKind::Properties, yourSearch);
    w.centrePanel(mainwindow::CentrePanel::Properties)->setCaption(yourSearch);
}

} // namespace q::navigation
