#pragma once
// The calculator (`TCalculatorDlg`, "Calculator") that the contract window opens from its "Start calculator"
// picture; its result can be stored into one of seven fields of the sale record.
#include <QString>

#include <optional>

class QWidget;

namespace q::sales {

struct CalculatorResult {
    double CalcResult = 0;
    // The "save as" choice: the sale record's field to store it in; empty for "None".
    QString field;
};

// Runs the calculator modally, stay-on-top, 60 pixels below and 297 to the right of the owner's top-left corner.
CalculatorResult runCalculator(QWidget* owner);

} // namespace q::sales
