#include "platform/base/error.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace q;
using namespace q::report;
using namespace std::chrono_literals;

namespace {

QString describe(const Item& it)
{
    return QStringLiteral("%1 %2 %3,%4 %5x%6 f%7 a%8 c%9 i%10 %11%12")
        .arg(static_cast<int>(it.kind))
        .arg(it.text)
        .arg(it.box.x(), 0, 'f', 6)
        .arg(it.box.y(), 0, 'f', 6)
        .arg(it.box.width(), 0, 'f', 6)
        .arg(it.box.height(), 0, 'f', 6)
        .arg(it.font)
        .arg(it.align.toInt())
        .arg(it.color)
        .arg(it.image)
        .arg(it.clipped ? QStringLiteral("clipped") : QString())
        .arg(it.numbered ? QStringLiteral("numbered") : QString());
}

QStringList describe(const Document& d)
{
    QStringList out;
    for (int p = 0; p < d.pageCount(); ++p) {
        out.append(QStringLiteral("page %1 %2x%3").arg(p + 1).arg(d.page(p).size.width()).arg(d.page(p).size.height()));
        for (const Item& it : d.page(p).items)
            out.append(describe(it));
    }
    return out;
}

QList<QList<Value>> records(int n)
{
    QList<QList<Value>> out;
    for (int i = 1; i <= n; ++i)
        out.append({QStringLiteral("Row %1").arg(i), Money::whole(i * 10), QStringLiteral("Group %1").arg(i / 17)});
    return out;
}

const QStringList fields {QStringLiteral("NAME"), QStringLiteral("PRICE"), QStringLiteral("GRP")};

Report ledger(int n)
{
    Report r(QStringLiteral("Ledger"), portrait,
        {column(QStringLiteral("Name"), 60_mm, QStringLiteral("NAME")),
            column(QStringLiteral("Price"), 30_mm, QStringLiteral("PRICE")).money().right().summed()});
    r.rows(Rows::of(fields, records(n)))
        .group(Group(QStringLiteral("GRP")).header(Band {field(QStringLiteral("GRP")).bold()}).totals())
        .alternateRows()
        .pageFooter(Band {
            Line {text(QStringLiteral("Carried forward")).width(60_mm),
                value([](const Row& row) { return row.total(QStringLiteral("Price")); }).money().right().width(30_mm)}
                .when([](const Row& row) { return !row.lastPage(); }),
            Line {pageNumber(QStringLiteral("Page %1 of %2")).right()}})
        .summary(Band {text(QStringLiteral("End of ledger"))});
    return r;
}

Report labels(int n)
{
    Report r(QStringLiteral("Labels"), portrait.margins(0_mm));
    r.rows(Rows::of(fields, records(n)))
        .detail(Band {Line {field(QStringLiteral("NAME"))}, Line {field(QStringLiteral("PRICE"))}})
        .labels(LabelSheet {.across = 3, .down = 7, .width = 63.5_mm, .height = 38.1_mm, .startAt = 5});
    return r;
}

Report empty(bool printed)
{
    Report r(QStringLiteral("Nothing"), landscape);
    r.rows(Rows::of(fields, {})).summary(Band {text(QStringLiteral("No rows"))}).printedWhenEmpty(printed);
    return r;
}

// One page a row, read from a function that takes a millisecond a row, as a slow statement would; it may throw
// at a row, and counts what was read.
struct Slow {
    int rows = 150;
    int failAt = 0;
    int read = 0;

    Report report()
    {
        Report r(QStringLiteral("Slow"), portrait);
        r.rows(Rows({QStringLiteral("NAME")},
                   [this](QList<Value>& values) {
                       if (read >= rows)
                           return false;
                       ++read;
                       std::this_thread::sleep_for(1ms);
                       if (read == failAt)
                           throw Error(QStringLiteral("The row %1 cannot be read.").arg(read));
                       values = {QStringLiteral("Row %1").arg(read)};
                       return true;
                   }))
            .detail(Band {field(QStringLiteral("NAME"))}.minHeight(250_mm))
            .pageFooter(Band {pageNumber(QStringLiteral("Page %1 of %2"))});
        return r;
    }
};

TSimplePreviewDlg* openPreview()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"SimplePreviewDlg" && w->isVisible())
            return static_cast<TSimplePreviewDlg*>(w);
    return nullptr;
}

