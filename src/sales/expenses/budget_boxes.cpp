#include "sales/expenses/budget_boxes.h"

#include "platform/ui/binding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace q::sales {

QList<QLineEdit*> addMonthBoxes(
    QGridLayout* grid, ui::Binder& budget, const QList<BudgetMonth>& months, int boxWidth, MonthsLaid laid)
{
    QList<QLineEdit*> boxes;
    for (int k = 0; k < months.size(); ++k) {
        const BudgetMonth& m = months.at(k);
        QLineEdit* box = budget.money(m.field, m.field, 2);
        box->setMinimumWidth(boxWidth);
        auto* label = new QLabel(m.caption);
        label->setObjectName(QStringLiteral("Label") + m.field);
        label->setBuddy(box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (laid == MonthsLaid::InRows) {
            grid->addWidget(label, k / 6 * 2, k % 6);
            grid->addWidget(box, k / 6 * 2 + 1, k % 6);
        } else {
            grid->addWidget(label, k % 6, k / 6 * 2);
            grid->addWidget(box, k % 6, k / 6 * 2 + 1);
        }
        boxes.append(box);
    }
    return boxes;
}

} // namespace q::sales
