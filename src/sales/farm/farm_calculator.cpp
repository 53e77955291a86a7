#include "sales/farm/farm_calculator.h"

#include "contacts_diary/window_parts.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/window/placement.h"
#include "platform/base/error.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace q::sales {

namespace {

const QString Id = QStringLiteral("ID");
const QString LandArea = QStringLiteral("LAND AREA");
const QString SuggestList = QStringLiteral("SUGGEST LIST");

QString text8(const char* s)
{
    return QString::fromUtf8(s);
}

// A cursor on the property's one row of a table keyed by ID, appended when there is none.
std::unique_ptr<db::Table> propertyRow(
    db::Database& db, const char* table, qint64 id, QObject* owner, const std::function<void(db::DataSet&)>& fill = {})
{
    auto t = std::make_unique<db::Table>(db, text8(table), owner);
    t->setObjectName(text8(table));
    t->setRange({id}, {id});
    t->open();
    if (t->isEmpty()) {
        t->append();
        t->setValue(Id, id);
        if (fill)
            fill(*t);
        t->post();
    }
    return t;
}

// A figure box that only shows: right-aligned, out of the tab order.
QLineEdit* shownBox(const QString& name, int width = 100)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumWidth(width);
    return e;
}

QLineEdit* sized(QLineEdit* e, int width)
{
    e->setFixedWidth(width);
    return e;
}

