#include "data_exchange/text_import/text_import_wizard.h"

#include "data_exchange/download/download_window.h"
#include "data_exchange/text_import/import_profile.h"
#include "mainwindow/main_context.h"
#include "mainwindow/window/placement.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <exception>

namespace q::data_exchange {

namespace {

const QStringList DateFormats {QStringLiteral("dd/mm/yy"), QStringLiteral("dd/mm/yyyy"), QStringLiteral("mm/dd/yy"),
    QStringLiteral("mm/dd/yyyy"), QStringLiteral("yy/mm/dd"), QStringLiteral("yyyy/mm/dd"),
    QStringLiteral("Relist format")};

const QString TextFilter = QStringLiteral("Text files (*.txt);;CSV files (*.csv)");
const QString ProfileFilter = QStringLiteral("Import profile (*.ipf)");

// How much of a text file is looked at for the signs of a file that holds no text.
constexpr qint64 TextCheckLength = 64 * 1024;

QLabel* wrapped(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

TImportDataDlg::TImportDataDlg(const QString& programDir, TextImportRun import, QWidget* parent)
    : QDialog(parent), programDir_(programDir), import_(std::move(import)), mycaption_(wrapped(QString(), "mycaption")),
      MyFilename_(new QLineEdit),
      BtnBrowse_(new QPushButton(ui::themeIcon(QStringLiteral("document-open")), QStringLiteral("Browse"))),
      FileListBox1_(new QListWidget), separatorPanel_(new QWidget), comma_(new QCheckBox(QStringLiteral("Comma"))),
      tab_(new QCheckBox(QStringLiteral("Tab"))), addRecords_(new QCheckBox(QStringLiteral("Add records"))),
      mappingPanel_(new QWidget), TextValues_(new QComboBox), Textvalue_(new QLabel), Quandrelfields_(new QTreeWidget),
      datePanel_(new QWidget), myDateFormat_(new QListWidget), ProgressBar1_(new QProgressBar),
      ImportResult_(wrapped(QString(), "ImportResult")), BtnNext_(new QPushButton(QStringLiteral(" Next >"))),
      BtnClose_(new QPushButton(QStringLiteral("Cancel"))), Btnfinished_(new QPushButton(QStringLiteral("Finished")))
{
    setObjectName(QStringLiteral("ImportDataDlg"));
    setWindowTitle(QStringLiteral("Text file import Wizard"));
    settings_.mapping = unmappedFields();

    QFont big = mycaption_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    mycaption_->setFont(big);
    mycaption_->setMinimumHeight(mycaption_->fontMetrics().lineSpacing() * 2);
    mycaption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* strip = new QLabel;
    strip->setObjectName(QStringLiteral("Image1"));
    strip->setPixmap(ui::themeIcon(QStringLiteral("document-import")).pixmap(64, 64));
    strip->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    strip->setMinimumWidth(80);

    // The file: a name typed or browsed for, or picked in the program folder's list.
    MyFilename_->setObjectName(QStringLiteral("MyFilename"));
    BtnBrowse_->setObjectName(QStringLiteral("BtnBrowse"));
    FileListBox1_->setObjectName(QStringLiteral("FileListBox1"));
    connect(BtnBrowse_, &QPushButton::clicked, this, [this] { BtnBrowseClick(); });
    // A file is chosen by a click, by the arrow keys or by Enter. Tabbing into the list makes its first file
    // current without choosing it, so a name typed in the box stays.
    const auto choose = [this](QListWidgetItem* item) {
        if (item)
            MyFilename_->setText(QDir::toNativeSeparators(joinPath(programDir_, item->text())));
    };
    connect(FileListBox1_, &QListWidget::itemClicked, this, choose);
    connect(FileListBox1_, &QListWidget::itemActivated, this, choose);
    connect(FileListBox1_, &QListWidget::currentItemChanged, this, [choose](QListWidgetItem* item) {
        if (item && item->isSelected())
            choose(item);
    });

    // The separator and "Add records".
    separatorPanel_->setObjectName(QStringLiteral("Panel1"));
    comma_->setObjectName(QStringLiteral("CheckComma"));
    tab_->setObjectName(QStringLiteral("CheckTab"));
    addRecords_->setObjectName(QStringLiteral("CheckAddRecords"));
    ui::setLayout(separatorPanel_,
        ui::Column {wrapped(QStringLiteral("Select he character that has been used to seperate each field in the "
                                           "data file"),
                        "Label1"),
            ui::Row {comma_, ui::Spacing {24}, tab_, ui::Stretch {}}, ui::Spacing {16},
            wrapped(QStringLiteral("Add records for all properties that are not already in the data base"), "Label2"),
            addRecords_, ui::Stretch {}});
    separatorPanel_->layout()->setContentsMargins(0, 0, 0, 0);

    // The mapping: a column of the text file chosen, then the field it feeds ticked.
    mappingPanel_->setObjectName(QStringLiteral("Panel2"));
    TextValues_->setObjectName(QStringLiteral("TextValues"));
    TextValues_->setMaxVisibleItems(25);
    TextValues_->setMinimumWidth(220);
    connect(TextValues_, &QComboBox::currentIndexChanged, this, [this] { TextValuesClick(); });
    Textvalue_->setObjectName(QStringLiteral("Textvalue"));
    Textvalue_->setWordWrap(true);
    Textvalue_->setMinimumWidth(220);
    Textvalue_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* valueCaption = new QLabel(QStringLiteral("Value:"));
    valueCaption->setObjectName(QStringLiteral("Label4"));
    auto* columnsCaption = ui::heading(QStringLiteral("Text file columns"));
    columnsCaption->setObjectName(QStringLiteral("Label3"));
    columnsCaption->setBuddy(TextValues_);
    Quandrelfields_->setObjectName(QStringLiteral("Quandrelfields"));
    Quandrelfields_->setColumnCount(2);
    Quandrelfields_->setHeaderLabels({QStringLiteral("Quandrel data fields"), QStringLiteral("Text file column")});
    Quandrelfields_->setRootIsDecorated(false);
    Quandrelfields_->setUniformRowHeights(true);
    Quandrelfields_->setAlternatingRowColors(false);
    Quandrelfields_->header()->setStretchLastSection(true);
    Quandrelfields_->setMinimumWidth(460);
    for (const ImportFieldItem& line : importFieldItems()) {
        auto* item = new QTreeWidgetItem(Quandrelfields_, {line.text});
        if (line.kind == ImportFieldItem::Field) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setData(0, Qt::UserRole, line.field);
        } else {
            // Headings and empty lines hold no field: nothing to tick.
            item->setFlags(Qt::ItemIsEnabled);
            if (line.kind == ImportFieldItem::Heading) {
                QFont bold = item->font(0);
                bold.setBold(true);
                item->setFont(0, bold);
                item->setFirstColumnSpanned(true);
            }
        }
    }
    Quandrelfields_->resizeColumnToContents(0);
    connect(Quandrelfields_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0 && (item->flags() & Qt::ItemIsUserCheckable))
            QuandrelfieldsClickCheck(Quandrelfields_->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
    });
    ui::setLayout(mappingPanel_,
        ui::Row {ui::Column {columnsCaption, TextValues_, ui::Spacing {8}, valueCaption, Textvalue_, ui::Stretch {}},
            ui::Spacing {12}, Quandrelfields_});
    mappingPanel_->layout()->setContentsMargins(0, 0, 0, 0);

