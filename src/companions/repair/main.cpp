// repair: copies, checks and repairs the agency's databases.
#include "companions/repair/repair_window.h"
#include "foundation/agency.h"
#include "platform/ui/application.h"

int main(int argc, char** argv)
{
    q::ui::Application app(argc, argv, QStringLiteral("Quandrel repair"));
    q::repair::RepairWindow window(q::foundation::programFolder());
    window.exec();
    return 0;
}