QLabel* columnTitle(const char* caption, Qt::Alignment align = Qt::AlignRight)
{
    auto* l = new QLabel(text8(caption));
    l->setAlignment(align | Qt::AlignBottom);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFarmCalcDlg::TFarmCalcDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("FarmCalcDlg"));
    setWindowTitle(QStringLiteral("Appraised value - Rural"));
    mainwindow::MainData& d = c_.data;
    if (!d.propertyTable.isOpen() || d.propertyTable.isEmpty())
        throw Error(QStringLiteral("There is no property to value."));
    propertyId_ = d.propertyTable.value(Id).toInteger();
    db::Database& db = d.db();

    // The default rates: the first row in key order, which is ID 0 once defaults have been saved.
    {
        db::Table first(db, QStringLiteral("dserate"));
        first.open();
        if (!first.isEmpty())
            for (int i = 0; i < LivestockClasses; ++i)
                defaultRates_[i] = first.value(text8(livestock[i].field));
    }
    dse_ = propertyRow(db, "dse", propertyId_, this);
    rates_ = propertyRow(db, "dserate", propertyId_, this, [this](db::DataSet& t) {
        for (int i = 0; i < LivestockClasses; ++i)
            t.setValue(text8(livestock[i].field), defaultRates_[i]);
    });
    candidates_ = propertyRow(db, "basedse", propertyId_, this);
    landTypes_ = std::make_unique<db::Table>(db, QStringLiteral("landtype"), this);
    landTypes_->setObjectName(QStringLiteral("landtypetable"));
    landTypes_->setAutoKey(QStringLiteral("LTID")); // the highest key plus 1, taken as the row is written
    landTypes_->setIndex(QStringLiteral("PROPINDEX"));
    landTypes_->setRange({propertyId_}, {propertyId_});
    landTypes_->onNewRecord = [this](db::DataSet& t) { t.setValue(Id, propertyId_); };
    landTypes_->open();

    dseFields_ = std::make_unique<ui::Binder>(*dse_);
    rateFields_ = std::make_unique<ui::Binder>(*rates_);
    candidateFields_ = std::make_unique<ui::Binder>(*candidates_);
    appraisal_ = std::make_unique<ui::Binder>(d.AppTable);
    notes_ = std::make_unique<ui::Binder>(d.NoteTable);
    rules_ = new ui::FocusRules(this);
    const auto recalculateOnExit
        = [this](QWidget* box) { rules_->onExit(box, [this] { ui::guard(this, [this] { DSEExit(); }); }); };

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = contacts_diary::menuOf(menu, "File1", "&File");
    contacts_diary::menuItem(file, this, "Saveexit1", "&Save && exit", "document-save", &TFarmCalcDlg::SaveExit);
    contacts_diary::menuItem(file, this, "Exit1", "E&xit", "application-exit", &TFarmCalcDlg::Exit);

    // The foot of both tabs: the four amounts, the appraised value the one to type in.
    const auto foot = [this, recalculateOnExit](int tab) {
        const QString n = QString::number(tab);
        QLineEdit* appraised = appraisal_->money(SuggestList, QStringLiteral("SuggestList") + n);
        appraised->setMinimumWidth(120);
        recalculateOnExit(appraised);
        auto* box = new QGroupBox;
        box->setObjectName(QStringLiteral("Foot") + n);
        ui::setLayout(box,
            ui::Row {ui::Form {{QStringLiteral("DSE value"), shownBox(QStringLiteral("DSEValue") + n, 120)},
                         {QStringLiteral("Total land value"), shownBox(QStringLiteral("LandValue") + n, 120)}},
                ui::Spacing {24},
                ui::Form {{QStringLiteral("Value of improvments"), shownBox(QStringLiteral("Improvements") + n, 120)},
                    {QStringLiteral("Appraised value or Listing price"), appraised}},
                ui::Stretch {}});
        return box;
    };
    // The nine improvements, on either tab; the "Land type calculator" tab numbers its sheds.
    const auto improvementBoxes = [this, recalculateOnExit](int tab) {
        auto* box = new QGroupBox(QStringLiteral("Improvements"));
        box->setObjectName(QStringLiteral("ImprovementBoxes") + QString::number(tab));
        auto* form = new QFormLayout(box);
        form->setLabelAlignment(Qt::AlignRight);
        int shed = 0;
        for (const FarmField& f : improvements) {
            QString caption = text8(f.caption);
            if (tab == 2 && caption == u"Shed")
                caption = QStringLiteral("Shed #%1").arg(++shed);
            QLineEdit* e = dseFields_->money(
                text8(f.field), QStringLiteral("%1_%2").arg(QString::fromLatin1(f.field)).arg(tab), 0);
            e->setMinimumWidth(120);
            recalculateOnExit(e);
            form->addRow(caption, e);
        }
        return box;
    };

    // "DSE": the stock with its rates, the improvements and the land area, then the ten candidate rows.
    auto* stock = new QGroupBox(QStringLiteral("Livestock"));
    stock->setObjectName(QStringLiteral("Livestock"));
    auto* stockGrid = new QGridLayout(stock);
    stockGrid->addWidget(columnTitle("Numbers"), 0, 1);
    stockGrid->addWidget(columnTitle("Rate"), 0, 2);
    for (int i = 0; i < LivestockClasses; ++i) {
        const QString field = text8(livestock[i].field);
        QLineEdit* head = sized(dseFields_->number(field, field), 70);
        QLineEdit* rate = sized(rateFields_->number(field, field + QStringLiteral("RATE")), 60);
        recalculateOnExit(head);
        recalculateOnExit(rate);
        stockGrid->addWidget(new QLabel(text8(livestock[i].caption)), i + 1, 0);
        stockGrid->addWidget(head, i + 1, 1);
        stockGrid->addWidget(rate, i + 1, 2);
    }
    saveDefaults_ = new QCheckBox(QStringLiteral("Save rates as default rate"));
    saveDefaults_->setObjectName(QStringLiteral("CheckBox11"));
    connect(saveDefaults_, &QCheckBox::clicked, this,
        [this](bool on) { ui::guard(this, [this, on] { CheckBox11Click(on); }); });
    stockGrid->addWidget(saveDefaults_, LivestockClasses + 1, 0, 1, 3);
    stockGrid->setRowStretch(LivestockClasses + 2, 1);

    acres_ = new QLineEdit;
    acres_->setObjectName(QStringLiteral("land2"));
    acres_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    acres_->setFixedWidth(100);
    rules_->onExit(acres_, [this] { ui::guard(this, [this] { land2Exit(); }); });
    QGroupBox* improvementsDse = improvementBoxes(1);
    auto* area = new QGroupBox(QStringLiteral("Land area"));
    area->setObjectName(QStringLiteral("LandArea"));
    ui::setLayout(area, ui::Row {acres_, new QLabel(QStringLiteral("(Acres)")), ui::Stretch {}});

    auto* candidates = new QGroupBox(QStringLiteral("Value by DSE"));
    candidates->setObjectName(QStringLiteral("Candidates"));
    auto* rowGrid = new QGridLayout(candidates);
    const char* titles[] = {"DSE", "$DSE", "Value", "Improve", "Total", "$Per Acre"};
    for (int col = 0; col < 6; ++col)
        rowGrid->addWidget(columnTitle(titles[col]), 0, col);
    choice_ = new QButtonGroup(this);
    choice_->setObjectName(QStringLiteral("RadioGroup1"));
    for (int r = 0; r < DseCandidates; ++r) {
        RowBoxes& b = rows_[r];
        const QString n = QString::number(r + 1);
        b.dse = shownBox(QStringLiteral("RowDse") + n, 90);
        // DSE1 to DSE10 are the boxes DBEdit36 to DBEdit45.
        QLineEdit* dollars
            = sized(candidateFields_->number(candidateField(r), QStringLiteral("DBEdit%1").arg(36 + r)), 60);
        if (r == 0) // DSE1 also fills the others
            rules_->onExit(dollars, [this] { ui::guard(this, [this] { DBEdit36Exit(); }); });
        else
            recalculateOnExit(dollars);
        b.value = shownBox(QStringLiteral("RowValue") + n);
        b.improve = shownBox(QStringLiteral("RowImprove") + n);
        b.total = shownBox(QStringLiteral("RowTotal") + n);
        b.perAcre = shownBox(QStringLiteral("RowPerAcre") + n, 80);
        auto* pick = new QRadioButton;
        pick->setObjectName(QStringLiteral("RadioGroup1.") + n);
        pick->setToolTip(QStringLiteral("Take this row's value as the DSE value"));
        choice_->addButton(pick, r);
        const QList<QWidget*> cells {b.dse, dollars, b.value, b.improve, b.total, b.perAcre, pick};
        for (int col = 0; col < cells.size(); ++col)
            rowGrid->addWidget(cells[col], r + 1, col);
    }
    rowGrid->setRowStretch(DseCandidates + 1, 1);
    connect(choice_, &QButtonGroup::idClicked, this,
        [this](int r) { ui::guard(this, [this, r] { RadioGroup1Click(r); }); });

    auto* dseTab = new QWidget;
    dseTab->setObjectName(QStringLiteral("TabDSE"));
    ui::setLayout(dseTab,
        ui::Column {ui::Row {ui::Item(stock), ui::Column {ui::Item(improvementsDse), ui::Item(area), ui::Stretch {}},
                        ui::Item(candidates)},
            ui::Item(foot(1))});

    // "Land type calculator": the improvements again and the property's land types.
    grid_ = new ui::DataGrid;
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    const auto landColumn = [this](const char* title, const char* field, int width, bool amount) {
        ui::GridColumn col {text8(title), text8(field), width};
        if (amount) {
            col.right();
            col.format = [](const Value& v) {
                return v.isNull() ? QString() : QLocale(QLocale::English, QLocale::Australia).toString(v.toInteger());
            };
        }
        const QString name = text8(field);
        if (name != u"TOTAL")
            col.write
                = [this, name](db::DataSet&, int row, const QVariant& v) { writeLandType(row, name, v.toString()); };
        return col;
    };
    grid_->bind(landTypes_.get(),
        {landColumn("LAND TYPE", "LANDTYPE", 300, false), landColumn("AREA", "AREA", 90, true),
            landColumn("VALUE/ACRE", "VALUE", 100, true), landColumn("TOTAL", "TOTAL", 110, true)});
    grid_->setMinimumHeight(200);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
        [this](const QModelIndex&, const QModelIndex& left) {
            if (left.isValid())
                ui::guard(this, [this] { DBGrid1ColExit(); });
        });
    QWidget* navigator = contacts_diary::recordNavigator("DBNavigator1", *landTypes_,
        {"First land type", "Previous land type", "Next land type", "Last land type"}, this,
        [this] { landTypes_->postIfEditing(); });
    const auto navButton = [this, navigator](
                               const char* name, const char* icon, const char* hint, void (TFarmCalcDlg::*run)()) {
        auto* t = new QToolButton;
        t->setObjectName(QStringLiteral("DBNavigator1.") + text8(name));
        t->setIcon(ui::themeIcon(text8(icon)));
        t->setToolTip(text8(hint));
        t->setAutoRaise(true);
        connect(t, &QToolButton::clicked, this, [this, run] { ui::guard(this, [this, run] { (this->*run)(); }); });
        navigator->layout()->addWidget(t);
    };
    navButton("insert", "list-add", "New land type", &TFarmCalcDlg::DBNavigator1Click);
    navButton("delete", "list-remove", "Delete land type", &TFarmCalcDlg::deleteLandType);
    auto* landTypes = new QGroupBox(QStringLiteral("Land types"));
    landTypes->setObjectName(QStringLiteral("LandTypes"));
    ui::setLayout(landTypes, ui::Column {ui::Item(grid_), ui::Row {navigator, ui::Stretch {}}});
    auto* landTab = new QWidget;
    landTab->setObjectName(QStringLiteral("TabLandType"));
    const ui::Row landTop {ui::Column {ui::Item(improvementBoxes(2)), ui::Stretch {}}, ui::Item(landTypes)};
    landTop.layout()->setStretch(1, 1); // the grid takes the width
    ui::setLayout(landTab, ui::Column {landTop, ui::Item(foot(2))});

    // "Notes && comments".
    auto* notesTab = new QWidget;
    notesTab->setObjectName(QStringLiteral("TabNotes"));
    ui::setLayout(
        notesTab, ui::Column {ui::Item(notes_->memo(QStringLiteral("PROPERTY NOTES"), QStringLiteral("DBMemo1")))});

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->addTab(dseTab, QStringLiteral("DSE"));
    tabs_->addTab(landTab, QStringLiteral("Land type calculator"));
    tabs_->addTab(notesTab, QStringLiteral("Notes && comments"));

    auto* box = new QVBoxLayout(this);
    box->setMenuBar(menu);
    box->setContentsMargins(8, 4, 8, 8);
    box->addWidget(tabs_);

    // The land area in acres, asked for when the property has none.
    const QString stored = d.propertyTable.value(LandArea).toText();
    if (const std::optional<QString> acres = acresOfLandArea(stored))
        acres_->setText(acresShown_ = *acres);
    else
        askLandArea();
    acres_->setModified(false);
    showLandValue();
    DSEExit();
}

