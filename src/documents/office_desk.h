#pragma once
// The office work of the document commands: merging a template, showing the merged document in its window, laying
// a document out as PDF, printing a PDF and mailing. The program does all of it through the office layer; tests
// put a desk of their own in its place and see what was merged, shown, printed and sent, without LibreOffice.
#include "platform/office/mail.h"
#include "platform/office/merge.h"

#include <QString>

#include <functional>

class QWidget;

namespace q::documents {

class OfficeDesk {
public:
    virtual ~OfficeDesk() = default;

    // office::mergeDocument.
    virtual void merge(const office::MergeRequest& request, const office::MergeTable& data);
    // Shows a merged .docx in the document window, which owns the file from now on. printed runs, with the
    // document's path, after each print that went through. parent: documentOwner's window.
    virtual void show(const QString& document, const QString& title,
        std::function<void(const QString& document)> printed, QWidget* parent);
    // Lays a document out as PDF through the layout process.
    virtual void toPdf(const QString& document, const QString& pdf);
    // The pages of a PDF: their number, and one page as a picture file (PNG).
    virtual int pageCount(const QString& pdf);
    virtual void pagePicture(const QString& pdf, int page, const QString& png);
    // Prints a PDF on the workstation's default printer, without asking; q::Error when it did not go through.
    virtual void print(const QString& pdf);
    // Sends a message by SMTP to the server of the settings.
    virtual void send(const office::MailServer& server, const office::MailMessage& message);
};

OfficeDesk& officeDesk();

// The window a shown document belongs to: the modal window open now (System setup, say), which would otherwise
// block the document's window from any input, else the main window.
QWidget* documentOwner(QWidget* mainWindow);
// Puts another desk in place (tests); nullptr restores the office layer.
void setOfficeDesk(OfficeDesk* desk);

} // namespace q::documents
