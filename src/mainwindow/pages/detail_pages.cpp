#include "mainwindow/pages/detail_pages.h"

#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/task_list.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/pages/page_kit.h"
#include "mainwindow/pages/rules/field_rules.h"
#include "mainwindow/pictures/pictures.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/focus.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/prompts.h"
#include "platform/ui/spelling.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>

namespace q::mainwindow {

namespace {

QHash<const MainData*, DetailPages*>& registry()
{
    static QHash<const MainData*, DetailPages*> pages;
    return pages;
}

using ui::BusyCursor;

const QStringList IdField {QStringLiteral("ID")};

struct PageDecl {
    Page page;
    const char* caption;
    QWidget* (*build)(pages::Kit&);
};
const PageDecl PageDecls[] = {
    {Page::General, "General details", pages::generalPage},
    {Page::Residential, "Residential", pages::residentialPage},
    {Page::Business, "Business", pages::businessPage},
    {Page::Commercial, "Commercial/Industrial", pages::commercialPage},
    {Page::Rural, "Rural", pages::ruralPage},
    {Page::LifeStyle, "Life style/Hobby farm", pages::lifeStylePage},
    {Page::Administration, "Administration", pages::administrationPage},
    {Page::Activity, "Activity", pages::activityPage},
    {Page::Contact, "Contact details", pages::contactPage},
};

Page pageOf(TypePage type)
{
    switch (type) {
    case TypePage::Residential:
        return Page::Residential;
    case TypePage::Business:
        return Page::Business;
    case TypePage::Commercial:
        return Page::Commercial;
    case TypePage::Rural:
        return Page::Rural;
    case TypePage::LifeStyle:
        return Page::LifeStyle;
    }
    return Page::Residential;
}

bool isTypePage(Page p)
{
    return p == Page::Residential || p == Page::Business || p == Page::Commercial || p == Page::Rural
        || p == Page::LifeStyle;
}

// A field of a data set's current row; null when it is closed or has no row.
Value fieldOf(db::DataSet& ds, const QString& field)
{
    if (!ds.isOpen() || ds.isEmpty() || !ds.hasField(field))
        return {};
    return ds.value(field);
}

// Puts a reference table back on its primary index, whole, as the look-ups of other parts expect to find it.
void primaryOrder(db::Table& t)
{
    if (!t.indexName().isEmpty())
        t.setIndex({});
    else
        t.cancelRange();
    if (!t.isOpen())
        t.open();
}

// A tab caption shows "&" as it is.
QString escapedCaption(QString caption)
{
    return caption.replace(u'&', QStringLiteral("&&"));
}

// The text a list shows for a stored value: its own item when one matches in any case.
QString shownInList(const QComboBox* box, const QString& value)
{
    const int i = box->findText(value, Qt::MatchFixedString);
    return i >= 0 ? box->itemText(i) : value;
}

} // namespace

DetailPages::DetailPages(MainContext& context, QWidget* parent)
    : QTabWidget(parent), c_(context), d_(context.data), names_(context.data.db()),
      spelling_(std::make_unique<ui::SpellChecker>(context.session.ProgramDir))
{
    setObjectName(QStringLiteral("PageControl2"));
    setUsesScrollButtons(true);
    registry().insert(&d_, this);

    kit_ = std::make_unique<pages::Kit>(*this, c_);
    for (const PageDecl& p : PageDecls) {
        QWidget* w = p.build(*kit_);
        pages_.insert(p.page, w);
        addTab(w, QString::fromUtf8(p.caption));
    }
    addFills();

    if (auto* type = named<ui::DropDownBox>(QStringLiteral("proptype"))) {
        // The type changed (proptypeChange) when a person picks another type: picking the one shown changes
        // nothing. A pick sets the item, then tells of the choice, in one go.
        connect(type, &QComboBox::currentIndexChanged, this, [this] {
            typeJustChanged_ = true;
            QMetaObject::invokeMethod(
                this, [this] { typeJustChanged_ = false; }, Qt::QueuedConnection);
        });
        connect(type, &QComboBox::activated, this, [this] {
            if (std::exchange(typeJustChanged_, false))
                ui::guard(window(), [this] { proptypeChange(); });
        });
    }
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (closing_)
            return;
        updateView();
        ui::guard(window(), [this] { PageControl2Change(); });
    });
}

