// LibreOffice itself: merged documents open in it, templates saved by it (and .doc ones) merge, and the process
// that stays alive says clearly when it is not there.
#include "docx_fixture.h"
#include "platform/base/error.h"
#include "platform/office/layout_process.h"
#include "platform/office/merge.h"
#include "support/printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>

using namespace q;
using namespace q::office;
using namespace q::test;

namespace {

const QString lq = QStringLiteral("\u00AB"), rq = QStringLiteral("\u00BB");

int pages(const QString& pdf)
{
    QPdfDocument doc;
    return doc.load(pdf) == QPdfDocument::Error::None ? doc.pageCount() : -1;
}

class Layout : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!LayoutProcess::available())
            GTEST_SKIP() << "LibreOffice is not installed here";
    }
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    Docx letter() const
    {
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        photo.save(path("photo.jpg"));
        Docx doc;
        doc.header = para(run("Our ref ") + field({" MERGEFIELD ", "Ref "}));
        doc.footer = para(run("Footer of the agency"));
        doc.body = para(run("Dear " + lq + "Na") + run("me" + rq + ",")) + para(field({" MERGEFIELD \"Ad text\" "}))
            + cellTable(para(field({" MERGEFIELD Price \\# \"$#,##0\" "})))
            + para(textBox(para(run("Boxed " + lq + "Name" + rq)))) + para(run(lq + "picture:Image 1" + rq));
        return doc;
    }
    MergeTable clients() const
    {
        return data({"Name", "Ref", "Ad text", "Price", "Image 1"},
            {{"Ann Lee", "R-101", "Sunny home\r\nnear the beach", "450000", path("photo.jpg")},
                {"Bob <&> Ray", "R-102", "", "99", ""}});
    }
    QString merge(const QString& templatePath, MergeKind kind = MergeKind::Letters)
    {
        MergeRequest r;
        r.templatePath = templatePath;
        r.outputPath = path("merged.docx");
        r.kind = kind;
        mergeDocument(r, clients());
        return r.outputPath;
    }
};