TFarmCalcDlg::~TFarmCalcDlg()
{
    grid_->bind(nullptr, {});
    dseFields_.reset();
    rateFields_.reset();
    candidateFields_.reset();
    appraisal_.reset();
    notes_.reset();
}

void TFarmCalcDlg::askLandArea()
{
    db::DataSet& property = c_.data.propertyTable;
    for (;;) {
        const std::optional<QString> typed = ui::prompts().inputText(
            this, QStringLiteral("Land area"), QStringLiteral("Please enter a land area (Acres)"));
        QString area = QStringLiteral("0.00");
        QString shown = area;
        if (typed) {
            try {
                area = landAreaFromPrompt(*typed);
            } catch (const Error& e) {
                ui::warn(this, e.message()); // asked again: the area is refused at the prompt
                continue;
            }
            shown = QString(*typed).remove(QLatin1Char(','));
        }
        property.edit();
        property.setValue(LandArea, area);
        property.post();
        acres_->setText(acresShown_ = shown);
        return;
    }
}

void TFarmCalcDlg::flush()
{
    for (ui::Binder* b : {dseFields_.get(), rateFields_.get(), candidateFields_.get(), appraisal_.get(), notes_.get()})
        b->flush();
}

void TFarmCalcDlg::showFoot(const char* name, const QString& text)
{
    for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")})
        if (auto* e = findChild<QLineEdit*>(text8(name) + n))
            e->setText(text);
}