    // The date format.
    datePanel_->setObjectName(QStringLiteral("Panel3"));
    myDateFormat_->setObjectName(QStringLiteral("myDateFormat"));
    myDateFormat_->addItems(DateFormats);
    myDateFormat_->setCurrentRow(0);
    myDateFormat_->setMaximumWidth(240);
    ui::setLayout(datePanel_, ui::Column {myDateFormat_, ui::Stretch {}});
    datePanel_->layout()->setContentsMargins(0, 0, 0, 0);

    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(0, 100);
    ProgressBar1_->setValue(0);
    ImportResult_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ImportResult_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    BtnNext_->setObjectName(QStringLiteral("BtnNext"));
    BtnNext_->setDefault(true);
    BtnClose_->setObjectName(QStringLiteral("BtnClose"));
    Btnfinished_->setObjectName(QStringLiteral("Btnfinished"));
    connect(BtnNext_, &QPushButton::clicked, this, [this] { BtnNextClick(); });
    connect(BtnClose_, &QPushButton::clicked, this, [this] { reject(); });
    connect(Btnfinished_, &QPushButton::clicked, this, [this] { accept(); });

    auto* body = new QWidget;
    ui::setLayout(body,
        ui::Column {mycaption_, ui::Spacing {8}, ui::Row {MyFilename_, BtnBrowse_}, FileListBox1_, separatorPanel_,
            mappingPanel_, datePanel_, ProgressBar1_, ui::Spacing {8}, ImportResult_, ui::Stretch {}});
    body->layout()->setContentsMargins(0, 0, 0, 0);
    // The lists take the room; the stretch below keeps the short steps at the top.
    auto* bodyLayout = static_cast<QBoxLayout*>(body->layout());
    bodyLayout->setStretchFactor(FileListBox1_, 20);
    bodyLayout->setStretchFactor(mappingPanel_, 20);
    ui::setLayout(this, ui::Column {ui::Row {strip, body}, ui::Buttons {BtnClose_, BtnNext_, Btnfinished_}});

