#include "mainwindow/pictures/picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace q::mainwindow {

PictureView::PictureView(const QString& name, const QSize& preferred, QWidget* parent)
    : QFrame(parent), preferred_(preferred)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

bool PictureView::setFile(const QString& path)
{
    file_ = path;
    const ShownPicture shown = shownPicture(path, decodeBox());
    picture_ = shown.image;
    size_ = picture_.isNull() ? QSize() : shown.size;
    update();
    return !picture_.isNull();
}

QSize PictureView::decodeBox() const
{
    return contentsRect().adjusted(2, 2, -2, -2).size().expandedTo(preferred_) * devicePixelRatioF();
}

void PictureView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // A frame that grew past what its picture was decoded for reads it again; the whole picture is as sharp as it
    // gets.
    if (picture_.isNull() || picture_.size() == size_)
        return;
    const QSize wanted = decodeSize(size_, decodeBox());
    if (wanted.width() <= picture_.width() && wanted.height() <= picture_.height())
        return;
    const ShownPicture again = shownPicture(file_, decodeBox());
    if (!again.image.isNull()) {
        picture_ = again.image;
        size_ = again.size;
    }
}

void PictureView::clear()
{
    file_.clear();
    picture_ = {};
    size_ = {};
    caption_ = {};
    update();
}

QRect PictureView::pictureRect() const
{
    if (picture_.isNull())
        return {};
    const QRect area = contentsRect().adjusted(2, 2, -2, -2);
    if (stretched_)
        return area;
    const QRect fit = fitPicture(area.size(), size_);
    if (fit.isEmpty())
        return {};
    // Within a frame larger than the design's, the picture stands in the middle both ways.
    const int top = (area.height() - fit.height()) / 2;
    return fit.translated(area.topLeft() + QPoint(0, top));
}

void PictureView::setCaption(const PictureCaption& caption)
{
    caption_ = caption;
    update();
}

void PictureView::setFramed(bool framed)
{
    framed_ = framed;
    update();
}

void PictureView::setStretched(bool stretched)
{
    stretched_ = stretched;
    update();
}

void PictureView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect target = pictureRect();
    if (!target.isEmpty()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, picture_);
        drawCaption(p, target, size_, caption_);
    }
    if (framed_) {
        QPen pen(palette().color(QPalette::Highlight));
        pen.setWidth(3);
        p.setPen(pen);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QFrame::mousePressEvent(event);
}

} // namespace q::mainwindow
