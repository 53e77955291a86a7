#include "template_docx.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <zip.h>

namespace q::templates {

// ---------------------------------------------------------------------------------------------------------------
// Reading the source

namespace {

[[noreturn]] void fail(int line, const QString& what)
{
    throw Error(QStringLiteral("Line %1: %2").arg(line).arg(what));
}

// Bold (**), italic (//), fields and pictures («Column», «Column|\b ", "», «picture:Column»), «NEXT», «DATE».
Inlines parseInlines(const QString& text, int line)
{
    Inlines out;
    bool bold = false, italic = false;
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty())
            out.append({Inline::Kind::Text, run, {}, bold, italic});
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'<' && text.mid(i, 4) == u"<br>") {
            flush();
            out.append({Inline::Kind::Break, {}, {}, false, false});
            i += 3;
        } else if (c == u'*' && text.mid(i, 2) == u"**") {
            flush();
            bold = !bold;
            ++i;
        } else if (c == u'/' && text.mid(i, 2) == u"//") {
            flush();
            italic = !italic;
            ++i;
        } else if (c == u'«') {
            const qsizetype end = text.indexOf(u'»', i);
            if (end < 0)
                fail(line, QStringLiteral("a field is not closed"));
            flush();
            const QString inside = text.mid(i + 1, end - i - 1);
            Inline f;
            f.bold = bold;
            f.italic = italic;
            if (inside == u"NEXT") {
                f.kind = Inline::Kind::Next;
            } else if (inside == u"DATE") {
                f.kind = Inline::Kind::Date;
            } else if (inside.startsWith(u"picture:")) {
                f.kind = Inline::Kind::Picture;
                f.text = inside.mid(8).trimmed();
            } else {
                f.kind = Inline::Kind::Field;
                const qsizetype bar = inside.indexOf(u'|');
                f.text = (bar < 0 ? inside : inside.left(bar)).trimmed();
                f.switches = bar < 0 ? QString() : inside.mid(bar + 1).trimmed();
            }
            if ((f.kind == Inline::Kind::Field || f.kind == Inline::Kind::Picture) && f.text.isEmpty())
                fail(line, QStringLiteral("a field names no column"));
            out.append(f);
            i = end;
        } else {
            run.append(c);
        }
    }
    flush();
    if (bold || italic)
        fail(line, QStringLiteral("bold or italic is not closed"));
    return out;
}

// The cells of a table row: split at "|", but not within a field, whose switches follow a "|" of their own.
QStringList splitCells(const QString& row)
{
    QStringList cells;
    QString cell;
    bool inField = false;
    for (QChar c : row) {
        if (c == u'«')
            inField = true;
        else if (c == u'»')
            inField = false;
        if (c == u'|' && !inField) {
            cells.append(cell);
            cell.clear();
        } else {
            cell.append(c);
        }
    }
    cells.append(cell);
    return cells;
}

QList<int> parseWidths(const QStringList& words, int line, bool* grid)
{
    QList<int> widths;
    for (const QString& w : words) {
        if (w == u"plain") {
            *grid = false;
            continue;
        }
        bool ok = false;
        const int n = w.toInt(&ok);
        if (!ok || n <= 0)
            fail(line, QStringLiteral("a column width is no number: %1").arg(w));
        widths.append(n);
    }
    return widths;
}

} // namespace

