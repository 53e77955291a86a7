// The contract event map: the grid worked out from the contracts, and the window that shows it.
#include "platform/base/textfile.h"
#include "sales/management/contract_events.h"
#include "sales_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>

#include <numeric>

namespace q::test {

namespace {

struct ContractEvents : SalesFixture {
    ContractEvents()
    {
        house(1, "        12", "MAIN ROAD", "WEMBLEY", 10);
        exec("UPDATE property SET UNIT = '         3' WHERE ID = 1");
        house(2, "         5", "HAY STREET", "PERTH", 20);
        house(3, "        40", "LORD STREET", "BAYSWATER", 30);
        house(4, "        41", "LORD STREET", "BAYSWATER", 40);
    }
    void contract(
        qint64 id, const Value& deposit, const Value& finance, const Value& settlement, const Value& settled = false)
    {
        exec("INSERT INTO sett (ID, \"DEPOSIT DATE\", \"FINANCE DATE\", SETTLEMENT, SETTDONE) VALUES (?, ?, ?, ?, ?)",
            {id, deposit, finance, settlement, settled});
    }
    void condition(qint64 clauseId, qint64 id, const QString& text, const Value& completed, bool done)
    {
        exec("INSERT INTO clause (CLAUSEID, ID, CONDITION, COMPLETED, DONE) VALUES (?, ?, ?, ?, ?)",
            {clauseId, id, text, completed, done});
    }
    sales::ContractEventMap map(const QDate& from, const QDate& to, const QDate& today = QDate(2026, 5, 29))
    {
        return sales::contractEventMap(*s.data, from, to, today);
    }
};

QStringList headers(const sales::ContractEventMap& m)
{
    QStringList out;
    for (const sales::EventDay& d : m.days)
        out.append(QString::number(d.date.day()) + (d.header.isEmpty() ? QString() : QLatin1Char(' ') + d.header));
    return out;
}

} // namespace

TEST_F(ContractEvents, daysRunAcrossTheMonthEndAndEachMonthIsHeadedOnItsFirstColumn)
{
    const sales::ContractEventMap m = map(QDate(2026, 1, 28), QDate(2026, 2, 3));
    EXPECT_EQ(m.caption, "28/01/2026 - 03/02/2026");
    EXPECT_EQ(headers(m), QStringList({"28 Jan", "29", "30", "31", "1 Feb", "2", "3"}));
    EXPECT_TRUE(m.contracts.isEmpty());
}

TEST_F(ContractEvents, eventsOfThePeriodFallInTheirDaysAndShareACellOnTheSameDay)
{
    contract(2, "2026-05-04", "2026-05-10", "2026-05-04");
    condition(1, 2, "Building inspection", "2026-05-10", true); // met, still shown
    condition(2, 2, "Pest inspection", "2026-06-02", false); // after the period
    contract(1, "2026-04-30", Value(), "2026-05-20"); // deposit before the period
    condition(3, 1, "Strata report", Value(), false);
    contract(3, "2026-05-05", "2026-05-06", "2026-05-07", Value()); // an empty SETTDONE counts as settled
    contract(4, "2026-05-05", "2026-05-06", "2026-05-07", true);
    const sales::ContractEventMap m = map(QDate(2026, 5, 1), QDate(2026, 5, 31));

    ASSERT_EQ(m.days.size(), 31);
    ASSERT_EQ(m.contracts.size(), 2);
    const sales::EventContract& hay = m.contracts[0];
    const sales::EventContract& main = m.contracts[1];
    EXPECT_EQ(hay.address, "5 HAY STREET");
    EXPECT_EQ(main.address, "3/12 MAIN ROAD");

    ASSERT_EQ(hay.cells.size(), 2);
    EXPECT_EQ(hay.cells[3].text, "Deposit due\tSettlement");
    EXPECT_EQ(hay.cells[3].background, QColor(Qt::red));
    EXPECT_TRUE(hay.cells[3].whiteText);
    EXPECT_EQ(hay.cells[9].text, "Finance due\tBuilding inspection");
    EXPECT_EQ(hay.cells[9].background, sales::skyBlue);
    EXPECT_FALSE(hay.cells[9].whiteText);
    EXPECT_EQ(hay.lines, 3);

    ASSERT_EQ(main.cells.size(), 1);
    EXPECT_EQ(main.cells[19].text, "Settlement");
    EXPECT_EQ(main.lines, 1);

    QList<int> wide;
    for (int k = 0; k < m.days.size(); ++k)
        if (m.days[k].wide)
            wide.append(k);
    EXPECT_EQ(wide, QList<int>({3, 9, 19}));
}

TEST_F(ContractEvents, onlyTodaysOwnDateIsMarked)
{
    struct Case {
        QDate from, to;
        QList<int> marked;
    } cases[] = {
        {QDate(2026, 4, 1), QDate(2026, 5, 31), {58}}, // 29 May, not 29 April
        {QDate(2026, 5, 29), QDate(2026, 5, 29), {0}},
        {QDate(2026, 4, 1), QDate(2026, 4, 30), {}},
    };
    for (const Case& c : cases) {
        QList<int> marked;
        const sales::ContractEventMap m = map(c.from, c.to);
        for (int k = 0; k < m.days.size(); ++k)
            if (m.days[k].today)
                marked.append(k);
        EXPECT_EQ(marked, c.marked) << c.from.toString().toStdString();
    }
}

TEST_F(ContractEvents, anEmptyPeriodListsTheContractsWithoutDays)
{
    contract(1, "2026-05-04", Value(), Value());
    for (const auto& [from, to] :
        QList<std::pair<QDate, QDate>> {{QDate(2026, 5, 31), QDate(2026, 5, 1)}, {QDate(), QDate(2026, 5, 1)}}) {
        const sales::ContractEventMap m = map(from, to);
        EXPECT_TRUE(m.days.isEmpty());
        ASSERT_EQ(m.contracts.size(), 1);
        EXPECT_TRUE(m.contracts[0].cells.isEmpty());
    }
}

TEST_F(ContractEvents, theWindowShowsTheGridWithItsHeadersAndAddressesHeldInPlace)
{
    open();
    contract(2, "2026-05-04", Value(), "2026-05-04");
    for (int id = 10; id < 80; ++id) {
        house(id, "         1", "ZED STREET", "PERTH", id + 100);
        contract(id, Value(), "2026-05-28", Value());
    }
    bool shown = false;
    prompts.dialogs["TContractEventsDlg"] = [&](QDialog* dialog) {
        shown = true;
        auto* dlg = qobject_cast<sales::TContractEventsDlg*>(dialog);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), "Contract event map");
        EXPECT_TRUE(dlg->findChild<QAction*>("ToolButton1"));
        EXPECT_TRUE(dlg->findChild<QAction*>("ToolButton2"));
        QTableWidget* grid = dlg->grid();
        EXPECT_EQ(grid->objectName(), "AdvColumnGrid1");
        ASSERT_EQ(grid->rowCount(), 73);
        ASSERT_EQ(grid->columnCount(), 32);
        EXPECT_EQ(grid->item(0, 0)->text(), "01/05/2026 - 31/05/2026");
        EXPECT_EQ(grid->item(0, 1)->text(), "May");
        EXPECT_EQ(grid->item(1, 4)->text(), "4");
        EXPECT_EQ(grid->item(2, 0)->text(), "5 HAY STREET");
        EXPECT_EQ(grid->item(2, 4)->text(), "Deposit due\nSettlement");
        EXPECT_EQ(grid->item(2, 4)->background().color(), QColor(Qt::red));
        EXPECT_EQ(grid->item(2, 4)->foreground().color(), QColor(Qt::white));
        EXPECT_EQ(grid->item(3, 29)->background().color(), sales::moneyGreen); // today, 29 May
        EXPECT_EQ(grid->rowHeight(2), 36);
        EXPECT_EQ(grid->rowHeight(3), 18);
        EXPECT_EQ(grid->columnWidth(0), 180);
        EXPECT_EQ(grid->columnWidth(4), 100);
        EXPECT_EQ(grid->columnWidth(5), 31);

