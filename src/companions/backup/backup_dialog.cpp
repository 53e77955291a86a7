#include "companions/backup/backup_dialog.h"

#include "companions/backup/backup_job.h"
#include "foundation/schema/tables.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTreeView>

#include <optional>

namespace q::backup {

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The folder itself when it exists, else the nearest folder above it that does.
QString existingFolder(const QString& folder)
{
    QString at = QDir::cleanPath(folder);
    while (!at.isEmpty() && !QFileInfo(at).isDir()) {
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            return QDir::rootPath();
        at = up;
    }
    return at.isEmpty() ? QDir::rootPath() : at;
}

// A pattern of the backup list as this system writes paths; " /S" stays as it is.
QString shownPattern(const QString& pattern)
{
    const bool subfolders = pattern.endsWith(QStringLiteral(" /S"), Qt::CaseInsensitive);
    const QString path = subfolders ? pattern.chopped(3) : pattern;
    return native(normalSlashes(path)) + (subfolders ? pattern.right(3) : QString());
}

QPushButton* button(const char* name, const QString& icon, const QString& caption)
{
    auto* b = new QPushButton(ui::themeIcon(icon), caption);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QTreeView* folderList(const char* name, QFileSystemModel* model)
{
    auto* view = new QTreeView;
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    for (int c = 1; c < model->columnCount(); ++c)
        view->hideColumn(c);
    view->setHeaderHidden(true);
    view->setMinimumHeight(200);
    return view;
}

} // namespace

TTheBackupDlg::TTheBackupDlg(QString programDir, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)), pages_(new QTabWidget), backupDrive_(new QComboBox),
      backupFolderLabel_(new QLabel), patterns_(new QListWidget),
      startBackup_(button("Button2", QStringLiteral("document-save"), QStringLiteral("Start backup !"))),
      deleteOld_(button("Button1", QStringLiteral("edit-delete"), QStringLiteral("Delete backups older than 1 month"))),
      cancelBackup_(button("BtnCancel", QStringLiteral("dialog-cancel"), QStringLiteral("Cancel"))),
      restore_(button("Button3", QStringLiteral("document-revert"), QStringLiteral("Restore !"))),
      cancelRestore_(button("BtnCancel2", QStringLiteral("dialog-cancel"), QStringLiteral("Cancel"))),
      restoreDrive_(new QComboBox), archives_(new QListWidget),
      originalPath_(new QRadioButton(QStringLiteral("Original path (overwrite original files)"))),
      otherPath_(new QRadioButton(QStringLiteral("Other path:"))), targetPath_(new QLineEdit),
      fullPath_(new QCheckBox(QStringLiteral("Restore full path"))), progress_(new QProgressBar),
      folderModel_(new QFileSystemModel(this))
{
    setObjectName(QStringLiteral("TheBackupDlg"));
    setWindowTitle(QStringLiteral("Backup and Restore"));
    folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folderModel_->setRootPath(QDir::rootPath());
    backupFolders_ = folderList("DirectoryListBox1", folderModel_);
    restoreFolders_ = folderList("DirectoryListBox2", folderModel_);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    backupDrive_->setObjectName(QStringLiteral("DriveComboBox1"));
    restoreDrive_->setObjectName(QStringLiteral("DriveComboBox2"));
    backupFolderLabel_->setObjectName(QStringLiteral("Label2"));
    backupFolderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    patterns_->setObjectName(QStringLiteral("ListBox1"));
    patterns_->setSelectionMode(QAbstractItemView::MultiSelection);
    archives_->setObjectName(QStringLiteral("FileListBox1"));
    originalPath_->setObjectName(QStringLiteral("rbOriginalPath"));
    otherPath_->setObjectName(QStringLiteral("rbOtherPath"));
    targetPath_->setObjectName(QStringLiteral("edPath"));
    fullPath_->setObjectName(QStringLiteral("cbFullPath"));
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    progress_->setValue(0);

    auto* backupPage = new QWidget;
    backupPage->setObjectName(QStringLiteral("TabSheet1"));
    auto* choose = new QLabel(
        QStringLiteral("Select the drive and folder to which to backup to or start backup to select  C:\\"));
    choose->setWordWrap(true);
    ui::setLayout(backupPage,
        ui::Column {choose,
            ui::Row {ui::Column {backupDrive_, backupFolders_, backupFolderLabel_},
                ui::Column {ui::heading(QStringLiteral("Folders to back up")), patterns_}},
            ui::Buttons {startBackup_, deleteOld_, cancelBackup_}});

    auto* restorePage = new QWidget;
    restorePage->setObjectName(QStringLiteral("TabSheet2"));
    ui::setLayout(restorePage,
        ui::Column {ui::Row {ui::Column {restoreDrive_, restoreFolders_},
                        ui::Column {ui::heading(QStringLiteral("Select backup file to restore from.....")), archives_}},
            ui::Group {
                QStringLiteral("Restore to"), ui::Column {originalPath_, ui::Row {otherPath_, targetPath_}, fullPath_}},
            ui::Buttons {restore_, cancelRestore_}});
    pages_->addTab(backupPage, QStringLiteral("Backup"));
    pages_->addTab(restorePage, QStringLiteral("Restore"));
    ui::setLayout(this, ui::Column {pages_, progress_});
    setMinimumSize(760, 560);

    originalPath_->setChecked(true);
    targetPath_->setEnabled(false);
    fullPath_->setEnabled(false);
    startBackup_->setDefault(true);

    Backupfile1.BackupTitle = QStringLiteral("listing/Sales backup");
    Backupfile1.setBackupMode(bmAll);
    Backupfile1.CompressionLevel = clFastest;
    Backupfile1.RestoreMode = rmAll;
    Backupfile1.MaxSize = 0;
    Backupfile1.SetArchiveFlag = true;
    Backupfile1.RestoreFullPath = true;
    Backupfile1.SaveFileID = false;
    Backupfile1.OnProgress
        = [this](const QString& file, TPercentage percent, bool&) { Backupfile1Progress(file, percent); };
    Backupfile1.ProcessMessages = [this] { keepPainting(); };

    connect(startBackup_, &QPushButton::clicked, this, [this] { startBackup(); });
    connect(restore_, &QPushButton::clicked, this, [this] { restoreArchive(); });
    connect(deleteOld_, &QPushButton::clicked, this, [this] { deleteOldBackups(); });
    connect(cancelBackup_, &QPushButton::clicked, this, [this] { cancel(); });
    connect(cancelRestore_, &QPushButton::clicked, this, [this] { cancel(); });
    connect(originalPath_, &QRadioButton::toggled, this, [this] { rbOtherPathClick(); });
    connect(otherPath_, &QRadioButton::toggled, this, [this] { rbOtherPathClick(); });
    // A page's folder list is laid out only when the page is first shown: the chosen folder comes into view then.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        QTreeView* folders = page == 0 ? backupFolders_ : restoreFolders_;
        folders->scrollTo(folders->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    connect(backupDrive_, &QComboBox::activated, this, [this] { driveChosen(backupDrive_, backupFolders_); });
    connect(restoreDrive_, &QComboBox::activated, this, [this] { driveChosen(restoreDrive_, restoreFolders_); });
    // The model reads folders in the background: the chosen folder comes into view once its parents are read.
    connect(folderModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        for (auto [folders, chosen] : {std::pair {backupFolders_, &archiveFolder_}, {restoreFolders_, &restoreFolder_}})
            if (*chosen == loaded || chosen->startsWith(loaded == u"/" ? loaded : loaded + u'/'))
                showFolder(folders, *chosen);
    });
    connect(backupFolders_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        archiveFolder_ = folderModel_->filePath(i);
        backupFolderLabel_->setText(native(archiveFolder_));
        showArchives(archiveFolder_);
    });
    connect(
        restoreFolders_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
            restoreFolder_ = folderModel_->filePath(i);
            showArchives(restoreFolder_);
        });

    FormCreate();
}