Template parseTemplate(const QString& source)
{
    Template t;
    Blocks* section = &t.body;
    QStringList lines = source.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);

    Block paragraph;
    bool inParagraph = false;
    QList<int> nextWidths;
    bool nextGrid = true;
    Block table;
    bool inTable = false;

    const auto endParagraph = [&] {
        if (inParagraph)
            section->append(paragraph);
        inParagraph = false;
    };
    const auto endTable = [&] {
        if (inTable)
            section->append(table);
        inTable = false;
    };

    for (int n = 0; n < lines.size(); ++n) {
        const int line = n + 1;
        const QString& raw = lines.at(n);
        const QString text = raw.trimmed();
        if (text.startsWith(u'%'))
            continue;
        if (!text.startsWith(u'|'))
            endTable();
        if (text.isEmpty()) {
            endParagraph();
            continue;
        }
        if (text.startsWith(u'@')) {
            endParagraph();
            const QStringList words = text.mid(1).split(u' ', Qt::SkipEmptyParts);
            const QString what = words.value(0);
            if (what == u"header")
                section = &t.header;
            else if (what == u"footer")
                section = &t.footer;
            else if (what == u"body")
                section = &t.body;
            else if (what == u"title")
                t.title = text.mid(7).trimmed();
            else if (what == u"table")
                nextWidths = parseWidths(words.mid(1), line, &nextGrid);
            else if (what == u"catalogue")
                t.catalogue = true;
            else if (what == u"page") {
                for (int i = 1; i < words.size(); ++i) {
                    if (words.at(i) == u"landscape")
                        t.landscape = true;
                    else if (words.at(i) == u"portrait")
                        t.landscape = false;
                    else if (words.at(i) == u"margins" && i + 4 < words.size()) {
                        for (int m = 0; m < 4; ++m) {
                            bool ok = false;
                            t.margins[m] = words.value(i + 1 + m).toInt(&ok);
                            if (!ok)
                                fail(line, QStringLiteral("margins are four numbers of millimetres"));
                        }
                        i += 4;
                    } else
                        fail(line, QStringLiteral("unknown page setting %1").arg(words.at(i)));
                }
            } else
                fail(line, QStringLiteral("unknown directive @%1").arg(what));
            continue;
        }
        if (text.startsWith(u'|')) {
            endParagraph();
            if (!text.endsWith(u'|') || text.size() < 2)
                fail(line, QStringLiteral("a table row ends with |"));
            QList<Inlines> cells;
            for (const QString& cell : splitCells(text.mid(1, text.size() - 2)))
                cells.append(parseInlines(cell.trimmed(), line));
            if (!inTable) {
                table = Block();
                table.kind = Block::Kind::Table;
                table.widths = nextWidths;
                table.grid = nextGrid;
                nextWidths.clear();
                nextGrid = true;
                inTable = true;
            }
            if (!table.rows.isEmpty() && table.rows.first().size() != cells.size())
                fail(line,
                    QStringLiteral("a table row has %1 cells, the first had %2")
                        .arg(cells.size())
                        .arg(table.rows.first().size()));
            table.rows.append(cells);
            if (!table.widths.isEmpty() && table.widths.size() != cells.size())
                fail(line,
                    QStringLiteral("the table has %1 widths for %2 columns")
                        .arg(table.widths.size())
                        .arg(cells.size()));
            continue;
        }
        if (text == u"---" || text == u"===") {
            endParagraph();
            Block b;
            b.kind = text == u"---" ? Block::Kind::Rule : Block::Kind::PageBreak;
            section->append(b);
            continue;
        }
        // How a block stands ("> " right, "^ " centre, "~ " small) comes first, and starts a block of its own; a
        // heading may follow.
        QString body = text;
        Block::Align align = Block::Align::Left;
        if (body.startsWith(u"> ") || body.startsWith(u"^ ") || body.startsWith(u"~ "))
            endParagraph();
        if (!inParagraph) {
            if (body.startsWith(u"> ")) {
                align = Block::Align::Right;
                body = body.mid(2);
            } else if (body.startsWith(u"^ ")) {
                align = Block::Align::Centre;
                body = body.mid(2);
            }
        }
        const struct {
            const char16_t* prefix;
            const char* style;
        } headings[] = {{u"### ", "Heading2"}, {u"## ", "Heading1"}, {u"# ", "Title"}};
        bool heading = false;
        for (const auto& h : headings) {
            if (body.startsWith(QStringView(h.prefix))) {
                endParagraph();
                Block b;
                b.style = QString::fromLatin1(h.style);
                b.align = align;
                b.inlines = parseInlines(body.mid(QStringView(h.prefix).size()), line);
                section->append(b);
                heading = true;
                break;
            }
        }
        if (heading)
            continue;
        // A paragraph: its lines are kept as lines; a line of one "\\" is an empty one.
        if (!inParagraph) {
            paragraph = Block();
            paragraph.align = align;
            if (body.startsWith(u"~ ")) {
                paragraph.style = QStringLiteral("Small");
                body = body.mid(2);
            }
            inParagraph = true;
        } else {
            paragraph.inlines.append({Inline::Kind::Break, {}, {}, false, false});
        }
        if (body != u"\\")
            paragraph.inlines.append(parseInlines(body, line));
    }
    endParagraph();
    endTable();
    return t;
}

