#pragma once
// The picture gallery `TAfterDarkDlg`, "Picture gallery": the properties of the current list one after another,
// each with its pictures, its main facts, its description and the agency's salesperson, as a slide show that
// takes one step every two seconds. It moves the current list itself, so the main window follows it.
#include "mainwindow/main_context.h"
#include "platform/base/value.h"
#include "platform/db/table.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace q::ui {
class WebView;
}

namespace q::mainwindow {

class PictureView;

// The gallery shows the first fifteen pictures of a property.
constexpr int galleryPictureCount = 15;

// The first row at or after `start` (after it, when not `includeStart`) that has pictures, wrapping to the first
// row after the last; `hasPictures` holds one flag for every row of the list, by position. -1 when one pass over
// the list finds none.
int nextWithPictures(const QList<bool>& hasPictures, int start, bool includeStart);

// The salesperson the gallery names for a listing: listing salesperson 1 (REPID) when listing agency 1 is the
// working branch, listing salesperson 2 (LISTREP1) when only listing agency 2 is; null when neither is, or the
// salesperson is none (0).
Value gallerySalesperson(
    const Value& agentId, const Value& repId, const Value& listAgent1, const Value& listRep1, int branch);

// An address that the gallery may open for the virtual tour: a web address (http or https, the scheme added when
// it has none); empty for anything else, which the shell would run or open as a file.
QString tourAddress(const QString& stored);

class TAfterDarkDlg : public QDialog {
    Q_OBJECT
public:
    // FormCreate: from the current list's row on, the first property with pictures is shown.
    explicit TAfterDarkDlg(MainContext& c, QWidget* parent = nullptr);

    // The picture shown (1 to the count) and the property's count of pictures.
    int pictureNumber() const { return number_; }
    int pictureCount() const { return static_cast<int>(pictures_.size()); }
    QTimer* timer() const { return timer_; }

    void showimage();
    void Timer2Timer();
    void BitBtn1Click(); // "Play"
    void Image18Click(); // "Pause"
    void BitBtn2Click(); // "Previous"
    void BitBtn3Click(); // "Next"

private:
    void showPicture(int number);
    void frameThumbnail(int number);
    int currentRow() const;
    void moveTo(int row);

    MainContext& c_;
    db::Table RepsTable;
    QList<bool> rowsWithPictures_; // for every row of the list, by position: whether its property has pictures
    QStringList pictures_; // the stored paths of the shown property's pictures
    int number_ = 1;

    QStackedWidget* area_;
    PictureView* mainImage_;
    QLabel* tourAddress_;
    QToolButton* openTour_;
    ui::WebView* browser_;
    QList<PictureView*> thumbnails_;
    QLabel *suburb_, *price_, *bed_, *bath_, *parking_;
    QLabel *family_, *games_, *study_, *pool_;
    QPlainTextEdit* description_;
    QLabel *repName_, *repMobile_;
    PictureView* repImage_;
    QTimer* timer_;
};

} // namespace q::mainwindow