TTheBackupDlg::~TTheBackupDlg() = default;

void TTheBackupDlg::FormCreate()
{
    // The workstation's settings name the data root; without them the window still opens, for a restore.
    try {
        const QString netspec
            = resolvePath(joinPath(joinPath(programDir_, QStringLiteral("Local data")), QStringLiteral("netspec.dat")));
        if (!QFileInfo(netspec).isFile())
            throw Error(QStringLiteral("The settings of this computer (%1) are missing, so the data folder is not "
                                       "known.")
                            .arg(native(netspec)));
        auto net = db::Database::open({{QStringLiteral("main"), netspec}}, foundation::catalogue(),
            {{QStringLiteral("NET"), QStringLiteral("main")}}, db::Database::Mode::ReadOnly);
        dataRoot_ = trimBlanks(
            net->scalar(QStringLiteral("SELECT \"Netdrive\" FROM netspec ORDER BY rowid LIMIT 1")).toText());
        if (!dataRoot_.isEmpty())
            dataRoot_ = resolvePath(dataRoot_);
    } catch (const std::exception& e) {
        ui::showError(this, messageOf(e));
    }
    // The backup folder may be missing exactly when a restore is needed: the lists then open on the nearest
    // folder that is there.
    const QString folder = dataRoot_.isEmpty()
        ? QDir::homePath()
        : existingFolder(foundation::DataRoot(dataRoot_).path(QStringLiteral("backup")));
    setArchiveFolder(folder);
    setRestoreFolder(folder);
    patterns_->clear();
}

