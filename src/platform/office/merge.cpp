// The merge works in two steps. The template is compiled once: every merge field and placeholder in the document,
// its headers, footers, tables and text boxes is replaced by a marker, and the parts are written out as literal
// XML between markers. Each record then only fills the markers in, so a thousand letters cost a thousand string
// fills, not a thousand copies of a document tree.
#include "platform/office/merge.h"

#include "platform/base/error.h"
#include "platform/office/docx_package.h"
#include "platform/office/layout_process.h"
#include "platform/office/merge_compile.h"
#include "platform/office/merge_fields.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace q::office {

namespace {

using namespace detail;

// ---------------------------------------------------------------------------------------------------------------
// Filling in.

void appendEscaped(QByteArray& out, const QString& value, bool attribute)
{
    const QByteArray utf8 = value.toUtf8();
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            // Control characters are no XML; a tab or line end here is one that a caller kept.
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                break;
            out += ch;
        }
    }
}

// A relationship's target: relative to the folder of the part that names it when the target lies in it.
QString relativeTarget(const QString& from, const QString& to)
{
    const QString folder = QFileInfo(from).path();
    if (to.startsWith(folder + u'/'))
        return to.mid(folder.size() + 1);
    return u'/' + to;
}

struct Image {
    bool ok = false;
    QString part; // "word/media/..."
    QSize size;
};

struct OutputPart {
    QString name; // the part's name in the package
    QString copyOf; // a header or footer made for one copy: the template's part it copies
    QList<Relationship> added;
    QHash<QString, QString> pictureIds; // media part -> relationship id
    QSet<QString> ids; // the ids the part has already
    int next = 1;

    QString newId()
    {
        QString id;
        do
            id = QStringLiteral("rIdQm%1").arg(next++);
        while (ids.contains(id));
        ids.insert(id);
        return id;
    }
};

struct HeaderPart {
    QString name; // as in the template
    QString relType;
    Pieces pieces;
    bool perCopy = false;
};

class Filler {
public:
    Filler(const std::vector<Slot>& slots, const MergeTable& data, Package& package, const MergeRequest& request,
        const Names& names)
        : slots_(slots), data_(data), package_(package), request_(request), n_(names)
    {
    }

    struct Context {
        int cursor = 0;
        int copyStart = 0;
        int copy = 0;
        OutputPart* part = nullptr;
    };

    std::vector<HeaderPart> headers;
    QHash<QPair<int, int>, QString> headerIds; // (header, copy) -> relationship id in the main document
    std::vector<std::unique_ptr<OutputPart>> headerInstances;
    Pieces finalSection;
    OutputPart* main = nullptr;

    void fill(const Pieces& pieces, Context& ctx, QByteArray& out)
    {
        for (const Chunk& c : pieces) {
            out += c.text;
            if (c.slot >= 0)
                fillSlot(slots_[size_t(c.slot)], ctx, out);
        }
    }

    QString value(const Slot& s, const Context& ctx) const
    {
        switch (s.kind) {
        case SlotKind::Text: {
            if (s.column < 0 || ctx.cursor >= data_.records.size())
                return fields::applySwitches(QString(), s.switches);
            return fields::applySwitches(data_.records[ctx.cursor].value(s.column), s.switches);
        }
        case SlotKind::RecordNumber:
            return QString::number(ctx.cursor + 1);
        case SlotKind::If: {
            QList<fields::Piece> pieces;
            for (const Slot::IfPiece& p : s.pieces)
                pieces.append(p.slot < 0 ? fields::Piece {p.text, false}
                                         : fields::Piece {value(slots_[size_t(p.slot)], ctx), true});
            return fields::evaluateIf(pieces);
        }
        default:
            return {};
        }
    }

