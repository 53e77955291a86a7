#include "mainwindow/pictures/image_picker.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/pictures/picture_files.h"
#include "mainwindow/pictures/picture_view.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeView>

namespace q::mainwindow {

namespace {

struct Filter {
    const char* caption;
    const char* patterns;
};
const Filter filters[] = {
    {"All pictures", "*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff *.pcx *.ico *.webp"},
    {"JPEG pictures", "*.jpg *.jpeg"},
    {"PNG pictures", "*.png"},
    {"Bitmaps", "*.bmp"},
    {"GIF pictures", "*.gif"},
    {"TIFF pictures", "*.tif *.tiff"},
    {"All files", "*"},
};

constexpr int storedPathLength = 200;

const char* const logoFields[] = {"LOGO", "LOGO2", "LOGO3", "LOGO4"};

QStringList itemsOf(const QString& mode)
{
    if (mode == u"PROPERTY") {
        QStringList items;
        for (int i = 1; i <= pictureSlotCount; ++i)
            items << QStringLiteral("Property Image %1").arg(i);
        return items;
    }
    if (mode == u"WINDOW CARD")
        return {QStringLiteral("Window card")};
    if (mode == u"LOGO")
        return {QStringLiteral("Report header"), QStringLiteral("Window card header"), QStringLiteral("Report footer"),
            QStringLiteral("Buyer sheet Logo")};
    if (mode == u"REP")
        return {QStringLiteral("Sales person")};
    return {};
}

} // namespace

bool isReadablePicture(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    return reader.canRead();
}

QByteArray bitmapOf(const QString& path)
{
    const QImage picture = readPicture(path);
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
        return {};
    return bytes;
}

TImageOpenDlg::TImageOpenDlg(MainContext& c, QWidget* parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("ImageOpenDlg"));
    setWindowTitle(QStringLiteral("Select an image for the property or company logo"));
    for (int i = 0; i < pictureSlotCount; ++i)
        pending_.append(QString());

    directory_ = new QLabel;
    directory_->setObjectName(QStringLiteral("Directory"));
    directory_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    directory_->setMinimumWidth(200);
    directory_->setWordWrap(true);

    folderModel_ = new QFileSystemModel(this);
    folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folderModel_->setRootPath(QDir::rootPath());
    folders_ = new QTreeView;
    folders_->setObjectName(QStringLiteral("DirectoryListBox1"));
    folders_->setModel(folderModel_);
    for (int column = 1; column < folderModel_->columnCount(); ++column)
        folders_->hideColumn(column);
    folders_->header()->hide();
    folders_->setMinimumWidth(220);
    // The tree reads its folders in the background: once the way down to the current folder is read, show it.
    connect(folderModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (!folder_.startsWith(loaded))
            return;
        const QModelIndex index = folderModel_->index(folder_);
        if (index.isValid()) {
            folders_->setCurrentIndex(index);
            folders_->scrollTo(index, QAbstractItemView::PositionAtCenter);
        }
    });
    connect(folders_, &QTreeView::clicked, this,
        [this](const QModelIndex& index) { setFolder(folderModel_->filePath(index)); });

    filter_ = new QComboBox;
    filter_->setObjectName(QStringLiteral("ImageFilter"));
    filter_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    filter_->setMinimumContentsLength(18);
    for (const Filter& f : filters)
        filter_->addItem(QString::fromLatin1(f.caption) + QStringLiteral(" (") + QString::fromLatin1(f.patterns) + u')',
            QString::fromLatin1(f.patterns));
    connect(filter_, &QComboBox::currentIndexChanged, this, [this] { listFiles(); });

    filename_ = new QLineEdit(QStringLiteral("*.*"));
    filename_->setObjectName(QStringLiteral("Filename"));
    connect(filename_, &QLineEdit::textChanged, this, [this] { FilenameChange(); });
    files_ = new QListWidget;
    files_->setObjectName(QStringLiteral("FileListBox1"));
    files_->setMinimumWidth(200);
    connect(files_, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty())
            filename_->setText(name);
    });

    preview_ = new PictureView(QStringLiteral("PMultiMedia1"), QSize(240, 159));
    preview_->setMinimumSize(240, 159);
    preview_->hide();
    auto* sample = new QGroupBox(QStringLiteral("Sample image"));
    sample->setObjectName(QStringLiteral("SampleImage"));
    auto* sampleLayout = new QVBoxLayout(sample);
    sampleLayout->addWidget(preview_);
    sample->setMinimumSize(260, 190);

    saveAs_ = new QGroupBox(QStringLiteral("Save as"));
    saveAs_->setObjectName(QStringLiteral("RadioGroup1"));
    new QGridLayout(saveAs_);
    items_ = new QButtonGroup(this);
    connect(
        items_, &QButtonGroup::idClicked, this, [this](int item) { ui::guard(this, [&] { RadioGroup1Click(item); }); });

    thumbnailPanel_ = new QGroupBox(QStringLiteral("Current property images"));
    thumbnailPanel_->setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QGridLayout(thumbnailPanel_);
    grid->setSpacing(4);
    for (int i = 0; i < pictureSlotCount; ++i) {
        auto* t = new PictureView(QStringLiteral("PMultiMedia%1").arg(i + 2), QSize(55, 40));
        t->setStretched(true);
        t->setFixedSize(55 + 4, 40 + 4);
        t->setToolTip(QStringLiteral("Property Image %1").arg(i + 1));
        grid->addWidget(t, i / 4, i % 4);
        thumbnails_.append(t);
    }

    auto* save = new QPushButton(ui::themeIcon(QStringLiteral("document-save")), QStringLiteral("&Save && exit"));
    save->setObjectName(QStringLiteral("BitBtn1"));
    auto* exit = new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("BitBtn2"));
    connect(save, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn1Click(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    ui::setLayout(this,
        ui::Column {ui::Row {ui::Column {directory_, folders_, filter_}, ui::Column {filename_, files_},
                        ui::Column {sample, saveAs_, ui::Stretch {}}, ui::Column {thumbnailPanel_, ui::Stretch {}}},
            ui::Buttons {save, exit}});
    resize(1000, 520);
}

QString TImageOpenDlg::mode() const
{
    return upperAscii(ImageTarget.trimmed());
}

void TImageOpenDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        ui::guard(this, [this] { FormShow(); });
}