void TTheBackupDlg::FormShow()
{
    patterns_->clear();
    if (!dataRoot_.isEmpty())
        for (const QString& pattern : backupList(dataRoot_))
            patterns_->addItem(shownPattern(pattern));
    patterns_->selectAll();
    progress_->setMinimum(0);
}

void TTheBackupDlg::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
    // The chosen folders in view, now that the lists have their size.
    for (QTreeView* folders : {backupFolders_, restoreFolders_})
        folders->scrollTo(folders->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TTheBackupDlg::setArchiveFolder(const QString& folder)
{
    archiveFolder_ = QDir::cleanPath(folder);
    backupFolderLabel_->setText(native(archiveFolder_));
    fillDrives(backupDrive_, archiveFolder_);
    showFolder(backupFolders_, archiveFolder_);
    showArchives(archiveFolder_);
}

void TTheBackupDlg::setRestoreFolder(const QString& folder)
{
    restoreFolder_ = QDir::cleanPath(folder);
    fillDrives(restoreDrive_, restoreFolder_);
    showFolder(restoreFolders_, restoreFolder_);
    showArchives(restoreFolder_);
}

void TTheBackupDlg::fillDrives(QComboBox* box, const QString& folder)
{
    const QSignalBlocker quiet(box);
    box->clear();
    const QString current = QStorageInfo(folder).rootPath();
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !roots.contains(v.rootPath()))
            roots.append(v.rootPath());
    if (!current.isEmpty() && !roots.contains(current))
        roots.append(current);
    roots.sort();
    for (const QString& r : std::as_const(roots))
        box->addItem(ui::themeIcon(QStringLiteral("drive-harddisk")), native(r), r);
    box->setCurrentIndex(std::max(0, box->findData(current)));
}

void TTheBackupDlg::driveChosen(QComboBox* box, QTreeView* folders)
{
    const QString root = box->currentData().toString();
    if (root.isEmpty())
        return;
    if (folders == backupFolders_)
        setArchiveFolder(root);
    else
        setRestoreFolder(root);
}

void TTheBackupDlg::showFolder(QTreeView* folders, const QString& folder)
{
    const QSignalBlocker quiet(folders->selectionModel());
    const QModelIndex i = folderModel_->index(folder);
    folders->setCurrentIndex(i);
    folders->scrollTo(i, QAbstractItemView::PositionAtCenter);
    folders->expand(i);
}

void TTheBackupDlg::showArchives(const QString& folder)
{
    archives_->clear();
    const QDir dir(folder);
    const QStringList names
        = dir.entryList({QStringLiteral("*.bck"), QStringLiteral("*.BCK")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, archives_);
        item->setData(Qt::UserRole, dir.filePath(name));
    }
}

void TTheBackupDlg::rbOtherPathClick()
{
    const bool other = otherPath_->isChecked();
    targetPath_->setEnabled(other);
    fullPath_->setEnabled(other);
}

bool TTheBackupDlg::CheckSpace()
{
    const SpaceCheck check = measureSpace(dataRoot_, archiveFolder_);
    progress_->setValue(0);
    if (check.passes())
        return true;
    ui::prompts().message(this, insufficientSpaceText(check), ui::Icon::Warning, ui::Answer::Cancel);
    return false;
}

