#include "documents/office_desk.h"

#include "platform/base/error.h"
#include "platform/office/document_window.h"
#include "platform/office/layout_process.h"
#include "platform/office/pdf_printing.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>

namespace q::documents {

namespace {

OfficeDesk*& installed()
{
    static OfficeDesk* desk = nullptr;
    return desk;
}

// The PDF opened for reading its pages; q::Error when it cannot be read.
void load(QPdfDocument& pdf, const QString& path)
{
    if (pdf.load(path) != QPdfDocument::Error::None || pdf.pageCount() < 1)
        throw Error(QStringLiteral("The document %1 could not be read.").arg(QDir::toNativeSeparators(path)));
}

} // namespace

void OfficeDesk::merge(const office::MergeRequest& request, const office::MergeTable& data)
{
    office::mergeDocument(request, data);
}

void OfficeDesk::show(const QString& document, const QString& title,
    std::function<void(const QString& document)> printed, QWidget* parent)
{
    auto* window = new office::DocumentWindow(document, title, parent);
    window->printed = std::move(printed);
    // A letter shown over a modal window belongs to it while it is open, or it could not be used; once that
    // window closes, the letter passes to the window beneath it instead of going with it.
    if (auto* dialog = qobject_cast<QDialog*>(parent)) {
        QPointer<QWidget> below = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        QObject::connect(dialog, &QDialog::finished, window, [window, below] {
            if (!below)
                return;
            const bool shown = window->isVisible();
            window->setParent(below, window->windowFlags());
            if (shown)
                window->show();
        });
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void OfficeDesk::toPdf(const QString& document, const QString& pdf)
{
    office::LayoutProcess::instance().convert(document, pdf, QStringLiteral("pdf"));
}

int OfficeDesk::pageCount(const QString& pdf)
{
    QPdfDocument doc;
    load(doc, pdf);
    return doc.pageCount();
}

void OfficeDesk::pagePicture(const QString& pdf, int page, const QString& png)
{
    QPdfDocument doc;
    load(doc, pdf);
    // 150 dots per inch: readable on a screen, small enough to mail.
    const QSizeF points = doc.pagePointSize(page);
    const QSize pixels = (points * 150.0 / 72.0).toSize();
    const QImage image = doc.render(page, pixels);
    if (image.isNull() || !image.save(png, "PNG"))
        throw Error(QStringLiteral("Page %1 of %2 could not be made into a picture.")
                        .arg(page + 1)
                        .arg(QDir::toNativeSeparators(pdf)));
}

void OfficeDesk::print(const QString& pdf)
{
    if (QPrinterInfo::defaultPrinter().isNull())
        throw Error(QStringLiteral("No printer is set up on this workstation."));
    QPdfDocument doc;
    load(doc, pdf);
    QPrinter printer(QPrinter::HighResolution);
    office::setUpPrinter(printer, doc, QFileInfo(pdf).completeBaseName());
    office::printPdf(doc, printer);
}

void OfficeDesk::send(const office::MailServer& server, const office::MailMessage& message)
{
    office::sendMail(server, message);
}

OfficeDesk& officeDesk()
{
    static OfficeDesk office;
    return installed() ? *installed() : office;
}

void setOfficeDesk(OfficeDesk* desk)
{
    installed() = desk;
}

QWidget* documentOwner(QWidget* mainWindow)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : mainWindow;
}

} // namespace q::documents
