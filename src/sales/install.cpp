#include "sales/install.h"

#include "mainwindow/window/properties.h"
#include "sales/expenses/expense_window.h"
#include "sales/farm/farm_calculator.h"
#include "sales/tenancy/tenancy_window.h"

namespace q::sales {

void install(mainwindow::Tproperties& window)
{
    mainwindow::MainContext& c = window.context();
    installTenancy(c);
    installFarmCalculator(c);
    installExpenses(c);
}

} // namespace q::sales
