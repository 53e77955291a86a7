#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/scripted_prompts.h"
#include "support/printers.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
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

// The texts of a PDF's pages, through pdftotext; empty when it is not installed.
QStringList pdfPageTexts(const QString& path)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.trimmed();
    return pages;
}

struct PreviewTest : ::testing::Test {
    ui::ScriptedPrompts prompts;
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/Previous/1234");
    bool keyChosen = true;

    std::unique_ptr<TSimplePreviewDlg> open(int n, TSimplePreviewDlg::Settings s = {})
    {
        if (!s.saveFolder)
            s.saveFolder = [this] {
                QDir().mkpath(folder);
                return folder;
            };
        if (!s.canSave)
            s.canSave = [this] { return keyChosen; };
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

TEST_F(PreviewTest, saveRefusesANameThatIsAPathOrTooLongAndAsksNothingWithoutAKeyProperty)
{
    auto w = open(1);
    const struct {
        QString name;
        const char* says;
    } refused[] = {{QStringLiteral("../../outside"), "cannot be a file name"},
        {QStringLiteral("/tmp/x"), "cannot be a file name"}, {QStringLiteral("sub\\name"), "cannot be a file name"},
        {QStringLiteral(".."), "cannot be a file name"}, {QStringLiteral("a:b"), "cannot be a file name"},
        {QStringLiteral(" lead"), "cannot be a file name"}, {QStringLiteral(".hidden"), "cannot be a file name"},
        {QString(), "cannot be a file name"},
        {QString(TSimplePreviewDlg::maxFileName + 1, u'x'), "too long for a file name: it has 121 characters"}};
    for (const auto& r : refused) {
        prompts.messages.clear();
        prompts.inputs = {r.name};
        w->save();
        ASSERT_EQ(prompts.messages.size(), 2) << r.name.toStdString();
        EXPECT_TRUE(prompts.messages[1].text.contains(QString::fromLatin1(r.says)))
            << prompts.messages[1].text.toStdString();
    }
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {});

    // The longest name that may be typed is saved.
    prompts.inputs = {QString(TSimplePreviewDlg::maxFileName, u'x')};
    w->save();
    EXPECT_TRUE(QFile::exists(folder + u'/' + QString(TSimplePreviewDlg::maxFileName, u'x') + QStringLiteral(".pdf")));
    QDir(folder).removeRecursively();

    keyChosen = false;
    prompts.inputs = {QStringLiteral("never asked")};
    w->save();
    EXPECT_EQ(prompts.inputs.size(), 1);
    keyChosen = true;
    prompts.inputs = {std::nullopt}; // cancelled
    w->save();
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(PreviewTest, emailHandsOverAPdfOfItsOwnPagesInAFolderThatOutlivesTheWindowForSomeDays)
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

    // The draft may read its attachment only when the mail is sent: the folder stays when the window closes, and
    // goes once nothing in it has changed for three days, when a later preview makes its own.
    const QString kept = a->privateFolder();
    a.reset();
    ASSERT_TRUE(QFile::exists(mailed[0]));
    const QString base = QFileInfo(kept).absolutePath();
    const auto aged = [](const QString& folder, int days) {
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            QFile file(f.absoluteFilePath());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime);
        }
    };
    aged(kept, 4);
    const QString recent = b->privateFolder();
    aged(recent, 2);
    const QString foreign = base + QStringLiteral("/not-ours");
    ASSERT_TRUE(QDir().mkpath(foreign));
    aged(foreign, 10);
    auto c = open(1, {TSimplePreviewDlg::Variant::Plain, {}, hook});
    c->email();
    EXPECT_FALSE(QDir(kept).exists());
    EXPECT_TRUE(QFile::exists(mailed[1]));
    EXPECT_TRUE(QDir(foreign).exists());
    EXPECT_FALSE(QFileInfo(c->privateFolder()).permissions() & QFileDevice::ReadOther);
    QDir(foreign).removeRecursively();
    QDir(b->privateFolder()).removeRecursively();
    QDir(c->privateFolder()).removeRecursively();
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

    // A file printer makes no copies itself: each copy of the range is printed, collated or not.
    const struct {
        bool collate;
        QStringList pages;
    } copies[] = {{true, {"Page text 2", "Page text 3", "Page text 2", "Page text 3"}},
        {false, {"Page text 2", "Page text 2", "Page text 3", "Page text 3"}}};
    for (const auto& c : copies) {
        prompts.dialogs[QStringLiteral("PrintDialog")] = [&](QDialog* d) {
            QPrinter* printer = static_cast<QPrintDialog*>(d)->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(out);
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(2, 3);
            printer->setCopyCount(2);
            printer->setCollateCopies(c.collate);
            d->done(QDialog::Accepted);
        };
        w->print();
        EXPECT_EQ(pdfPages(out), 4);
        const QStringList texts = pdfPageTexts(out);
        if (!texts.isEmpty()) {
            EXPECT_EQ(texts, c.pages) << c.collate;
        }
    }

    // Cancelled: nothing printed, the paper source kept.
    prompts.dialogs[QStringLiteral("PrintDialog")] = [](QDialog* d) { d->reject(); };
    QFile::remove(out);
    setPaperBin(3);
    w->print();
    EXPECT_EQ(PaperBin(), 3);
    EXPECT_FALSE(QFile::exists(out));
}