// Another window of the program, with a button, while a preview lays out.
struct OtherWindow {
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Go"), &window);
    int clicks = 0;
    OtherWindow()
    {
        window.setObjectName(QStringLiteral("other"));
        button->setObjectName(QStringLiteral("go"));
        (new QVBoxLayout(&window))->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
    }
};

} // namespace

TEST(LayoutRun, stepsGiveTheSamePagesAsLayoutAndNumberThemAtTheEnd)
{
    const struct {
        const char* name;
        QList<Report> reports;
    } cases[] = {
        {"groups, totals and a page footer", {ledger(400)}},
        {"labels on a sheet", {labels(100)}},
        {"several reports, one empty and printed", {ledger(60), empty(true), labels(10)}},
        {"an empty report that prints nothing", {empty(false)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Document whole = layout(c.reports);
        LayoutRun run(c.reports);
        int steps = 0;
        bool numberedMidway = false;
        while (run.step(0ms)) {
            ++steps;
            const int done = run.finishedPages();
            ASSERT_LE(done, run.document().pageCount());
            // A finished page keeps its number's form until the count is known.
            if (done > 0 && !run.finished())
                for (const Item& it : run.document().page(0).items)
                    numberedMidway = numberedMidway || (it.numbered && it.text == u"Page %1 of %2");
        }
        EXPECT_TRUE(run.finished());
        EXPECT_FALSE(run.step(0ms));
        EXPECT_EQ(run.finishedPages(), whole.pageCount());
        const Document stepped = run.take();
        EXPECT_EQ(describe(stepped), describe(whole));
        EXPECT_EQ(stepped.title(), whole.title());
        if (c.reports.size() == 1 && c.reports.first().title() == u"Ledger") {
            EXPECT_GT(steps, 400);
            EXPECT_TRUE(numberedMidway);
            EXPECT_TRUE(stepped.texts(1).contains(QStringLiteral("Page 2 of %1").arg(stepped.pageCount())));
        }
    }
}

TEST(LayoutRun, aPageNotYetNumberedPaintsItsNumberAndAnEllipsisForTheCount)
{
    const auto pages = [](const Cell& footer) {
        Report r(QStringLiteral("Pages"), portrait);
        r.rows(Rows::of(fields, records(30)))
            .detail(Band {field(QStringLiteral("NAME"))}.minHeight(100_mm))
            .pageFooter(Band {Cell(footer).right()});
        return r;
    };
    LayoutRun run(pages(pageNumber(QStringLiteral("Page %1 of %2"))));
    while (run.finishedPages() < 2)
        ASSERT_TRUE(run.step(0ms));
    const Document told = layout(pages(text(QStringLiteral("Page 2 of \u2026"))));
    const auto painted = [](const Document& d) {
        QImage image(420, 594, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        d.paint(p, 1, 2);
        return image;
    };
    EXPECT_EQ(painted(run.document()), painted(told));
    EXPECT_NE(painted(run.take()), painted(told));
}

TEST(LayoutRun, anErrorStopsTheRunAndIsThrownAgain)
{
    Slow slow;
    slow.failAt = 5;
    LayoutRun run(slow.report());
    EXPECT_THROW(
        {
            while (run.step(0ms)) { }
        },
        Error);
    EXPECT_THROW(run.step(0ms), Error);
    EXPECT_FALSE(run.finished());
    EXPECT_EQ(slow.read, 5);
}

TEST(GrowingPreview, showsThePagesAsTheyComeAndHandsTheReportOnOnlyWhenWhole)
{
    OtherWindow other;
    Slow slow;
    LayoutRun run(slow.report());
    struct Seen {
        QString title;
        bool printable, saveable, mailable, busy;
        int pages;
    };
    QList<Seen> seen;
    bool paged = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        TSimplePreviewDlg* w = openPreview();
        if (!w)
            return;
        seen.append({w->windowTitle(), w->action(QStringLiteral("AdvToolBarButton1"))->isEnabled(),
            w->action(QStringLiteral("TBsave"))->isEnabled(),
            w->action(QStringLiteral("AdvToolBarButton5"))->isEnabled(), QApplication::overrideCursor() != nullptr,
            w->pageCount()});
        // The preview takes its input; the other window none, nor closes.
        if (!paged && w->pageCount() > 1) {
            QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("TBNextButton")), Qt::LeftButton);
            paged = true;
        }
        QTest::mouseClick(other.button, Qt::LeftButton);
        QTest::keyClick(other.button, Qt::Key_Space);
        other.window.close();
    });
    watch.start(0);
    TSimplePreviewDlg::Settings settings;
    settings.saveFolder = [] { return QString(); };
    settings.onEmail = [](const QString&) {};
    TSimplePreviewDlg* w = showPreview(run, std::move(settings), nullptr);
    watch.stop();

    ASSERT_NE(w, nullptr);
    EXPECT_EQ(slow.read, 150);
    ASSERT_GE(seen.size(), 2);
    EXPECT_LT(seen.first().pages, 150);
    EXPECT_LT(seen.first().pages, seen.last().pages);
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.title.endsWith(QStringLiteral(" \u2026"))) << s.title.toStdString();
        EXPECT_FALSE(s.printable || s.saveable || s.mailable);
        EXPECT_FALSE(s.busy);
    }
    EXPECT_EQ(seen.first().title, QStringLiteral("Report Preview - page 1 of %1 \u2026").arg(seen.first().pages));
    EXPECT_TRUE(paged);
    EXPECT_EQ(w->currentPage(), 2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Report preview - page 2 of 150"));
    EXPECT_FALSE(w->isLayingOut());
    EXPECT_TRUE(w->action(QStringLiteral("AdvToolBarButton1"))->isEnabled());
    EXPECT_TRUE(w->action(QStringLiteral("TBsave"))->isEnabled());
    EXPECT_TRUE(w->action(QStringLiteral("AdvToolBarButton5"))->isEnabled());
    EXPECT_EQ(w->document().pageCount(), 150);
    EXPECT_EQ(w->document().texts(149).last(), QStringLiteral("Page 150 of 150"));
    EXPECT_EQ(other.clicks, 0);
    EXPECT_TRUE(other.window.isVisible());

    // Once the report is whole, the other windows take their input again.
    QTest::mouseClick(other.button, Qt::LeftButton);
    EXPECT_EQ(other.clicks, 1);
    delete w;
}