    for (QWidget* w : {separatorPanel_, mappingPanel_, datePanel_, static_cast<QWidget*>(ProgressBar1_),
             static_cast<QWidget*>(ImportResult_), static_cast<QWidget*>(Btnfinished_)})
        w->hide();
    resize(820, 600);
}

TImportDataDlg::~TImportDataDlg() = default;

void TImportDataDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        BtnNextClick();
    }
}

void TImportDataDlg::reject()
{
    // An import ends by itself; closing meanwhile would leave its slice unwritten.
    if (!running_)
        QDialog::reject();
}

void TImportDataDlg::closeEvent(QCloseEvent* event)
{
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TImportDataDlg::BtnNextClick()
{
    if (running_)
        return;
    bool done = true;
    switch (step_) {
    case 0:
        stepChooseFile();
        break;
    case 1:
        done = stepOpenFile();
        break;
    case 2:
        stepChooseProfile();
        break;
    case 3:
        done = stepReadProfile();
        break;
    case 4:
        stepProfileName();
        break;
    case 5:
        done = stepSaveProfile();
        break;
    case 6:
        stepDateFormat();
        break;
    default:
        Import();
        return;
    }
    if (done)
        ++step_;
}

QString TImportDataDlg::typedPath(const QString& typed) const
{
    const QString path = normalSlashes(typed.trimmed());
    // "x:\..." names a drive of another workstation and is left to the resolver; any other relative name lies in
    // the program folder, where the file list looks.
    const bool drive = path.size() >= 2 && path.at(1) == u':';
    return resolvePath(QDir::isRelativePath(path) && !drive ? joinPath(programDir_, path) : path);
}

void TImportDataDlg::showFileControls(bool shown)
{
    MyFilename_->setVisible(shown);
    FileListBox1_->setVisible(shown);
    BtnBrowse_->setVisible(shown);
}

void TImportDataDlg::showFiles(const QString& mask)
{
    FileListBox1_->clear();
    const QStringList names = QDir(programDir_).entryList(mask.split(u';'), QDir::Files, QDir::Name | QDir::IgnoreCase);
    FileListBox1_->addItems(names);
}

void TImportDataDlg::stepChooseFile()
{
    separatorPanel_->hide();
    mycaption_->setText(QStringLiteral("Select the text file to import data from"));
    showFiles(QStringLiteral("*.txt;*.csv"));
    MyFilename_->clear();
    browseTag_ = 0;
    showFileControls(true);
    MyFilename_->setFocus();
}

bool TImportDataDlg::stepOpenFile()
{
    if (MyFilename_->text().trimmed().isEmpty()) {
        ui::warn(this, QStringLiteral("Select the text file to import data from."));
        return false;
    }
    const QString path = typedPath(MyFilename_->text());
    const QString shown = QDir::toNativeSeparators(path);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        ui::warn(this, QStringLiteral("The text file %1 could not be opened: %2.").arg(shown, file->errorString()));
        return false;
    }
    // A text file holds no zero bytes; a spreadsheet, a picture or a text in two-byte characters does.
    const QByteArray start = file->peek(LongestSampleLine + 1);
    if (start.left(TextCheckLength).contains('\0')) {
        ui::warn(this,
            QStringLiteral("The file %1 is not a text file. Save it as comma-separated or tab-separated text "
                           "(CSV or TXT) and import that.")
                .arg(shown));
        return false;
    }
    if (start.size() > LongestSampleLine && !start.contains('\n')) {
        ui::warn(this,
            QStringLiteral("The first line of %1 is longer than %2 characters: this is not a text file of columns "
                           "that can be imported.")
                .arg(shown)
                .arg(LongestSampleLine));
        return false;
    }
    text_ = std::move(file);
    settings_.path = path;
    showFileControls(false);
    separatorPanel_->show();
    mycaption_->setText(QStringLiteral("Select the type of characters used to seperate the fields in the text file. "
                                       "Select add records to create NEW records for properties that are not already "
                                       "in the database"));
    browseTag_ = 2;
    return true;
}