QStringList templateColumns(const Template& t)
{
    QStringList out;
    const auto add = [&](const Inlines& inlines) {
        for (const Inline& i : inlines)
            if ((i.kind == Inline::Kind::Field || i.kind == Inline::Kind::Picture) && !out.contains(i.text))
                out.append(i.text);
    };
    for (const Blocks* section : {&t.header, &t.body, &t.footer})
        for (const Block& b : *section) {
            add(b.inlines);
            for (const QList<Inlines>& row : b.rows)
                for (const Inlines& cell : row)
                    add(cell);
        }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Writing the document

namespace {

constexpr const char* W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* Accent = "1D4E89";

int twips(int millimetres)
{
    return millimetres * 1440 * 10 / 254;
}

std::string utf8(const QString& s)
{
    return s.toStdString();
}

pugi::xml_node add(pugi::xml_node parent, const char* name)
{
    return parent.append_child(name);
}

void attr(pugi::xml_node n, const char* name, const std::string& value)
{
    n.append_attribute(name).set_value(value.c_str());
}

void runText(pugi::xml_node run, const QString& text)
{
    pugi::xml_node t = add(run, "w:t");
    attr(t, "xml:space", "preserve");
    t.text().set(utf8(text).c_str());
}

pugi::xml_node newRun(pugi::xml_node p, const Inline& i)
{
    pugi::xml_node r = add(p, "w:r");
    if (i.bold || i.italic) {
        pugi::xml_node rpr = add(r, "w:rPr");
        if (i.bold)
            add(rpr, "w:b");
        if (i.italic)
            add(rpr, "w:i");
    }
    return r;
}

// A complex field: begin, its instruction, separate, the text shown until it is updated, end.
void complexField(pugi::xml_node p, const Inline& i, const QString& instruction, const QString& shown)
{
    attr(add(newRun(p, i), "w:fldChar"), "w:fldCharType", "begin");
    pugi::xml_node instr = add(newRun(p, i), "w:instrText");
    attr(instr, "xml:space", "preserve");
    instr.text().set(utf8(instruction).c_str());
    attr(add(newRun(p, i), "w:fldChar"), "w:fldCharType", "separate");
    runText(newRun(p, i), shown);
    attr(add(newRun(p, i), "w:fldChar"), "w:fldCharType", "end");
}

void writeInlines(pugi::xml_node p, const Inlines& inlines)
{
    for (const Inline& i : inlines) {
        switch (i.kind) {
        case Inline::Kind::Text:
            runText(newRun(p, i), i.text);
            break;
        case Inline::Kind::Break:
            add(newRun(p, i), "w:br");
            break;
        case Inline::Kind::Field: {
            QString instruction = QStringLiteral(" MERGEFIELD \"%1\" ").arg(i.text);
            if (!i.switches.isEmpty())
                instruction += i.switches + u' ';
            complexField(p, i, instruction, u'«' + i.text + u'»');
            break;
        }
        case Inline::Kind::Picture:
            // Typed, as a person would type it: the merge puts the picture whose path the column holds here.
            runText(newRun(p, i), QStringLiteral("«picture:%1»").arg(i.text));
            break;
        case Inline::Kind::Next:
            complexField(p, i, QStringLiteral(" NEXT "), {});
            break;
        case Inline::Kind::Date:
            complexField(p, i, QStringLiteral(" DATE \\@ \"d MMMM yyyy\" "), QStringLiteral("Date"));
            break;
        }
    }
}

void paragraphProps(pugi::xml_node p, const Block& b)
{
    pugi::xml_node ppr = add(p, "w:pPr");
    if (b.style != u"Normal")
        attr(add(ppr, "w:pStyle"), "w:val", utf8(b.style));
    if (b.kind == Block::Kind::Rule) {
        pugi::xml_node bottom = add(add(ppr, "w:pBdr"), "w:bottom");
        attr(bottom, "w:val", "single");
        attr(bottom, "w:sz", "6");
        attr(bottom, "w:space", "1");
        attr(bottom, "w:color", Accent);
    }
    if (b.align != Block::Align::Left)
        attr(add(ppr, "w:jc"), "w:val", b.align == Block::Align::Right ? "right" : "center");
}

void writeTable(pugi::xml_node parent, const Block& b, int textWidth)
{
    pugi::xml_node tbl = add(parent, "w:tbl");
    pugi::xml_node tpr = add(tbl, "w:tblPr");
    attr(add(tpr, "w:tblStyle"), "w:val", b.grid ? "QuandrelGrid" : "QuandrelPlain");
    pugi::xml_node tw = add(tpr, "w:tblW");
    attr(tw, "w:w", std::to_string(textWidth));
    attr(tw, "w:type", "dxa");
    attr(add(tpr, "w:tblLayout"), "w:type", "fixed");
    const int columns = static_cast<int>(b.rows.value(0).size());
    QList<int> widths = b.widths;
    if (widths.isEmpty())
        for (int c = 0; c < columns; ++c)
            widths.append(100 / std::max(columns, 1));
    int total = 0;
    for (int w : widths)
        total += w;
    pugi::xml_node grid = add(tbl, "w:tblGrid");
    QList<int> dxa;
    for (int w : widths) {
        dxa.append(textWidth * w / std::max(total, 1));
        attr(add(grid, "w:gridCol"), "w:w", std::to_string(dxa.last()));
    }
    for (const QList<Inlines>& row : b.rows) {
        pugi::xml_node tr = add(tbl, "w:tr");
        attr(add(add(tr, "w:trPr"), "w:cantSplit"), "w:val", "true");
        for (int c = 0; c < row.size(); ++c) {
            pugi::xml_node tc = add(tr, "w:tc");
            pugi::xml_node cw = add(add(tc, "w:tcPr"), "w:tcW");
            attr(cw, "w:w", std::to_string(dxa.value(c)));
            attr(cw, "w:type", "dxa");
            pugi::xml_node p = add(tc, "w:p");
            pugi::xml_node spacing = add(add(p, "w:pPr"), "w:spacing");
            attr(spacing, "w:before", "40");
            attr(spacing, "w:after", "40");
            writeInlines(p, row.at(c));
        }
    }
}

// A table is followed by an empty paragraph, which keeps two tables apart and ends a header or footer as it must;
// only the body may end with a table, so that the rows of a catalogue, repeated for every record, meet as one list.
void writeBlocks(pugi::xml_node parent, const Blocks& blocks, int textWidth, bool mayEndWithTable = false)
{
    for (qsizetype k = 0; k < blocks.size(); ++k) {
        const Block& b = blocks.at(k);
        if (b.kind == Block::Kind::Table) {
            writeTable(parent, b, textWidth);
            if (!(mayEndWithTable && k + 1 == blocks.size())) {
                pugi::xml_node p = add(parent, "w:p");
                if (!mayEndWithTable) {
                    // In a header or footer the paragraph that must end it takes no room.
                    pugi::xml_node ppr = add(p, "w:pPr");
                    pugi::xml_node spacing = add(ppr, "w:spacing");
                    attr(spacing, "w:before", "0");
                    attr(spacing, "w:after", "0");
                    attr(spacing, "w:line", "20");
                    attr(spacing, "w:lineRule", "exact");
                }
            }
            continue;
        }
        pugi::xml_node p = add(parent, "w:p");
        paragraphProps(p, b);
        if (b.kind == Block::Kind::PageBreak)
            attr(add(add(p, "w:r"), "w:br"), "w:type", "page");
        else
            writeInlines(p, b.inlines);
    }
}

std::string xmlText(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

pugi::xml_node partRoot(pugi::xml_document& doc, const char* name)
{
    pugi::xml_node decl = doc.prepend_child(pugi::node_declaration);
    attr(decl, "version", "1.0");
    attr(decl, "encoding", "UTF-8");
    attr(decl, "standalone", "yes");
    pugi::xml_node root = add(doc, name);
    attr(root, "xmlns:w", W);
    attr(root, "xmlns:r", R);
    return root;
}

std::string documentPart(const Template& t)
{
    pugi::xml_document doc;
    pugi::xml_node body = add(partRoot(doc, "w:document"), "w:body");
    const int pageWidth = t.landscape ? 16838 : 11906;
    const int pageHeight = t.landscape ? 11906 : 16838;
    const int textWidth = pageWidth - twips(t.margins[1]) - twips(t.margins[3]);
    writeBlocks(body, t.body, textWidth, true);
    pugi::xml_node sect = add(body, "w:sectPr");
    if (!t.header.isEmpty()) {
        pugi::xml_node h = add(sect, "w:headerReference");
        attr(h, "w:type", "default");
        attr(h, "r:id", "rIdHeader");
    }
    if (!t.footer.isEmpty()) {
        pugi::xml_node f = add(sect, "w:footerReference");
        attr(f, "w:type", "default");
        attr(f, "r:id", "rIdFooter");
    }
    pugi::xml_node size = add(sect, "w:pgSz");
    attr(size, "w:w", std::to_string(pageWidth));
    attr(size, "w:h", std::to_string(pageHeight));
    if (t.landscape)
        attr(size, "w:orient", "landscape");
    pugi::xml_node mar = add(sect, "w:pgMar");
    attr(mar, "w:top", std::to_string(twips(t.margins[0])));
    attr(mar, "w:right", std::to_string(twips(t.margins[1])));
    attr(mar, "w:bottom", std::to_string(twips(t.margins[2])));
    attr(mar, "w:left", std::to_string(twips(t.margins[3])));
    attr(mar, "w:header", std::to_string(twips(10)));
    attr(mar, "w:footer", std::to_string(twips(10)));
    attr(mar, "w:gutter", "0");
    return xmlText(doc);
}

std::string headerFooterPart(const Template& t, bool header)
{
    pugi::xml_document doc;
    pugi::xml_node root = partRoot(doc, header ? "w:hdr" : "w:ftr");
    const int pageWidth = t.landscape ? 16838 : 11906;
    writeBlocks(root, header ? t.header : t.footer, pageWidth - twips(t.margins[1]) - twips(t.margins[3]));
    return xmlText(doc);
}

const char* const Styles = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:eastAsia="Arial" w:cs="Arial"/><w:sz w:val="21"/><w:szCs w:val="21"/><w:lang w:val="en-AU"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after="120" w:line="264" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>
<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>
<w:style w:type="paragraph" w:styleId="Title"><w:name w:val="Title"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/><w:pPr><w:spacing w:after="60"/></w:pPr><w:rPr><w:b/><w:color w:val="1D4E89"/><w:sz w:val="40"/><w:szCs w:val="40"/></w:rPr></w:style>
<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/><w:pPr><w:keepNext/><w:spacing w:before="240" w:after="120"/><w:outlineLvl w:val="0"/></w:pPr><w:rPr><w:b/><w:color w:val="1D4E89"/><w:sz w:val="28"/><w:szCs w:val="28"/></w:rPr></w:style>
<w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="heading 2"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/><w:pPr><w:keepNext/><w:spacing w:before="180" w:after="60"/><w:outlineLvl w:val="1"/></w:pPr><w:rPr><w:b/><w:sz w:val="22"/><w:szCs w:val="22"/></w:rPr></w:style>
<w:style w:type="paragraph" w:styleId="Small"><w:name w:val="Small print"/><w:basedOn w:val="Normal"/><w:qFormat/><w:pPr><w:spacing w:after="40"/></w:pPr><w:rPr><w:color w:val="595959"/><w:sz w:val="16"/><w:szCs w:val="16"/></w:rPr></w:style>
<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/><w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>
<w:style w:type="table" w:styleId="QuandrelGrid"><w:name w:val="Quandrel Grid"/><w:basedOn w:val="TableNormal"/><w:pPr><w:spacing w:before="40" w:after="40"/></w:pPr><w:tblPr><w:tblBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="A6A6A6"/><w:left w:val="single" w:sz="4" w:space="0" w:color="A6A6A6"/><w:bottom w:val="single" w:sz="4" w:space="0" w:color="A6A6A6"/><w:right w:val="single" w:sz="4" w:space="0" w:color="A6A6A6"/><w:insideH w:val="single" w:sz="4" w:space="0" w:color="A6A6A6"/><w:insideV w:val="single" w:sz="4" w:space="0" w:color="A6A6A6"/></w:tblBorders></w:tblPr></w:style>
<w:style w:type="table" w:styleId="QuandrelPlain"><w:name w:val="Quandrel Plain"/><w:basedOn w:val="TableNormal"/><w:pPr><w:spacing w:before="20" w:after="20"/></w:pPr></w:style>
</w:styles>)";

std::string contentTypes(const Template& t)
{
    std::string out = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/><Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/><Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/><Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)";
    if (!t.header.isEmpty())
        out += R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)";
    if (!t.footer.isEmpty())
        out += R"(<Override PartName="/word/footer1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"/>)";
    return out + "</Types>";
}

