#include "docx_fixture.h"

#include "platform/office/docx_package.h"

#include <QProcess>
#include <QStandardPaths>

#include <pugixml.hpp>

namespace q::test {

namespace {

const QString namespaces
    = QStringLiteral("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                     "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                     "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                     "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
                     "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
                     "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
                     "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" mc:Ignorable=\"w14\"");

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

QString para(const QString& content)
{
    return QStringLiteral("<w:p><w:pPr><w:spacing w:after=\"120\"/></w:pPr>") + content + QStringLiteral("</w:p>");
}

QString run(const QString& text)
{
    return QStringLiteral("<w:r><w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr><w:t xml:space=\"preserve\">")
        + escaped(text) + QStringLiteral("</w:t></w:r>");
}

QString field(const QStringList& instruction, const QString& result)
{
    QString s = QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>");
    for (const QString& piece : instruction)
        s += piece.startsWith(QLatin1String("<w:")) ? piece
                                                    : QStringLiteral("<w:r><w:instrText xml:space=\"preserve\">")
                + escaped(piece) + QStringLiteral("</w:instrText></w:r>");
    s += QStringLiteral("<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>");
    if (!result.isEmpty())
        s += result.startsWith(QLatin1String("<w:")) ? result
                                                     : QStringLiteral("<w:r><w:rPr><w:b/><w:noProof/></w:rPr><w:t>")
                + escaped(result) + QStringLiteral("</w:t></w:r>");
    s += QStringLiteral("<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
    return s;
}

QString simpleField(const QString& instruction, const QString& result)
{
    return QStringLiteral("<w:fldSimple w:instr=\"") + escaped(instruction) + QStringLiteral("\">") + run(result)
        + QStringLiteral("</w:fldSimple>");
}

QString cellTable(const QString& cellContent, int widthTwips)
{
    return QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"%1\" w:type=\"dxa\"/></w:tblPr><w:tblGrid><w:gridCol "
                          "w:w=\"%1\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"%1\" w:type=\"dxa\"/></w:tcPr>")
               .arg(widthTwips)
        + cellContent + QStringLiteral("</w:tc></w:tr></w:tbl>");
}

QString textBox(const QString& content, qint64 cx, qint64 cy)
{
    const QString ext = QStringLiteral("cx=\"%1\" cy=\"%2\"").arg(cx).arg(cy);
    return QStringLiteral("<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:anchor distT=\"0\" "
                          "distB=\"0\" distL=\"114300\" distR=\"114300\" simplePos=\"0\" relativeHeight=\"251659264\" "
                          "behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" "
                          "y=\"0\"/><wp:positionH relativeFrom=\"column\"><wp:posOffset>0</wp:posOffset></wp:positionH>"
                          "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV>"
                          "<wp:extent ")
        + ext
        + QStringLiteral("/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapSquare wrapText=\"bothSides\"/>"
                         "<wp:docPr id=\"1\" name=\"Text Box 1\"/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData "
                         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>"
                         "<wps:cNvSpPr txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext ")
        + ext
        + QStringLiteral("/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx>"
                         "<w:txbxContent>")
        + content
        + QStringLiteral("</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor>"
                         "</w:drawing></mc:Choice></mc:AlternateContent></w:r>");
}

QString pageBreak()
{
    return QStringLiteral("<w:r><w:br w:type=\"page\"/></w:r>");
}

void Docx::write(const QString& path) const
{
    office::Package p;
    QString types = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>");
    QString rels
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    QString refs;
    const auto hf = [&](const QString& kind, const QString& content) {
        const QString tag = kind == u"header" ? QStringLiteral("hdr") : QStringLiteral("ftr");
        const QString name = kind + QStringLiteral("1.xml");
        types
            += QStringLiteral("<Override PartName=\"/word/%1\" "
                              "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.%2+xml\"/>")
                   .arg(name, kind);
        rels += QStringLiteral("<Relationship Id=\"rId%1\" "
                               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/%1\" "
                               "Target=\"%2\"/>")
                    .arg(kind, name);
        refs += QStringLiteral("<w:%1Reference w:type=\"default\" r:id=\"rId%1\"/>").arg(kind);
        p.setPart(QStringLiteral("word/") + name,
            (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:%1 ").arg(tag) + namespaces
                + u'>' + content + QStringLiteral("</w:%1>").arg(tag))
                .toUtf8());
    };
    if (!header.isEmpty())
        hf(QStringLiteral("header"), header);
    if (!footer.isEmpty())
        hf(QStringLiteral("footer"), footer);
    types += QStringLiteral("</Types>");
    rels += QStringLiteral("</Relationships>");
    p.setPart(QStringLiteral("[Content_Types].xml"), types.toUtf8());
    p.setPart(QStringLiteral("_rels/.rels"),
        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" "
                          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                          "Target=\"word/document.xml\"/></Relationships>"));
    p.setPart(QStringLiteral("word/_rels/document.xml.rels"), rels.toUtf8());
    const QString type = sectionType.isEmpty() ? QString() : QStringLiteral("<w:type w:val=\"%1\"/>").arg(sectionType);
    p.setPart(QStringLiteral("word/document.xml"),
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document ") + namespaces
            + QStringLiteral("><w:body>") + body + QStringLiteral("<w:sectPr>") + refs + type
            + QStringLiteral("<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                             "w:bottom=\"1440\" w:left=\"1440\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>"
                             "</w:sectPr></w:body></w:document>"))
            .toUtf8());
    for (const auto& [name, bytes] : parts)
        p.setPart(name, bytes);
    p.write(path);
}

QByteArray partOf(const QString& docx, const QString& part)
{
    return office::Package::read(docx, QStringLiteral("The document")).part(part);
}

QStringList partNames(const QString& docx)
{
    return office::Package::read(docx, QStringLiteral("The document")).names();
}

QStringList paragraphs(const QString& docx, const QString& part)
{
    pugi::xml_document doc;
    office::parseXml(doc, partOf(docx, part), QStringLiteral("The document"), part);
    QStringList out;
    struct Walker : pugi::xml_tree_walker {
        QStringList* out;
        static void own(const pugi::xml_node& node, QString& text)
        {
            for (pugi::xml_node c : node.children()) {
                const std::string name = c.name();
                if (name == "w:p" || name == "w:txbxContent")
                    continue;
                if (name == "w:t")
                    text += QString::fromUtf8(c.text().get());
                else if (name == "w:tab")
                    text += u'\t';
                else if (name == "w:br")
                    text += u'\n';
                else
                    own(c, text);
            }
        }
        bool for_each(pugi::xml_node& node) override
        {
            if (std::string(node.name()) == "w:p") {
                QString text;
                own(node, text);
                out->append(text);
            }
            return true;
        }
    } walker;
    walker.out = &out;
    doc.traverse(walker);
    return out;
}

office::MergeTable data(const QStringList& columns, const QList<QStringList>& records)
{
    office::MergeTable t;
    t.columns = columns;
    t.records = records;
    return t;
}

QString pdfText(const QString& pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace q::test
