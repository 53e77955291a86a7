#include "chart_fixture.h"
#include "contacts_diary/unnamed_widgets.h"
#include "documents/charts/market_charts.h"
#include "platform/base/error.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace q;
using namespace q::documents;
using namespace q::test;

namespace {

struct MarketCharts : ChartFixture {
    void SetUp() override { open(); }
    mainwindow::MainContext& c() { return w->context(); }

    // The windows shown modally, each told as its charts read.
    QList<QList<QStringList>> shown;
    void watch(const QString& window)
    {
        prompts.dialogs[window] = [this](QDialog* d) {
            auto* chart = qobject_cast<ChartWindow*>(d);
            QList<QStringList> charts;
            for (int k = 0; chart && k < chart->chartCount(); ++k)
                charts.append(told(chart->chart(k)));
            shown.append(charts);
            d->accept();
        };
    }

    static int pdfPages(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        return static_cast<int>(
            QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }

    MarketShare share {3, 3, {{"Coast Agents", 2}, {"Own Realty", 1}}, {{"Bay Realty", 3}}};
};

TEST_F(MarketCharts, eachWindowDrawsItsFiguresOnItsAxes)
{
    const MarketTrends trends {{"Jan 26", "Feb 26", "Mar 26"}, {{0, 0}, {1, 500000}, {2, 100000}}, {{0, 1}, {2, 1}},
        {{0, 2}, {1, 1}, {2, 3}}, {{0, 2}, {2, 2}}, "for Floreat"};
    EXPECT_EQ(told(TChartMarketTrendsDlg(c(), trends).chart()),
        (QStringList {"title Market trends<br>for Floreat", "bottom Date: Jan 26|Feb 26|Mar 26",
            "left Average sale value 0-500000", "right Number 0-3", "bars Sale values: 0 500000 100000 #808080",
            "line Sales: 0=1 2=1 #ff0000 2px", "line Listings: 0=2 1=1 2=3 #008000 2px",
            "line New listngs: 0=2 2=2 #0000ff 2px"}));

    // The names in the legend, the shares on the slices, the biggest pulled out; colours by place.
    EXPECT_EQ(told(TChartBusinessSourcesdlg(c(), {{"Referral", 2}, {"Signboard", 1}, {"Web", 1}}).chart()),
        (QStringList {"title Business sources",
            "pie: Referral 2 #00ffff \"50.0 %\" out, Signboard 1 #0000ff \"25.0 %\", Web 1 #ff00ff \"25.0 %\","}));

    SaleCycle cycle {QList<qint64>(12, 0), QList<qint64>(12, 0), {}};
    cycle.sales[3] = 1;
    cycle.sales[5] = 2;
    cycle.listings[10] = 1;
    EXPECT_EQ(told(TChartSaleCycleDlg(c(), cycle).chart()),
        (QStringList {"title Sale Cycle",
            "bottom Period of time the property was owned prior to sale or listing for sale (years): "
            "1|2|3|4|5|6|7|8|9|10|11|12",
            "left Number of sales 0-2", "right Number of listings 0-1", "bars Sale: 0 0 0 1 0 2 0 0 0 0 0 0 #ff0000",
            "line Listings: 0=0 1=0 2=0 3=0 4=0 5=0 6=0 7=0 8=0 9=0 10=1 11=0 #008000 3px"}));

    TChartStreetPerformanceDlg streets(c(), {{"Hay Street", 1, 450000}, {"Smith Street", 2, 400000}});
    EXPECT_EQ(told(streets.chart()),
        (QStringList {"title Street Performance", "bottom: Hay Street|Smith Street", "left Average sale value 0-450000",
            "right Number 0-2", "bars Value: 450000 400000 #808080", "line Sales: 0=1 1=2 #ff0000 2px"}));
    EXPECT_EQ(streets.chart()->axes(Qt::Horizontal).first()->labelsAngle(), -90);

    TChartMarketShareDlg shares(c(), share, "Floreat");
    ASSERT_EQ(shares.chartCount(), 2);
    EXPECT_EQ(told(shares.chart(0)),
        (QStringList {"title Listings in Floreat", "pie: Coast Agents 2 #00ffff out, Own Realty 1 #0000ff,"}));
    EXPECT_EQ(told(shares.chart(1)), (QStringList {"title Sales in Floreat", "pie: Bay Realty 3 #00ffff out,"}));

    // Nothing to show is a chart without bars or slices.
    EXPECT_EQ(told(TChartStreetPerformanceDlg(c(), {}).chart()),
        (QStringList {"title Street Performance", "bottom:  ", "left Average sale value 0-1", "right Number 0-1",
            "bars Value: #808080", "line Sales: #ff0000 2px"}));
    EXPECT_EQ(told(TChartBusinessSourcesdlg(c(), {}).chart()), (QStringList {"title Business sources", "pie:"}));
    EXPECT_EQ(unnamedWidgets(&shares), QStringList {});
}

TEST_F(MarketCharts, theChartsOpenOverTheirFiguresAndMarketShareNeedsListings)
{
    property(1,
        {{"SUBURB", "FLOREAT"}, {"STREET", "SMITH STREET"}, {"LISTED", QDate(2026, 3, 1)}, {"SOLD", QDate(2026, 4, 1)},
            {"SALE", 450000}, {"REDUCTION", 460000}});
    add("agency", {{"ID", 1}, {"AGENTID", 0}});
    const ChartInput in {"Floreat", "", "Smith", QDate(2026, 3, 1), QDate(2026, 4, 30)};
    for (const char* name :
        {"ChartMarketTrendsDlg", "ChartStreetPerformanceDlg", "ChartMarketShareDlg", "ChartSaleCycleDlg"})
        watch(QString::fromLatin1(name));
    openMarketTrends(c(), in);
    openStreetPerformance(c(), in);
    openMarketShare(c(), in);
    openSaleCycle(c(), in);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0][0].first(), u"title Market trends<br>for Floreat");
    EXPECT_TRUE(shown[0][0].contains("bottom Date: Mar 26|Apr 26"));
    EXPECT_TRUE(shown[1][0].contains("line Sales: 0=1 #ff0000 2px"));
    EXPECT_EQ(shown[2][0].last(), u"pie: Own Realty 1 #00ffff out,");
    EXPECT_EQ(shown[3][0].first(), u"title Sale Cycle<br>for Floreat");
    EXPECT_TRUE(prompts.messages.isEmpty());