void TImageOpenDlg::FormShow()
{
    chosen_.clear();
    for (QString& p : pending_)
        p.clear();
    accepted_ = -1;

    const QString m = mode();
    auto* layout = static_cast<QGridLayout*>(saveAs_->layout());
    for (QAbstractButton* b : items_->buttons()) {
        items_->removeButton(b);
        delete b;
    }
    const QStringList items = itemsOf(m);
    const int rows = items.size() > 10 ? (static_cast<int>(items.size()) + 1) / 2 : static_cast<int>(items.size());
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i));
        b->setObjectName(QStringLiteral("RadioGroup1.item%1").arg(i));
        items_->addButton(b, i);
        layout->addWidget(b, i % std::max(rows, 1), i / std::max(rows, 1));
    }
    const bool property = m == u"PROPERTY";
    thumbnailPanel_->setVisible(property);
    if (m == u"WINDOW CARD" || m == u"REP")
        if (QAbstractButton* first = items_->button(0))
            first->setChecked(true);

    setFolder(c_.session.ImagesDir);
    if (property)
        showThumbnails();
}

void TImageOpenDlg::showThumbnails()
{
    const QStringList slots = pictureSlots(c_.data.housepic);
    for (int i = 0; i < thumbnails_.size(); ++i) {
        thumbnails_[i]->clear();
        thumbnails_[i]->setFile(resolvePicture(slots.value(i), c_.session.NetDrive));
    }
}

void TImageOpenDlg::setFolder(const QString& folder)
{
    folder_ = resolvePath(folder);
    directory_->setText(QDir::toNativeSeparators(folder_));
    const QModelIndex index = folderModel_->index(folder_);
    if (index.isValid()) {
        folders_->setCurrentIndex(index);
        folders_->scrollTo(index);
    }
    listFiles();
}

