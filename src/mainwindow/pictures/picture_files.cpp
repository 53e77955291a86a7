#include "mainwindow/pictures/picture_files.h"

#include "platform/base/paths.h"
#include "platform/db/dataset.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace q::mainwindow {

QString slotField(int slot)
{
    return slot == 0 ? QStringLiteral("NAME") : QStringLiteral("NAME") + QString::number(slot);
}

QStringList pictureSlots(db::DataSet& housepic, int count)
{
    QStringList slots;
    const bool hasRow = housepic.isOpen() && !housepic.isEmpty();
    for (int slot = 0; slot < count; ++slot)
        slots.append(hasRow ? housepic.value(slotField(slot)).toText() : QString());
    return slots;
}

QString resolvePicture(const QString& stored, const QString& dataRoot)
{
    if (stored.trimmed().isEmpty())
        return {};
    const QString found = findUnderRoot(stored, dataRoot);
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

bool isShowable(const QString& resolvedPath)
{
    if (resolvedPath.isEmpty())
        return false;
    const QFileInfo info(resolvedPath);
    return info.isFile() && info.size() > 5000;
}

QList<int> filledSlots(const QStringList& slots, int limit)
{
    QList<int> filled;
    for (int slot = 0; slot < std::min<int>(limit, static_cast<int>(slots.size())); ++slot)
        if (!slots.at(slot).trimmed().isEmpty())
            filled.append(slot);
    return filled;
}

int stepPicture(int number, int count, bool up)
{
    if (count <= 0)
        return 0;
    const int next = number + (up ? 1 : -1);
    if (next < 1)
        return count;
    if (next > count)
        return 1;
    return next;
}

QStringList compacted(const QStringList& slots)
{
    QStringList out;
    for (const QString& s : slots)
        if (!s.trimmed().isEmpty())
            out.append(s);
    while (out.size() < slots.size())
        out.append(QString());
    return out;
}

QString stampedName(const QString& stored)
{
    const qsizetype cut = std::max(stored.lastIndexOf(u'\\'), stored.lastIndexOf(u'/'));
    return stored.left(cut + 1) + u'S' + stored.mid(cut + 1);
}

QRect fitPicture(const QSize& box, const QSize& picture)
{
    if (picture.width() <= 0 || picture.height() <= 0 || box.isEmpty())
        return {};
    const double a = double(box.width()) / picture.width();
    const double b = double(box.height()) / picture.height();
    if (a >= b) {
        const int width = static_cast<int>(std::lround(b * picture.width()));
        return {(box.width() - width) / 2, 0, width, box.height()};
    }
    return {0, 0, box.width(), static_cast<int>(std::lround(a * picture.height()))};
}

namespace {

// A size as the picture is shown, from the size it is stored at (or back again): a quarter turn swaps the sides.
QSize turned(const QSize& size, QImageIOHandler::Transformations transformation)
{
    return transformation.testFlag(QImageIOHandler::TransformationRotate90) ? size.transposed() : size;
}

// Reads the picture for a box, and its own size as shown. The reader scales before it turns the picture, so the
// scaled size is given as the picture is stored.
QImage decode(const QString& path, const QSize& box, QSize* fullSize)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid()) {
        const QImageIOHandler::Transformations transformation = reader.transformation();
        const QSize full = turned(stored, transformation);
        if (box.isValid()) {
            const QSize wanted = decodeSize(full, box);
            if (wanted != full)
                reader.setScaledSize(turned(wanted, transformation));
        }
        const QImage image = reader.read();
        if (fullSize)
            *fullSize = image.isNull() ? QSize() : full;
        return image;
    }
    // A format whose reader cannot tell the size beforehand.
    QImage image = reader.canRead() ? reader.read() : QImage();
    if (fullSize)
        *fullSize = image.size();
    if (!image.isNull() && box.isValid()) {
        const QSize wanted = decodeSize(image.size(), box);
        if (wanted != image.size())
            image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

struct CachedPicture {
    QString path;
    QDateTime modified;
    qint64 bytes = 0;
    ShownPicture picture;
};

// The last pictures shown, the latest first; bounded by count and by memory so that a gallery run over a long list
// does not keep every photograph.
QList<CachedPicture>& pictureCache()
{
    static QList<CachedPicture> cache;
    return cache;
}
constexpr int cachedPictures = 12;
constexpr qint64 cachedBytes = 64ll * 1024 * 1024;

} // namespace

QImage readPicture(const QString& path, const QSize& box)
{
    if (path.isEmpty())
        return {};
    return decode(path, box, nullptr);
}

QSize pictureSize(const QString& path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid())
        return turned(size, reader.transformation());
    return reader.canRead() ? reader.read().size() : QSize();
}

