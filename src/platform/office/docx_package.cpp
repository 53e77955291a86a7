#include "platform/office/docx_package.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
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

constexpr qint64 ratioFloor = 1 << 20; // parts below this size are not held to the ratio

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
    qint64 total = 0;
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
        if (size > ratioFloor && size > limits.ratio * std::max<qint64>(packed, 1))
            throw Error(QStringLiteral("%1 is refused: its part %2 expands to %3 times its packed size.")
                            .arg(what, name)
                            .arg(size / std::max<qint64>(packed, 1)));
        total += size;
        if (total > limits.totalSize)
            throw Error(QStringLiteral("%1 is refused: its parts expand to more than %2 MB.")
                            .arg(what)
                            .arg(limits.totalSize >> 20));
        if (package.parts_.contains(key(name)))
            throw Error(QStringLiteral("%1 is damaged: it holds the part %2 twice.").arg(what, name));

        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(zip.get(), zip_uint64_t(i), 0));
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
        package.order_.append(name);
        package.parts_.insert(key(name), bytes);
    }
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
    const QByteArray head = bytes.left(4096).toUpper();
    const auto refuse = [&] {
        return Error(QStringLiteral("%1 is refused: its part %2 declares a DOCTYPE (a document type or entity "
                                    "declaration, which no Word document holds).")
                         .arg(what, part));
    };
    if (head.contains("<!DOCTYPE") || head.contains("<!ENTITY"))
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

} // namespace q::office