    int docPrIds = 5000;
    qint64 paraIds = 0x100000;
    qint64 bookmarkStride = 1;

private:
    void appendText(QByteArray& out, const QString& v, bool instruction) const
    {
        if (instruction) {
            QString line = v;
            line.replace(u'\r', u' ').replace(u'\n', u' ');
            appendEscaped(out, line, false);
            return;
        }
        const QByteArray close = "</" + QByteArray::fromStdString(n_.t) + ">";
        const QByteArray open = "<" + QByteArray::fromStdString(n_.t) + " xml:space=\"preserve\">";
        qsizetype from = 0;
        for (qsizetype i = 0; i < v.size(); ++i) {
            const QChar c = v[i];
            if (c != u'\r' && c != u'\n' && c != u'\t')
                continue;
            appendEscaped(out, v.mid(from, i - from), false);
            out += close;
            out += c == u'\t' ? "<" + QByteArray::fromStdString(n_.tab) + "/>"
                              : "<" + QByteArray::fromStdString(n_.br) + "/>";
            out += open;
            if (c == u'\r' && i + 1 < v.size() && v[i + 1] == u'\n')
                ++i;
            from = i + 1;
        }
        appendEscaped(out, v.mid(from), false);
    }

    void fillSlot(const Slot& s, Context& ctx, QByteArray& out)
    {
        switch (s.kind) {
        case SlotKind::Text:
        case SlotKind::If:
        case SlotKind::RecordNumber:
            appendText(out, value(s, ctx), s.instruction);
            break;
        case SlotKind::Next:
            ++ctx.cursor;
            break;
        case SlotKind::Picture:
            picture(s, ctx, out);
            break;
        case SlotKind::DocPrId:
            out += QByteArray::number(++docPrIds);
            break;
        case SlotKind::ParaId:
            // Hexadecimal, below 0x80000000.
            out += QByteArray::number(++paraIds, 16).rightJustified(8, '0').toUpper();
            break;
        case SlotKind::BookmarkId:
            out += QByteArray::number(s.bookmark + qint64(ctx.copy) * bookmarkStride);
            break;
        case SlotKind::HeaderRel:
            out += headerId(s.header, ctx).toUtf8();
            break;
        case SlotKind::CopyEnd:
            if (ctx.cursor + 1 < data_.records.size()) {
                const QByteArray pPr = QByteArray::fromStdString(n_.pPr), p = QByteArray::fromStdString(n_.p);
                if (s.paragraph)
                    out += "<" + p + "><" + pPr + ">";
                fill(finalSection, ctx, out);
                if (s.paragraph)
                    out += "</" + pPr + "></" + p + ">";
            }
            break;
        case SlotKind::BodyStart:
        case SlotKind::BodyEnd:
            break;
        }
    }

    QString headerId(int header, Context& ctx)
    {
        const auto key = qMakePair(header, ctx.copy);
        if (const auto it = headerIds.constFind(key); it != headerIds.constEnd())
            return it.value();
        const HeaderPart& h = headers[size_t(header)];
        const QFileInfo info(h.name);
        auto part = std::make_unique<OutputPart>();
        part->copyOf = h.name;
        do
            part->name = info.path() + u'/' + info.completeBaseName()
                + QStringLiteral("_m%1.xml").arg(ctx.copy + 1 + instanceClashes_);
        while (package_.contains(part->name) && ++instanceClashes_);
        for (const Relationship& r : readRelationships(package_, h.name))
            part->ids.insert(r.id);
        Context hctx;
        hctx.cursor = ctx.copyStart;
        hctx.copyStart = ctx.copyStart;
        hctx.copy = ctx.copy;
        hctx.part = part.get();
        QByteArray xml;
        fill(h.pieces, hctx, xml);
        package_.setPart(part->name, xml);
        const QString id = main->newId();
        main->added.append({id, h.relType, relativeTarget(main->name, part->name), false});
        headerIds.insert(key, id);
        headerInstances.push_back(std::move(part));
        return id;
    }

