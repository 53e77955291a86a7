// The document window: its pages, Print with the filing once the print went through, Edit, and a folder of its
// own.
#include "docx_fixture.h"
#include "platform/base/error.h"
#include "platform/office/document_window.h"
#include "platform/office/layout_process.h"
#include "platform/ui/scripted_prompts.h"
#include "support/printers.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;
using namespace q::office;
using namespace q::test;

namespace {

// Where a page has ink: the first and last rows of a picture of it that hold dark pixels, and how many such
// pixels there are.
struct Ink {
    int first = -1, last = -1, pixels = 0;
};
Ink ink(const QString& pdf, int page)
{
    QPdfDocument doc;
    Ink ink;
    if (doc.load(pdf) != QPdfDocument::Error::None)
        return ink;
    const QImage img = doc.render(page, QSize(420, 594));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 160 && qAlpha(img.pixel(x, y)) > 128) {
                ++ink.pixels;
                if (ink.first < 0)
                    ink.first = y;
                ink.last = y;
            }
    return ink;
}

int pages(const QString& pdf)
{
    QPdfDocument doc;
    return doc.load(pdf) == QPdfDocument::Error::None ? doc.pageCount() : -1;
}

void deleteClosed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!LayoutProcess::available())
            GTEST_SKIP() << "LibreOffice is not installed here";
    }
    QTemporaryDir dir;
    ui::ScriptedPrompts prompts;

    // A letter of two pages, merged into a private folder as a letter command does it.
    QString letter()
    {
        Docx doc;
        doc.body = para(run("First page of the letter, in a long line of dark text to print."))
            + para(pageBreak() + run("Second page."));
        const QString file = DocumentWindow::privateDocumentPath("letter.docx");
        doc.write(file);
        return file;
    }

    void printTo(const QString& pdf)
    {
        prompts.dialogs["PrintDialog"] = [pdf](QDialog* d) {
            QPrinter* printer = qobject_cast<QPrintDialog*>(d)->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            d->done(QDialog::Accepted);
        };
    }
};

TEST_F(Window, ShowsThePagesAndFilesOnlyAPrintThatWentThrough)
{
    QPointer<DocumentWindow> w = new DocumentWindow(letter(), "Letter to Ann");
    EXPECT_EQ(w->objectName(), "TDocumentDlg");
    w->show();
    w->layOut();
    EXPECT_EQ(w->pageCount(), 2);
    EXPECT_EQ(w->windowTitle(), "Letter to Ann - 2 pages");
    QStringList filed;
    QString target = dir.filePath("printed.pdf");
    // The filing comes once the pages are out: the printed file is whole by then.
    w->printed = [&](const QString& document) {
        filed << document;
        EXPECT_EQ(pages(target), 2);
    };

    printTo(target);
    w->findChild<QAction*>("Print")->trigger();
    EXPECT_EQ(filed, QStringList({w->document()}));
    // The printed page carries what the laid-out page shows.
    const Ink shown = ink(QDir(w->folder()).filePath("pages-1.pdf"), 0);
    const Ink printed = ink(target, 0);
    EXPECT_GT(shown.pixels, 100);
    EXPECT_NEAR(printed.pixels, shown.pixels, shown.pixels / 4);
    EXPECT_NEAR(printed.first, shown.first, 2);
    EXPECT_NEAR(printed.last, shown.last, 2);

    // Cancelled, or a print that fails: nothing is filed, and the failure is shown.
    prompts.dialogs["PrintDialog"] = [](QDialog* d) { d->reject(); };
    w->findChild<QAction*>("Print")->trigger();
    printTo(dir.filePath("no such folder/printed.pdf"));
    w->findChild<QAction*>("Print")->trigger();
    EXPECT_EQ(filed.size(), 1);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith("Nothing was printed")) << prompts.texts()[0].toStdString();

    // A filing that fails after the print is shown.
    w->printed = [](const QString&) { throw Error("The letter cannot be filed."); };
    target = dir.filePath("again.pdf");
    printTo(target);
    w->findChild<QAction*>("Print")->trigger();
    EXPECT_EQ(prompts.texts().last(), "The letter cannot be filed.");
    EXPECT_EQ(pages(target), 2);
    w->close();
    deleteClosed();
}

TEST_F(Window, WhatTheWordProcessorSavesIsShown)
{
    QPointer<DocumentWindow> w = new DocumentWindow(letter(), "Letter");
    w->show();
    w->layOut();
    ASSERT_EQ(w->pageCount(), 2);
    w->edit();
    Docx shorter;
    shorter.body = para(run("One page now."));
    shorter.write(w->document());
    QElapsedTimer waited;
    waited.start();
    while (w->pageCount() != 1 && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(w->pageCount(), 1);
    EXPECT_EQ(w->windowTitle(), "Letter - 1 page");
    const QString folder = w->folder();
    w->close();
    deleteClosed();
    QDir(folder).removeRecursively();
}

TEST_F(Window, EachWindowHasItsFolderAndCloseRemovesItUnlessEdited)
{
    // A document outside a private folder is copied, and the caller's file stays.
    Docx doc;
    doc.body = para(run("A note."));
    const QString callers = dir.filePath("note.docx");
    doc.write(callers);

    QPointer<DocumentWindow> a = new DocumentWindow(letter(), "A");
    QPointer<DocumentWindow> b = new DocumentWindow(callers, "B");
    const QString folderA = a->folder(), folderB = b->folder();
    EXPECT_NE(folderA, folderB);
    EXPECT_NE(QFileInfo(b->document()).absolutePath(), dir.path());
    a->show();
    b->show();
    a->layOut();
    b->layOut();
    EXPECT_EQ(b->pageCount(), 1);

    a->findChild<QAction*>("Close")->trigger();
    deleteClosed();
    EXPECT_TRUE(a.isNull());
    EXPECT_FALSE(QFileInfo::exists(folderA));
    EXPECT_TRUE(b->isVisible()); // closing one window leaves the other

    b->findChild<QAction*>("Edit")->trigger();
    EXPECT_EQ(prompts.opened, QStringList({b->document()}));
    b->findChild<QAction*>("Close")->trigger();
    deleteClosed();
    EXPECT_TRUE(QFileInfo::exists(folderB)); // the word processor may have it open
    EXPECT_TRUE(QFileInfo::exists(callers));

    // A folder left behind goes once nothing in it has changed for days.
    for (const QFileInfo& f : QDir(folderB).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(f.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addDays(-4), QFileDevice::FileModificationTime);
    }
    const QString fresh = DocumentWindow::privateDocumentPath("next.docx");
    EXPECT_FALSE(QFileInfo::exists(folderB));
    EXPECT_TRUE(QFileInfo(fresh).dir().exists());
    QFileInfo(fresh).dir().removeRecursively();
}

} // namespace