DetailPages::~DetailPages()
{
    registry().remove(&d_);
    closing_ = true;
    inView_ = nullptr;
    // The boxes go before the spelling checker they use and the builder whose handlers they run.
    while (count() > 0)
        delete widget(0);
    kit_.reset();
}

DetailPages* DetailPages::of(const MainContext& context)
{
    return registry().value(&context.data);
}

// ---------------------------------------------------------------------------------------------------------------
// What is in view

void DetailPages::setPanel(QWidget* panel)
{
    if (panel_)
        panel_->removeEventFilter(this);
    panel_ = panel;
    if (panel_)
        panel_->installEventFilter(this);
    updateView();
}

bool DetailPages::isShown() const
{
    return panel_ ? !panel_->isHidden() : open_;
}

void DetailPages::linkRecordTables()
{
    // The current property's titles and fee scale. The window's start links them, once it has read the agency's
    // own scale from the first fee row; by the time a record is shown it has, and the boxes must never show (and
    // so edit) that row instead of the property's.
    for (db::Table* t : {&d_.titleTable, &d_.FeesTable}) {
        if (!t->master()) {
            t->setIndexFields(IdField);
            t->follow(&d_.propertyTable, IdField, IdField);
        }
        if (!t->isOpen())
            t->open();
    }
}

void DetailPages::showDetails()
{
    open_ = true;
    if (panel_)
        panel_->show();
    updateView();
}

void DetailPages::hideDetails()
{
    open_ = false;
    if (panel_)
        panel_->hide();
    updateView();
}

bool DetailPages::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        updateView();
    return QTabWidget::eventFilter(watched, event);
}

void DetailPages::showEvent(QShowEvent* event)
{
    QTabWidget::showEvent(event);
    if (focus_)
        return;
    // Leaving a box fires its rule only for a move to another box of the window.
    focus_ = new ui::FocusRules(window());
    if (auto* type = named<QWidget>(QStringLiteral("proptype")))
        focus_->onExit(type, [this] { proptypeExit(); });
    if (auto* source = named<QWidget>(QStringLiteral("Bsource")))
        focus_->onExit(source, [this] { BsourceExit(); });
}

pages::Sheet* DetailPages::currentLeaf() const
{
    QWidget* w = currentWidget();
    while (w) {
        if (auto* sheet = qobject_cast<pages::Sheet*>(w))
            return sheet;
        auto* nested = w->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (!nested)
            return nullptr;
        w = nested->currentWidget();
    }
    return nullptr;
}

QWidget* DetailPages::sheetInView() const
{
    return inView_;
}

void DetailPages::updateView()
{
    if (closing_)
        return;
    pages::Sheet* leaf = isShown() ? currentLeaf() : nullptr;
    if (leaf)
        linkRecordTables();
    if (leaf != inView_) {
        if (inView_)
            inView_->setInView(false);
        inView_ = leaf;
        if (leaf)
            leaf->setInView(true);
    }
    refresh();
}

int DetailPages::addFill(pages::Sheet* sheet, const QList<db::DataSet*>& sources, std::function<void()> run)
{
    const int index = static_cast<int>(fills_.size());
    fills_.append({sheet, std::move(run), true});
    for (db::DataSet* ds : sources)
        connect(ds, &db::DataSet::scrolled, this, [this, index] {
            fills_[index].stale = true;
            scheduleRefresh();
        });
    return index;
}

void DetailPages::scheduleRefresh()
{
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (refreshPending_)
                refresh();
        },
        Qt::QueuedConnection);
}

void DetailPages::refresh()
{
    refreshPending_ = false;
    if (closing_ || !isShown())
        return;
    for (qsizetype i = 0; i < fills_.size(); ++i) {
        Fill& f = fills_[i];
        if (f.stale && (!f.sheet || f.sheet == inView_)) {
            f.stale = false;
            ui::guard(window(), f.run);
        }
    }
}

void DetailPages::runFill(int fill)
{
    if (fill < 0 || fill >= fills_.size())
        return;
    Fill& f = fills_[fill];
    if (f.sheet && f.sheet != inView_) {
        f.stale = true;
        return;
    }
    f.stale = false;
    f.run();
}

void DetailPages::markAllStale()
{
    for (Fill& f : fills_)
        f.stale = true;
}

