#include "documents/install.h"
#include "documents/reports/sms_cost_report.h"
#include "platform/report/preview.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace q;

namespace {

struct SmsCostReport : test::WindowFixture {
    SmsCostReport()
    {
        installMore = [](mainwindow::Tproperties& w) { documents::install(w); };
    }
    ~SmsCostReport() override
    {
        QList<QPointer<report::TSimplePreviewDlg>> open;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::TSimplePreviewDlg*>(widget))
                open.append(p);
        qDeleteAll(open);
    }

    void smsRep(int repId, int agentId, const QString& name, const Value& month, const Value& monthValue,
        const Value& all, const Value& allValue)
    {
        exec("INSERT INTO reps (REPID, AGENTID, REP, SMSMONTH, SMSMONTHVALUE, SMSTOTAL, SMSTOTALVALUE) VALUES (?, ?, "
             "?, ?, ?, ?, ?)",
            {repId, agentId, name, month, monthValue, all, allValue});
    }
    QList<report::TSimplePreviewDlg*> previews() const
    {
        QList<report::TSimplePreviewDlg*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::TSimplePreviewDlg*>(w); p && p->isVisible())
                out.append(p);
        return out;
    }
};

const QStringList heading = {QStringLiteral("SMS expenditure"), QStringLiteral("Printed 29/05/2026"),
    QStringLiteral("SMS this month"), QStringLiteral("SMS total"), QStringLiteral("Reprsentative"),
    QStringLiteral("Number"), QStringLiteral("Value"), QStringLiteral("Number"), QStringLiteral("Value")};

} // namespace

TEST_F(SmsCostReport, listsTheBranchsRepresentativesInAgencyIndexOrder)
{
    // Stored in this order; neither the key nor the name orders them.
    smsRep(7, 1, QStringLiteral("Zoe Adams"), 3, Money::fromDouble(0.75), 40, Money::fromDouble(10));
    smsRep(2, 2, QStringLiteral("Other Branch"), 1, Money::fromDouble(0.25), 1, Money::fromDouble(0.25));
    smsRep(5, 1, QStringLiteral("Al Brown"), Value(), Value(), 12, Money::fromDouble(3.6));
    const report::Document d = report::layout(documents::SMScostReport(*s.data, 1, QDate(2026, 5, 29)));
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.page(0).orientation, QPageLayout::Portrait);
    const QStringList rows {QStringLiteral("Zoe Adams"), QStringLiteral("3"), QStringLiteral("$ 0.75"),
        QStringLiteral("40"), QStringLiteral("$ 10.00"), QStringLiteral("Al Brown"), QStringLiteral("12"),
        QStringLiteral("$ 3.60")};
    EXPECT_EQ(d.texts(0), heading + rows);
    EXPECT_EQ(d.paperSource(), std::optional<int>(QPrinter::Auto));

    // A branch without representatives prints its title and column headers only.
    const report::Document empty = report::layout(documents::SMScostReport(*s.data, 5, QDate(2026, 5, 29)));
    ASSERT_EQ(empty.pageCount(), 1);
    EXPECT_EQ(empty.texts(0), heading);
}

TEST_F(SmsCostReport, theCommandOpensAPreviewBesideTheWindowThatFilesInTheKeyPropertysFolder)
{
    smsRep(1, 0, QStringLiteral("Anne Lee"), 2, Money::fromDouble(0.5), 9, Money::fromDouble(2.25));
    open();
    w->commands().run(QStringLiteral("SMSexpense1"));
    w->commands().run(QStringLiteral("SMSexpense1"));
    const auto shown = previews();
    ASSERT_EQ(shown.size(), 2); // the command returned, and a second preview opened beside the first
    report::TSimplePreviewDlg* p = shown.first();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Report Preview - page 1"));
    EXPECT_TRUE(p->document().texts(0).contains(QStringLiteral("Anne Lee")));
    EXPECT_TRUE(w->isEnabled());

    // Without a key property Save asks nothing; with one it files the PDF in that property's folder.
    prompts.inputs = {QStringLiteral("SMS May")};
    p->save();
    EXPECT_EQ(prompts.inputs.size(), 1);
    w->context().KeyPropertyID = 1234;
    p->save();
    EXPECT_TRUE(QFile::exists(root.path(QStringLiteral("Previous/1234/SMS May.pdf"))));

    // A data root without its "Previous" (a share that is not there) gets nothing, and Save says so.
    ASSERT_TRUE(QDir(root.path(QStringLiteral("Previous"))).removeRecursively());
    w->context().KeyPropertyID = 77;
    prompts.messages.clear();
    prompts.inputs = {QStringLiteral("SMS June")};
    p->action(QStringLiteral("TBsave"))->trigger();
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[1].text.contains(QStringLiteral("is missing")))
        << prompts.messages[1].text.toStdString();
    EXPECT_FALSE(QDir(root.path(QStringLiteral("Previous"))).exists());

    // Email opens a draft with the report attached, and logs nothing.
    p->email();
    ASSERT_EQ(prompts.started.size(), 1);
    const QStringList& mail = prompts.started[0];
    EXPECT_EQ(mail.first(), QStringLiteral("xdg-email"));
    const qsizetype attach = mail.indexOf(QStringLiteral("--attach"));
    ASSERT_GT(attach, 0);
    EXPECT_TRUE(QFile::exists(mail[attach + 1]));
    EXPECT_TRUE(mail.contains(QStringLiteral("SMS expenditure")));
    EXPECT_EQ(s.data->scalar("SELECT COUNT(*) FROM activity").toInt(), 0);
    QDir(p->privateFolder()).removeRecursively();
    for (report::TSimplePreviewDlg* preview : shown)
        preview->close();
}
