#include "sales/expenses/advertising_analysis.h"

#include "contacts_diary/window_parts.h"
#include "mainwindow/data/main_data.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/prompts.h"
#include "sales/expenses/budget_boxes.h"
#include "sales/expenses/budgets.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace q::sales {

namespace {

const char* const AnnualField = "AD BUDGET ANUAL";
const char* const MonthField = "AD BUDGET MONTH";

const QColor red(255, 0, 0);
const QColor green(0, 128, 0);

// The axis labels, each told apart from the others: a category axis keeps only one of two equal labels, and two
// representatives may share a short name. The marks added are invisible.
QStringList distinctLabels(const QStringList& places)
{
    QStringList out;
    for (QString label : places) {
        while (out.contains(label))
            label += QChar(0x200B);
        out.append(label);
    }
    return out;
}

QList<qreal> values(const QList<SpendingBar>& bars, int places)
{
    QList<qreal> out(places, 0.0);
    for (const SpendingBar& b : bars)
        if (b.x >= 1 && b.x <= places)
            out[b.x - 1] = b.amount.toDouble();
    return out;
}

// An axis from 0 to the budget; past it, to a round number with room above the highest bar for its value mark,
// when the spending went further (or there is no budget).
QValueAxis* budgetAxis(q::Money budget, const QList<SpendingBar>& bars)
{
    const double top = std::max(0.0, budget.toDouble());
    double highest = 0;
    for (const SpendingBar& b : bars)
        highest = std::max(highest, std::ceil(b.amount.toDouble() * 1.15 - 1e-9)); // in whole dollars
    if (highest > top || top <= 0)
        return documents::wholeAxis(std::max<qint64>(1, static_cast<qint64>(highest)));
    auto* axis = new QValueAxis;
    axis->setRange(0, top);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTickCount(6);
    return axis;
}

} // namespace

TAdCostAnalysis::TAdCostAnalysis(mainwindow::MainContext& c, QWidget* parent)
    : ChartWindow(c, QStringLiteral("AdCostAnalysis"), QStringLiteral("Expenditure analysis"), parent), c_(c)
{
    db::Database& db = c_.data.db();
    setCopyFilesPicture(false);

    // The agency's budget is its own row, whatever rows the representatives' budgets added before it.
    ensureBudgetRow(db, AgencyBudget, c_.session.CurrentBranch);
    budget_ = std::make_unique<db::Table>(db, QStringLiteral("budget"), this);
    budget_->setObjectName(QStringLiteral("BudgetTable"));
    budget_->setIndex(QStringLiteral("REPINDEX"));
    budget_->setRange({AgencyBudget}, {AgencyBudget});
    budget_->open();
    settings_ = std::make_unique<db::Table>(db, QStringLiteral("agentid"), this);
    settings_->setObjectName(QStringLiteral("AgentidTable"));
    settings_->open();
    settings_->findKey({0});

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = contacts_diary::menuOf(menu, "File1", "&File");
    contacts_diary::menuItem(file, this, "Exit2", "Exit", "application-exit", [this] { accept(); });
    QMenu* edit = contacts_diary::menuOf(menu, "Edit1", "&Edit");
    contacts_diary::menuItem(
        edit, this, "Budgetallocations1", "&Budget allocations", "document-edit", &TAdCostAnalysis::budgetAllocations);
    QMenu* view = contacts_diary::menuOf(menu, "View1", "&View");
    const QList<BudgetMonth> months = budgetMonths(q::today());
    views_.resize(12);
    for (const BudgetMonth& m : months) {
        const int tag = m.month - 1;
        const QByteArray name = QLocale(QLocale::English).monthName(m.month).toLatin1() + "1";
        QAction* a = contacts_diary::menuItem(view, this, name.constData(), "", "", [this, tag] { viewMonth(tag); });
        a->setText(m.caption);
        a->setData(tag);
        views_[tag] = a;
    }
    QMenu* print = contacts_diary::menuOf(menu, "Print2", "&Print");
    contacts_diary::menuItem(print, this, "Graph1", "Graph", "document-print", [this] { Print1Click(); });

    // The budget panel: the agency's twelve months, July first.
    months_ = std::make_unique<ui::Binder>(*budget_);
    months_->onUserChange = [this](const QString&) { monthEdited(); };
    panel_ = new QGroupBox(QStringLiteral(" Enter budget amounts for each month"), this);
    panel_->setObjectName(QStringLiteral("BudgetPanel"));
    auto* grid = new QGridLayout(panel_);
    grid->setHorizontalSpacing(10);
    addMonthBoxes(grid, *months_, months, 110, MonthsLaid::InRows);
    panelStatus_ = new QLabel;
    panelStatus_->setObjectName(QStringLiteral("PanelStatus"));
    QPushButton* save = contacts_diary::namedButton("BitBtn1", "Save", "document-save");
    connect(save, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { saveBudget(); }); });
    grid->addWidget(panelStatus_, 4, 0, 1, 4);
    grid->addWidget(save, 4, 5, Qt::AlignRight);
    panel_->hide();

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setContentsMargins(4, 2, 4, 2);

    auto* box = static_cast<QVBoxLayout*>(layout());
    box->setMenuBar(menu);
    title_ = QStringLiteral("Expenditure ") + QLocale(QLocale::English).monthName(q::today().month());
    addChart(documents::newChart(title_));
    box->addWidget(panel_);
    box->addWidget(status_);
    resize(1000, 700);

    const Value monthBudgetSet = setting(MonthField);
    if (monthBudgetSet.isNull() || monthBudgetSet.toMoney().isZero()) {
        panel_->show(); // nothing to weigh the spending against until a budget is entered
        return;
    }
    status_->setText(annualText());
    setSetting(MonthField, monthBudget(*budget_, q::today().month()));
    analyse(q::today().month());
}