void DetailPages::setBoxText(const QString& name, const QString& text)
{
    QWidget* w = named_.value(name);
    // Shown by code, not typed: whoever follows the box's changes hears nothing.
    const QSignalBlocker quiet(w);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != text) {
            e->setText(text);
            e->setCursorPosition(0);
        }
        e->setModified(false);
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        if (box->isEditable()) {
            if (box->currentText() != text)
                box->setEditText(text);
        } else
            box->setCurrentIndex(box->findText(text, Qt::MatchFixedString));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text() != text)
            label->setText(text);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The unbound boxes

void DetailPages::addFills()
{
    db::DataSet& property = d_.propertyTable;
    const auto sheet = [this](const char* name) { return named<pages::Sheet>(QString::fromLatin1(name)); };
    const auto bell = [this](const char* name, db::DataSet& ds, const char* field) {
        if (auto* b = named<QWidget>(QString::fromLatin1(name)))
            b->setVisible(!fieldOf(ds, QString::fromLatin1(field)).isNull());
    };

    // Filled whenever the pages are shown: other sheets' rules read these boxes.
    agencyFill_ = addFill(nullptr, {&d_.AgencyTable}, [this] { fillAgencies(); });
    areaFill_ = addFill(nullptr, {&property}, [this] { fillAreas(); });
    addFill(nullptr, {&property}, [this] { setBoxText(QStringLiteral("barcode1"), {}); });

    // Filled when their sheet comes into view.
    addFill(sheet("TabLandUse"), {&d_.farmtable}, [this] { fillFarmBoxes(true, false); });
    addFill(sheet("TabWater"), {&d_.farmtable}, [this] { fillFarmBoxes(false, true); });
    addFill(
        sheet("TabListing"), {&d_.AgencyTable}, [bell, this] { bell("alarmbell", d_.AgencyTable, "LISTING EXPIRE"); });
    addFill(sheet("TabDates"), {&d_.ActivityTable}, [bell, this] {
        bell("alarmbell2", d_.ActivityTable, "NEXT CONTACT");
        setBoxText(
            QStringLiteral("source"), tickListText(fieldOf(d_.ActivityTable, QStringLiteral("SOURCE")).toText()));
    });
    addFill(sheet("TabPersonal"), {&d_.personalTable}, [bell, this] {
        bell("alarmbell3", d_.personalTable, "BIRTHADY1");
        bell("alarmbell4", d_.personalTable, "BIRTHDAY2");
        bell("alarmbell5", d_.personalTable, "BIRTHDAY3");
        bell("alarmbell6", d_.personalTable, "BIRTHDAY4");
        bell("alarmbell7", d_.personalTable, "BIRTHDAY5");
    });
    addFill(sheet("TabPersonal"), {&d_.NameTable}, [this] {
        setBoxText(
            QStringLiteral("Bsource"), tickListText(fieldOf(d_.NameTable, QStringLiteral("BUSINESS SOURCE")).toText()));
    });
    responsibleFill_ = addFill(sheet("TabPersonal"), {&d_.NameTable}, [this] { showResponsibleRep(); });
    folderFill_ = addFill(sheet("TabCorrespondence"), {&property}, [this] {
        if (auto* view = findChild<pages::FolderView*>(QStringLiteral("Previouscoro")))
            view->setFolder(correspondenceFolder(c_.session.NetDrive, fieldOf(d_.propertyTable, QStringLiteral("ID"))));
    });
    addFill(sheet("TabPending"), {&property}, [this] { fillPendingTasks(); });
    buyerFill_ = addFill(sheet("TabPurchasing"), {&d_.BuyerTable, &d_.NameTable}, [this] { ShowBuyerNeeds(); });
}

void DetailPages::fillAgencies()
{
    // setagencyDetails: the stored keys decide every name and phone; a key that no row has shows nothing.
    setBoxText(QStringLiteral("barcode1"), {});
    for (const AgencyBox& box : agencyBoxes()) {
        const PartyNames::Party shown = agencyShown(box, fieldOf(d_.AgencyTable, box.field), names_);
        setBoxText(box.nameBox, shown.name);
        if (!box.phoneLabel.isEmpty())
            setBoxText(box.phoneLabel, shown.phone);
    }
}

void DetailPages::setagencyDetails()
{
    primaryOrder(d_.agentsTable);
    primaryOrder(d_.RepsTable);
    fills_[agencyFill_].stale = false;
    fillAgencies();
    showResponsibleRep();
}

