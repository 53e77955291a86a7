#include "data_exchange/upload/upload_package.h"

#include "platform/base/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <zip.h>

namespace q::data_exchange {

namespace {

struct ZipDiscard {
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};

} // namespace

int ZipTheFile(const QString& zipPath, const QString& documentPath, const QList<SentPhoto>& photos)
{
    const auto fail = [&](const QString& cause) {
        return Error(QStringLiteral("The file %1 could not be packed: %2. Nothing was sent.")
                         .arg(QDir::toNativeSeparators(zipPath), cause));
    };
    QList<SentPhoto> files {{documentPath, QFileInfo(documentPath).fileName()}};
    files += photos;
    int code = 0;
    std::unique_ptr<zip_t, ZipDiscard> zip(
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw fail(why);
    }
    int count = 0;
    for (const SentPhoto& f : files) {
        // Read now, so that a photo that has gone is named, and not only the archive that failed.
        if (!QFileInfo(f.file).isReadable())
            throw fail(QStringLiteral("%1 cannot be read").arg(QDir::toNativeSeparators(f.file)));
        zip_source_t* source = zip_source_file(zip.get(), QFile::encodeName(f.file).constData(), 0, -1);
        if (!source)
            throw fail(QString::fromUtf8(zip_strerror(zip.get())));
        // Two pictures of one name from two folders: the document names it once, the later one is sent.
        const zip_int64_t index
            = zip_file_add(zip.get(), f.entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            throw fail(QString::fromUtf8(zip_strerror(zip.get())));
        }
        zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
        ++count;
    }
    if (zip_close(zip.get()) != 0)
        throw fail(QString::fromUtf8(zip_strerror(zip.get())));
    (void)zip.release();
    return static_cast<int>(count);
}

} // namespace q::data_exchange