void TImportDataDlg::stepChooseProfile()
{
    separatorPanel_->hide();
    mappingPanel_->hide();
    showFileControls(true);
    browseTag_ = 1;
    settings_.separator = comma_->isChecked() ? u',' : u'\t';
    settings_.addRecords = addRecords_->isChecked();
    MyFilename_->clear();
    mycaption_->setText(QStringLiteral("Open an existing import profile"));
    showFiles(QStringLiteral("*.ipf"));
    MyFilename_->setFocus();
}

bool TImportDataDlg::stepReadProfile()
{
    const QString name = MyFilename_->text().trimmed();
    if (!name.isEmpty()) {
        try {
            settings_.mapping = readImportProfile(typedPath(name), settings_.mapping);
        } catch (const std::exception& e) {
            // The person may pick another profile, or empty the name to make a new one.
            ui::warn(this, messageOf(e));
            return false;
        }
    }
    if (!displayrec())
        return false;
    showFileControls(false);
    showMapping();
    mappingPanel_->show();
    if (!name.isEmpty()) {
        mycaption_->setText(QStringLiteral("Edit mapped fields or add other mappings to this import profile"));
    } else {
        mycaption_->setText(QStringLiteral("Create an import profile by mapping the fields in the text file with the "
                                           "corresponding fields in Quandrel"));
        MyFilename_->setText(
            QDir::toNativeSeparators(QDir(programDir_).filePath(QString::fromLatin1(DefaultProfileName))));
    }
    TextValues_->setFocus();
    return true;
}

void TImportDataDlg::stepProfileName()
{
    mappingPanel_->hide();
    datePanel_->hide();
    MyFilename_->show();
    mycaption_->setText(QStringLiteral(
        "Enter a new filename to save this import profile or select next to overwrite the existing import profile"));
    MyFilename_->setFocus();
}

