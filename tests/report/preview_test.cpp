#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/scripted_prompts.h"
#include "support/printers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;
using namespace q::report;

namespace {

// A report of n pages, one row on each.
Document pages(int n)
{
    QList<QList<Value>> records;
    for (int i = 1; i <= n; ++i)
        records.append({QStringLiteral("Page text %1").arg(i)});
    Report r(QStringLiteral("Pages"), portrait);
    r.rows(Rows::of({QStringLiteral("TEXT")}, records)).detail(Band {field(QStringLiteral("TEXT"))}.minHeight(250_mm));
    return layout(r);
}

int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(
        QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

struct PreviewTest : ::testing::Test {
    ui::ScriptedPrompts prompts;
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/Previous/1234");

    std::unique_ptr<TSimplePreviewDlg> open(int n, TSimplePreviewDlg::Settings s = {})
    {
        if (!s.saveFolder)
            s.saveFolder = [this] { return folder; };
        auto w = std::make_unique<TSimplePreviewDlg>(pages(n), std::move(s));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        return w;
    }
};

} // namespace

TEST_F(PreviewTest, captionsCountThePagesAndFollowTheButtons)
{
    auto one = open(1);
    EXPECT_EQ(one->windowTitle(), QStringLiteral("Report Preview - page 1"));
    one->action(QStringLiteral("TBNext"))->trigger();
    one->action(QStringLiteral("TBPrevious"))->trigger();
    EXPECT_EQ(one->windowTitle(), QStringLiteral("Report Preview - page 1"));
    EXPECT_EQ(one->currentPage(), 1);

    auto twelve = open(12);
    EXPECT_EQ(twelve->windowTitle(), QStringLiteral("Report Preview - page 1 of 12"));
    twelve->action(QStringLiteral("TBNext"))->trigger();
    EXPECT_EQ(twelve->windowTitle(), QStringLiteral("Report preview - page 2 of 12"));
    for (int i = 0; i < 20; ++i)
        twelve->nextPage();
    EXPECT_EQ(twelve->currentPage(), 12);
    twelve->action(QStringLiteral("TBPrevious"))->trigger();
    EXPECT_EQ(twelve->windowTitle(), QStringLiteral("Report preview - page 11 of 12"));
}

TEST_F(PreviewTest, zoomStepsByTenAndStopsAtTen)
{
    auto w = open(1);
    const struct {
        int from;
        bool in;
        int to;
    } steps[] = {{15, false, 5}, {10, false, 10}, {5, false, 5}, {100, true, 110}, {990, true, 1000}};
    for (const auto& s : steps) {
        w->setZoom(s.from);
        w->action(QString::fromLatin1(s.in ? "AdvToolBarButton4" : "AdvToolBarButton3"))->trigger();
        EXPECT_EQ(w->zoom(), s.to) << s.from;
    }
}

TEST_F(PreviewTest, variantsHideTheirButtons)
{
    auto plain = open(2);
    auto single = open(2, {TSimplePreviewDlg::Variant::SinglePage});
    auto noSave = open(2, {TSimplePreviewDlg::Variant::NoSave});
    const auto shown = [](const std::unique_ptr<TSimplePreviewDlg>& w, const char* name) {
        return w->action(QString::fromLatin1(name))->isVisible();
    };
    for (const char* name : {"AdvToolBarButton6", "TBsave", "AdvToolBarButton1", "TBPrevious", "TBNext",
             "AdvToolBarButton4", "AdvToolBarButton3"})
        EXPECT_TRUE(shown(plain, name)) << name;
    EXPECT_FALSE(shown(plain, "AdvToolBarButton5")); // no mail hook
    EXPECT_FALSE(shown(single, "TBNext"));
    EXPECT_FALSE(shown(single, "TBPrevious"));
    EXPECT_TRUE(shown(single, "TBsave"));
    EXPECT_FALSE(shown(noSave, "TBsave"));
    EXPECT_EQ(plain->action(QStringLiteral("AdvToolBarButton6"))->text(), QStringLiteral("Exit"));
}

TEST_F(PreviewTest, saveFilesEveryPageAsPdfUnderThePlainNameTyped)
{
    auto w = open(95);
    prompts.inputs = {QStringLiteral("March report")};
    w->action(QStringLiteral("TBsave"))->trigger();
    const QString saved = folder + QStringLiteral("/March report.pdf");
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(pdfPages(saved), 95);
    EXPECT_EQ(prompts.texts(), QStringList {QStringLiteral("Enter a file name for the document")});

    // Saved again under that name, it replaces the file.
    auto other = open(3);
    prompts.inputs = {QStringLiteral("March report")};
    other->save();
    EXPECT_EQ(pdfPages(saved), 3);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST_F(PreviewTest, saveRefusesANameThatIsAPathAndAsksNothingWithoutAKeyProperty)
{
    auto w = open(1);
    for (const char* name : {"../../outside", "/tmp/x", "sub\\name", "..", "a:b", " lead", ".hidden", ""}) {
        prompts.messages.clear();
        prompts.inputs = {QString::fromLatin1(name)};
        w->save();
        ASSERT_EQ(prompts.messages.size(), 2) << name;
        EXPECT_TRUE(prompts.messages[1].text.contains(QStringLiteral("cannot be a file name"))) << name;
    }
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {});

    auto none = open(1, {TSimplePreviewDlg::Variant::Plain, [] { return QString(); }});
    prompts.inputs = {QStringLiteral("never asked")};
    none->save();
    EXPECT_EQ(prompts.inputs.size(), 1);
    prompts.inputs = {std::nullopt}; // cancelled
    w->save();
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(PreviewTest, emailHandsOverAPdfOfItsOwnPages)
{
    QStringList mailed;
    const auto hook = [&](const QString& pdf) { mailed.append(pdf); };
    auto a = open(2, {TSimplePreviewDlg::Variant::Plain, {}, hook});
    auto b = open(4, {TSimplePreviewDlg::Variant::Plain, {}, hook});
    EXPECT_TRUE(a->action(QStringLiteral("AdvToolBarButton5"))->isVisible());
    a->action(QStringLiteral("AdvToolBarButton5"))->trigger();
    b->email();
    ASSERT_EQ(mailed.size(), 2);
    EXPECT_NE(QFileInfo(mailed[0]).absolutePath(), QFileInfo(mailed[1]).absolutePath());
    EXPECT_EQ(QFileInfo(mailed[0]).fileName(), QStringLiteral("Pages.pdf"));
    EXPECT_EQ(pdfPages(mailed[0]), 2);
    EXPECT_EQ(pdfPages(mailed[1]), 4);
    QDir(a->privateFolder()).removeRecursively();
    QDir(b->privateFolder()).removeRecursively();
}

TEST_F(PreviewTest, printRecordsThePaperSourceAndPrintsTheRange)
{
    const QString out = dir.path() + QStringLiteral("/printed.pdf");
    int shown = 0;
    prompts.dialogs[QStringLiteral("PrintDialog")] = [&](QDialog* d) {
        ++shown;
        QPrinter* printer = static_cast<QPrintDialog*>(d)->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 3);
        d->done(QDialog::Accepted);
    };
    setPaperBin(0);
    auto w = open(5);
    w->action(QStringLiteral("AdvToolBarButton1"))->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(PaperBin(), -1); // a file printer has no paper sources
    EXPECT_EQ(pdfPages(out), 2);

    // Cancelled: nothing printed, the paper source kept.
    prompts.dialogs[QStringLiteral("PrintDialog")] = [](QDialog* d) { d->reject(); };
    QFile::remove(out);
    setPaperBin(3);
    w->print();
    EXPECT_EQ(PaperBin(), 3);
    EXPECT_FALSE(QFile::exists(out));
}