TEST_F(Layout, AMergedLetterOpensInLibreOfficeWithEveryValue)
{
    letter().write(path("letter.docx"));
    const QString out = merge(path("letter.docx"));
    LayoutProcess::instance().convert(out, path("merged.pdf"), "pdf");
    EXPECT_EQ(pages(path("merged.pdf")), 2);
    const QString text = pdfText(path("merged.pdf"));
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed here";
    for (const char* expected : {"Dear Ann Lee,", "Sunny home", "near the beach", "$450,000", "Boxed Ann Lee",
             "Our ref R-101", "Our ref R-102", "Dear Bob <&> Ray,", "Footer of the agency"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(Layout, ManyLettersAreAPageEachWithTheirOwnHeaders)
{
    Docx doc;
    doc.header = para(run("Ref ") + field({" MERGEFIELD Ref "}));
    doc.body = para(run("Dear ") + field({" MERGEFIELD Name "})) + cellTable(para(run("Kind regards")));
    QList<QStringList> records;
    for (int i = 1; i <= 40; ++i)
        records.append({QStringLiteral("Client %1").arg(i), QStringLiteral("R-%1").arg(i)});
    doc.write(path("letter.docx"));
    MergeRequest r;
    r.templatePath = path("letter.docx");
    r.outputPath = path("merged.docx");
    EXPECT_EQ(mergeDocument(r, data({"Name", "Ref"}, records)).copies, 40);
    LayoutProcess::instance().convert(r.outputPath, path("merged.pdf"), "pdf");
    ASSERT_EQ(pages(path("merged.pdf")), 40);
    const QStringList pageTexts = pdfText(path("merged.pdf")).split(u'\f');
    ASSERT_GE(pageTexts.size(), 40);
    for (int i : {0, 1, 38, 39}) {
        EXPECT_TRUE(pageTexts[i].contains(QStringLiteral("Ref R-%1").arg(i + 1))) << pageTexts[i].toStdString();
        EXPECT_TRUE(pageTexts[i].contains(QStringLiteral("Dear Client %1\n").arg(i + 1))) << pageTexts[i].toStdString();
    }
}

TEST_F(Layout, TemplatesSavedByLibreOfficeAsDocxOrDocMerge)
{
    letter().write(path("letter.docx"));
    LayoutProcess& lo = LayoutProcess::instance();
    for (const char* format : {"docx", "doc"}) {
        SCOPED_TRACE(format);
        const QString saved = path(QStringLiteral("saved.%1").arg(QString::fromLatin1(format)));
        lo.convert(path("letter.docx"), saved, QString::fromLatin1(format));
        EXPECT_EQ(templateFields(saved).mid(0, 1), QStringList({"Ref"}));
        const QString out = merge(saved);
        lo.convert(out, path("saved.pdf"), "pdf");
        const QString text = pdfText(path("saved.pdf"));
        EXPECT_TRUE(text.contains("Dear Ann Lee,")) << text.toStdString();
        // LibreOffice keeps a field's number picture in a format of its own, and writes the field without it.
        EXPECT_TRUE(text.contains("450000") || text.contains("$450,000")) << text.toStdString();
        EXPECT_TRUE(text.contains("Boxed Bob <&> Ray")) << text.toStdString();
        EXPECT_TRUE(text.contains("Our ref R-102")) << text.toStdString();
    }
}

TEST_F(Layout, ATemplateMadeInLibreOfficeMerges)
{
    // LibreOffice's own data fields, as its writer keeps them, saved by it as .docx.
    QFile fodt(path("own.fodt"));
    ASSERT_TRUE(fodt.open(QIODevice::WriteOnly));
    const auto column = [](const char* name) {
        return QStringLiteral("<text:database-display text:table-name=\"merge\" text:table-type=\"table\" "
                              "text:database-name=\"merge\" text:column-name=\"%1\">&lt;%1&gt;</text:database-display>")
            .arg(QString::fromLatin1(name));
    };
    fodt.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
                "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
                "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:body><office:text><text:p>Dear "
        + column("Name") + ", of " + column("Ad text") + "</text:p></office:text></office:body></office:document>")
                   .toUtf8());
    fodt.close();
    LayoutProcess::instance().convert(path("own.fodt"), path("own.docx"), "docx");
    EXPECT_EQ(templateFields(path("own.docx")), QStringList({"Name", "Ad text"}));
    LayoutProcess::instance().convert(merge(path("own.docx")), path("own.pdf"), "pdf");
    const QString text = pdfText(path("own.pdf"));
    EXPECT_TRUE(text.contains("Dear Ann Lee, of Sunny home")) << text.toStdString();
    EXPECT_TRUE(text.contains("Dear Bob <&> Ray, of")) << text.toStdString();
}

// The processes of LibreOffice that this program started (not the converter that talks to it), by the pipe that
// names this program.
QList<qint64> officeProcesses()
{
    QList<qint64> pids;
    const QByteArray mark = "quandrel-layout-" + QByteArray::number(QCoreApplication::applicationPid()) + "-";
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile cmdline("/proc/" + entry + "/cmdline");
        if (!number || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = cmdline.readAll();
        if (line.contains(mark) && !line.contains("bridge.py"))
            pids << pid;
    }
    return pids;
}

TEST_F(Layout, OneConversionAtATimeAndALostLibreOfficeIsStartedAgain)
{
    letter().write(path("letter.docx"));
    LayoutProcess& lo = LayoutProcess::instance();
    lo.convert(path("letter.docx"), path("a.pdf"), "pdf");

    // A conversion asked for while one waits (from a window's timer, say) is refused, and the first goes on.
    QString refused;
    lo.setKeepWorking([&] {
        if (!refused.isEmpty())
            return;
        try {
            lo.convert(path("letter.docx"), path("b.pdf"), "pdf");
            refused = "converted";
        } catch (const Error& e) {
            refused = e.message();
        }
    });
    lo.convert(path("letter.docx"), path("c.pdf"), "pdf");
    lo.setKeepWorking({});
    EXPECT_TRUE(refused.startsWith("Another document is being laid out")) << refused.toStdString();
    EXPECT_EQ(pages(path("c.pdf")), 1);

#ifdef Q_OS_LINUX
    const QList<qint64> office = officeProcesses();
    ASSERT_FALSE(office.isEmpty());
    for (const qint64 pid : office)
        ::kill(pid_t(pid), SIGKILL);
    lo.convert(path("letter.docx"), path("d.pdf"), "pdf");
    EXPECT_EQ(pages(path("d.pdf")), 1);
#endif
}

TEST_F(Layout, LookingForLibreOfficesPythonKeepsTheWindowsPainting)
{
    // A LibreOffice whose own Python takes its time to answer, and cannot speak to it then.
    const QString soffice = path("program/soffice");
    ASSERT_TRUE(QDir().mkpath(path("program")));
    for (const auto& [file, script] : {std::pair {soffice, QByteArray("#!/bin/sh\nexit 1\n")},
             std::pair {path("program/python"), QByteArray("#!/bin/sh\nsleep 1\nexit 1\n")}}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    LayoutProcess& lo = LayoutProcess::instance();
    int turns = 0;
    lo.setKeepWorking([&] { ++turns; });
    qputenv("QUANDREL_SOFFICE", soffice.toLocal8Bit());
    LayoutProcess::available();
    qunsetenv("QUANDREL_SOFFICE");
    lo.setKeepWorking([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    EXPECT_GE(turns, 10); // about every 50 ms of the second it waited
}

TEST_F(Layout, WithoutLibreOfficeTheMessageSaysSo)
{
    LayoutProcess& lo = LayoutProcess::instance();
    lo.stop();
    qputenv("QUANDREL_SOFFICE", "/nonexistent/soffice");
    letter().write(path("letter.docx"));
    try {
        lo.convert(path("letter.docx"), path("x.pdf"), "pdf");
        ADD_FAILURE() << "converted";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith("LibreOffice is not installed")) << e.message().toStdString();
    }
    QFile::copy(path("letter.docx"), path("letter.doc"));
    EXPECT_THROW(merge(path("letter.doc")), Error);
    EXPECT_FALSE(QFileInfo::exists(path("merged.docx")));
    qunsetenv("QUANDREL_SOFFICE");
    // The next conversion starts LibreOffice again.
    lo.convert(path("letter.docx"), path("x.pdf"), "pdf");
    EXPECT_EQ(pages(path("x.pdf")), 1);
    EXPECT_THROW(lo.convert(path("none.docx"), path("y.pdf"), "pdf"), Error);
    EXPECT_THROW(lo.convert(path("letter.docx"), path("y.xyz"), "xyz"), Error);
}

} // namespace