bool TImportDataDlg::stepSaveProfile()
{
    const QString name = MyFilename_->text().trimmed();
    if (!name.isEmpty()) {
        try {
            writeImportProfile(typedPath(name), settings_.mapping);
        } catch (const std::exception& e) {
            ui::warn(this, messageOf(e));
            return false;
        }
    }
    ProgressBar1_->hide();
    MyFilename_->hide();
    datePanel_->show();
    mycaption_->setText(QStringLiteral(
        "Select a format for date fields that matches the format of the date fields in the text file to be imported"));
    myDateFormat_->setFocus();
    return true;
}

void TImportDataDlg::stepDateFormat()
{
    datePanel_->hide();
    ProgressBar1_->show();
    BtnNext_->setText(QStringLiteral("Import"));
    mycaption_->setText(QStringLiteral("Import the data from the text file into Quandrel now"));
}

bool TImportDataDlg::Import()
{
    // The sample reading is over; the import reads the file itself.
    text_.reset();
    settings_.dateFormat = std::max(0, myDateFormat_->currentRow());

    // What the wizard sees of the run while it works: the lines to import and the lines it has reached, which is
    // all there is to tell when the import stops with an error.
    int lines = -1;
    int reached = 0;
    FeedProgress progress;
    progress.setRange = [this, &lines, &reached](int count) {
        lines = count;
        reached = 0;
        ProgressBar1_->setRange(0, std::max(count, 1));
        ProgressBar1_->setValue(0);
    };
    progress.step = [this, &reached](const QString&) {
        ++reached;
        ProgressBar1_->setValue(std::min(reached, ProgressBar1_->maximum()));
        // Painting every line would cost more than the line; a few times a second is enough to see.
        if (reached % 50 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    progress.status = [](const QString&) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };

    run_ = {};
    ImportResult_->hide();
    QString stopped;
    running_ = true;
    BtnNext_->setEnabled(false);
    BtnClose_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        run_ = import_(settings_, progress);
    } catch (const std::exception& e) {
        stopped = messageOf(e);
    }
    QApplication::restoreOverrideCursor();
    running_ = false;
    BtnNext_->setEnabled(true);
    BtnClose_->setEnabled(true);

    const auto report = [this](const QString& text) {
        ImportResult_->setText(text);
        ImportResult_->show();
        ui::ArrowWhileAsking arrow;
        ui::prompts().message(this, text, ui::Icon::Warning, ui::Answer::Ok, ui::Answer::Ok);
    };
    if (!stopped.isEmpty()) {
        // An error outside a line (a slice that could not be committed, a database that cannot be reached) ends
        // the run where it is. Each line is written whole or not at all, so what was imported before it stays.
        run_ = {};
        run_.read = reached;
        run_.fail(stopped);
        mycaption_->setText(QStringLiteral("The import stopped with an error. The lines imported before it stay "
                                           "imported; select Import to import the whole file again, or Cancel."));
        QString where;
        if (reached == 0)
            where = QStringLiteral("The import stopped before its first line with this error:");
        else if (lines > 0)
            where = QStringLiteral("The import stopped at line %1 of the %2 lines to import with this error:")
                        .arg(reached)
                        .arg(lines);
        else
            where = QStringLiteral("The import stopped at line %1 with this error:").arg(reached);
        const QString after = reached == 0 ? QStringLiteral("Nothing was imported.")
                                           : QStringLiteral("The lines imported before the error stay imported.");
        report(where + QStringLiteral("\n\n") + stopped + QStringLiteral("\n\n") + after);
        return false;
    }
    if (!run_.failures.isEmpty()) {
        // The run could not go through the file (it could not be read, or the mapping is not one the import
        // takes): nothing was imported.
        mycaption_->setText(QStringLiteral("The text file could not be imported. Correct it and select Import to "
                                           "import it, or Cancel."));
        report(QStringLiteral("The text file could not be imported:\n\n") + run_.failures.join(u'\n'));
        return false;
    }
    // The run went through the file, each line whole or not at all: a line that failed is left out and named in
    // the summary, and importing the file again would only apply the other lines a second time.
    BtnClose_->hide();
    BtnNext_->hide();
    mycaption_->setText(
        QStringLiteral("Congratulations ! the text file data is now imported into your Quandrel Database."));
    ImportResult_->setText(run_.summary());
    ImportResult_->show();
    Btnfinished_->show();
    Btnfinished_->setDefault(true);
    Btnfinished_->setFocus();
    return true;
}