TEST(GrowingPreview, closingItStopsTheLayout)
{
    Slow slow;
    LayoutRun run(slow.report());
    QTimer::singleShot(0, [] {
        if (TSimplePreviewDlg* w = openPreview())
            w->action(QStringLiteral("AdvToolBarButton6"))->trigger();
    });
    EXPECT_EQ(showPreview(run, {}, nullptr), nullptr);
    EXPECT_FALSE(run.finished());
    EXPECT_LT(slow.read, 150);
    const int read = slow.read;
    QApplication::processEvents();
    EXPECT_EQ(slow.read, read);
    EXPECT_EQ(openPreview(), nullptr);
}

TEST(GrowingPreview, anErrorMidwayClosesThePreviewAndReachesTheCallerAndAnEmptyReportOpensNothing)
{
    Slow slow;
    slow.failAt = 80;
    LayoutRun run(slow.report());
    bool opened = false;
    QTimer::singleShot(0, [&] { opened = openPreview() != nullptr; });
    EXPECT_THROW(showPreview(run, {}, nullptr), Error);
    EXPECT_TRUE(opened);
    EXPECT_EQ(openPreview(), nullptr);

    LayoutRun none(empty(false));
    EXPECT_EQ(showPreview(none, {}, nullptr), nullptr);
    EXPECT_TRUE(none.finished());
    EXPECT_EQ(openPreview(), nullptr);
}
