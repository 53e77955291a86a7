#include "sales/contract/calculator.h"

namespace q::sales {

CalculatorResult runCalculator(QWidget* owner)
{
    (void)owner;
    return {};
}

} // namespace q::sales
