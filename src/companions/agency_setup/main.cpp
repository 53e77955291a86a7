// brevenor: the agency setup program.
#include "companions/agency_setup/agency_window.h"
#include "platform/ui/application.h"

#include <QDir>

int main(int argc, char** argv)
{
    q::ui::Application app(argc, argv, QStringLiteral("Quandrel agency setup"));
    q::agency_setup::TAgentIDDlg window(q::foundation::programFolder(), QDir::currentPath());
    window.exec();
    return 0;
}