    const Image& image(const QString& path)
    {
        if (const auto it = images_.constFind(path); it != images_.constEnd())
            return it.value();
        Image img;
        QFile file(path);
        if (file.size() <= pictureFileLimit && file.open(QIODevice::ReadOnly)) {
            QByteArray bytes = file.readAll();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            const QByteArray format = reader.format().toLower();
            QSize size = reader.size();
            QString ext;
            if (format == "jpeg" || format == "jpg")
                ext = QStringLiteral("jpeg");
            else if (format == "png" || format == "gif" || format == "bmp")
                ext = QString::fromLatin1(format);
            if (ext.isEmpty() || !size.isValid()) {
                // Another kind of picture (a TIFF, say) goes in as PNG.
                buffer.seek(0);
                QImageReader again(&buffer);
                const QImage decoded = again.read();
                if (!decoded.isNull()) {
                    QByteArray png;
                    QBuffer out(&png);
                    out.open(QIODevice::WriteOnly);
                    decoded.save(&out, "PNG");
                    bytes = png;
                    ext = QStringLiteral("png");
                    size = decoded.size();
                }
            }
            if (!ext.isEmpty() && size.isValid() && size.width() > 0 && size.height() > 0) {
                QString part;
                do
                    part = QStringLiteral("word/media/qm%1.%2").arg(++mediaCount_).arg(ext);
                while (package_.contains(part));
                package_.setPart(part, bytes);
                img.ok = true;
                img.part = part;
                img.size = size;
                extensions.insert(ext);
            }
        }
        return images_.insert(path, img).value();
    }

