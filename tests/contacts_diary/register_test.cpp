// The activity register: its rules on the tables, and the register and chart windows over the main window.
#include "contacts_diary/register/activity_chart.h"
#include "contacts_diary/register/activity_register.h"
#include "contacts_diary/register/inspection_window.h"
#include "diary_fixture.h"
#include "letters_fixture.h"
#include "platform/base/error.h"
#include "platform/base/textfile.h"
#include "platform/ui/grid.h"
#include "support/main_fixture.h"
#include "unnamed_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace q::contacts_diary {
namespace {

TEST(RegisterRules, TheAddressIsWrittenThreeWays)
{
    struct Case {
        RegisterAddress a;
        const char *caption, *stored, *report;
    };
    const Case cases[] = {
        {{"         3", "        12", "KING STREET", "WEMBLEY"}, "3/12 King Street Wembley",
            "3/12 KING STREET, WEMBLEY", "3/12 KING STREET WEMBLEY"},
        {{"", "       7A", "rose ave", "Floreat"}, "7a Rose Ave Floreat", "7A rose ave, Floreat",
            "7A ROSE AVE FLOREAT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(captionAddress(c.a), c.caption);
        EXPECT_EQ(eventAddress(c.a), c.stored);
        EXPECT_EQ(reportAddress(c.a), c.report);
    }
}

TEST(RegisterRules, EachChartWeekIsSevenDays)
{
    const QDate from(2026, 3, 2);
    const QList<Week> weeks = chartWeeks(from, from.addDays(14)); // 14 / 7 + 1
    ASSERT_EQ(weeks.size(), 3);
    EXPECT_EQ(weeks[0].last, from.addDays(6));
    EXPECT_EQ(weeks[1].first, from.addDays(7));
    EXPECT_EQ(weeks[2].last, from.addDays(20));
    EXPECT_EQ(chartWeeks(from, from.addDays(3)).size(), 1); // 0.43 rounds to 0
    EXPECT_EQ(chartWeeks(from, from.addDays(10)).size(), 2); // 1.43
    EXPECT_EQ(chartWeeks(from, from.addDays(11)).size(), 3); // 1.57
}

struct Register : ::testing::Test {
    test::MainFixture f;
    db::Database& db = f.db();

    Register()
    {
        f.exec("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET, SUBURB) VALUES "
               "(5, 50, '         3', '        12', 'KING STREET', 'WEMBLEY'), (6, 60, NULL, '1', 'HAY ST', 'PERTH')");
    }
    void event(qint64 id, const QDate& date, const QString& type, int clients, const QString& comments = {})
    {
        f.exec(
            "INSERT INTO inspection (ID, DATE, TYPE, ATTENDEES, COMMENTS, REPNAME) VALUES (?, ?, ?, ?, ?, 'Ann Lee')",
            {id, date, type, clients, comments.isEmpty() ? Value() : Value(comments)});
    }
};

TEST_F(Register, TheChartSumsTheClientsOfEachKindByWeek)
{
    const QDate from(2026, 3, 2);
    event(5, from.addDays(6), "Home open", 4);
    event(5, from.addDays(7), "Home open", 3); // the first day of week 2
    event(5, from.addDays(8), "Home open", 2);
    event(5, from.addDays(20), "Auction", 30);
    event(5, from.addDays(21), "Auction", 99); // after the period
    event(6, from.addDays(1), "Home open", 50); // another property
    const QList<ActivitySeries> series
        = activitySeries(db, 5, {"Private inspection", "HOME OPEN", "Home open", "Auction"}, from, from.addDays(20));
    ASSERT_EQ(series.size(), 2); // no events of the other kinds: no series
    EXPECT_EQ(series[0].title, u"Home Open");
    EXPECT_EQ(series[0].clients, (QList<qint64> {4, 5, 0, 0}));
    EXPECT_EQ(series[1].clients, (QList<qint64> {0, 0, 30, 0}));
    EXPECT_NE(seriesColour(0), seriesColour(1));
    EXPECT_TRUE(seriesColour(40).isValid());
}

TEST_F(Register, MyReportWritesOneLinePerEventWithTheActivityColumnsLast)
{
    event(5, QDate(2026, 3, 9), "Auction", 12, "Bidders:\tthree\r\nSold on the day");
    f.exec("INSERT INTO inspection (ID, TYPE) VALUES (5, 'Home open')");
    const documents::DataFile file = activityReportData(db, {}, {5, 50});
    EXPECT_EQ(file.table.columns.last(), u"Activity comments");
    EXPECT_EQ(file.table.columns.mid(file.table.columns.size() - 5), activityColumns());
    ASSERT_EQ(file.table.records.size(), 2);
    const QStringList first = file.table.records[0].mid(file.table.columns.size() - 5);
    EXPECT_EQ(first, (QStringList {"09/03/2026", "Auction", "12", "Ann Lee", "Bidders: three Sold on the day"}));
    EXPECT_EQ(file.table.records[1].mid(file.table.columns.size() - 5), (QStringList {"", "Home open", "0", "", ""}));
}

TEST_F(Register, TheStandardReportListsTheEventsByDate)
{
    event(5, QDate(2026, 3, 9), "Auction", 12);
    event(5, QDate(2026, 2, 1), "Home open", 4);
    const report::Document pages
        = report::layout(InspectionReport(db, 5, "3/12 KING STREET WEMBLEY", QDate(2026, 5, 29)));
    ASSERT_EQ(pages.pageCount(), 1);
    const QStringList texts = pages.texts(0);
    EXPECT_TRUE(texts.contains("3/12 KING STREET WEMBLEY"));
    EXPECT_TRUE(texts.contains("Printed on  29/05/2026"));
    EXPECT_LT(texts.indexOf("01/02/2026"), texts.indexOf("09/03/2026"));
}

// --- the windows

struct RegisterWindow : test::DiaryWindowFixture {
    test::FakeDesk desk;
    std::unique_ptr<TinspectionDlg> dlg;

    void openRegister(qint64 id = 5)
    {
        exec("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET, SUBURB) VALUES "
             "(5, 50, '         3', '        12', 'KING STREET', 'WEMBLEY')");
        rep(1, 0, "Ann Lee");
        rep(2, 4, "Of another branch");
        writeTextLines(root.path("text files/Activity types.txt"), {"Home open", "Auction"});
        open();
        dlg = std::make_unique<TinspectionDlg>(w->context(), id);
    }
    qint64 events() { return s.data->scalar("SELECT COUNT(*) FROM inspection").toInteger(); }
};

TEST_F(RegisterWindow, AnEventIsStoredAtOnceAndEditedInTheGrid)
{
    openRegister();
    EXPECT_EQ(dlg->windowTitle(), u"Activity register for - 3/12 King Street Wembley");
    EXPECT_EQ(dlg->representatives(), QStringList {"Ann Lee"});
    EXPECT_EQ(dlg->kinds(), (QStringList {"Home open", "Auction"}));

    // Saving a register without events starts none.
    dlg->Save1Click();
    dlg->SaveExit1Click();
    EXPECT_EQ(events(), 0);

    dlg = std::make_unique<TinspectionDlg>(w->context(), 5);
    dlg->Cut1Click();
    EXPECT_EQ(events(), 1);
    EXPECT_EQ(s.data->scalar("SELECT ADDRESS || '|' || TYPE FROM inspection").toText(),
        u"3/12 KING STREET, WEMBLEY|Home open");
    EXPECT_TRUE(s.data->scalar("SELECT DATE FROM inspection").isNull());

    QAbstractItemModel* model = dlg->grid()->model();
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    model->setData(model->index(0, 0), QDate(2026, 6, 6));
    model->setData(model->index(0, 2), QStringLiteral("Ann Lee"));
    model->setData(model->index(0, 3), 7);
    model->setData(model->index(0, 4), QStringLiteral("Rain, but busy"));
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), u"06/06/2026");
    dlg->Save1Click();
    EXPECT_EQ(
        s.data->scalar("SELECT DATE || '|' || REPNAME || '|' || ATTENDEES || '|' || COMMENTS FROM inspection").toText(),
        u"2026-06-06|Ann Lee|7|Rain, but busy");

