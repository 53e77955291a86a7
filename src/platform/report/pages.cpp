#include "platform/report/pages.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QVariant>

#include <optional>
#include <vector>

namespace q::report {

namespace {
int paperBin = 0;
QString paperBinSlot; // the CUPS tray PaperBin was recorded with
constexpr double LineWidthMm = 0.2;

// The CUPS print engine's job options, names and values in turn ("InputSlot", "Tray2", ...). What the print
// dialog's Properties choose is there; a printer that is no CUPS printer answers nothing.
constexpr auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
const QString inputSlot = QStringLiteral("InputSlot");

// The trays of the printer description standard that have a paper source of their own.
const std::pair<QPrinter::PaperSource, const char*> standardSlots[] = {{QPrinter::OnlyOne, "Upper"},
    {QPrinter::Lower, "Lower"}, {QPrinter::Middle, "Middle"}, {QPrinter::Manual, "Manual"},
    {QPrinter::Envelope, "Envelope"}, {QPrinter::EnvelopeManual, "EnvManual"}, {QPrinter::Auto, "Auto"},
    {QPrinter::Tractor, "Tractor"}, {QPrinter::SmallFormat, "SmallFormat"}, {QPrinter::LargeFormat, "LargeFormat"},
    {QPrinter::LargeCapacity, "LargeCapacity"}, {QPrinter::Cassette, "Cassette"}, {QPrinter::FormSource, "Form"}};

QString slotOf(int source)
{
    for (const auto& [code, name] : standardSlots)
        if (code == source)
            return QString::fromLatin1(name);
    return {};
}

int sourceOf(const QString& slot)
{
    for (const auto& [code, name] : standardSlots)
        if (slot.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return code;
    if (slot.compare(QLatin1String("Only"), Qt::CaseInsensitive) == 0
        || slot.compare(QLatin1String("OnlyOne"), Qt::CaseInsensitive) == 0)
        return QPrinter::OnlyOne;
    if (slot.compare(QLatin1String("AutoSelect"), Qt::CaseInsensitive) == 0)
        return QPrinter::Auto;
    return QPrinter::CustomSource;
}

std::optional<QStringList> jobOptions(const QPrinter& printer)
{
    const QVariant v = printer.printEngine() ? printer.printEngine()->property(cupsOptions) : QVariant();
    if (!v.isValid() || !v.canConvert<QStringList>())
        return std::nullopt;
    return v.toStringList();
}

QPageLayout pageLayout(const PageItems& page)
{
    return QPageLayout(QPageSize(page.paper), page.orientation, QMarginsF(0, 0, 0, 0));
}
} // namespace

int PaperBin()
{
    return paperBin;
}

void setPaperBin(int source)
{
    paperBin = source;
    paperBinSlot = slotOf(source);
}

void recordPaperBin(const QPrinter& printer)
{
    // A CUPS printer answers its job options; one that prints into a file has none.
    if (const std::optional<QStringList> options = jobOptions(printer)) {
        // The option is there only when the dialog chose a tray other than the printer's default.
        for (qsizetype i = 0; i + 1 < options->size(); i += 2)
            if (options->at(i) == inputSlot) {
                paperBin = sourceOf(options->at(i + 1));
                paperBinSlot = options->at(i + 1);
                return;
            }
        setPaperBin(QPrinter::Auto);
        return;
    }
    setPaperBin(printer.outputFormat() == QPrinter::NativeFormat ? static_cast<int>(printer.paperSource()) : -1);
}

void applyPaperSource(QPrinter& printer, int source)
{
    if (source < 0 || source > QPrinter::LastPaperSource)
        return;
    printer.setPaperSource(static_cast<QPrinter::PaperSource>(source));
    std::optional<QStringList> options = jobOptions(printer);
    if (!options)
        return;
    const QString slot = source == paperBin && !paperBinSlot.isEmpty() ? paperBinSlot : slotOf(source);
    QStringList kept;
    for (qsizetype i = 0; i + 1 < options->size(); i += 2)
        if (options->at(i) != inputSlot)
            kept << options->at(i) << options->at(i + 1);
    if (source != QPrinter::Auto && !slot.isEmpty())
        kept << inputSlot << slot;
    printer.printEngine()->setProperty(cupsOptions, kept);
}

QFont unitFont(const Font& f)
{
    QFont font(f.family.isEmpty() ? QStringLiteral("DejaVu Sans") : f.family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, qRound(f.size * 25.4 / 72.0 * unitsPerMm)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    // Unhinted, so that a text measures the same at every size it is painted at.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QStringList Document::texts(int index) const
{
    QStringList out;
    for (const Item& it : pages_.at(index).items)
        if (it.kind == Item::Kind::Text)
            out.append(it.text);
    return out;
}

void Document::paint(QPainter& p, int index, double pixelsPerMm) const
{
    const PageItems& page = pages_.at(index);
    p.save();
    p.scale(pixelsPerMm / unitsPerMm, pixelsPerMm / unitsPerMm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    std::vector<std::optional<QFont>> fonts(static_cast<size_t>(fonts_.size()));
    const auto units = [](const QRectF& mm) {
        return QRectF(mm.x() * unitsPerMm, mm.y() * unitsPerMm, mm.width() * unitsPerMm, mm.height() * unitsPerMm);
    };
    for (const Item& it : page.items) {
        const QRectF r = units(it.box);
        const QColor color = QColor::fromRgba(it.color);
        switch (it.kind) {
        case Item::Kind::Fill:
            p.fillRect(r, color);
            break;
        case Item::Kind::Frame:
            p.setPen(QPen(color, LineWidthMm * unitsPerMm));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            break;
        case Item::Kind::Rule:
            p.setPen(QPen(color, LineWidthMm * unitsPerMm));
            p.drawLine(r.topLeft(), r.width() > 0 ? r.topRight() : r.bottomLeft());
            break;
        case Item::Kind::Picture:
            if (it.image >= 0 && it.image < images_.size())
                p.drawImage(r, images_[it.image]);
            break;
        case Item::Kind::Text: {
            auto& font = fonts[static_cast<size_t>(it.font)];
            if (!font)
                font = unitFont(fonts_.at(it.font));
            p.setFont(*font);
            p.setPen(color);
            const int flags = static_cast<int>(it.align) | Qt::AlignVCenter | Qt::TextSingleLine;
            const QString text = it.numbered ? QString(it.text)
                                                   .replace(QStringLiteral("%1"), QString::number(index + 1))
                                                   .replace(QStringLiteral("%2"), QStringLiteral("\u2026"))
                                             : it.text;
            if (it.clipped) {
                p.save();
                p.setClipRect(r);
                p.drawText(r, flags, text);
                p.restore();
            } else {
                p.drawText(r, flags | Qt::TextDontClip, text);
            }
            break;
        }
        }
    }
    p.restore();
}

void writePdf(const Document& document, const QString& path)
{
    if (document.isEmpty())
        throw Error(QStringLiteral("The report has no pages to save."));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(document.title());
        writer.setCreator(QStringLiteral("Quandrel"));
        writer.setResolution(600);
        writer.setPageLayout(pageLayout(document.page(0)));
        QPainter painter;
        if (!painter.begin(&writer))
            throw Error(QStringLiteral("The report could not be made into a PDF document."));
        for (int i = 0; i < document.pageCount(); ++i) {
            if (i > 0) {
                writer.setPageLayout(pageLayout(document.page(i)));
                writer.newPage();
            }
            document.paint(painter, i, writer.resolution() / 25.4);
        }
        painter.end();
    }
    try {
        writeFileAtomically(path, buffer.data());
    } catch (const std::runtime_error& e) {
        throw Error(QString::fromStdString(e.what()));
    }
}

void print(const Document& document, QPrinter& printer, int from, int to)
{
    if (document.isEmpty())
        return;
    const int first = from > 0 ? std::min(from, document.pageCount()) : 1;
    const int last = to > 0 ? std::min(to, document.pageCount()) : document.pageCount();
    printer.setFullPage(true);
    printer.setDocName(document.title());
    printer.setPageLayout(pageLayout(document.page(first - 1)));
    // A printer that makes copies itself gets each page once.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool collated = printer.collateCopies();
    const int pages = last - first + 1;
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("The printer could not be started."));
    for (int n = 0; n < copies * pages; ++n) {
        const int i = first + (collated ? n % pages : n / copies);
        if (n > 0) {
            printer.setPageLayout(pageLayout(document.page(i - 1)));
            printer.newPage();
        }
        document.paint(painter, i - 1, printer.resolution() / 25.4);
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        throw Error(QStringLiteral("The report could not be printed on %1.").arg(printer.printerName()));
}

} // namespace q::report