void TImportDataDlg::BtnBrowseClick()
{
    if (browseTag_ == 0)
        browseFilter_ = TextFilter;
    else if (browseTag_ == 1)
        browseFilter_ = ProfileFilter;
    const QString path = ui::prompts().openFileName(this, QStringLiteral("Open file"), programDir_, browseFilter_);
    if (!path.isEmpty())
        MyFilename_->setText(QDir::toNativeSeparators(path));
}

bool TImportDataDlg::displayrec()
{
    if (!text_)
        return false;
    try {
        text_->seek(0);
        sample_ = readImportSample(*text_, settings_.separator);
    } catch (const std::exception& e) {
        ui::warn(this, messageOf(e));
        return false;
    }
    const QSignalBlocker block(TextValues_);
    TextValues_->clear();
    for (int k = 0; k < sample_.headings.size(); ++k) {
        TextValues_->addItem(sample_.headings.at(k));
        TextValues_->setItemData(k, QStringLiteral("Column %1").arg(k), Qt::ToolTipRole);
    }
    TextValues_->setCurrentIndex(-1);
    Textvalue_->clear();
    return true;
}

void TImportDataDlg::TextValuesClick()
{
    const int column = TextValues_->currentIndex();
    Textvalue_->setText(column >= 0 && column < sample_.values.size() ? sample_.values.at(column) : QString());
}

// The check list as the mapping has it: each mapped field ticked, with the column that feeds it.
void TImportDataDlg::showMapping()
{
    const QSignalBlocker block(Quandrelfields_);
    for (int row = 0; row < Quandrelfields_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = Quandrelfields_->topLevelItem(row);
        if (!(item->flags() & Qt::ItemIsUserCheckable))
            continue;
        const int field = importFieldOf(item->text(0));
        const int column = field >= 0 ? settings_.mapping[size_t(field)] : Unmapped;
        item->setCheckState(0, column == Unmapped ? Qt::Unchecked : Qt::Checked);
        QString shown;
        if (column != Unmapped) {
            const QString heading = column < sample_.headings.size() ? sample_.headings.at(column) : QString();
            shown = heading.isEmpty() ? QStringLiteral("%1").arg(column)
                                      : QStringLiteral("%1: %2").arg(column).arg(heading);
        }
        item->setText(1, shown);
    }
}

void TImportDataDlg::QuandrelfieldsClickCheck(int row, bool ticked)
{
    QTreeWidgetItem* item = Quandrelfields_->topLevelItem(row);
    if (!item)
        return;
    const int field = importFieldOf(item->text(0));
    // A heading or an empty line maps nothing.
    if (field < 0 || field >= ImportFieldCount)
        return;
    if (ticked) {
        const int column = TextValues_->currentIndex();
        // Without a column chosen (or with the column that is never filled) the tick maps nothing.
        if (column < 0 || column >= ImportColumnCount) {
            const QSignalBlocker block(Quandrelfields_);
            item->setCheckState(0, settings_.mapping[size_t(field)] == Unmapped ? Qt::Unchecked : Qt::Checked);
            return;
        }
        settings_.mapping[size_t(field)] = column;
    } else {
        settings_.mapping[size_t(field)] = Unmapped;
    }
    showMapping();
}

void ImportASCIIdata1Click(mainwindow::MainContext& c, const TextImportRun& import)
{
    TImportDataDlg window(c.session.ProgramDir, import, c.window);
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    ui::prompts().exec(&window);
}

} // namespace q::data_exchange
