#pragma once
// The band engine's drawing: a band rendered for one row into a box of items (its lines, cells, rules, shades
// and pictures, text wrapped and values formatted), and the document those items are added to. The page flow
// (layout.cpp) places the boxes on pages.
#include "platform/report/pages.h"
#include "platform/report/report.h"
#include "platform/report/report_detail.h"

#include <QFontMetricsF>
#include <QHash>

#include <memory>
#include <vector>

namespace q::report {

constexpr double Eps = 1e-6;
constexpr double PictureDpi = 150; // pictures are kept at this resolution of their box, no finer

struct Measure {
    QFont font;
    QFontMetricsF metrics;
    double line; // mm
    explicit Measure(const QFont& f) : font(f), metrics(f), line(metrics.lineSpacing() / unitsPerMm) { }
    // Each text is measured once: a long report prints the same dates, names and amounts many times over, and
    // shaping is most of what laying a text out costs.
    double width(const QString& text) const
    {
        if (const auto it = widths.constFind(text); it != widths.cend())
            return *it;
        if (widths.size() >= 100000)
            widths.clear();
        const double w = metrics.horizontalAdvance(text) / unitsPerMm;
        widths.insert(text, w);
        return w;
    }
    mutable QHash<QString, double> widths;
};

// A band rendered for one row: its items from the band's top left, and its height.
struct Box {
    double height = 0;
    QList<Item> items;
    bool isEmpty() const { return height <= Eps && items.isEmpty(); }
};

void shift(QList<Item>& items, double dx, double dy);
// Stacks b under a.
Box stack(Box a, const Box& b);

// Builds the document: its pages, and the fonts and pictures that the items name by number.
class DocumentBuilder {
public:
    Document doc;

    int fontOf(const Font& f)
    {
        for (int i = 0; i < doc.fonts_.size(); ++i)
            if (doc.fonts_[i] == f)
                return i;
        doc.fonts_.append(f);
        measures_.push_back(std::make_unique<Measure>(unitFont(f)));
        return static_cast<int>(doc.fonts_.size()) - 1;
    }
    const Measure& measure(int font) const { return *measures_[static_cast<size_t>(font)]; }

    int imageOf(const QImage& image, const QSizeF& mm)
    {
        QSize px(qRound(mm.width() / 25.4 * PictureDpi), qRound(mm.height() / 25.4 * PictureDpi));
        px = px.boundedTo(image.size()).expandedTo(QSize(1, 1));
        const auto key = std::pair(image.cacheKey(), std::pair(px.width(), px.height()));
        if (const auto it = images_.find(key); it != images_.end())
            return *it;
        const QImage scaled
            = px == image.size() ? image : image.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        doc.images_.append(scaled);
        const int n = static_cast<int>(doc.images_.size()) - 1;
        images_.insert(key, n);
        return n;
    }

    int newPage(const Page& page)
    {
        PageItems p;
        p.paper = page.paper;
        p.orientation = page.orientation;
        p.size = page.size();
        doc.pages_.append(std::move(p));
        return static_cast<int>(doc.pages_.size()) - 1;
    }
    PageItems& page(int index) { return doc.pages_[index]; }

    void setTitle(const QString& title) { doc.title_ = title; }
    void setPaperSource(std::optional<int> source) { doc.paperSource_ = source; }

    // Fills in the page numbers once every page is known.
    void numberPages()
    {
        const QString count = QString::number(doc.pages_.size());
        for (int p = 0; p < doc.pages_.size(); ++p)
            for (Item& it : doc.pages_[p].items)
                if (it.numbered) {
                    it.text.replace(QStringLiteral("%1"), QString::number(p + 1)).replace(QStringLiteral("%2"), count);
                    it.numbered = false;
                }
    }

private:
    std::vector<std::unique_ptr<Measure>> measures_;
    QHash<std::pair<qint64, std::pair<int, int>>, int> images_;
};

// Renders the bands of one report at a time.
class BandRenderer {
public:
    explicit BandRenderer(DocumentBuilder& b) : b_(b) { }
    // The report whose type, formats and title the bands take.
    void setReport(const QString& title, const Font& font, const Formats& formats)
    {
        title_ = title;
        font_ = font;
        formats_ = formats;
    }
    // The band for the row, `width` mm wide; empty when the band or its condition says so.
    Box render(const Band& band, const Row& row, double width);

private:
    double renderLine(const Line& line, const Row& row, double width, double top, QList<Item>& under, QList<Item>& back,
        QList<Item>& items);
    double renderCell(const CellSpec& c, const Row& row, double x, double top, double w, QList<Item>& items);

    DocumentBuilder& b_;
    QString title_;
    Font font_;
    Formats formats_;
};

} // namespace q::report
