#include "platform/office/docx_package.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#include <zip.h>

namespace q::office {

namespace {

QString zipMessage(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString key(const QString& name)
{
    // Part names compare without regard to case.
    return lowerAscii(name);
}

bool packedPicture(const QString& name)
{
    static const QStringList packed {".jpg", ".jpeg", ".png", ".gif", ".tif", ".tiff", ".emz", ".wdp"};
    const QString lower = key(name);
    for (const QString& ext : packed)
        if (lower.endsWith(ext))
            return true;
    return false;
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Below these sizes the ratio says nothing: a small part of blanks packs to almost nothing, and harms nobody.
constexpr qint64 partRatioFloor = 64 << 10;
constexpr qint64 packageRatioFloor = 1 << 20;

// The text of an XML part as UTF-8, whichever of the encodings XML allows it is in (by its byte-order mark or its
// first characters); the bytes as they are when they are no XML.
QByteArray xmlText(const QByteArray& bytes)
{
    const auto starts = [&](std::initializer_list<unsigned char> b) {
        if (bytes.size() < qsizetype(b.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char c : b)
            if (static_cast<unsigned char>(bytes[i++]) != c)
                return false;
        return true;
    };
    std::optional<QStringConverter::Encoding> wide;
    if (starts({0xFF, 0xFE, 0, 0}) || starts({'<', 0, 0, 0}))
        wide = QStringConverter::Utf32LE;
    else if (starts({0, 0, 0xFE, 0xFF}) || starts({0, 0, 0, '<'}))
        wide = QStringConverter::Utf32BE;
    else if (starts({0xFF, 0xFE}) || starts({'<', 0}))
        wide = QStringConverter::Utf16LE;
    else if (starts({0xFE, 0xFF}) || starts({0, '<'}))
        wide = QStringConverter::Utf16BE;
    if (!wide)
        return bytes;
    QStringDecoder decode(*wide);
    return QString(decode(bytes)).toUtf8();
}

bool looksLikeXml(const QString& name, const QByteArray& text)
{
    const QString lower = key(name);
    if (lower.endsWith(QLatin1String(".xml")) || lower.endsWith(QLatin1String(".rels"))
        || lower.endsWith(QLatin1String(".vml")))
        return true;
    qsizetype i = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    return i < text.size() && text[i] == '<';
}

// A document type declaration brings a DTD and with it entities, which may name outside files or expand without
// bound. XML spells both keywords in capitals.
bool declaresDoctype(const QByteArray& text)
{
    return text.contains("<!DOCTYPE") || text.contains("<!ENTITY");
}

QString doctypeRefused(const QString& what, const QString& part)
{
    return QStringLiteral("%1 is refused: its part %2 declares a DOCTYPE (a document type or entity declaration, "
                          "which no Word document holds).")
        .arg(what, part);
}

} // namespace

Package Package::read(const QString& path, const QString& what, const PackageLimits& limits)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(QStringLiteral("%1 does not exist.").arg(what));
    if (!info.isFile())
        throw Error(QStringLiteral("%1 is no file.").arg(what));

    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!zip)
        throw Error(QStringLiteral("%1 is damaged or no Word document: %2.").arg(what, zipMessage(code)));

    Package package;
    package.what_ = what;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count > limits.parts)
        throw Error(QStringLiteral("%1 is refused: it holds %2 parts, more than a document has.").arg(what).arg(count));