    void picture(const Slot& s, Context& ctx, QByteArray& out)
    {
        if (s.column < 0 || ctx.cursor >= data_.records.size())
            return;
        const QString stored = data_.records[ctx.cursor].value(s.column).trimmed();
        if (stored.isEmpty())
            return;
        const QString path = request_.resolvePicture ? request_.resolvePicture(stored) : stored;
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return;
        const Image& img = image(path);
        if (!img.ok)
            return;
        OutputPart* part = ctx.part;
        QString id = part->pictureIds.value(img.part);
        if (id.isEmpty()) {
            id = part->newId();
            part->pictureIds.insert(img.part, id);
            part->added.append({id, relImage, relativeTarget(part->name, img.part), false});
        }
        // The picture keeps its proportions within the frame.
        const double scale = std::min(double(s.cx) / img.size.width(), double(s.cy) / img.size.height());
        const qint64 cx = std::max<qint64>(1, qint64(img.size.width() * scale));
        const qint64 cy = std::max<qint64>(1, qint64(img.size.height() * scale));
        const QByteArray t = QByteArray::fromStdString(n_.t);
        const QByteArray ex = QByteArray::number(cx), ey = QByteArray::number(cy);
        const QByteArray docPr = QByteArray::number(++docPrIds);
        out += "</" + t + "><" + QByteArray::fromStdString(n_.drawing) + ">";
        out += "<wp:inline xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
               "distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\""
            + ex + "\" cy=\"" + ey + "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:docPr id=\"" + docPr
            + "\" name=\"Picture " + docPr + "\"/><wp:cNvGraphicFramePr>"
            + "<a:graphicFrameLocks xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
              "noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
            + "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
            + "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
            + "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr>"
            + "<pic:cNvPr id=\"0\" name=\"Picture " + docPr + "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
            + "<a:blip xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:embed=\""
            + id.toUtf8() + "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
            + "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + ex + "\" cy=\"" + ey + "\"/></a:xfrm>"
            + "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>"
            + "</wp:inline></" + QByteArray::fromStdString(n_.drawing) + "><" + t + " xml:space=\"preserve\">";
    }

public:
    QSet<QString> extensions; // picture formats added

private:
    const std::vector<Slot>& slots_;
    const MergeTable& data_;
    Package& package_;
    const MergeRequest& request_;
    Names n_;
    QHash<QString, Image> images_;
    int mediaCount_ = 0;
    int instanceClashes_ = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// The package around the parts.

void addRelationships(
    Package& package, const QString& partName, const QList<Relationship>& added, const QString& baseRelsOf = {})
{
    if (added.isEmpty() && baseRelsOf.isEmpty())
        return;
    const QString source = relationshipPart(baseRelsOf.isEmpty() ? partName : baseRelsOf);
    pugi::xml_document doc;
    if (package.contains(source))
        parseXml(doc, package.part(source), package.what(), source);
    pugi::xml_node root = doc.document_element();
    if (!root) {
        root = doc.append_child("Relationships");
        root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    }
    for (const Relationship& r : added) {
        pugi::xml_node n = root.append_child("Relationship");
        n.append_attribute("Id") = r.id.toUtf8().constData();
        n.append_attribute("Type") = r.type.toUtf8().constData();
        n.append_attribute("Target") = r.target.toUtf8().constData();
    }
    package.setPart(relationshipPart(partName), xmlBytes(doc));
}

void fixContentTypes(Package& package, const QString& mainPart, const QSet<QString>& extensions,
    const std::vector<std::pair<QString, QString>>& overrides)
{
    const QString name = QStringLiteral("[Content_Types].xml");
    pugi::xml_document doc;
    parseXml(doc, package.part(name), package.what(), name);
    pugi::xml_node root = doc.document_element();
    if (!root)
        throw Error(QStringLiteral("%1 is damaged: it names no content types.").arg(package.what()));
    QSet<QString> defaults;
    for (pugi::xml_node d : root.children("Default"))
        defaults.insert(QString::fromUtf8(d.attribute("Extension").value()).toLower());
    for (const QString& ext : extensions) {
        if (defaults.contains(ext))
            continue;
        pugi::xml_node d = root.prepend_child("Default");
        d.append_attribute("Extension") = ext.toUtf8().constData();
        d.append_attribute("ContentType") = ("image/" + ext).toUtf8().constData();
    }
    QHash<QString, QString> typeOf;
    for (pugi::xml_node o = root.child("Override"); o;) {
        pugi::xml_node next = o.next_sibling("Override");
        // A content type for a part that is gone (the macros, say) would be a lie.
        const QString part = QUrl::fromPercentEncoding(o.attribute("PartName").value()).mid(1);
        if (!package.contains(part))
            root.remove_child(o);
        o = next;
    }
    for (pugi::xml_node o : root.children("Override")) {
        const QString part = QString::fromUtf8(o.attribute("PartName").value());
        typeOf.insert(part.toLower(), QString::fromUtf8(o.attribute("ContentType").value()));
        if (part.compare(u'/' + mainPart, Qt::CaseInsensitive) == 0) {
            // The result is a document, whatever the template was (a template, or one with macros, which go).
            o.attribute("ContentType")
                = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
        }
    }
    for (const auto& [part, like] : overrides) {
        pugi::xml_node o = root.append_child("Override");
        o.append_attribute("PartName") = (u'/' + part).toUtf8().constData();
        QString type = typeOf.value((u'/' + like).toLower());
        if (type.isEmpty())
            type = like.contains(QLatin1String("footer"), Qt::CaseInsensitive)
                ? QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml")
                : QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
        o.append_attribute("ContentType") = type.toUtf8().constData();
    }
    package.setPart(name, xmlBytes(doc));
}

// Whether the template was made a catalogue in the word processor (its mail merge's main document type): its
// body is then repeated for every record in one document, as the word processor itself would merge it.
bool declaresCatalogue(const Package& package, const QString& mainPart)
{
    for (const Relationship& r : readRelationships(package, mainPart)) {
        if (r.type != relSettings || r.external)
            continue;
        const QString settings = resolveTarget(mainPart, r.target);
        if (!package.contains(settings))
            return false;
        pugi::xml_document doc;
        parseXml(doc, package.part(settings), package.what(), settings);
        for (pugi::xml_node merge : doc.document_element().children()) {
            if (!localNamed(merge, "mailMerge"))
                continue;
            for (pugi::xml_node type : merge.children()) {
                if (!localNamed(type, "mainDocumentType"))
                    continue;
                for (pugi::xml_attribute a : type.attributes()) {
                    const char* colon = std::strrchr(a.name(), ':');
                    if (std::strcmp(colon ? colon + 1 : a.name(), "val") == 0)
                        return std::strcmp(a.value(), "catalog") == 0;
                }
            }
        }
        return false;
    }
    return false;
}

// A merged document is no main document of a merge: the data source that the template names goes.
void dropMergeSettings(Package& package, const QString& mainPart)
{
    for (const Relationship& r : readRelationships(package, mainPart)) {
        if (r.type != relSettings || r.external)
            continue;
        const QString settings = resolveTarget(mainPart, r.target);
        if (!package.contains(settings))
            return;
        pugi::xml_document doc;
        parseXml(doc, package.part(settings), package.what(), settings);
        bool changed = false;
        for (pugi::xml_node c = doc.document_element().first_child(); c;) {
            pugi::xml_node next = c.next_sibling();
            if (localNamed(c, "mailMerge") || localNamed(c, "attachedTemplate")) {
                doc.document_element().remove_child(c);
                changed = true;
            }
            c = next;
        }
        if (changed)
            package.setPart(settings, xmlBytes(doc));
    }
}

void dropMacros(Package& package, const QString& mainPart)
{
    const QString relsName = relationshipPart(mainPart);
    if (!package.contains(relsName))
        return;
    pugi::xml_document doc;
    parseXml(doc, package.part(relsName), package.what(), relsName);
    bool changed = false;
    for (pugi::xml_node r = doc.document_element().first_child(); r;) {
        pugi::xml_node next = r.next_sibling();
        if (QString::fromUtf8(r.attribute("Type").value()) == relMacros) {
            const QString target = resolveTarget(mainPart, QString::fromUtf8(r.attribute("Target").value()));
            for (const Relationship& inner : readRelationships(package, target))
                if (!inner.external)
                    package.removePart(resolveTarget(target, inner.target));
            package.removePart(relationshipPart(target));
            package.removePart(target);
            doc.document_element().remove_child(r);
            changed = true;
        }
        r = next;
    }
    if (changed)
        package.setPart(relsName, xmlBytes(doc));
}

QString displayName(const QString& path)
{
    return QStringLiteral("The template \"%1\"").arg(QFileInfo(path).fileName());
}

bool needsConversion(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix != u"docx" && suffix != u"docm" && suffix != u"dotx" && suffix != u"dotm";
}

// A .doc (or another format the word processor reads) becomes a .docx first, once per program run and version of
// the file.
QString docxOf(const QString& path)
{
    if (!needsConversion(path))
        return path;
    const QFileInfo info(path);
    if (!info.isFile())
        throw Error(QStringLiteral("%1 does not exist.").arg(displayName(path)));
    static QMutex mutex;
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quandrel-templates-XXXXXX")));
    static QHash<QString, QString> converted;
    const QString key = info.absoluteFilePath() + u'|' + QString::number(info.size()) + u'|'
        + QString::number(info.lastModified().toMSecsSinceEpoch());
    {
        QMutexLocker lock(&mutex);
        if (const QString done = converted.value(key); !done.isEmpty() && QFileInfo::exists(done))
            return done;
    }
    if (!folder.isValid())
        throw Error(QStringLiteral("No folder for converted templates can be made in %1.").arg(QDir::tempPath()));
    const QString target
        = folder.filePath(QStringLiteral("%1-%2.docx").arg(converted.size() + 1).arg(info.completeBaseName()));
    LayoutProcess::instance().convert(path, target, QStringLiteral("docx"));
    QMutexLocker lock(&mutex);
    converted.insert(key, target);
    return target;
}

struct Compiled {
    Package package;
    QString mainPart;
    pugi::xml_document document;
    std::vector<std::pair<QString, std::unique_ptr<pugi::xml_document>>> headerDocs; // name, tree
    std::vector<QString> headerTypes;
    std::vector<Slot> slots;
    QByteArray nonce;
    Names names;
    qint64 maxBookmark = 0;
};

// Reads the template and compiles its document, headers and footers; columns are resolved against `data` when
// it is given.
void compileTemplate(const QString& templatePath, Columns& columns, Compiled& c)
{
    const QString docx = docxOf(templatePath);
    c.package = Package::read(docx, displayName(templatePath));
    c.mainPart = c.package.mainDocument();
    if (!c.package.contains(c.mainPart))
        throw Error(QStringLiteral("%1 is no Word document: it has no %2.").arg(displayName(templatePath), c.mainPart));
    if (!c.package.contains(QStringLiteral("[Content_Types].xml")))
        throw Error(
            QStringLiteral("%1 is no Word document: it names no content types.").arg(displayName(templatePath)));
    c.nonce = "QM" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "_";
    Compiler compiler(c.slots, c.nonce, columns);

    for (const Relationship& r : readRelationships(c.package, c.mainPart)) {
        if (r.external || (r.type != relHeader && r.type != relFooter))
            continue;
        const QString name = resolveTarget(c.mainPart, r.target);
        if (!c.package.contains(name))
            continue;
        auto doc = std::make_unique<pugi::xml_document>();
        parseXml(*doc, c.package.part(name), c.package.what(), name);
        compiler.compile(*doc);
        c.headerDocs.emplace_back(name, std::move(doc));
        c.headerTypes.push_back(r.type);
    }
    parseXml(c.document, c.package.part(c.mainPart), c.package.what(), c.mainPart);
    compiler.compile(c.document);
    c.names = compiler.names();
    c.maxBookmark = compiler.maxBookmark();
}

} // namespace

