// The contract event map: the grid worked out from the contracts, and the window that shows it.
#include "sales/management/contract_events.h"
#include "sales_fixture.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QTableWidget>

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

TEST_F(ContractEvents, theWindowShowsTheGridAndPrintsItOnPages)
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

        QImage page(800, 600, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        int breaks = 0;
        const int pages
            = sales::TContractEventsDlg::paintGrid(painter, *grid, QRectF(0, 0, 800, 600), [&] { ++breaks; });
        EXPECT_GT(pages, 1);
        EXPECT_EQ(breaks, pages - 1);
    };
    sales::showContractEvents(w->context(), QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_TRUE(shown);
}

} // namespace q::test
