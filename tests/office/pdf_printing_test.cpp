// Printing a laid-out document: the pages the printer's range names, copies where the printer makes none itself,
// each page filling the sheet, and a print that cannot go through reported as such.
#include "platform/base/error.h"
#include "platform/office/pdf_printing.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;
using namespace q::office;

namespace {

// A document of three A4 pages; page n has a black bar across it at n tenths of its height.
QString threePages(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("three.pdf");
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int n = 1; n <= 3; ++n) {
        if (n > 1)
            writer.newPage();
        const QRect page = painter.viewport();
        painter.fillRect(QRect(0, page.height() * n / 10, page.width(), page.height() / 20), Qt::black);
    }
    painter.end();
    return path;
}

// The pages of a printed file by the tenth of their height that is black, and how wide the bar is on the sheet.
struct Printed {
    QList<int> marks;
    double barWidth = 0; // of the first page, as a share of the sheet
};
bool dark(const QImage& img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    return qAlpha(p) > 128 && qGray(p) < 80;
}

Printed readBack(const QString& pdf)
{
    Printed out;
    QPdfDocument doc;
    if (doc.load(pdf) != QPdfDocument::Error::None)
        return out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QImage img = doc.render(p, QSize(210, 297));
        int top = -1;
        for (int y = 0; y < img.height() && top < 0; ++y)
            if (dark(img, img.width() / 2, y))
                top = y;
        out.marks << (top < 0 ? -1 : (top * 10 + img.height() / 2) / img.height());
        if (p == 0 && top >= 0) {
            int black = 0;
            for (int x = 0; x < img.width(); ++x)
                black += dark(img, x, top + img.height() / 40);
            out.barWidth = double(black) / img.width();
        }
    }
    return out;
}

} // namespace

TEST(PdfPrinting, PrintsThePagesAskedForOnTheWholeSheet)
{
    QTemporaryDir dir;
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(threePages(dir)), QPdfDocument::Error::None);
    struct Case {
        const char* name;
        int from, to, copies;
        QList<int> marks;
    };
    const Case cases[] = {
        {"every page", 0, 0, 1, {1, 2, 3}},
        {"a range", 2, 3, 1, {2, 3}},
        {"a range past the end", 3, 9, 1, {3}},
        // A PDF file makes no copies itself: the pages come as often as asked.
        {"copies", 1, 2, 2, {1, 2, 1, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString out = dir.filePath(QString::fromLatin1(k.name) + ".pdf");
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        setUpPrinter(printer, pdf, "Letter");
        if (k.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(k.from, k.to);
        }
        printer.setCopyCount(k.copies);
        printPdf(pdf, printer);
        const Printed printed = readBack(out);
        EXPECT_EQ(printed.marks, k.marks);
        EXPECT_GT(printed.barWidth, 0.97);
    }
}

TEST(PdfPrinting, APrintThatCannotGoThroughIsAnError)
{
    QTemporaryDir dir;
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(threePages(dir)), QPdfDocument::Error::None);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("no such folder/out.pdf"));
    setUpPrinter(printer, pdf, "Letter");
    try {
        printPdf(pdf, printer);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith("Nothing was printed")) << e.message().toStdString();
    }
    QPdfDocument empty;
    EXPECT_THROW(printPdf(empty, printer), Error);
}