void DetailPages::showResponsibleRep()
{
    const auto rep = names_.rep(fieldOf(d_.NameTable, QStringLiteral("RESPONSIBLEREPID")));
    setBoxText(QStringLiteral("ResponsibleRep"), rep ? rep->name : QString());
}

void DetailPages::fillAreas()
{
    const AreaBoxes b = areaBoxes(
        fieldOf(d_.propertyTable, QStringLiteral("AREA")), fieldOf(d_.propertyTable, QStringLiteral("LAND AREA")));
    const auto put = [this](const QString& name, const BoxText& t) {
        if (!t.keep)
            setBoxText(name, t.text);
    };
    for (int i = 1; i <= 3; ++i) {
        put(QStringLiteral("housesqm") + QString::number(i), b.squareMetres);
        put(QStringLiteral("housesq") + QString::number(i), b.squares);
    }
    put(QStringLiteral("land"), b.land);
    put(QStringLiteral("hecland"), b.hectares);
    put(QStringLiteral("acrland"), b.acres);
}

void DetailPages::fillFarmBoxes(bool crops, bool rain)
{
    db::DataSet& farm = d_.farmtable;
    const FarmBoxes b = farmBoxes(fieldOf(farm, QStringLiteral("AVERAGERAIN")),
        fieldOf(farm, QStringLiteral("CROPANN")), fieldOf(farm, QStringLiteral("CROPFELL")));
    if (rain) {
        setBoxText(QStringLiteral("rain"), b.rainMillimetres.text);
        setBoxText(QStringLiteral("rain2"), b.rainInches.text);
    }
    if (crops) {
        setBoxText(QStringLiteral("crop"), b.cropHectares.text);
        setBoxText(QStringLiteral("crop2"), b.cropAcres.text);
        setBoxText(QStringLiteral("fallow"), b.fallowHectares.text);
        setBoxText(QStringLiteral("fallow2"), b.fallowAcres.text);
    }
}

void DetailPages::displayareas()
{
    fills_[areaFill_].stale = false;
    fillAreas();
    for (const char* name : {"TabLandUse", "TabWater"}) {
        auto* s = named<pages::Sheet>(QString::fromLatin1(name));
        if (s == inView_)
            fillFarmBoxes(true, true);
        else
            for (Fill& f : fills_)
                if (f.sheet == s)
                    f.stale = true;
    }
}

void DetailPages::showCorrespondenceFolder()
{
    runFill(folderFill_);
}

void DetailPages::setPendingTaskColumns(const QList<ui::GridColumn>& columns)
{
    auto* sheet = named<pages::Sheet>(QStringLiteral("TabPending"));
    auto* grid = named<ui::DataGrid>(QStringLiteral("DBTodoList2"));
    if (sheet && grid)
        sheet->setGridColumns(grid, columns);
}

void DetailPages::fillPendingTasks()
{
    // The choices of the "Reponsibility" column: "Office" and the branch's representatives.
    QList<RepName> reps;
    db::Query& ours = d_.QueryOurReps;
    ours.close();
    ours.setParam(QStringLiteral("BRANCH"), c_.session.CurrentBranch);
    ours.open();
    for (int r = 0; r < ours.recordCount(); ++r)
        reps.append({ours.valueAt(r, QStringLiteral("REPID")), ours.valueAt(r, QStringLiteral("REP")).toText()});
    taskOwners_ = mainwindow::pendingTaskOwners(reps, c_.session.seesEverything(), c_.session.userRepId);
    // OpenClientsTasks2 for the record's owner.
    openClientTasks(d_.ClientTasks, fieldOf(d_.propertyTable, QStringLiteral("NAMEID")), q::now());
}