void TImageOpenDlg::listFiles()
{
    const QStringList patterns = filter_->currentData().toString().split(u' ', Qt::SkipEmptyParts);
    const QStringList names
        = QDir(folder_).entryList(patterns, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    files_->clear();
    files_->addItems(names);
    if (!names.isEmpty()) {
        files_->setCurrentRow(0); // puts its name into Filename, which previews it
        return;
    }
    // Nothing to pick here: no file of the folder left before stays chosen or shown.
    filename_->setText(QStringLiteral("*.*"));
    preview_->clear();
    preview_->hide();
}

QString TImageOpenDlg::chosenPath() const
{
    const QString name = filename_->text().trimmed();
    if (name.isEmpty())
        return {};
    const QString path = QDir::isAbsolutePath(name) ? name : joinPath(folder_, name);
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

void TImageOpenDlg::FilenameChange()
{
    const QString name = filename_->text();
    if (name.isEmpty() || name.startsWith(u'*'))
        return;
    preview_->setVisible(preview_->setFile(chosenPath()));
}

bool TImageOpenDlg::requireReadable(const QString& path, const QString& item)
{
    const QString notTaken = item.isEmpty() ? QString() : u' ' + item + QStringLiteral(" keeps what it had.");
    if (!isReadablePicture(path)) {
        ui::inform(this,
            QStringLiteral("Please choose a picture file: ") + (path.isEmpty() ? filename_->text() : path)
                + QStringLiteral(" cannot be read as a picture.") + notTaken);
        return false;
    }
    // A picture field holds 200 characters: a longer path would be stored cut off, and the picture lost.
    if (mode() != u"LOGO" && mode() != u"REP" && path.size() > storedPathLength) {
        ui::inform(this,
            QStringLiteral("The path of this picture is longer than %1 characters and cannot be stored. Please move "
                           "the picture to a folder with a shorter path.")
                    .arg(storedPathLength)
                + notTaken);
        return false;
    }
    return true;
}

void TImageOpenDlg::RadioGroup1Click(int item)
{
    if (mode() != u"PROPERTY" || item < 0 || item >= pictureSlotCount)
        return;
    const QString path = chosenPath();
    QAbstractButton* button = items_->button(item);
    if (!requireReadable(path, button ? button->text() : QString())) {
        // The refused item is not ticked: Save then stores what was assigned before, or asks for an item.
        items_->setExclusive(false);
        if (button)
            button->setChecked(false);
        if (QAbstractButton* before = items_->button(accepted_))
            before->setChecked(true);
        items_->setExclusive(true);
        return;
    }
    accepted_ = item;
    pending_[item] = path;
    thumbnails_[item]->setFile(path);
}

void TImageOpenDlg::BitBtn1Click()
{
    const int item = items_->checkedId();
    if (item < 0) {
        ui::inform(this, QStringLiteral("You must save as a specific Image or Logo number!"));
        return;
    }
    const QString m = mode();
    const QString path = chosenPath();
    // Every mode but the property's stores the file just chosen; the property's stores what was assigned.
    if (m != u"PROPERTY" && !requireReadable(path))
        return;
    chosen_ = path;

    db::Table& housepic = c_.data.housepic;
    auto housepicRow = [&] {
        if (housepic.isEmpty()) {
            housepic.insert();
            housepic.setValue(QStringLiteral("ID"), c_.data.propertyTable.value(QStringLiteral("ID")));
        } else {
            housepic.edit();
        }
    };
    auto setFirst = [&](const QString& stored) {
        // A stamped copy belongs to the picture it was made from.
        if (stored != housepic.value(QStringLiteral("NAME")).toText())
            housepic.setValue(QStringLiteral("SNAME"), Value());
        housepic.setValue(QStringLiteral("NAME"), stored);
    };

    if (m == u"LOGO") {
        const QByteArray bitmap = bitmapOf(path);
        if (bitmap.isEmpty()) {
            ui::showError(this, QStringLiteral("Writing bmp file failed"));
            return;
        }
        db::Table& settings = c_.data.agentIDtable;
        if (!settings.isOpen())
            settings.open();
        if (settings.findKey({0})) {
            settings.edit();
        } else {
            settings.insert();
            settings.setValue(QStringLiteral("AGENTID"), 0);
        }
        settings.setValue(QString::fromLatin1(logoFields[std::clamp(item, 0, 3)]), bitmap);
        settings.post();
    } else if (m == u"PROPERTY") {
        bool any = false;
        for (const QString& p : pending_)
            any = any || !p.isEmpty();
        if (any) {
            housepicRow();
            for (int slot = 0; slot < pictureSlotCount; ++slot) {
                if (pending_.at(slot).isEmpty())
                    continue;
                if (slot == 0)
                    setFirst(pending_.at(0));
                else
                    housepic.setValue(slotField(slot), pending_.at(slot));
            }
            housepic.post();
        }
    } else if (m == u"WINDOW CARD") {
        housepicRow();
        setFirst(path);
        housepic.post();
    }
    accept();
}

} // namespace q::mainwindow
