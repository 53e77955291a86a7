#include "foundation/dialogs/name_parts_dialog.h"

#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace q::foundation {

TAddRecNameDlg::TAddRecNameDlg(QWidget* parent)
    : QDialog(parent), last_(new QLineEdit), middle_(new QLineEdit), first_(new QLineEdit), company_(new QLineEdit)
{
    setObjectName(QStringLiteral("TAddRecNameDlg"));
    setWindowTitle(QStringLiteral("Check Full Name"));
    const struct {
        QLineEdit* edit;
        const char* name;
    } boxes[] = {{last_, "Last"}, {middle_, "Middle"}, {first_, "First"}, {company_, "Company"}};
    for (const auto& b : boxes) {
        b.edit->setObjectName(QString::fromLatin1(b.name));
        b.edit->setMinimumWidth(260);
        ui::forceCase(b.edit, ui::LetterCase::Upper);
    }
    auto* heading = new QLabel(QStringLiteral("Name details"));
    heading->setObjectName(QStringLiteral("heading"));
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::setLayout(this,
        ui::Column {heading,
            ui::Form {{QStringLiteral("First:"), last_}, {QStringLiteral("Middle:"), middle_},
                {QStringLiteral("Last:"), first_}, {QStringLiteral("Company:"), company_}},
            ui::Buttons {ok, cancel}});
    setTabOrder(last_, middle_);
    setTabOrder(middle_, first_);
    setTabOrder(first_, company_);
}

std::optional<QString> TAddRecNameDlg::storedName() const
{
    if (!company_->text().isEmpty())
        return company_->text();
    if (first_->text().isEmpty())
        return std::nullopt;
    QString name = first_->text();
    if (!last_->text().isEmpty())
        name += QStringLiteral(", ") + last_->text();
    if (!middle_->text().isEmpty())
        name += u' ' + middle_->text();
    return name;
}

std::optional<QString> askNameParts(QWidget* parent)
{
    TAddRecNameDlg dialog(parent);
    if (ui::prompts().exec(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.storedName();
}

} // namespace q::foundation
