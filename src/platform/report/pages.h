#pragma once
// A laid-out report: its pages, each a list of placed items (texts, pictures, shades, frames and rules) in
// millimetres from the paper's top left corner. The preview paints them, and printing and saving paint the same
// items, so that what a person sees is what prints. Tests read the items.
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;
class QPrinter;

namespace q::report {

// A report's type: points, weight, slant, underline, strike-through and family (empty: the report family, a sans
// serif).
struct Font {
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString family;
    bool operator==(const Font&) const = default;
};

struct Item {
    enum class Kind : quint8 { Text, Picture, Fill, Frame, Rule };
    Kind kind = Kind::Text;
    bool clipped = false; // a text wider than its box is cut at the box's edge
    bool numbered = false; // a page-number form still to be filled in; none is left in a finished document
    qint16 font = 0; // Text: the document's font number
    Qt::Alignment align = Qt::AlignLeft;
    QRgb color = 0xff000000; // Text: ink; Fill: the shade; Frame and Rule: the line
    int image = -1; // Picture: the document's picture number
    QRectF box; // mm; a rule is its top edge, or its left edge when it has no width
    QString text;
};

struct PageItems {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF size; // mm, turned as the orientation says
    QList<Item> items; // in painting order
};

class Document {
public:
    const QString& title() const { return title_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    bool isEmpty() const { return pages_.isEmpty(); }
    const PageItems& page(int index) const { return pages_.at(index); } // from 0
    // The texts of a page in the order they were placed: band by band, each band's lines top to bottom.
    QStringList texts(int index) const;
    const Font& font(int number) const { return fonts_.at(number); }
    const QImage& image(int number) const { return images_.at(number); }

    // Paints a page from the painter's origin on a device of that many pixels per millimetre. A page number not yet
    // filled in (a document still being laid out) shows the page's number and an ellipsis for the count.
    void paint(QPainter& painter, int index, double pixelsPerMm) const;

    // The paper source the document prints on; none: the program's PaperBin.
    std::optional<int> paperSource() const { return paperSource_; }

private:
    friend class Layout;
    friend class DocumentBuilder;
    QString title_;
    QList<PageItems> pages_;
    QList<Font> fonts_;
    QList<QImage> images_;
    std::optional<int> paperSource_;
};

// Writes every page as PDF, replacing the file by rename. Throws q::Error naming the file when it cannot.
void writePdf(const Document& document, const QString& path);

// Prints the pages from..to (1-based, both included; 0 and 0 for all) on a printer set up by the caller, as many
// copies as the printer's copy count says: a printer that cannot make copies itself (a file) gets the pages that
// often, in collated order when it asks for it. Each page takes its own paper size and orientation.
void print(const Document& document, QPrinter& printer, int from = 0, int to = 0);

// PaperBin: the paper source (a QPrinter::PaperSource) that printed reports use, as the preview's print dialog
// last chose it; 0 until the first print of the run, -1 when the chosen printer offers no paper sources.
//
// Under CUPS the tray chosen in the print dialog (its Properties) is no QPrinter::paperSource(), which stays
// Auto, and setPaperSource() never reaches the job: the tray travels as the printer's job option "InputSlot".
// So PaperBin keeps that option's value beside its number, and a tray without a number of its own ("Tray3",
// CustomSource) is carried too.
int PaperBin();
void setPaperBin(int source);
// PaperBin := the paper source the printer was given in its print dialog: its InputSlot option under CUPS, else
// its paperSource(); -1 for a printer that prints into a file.
void recordPaperBin(const QPrinter& printer);
// Sets the printer to print on a paper source: PaperBin with the tray it was recorded with, or any other
// QPrinter::PaperSource by its standard tray name; Auto leaves the tray to the printer. -1 sets nothing.
void applyPaperSource(QPrinter& printer, int source);

// The QFont of a report font for painting in units of 1/100 mm: every measure the layout takes, and every text
// the pages paint, is made with it, so that a text fits on paper as it was measured.
QFont unitFont(const Font& font);
constexpr double unitsPerMm = 100;

} // namespace q::report