    // An edit left open when the window closes is kept.
    model->setData(model->index(0, 3), QVariant());
    dlg->reject();
    EXPECT_TRUE(s.data->scalar("SELECT ATTENDEES FROM inspection").isNull());

    dlg->Copy1Click();
    EXPECT_EQ(events(), 0);
    dlg->Copy1Click(); // nothing left to delete
}

TEST_F(RegisterWindow, APickOnlyCellWritesOnlyAChoiceMade)
{
    openRegister();
    exec("INSERT INTO inspection (ID, TYPE, REPNAME) VALUES (5, 'Open for inspection', 'Of another branch')");
    dlg = std::make_unique<TinspectionDlg>(w->context(), 5);
    const auto stored = [&] { return s.data->scalar("SELECT TYPE || '|' || REPNAME FROM inspection").toText(); };
    QAbstractItemModel* model = dlg->grid()->model();
    struct Case {
        int column;
        int choice;
        const char *before, *after;
    };
    const Case cases[] = {{1, 1, "Open for inspection|Of another branch", "Auction|Of another branch"},
        {2, 0, "Auction|Of another branch", "Auction|Ann Lee"}};
    for (const Case& c : cases) {
        const QModelIndex cell = model->index(0, c.column);
        QAbstractItemDelegate* delegate = dlg->grid()->itemDelegateForColumn(c.column);
        std::unique_ptr<QWidget> editor(delegate->createEditor(dlg->grid()->viewport(), {}, cell));
        auto* box = qobject_cast<QComboBox*>(editor.get());
        ASSERT_NE(box, nullptr);
        delegate->setEditorData(box, cell);
        // A value not in the list opens with nothing chosen, and leaving the cell so keeps it.
        EXPECT_EQ(box->currentIndex(), -1) << c.column;
        delegate->setModelData(box, model, cell);
        dlg->Save1Click();
        EXPECT_EQ(stored(), QString::fromLatin1(c.before));
        box->setCurrentIndex(c.choice);
        delegate->setModelData(box, model, cell);
        dlg->Save1Click();
        EXPECT_EQ(stored(), QString::fromLatin1(c.after));
    }
}

