#include "data_exchange/download/record_panel.h"

#include "mainwindow/pictures/picture_files.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QPixmap>

namespace q::data_exchange {

namespace {

const QSize PhotoBox {180, 120};

QLabel* photoLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(PhotoBox);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

} // namespace

RecordPanel::RecordPanel(const RecordPanelShape& shape, QWidget* parent)
    : QFrame(parent), firstPhoto_(photoLabel(QStringLiteral("AdvPicture1"), this)),
      laterPhoto_(photoLabel(QStringLiteral("AdvPicture2"), this)), camera_(new QLabel(tr("Fetching photos"), this)),
      fileSize_(new QLabel(shape.fileSizeText, this))
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout;
    for (qsizetype i = 0; i < shape.captions.size(); ++i) {
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("Label%1").arg(shape.firstLabel + i));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Room for an address, so that a record's values never push the photos about.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);
        form->addRow(shape.captions.at(i), value);
        values_.append(value);
    }
    camera_->setObjectName(QStringLiteral("camera"));
    camera_->hide();
    fileSize_->setObjectName(QStringLiteral("File_size"));
    fileSize_->hide();
    for (QLabel* note : {camera_, fileSize_}) {
        QSizePolicy policy = note->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        note->setSizePolicy(policy);
    }
    auto* photos = new QHBoxLayout;
    photos->addWidget(firstPhoto_);
    photos->addWidget(laterPhoto_);
    auto* notes = new QHBoxLayout;
    notes->addWidget(camera_);
    notes->addStretch(1);
    notes->addWidget(fileSize_);
    auto* column = new QVBoxLayout;
    column->addLayout(photos);
    column->addLayout(notes);
    auto* row = new QHBoxLayout(this);
    row->addLayout(form, 1);
    row->addLayout(column);
}

void RecordPanel::setValues(const QStringList& texts)
{
    for (qsizetype i = 0; i < values_.size(); ++i)
        values_[i]->setText(texts.value(i));
}

void RecordPanel::setCameraShown(bool shown)
{
    camera_->setVisible(shown);
}

void RecordPanel::showPhoto(const QString& path, int n, qint64 bytes)
{
    fileSize_->setText(QStringLiteral("File size: ") + QString::number(bytes));
    fileSize_->show();
    QLabel* box = n == 0 ? firstPhoto_ : laterPhoto_;
    const QImage image = mainwindow::readPicture(path, PhotoBox);
    if (image.isNull())
        box->clear();
    else
        box->setPixmap(QPixmap::fromImage(image.scaled(PhotoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace q::data_exchange