    // What the archive's directory says of every part is weighed before any part is unpacked.
    struct Entry {
        zip_uint64_t index;
        QString name;
        qint64 size;
    };
    std::vector<Entry> entries;
    qint64 total = 0, packedTotal = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &st) != 0)
            throw Error(QStringLiteral("%1 is damaged: %2.").arg(what, QString::fromUtf8(zip_strerror(zip.get()))));
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith(u'/'))
            continue; // a folder entry
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            throw Error(QStringLiteral("%1 is refused: its part %2 is encrypted.").arg(what, name));
        const qint64 size = qint64(st.size);
        const qint64 packed = qint64(st.comp_size);
        if (size > limits.partSize)
            throw Error(QStringLiteral("%1 is refused: its part %2 expands to %3 MB, more than %4 MB.")
                            .arg(what, name)
                            .arg(size >> 20)
                            .arg(limits.partSize >> 20));
        if (size > partRatioFloor && size > limits.ratio * std::max<qint64>(packed, 1))
            throw Error(QStringLiteral("%1 is refused: its part %2 expands to %3 times its packed size.")
                            .arg(what, name)
                            .arg(size / std::max<qint64>(packed, 1)));
        total += size;
        packedTotal += packed;
        if (total > limits.totalSize)
            throw Error(QStringLiteral("%1 is refused: its parts expand to more than %2 MB, more than a letter ever "
                                       "needs.")
                            .arg(what)
                            .arg(limits.totalSize >> 20));
        entries.push_back({zip_uint64_t(i), name, size});
    }
    if (total > packageRatioFloor && total > limits.ratio * std::max<qint64>(packedTotal, 1))
        throw Error(QStringLiteral("%1 is refused: its parts expand to %2 times their packed size, as no document "
                                   "does.")
                        .arg(what)
                        .arg(total / std::max<qint64>(packedTotal, 1)));

    for (const Entry& e : entries) {
        const QString& name = e.name;
        const qint64 size = e.size;
        if (package.parts_.contains(key(name)))
            throw Error(QStringLiteral("%1 is damaged: it holds the part %2 twice.").arg(what, name));
        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(zip.get(), e.index, 0));
        if (!file)
            throw Error(QStringLiteral("%1 is damaged: its part %2 cannot be read (%3).")
                            .arg(what, name, QString::fromUtf8(zip_strerror(zip.get()))));
        // The sizes in the directory are the archive's word only: read one byte past them to catch a part that
        // expands further than it says.
        QByteArray bytes(size + 1, Qt::Uninitialized);
        qint64 got = 0;
        while (got <= size) {
            const zip_int64_t n = zip_fread(file.get(), bytes.data() + got, zip_uint64_t(size + 1 - got));
            if (n < 0)
                throw Error(QStringLiteral("%1 is damaged: its part %2 cannot be read (%3).")
                                .arg(what, name, QString::fromUtf8(zip_file_strerror(file.get()))));
            if (n == 0)
                break;
            got += n;
        }
        if (got != size)
            throw Error(
                QStringLiteral("%1 is damaged: its part %2 does not hold the size it declares.").arg(what, name));
        bytes.truncate(size);
        // Every XML part, whether or not anyone parses it later: a word processor that opens the result would.
        if (!packedPicture(name)) {
            const QByteArray text = xmlText(bytes);
            if (looksLikeXml(name, text) && declaresDoctype(text))
                throw Error(doctypeRefused(what, name));
        }
        package.order_.append(name);
        package.parts_.insert(key(name), bytes);
    }
    package.dropOutsideReferences();
    return package;
}

void Package::setPart(const QString& name, const QByteArray& bytes)
{
    const QString k = key(name);
    if (!parts_.contains(k))
        order_.append(name);
    parts_.insert(k, bytes);
}

void Package::removePart(const QString& name)
{
    const QString k = key(name);
    if (!parts_.remove(k))
        return;
    for (qsizetype i = 0; i < order_.size(); ++i)
        if (key(order_[i]) == k) {
            order_.removeAt(i);
            break;
        }
}

QByteArray Package::part(const QString& name) const
{
    return parts_.value(key(name));
}

bool Package::contains(const QString& name) const
{
    return parts_.contains(key(name));
}