void DetailPages::ShowBuyerNeeds()
{
    auto* type = named<QComboBox>(QStringLiteral("DBComboBox25"));
    auto* style = named<ui::DropDownBox>(QStringLiteral("wanttype"));
    if (!type || !style)
        return;
    // The wanted style's items come afresh at the next drop-down.
    {
        const QSignalBlocker quiet(style);
        style->clear();
    }
    const QString wanted = shownInList(type, fieldOf(d_.BuyerTable, QStringLiteral("PROPTYPE")).toText());
    if (const auto needs = buyerNeedsFor(wanted)) {
        if (auto* label = named<QLabel>(QStringLiteral("style"))) {
            label->setText(needs->styleCaption.isEmpty() ? label->text() : needs->styleCaption);
            label->setVisible(needs->style);
        }
        style->setVisible(needs->style);
        for (QWidget* w : std::as_const(named_)) {
            const QString part = w->property("buyerNeeds").toString();
            if (part == u"bedBathPool")
                w->setVisible(needs->bedBathPool);
            else if (part == u"lease")
                w->setVisible(needs->lease);
        }
        for (const char* name : {"myuse", "myuseLabel"})
            if (auto* w = named<QWidget>(QString::fromLatin1(name)))
                w->setVisible(needs->landUse);
    }
    setBoxText(QStringLiteral("myuse"), fieldOf(d_.BuyerTable, QStringLiteral("PROPUSE")).toText());
    setBoxText(QStringLiteral("wanttype"), fieldOf(d_.BuyerTable, QStringLiteral("STYLE")).toText());
    setBoxText(QStringLiteral("wantbed"), fieldOf(d_.BuyerTable, QStringLiteral("BED")).toText());
}

void DetailPages::BsourceExit()
{
    auto* box = named<TickListBox>(QStringLiteral("Bsource"));
    db::DataSet& name = d_.NameTable;
    if (!box || !name.isOpen() || name.isEmpty())
        return;
    const QString stored = tickListStored(box->text());
    if (stored == fieldOf(name, QStringLiteral("BUSINESS SOURCE")).toText())
        return; // passing through the box changes nothing
    name.edit();
    name.setValue(QStringLiteral("BUSINESS SOURCE"), stored.isEmpty() ? Value() : Value(stored));
    name.post();
}

// ---------------------------------------------------------------------------------------------------------------
// Pages and captions

QWidget* DetailPages::page(Page which) const
{
    return pages_.value(which);
}

Page DetailPages::currentPage() const
{
    QWidget* w = currentWidget();
    for (auto it = pages_.cbegin(); it != pages_.cend(); ++it)
        if (it.value() == w)
            return it.key();
    return Page::General;
}

QList<QWidget*> DetailPages::editors(const QString& table, const QString& field) const
{
    return editors_.value(upperAscii(table + u'.' + field));
}

void DetailPages::setActivityNavigatorsVisible(bool visible)
{
    for (QWidget* nav : std::as_const(activityNavigators_))
        nav->setVisible(visible);
}

void DetailPages::showActivityCaption()
{
    db::DataSet& p = d_.propertyTable;
    const int rows = p.isOpen() ? p.recordCount() : 0;
    setActivityNavigatorsVisible(rows >= 2);
    setCaption(Page::Activity,
        activityCaption(
            rows, fieldOf(p, QStringLiteral("NUMBER")).toText(), fieldOf(p, QStringLiteral("STREET")).toText()));
}

void DetailPages::setContactPageCaption(const QString& caption)
{
    setCaption(Page::Contact, caption);
}

void DetailPages::showPage(Page which, bool visible)
{
    // Laying the tabs out again costs more than a move: only what changes is changed.
    const int i = indexOf(page(which));
    if (isTabVisible(i) != visible)
        setTabVisible(i, visible);
}

void DetailPages::setCaption(Page which, const QString& caption)
{
    const int i = indexOf(page(which));
    const QString text = escapedCaption(caption);
    if (tabText(i) != text)
        setTabText(i, text);
}

void DetailPages::TabDisplay(Page open, bool resetSubPages)
{
    showPage(Page::General, true);
    showPage(Page::Administration, true);
    if (resetSubPages)
        for (const char* tabs : {"PageControl3", "PageControl5", "ruralsub", "PageControl4", "PageControl1"})
            if (QTabWidget* t = tabSets_.value(QString::fromLatin1(tabs)))
                t->setCurrentIndex(0);
    // Any other type text leaves the type pages as they were.
    if (const auto type = typePageFor(fieldOf(d_.propertyTable, QStringLiteral("PROPTYPE")).toText())) {
        for (Page p : {Page::Residential, Page::Business, Page::Commercial, Page::Rural, Page::LifeStyle})
            showPage(p, p == pageOf(*type));
    }
    showActivityCaption();
    // A type page that the new type hides gives way to the page of that type.
    if (isTypePage(open) && !isTabVisible(indexOf(page(open))))
        for (Page p : {Page::Residential, Page::Business, Page::Commercial, Page::Rural, Page::LifeStyle})
            if (isTabVisible(indexOf(page(p)))) {
                open = p;
                break;
            }
    if (currentWidget() != page(open))
        setCurrentWidget(page(open));
    updateView();
}