void TFarmCalcDlg::setFarmDse(double dse)
{
    db::DataSet& farm = c_.data.farmtable;
    // Without stock counted here the property keeps the carrying capacity estimated on its rural page.
    if (!farm.isOpen() || !stockCounted_)
        return;
    // Written only when it differs, so that opening the window or tabbing through it leaves the record alone.
    if (!farm.isEmpty() && !farm.value(QStringLiteral("DSE")).isNull()
        && farm.value(QStringLiteral("DSE")).toFloat() == dse)
        return;
    farm.edit();
    farm.setValue(QStringLiteral("DSE"), dse);
    farm.post();
}

void TFarmCalcDlg::DSEExit()
{
    flush();
    recalculate();
}

void TFarmCalcDlg::recalculate()
{
    const double area = landSquareMetres(c_.data.propertyTable.value(LandArea).toText());
    if (area != 0) {
        dse_->postIfEditing();
        QList<Value> values;
        for (const FarmField& f : improvements)
            values << dse_->value(text8(f.field));
        improvements_ = improvementsTotal(values).rounded(0);
        showFoot("Improvements", wholeDollars(improvements_));

        std::array<Value, LivestockClasses> head, rates;
        for (int i = 0; i < LivestockClasses; ++i) {
            head[i] = dse_->value(text8(livestock[i].field));
            rates[i] = rates_->value(text8(livestock[i].field));
        }
        totalDse_ = totalDse(head, rates);
        stockCounted_ = std::any_of(head.begin(), head.end(), [](const Value& v) { return !v.isNull(); });
        setFarmDse(totalDse_);

        candidates_->postIfEditing();
        for (int r = 0; r < DseCandidates; ++r) {
            figures_[r] = dseRow(candidates_->value(candidateField(r)), totalDse_, improvements_, area);
            rows_[r].dse->setText(dseText(totalDse_));
            rows_[r].improve->setText(wholeDollars(improvements_));
            rows_[r].value->setText(wholeDollars(figures_[r].value));
            rows_[r].total->setText(wholeDollars(figures_[r].total));
            rows_[r].perAcre->setText(wholeDollars(figures_[r].perAcre));
        }
    }
    db::DataSet& appraisal = c_.data.AppTable;
    if (!appraisal.isOpen() || appraisal.isEmpty() || appraisal.value(SuggestList).isNull())
        return;
    dseValue_ = dseValue(appraisal.value(SuggestList).toMoney(), improvements_, landValue_).rounded(0);
    showFoot("DSEValue", wholeDollars(dseValue_));
}