bool TTheBackupDlg::startBackup()
{
    if (running_)
        return false;
    if (dataRoot_.isEmpty()) {
        ui::warn(this, QStringLiteral("This computer's settings name no data folder, so there is nothing to back up."));
        return false;
    }
    if (!CheckSpace())
        return false;
    const QString archive = archiveName(archiveFolder_, q::today());
    Backupfile1.MaxSize = 0;
    QStringList patterns;
    for (int i = 0; i < patterns_->count(); ++i)
        if (patterns_->item(i)->isSelected())
            patterns.append(patterns_->item(i)->text());
    progress_->setRange(0, 100);
    progress_->setValue(0);
    LastProgressFile = patterns.value(0);

    bool done = false;
    setRunning(true);
    // An error raised on the way (the snapshot's, or a file that cannot be opened) has its own box, and no other.
    const bool raised = !ui::guard(this, [&] {
        const foundation::DataRoot root(dataRoot_);
        // While the databases are copied the window paints, and Cancel ends the run at once.
        DatabaseSnapshot snapshot(root, [this] {
            keepPainting();
            return !stopRequested_;
        });
        if (snapshot.stopped())
            return;
        Backupfile1.ReadFrom = snapshot.readFrom();
        Backupfile1.Exclude = isWorkFile;
        done = Backupfile1.Backup(patterns, archive);
    });
    Backupfile1.ReadFrom.clear();
    setRunning(false);
    if (!done) {
        if (!raised)
            ui::prompts().message(this, QStringLiteral("Backup failed or aborted"), ui::Icon::Warning, ui::Answer::Ok);
        return false;
    }
    const ui::Answer a = ui::prompts().message(this,
        QStringLiteral("Backup successful. Compression rate = ") + QString::number(Backupfile1.CompressionRate())
            + QStringLiteral(" %"),
        ui::Icon::Question, ui::Answer::Ok, ui::Answer::Ok);
    if (a == ui::Answer::Ok)
        accept();
    return true;
}

bool TTheBackupDlg::restoreArchive()
{
    if (running_)
        return false;
    QString target;
    if (otherPath_->isChecked()) {
        target = trimBlanks(targetPath_->text());
        if (target.isEmpty()) {
            ui::prompts().message(
                this, QStringLiteral("Please enter a target path"), ui::Icon::Warning, ui::Answer::Ok);
            return false;
        }
    }
    if (target.isEmpty() && dataRoot_.isEmpty()) {
        // The stored paths could lead anywhere on this computer without the data folder to keep them in.
        ui::warn(this,
            QStringLiteral("This computer's settings name no data folder, so the files cannot go back to their "
                           "original paths. Choose \"Other path:\" to restore them into a folder.\n\nNothing was "
                           "restored."));
        return false;
    }
    Backupfile1.RestoreFullPath = fullPath_->isEnabled() && fullPath_->isChecked();
    // Only an archive that is shown chosen: the keyboard's cursor alone on a row (the list entered with Tab) is no
    // choice, and the restore overwrites without asking.
    const QList<QListWidgetItem*> chosen = archives_->selectedItems();
    const QString archive = chosen.isEmpty() ? QString() : chosen.first()->data(Qt::UserRole).toString();

    // Into the data root only while nobody has the data open; anywhere else, as asked.
    std::optional<DataRootRestore> intoRoot;
    const QString rootPath = dataRoot_.isEmpty() ? QString() : QDir::cleanPath(dataRoot_);
    const QString targetPath = target.isEmpty() ? QString() : QDir::cleanPath(QDir(target).absolutePath());
    if (!rootPath.isEmpty()
        && (targetPath.isEmpty() || targetPath == rootPath || targetPath.startsWith(rootPath + u'/')
            || rootPath.startsWith(targetPath + u'/'))) {
        intoRoot.emplace(foundation::DataRoot(dataRoot_));
        bool taken = false;
        if (!ui::guard(this, [&] { taken = intoRoot->take(); }))
            return false;
        if (!taken) {
            ui::prompts().message(this,
                QStringLiteral("The data in %1 is in use: Quandrel is open on this or another computer. Close it "
                               "on every computer, then restore again.\n\nNothing was restored.")
                    .arg(native(dataRoot_)),
                ui::Icon::Warning, ui::Answer::Ok);
            return false;
        }
    }
    Backupfile1.OriginalRoot = rootPath;
    Backupfile1.OnRestoreFile = [](QString& file, qint32, bool& doRestore) {
        if (isWorkFile(file))
            doRestore = false;
    };
    // A database's old journal goes once the restored file stands in its place, not before.
    Backupfile1.OnFilePlaced = [&intoRoot](const QString& file) {
        if (intoRoot)
            intoRoot->restored(file);
    };
    progress_->setRange(0, 100);
    progress_->setValue(0);
    LastProgressFile.clear();

    bool done = false;
    setRunning(true);
    // "Cannot read archive" and "Invalid archive type" are raised: their box is the only one.
    const bool raised = !ui::guard(this, [&] { done = Backupfile1.Restore(archive, target); });
    setRunning(false);
    if (done && intoRoot && target.isEmpty())
        done = ui::guard(this, [&] { intoRoot->complete(); });
    intoRoot.reset();
    Backupfile1.OnFilePlaced = nullptr;

    if (!Backupfile1.Refused.isEmpty())
        ui::warn(this,
            QStringLiteral("The archive names files outside the folder it may restore into. They were not "
                           "restored:\n\n")
                + native(Backupfile1.Refused.mid(0, 20).join(u'\n')));
    if (!Backupfile1.Clashes.isEmpty())
        ui::warn(this,
            QStringLiteral("The archive holds several files of the same name for the folder %1. The first of each "
                           "was restored, and these were not:\n\n%2\n\nTick \"Restore full path\" to restore every "
                           "file into a folder of its own.")
                .arg(native(target), native(Backupfile1.Clashes.mid(0, 20).join(u'\n'))));
    if (done)
        ui::prompts().message(this,
            QStringLiteral("Restore successfully finished, ") + QString::number(Backupfile1.FilesDone)
                + QStringLiteral(" files of ") + QString::number(Backupfile1.FileCount) + QStringLiteral(" restored"),
            ui::Icon::Information, ui::Answer::Ok);
    else if (!raised)
        ui::prompts().message(
            this, QStringLiteral("Restore failed or user has canceled"), ui::Icon::Warning, ui::Answer::Ok);
    return done;
}