MergeResult mergeDocument(const MergeRequest& request, const MergeTable& data)
{
    Columns columns;
    columns.data = &data;
    Compiled c;
    compileTemplate(request.templatePath, columns, c);
    if (!columns.unknown.isEmpty()) {
        const QString list = u'"' + columns.unknown.mid(0, 5).join(QStringLiteral("\", \"")) + u'"';
        throw Error(columns.unknown.size() == 1
                ? QStringLiteral("%1 uses the field %2, which the data file has no column for.")
                      .arg(displayName(request.templatePath), list)
                : QStringLiteral("%1 uses the fields %2, which the data file has no columns for.")
                      .arg(displayName(request.templatePath), list));
    }
    if (data.records.isEmpty())
        throw Error(QStringLiteral("The data file holds no record to merge into %1.")
                        .arg(QFileInfo(request.templatePath).fileName()));

    const bool letters = request.kind == MergeKind::Letters && !declaresCatalogue(c.package, c.mainPart);
    const Names& n = c.names;
    Compiler marks(c.slots, c.nonce, columns);
    const auto mark = [&](SlotKind kind) {
        Slot s;
        s.kind = kind;
        return marks.add(s);
    };

    // Headers and footers: in letters, one that shows record values is made anew for every copy.
    std::vector<HeaderPart> headers;
    QHash<QString, int> headerIndex;
    for (size_t i = 0; i < c.headerDocs.size(); ++i) {
        HeaderPart h;
        h.name = c.headerDocs[i].first;
        h.relType = c.headerTypes[i];
        h.pieces = piecesOf(xmlBytes(*c.headerDocs[i].second), c.nonce);
        for (const Chunk& ch : h.pieces)
            h.perCopy = h.perCopy || (ch.slot >= 0 && c.slots[size_t(ch.slot)].dependsOnRecord());
        h.perCopy = h.perCopy && letters;
        headerIndex.insert(h.name.toLower(), int(i));
        headers.push_back(std::move(h));
    }

    pugi::xml_node body = c.document.document_element().child(n.body.c_str());
    if (!body)
        throw Error(QStringLiteral("%1 is damaged: its document has no body.").arg(displayName(request.templatePath)));
    pugi::xml_node finalSect;
    for (pugi::xml_node k = body.last_child(); k; k = k.previous_sibling())
        if (k.type() == pugi::node_element) {
            if (named(k, n.sectPr))
                finalSect = k;
            break;
        }

    if (letters) {
        // A section's references to headers that are made per copy point at the copy's own.
        const QList<Relationship> rels = readRelationships(c.package, c.mainPart);
        QHash<QString, int> headerOfId;
        for (const Relationship& r : rels)
            if (const int h = headerIndex.value(resolveTarget(c.mainPart, r.target).toLower(), -1);
                h >= 0 && headers[size_t(h)].perCopy)
                headerOfId.insert(r.id, h);
        std::vector<pugi::xml_node> sections;
        struct Walker : pugi::xml_tree_walker {
            const Names* n;
            std::vector<pugi::xml_node>* sections;
            bool for_each(pugi::xml_node& node) override
            {
                if (named(node, n->sectPr))
                    sections->push_back(node);
                return true;
            }
        } walker;
        walker.n = &n;
        walker.sections = &sections;
        body.traverse(walker);
        for (pugi::xml_node sect : sections)
            for (pugi::xml_node ref : sect.children()) {
                if (!named(ref, n.headerReference) && !named(ref, n.footerReference))
                    continue;
                pugi::xml_attribute id = ref.attribute(n.rId.c_str());
                const int h = headerOfId.value(QString::fromUtf8(id.value()), -1);
                if (h < 0)
                    continue;
                Slot s;
                s.kind = SlotKind::HeaderRel;
                s.header = h;
                id = marks.marker(marks.add(s)).constData();
            }
        // Each copy starts on a new page, whatever the template's first section says.
        if (!sections.empty()) {
            pugi::xml_node type = sections.front().child(n.type.c_str());
            const std::string v = type.attribute(n.val.c_str()).value();
            if (type && v != "nextPage" && v != "oddPage" && v != "evenPage")
                sections.front().remove_child(type);
        }
        // Each copy but the last ends with the template's last section, in its last paragraph as a word
        // processor puts it, or in a paragraph of its own after a closing table.
        pugi::xml_node last;
        for (pugi::xml_node k = finalSect ? finalSect.previous_sibling() : body.last_child(); k;
             k = k.previous_sibling())
            if (k.type() == pugi::node_element) {
                last = k;
                break;
            }
        Slot end;
        end.kind = SlotKind::CopyEnd;
        if (named(last, n.p) && !last.child(n.pPr.c_str()).child(n.sectPr.c_str())) {
            pugi::xml_node pPr = last.child(n.pPr.c_str());
            if (!pPr)
                pPr = last.prepend_child(n.pPr.c_str());
            const pugi::xml_node change = pPr.child(n.pPrChange.c_str());
            pugi::xml_node at
                = change ? pPr.insert_child_before(pugi::node_pcdata, change) : pPr.append_child(pugi::node_pcdata);
            at.set_value(marks.marker(marks.add(end)).constData());
        } else {
            end.paragraph = true;
            pugi::xml_node at = finalSect ? body.insert_child_before(pugi::node_pcdata, finalSect)
                                          : body.append_child(pugi::node_pcdata);
            at.set_value(marks.marker(marks.add(end)).constData());
        }
    }
    body.prepend_child(pugi::node_pcdata).set_value(marks.marker(mark(SlotKind::BodyStart)).constData());
    (finalSect ? body.insert_child_before(pugi::node_pcdata, finalSect) : body.append_child(pugi::node_pcdata))
        .set_value(marks.marker(mark(SlotKind::BodyEnd)).constData());

    // The document as prefix, body and tail.
    Pieces prefix, content, tail;
    {
        Pieces* into = &prefix;
        for (Chunk& ch : piecesOf(xmlBytes(c.document), c.nonce)) {
            const SlotKind k = ch.slot >= 0 ? c.slots[size_t(ch.slot)].kind : SlotKind::Text;
            if (ch.slot >= 0 && (k == SlotKind::BodyStart || k == SlotKind::BodyEnd)) {
                into->push_back({ch.text, -1});
                into = k == SlotKind::BodyStart ? &content : &tail;
                continue;
            }
            into->push_back(std::move(ch));
        }
    }

    Package& out = c.package;
    Filler filler(c.slots, data, out, request, n);
    filler.bookmarkStride = c.maxBookmark + 1;
    filler.headers = std::move(headers);
    if (finalSect)
        filler.finalSection = piecesOf(xmlBytes(finalSect), c.nonce);
    else
        filler.finalSection = {{"<" + QByteArray::fromStdString(n.sectPr) + "/>", -1}};
    OutputPart mainPart;
    mainPart.name = c.mainPart;
    for (const Relationship& r : readRelationships(out, c.mainPart))
        mainPart.ids.insert(r.id);
    filler.main = &mainPart;

    // Headers and footers that are the same for every copy are filled once, with the first record.
    std::vector<OutputPart> sharedHeaders;
    sharedHeaders.reserve(filler.headers.size());
    for (const HeaderPart& h : filler.headers) {
        if (h.perCopy)
            continue;
        sharedHeaders.emplace_back();
        OutputPart& part = sharedHeaders.back();
        part.name = h.name;
        for (const Relationship& r : readRelationships(out, h.name))
            part.ids.insert(r.id);
        Filler::Context ctx;
        ctx.part = &part;
        QByteArray xml;
        filler.fill(h.pieces, ctx, xml);
        out.setPart(h.name, xml);
    }

    QByteArray document;
    qsizetype bodySize = 0;
    for (const Chunk& ch : content)
        bodySize += ch.text.size() + 64;
    document.reserve(qsizetype(std::min<qint64>(qint64(bodySize) * (data.records.size() + 1), 512ll << 20)));
    Filler::Context ctx;
    ctx.part = &mainPart;
    filler.fill(prefix, ctx, document);
    MergeResult result;
    while (ctx.cursor < data.records.size()) {
        ctx.copyStart = ctx.cursor;
        filler.fill(content, ctx, document);
        ++result.copies;
        ++ctx.cursor;
        ++ctx.copy;
    }
    // The tail (the last section) belongs to the last copy.
    --ctx.copy;
    ctx.cursor = std::min<int>(ctx.cursor, int(data.records.size()) - 1);
    ctx.copyStart = std::min(ctx.copyStart, ctx.cursor);
    filler.fill(tail, ctx, document);
    out.setPart(c.mainPart, document);

    addRelationships(out, c.mainPart, mainPart.added);
    for (const OutputPart& part : sharedHeaders)
        addRelationships(out, part.name, part.added);
    std::vector<std::pair<QString, QString>> overrides;
    for (size_t i = 0; i < filler.headerInstances.size(); ++i) {
        const OutputPart& part = *filler.headerInstances[i];
        addRelationships(out, part.name, part.added, part.copyOf);
        overrides.emplace_back(part.name, part.copyOf);
    }
    dropMacros(out, c.mainPart);
    dropMergeSettings(out, c.mainPart);
    fixContentTypes(out, c.mainPart, filler.extensions, overrides);
    // A long document is packed fast rather than small.
    out.write(request.outputPath, document.size() > (4 << 20) ? 1 : 6);
    if (!letters)
        result.copies = int(data.records.size());
    return result;
}

QStringList templateFields(const QString& templatePath)
{
    Columns columns;
    Compiled c;
    compileTemplate(templatePath, columns, c);
    return columns.used;
}

} // namespace q::office