void Package::write(const QString& path, int level) const
{
    const auto fail = [&](const QString& cause) {
        return Error(QStringLiteral("The document %1 cannot be written: %2.").arg(path, cause));
    };
    int code = 0;
    // The archive is written to a file beside the target and renamed over it when it is complete.
    std::unique_ptr<zip_t, ZipCloser> zip(
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!zip)
        throw fail(zipMessage(code));
    for (const QString& name : order_) {
        const QByteArray& bytes = parts_.find(key(name)).value();
        zip_source_t* source = zip_source_buffer(zip.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source)
            throw fail(QString::fromUtf8(zip_strerror(zip.get())));
        const zip_int64_t index = zip_file_add(zip.get(), name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            throw fail(QString::fromUtf8(zip_strerror(zip.get())));
        }
        const bool store = packedPicture(name);
        zip_set_file_compression(zip.get(), zip_uint64_t(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
            store ? 0 : zip_uint32_t(std::clamp(level, 1, 9)));
    }
    if (zip_close(zip.get()) != 0)
        throw fail(QString::fromUtf8(zip_strerror(zip.get())));
    (void)zip.release(); // closed
}

QString Package::mainDocument() const
{
    for (const Relationship& r : readRelationships(*this, QString()))
        if (r.type.endsWith(QLatin1String("/officeDocument")) && !r.external)
            return resolveTarget(QString(), r.target);
    return QStringLiteral("word/document.xml");
}

void parseXml(pugi::xml_document& doc, const QByteArray& bytes, const QString& what, const QString& part)
{
    // A DOCTYPE is refused before anything else looks at the part, whether or not the parser would act on it.
    const auto refuse = [&] { return Error(doctypeRefused(what, part)); };
    if (declaresDoctype(xmlText(bytes)) || bytes.left(4096).toUpper().contains("<!DOCTYPE"))
        throw refuse();
    // White space of text is kept: a run of blanks is text in a letter.
    const pugi::xml_parse_result result = doc.load_buffer(bytes.constData(), size_t(bytes.size()),
        pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_doctype, pugi::encoding_auto);
    if (!result)
        throw Error(QStringLiteral("%1 is damaged: its part %2 is no well-formed XML (%3 at byte %4).")
                        .arg(what, part, QString::fromUtf8(result.description()))
                        .arg(result.offset));
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype)
            throw refuse();
}

namespace {
struct ByteWriter : pugi::xml_writer {
    QByteArray* out;
    void write(const void* data, size_t size) override { out->append(static_cast<const char*>(data), qsizetype(size)); }
};
} // namespace

QByteArray xmlBytes(const pugi::xml_node& node)
{
    QByteArray out;
    ByteWriter writer;
    writer.out = &out;
    if (node.type() == pugi::node_document) {
        out = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
        node.print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    } else {
        node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    }
    return out;
}

QString relationshipPart(const QString& partName)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : partName.left(slash + 1);
    const QString file = partName.mid(slash + 1);
    return folder + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
}

QString resolveTarget(const QString& partName, const QString& target)
{
    QString t = target;
    t.replace(u'\\', u'/');
    QStringList parts;
    if (!t.startsWith(u'/')) {
        const qsizetype slash = partName.lastIndexOf(u'/');
        if (slash > 0)
            parts = partName.left(slash).split(u'/', Qt::SkipEmptyParts);
    }
    for (const QString& p : t.split(u'/', Qt::SkipEmptyParts)) {
        if (p == u".")
            continue;
        if (p == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(p);
    }
    return parts.join(u'/');
}

QList<Relationship> readRelationships(const Package& package, const QString& partName)
{
    const QString relsName = relationshipPart(partName);
    QList<Relationship> list;
    if (!package.contains(relsName))
        return list;
    pugi::xml_document doc;
    parseXml(doc, package.part(relsName), package.what(), relsName);
    for (pugi::xml_node r : doc.document_element().children()) {
        if (r.type() != pugi::node_element || QLatin1String(r.name()).endsWith(QLatin1String("Relationship")) == false)
            continue;
        Relationship rel;
        rel.id = QString::fromUtf8(r.attribute("Id").value());
        rel.type = QString::fromUtf8(r.attribute("Type").value());
        rel.target = QString::fromUtf8(r.attribute("Target").value());
        rel.external = QLatin1String(r.attribute("TargetMode").value()) == QLatin1String("External");
        list.append(rel);
    }
    return list;
}

// --- what reaches outside the package

namespace {

const char* const relationshipsNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QLatin1String localName(const pugi::xml_node& node)
{
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return QLatin1String(colon ? colon + 1 : name);
}

// Elements that are nothing but their reference: with it they go whole.
bool onlyAReference(const pugi::xml_node& node)
{
    static const QSet<QLatin1String> whole {QLatin1String("subDoc"), QLatin1String("altChunk"),
        QLatin1String("attachedTemplate"), QLatin1String("dataSource"), QLatin1String("headerSource"),
        QLatin1String("sourceFileName"), QLatin1String("OLEObject"), QLatin1String("oleObj"),
        QLatin1String("externalData")};
    return whole.contains(localName(node));
}

// Takes the references to the given relationships out of a part. Answers whether it changed anything.
bool dropReferences(pugi::xml_document& doc, const QSet<QString>& ids)
{
    // The prefixes bound to the relationships' namespace, wherever they are declared.
    QSet<QByteArray> prefixes;
    std::vector<pugi::xml_node> elements;
    struct Walker : pugi::xml_tree_walker {
        QSet<QByteArray>* prefixes;
        std::vector<pugi::xml_node>* elements;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() != pugi::node_element)
                return true;
            elements->push_back(node);
            for (pugi::xml_attribute a : node.attributes())
                if (std::strncmp(a.name(), "xmlns:", 6) == 0 && std::strcmp(a.value(), relationshipsNamespace) == 0)
                    prefixes->insert(QByteArray(a.name() + 6) + ':');
            return true;
        }
    } walker;
    walker.prefixes = &prefixes;
    walker.elements = &elements;
    doc.traverse(walker);
    if (prefixes.isEmpty())
        return false;
    std::vector<pugi::xml_node> gone;
    bool changed = false;
    for (pugi::xml_node& e : elements) {
        for (pugi::xml_attribute a = e.first_attribute(); a;) {
            pugi::xml_attribute next = a.next_attribute();
            const QByteArray name(a.name());
            const qsizetype colon = name.indexOf(':');
            if (colon > 0 && prefixes.contains(name.left(colon + 1)) && ids.contains(QString::fromUtf8(a.value()))) {
                if (onlyAReference(e)) {
                    gone.push_back(e);
                    break;
                }
                e.remove_attribute(a);
                changed = true;
            }
            a = next;
        }
    }
    // Outermost first; an element inside one that went is gone with it.
    for (pugi::xml_node& e : gone) {
        bool inside = false;
        for (pugi::xml_node up = e.parent(); up && !inside; up = up.parent())
            inside = std::find(gone.begin(), gone.end(), up) != gone.end();
        if (!inside)
            e.parent().remove_child(e);
    }
    return changed || !gone.empty();
}

