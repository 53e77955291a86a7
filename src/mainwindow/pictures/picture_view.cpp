#include "mainwindow/pictures/picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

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
    // Decoded for the largest size the frame is likely to reach on this screen, not at a camera's full size.
    const QSize screen = this->screen() ? this->screen()->size() : QSize(1920, 1080);
    size_ = mainwindow::pictureSize(path);
    picture_ = size_.isValid() ? readPicture(path, preferred_.expandedTo(screen / 2)) : QImage();
    if (picture_.isNull())
        size_ = {};
    update();
    return !picture_.isNull();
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