namespace {

// A printer whose engine answers as CUPS's does: its job options are a list of names and values in turn, where
// the print dialog's Properties put the tray as "InputSlot".
class CupsLikeEngine : public QPrintEngine, public QPaintEngine {
public:
    explicit CupsLikeEngine(QStringList options) : options_(std::move(options)) { }
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override
    {
        if (key == PrintEnginePropertyKey(0xfe00))
            options_ = value.toStringList();
        else if (key == PPK_PaperSource)
            paperSource_ = value.toInt();
    }
    QVariant property(PrintEnginePropertyKey key) const override
    {
        if (key == PrintEnginePropertyKey(0xfe00))
            return options_;
        if (key == PPK_PaperSource)
            return paperSource_;
        return {};
    }
    bool newPage() override { return true; }
    bool abort() override { return true; }
    int metric(QPaintDevice::PaintDeviceMetric) const override { return 1; }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    Type type() const override { return User; }

    QStringList options_;
    int paperSource_ = QPrinter::Auto;
};

class CupsLikePrinter : public QPrinter {
public:
    explicit CupsLikePrinter(const QStringList& options) : engine_(options) { setEngines(&engine_, &engine_); }
    QStringList options() const { return engine_.options_; }
    CupsLikeEngine engine_;
};

} // namespace

TEST(PaperBin, carriesTheTrayThatTheDialogPutIntoTheCupsOptions)
{
    const QStringList usual {
        QStringLiteral("number-up"), QStringLiteral("1"), QStringLiteral("job-sheets"), QStringLiteral("none,none")};
    const auto with = [&](const QString& slot) { return usual + QStringList {QStringLiteral("InputSlot"), slot}; };
    const struct {
        QStringList chosen; // what the dialog left in the options
        int bin; // PaperBin then
        QStringList applied; // another printer's options once PaperBin is applied to it
    } cases[] = {
        {with(QStringLiteral("Lower")), QPrinter::Lower, with(QStringLiteral("Lower"))},
        {with(QStringLiteral("Tray3")), QPrinter::CustomSource, with(QStringLiteral("Tray3"))}, // no number of its own
        {usual, QPrinter::Auto, usual}, // the printer's own default: no tray asked for
    };
    for (const auto& c : cases) {
        CupsLikePrinter chosen(c.chosen);
        recordPaperBin(chosen);
        EXPECT_EQ(PaperBin(), c.bin) << c.chosen.join(u' ').toStdString();
        CupsLikePrinter later(with(QStringLiteral("Upper")));
        applyPaperSource(later, PaperBin());
        EXPECT_EQ(later.options(), c.applied) << c.chosen.join(u' ').toStdString();
    }

    // A number set by a program is its standard tray; a report's own Auto leaves the tray to the printer.
    setPaperBin(QPrinter::Middle);
    CupsLikePrinter middle(usual);
    applyPaperSource(middle, PaperBin());
    EXPECT_EQ(middle.options(), with(QStringLiteral("Middle")));
    applyPaperSource(middle, QPrinter::Auto);
    EXPECT_EQ(middle.options(), usual);
    setPaperBin(0);
}

TEST_F(PreviewTest, everyWidgetAndActionIsNamed)
{
    auto w = open(3, {TSimplePreviewDlg::Variant::Plain, {}, [](const QString&) {}});
    w->show();
    for (const QWidget* child : w->findChildren<QWidget*>())
        EXPECT_FALSE(child->objectName().isEmpty())
            << child->metaObject()->className() << " in " << child->parentWidget()->objectName().toStdString();
    for (const QAction* a : w->findChildren<QAction*>())
        EXPECT_FALSE(a->objectName().isEmpty()) << a->text().toStdString();
    EXPECT_NE(w->findChild<QWidget*>(QStringLiteral("QRPreview1.page")), nullptr);
}