const char* const PackageRels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/></Relationships>)";

// A catalogue says so as a word processor does: the main document of a catalog merge, over a text file. The data
// source itself is the agency's to attach; a path of ours would name no file on its workstations.
std::string settingsPart(const Template& t)
{
    std::string out = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
    if (t.catalogue)
        out += R"(<w:mailMerge><w:mainDocumentType w:val="catalog"/><w:dataType w:val="textFile"/></w:mailMerge>)";
    return out + R"(<w:defaultTabStop w:val="720"/><w:characterSpacingControl w:val="doNotCompress"/></w:settings>)";
}

std::string documentRels(const Template& t)
{
    std::string out = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rIdStyles" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rIdSettings" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)";
    if (!t.header.isEmpty())
        out += R"(<Relationship Id="rIdHeader" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)";
    if (!t.footer.isEmpty())
        out += R"(<Relationship Id="rIdFooter" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer" Target="footer1.xml"/>)";
    return out + "</Relationships>";
}

std::string corePart(const Template& t)
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.prepend_child(pugi::node_declaration);
    attr(decl, "version", "1.0");
    attr(decl, "encoding", "UTF-8");
    attr(decl, "standalone", "yes");
    pugi::xml_node root = add(doc, "cp:coreProperties");
    attr(root, "xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    attr(root, "xmlns:dc", "http://purl.org/dc/elements/1.1/");
    add(root, "dc:title").text().set(utf8(t.title).c_str());
    add(root, "dc:creator").text().set("Quandrel");
    return xmlText(doc);
}

