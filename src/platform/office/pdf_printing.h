#pragma once
// Printing a laid-out document (a PDF) on paper. Every print of a merged document goes through here, from the
// document window and unattended alike, so that each page is drawn the same way and a print that did not go
// through is never taken for one that did.
#include <QString>

class QPdfDocument;
class QPrinter;

namespace q::office {

// Sets a printer up for a document: its name in the queue, and the sheet of the document's first page, whole.
void setUpPrinter(QPrinter& printer, const QPdfDocument& pdf, const QString& title);

// Prints the pages the printer's range names (all of them when it names none), as many copies as it asks for
// where the printer cannot make copies itself. Each page fills the sheet in its proportions and is drawn from
// pictures of bands of the page at the printer's resolution, at most 600 dpi, so that no page is ever held whole
// at a printer's full resolution. Throws q::Error when the printer cannot start, a page cannot be drawn, or the
// printer reports that the print failed or was aborted.
void printPdf(QPdfDocument& pdf, QPrinter& printer);

} // namespace q::office