// The fields that bring another file's content into the document; INCLUDEPICTURE only with a fixed path, since one
// whose path is made of merge fields is the merge's picture.
bool bringsInAFile(const QString& instruction, bool hasNestedField)
{
    const QString kind = instruction.trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty).toUpper();
    static const QStringList kinds {QStringLiteral("INCLUDETEXT"), QStringLiteral("INCLUDE"), QStringLiteral("LINK"),
        QStringLiteral("DDE"), QStringLiteral("DDEAUTO"), QStringLiteral("IMPORT")};
    return kinds.contains(kind) || (kind == u"INCLUDEPICTURE" && !hasNestedField);
}

// Keeps only the shown result of every field that brings in a file. Answers whether it changed anything.
bool unlinkFields(pugi::xml_document& doc)
{
    // The runs of the part in document order, each with what it holds of a field.
    enum class Mark { None, Begin, Instruction, Separate, End };
    struct RunItem {
        pugi::xml_node run;
        Mark mark = Mark::None;
        QString text; // of an instruction
    };
    std::vector<RunItem> runs;
    std::vector<pugi::xml_node> simple;
    struct Walker : pugi::xml_tree_walker {
        std::vector<RunItem>* runs;
        std::vector<pugi::xml_node>* simple;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() != pugi::node_element)
                return true;
            const QLatin1String name = localName(node);
            if (name == QLatin1String("fldSimple")) {
                simple->push_back(node);
            } else if (name == QLatin1String("r")) {
                RunItem item;
                item.run = node;
                for (pugi::xml_node c : node.children()) {
                    const QLatin1String inner = localName(c);
                    if (inner == QLatin1String("fldChar")) {
                        const QLatin1String type(c.attribute("w:fldCharType").value());
                        item.mark = type == QLatin1String("begin") ? Mark::Begin
                            : type == QLatin1String("separate")    ? Mark::Separate
                            : type == QLatin1String("end")         ? Mark::End
                                                                   : Mark::None;
                    } else if (inner == QLatin1String("instrText")) {
                        item.mark = Mark::Instruction;
                        item.text += QString::fromUtf8(c.text().get());
                    }
                }
                runs->push_back(std::move(item));
            }
            return true;
        }
    } walker;
    walker.runs = &runs;
    walker.simple = &simple;
    doc.traverse(walker);

    struct Open {
        size_t begin;
        std::optional<size_t> separate;
        QString instruction;
        bool nested = false;
    };
    std::vector<Open> stack;
    std::vector<bool> remove(runs.size(), false);
    for (size_t i = 0; i < runs.size(); ++i) {
        switch (runs[i].mark) {
        case Mark::None:
            break;
        case Mark::Begin:
            if (!stack.empty() && !stack.back().separate)
                stack.back().nested = true;
            stack.push_back({i, std::nullopt, QString(), false});
            break;
        case Mark::Instruction:
            if (!stack.empty() && !stack.back().separate)
                stack.back().instruction += runs[i].text;
            break;
        case Mark::Separate:
            if (!stack.empty() && !stack.back().separate)
                stack.back().separate = i;
            break;
        case Mark::End:
            if (stack.empty())
                break;
            const Open f = stack.back();
            stack.pop_back();
            if (!bringsInAFile(f.instruction, f.nested))
                break;
            // The code goes (with the fields within it), the result stays; a field that shows none goes whole.
            for (size_t k = f.begin; k <= f.separate.value_or(i); ++k)
                remove[k] = true;
            remove[i] = true;
            break;
        }
    }
    bool changed = false;
    std::vector<pugi::xml_node> gone;
    for (size_t i = 0; i < runs.size(); ++i)
        if (remove[i])
            gone.push_back(runs[i].run);
    for (pugi::xml_node& run : gone) {
        bool inside = false;
        for (pugi::xml_node up = run.parent(); up && !inside; up = up.parent())
            inside = std::find(gone.begin(), gone.end(), up) != gone.end();
        if (!inside) {
            run.parent().remove_child(run);
            changed = true;
        }
    }
    for (pugi::xml_node& f : simple) {
        if (!f.parent() || !bringsInAFile(QString::fromUtf8(f.attribute("w:instr").value()), false))
            continue;
        pugi::xml_node parent = f.parent();
        for (pugi::xml_node c = f.first_child(); c; c = c.next_sibling())
            parent.insert_copy_before(c, f);
        parent.remove_child(f);
        changed = true;
    }
    return changed;
}

} // namespace

