#pragma once
// A picture in a frame: the file is fitted into the frame with its proportions kept, and a caption may be drawn
// over it. A missing or unreadable file leaves the frame empty.
#include "mainwindow/pictures/picture_files.h"

#include <QFrame>
#include <QImage>

namespace q::mainwindow {

class PictureView : public QFrame {
    Q_OBJECT
public:
    // `preferred` is the size the window's design gives the picture; the frame grows and shrinks from there.
    explicit PictureView(const QString& name, const QSize& preferred, QWidget* parent = nullptr);

    // Shows a file (an empty path shows nothing); answers whether a picture could be read from it.
    bool setFile(const QString& path);
    // Drops the picture and the caption.
    void clear();
    QString file() const { return file_; }
    bool hasPicture() const { return !picture_.isNull(); }
    // The picture's own pixel size (of the file, not as shown); invalid when there is none.
    QSize pictureSize() const { return size_; }
    // The picture as decoded for this frame: no larger than the frame needs, and the very image another frame
    // showing the same file holds.
    const QImage& picture() const { return picture_; }
    // Where the picture is drawn within the frame.
    QRect pictureRect() const;

    void setCaption(const PictureCaption& caption);
    const PictureCaption& caption() const { return caption_; }
    // A framed picture is the one a row of thumbnails marks as shown.
    void setFramed(bool framed);
    bool isFramed() const { return framed_; }
    // Fills the frame, proportions dropped (the picker's thumbnails).
    void setStretched(bool stretched);

    QSize sizeHint() const override { return preferred_; }
    QSize minimumSizeHint() const override { return preferred_ / 4; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The pixels the picture is decoded for: the frame's picture area, at least the design's size.
    QSize decodeBox() const;

    QSize preferred_;
    QString file_;
    QImage picture_;
    QSize size_;
    PictureCaption caption_;
    bool framed_ = false;
    bool stretched_ = false;
};

} // namespace q::mainwindow