void TFarmCalcDlg::DBEdit36Exit()
{
    flush();
    const bool edited = candidates_->isEditing() && candidates_->fieldModified(candidateField(0));
    DSEExit();
    if (!edited || candidates_->value(candidateField(0)).isNull())
        return; // tabbing through DSE1 leaves the others as typed
    const auto series = candidateSeries(candidates_->value(candidateField(0)).toInteger());
    for (int r = 1; r < DseCandidates; ++r) {
        candidates_->edit();
        candidates_->setValue(candidateField(r), series[r - 1]);
        candidates_->post();
        DSEExit();
    }
}

void TFarmCalcDlg::land2Exit()
{
    if (!acres_->isModified())
        return; // only a typed area is stored: the box shows whole acres of a finer area
    acres_->setModified(false);
    const QString typed = acres_->text().trimmed();
    if (typed.isEmpty()) {
        acres_->setText(acresShown_ = QStringLiteral("0.00"));
        return;
    }
    QString area;
    try {
        area = landAreaFromAcresBox(typed);
    } catch (const Error&) {
        acres_->setText(acresShown_); // refused: the box shows the area kept
        throw;
    }
    db::DataSet& property = c_.data.propertyTable;
    property.edit();
    property.setValue(LandArea, area);
    property.post();
    acresShown_ = typed;
}

void TFarmCalcDlg::CheckBox11Click(bool ticked)
{
    if (!ticked)
        return;
    flush();
    db::Table defaults(c_.data.db(), QStringLiteral("dserate"));
    defaults.setRange({0}, {0});
    defaults.open();
    if (defaults.isEmpty()) {
        defaults.append();
        defaults.setValue(Id, 0);
    } else {
        defaults.edit();
    }
    for (int i = 0; i < LivestockClasses; ++i) {
        const QString field = text8(livestock[i].field);
        defaultRates_[i] = rates_->value(field);
        defaults.setValue(field, defaultRates_[i]);
    }
    defaults.post();
}

void TFarmCalcDlg::RadioGroup1Click(int row)
{
    flush();
    dseValue_ = figures_[row].value;
    showFoot("DSEValue", wholeDollars(dseValue_));
    setAppraisedValue();
}

void TFarmCalcDlg::setAppraisedValue()
{
    db::DataSet& appraisal = c_.data.AppTable;
    appraisal.edit(); // an appraisal that is still missing is made for the property
    appraisal.setValue(SuggestList, appraisedValue(dseValue_, improvements_, landValue_));
    appraisal.post();
}

