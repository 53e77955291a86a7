#include "sales/contract/contract_conditions.h"

#include "sales/contract/contract_window.h"

namespace q::sales {

ConditionsPage::ConditionsPage(TContractDlg& window, QWidget* parent) : QWidget(parent), w_(window)
{
    setObjectName(QStringLiteral("ConditionsPage"));
}

void ConditionsPage::fillboxes()
{
}

} // namespace q::sales