void Package::dropOutsideReferences()
{
    const QList<QString> names = order_;
    for (const QString& relsName : names) {
        if (!key(relsName).endsWith(QLatin1String(".rels")) || !part(relsName).contains("External"))
            continue;
        pugi::xml_document rels;
        parseXml(rels, part(relsName), what_, relsName);
        QSet<QString> dropped;
        for (pugi::xml_node r = rels.document_element().first_child(); r;) {
            pugi::xml_node next = r.next_sibling();
            if (localName(r) == QLatin1String("Relationship")
                && QLatin1String(r.attribute("TargetMode").value()) == QLatin1String("External")
                && !QLatin1String(r.attribute("Type").value()).endsWith(QLatin1String("/hyperlink"))) {
                dropped.insert(QString::fromUtf8(r.attribute("Id").value()));
                rels.document_element().remove_child(r);
            }
            r = next;
        }
        if (dropped.isEmpty())
            continue;
        setPart(relsName, xmlBytes(rels));
        // "word/_rels/document.xml.rels" is of "word/document.xml"; the package's own has no part.
        const qsizetype slash = relsName.lastIndexOf(QLatin1String("_rels/"), -1, Qt::CaseInsensitive);
        QString source = relsName.left(slash) + relsName.mid(slash + 6);
        source.chop(5);
        if (source.isEmpty() || !contains(source))
            continue;
        pugi::xml_document doc;
        parseXml(doc, part(source), what_, source);
        if (dropReferences(doc, dropped))
            setPart(source, xmlBytes(doc));
    }
    for (const QString& name : names) {
        const QByteArray& bytes = parts_.find(key(name)).value();
        if (!bytes.contains("fldChar") && !bytes.contains("fldSimple"))
            continue;
        pugi::xml_document doc;
        parseXml(doc, bytes, what_, name);
        if (unlinkFields(doc))
            setPart(name, xmlBytes(doc));
    }
}

} // namespace q::office
