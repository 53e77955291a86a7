// vaultwick: backs up the agency's data into an archive of the day, and restores it.
#include "companions/backup/backup_dialog.h"
#include "platform/ui/application.h"

#include <QDir>

int main(int argc, char** argv)
{
    q::ui::Application app(argc, argv, QStringLiteral("Backup and Restore"));
    // Quandrel starts the program from the program folder, which holds "Local data".
    q::backup::TTheBackupDlg window(QDir::currentPath());
    window.exec();
    return 0;
}
