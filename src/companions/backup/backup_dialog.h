#pragma once
// The backup and restore program (vaultwick): backs up the data root's folders into an archive named after the
// day, restores an archive over the original files or into another folder, and removes archives older than a
// month. Quandrel starts it from the program folder, whose "Local data" names the data root.
#include "companions/backup/backup_file.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;

namespace q::backup {

class TTheBackupDlg : public QDialog {
    Q_OBJECT
public:
    // programDir holds "Local data"; the program is started with it as the current folder.
    explicit TTheBackupDlg(QString programDir, QWidget* parent = nullptr);
    ~TTheBackupDlg() override;

    // The data root as the workstation's settings name it; empty when they name none.
    const QString& dataRoot() const { return dataRoot_; }
    // The folder that the Backup page writes into, and the one whose archives the Restore page lists.
    const QString& archiveFolder() const { return archiveFolder_; }
    const QString& restoreFolder() const { return restoreFolder_; }
    void setArchiveFolder(const QString& folder);
    void setRestoreFolder(const QString& folder);
    TBackupFile& backupFile() { return Backupfile1; }

    // The buttons. Each answers whether its work was done to the end.
    bool startBackup(); // "Start backup !"
    bool restoreArchive(); // "Restore !"
    void deleteOldBackups(); // "Delete backups older than 1 month"
    void cancel(); // both "Cancel" buttons
    // The space check before a backup: true when the archive's drive has room for it.
    bool CheckSpace();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void FormCreate();
    void FormShow();
    void rbOtherPathClick();
    void Backupfile1Progress(const QString& file, TPercentage percent);
    void keepPainting();
    void setRunning(bool running);
    void showArchives(const QString& folder);
    void fillDrives(QComboBox* box, const QString& folder);
    void driveChosen(QComboBox* box, QTreeView* folders);
    void showFolder(QTreeView* folders, const QString& folder);

    QString programDir_;
    QString dataRoot_;
    QString archiveFolder_;
    QString restoreFolder_;
    QString LastProgressFile;
    TBackupFile Backupfile1;
    bool shown_ = false;
    // A backup or restore is at work, the copy of the databases included; Cancel asked to stop it.
    bool running_ = false;
    bool stopRequested_ = false;
    QElapsedTimer sincePaint_;
    QPointer<QWidget> focusBeforeRun_;

    QTabWidget* pages_;
    QComboBox* backupDrive_;
    QTreeView* backupFolders_;
    QLabel* backupFolderLabel_;
    QListWidget* patterns_;
    QPushButton* startBackup_;
    QPushButton* deleteOld_;
    QPushButton* cancelBackup_;
    QPushButton* restore_;
    QPushButton* cancelRestore_;
    QComboBox* restoreDrive_;
    QTreeView* restoreFolders_;
    QListWidget* archives_;
    QRadioButton* originalPath_;
    QRadioButton* otherPath_;
    QLineEdit* targetPath_;
    QCheckBox* fullPath_;
    QProgressBar* progress_;
    QFileSystemModel* folderModel_;
};

} // namespace q::backup