void TTheBackupDlg::deleteOldBackups()
{
    QStringList listed;
    for (int i = 0; i < archives_->count(); ++i)
        listed.append(archives_->item(i)->data(Qt::UserRole).toString());
    for (const QString& path : archivesToDelete(listed, q::today()))
        QFile::remove(path);
}

void TTheBackupDlg::cancel()
{
    if (!running_) {
        reject();
        return;
    }
    if (ui::askYesNo(this, QStringLiteral("Do you want to abort the operation"))) {
        stopRequested_ = true; // the copy of the databases, before the archive is begun
        Backupfile1.Abort();
    }
}

void TTheBackupDlg::Backupfile1Progress(const QString& file, TPercentage percent)
{
    if (file != LastProgressFile) {
        LastProgressFile = file;
        progress_->setValue(0);
    } else {
        progress_->setValue(percent);
    }
}

void TTheBackupDlg::keepPainting()
{
    // Often enough for the bar and a click on Cancel; the other buttons are off while the work runs.
    if (sincePaint_.isValid() && sincePaint_.elapsed() < 40)
        return;
    sincePaint_.start();
    QCoreApplication::processEvents();
}

void TTheBackupDlg::setRunning(bool running)
{
    running_ = running;
    stopRequested_ = false;
    // The button that started the run is switched off meanwhile: the keyboard comes back to it afterwards.
    if (running)
        focusBeforeRun_ = focusWidget();
    for (QWidget* w : {static_cast<QWidget*>(startBackup_), static_cast<QWidget*>(deleteOld_),
             static_cast<QWidget*>(restore_), static_cast<QWidget*>(backupDrive_), static_cast<QWidget*>(restoreDrive_),
             static_cast<QWidget*>(backupFolders_), static_cast<QWidget*>(restoreFolders_),
             static_cast<QWidget*>(patterns_), static_cast<QWidget*>(archives_)})
        w->setEnabled(!running);
    if (running) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        QApplication::restoreOverrideCursor();
        if (focusBeforeRun_)
            focusBeforeRun_->setFocus();
    }
}

void TTheBackupDlg::closeEvent(QCloseEvent* event)
{
    if (running_) {
        event->ignore();
        cancel();
        return;
    }
    QDialog::closeEvent(event);
}

void TTheBackupDlg::reject()
{
    if (running_) {
        cancel();
        return;
    }
    QDialog::reject();
}

} // namespace q::backup