void TFarmCalcDlg::showLandValue()
{
    landTypes_->postIfEditing();
    qint64 sum = 0;
    for (int r = 0; r < landTypes_->recordCount(); ++r)
        sum += landTypes_->valueAt(r, QStringLiteral("TOTAL")).toInteger();
    landValue_ = Money::whole(sum);
    showFoot("LandValue", wholeDollars(landValue_));
}

void TFarmCalcDlg::writeLandType(int row, const QString& field, const QString& typed)
{
    db::DataSet& t = *landTypes_;
    if (field == u"LANDTYPE") {
        t.setRecNo(row);
        t.edit();
        t.setValue(field, typed);
        t.post();
        return;
    }
    const std::optional<double> n = readNumber(typed); // a text that is no number is refused here
    if (n && *n != std::floor(*n))
        throw Error(QStringLiteral("'%1' is not a whole number.").arg(typed.trimmed()));
    t.setRecNo(row);
    t.edit();
    t.setValue(field, n ? Value(static_cast<qint64>(*n)) : Value());
    // Either figure changes the total, so that the appraised value never rests on a stale one.
    t.setValue(
        QStringLiteral("TOTAL"), landTypeTotal(t.value(QStringLiteral("AREA")), t.value(QStringLiteral("VALUE"))));
    t.post();
    showLandValue();
    setAppraisedValue();
}

void TFarmCalcDlg::DBGrid1ColExit()
{
    const Money before = landValue_;
    showLandValue();
    db::DataSet& appraisal = c_.data.AppTable;
    const bool stored = appraisal.isOpen() && !appraisal.isEmpty() && !appraisal.value(SuggestList).isNull();
    // Written only when it differs, so that moving through the grid leaves the appraisal alone; an appraisal
    // not yet made is made only for a land value that moved.
    if (stored ? appraisal.value(SuggestList).toMoney() == appraisedValue(dseValue_, improvements_, landValue_)
               : landValue_ == before)
        return;
    setAppraisedValue();
}

void TFarmCalcDlg::DBNavigator1Click()
{
    landTypes_->postIfEditing();
    landTypes_->append();
    landTypes_->post(); // with its key, at once
    grid_->setFocus();
}

void TFarmCalcDlg::deleteLandType()
{
    if (landTypes_->isEmpty() || !ui::askYesNo(this, QStringLiteral("Delete Record?")))
        return;
    landTypes_->cancel();
    landTypes_->remove();
    showLandValue();
    setAppraisedValue();
}

void TFarmCalcDlg::SaveExit()
{
    contacts_diary::saveAndClose(this, [this] {
        saving_ = true;
        flush();
        recalculate(); // the farm's DSE from the stock and rates saved with it, a box not yet left included
        rates_->postIfEditing();
        candidates_->postIfEditing();
        dse_->postIfEditing();
        c_.data.AppTable.postIfEditing();
        c_.data.NoteTable.postIfEditing();
    });
    saving_ = false;
}

void TFarmCalcDlg::Exit()
{
    close();
}

void TFarmCalcDlg::done(int result)
{
    if (!saving_) {
        // Rates typed since the last save are dropped; what was posted stays.
        if (!ui::guard(this, [this] {
                for (ui::Binder* b : {dseFields_.get(), candidateFields_.get(), appraisal_.get(), notes_.get()})
                    b->flush();
                // A number typed into a box not yet left is stored; the farm's DSE follows it, as leaving the box
                // would have made it.
                recalculate();
                dse_->postIfEditing();
                candidates_->postIfEditing();
                landTypes_->postIfEditing();
                c_.data.AppTable.postIfEditing();
                c_.data.NoteTable.postIfEditing();
            }))
            return;
        rates_->cancel();
    }
    QDialog::done(result);
}

void installFarmCalculator(mainwindow::MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("BitBtn5Click"), [&c](const mainwindow::Invocation&) {
        if (c.data.propertyTable.isEmpty())
            return;
        TFarmCalcDlg dlg(c, c.window);
        dlg.resize(1200, 680);
        mainwindow::centreOver(&dlg, mainwindow::mainArea(c));
        ui::prompts().exec(&dlg);
    });
}

} // namespace q::sales