TAdCostAnalysis::~TAdCostAnalysis()
{
    months_.reset();
}

Value TAdCostAnalysis::setting(const char* field) const
{
    if (settings_->isEmpty() || settings_->value(QStringLiteral("AGENTID")).toInteger() != 0)
        return {};
    return settings_->value(QString::fromLatin1(field));
}

void TAdCostAnalysis::setSetting(const char* field, const Value& value)
{
    settings_->refresh();
    if (settings_->findKey({0})) {
        settings_->edit();
    } else {
        settings_->insert();
        settings_->setValue(QStringLiteral("AGENTID"), 0);
    }
    settings_->setValue(QString::fromLatin1(field), value);
    settings_->post();
}

QString TAdCostAnalysis::annualText() const
{
    const Value annual = setting(AnnualField);
    return QStringLiteral("Annual budget :") + (annual.isNull() ? q::Money() : annual.toMoney()).format();
}

void TAdCostAnalysis::monthEdited()
{
    if (budget_->isEditing())
        budget_->post();
    setSetting(AnnualField, annualBudget(*budget_));
    panelStatus_->setText(annualText());
}

void TAdCostAnalysis::budgetAllocations()
{
    budget_->first();
    months_->reload();
    panel_->show();
}

void TAdCostAnalysis::viewMonth(int tag)
{
    const int month = tag + 1;
    const Value amount = monthBudget(*budget_, month);
    if (amount.isNull())
        panel_->show();
    setSetting(MonthField, amount.isNull() ? Value(q::Money()) : amount);
    title_ = QStringLiteral("Expenditure ") + analysisMonthName(month);
    analyse(month);
}

void TAdCostAnalysis::saveBudget()
{
    months_->flush();
    if (budget_->isEditing())
        budget_->post();
    setSetting(AnnualField, annualBudget(*budget_));
    panel_->hide();
    status_->setText(annualText());
    setSetting(MonthField, monthBudget(*budget_, q::today().month()));
    // Titled for the month it now shows, whichever month was viewed before.
    title_ = QStringLiteral("Expenditure ") + QLocale(QLocale::English).monthName(q::today().month());
    analyse(q::today().month());
}

void TAdCostAnalysis::analyse(int month)
{
    figures_ = adCostAnalysis(c_.data.db(), c_.session.CurrentBranch, month, q::today());
    month_ = month;
    draw();
}

void TAdCostAnalysis::draw()
{
    QChart* chart = this->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis); // handed back to us
        delete axis;
    }
    chart->setTitle(title_);

    const QStringList labels = distinctLabels(figures_.places);
    QBarCategoryAxis* bottom = documents::categoryAxis(labels);
    documents::addAxis(chart, bottom, Qt::AlignBottom, {});
    const Value monthly = setting(MonthField), annual = setting(AnnualField);
    QValueAxis* left = budgetAxis(monthly.isNull() ? q::Money() : monthly.toMoney(), figures_.monthly);
    documents::addAxis(chart, left, Qt::AlignLeft, QStringLiteral("Monthly"));
    QValueAxis* right = budgetAxis(annual.isNull() ? q::Money() : annual.toMoney(), figures_.annual);
    right->setGridLineVisible(false); // the left axis's lines are the chart's
    documents::addAxis(chart, right, Qt::AlignRight, QStringLiteral("Annual"));

    // Each series on its own axis, side by side in each place: each also holds the other's set as zeros, so that
    // both lay their bars out as a pair; those sets have no marks and stay out of the legend.
    const qsizetype places = labels.size();
    const QList<qreal> none(places, 0.0);
    const auto pair = [&](QBarSet* shown, bool shownFirst, QValueAxis* side) {
        QBarSeries* series = documents::pairedBars(
            chart, shown, documents::barSet(QString(), shown->color(), none), shownFirst, bottom, side);
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        series->setLabelsFormat(QStringLiteral("@value"));
        series->setLabelsPrecision(15); // every digit of an amount
    };
    pair(documents::barSet(QStringLiteral("Monthly"), red, values(figures_.monthly, static_cast<int>(places))), true,
        left);
    pair(documents::barSet(QStringLiteral("Annual"), green, values(figures_.annual, static_cast<int>(places))), false,
        right);
}

void openAdvertisingAnalysis(mainwindow::MainContext& c)
{
    std::unique_ptr<TAdCostAnalysis> window;
    {
        ui::BusyCursor busy;
        window = std::make_unique<TAdCostAnalysis>(c, c.window);
    }
    documents::showChart(c, *window);
}

} // namespace q::sales
