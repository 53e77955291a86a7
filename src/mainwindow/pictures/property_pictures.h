#pragma once
// The picture viewer of a detail page with its buttons. It follows `propertyTable` and `housepic`: when the
// current property or its pictures change it shows picture 1 again; otherwise it keeps what the user stepped to.
#include "mainwindow/pictures/picture_view.h"
#include "mainwindow/pictures/pictures.h"

#include <QWidget>

class QPushButton;
class QToolButton;

namespace q::mainwindow {

class PropertyPictures : public QWidget {
    Q_OBJECT
public:
    PropertyPictures(MainContext& c, PictureViewer which, QWidget* parent = nullptr);

    PictureViewer which() const { return which_; }
    PictureView* view() const { return view_; }
    // The slot the viewer stands on (0 is NAME), also when its file is missing or cannot be shown, so that its
    // "Delete Image" can clear a path that no longer leads to a picture; -1 when the property has no picture.
    int currentSlot() const { return slot_; }
    // The arrows' picture number, 0 until an arrow is first pressed; it outlives a change of property.
    int pictureNumber() const { return number_; }

    // Picture 1, or its stamped copy when `stamped` and there is one; an empty frame when it cannot be shown.
    void showFirst(bool stamped = false);
    // Changepic: the next or previous of the property's pictures.
    void step(bool up);
    // Shows a stored picture path as the slot, with a caption (the stamp), as the market viewer does after it.
    void showStamped(const QString& resolvedPath, const PictureCaption& caption);

private:
    void follow();
    void refreshIfChanged();
    QString state() const;
    void showEmpty(int slot);

    MainContext& c_;
    PictureViewer which_;
    PictureView* view_;
    QToolButton* down_ = nullptr;
    QToolButton* up_ = nullptr;
    QPushButton* vt_ = nullptr;
    int slot_ = -1;
    int number_ = 0;
    QString shownState_; // the property and pictures shown, to tell a real change from a repeated signal
    bool refreshPending_ = false;
};

} // namespace q::mainwindow