        // Scrolled to the far corner, the header rows still head the days in view and the addresses still
        // stand beside their rows.
        dlg->resize(600, 300);
        QApplication::processEvents();
        auto* rows = grid->findChild<QTableView*>("FrozenRows");
        auto* addresses = grid->findChild<QTableView*>("FrozenColumn");
        ASSERT_TRUE(rows && addresses && grid->findChild<QTableView*>("FrozenCorner"));
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        EXPECT_GT(grid->verticalScrollBar()->value(), 0);
        EXPECT_EQ(rows->horizontalScrollBar()->value(), grid->horizontalScrollBar()->value());
        EXPECT_EQ(rows->verticalScrollBar()->value(), 0);
        EXPECT_EQ(addresses->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
        EXPECT_EQ(addresses->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(rows->height(), grid->rowHeight(0) + grid->rowHeight(1));
        EXPECT_EQ(addresses->width(), 180);
        const QPoint lastRow(10, grid->viewport()->height() - 3);
        EXPECT_EQ(addresses->indexAt(lastRow).row(), 72);
        EXPECT_EQ(rows->indexAt(QPoint(grid->viewport()->width() - 3, 30)).column(), 31);
        // A row moved to comes into view below the header rows, not under them.
        grid->setCurrentCell(40, 3);
        grid->setCurrentCell(5, 3);
        EXPECT_GE(grid->visualItemRect(grid->item(5, 3)).top(), rows->height());
    };
    sales::showContractEvents(w->context(), QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_TRUE(shown);
}

namespace {

// Each column and each contract row prints once, on pages that hold them.
void expectWholeCover(const sales::GridPrintPlan& plan, const QList<int>& widths, const QList<int>& heights)
{
    QList<int> columns, rows;
    for (const sales::GridPage& p : plan.pages) {
        double width = widths[0], height = heights[0] + heights[1];
        for (int c = p.firstColumn; c < p.endColumn; ++c) {
            width += widths[c];
            if (p.firstRow == plan.pages[0].firstRow)
                columns.append(c);
        }
        for (int r = p.firstRow; r < p.endRow; ++r) {
            height += heights[r];
            if (p.firstColumn == 1)
                rows.append(r);
        }
        EXPECT_LE(width * plan.scale, plan.cells.width() + 0.01);
        EXPECT_LE(height * plan.scale, plan.cells.height() + 0.01);
    }
    QList<int> allColumns(widths.size() - 1), allRows(heights.size() - 2);
    std::iota(allColumns.begin(), allColumns.end(), 1);
    std::iota(allRows.begin(), allRows.end(), 2);
    EXPECT_EQ(columns, allColumns);
    EXPECT_EQ(rows, allRows);
}

} // namespace

TEST(ContractEventPrint, pagesKeepTheTextReadableAndHoldEachDayAndContractOnce)
{
    // A4 landscape at 10 mm margins and 300 dpi: 3272 by 2244 device units.
    const QRectF page(0, 0, 3272, 2244);
    const auto grid = [](int dayWidth, int contracts) {
        QList<int> widths {180}, heights {22, 22};
        for (int k = 0; k < 31; ++k)
            widths.append(dayWidth);
        for (int r = 0; r < contracts; ++r)
            heights.append(r % 3 ? 18 : 36);
        return std::pair(widths, heights);
    };
    struct Case {
        const char* what;
        int dayWidth, contracts;
        bool fit;
        double points;
        qsizetype across, down;
    } cases[] = {
        // 8 of 31 days fit beside the addresses at 8 pt, 10 at 7 pt; 26 rows fit under the headers at 8 pt, 30 at 7.
        {"a busy month at its own size", 100, 120, false, 8, 4, 5},
        {"a busy month fitted, no smaller than readable", 100, 120, true, 7, 4, 4},
        {"a quiet month fitted", 31, 40, true, 7.57, 1, 2},
        {"a quiet month at its own size", 31, 40, false, 8, 2, 2},
        {"no contracts", 100, 0, false, 8, 4, 1},
    };
    for (const Case& k : cases) {
        sales::GridPrintSettings settings;
        settings.fitToWidth = k.fit;
        const auto [widths, heights] = grid(k.dayWidth, k.contracts);
        const sales::GridPrintPlan plan = sales::planGridPrint(widths, heights, page, 300, settings);
        EXPECT_NEAR(plan.points, k.points, 0.01) << k.what;
        EXPECT_GE(plan.points, sales::smallestPrintPoints) << k.what;
        ASSERT_EQ(plan.pages.size(), k.across * k.down) << k.what;
        EXPECT_EQ(plan.pages.last().endColumn, 32) << k.what;
        if (k.contracts > 0)
            expectWholeCover(plan, widths, heights);
        else
            EXPECT_EQ(plan.pages[0], (sales::GridPage {1, plan.pages[0].endColumn, 2, 2})) << k.what;
    }

    // A period without days prints the addresses alone.
    const sales::GridPrintPlan none = sales::planGridPrint({180}, {22, 22, 18}, page, 300, {});
    EXPECT_EQ(none.pages, (QList<sales::GridPage> {{1, 1, 2, 3}}));
}

TEST_F(ContractEvents, settingsAreKeptForTheWorkstationAndShapeThePrintedPages)
{
    open();
    contract(2, "2026-05-04", Value(), "2026-05-04");
    const QString file = s.LocalDataDir + "/print settings.ini";
    sales::GridPrintSettings chosen;
    chosen.printTitle = false;
    chosen.title = "Events";
    chosen.printDateTime = false;
    chosen.pageNumbers = false;
    chosen.borders = false;
    chosen.fontPoints = 10;
    chosen.orientation = QPageLayout::Portrait;
    chosen.margins = 15;
    chosen.fitToWidth = false;

    int previews = 0;
    prompts.dialogs["SettingsDialog"] = [&](QDialog* d) {
        EXPECT_EQ(d->findChild<QSpinBox*>("FontSize")->value(), 8);
        d->findChild<QCheckBox*>("PrintTitle")->setChecked(false);
        d->findChild<QLineEdit*>("Title")->setText("Events");
        d->findChild<QCheckBox*>("PrintDateTime")->setChecked(false);
        d->findChild<QCheckBox*>("PageNumbers")->setChecked(false);
        d->findChild<QCheckBox*>("Borders")->setChecked(false);
        d->findChild<QSpinBox*>("FontSize")->setValue(10);
        auto* orientation = d->findChild<QComboBox*>("Orientation");
        orientation->setCurrentIndex(orientation->findText("Portrait"));
        d->findChild<QSpinBox*>("Margins")->setValue(15);
        EXPECT_TRUE(d->findChild<QRadioButton*>("FitToWidth")->isChecked());
        d->findChild<QRadioButton*>("AcrossPages")->setChecked(true);
        d->findChild<QPushButton*>("OKBtn")->click();
    };
    prompts.dialogs["PreviewDialog"] = [&](QDialog* d) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(d);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->windowTitle(), "Preview - Contract event map");
        EXPECT_EQ(preview->printer()->pageLayout().orientation(), QPageLayout::Portrait);
        EXPECT_EQ(preview->printer()->pageLayout().margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
        ++previews;
    };
    const auto run = [&](const std::function<void(sales::TContractEventsDlg&)>& work) {
        prompts.dialogs["TContractEventsDlg"] = [&](QDialog* d) { work(*qobject_cast<sales::TContractEventsDlg*>(d)); };
        sales::showContractEvents(w->context(), QDate(2026, 5, 1), QDate(2026, 5, 31));
    };
    run([&](sales::TContractEventsDlg& dlg) {
        EXPECT_EQ(dlg.printSettings(), sales::GridPrintSettings {});
        dlg.findChild<QAction*>("ToolButton2")->trigger();
        EXPECT_EQ(dlg.printSettings(), chosen);
        dlg.findChild<QAction*>("ToolButton1")->trigger();
    });
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(sales::GridPrintSettings::load(file), chosen);
    // The next window starts from them; Cancel keeps them.
    prompts.dialogs["SettingsDialog"] = [](QDialog* d) {
        EXPECT_EQ(d->findChild<QSpinBox*>("FontSize")->value(), 10);
        EXPECT_FALSE(d->findChild<QLineEdit*>("Title")->isEnabled());
        d->findChild<QSpinBox*>("FontSize")->setValue(12);
        d->findChild<QPushButton*>("CancelBtn")->click();
    };
    run([&](sales::TContractEventsDlg& dlg) {
        EXPECT_EQ(dlg.printSettings(), chosen);
        dlg.findChild<QAction*>("ToolButton2")->trigger();
        EXPECT_EQ(dlg.printSettings(), chosen);
    });
    EXPECT_EQ(sales::GridPrintSettings::load(file), chosen);

    // A file edited by hand: what is missing or out of range reads as the default.
    writeTextLines(file, {"[Contract event map]", "FontSize=3", "Margins=ten", "Orientation=portrait"});
    sales::GridPrintSettings expected;
    expected.orientation = QPageLayout::Portrait;
    EXPECT_EQ(sales::GridPrintSettings::load(file), expected);
}

TEST_F(ContractEvents, theGridPaintsOnAPageEachOfItsPlan)
{
    open();
    for (int id = 10; id < 80; ++id) {
        house(id, "         1", "ZED STREET", "PERTH", id + 100);
        contract(id, "2026-05-02", "2026-05-28", "2026-05-30");
    }
    prompts.dialogs["TContractEventsDlg"] = [&](QDialog* d) {
        QTableWidget* grid = qobject_cast<sales::TContractEventsDlg*>(d)->grid();
        QImage page(1123, 794, QImage::Format_RGB32); // A4 landscape at 96 dpi
        page.fill(Qt::white);
        QPainter painter(&page);
        int breaks = 0;
        const int pages = sales::TContractEventsDlg::paintGrid(painter, *grid, QRectF(38, 38, 1047, 718), {},
            QDateTime(QDate(2026, 5, 29), QTime(10, 30)), [&] { ++breaks; });
        // Fitted down to 7 pt: 41 of the 70 rows fit under the headers, and the days need two pages across.
        EXPECT_EQ(pages, 4);
        EXPECT_EQ(breaks, 3);
    };
    sales::showContractEvents(w->context(), QDate(2026, 5, 1), QDate(2026, 5, 31));
}

} // namespace q::test
