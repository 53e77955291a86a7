#include "documents/install.h"

#include "documents/reports/sms_cost_report.h"
#include "mainwindow/window/properties.h"

namespace q::documents {

void install(mainwindow::Tproperties& window)
{
    mainwindow::MainContext& c = window.context();
    installSmsExpenditure(c);
}

} // namespace q::documents