TEST_F(RegisterWindow, EveryWidgetAndActionIsNamed)
{
    openRegister();
    dlg->show();
    EXPECT_EQ(test::unnamedWidgets(dlg.get()), QStringList {});
}

TEST_F(RegisterWindow, MyReportIsMergedWithTheRegistersPublication)
{
    openRegister();
    QDir().mkpath(root.path("reports"));
    test::FakeDesk::write(root.path("reports/Activity register.pub.docx"), "template");
    exec("INSERT INTO inspection (ID, TYPE, ATTENDEES) VALUES (5, 'Auction', 3)");
    dlg->Myreport1Click();
    ASSERT_EQ(desk.merges.size(), 1);
    EXPECT_TRUE(desk.merges[0].request.templatePath.endsWith("Activity register.pub.docx"));
    EXPECT_EQ(desk.merges[0].data.records.size(), 1);
    EXPECT_EQ(desk.merges[0].data.value(0, "Activity type"), u"Auction");
    EXPECT_TRUE(QFile::exists(program.filePath("report.csv")));
    EXPECT_EQ(readTextLines(program.filePath("report.dat")).size(), 2);
}

TEST_F(RegisterWindow, AChartIsSavedOnlyUnderAPlainNameInTheChartsFolder)
{
    openRegister();
    exec("INSERT INTO inspection (ID, TYPE, DATE, ATTENDEES) VALUES (5, 'Home open', '2026-05-30', 6)");
    TChartActivitydlg chart(w->context(), 5, QDate(2026, 5, 25), QDate(2026, 6, 8));
    ASSERT_EQ(chart.series().size(), 1);
    EXPECT_EQ(chart.weekLabels(), (QStringList {"Week 1", "Week 2", "Week 3"}));

    const QString charts = root.path("charts");
    QDir(charts).removeRecursively();
    prompts.inputs = {std::nullopt, QStringLiteral(""), QStringLiteral("../outside"), QStringLiteral("May opens")};
    chart.Export1Click(); // Cancel
    chart.Export1Click(); // no name
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    EXPECT_TRUE(QDir(charts).entryList(QDir::Files).isEmpty());
    EXPECT_THROW(chart.Export1Click(), Error);
    EXPECT_FALSE(QFile::exists(root.path("outside.jpg")));
    chart.Export1Click();
    EXPECT_EQ(QDir(charts).entryList(QDir::Files), QStringList {"May opens.jpg"});

    prompts.files = {QDir(charts).filePath("Activity")};
    chart.TBsaveClick();
    QFile svg(QDir(charts).filePath("Activity.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
}

} // namespace
} // namespace q::contacts_diary