QSize decodeSize(const QSize& full, const QSize& box)
{
    if (full.isEmpty() || box.isEmpty())
        return full;
    QSize fill = full.scaled(box, Qt::KeepAspectRatioByExpanding);
    const int longer = std::max(fill.width(), fill.height());
    const int rounded = (longer + 255) / 256 * 256;
    fill = full.scaled(QSize(rounded, rounded), Qt::KeepAspectRatio);
    if (fill.width() >= full.width() || fill.height() >= full.height())
        return full;
    return fill.expandedTo(QSize(1, 1));
}

ShownPicture shownPicture(const QString& path, const QSize& box)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString key = info.absoluteFilePath();
    const QDateTime modified = info.lastModified();
    QList<CachedPicture>& cache = pictureCache();
    for (qsizetype i = 0; i < cache.size(); ++i) {
        const CachedPicture& entry = cache.at(i);
        if (entry.path != key)
            continue;
        const QSize wanted = decodeSize(entry.picture.size, box);
        if (entry.modified == modified && entry.bytes == info.size() && entry.picture.image.width() >= wanted.width()
            && entry.picture.image.height() >= wanted.height()) {
            cache.move(i, 0);
            return cache.first().picture;
        }
        cache.removeAt(i); // changed since, or too small for this frame
        break;
    }
    ShownPicture picture;
    picture.image = decode(key, box, &picture.size);
    if (picture.image.isNull())
        return {};
    cache.prepend({key, modified, info.size(), picture});
    qint64 bytes = 0;
    for (qsizetype i = 0; i < cache.size(); ++i) {
        bytes += cache.at(i).picture.image.sizeInBytes();
        if (i > 0 && (i >= cachedPictures || bytes > cachedBytes)) {
            cache.erase(cache.begin() + i, cache.end());
            break;
        }
    }
    return picture;
}

void drawCaption(QPainter& painter, const QRectF& pictureRect, const QSize& pictureSize, const PictureCaption& caption)
{
    if (caption.isEmpty() || pictureRect.isEmpty() || pictureSize.isEmpty())
        return;
    // The caption's place and size are those of the viewer box; the picture may be shown larger or smaller.
    const QRect inBox = fitPicture(captionBox, pictureSize);
    if (inBox.isEmpty())
        return;
    const double scale = pictureRect.width() / inBox.width();
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(24 * scale))));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.translate(pictureRect.topLeft() + caption.at * scale);
    painter.rotate(-45);
    const QPointF baseline(0, painter.fontMetrics().ascent());
    const double shadow = std::max(1.0, 2 * scale);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(baseline + QPointF(shadow, shadow), caption.text);
    painter.setPen(Qt::red);
    painter.drawText(baseline, caption.text);
    painter.restore();
}

QImage stampPicture(const QImage& picture, const PictureCaption& caption)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&out);
    drawCaption(painter, QRectF(QPointF(0, 0), QSizeF(out.size())), out.size(), caption);
    painter.end();
    return out;
}

PictureCaption onWebCaption()
{
    return {QStringLiteral("On Web"), QPointF(20, 60)};
}

PictureCaption stampCaption(bool sold)
{
    return sold ? PictureCaption {QStringLiteral("SOLD"), QPointF(20, 60)}
                : PictureCaption {QStringLiteral("UNDER OFFER"), QPointF(20, 125)};
}

} // namespace q::mainwindow
