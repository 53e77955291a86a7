#include "foundation/dialogs/salutation_dialog.h"

#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QLayout>
#include <QListWidget>
#include <QPushButton>

namespace q::foundation {

TDearDlg::TDearDlg(const QString& name1, const QString& name2, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint),
      pairs_(PossibleSalutations(name1, name2)), list_(new QListWidget)
{
    setObjectName(QStringLiteral("TDearDlg"));
    setWindowTitle(QStringLiteral("Possible salutations"));
    list_->setObjectName(QStringLiteral("sallist"));
    for (const Salutation& s : std::as_const(pairs_))
        list_->addItem(s.line());
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    list_->setMinimumSize(420, 260);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("BtnsalOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("Btnsalcancel"));
    connect(ok, &QPushButton::clicked, this, [this] {
        ok_ = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        ok_ = false;
        reject();
    });
    connect(list_, &QListWidget::itemDoubleClicked, ok, &QPushButton::click);
    ui::setLayout(this, ui::Column {list_, ui::Buttons {ok, cancel}});
}

std::optional<Salutation> TDearDlg::chosen() const
{
    const int row = list_->currentRow();
    if (!ok_ || row < 0 || row >= pairs_.size())
        return std::nullopt;
    return pairs_.at(row);
}

std::optional<Salutation> chooseSalutation(QWidget* parent, const QString& name1, const QString& name2)
{
    TDearDlg dialog(name1, name2, parent);
    ui::prompts().exec(&dialog);
    std::optional<Salutation> s = dialog.chosen();
    if (s)
        s->salutation = s->salutation.left(80);
    return s;
}

} // namespace q::foundation
