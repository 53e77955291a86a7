// configuration: the network setup program.
#include "companions/network_setup/config_window.h"
#include "foundation/agency.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <memory>

int main(int argc, char** argv)
{
    q::ui::Application app(argc, argv, QStringLiteral("Quandrel Network setup"));
    std::unique_ptr<q::network_setup::TConfigDlg> window;
    // The workstation's settings may not open (a read-only or damaged Local Data); the error is the message.
    if (!q::ui::guard(
            nullptr, [&] { window = std::make_unique<q::network_setup::TConfigDlg>(q::foundation::programFolder()); }))
        return 1;
    window->exec();
    return 0;
}
