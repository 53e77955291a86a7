#include "contacts_diary/books/new_agency.h"

#include "contacts_diary/books/agencies.h"
#include "contacts_diary/window_parts.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QLineEdit>
#include <QPushButton>

namespace q::contacts_diary {

TAgentbookNewDlg::TAgentbookNewDlg(db::Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setObjectName(QStringLiteral("AgentbookNewDlg"));
    setWindowTitle(QStringLiteral("New real estate agent"));
    name_ = namedBox("Edit1");
    address_ = namedBox("Edit2");
    suburb_ = namedBox("Edit3");
    phone_ = namedBox("Edit4", "Phone number");
    fax_ = namedBox("Edit5", "Fax number");
    email_ = namedBox("Edit6", "Email number");
    abn_ = namedBox("Edit7", "Cost centre number");
    address_->setToolTip(QStringLiteral("Phone number"));
    suburb_->setToolTip(QStringLiteral("Phone number"));
    QPushButton* save = namedButton("BitBtn1", "&Save", "document-save");
    QPushButton* exit = namedButton("BitBtn2", "&Exit", "dialog-cancel");
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn1Click(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    ui::setLayout(this,
        ui::Column {
            ui::Form {{QStringLiteral("New Agency"), name_}, {QStringLiteral("Address"), address_},
                {QStringLiteral("Suburb"), suburb_}, {QStringLiteral("Phone"), phone_}, {QStringLiteral("Fax"), fax_},
                {QStringLiteral("Email"), email_}, {QStringLiteral("ABN#"), abn_}},
            ui::Stretch {}, ui::Buttons {save, exit}});
    setMinimumWidth(420);
}

void TAgentbookNewDlg::BitBtn1Click()
{
    if (name_->text().trimmed().isEmpty()) {
        ui::prompts().message(this, QStringLiteral("Youu must enter an agent name before saving!"),
            ui::Icon::Information, ui::Answer::Ok);
        return;
    }
    added_ = addAgency(db_,
        {name_->text(), address_->text(), suburb_->text(), phone_->text(), fax_->text(), email_->text(), abn_->text()});
    accept();
}

} // namespace q::contacts_diary
