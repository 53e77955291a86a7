#include "contacts_diary/people/price_range.h"

#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>

#include <cmath>

namespace q::contacts_diary {

namespace {

// A whole amount in steps of 1000, without bounds worth the name.
QDoubleSpinBox* limitBox(const QString& name, double value)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setDecimals(0);
    box->setRange(-1e12, 1e12);
    box->setSingleStep(1000);
    box->setGroupSeparatorShown(true);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(160);
    box->setValue(std::round(value));
    return box;
}

} // namespace

bool askPriceRange(QWidget* parent, PriceRange& range)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TSearchparDlg"));
    dialog.setWindowTitle(QStringLiteral("Price ranges"));
    QDoubleSpinBox* uplimit = limitBox(QStringLiteral("uplimit"), range.PriceRangeHigh);
    QDoubleSpinBox* lowlimit = limitBox(QStringLiteral("lowlimit"), range.PriceRangeLow);
    auto* ok = new QPushButton(ui::themeIcon(QStringLiteral("dialog-ok")), QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    ui::Group frame(QString(),
        ui::Form {{QStringLiteral("Upper search limit  ($)"), uplimit},
            {QStringLiteral("Lower search limit  ($)"), lowlimit}});
    frame.box()->setObjectName(QStringLiteral("Bevel1"));
    ui::setLayout(&dialog, ui::Column {frame, ui::Buttons {ok, cancel}});
    uplimit->setFocus();
    ui::centreOnScreen(&dialog);
    if (ui::prompts().exec(&dialog) == QDialog::Accepted) {
        range.PriceRangeHigh = uplimit->value();
        range.PriceRangeLow = lowlimit->value();
        return true;
    }
    range = {};
    return false;
}

} // namespace q::contacts_diary
