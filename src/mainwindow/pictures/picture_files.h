#pragma once
// The property's pictures as its `housepic` row names them, and the rules that show, step through, stamp and
// remove them. A picture field holds the full path where the user found the file; nothing here copies a picture,
// except that the stamp writes its "S" copy beside picture 1.
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace q::db {
class DataSet;
}

namespace q::mainwindow {

// Picture 1 is NAME, picture n is NAME(n-1): twenty pictures. NAME20 is never filled by the program.
constexpr int pictureSlotCount = 20;
// The field of a slot: 0 is NAME, k is NAMEk (up to 20).
QString slotField(int slot);
// The stored paths of the slots 0 to count-1 of a `housepic` row (empty when the data set has no row).
QStringList pictureSlots(db::DataSet& housepic, int count = pictureSlotCount);

// The file a stored picture path names on this workstation, through the common resolver: the path itself, or
// the same path found again under the data root (another workstation reaches the share under another drive or
// mount). Empty when there is no such file.
QString resolvePicture(const QString& stored, const QString& dataRoot);
// A picture the viewers show: the file exists and is larger than 5000 bytes (smaller files are place-holders).
bool isShowable(const QString& resolvedPath);

// The slots that hold a picture, in order, among the first `limit` slots. The arrows and the gallery step over
// these, so that slots 1 and 3 filled show as pictures 1 and 2.
QList<int> filledSlots(const QStringList& slots, int limit = pictureSlotCount);
// The picture number after an arrow: up from the last is the first, down from the first (or from 0, where the
// program starts) is the last. A number above the count, left from a property with more pictures, goes to 1.
int stepPicture(int number, int count, bool up);
// The slots with every gap closed, in their order; the emptied slots at the end.
QStringList compacted(const QStringList& slots);

// The stamped copy's stored name: the folder of the stored path, "S", then its file name. Either slash.
QString stampedName(const QString& stored);

// Where a picture of the given size stands in a box when it keeps its proportions: the full height, centred
// across, when the height limits; the full width at the top when the width limits.
QRect fitPicture(const QSize& box, const QSize& picture);
// Sizes are those of the picture as it is shown: a camera that stores a portrait photograph on its side and marks
// it turned gives the portrait's size.
//
// Reads a picture file; a null image when it is missing or cannot be read. With a box, a picture larger than the
// box is decoded at the size that fills it (see decodeSize), which for a JPEG costs a fraction of the whole.
QImage readPicture(const QString& path, const QSize& box = {});
// The pixel size of a picture file without reading it whole; invalid when it cannot be read.
QSize pictureSize(const QString& path);
// The size to decode a picture of `full` pixels at for showing in `box`: at least enough to fill the box, with
// the longer side rounded up to a multiple of 256 so that frames of about one size can share one decoded
// picture; never more than `full`.
QSize decodeSize(const QSize& full, const QSize& box);

// A picture as the frames show it: decoded once for every frame of about the same size (the two detail pages
// show the same picture 1 at every move), and read again when the file has changed since. A null image when the
// file is missing or cannot be read.
struct ShownPicture {
    QImage image; // at decodeSize() for the box, or larger
    QSize size; // the file's own size
};
ShownPicture shownPicture(const QString& path, const QSize& box);

// A caption drawn over a picture, placed as on the market-information viewer (a box of 320 by 217 pixels that the
// picture is fitted into), so that it takes the same place whatever the size the picture is shown at.
struct PictureCaption {
    QString text;
    QPointF at; // in the viewer box's pixels: left 20, top 60 for "On Web" and "SOLD"
    bool isEmpty() const { return text.isEmpty(); }
};
inline const QSize captionBox {320, 217};
// Bold, red, 24 pixels high in the viewer box, rotated 45 degrees, with a grey shadow.
void drawCaption(QPainter& painter, const QRectF& pictureRect, const QSize& pictureSize, const PictureCaption& caption);
// The picture with the caption drawn into it, for the stamped copy.
QImage stampPicture(const QImage& picture, const PictureCaption& caption);

PictureCaption onWebCaption();
PictureCaption stampCaption(bool sold);

} // namespace q::mainwindow