void DetailPages::PageControl2Change()
{
    primaryOrder(d_.agentsTable);
    primaryOrder(d_.RepsTable);
    names_.forget();
    const Page now = currentPage();
    if (now == Page::Administration)
        fillAgencies();
    if (now == Page::Contact) {
        showResponsibleRep();
        runFill(buyerFill_);
    }
    if (now == Page::General || now == Page::Administration)
        SetImage(c_);
    showCorrespondenceFolder();
}

// ---------------------------------------------------------------------------------------------------------------
// Opening a record and following the list

void DetailPages::openDetails(bool fromPropertyList)
{
    const BusyCursor busy;
    names_.forget();
    markAllStale();
    SetImage(c_);
    setagencyDetails();
    displayareas();
    showCorrespondenceFolder();
    if (fromPropertyList)
        setActivityNavigatorsVisible(false);
    TabDisplay(Page::General, true);
    showDetails();
}

void DetailPages::PropertyDetails()
{
    openDetails(true);
}

void DetailPages::OwnerDetails()
{
    openDetails(false);
}

void DetailPages::ContactDetails()
{
    // The client on the Activity page (the task list's double-click does the same).
    const BusyCursor busy;
    names_.forget();
    markAllStale();
    showCorrespondenceFolder();
    showResponsibleRep();
    showActivityCaption();
    TabDisplay(Page::Activity, true);
    showDetails();
}

void DetailPages::PropertyListRowUpdate()
{
    const BusyCursor busy;
    // The picture viewers follow the current property by themselves.
    if (isShown()) {
        setagencyDetails();
        displayareas();
        showCorrespondenceFolder();
    }
    setActivityNavigatorsVisible(false);
    TabDisplay(currentPage(), false);
}

void DetailPages::OwnerListRowUpdate()
{
    const BusyCursor busy;
    if (isShown()) {
        setagencyDetails();
        displayareas();
        showCorrespondenceFolder();
    }
    showActivityCaption();
    TabDisplay(currentPage(), false);
}

void DetailPages::BuyerListRowUpdate()
{
    const BusyCursor busy;
    if (isShown()) {
        showCorrespondenceFolder();
        showResponsibleRep();
    }
    showActivityCaption();
}

// ---------------------------------------------------------------------------------------------------------------
// The property type

void DetailPages::proptypeChange()
{
    const Page remembered = currentPage();
    db::DataSet& p = d_.propertyTable;
    if (p.isOpen() && !p.isEmpty()) {
        const QString chosen = upperAscii(fieldOf(p, QStringLiteral("PROPTYPE")).toText());
        p.edit();
        p.setValue(QStringLiteral("STYLE"), chosen == u"RURAL" ? Value(QStringLiteral("Rural")) : Value());
        p.post();
        p.edit();
    }
    TabDisplay(remembered, false);
}

void DetailPages::proptypeExit()
{
    db::DataSet& p = d_.propertyTable;
    if (!p.isOpen() || p.isEmpty())
        return;
    auto* box = named<QComboBox>(QStringLiteral("proptype"));
    const QString text = upperAscii(box ? box->currentText() : fieldOf(p, QStringLiteral("PROPTYPE")).toText());
    if (text == u"RURAL" || text == u"COMMERCIAL/INDUSTRIAL" || text == u"BUSINESS" || text == u"LIFE STYLE/HOBBY FARM")
        return;
    if (fieldOf(p, QStringLiteral("PROPTYPE")).toText() == u"RESIDENTIAL")
        return; // already stored so
    p.edit();
    p.setValue(QStringLiteral("PROPTYPE"), QStringLiteral("RESIDENTIAL"));
    p.post();
}

// ---------------------------------------------------------------------------------------------------------------

void installDetailPages(Tproperties& window)
{
    ui::ListPanel* panel = window.detailPanel();
    if (!panel)
        return; // a frame without data
    MainContext& c = window.context();
    auto* pages = new DetailPages(c);
    panel->setContent(pages);
    pages->setPanel(panel);
    // The rules of the boxes, and the picture viewers in the frames left for them.
    installFieldRules(c, pages, {[&c] { ShowBuyerNeeds(c); }});
    attachPictureViewers(c);
}

} // namespace q::mainwindow
