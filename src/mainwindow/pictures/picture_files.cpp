#include "mainwindow/pictures/picture_files.h"

#include "platform/base/paths.h"
#include "platform/db/dataset.h"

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

QImage readPicture(const QString& path, const QSize& scaledToFit)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (scaledToFit.isValid()) {
        const QSize full = reader.size();
        // Large photographs are decoded at the size they are shown at.
        if (full.isValid() && (full.width() > scaledToFit.width() * 2 || full.height() > scaledToFit.height() * 2))
            reader.setScaledSize(full.scaled(scaledToFit * 2, Qt::KeepAspectRatio));
    }
    return reader.read();
}

QSize pictureSize(const QString& path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid())
        return size;
    return reader.canRead() ? reader.read().size() : QSize();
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
