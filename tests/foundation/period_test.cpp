// The period window's quick selections, by the day, and the window as a person opens it.
#include "foundation/period_dialog.h"
#include "platform/base/clock.h"
#include "platform/ui/scripted_prompts.h"
#include "support/printers.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace q;
using namespace q::foundation;

namespace {
QDate d(int y, int m, int day)
{
    return {y, m, day};
}

// Stands the program's clock still for one test.
struct ClockAt {
    FixedClock clock;
    explicit ClockAt(const QDateTime& at) : clock(at) { setClock(&clock); }
    ~ClockAt() { setClock(nullptr); }
};
} // namespace

TEST(PeriodSelection, QuickSelectionsOnAwkwardDays)
{
    const struct {
        QDate today;
        int tag;
        QDate begin, end;
    } cases[] = {
        {d(2026, 3, 31), 3, d(2026, 2, 1), d(2026, 2, 28)}, // Last month
        {d(2026, 3, 31), 2, d(2025, 12, 31), d(2026, 3, 31)}, // Last 3 months
        {d(2026, 3, 31), 0, d(2025, 6, 30), d(2026, 3, 31)}, // Last 9 months: June has 30 days
        {d(2026, 3, 31), 1, d(2025, 9, 30), d(2026, 3, 31)},
        {d(2026, 5, 31), 8, d(2026, 5, 31), d(2027, 2, 28)}, // Next 9 months
        {d(2026, 5, 31), 6, d(2026, 5, 31), d(2026, 8, 31)}, {d(2026, 5, 31), 7, d(2026, 5, 31), d(2026, 11, 30)},
        {d(2024, 2, 29), 15, d(2024, 2, 29), d(2025, 2, 28)}, // Next year
        {d(2024, 2, 29), 9, d(2020, 2, 29), d(2024, 2, 29)}, // Last 4 years
        {d(2024, 2, 29), 10, d(2021, 2, 28), d(2024, 2, 29)}, {d(2024, 2, 29), 11, d(2022, 2, 28), d(2024, 2, 29)},
        {d(2024, 2, 29), 16, d(2024, 2, 29), d(2026, 2, 28)}, {d(2024, 2, 29), 17, d(2024, 2, 29), d(2027, 2, 28)},
        {d(2024, 2, 10), 4, d(2024, 2, 1), d(2024, 2, 29)}, // This month, in a leap year
        {d(2026, 1, 15), 3, d(2025, 12, 1), d(2025, 12, 31)}, // Last month, over the year's turn
        {d(2026, 12, 3), 5, d(2027, 1, 1), d(2027, 1, 31)}, // Next month, over the year's turn
        {d(2026, 1, 1), 12, d(2025, 1, 1), d(2025, 12, 31)}, // Last year
        {d(2026, 12, 31), 12, d(2025, 1, 1), d(2025, 12, 31)},
        {d(2026, 8, 14), 13, d(2026, 1, 1), d(2026, 8, 14)}, // Year to date
        {d(2026, 8, 14), 14, d(2026, 8, 14), d(2026, 12, 31)}, // Remainder of year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(quickSelectionCaption(c.tag).toStdString() + " on " + c.today.toString(Qt::ISODate).toStdString());
        const Period p = quickSelection(c.tag, c.today);
        EXPECT_EQ(p.begin, c.begin);
        EXPECT_EQ(p.end, c.end);
    }
}

TEST(PeriodWindow, OpensOnTodayAndTomorrowWithCancelFocused)
{
    ClockAt clock(QDateTime(d(2026, 3, 31), QTime(16, 30)));
    ui::ScriptedPrompts prompts;
    Tperioddlg dlg;
    dlg.setPrompt("Select the period of time over which to print the sales report");
    prompts.dialogs["perioddlg"] = [](QDialog* w) {
        QApplication::setActiveWindow(w);
        auto* cancel = w->findChild<QPushButton*>("CancelBtn");
        auto* ok = w->findChild<QPushButton*>("OKBtn");
        EXPECT_TRUE(cancel->hasFocus());
        EXPECT_FALSE(ok->isDefault());
        EXPECT_FALSE(cancel->isDefault());
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    EXPECT_EQ(ui::prompts().exec(&dlg), QDialog::Accepted);
    EXPECT_TRUE(dlg.ok());
    EXPECT_EQ(dlg.startDate(), d(2026, 3, 31));
    EXPECT_EQ(dlg.endDate(), d(2026, 4, 1));
}

TEST(PeriodWindow, AQuickSelectionSetsBothDatesAndStaysMarked)
{
    ClockAt clock(QDateTime(d(2026, 5, 31), QTime(9, 0)));
    ui::ScriptedPrompts prompts;
    Tperioddlg dlg;
    prompts.dialogs["perioddlg"] = [](QDialog* w) {
        auto* next9 = w->findChild<QRadioButton*>("RadioButton9");
        auto* lastYear = w->findChild<QRadioButton*>("RadioButton13");
        ASSERT_EQ(next9->text(), "Next 9 months");
        QTest::mouseClick(lastYear, Qt::LeftButton);
        QTest::mouseClick(next9, Qt::LeftButton);
        EXPECT_TRUE(next9->isChecked());
        EXPECT_FALSE(lastYear->isChecked()); // one mark across both columns
        QTest::mouseClick(w->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
    };
    EXPECT_EQ(ui::prompts().exec(&dlg), QDialog::Rejected);
    EXPECT_FALSE(dlg.ok());
    EXPECT_EQ(dlg.startDate(), d(2026, 5, 31));
    EXPECT_EQ(dlg.endDate(), d(2027, 2, 28));
}
