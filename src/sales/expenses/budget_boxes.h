#pragma once
// The twelve month boxes of a budget row, as the budget windows lay them out.
#include "sales/expenses/budgets.h"

#include <QList>

class QGridLayout;
class QLineEdit;

namespace q::ui {
class Binder;
}

namespace q::sales {

enum class MonthsLaid {
    InRows, // two rows of six, each caption above its box
    InColumns, // two columns of six, each caption beside its box
};

// Adds a money box for each month, bound to its field of the budget row, with the month's caption as its label
// ("Label" + the field); answers the boxes in the months' order.
QList<QLineEdit*> addMonthBoxes(
    QGridLayout* grid, ui::Binder& budget, const QList<BudgetMonth>& months, int boxWidth, MonthsLaid laid);

} // namespace q::sales
