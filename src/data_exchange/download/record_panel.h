#pragma once
// The record panel of the download windows that show the record in hand while a run works: the record's values
// under their captions, its photos in two boxes (the first photo and the later ones), the camera note while
// photos are fetched and the size of the last photo. The notes keep their place while hidden, so that the window
// keeps its size when they show.
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;

namespace q::data_exchange {

struct RecordPanelShape {
    QStringList captions; // one value label each, named "Label<n>" from `firstLabel` on
    int firstLabel = 1;
    QString fileSizeText; // the size note's text until a photo is shown
};

class RecordPanel : public QFrame {
public:
    RecordPanel(const RecordPanelShape& shape, QWidget* parent);

    // The values in the order of the captions; a missing one leaves its label empty.
    void setValues(const QStringList& texts);
    // `camera`: the note that photos are being fetched.
    void setCameraShown(bool shown);
    // Photo `n` of a record: the first (0) in `AdvPicture1`, a later one in `AdvPicture2`, with its size in
    // `File_size`. A photo that cannot be shown leaves its box empty. The window paints it at once.
    void showPhoto(const QString& path, int n, qint64 bytes);

private:
    QList<QLabel*> values_;
    QLabel* firstPhoto_; // `AdvPicture1`
    QLabel* laterPhoto_; // `AdvPicture2`
    QLabel* camera_;
    QLabel* fileSize_; // `File_size`
};

} // namespace q::data_exchange