    shown.clear();
    openMarketShare(c(), {.ChartSuburbs = "Wembley", .ReportFrom = QDate(2026, 3, 1), .ReportTo = QDate(2026, 4, 30)});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList {"There were no listings in the period"});

    // Source of business reads its pick list, and cannot open without it.
    watch(QStringLiteral("ChartBusinessSourcesdlg"));
    EXPECT_THROW(openBusinessSources(c()), Error);
    EXPECT_TRUE(shown.isEmpty());
    add("name", {{"NAMEID", 1}, {"BUSINESS SOURCE", "Referral,Web"}});
    QDir().mkpath(root.path("text files"));
    QFile list(root.path("text files/Business Source.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Web\r\nReferral\r\n");
    list.close();
    openBusinessSources(c());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0][0].last(), u"pie: Web 1 #00ffff \"50.0 %\" out, Referral 1 #0000ff \"50.0 %\",");
}

TEST_F(MarketCharts, theFramePrintsEachChartOnItsOwnLandscapePageAndFilesOnlyPlainNames)
{
    TChartMarketShareDlg window(c(), share, "Floreat");
    window.show();
    const QString out = root.path("printed.pdf");
    prompts.dialogs[QStringLiteral("PrintDialog")] = [&](QDialog* d) {
        QPrinter* printer = static_cast<QPrintDialog*>(d)->printer();
        EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out);
        d->done(QDialog::Accepted);
    };
    window.findChild<QAction*>(QStringLiteral("Print1"))->trigger();
    EXPECT_EQ(pdfPages(out), 2);

    // A refused name files nothing and leaves the clipboard as it was.
    const QString charts = root.path("charts");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    prompts.inputs = {QStringLiteral("..\\elsewhere"), QStringLiteral("March share")};
    EXPECT_THROW(window.Export1Click(), Error);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before");
    window.Export1Click();
    EXPECT_EQ(QDir(charts).entryList(QDir::Files), QStringList {"March share.jpg"});
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(copied->hasImage());
    EXPECT_TRUE(copied->data(QStringLiteral("image/svg+xml")).contains("<svg"));
    // A window that files no picture asks no name.
    window.setCopyFilesPicture(false);
    window.Export1Click();
    EXPECT_TRUE(prompts.inputs.isEmpty());
    EXPECT_EQ(prompts.initials.size(), 2);

    // Save: the first chart, as the extension chosen.
    prompts.files = {QDir(charts).filePath("Share.png")};
    window.TBsaveClick();
    EXPECT_EQ(QImage(QDir(charts).filePath("Share.png")).size(), window.findChild<QWidget*>("Chart1")->size());
}

} // namespace
