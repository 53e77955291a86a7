// merge: a thousand one-page letters from the list to the finished .docx, as a list merge makes them: the list's
// subjects, "merge.dat" of 1,000 properties of the sample agency written by the standard record with its
// companions, and the data merged with the shipped letter "acceptance vendor" into one document. letter-shown: a
// second letter on screen with LibreOffice warm, from the merge to its first page painted in the document window.
#include "figures.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/office/document_window.h"
#include "platform/office/docx_package.h"
#include "platform/office/layout_process.h"
#include "platform/office/merge.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfView>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>

namespace q::bench {

namespace {

constexpr int Letters = 1000;
constexpr int Columns = 230;
constexpr int Runs = 5;
constexpr double MergeLimitMs = 750;
constexpr double ShownLimitMs = 1000;

// The fields a one-page letter of the agency uses, with the columns of the standard record they come from.
const QStringList letterColumns {"Ref#1", "Name", "Dear", "Company", "Careof", "Mail_Address", "Mail_Address2",
    "Suburb", "City", "Property", "Listing price", "Listing date", "Listing type", "Current price", "Days on Market",
    "Property overview", "Ad header", "Ad text", "Property suburb", "Owner#1", "Home Phone", "Mobile", "Email",
    "Our company name", "Company phone", "L_Rep", "L_Phone", "L_mobile", "List Rep Email", "Home open date",
    "Home open from", "Home open to", "Bed", "Bath", "Land area", "Council rates", "Settlement"};

// Word's markup for a run of text and for a merge field, with the revision ids and run properties it writes.
QString wordRun(const QString& text, bool bold = false)
{
    return QStringLiteral("<w:r w:rsidR=\"00A3F2C1\" w:rsidRPr=\"00B71D4E\"><w:rPr><w:rFonts w:ascii=\"Calibri\" "
                          "w:hAnsi=\"Calibri\" w:cs=\"Arial\"/>%1<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/>"
                          "<w:lang w:val=\"en-AU\"/></w:rPr><w:t xml:space=\"preserve\">%2</w:t></w:r>")
        .arg(bold ? QStringLiteral("<w:b/>") : QString(), text.toHtmlEscaped());
}

QString wordField(const QString& column, const QString& switches = {})
{
    const QString rPr = QStringLiteral("<w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/><w:sz w:val=\"22\"/>"
                                       "<w:lang w:val=\"en-AU\"/></w:rPr>");
    const QString quoted = column.contains(u' ') ? u'"' + column + u'"' : column;
    return QStringLiteral(
        "<w:r w:rsidR=\"00A3F2C1\">%1<w:fldChar w:fldCharType=\"begin\"/></w:r>"
        "<w:r w:rsidR=\"00A3F2C1\">%1<w:instrText xml:space=\"preserve\"> MERGE</w:instrText></w:r>"
        "<w:r w:rsidR=\"00A3F2C1\">%1<w:instrText xml:space=\"preserve\">FIELD %2%3 "
        "</w:instrText></w:r><w:r w:rsidR=\"00A3F2C1\">%1<w:fldChar w:fldCharType=\"separate\"/></w:r>"
        "<w:r w:rsidR=\"00A3F2C1\"><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/>"
        "<w:noProof/><w:sz w:val=\"22\"/></w:rPr><w:t>\u00AB%4\u00BB</w:t></w:r>"
        "<w:r w:rsidR=\"00A3F2C1\">%1<w:fldChar w:fldCharType=\"end\"/></w:r>")
        .arg(rPr, quoted.toHtmlEscaped(), switches.toHtmlEscaped(), column.toHtmlEscaped());
}

QString wordPara(const QString& runs)
{
    return QStringLiteral("<w:p w:rsidR=\"00A3F2C1\" w:rsidRDefault=\"00B71D4E\" w:rsidP=\"00C2E93A\"><w:pPr>"
                          "<w:spacing w:after=\"120\" w:line=\"259\" w:lineRule=\"auto\"/><w:rPr><w:rFonts "
                          "w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/></w:rPr></w:pPr>")
        + runs + QStringLiteral("</w:p>");
}

const QString namespaces
    = QStringLiteral("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                     "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"");

void writeLetterTemplate(const QString& path)
{
    QString body;
    body += wordPara(wordField("Ref#1") + wordRun("\t") + wordField("Listing date", "\\@ \"d MMMM yyyy\""));
    body += wordPara(wordField("Name"));
    body += wordPara(wordField("Careof", "\\b \"C/- \""));
    body += wordPara(wordField("Mail_Address"));
    body += wordPara(wordField("Mail_Address2"));
    body += wordPara(wordField("Suburb", "\\* Upper") + wordRun(" ") + wordField("City"));
    body += wordPara(wordRun("Dear ") + wordField("Dear") + wordRun(","));
    body += wordPara(wordRun("Re: ", true) + wordField("Property", "\\* Caps"));
    body += wordPara(wordRun("Thank you for choosing ") + wordField("Our company name")
        + wordRun(" to market your property. We have listed it as ") + wordField("Listing type")
        + wordRun(" with an asking price of ") + wordField("Listing price")
        + wordRun(", and it has been on the market "
                  "for ")
        + wordField("Days on Market") + wordRun(" days."));
    body += wordPara(wordRun("Our advertisement reads: ") + wordField("Ad header", "\\* Upper"));
    body += wordPara(wordField("Ad text"));
    body += wordPara(wordField("Property overview"));
    body += wordPara(wordRun("The home has ") + wordField("Bed") + wordRun(" bedrooms and ") + wordField("Bath")
        + wordRun(" bathrooms on ") + wordField("Land area") + wordRun(" of land; council rates are ")
        + wordField("Council rates") + wordRun(" a year."));
    body += wordPara(wordRun("The next home open is on ") + wordField("Home open date") + wordRun(" from ")
        + wordField("Home open from") + wordRun(" to ") + wordField("Home open to") + wordRun(". The current price is ")
        + wordField("Current price") + wordRun(" in ") + wordField("Property suburb") + wordRun("."));
    body += wordPara(wordRun("We have your details as ") + wordField("Owner#1") + wordRun(", telephone ")
        + wordField("Home Phone") + wordRun(", mobile ") + wordField("Mobile") + wordRun(", e-mail ")
        + wordField("Email") + wordRun(". Settlement is due on ") + wordField("Settlement") + wordRun("."));
    body += wordPara(wordRun("Please call me on \u00ABL_Phone\u00BB or \u00ABL_mobile\u00BB, or write to "
                             "\u00ABList Rep Email\u00BB, at any time."));
    body += wordPara(wordRun("Yours sincerely,"));
    body += wordPara(QString());
    body += wordPara(wordField("L_Rep", "\\* Caps"));
    body += wordPara(wordField("Our company name") + wordRun(" ") + wordField("Company phone"));
    const QString header
        = wordPara(wordField("Our company name", "\\* Upper") + wordRun("\t") + wordField("Company phone"));

    office::Package p;
    p.setPart("[Content_Types].xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
        "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/header1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/></Types>");
    p.setPart("_rels/.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>");
    p.setPart("word/_rels/document.xml.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId7\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
        "Target=\"header1.xml\"/></Relationships>");
    p.setPart("word/header1.xml",
        ("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:hdr " + namespaces + ">" + header
            + "</w:hdr>")
            .toUtf8());
    p.setPart("word/document.xml",
        ("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document " + namespaces + "><w:body>" + body
            + "<w:sectPr w:rsidR=\"00A3F2C1\"><w:headerReference w:type=\"default\" r:id=\"rId7\"/><w:pgSz "
              "w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
              "w:left=\"1440\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/><w:cols w:space=\"708\"/>"
              "<w:docGrid w:linePitch=\"360\"/></w:sectPr></w:body></w:document>")
            .toUtf8());
    p.write(path);
}

// A merge.dat of the standard record's width: the letter's columns among others, values as the writers give them
// (quoted memo columns, "Ad text" with its line breaks).
void writeDataFile(const QString& path, int records)
{
    QStringList columns = letterColumns;
    for (int i = int(columns.size()); i < Columns; ++i)
        columns << QStringLiteral("Column %1").arg(i + 1);
    QRandomGenerator random(7);
    const QStringList words {"sunny", "family", "home", "garden", "views", "renovated", "quiet", "street", "close",
        "to", "schools", "and", "shops", "spacious", "living", "modern", "kitchen"};
    const auto phrase = [&](int n) {
        QStringList w;
        for (int i = 0; i < n; ++i)
            w << words[random.bounded(words.size())];
        return w.join(u' ');
    };
    QByteArray out = toWindows1252(columns.join(u'\t')) + "\r\n";
    for (int r = 0; r < records; ++r) {
        QStringList v;
        for (const QString& c : columns) {
            if (c == u"Ad text")
                v << u'"' + phrase(12) + QStringLiteral("\r\n") + phrase(10) + u'"';
            else if (c == u"Property overview" || c == u"Ad header")
                v << u'"' + phrase(8) + u'"';
            else if (c == u"Listing date" || c == u"Home open date" || c == u"Settlement")
                v << QStringLiteral("%1 March 2026").arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'));
            else if (c.startsWith(u"Column"))
                v << (random.bounded(3) == 0 ? QString() : phrase(1 + random.bounded(3)));
            else
                v << QStringLiteral("%1 %2").arg(c, QString::number(r + 1));
        }
        out += toWindows1252(v.join(u'\t')) + "\r\n";
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
        throw Error(QStringLiteral("The data file %1 cannot be written.").arg(path));
}

double msSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Whether the window's pages show ink: the first page has been rendered and painted.
bool pagePainted(QWidget* window)
{
    auto* view = window->findChild<QPdfView*>(QStringLiteral("pages"));
    if (!view)
        return false;
    const QImage img = view->viewport()->grab().toImage();
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (qGray(img.pixel(x, y)) < 100)
                return true;
    return false;
}

// Merges one letter and shows it; answers when its first page is painted.
double showLetter(const QString& templatePath, const office::MergeTable& table, int record)
{
    QElapsedTimer t;
    t.start();
    office::MergeTable one;
    one.columns = table.columns;
    one.records = {table.records[record]};
    office::MergeRequest r;
    r.templatePath = templatePath;
    r.outputPath = office::DocumentWindow::privateDocumentPath(QStringLiteral("letter.docx"));
    office::mergeDocument(r, one);
    QPointer<office::DocumentWindow> w = new office::DocumentWindow(r.outputPath, QStringLiteral("Letter"));
    w->show();
    w->layOut();
    while (!pagePainted(w)) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (t.elapsed() > 30000)
            throw Error(QStringLiteral("The letter's page was not painted within 30 seconds."));
    }
    const double ms = msSince(t);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

} // namespace

QList<Figure> runMerge()
{
    // The letter as the build makes it into the program folder's starting data root.
    const QString templatePath = QDir::cleanPath(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../templates/letters/acceptance vendor.docx"));
    if (!QFileInfo::exists(templatePath))
        throw Error(QStringLiteral("The shipped letter %1 has not been built.").arg(templatePath));
    const MergeSample sample = mergeSample();
    const QString output = joinPath(sample.dir, QStringLiteral("letters.docx"));
    std::vector<double> totals, dataParts;
    qint64 size = 0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        const QList<documents::MergeSubject> subjects = documents::propertySubjects(*sample.db, sample.ids);
        documents::StandardMergeRecord record(*sample.db, sample.settings);
        documents::DataFile file = record.header();
        record.appendAll(file, subjects);
        documents::writeDataFile(joinPath(sample.dir, QStringLiteral("merge.dat")), file);
        documents::CreateCSVFormat(sample.dir, QStringLiteral("merge"));
        dataParts.push_back(msSince(t));
        office::MergeRequest r;
        r.templatePath = templatePath;
        r.outputPath = output;
        const office::MergeResult result = office::mergeDocument(r, file.table);
        totals.push_back(msSince(t));
        if (result.copies != Letters)
            throw Error(QStringLiteral("The merge made %1 letters.").arg(result.copies));
        size = QFileInfo(output).size();
    }
    QFile::remove(output);
    std::sort(totals.begin(), totals.end());
    std::sort(dataParts.begin(), dataParts.end());
    const QList<Figure> out = {
        {QStringLiteral("merge"), totals[totals.size() / 2], QStringLiteral("ms"), MergeLimitMs},
        {QStringLiteral("merge-data-file"), dataParts[dataParts.size() / 2], QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("merge-document-size"), double(size) / (1 << 20), QStringLiteral("MB"), std::nullopt},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

QList<Figure> runLetterShown()
{
    if (!office::LayoutProcess::available())
        throw Error(QStringLiteral("LibreOffice is not installed here."));
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("letter.docx"));
    const QString dataPath = dir.filePath(QStringLiteral("merge.dat"));
    writeLetterTemplate(templatePath);
    writeDataFile(dataPath, 3);
    const office::MergeTable table = office::readMergeTable(dataPath);

    office::LayoutProcess::instance().stop();
    const double first = showLetter(templatePath, table, 0); // LibreOffice starts
    std::vector<double> warm;
    warm.reserve(5);
    for (int i = 0; i < 5; ++i)
        warm.push_back(showLetter(templatePath, table, 1 + i % 2));
    std::sort(warm.begin(), warm.end());
    const QList<Figure> out = {
        {QStringLiteral("letter-shown"), warm[warm.size() / 2], QStringLiteral("ms"), ShownLimitMs},
        {QStringLiteral("letter-shown-cold"), first, QStringLiteral("ms"), std::nullopt},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
