#include "platform/office/pdf_printing.h"

#include "platform/base/error.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>

#include <algorithm>

namespace q::office {

namespace {

constexpr int maxPrintDpi = 600;
constexpr int bandHeight = 512; // rows of a band: 512 x 5,000 pixels of an A4 page at 600 dpi is 10 MB

QString destination(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("the file %1").arg(QDir::toNativeSeparators(printer.outputFileName()));
    return printer.printerName().isEmpty() ? QStringLiteral("the printer")
                                           : QStringLiteral("the printer %1").arg(printer.printerName());
}

} // namespace

void setUpPrinter(QPrinter& printer, const QPdfDocument& pdf, const QString& title)
{
    printer.setDocName(title);
    printer.setFullPage(true);
    if (pdf.pageCount() < 1)
        return;
    const QSizeF first = pdf.pagePointSize(0);
    printer.setPageSize(QPageSize(first, QPageSize::Point, QString(), QPageSize::FuzzyOrientationMatch));
    printer.setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void printPdf(QPdfDocument& pdf, QPrinter& printer)
{
    const int pages = pdf.pageCount();
    if (pages < 1)
        throw Error(QStringLiteral("The document has no page to print."));
    int from = 1, to = pages;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage(), 1, pages);
        to = std::clamp(printer.toPage() > 0 ? printer.toPage() : pages, from, pages);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Nothing was printed: %1 cannot be started.").arg(destination(printer)));
    // A print that cannot go on is taken back from the printer, so that no half of it comes out as if whole.
    const auto abandon = [&] {
        printer.abort();
        if (painter.isActive())
            painter.end();
    };
    const int dpi = std::min(printer.resolution(), maxPrintDpi);
    // A printer that cannot make copies itself gets the pages as often as asked.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const int count = to - from + 1;
    for (int n = 0; n < copies * count; ++n) {
        const int page = from + n % count;
        if (n > 0 && !printer.newPage()) {
            abandon();
            throw Error(
                QStringLiteral("The document was not printed: %1 took no further page.").arg(destination(printer)));
        }
        // The page fills the sheet in its proportions.
        const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
        const QSizeF points = pdf.pagePointSize(page - 1);
        const double fit = std::min(sheet.width() / points.width(), sheet.height() / points.height());
        const QRectF target(sheet.topLeft(), QSizeF(points.width() * fit, points.height() * fit));
        const QSize pixels(qRound(points.width() * dpi / 72.0), qRound(points.height() * dpi / 72.0));
        const double scale = target.width() / pixels.width();
        for (int y = 0; y < pixels.height(); y += bandHeight) {
            const int h = std::min(bandHeight, pixels.height() - y);
            QPdfDocumentRenderOptions options;
            options.setScaledSize(pixels);
            options.setScaledClipRect(QRect(0, y, pixels.width(), h));
            const QImage band = pdf.render(page - 1, QSize(pixels.width(), h), options);
            if (band.isNull()) {
                abandon();
                throw Error(QStringLiteral("The document was not printed: page %1 cannot be drawn.").arg(page));
            }
            painter.drawImage(QRectF(target.left(), target.top() + y * scale, target.width(), h * scale), band);
        }
    }
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw Error(QStringLiteral("The document was not printed: %1 reported an error.").arg(destination(printer)));
}

} // namespace q::office
