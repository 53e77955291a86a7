#pragma once
// The image picker `TImageOpenDlg`, "Select an image for the property or company logo": the one window through
// which a user picks a picture file. Its mode, set by the caller before it is shown, decides where the choice
// goes: the current property's twenty pictures ("PROPERTY"), its window-card picture ("WINDOW CARD"), one of the
// agency's four logos ("LOGO") or nowhere ("REP": the caller reads ChosenImage). No file is copied: a property
// picture is stored as the full path where the user found it; a logo is stored in the agency's settings row as
// a bitmap.
#include "mainwindow/main_context.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeView;

namespace q::mainwindow {

class PictureView;

// True when the file exists and holds a picture that can be read.
bool isReadablePicture(const QString& path);
// The picture as a Windows bitmap, as the agency's logo fields hold it; empty when it cannot be read.
QByteArray bitmapOf(const QString& path);

class TImageOpenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TImageOpenDlg(MainContext& c, QWidget* parent = nullptr);

    // "PROPERTY", "WINDOW CARD", "Logo" or "rep", compared in upper case. Set before the window is shown.
    QString ImageTarget;
    // The chosen file's full path after "&Save && exit"; empty otherwise.
    const QString& ChosenImage() const { return chosen_; }

    // The folder the file list shows.
    void setFolder(const QString& folder);
    QString folder() const { return folder_; }
    // The chosen file: the folder and the text of `Filename`.
    QString chosenPath() const;
    // The paths assigned to the property's slots during this showing (empty where none was).
    const QStringList& PendingImages() const { return pending_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FilenameChange();
    void RadioGroup1Click(int item);
    void BitBtn1Click();
    void listFiles();
    QString mode() const;
    // Tells the user why a file cannot be stored; `item` names the "Save as" item that keeps what it had.
    bool requireReadable(const QString& path, const QString& item = {});
    void showThumbnails();

    MainContext& c_;
    QString chosen_;
    QStringList pending_;
    int accepted_ = -1; // the last "Save as" item assigned in mode "PROPERTY"
    QString folder_;
    QLineEdit* filename_;
    QListWidget* files_;
    QTreeView* folders_;
    QFileSystemModel* folderModel_;
    QLabel* directory_;
    QComboBox* filter_;
    PictureView* preview_;
    QGroupBox* saveAs_;
    QButtonGroup* items_;
    QGroupBox* thumbnailPanel_;
    QList<PictureView*> thumbnails_;
};

} // namespace q::mainwindow
