#include "documents/install.h"

#include "documents/email.h"
#include "documents/sms/sms_commands.h"
#include "mainwindow/window/properties.h"

namespace q::documents {

void install(mainwindow::Tproperties& window)
{
    [[maybe_unused]] mainwindow::MainContext& c = window.context();
    installEmail(window);
    installSms(window);
}

} // namespace q::documents