// A ZIP archive in memory.
class Archive {
public:
    Archive()
    {
        zip_error_t error;
        zip_error_init(&error);
        source_ = zip_source_buffer_create(nullptr, 0, 0, &error);
        if (source_)
            zip_ = zip_open_from_source(source_, ZIP_TRUNCATE, &error);
        zip_error_fini(&error);
        if (!zip_)
            throw Error(QStringLiteral("The document archive could not be made."));
        zip_source_keep(source_);
    }
    ~Archive()
    {
        if (zip_)
            zip_discard(zip_);
        if (source_)
            zip_source_free(source_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    void add(const char* name, const std::string& content)
    {
        texts_.push_back(std::make_unique<std::string>(content));
        zip_source_t* s = zip_source_buffer(zip_, texts_.back()->data(), texts_.back()->size(), 0);
        const zip_int64_t index = s ? zip_file_add(zip_, name, s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (s)
                zip_source_free(s);
            throw Error(QStringLiteral("The part %1 could not be added to the document.").arg(QString::fromUtf8(name)));
        }
        zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }

    QByteArray close()
    {
        if (zip_close(zip_) != 0)
            throw Error(QStringLiteral("The document archive could not be closed."));
        zip_ = nullptr;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_source_stat(source_, &st) != 0 || zip_source_open(source_) != 0)
            throw Error(QStringLiteral("The document archive could not be read."));
        QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
        const zip_int64_t got = zip_source_read(source_, bytes.data(), st.size);
        zip_source_close(source_);
        if (got != static_cast<zip_int64_t>(st.size))
            throw Error(QStringLiteral("The document archive could not be read."));
        return bytes;
    }

private:
    zip_source_t* source_ = nullptr;
    zip_t* zip_ = nullptr;
    std::vector<std::unique_ptr<std::string>> texts_;
};

} // namespace

QByteArray docxOf(const Template& t)
{
    Archive zip;
    zip.add("[Content_Types].xml", contentTypes(t));
    zip.add("_rels/.rels", PackageRels);
    zip.add("docProps/core.xml", corePart(t));
    zip.add("word/document.xml", documentPart(t));
    zip.add("word/styles.xml", Styles);
    zip.add("word/settings.xml", settingsPart(t));
    zip.add("word/_rels/document.xml.rels", documentRels(t));
    if (!t.header.isEmpty())
        zip.add("word/header1.xml", headerFooterPart(t, true));
    if (!t.footer.isEmpty())
        zip.add("word/footer1.xml", headerFooterPart(t, false));
    return zip.close();
}

void writeDocx(const Template& t, const QString& path)
{
    try {
        writeFileAtomically(path, docxOf(t));
    } catch (const std::runtime_error& e) {
        throw Error(QStringLiteral("%1 could not be written: %2").arg(path, QString::fromUtf8(e.what())));
    }
}

} // namespace q::templates
