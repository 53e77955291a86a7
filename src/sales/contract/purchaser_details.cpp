#include "sales/contract/purchaser_details.h"

#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/prompts.h"
#include "sales/contract/contract_window.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace q::sales {

TEditpurDlg::TEditpurDlg(TContractDlg& contract) : QDialog(&contract), contract_(contract)
{
    setObjectName(QStringLiteral("EditpurDlg"));
    setWindowTitle(QStringLiteral("Purchaser details"));
    name_ = std::make_unique<ui::Binder>(contract.NamePurchaser());
    mail_ = std::make_unique<ui::Binder>(contract.MailPurchaser());
    // Without a recorded purchaser there is no row to correct: what was typed would make a person of nobody's.
    const bool none = contract.NamePurchaser().isEmpty();

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    auto add = [&](const QString& caption, ui::Binder& b, const char* field, const char* name,
                   ui::LetterCase letters = ui::LetterCase::AsTyped) {
        QLineEdit* box = b.text(QLatin1String(field), QLatin1String(name), letters);
        box->setMinimumWidth(260);
        box->setReadOnly(none);
        form->addRow(caption, box);
    };
    add(QStringLiteral("Name"), *mail_, "FULLNAMES", "FullNames");
    add(QStringLiteral("Dear"), *mail_, "DEAR", "Dear");
    add(QStringLiteral("C/-"), *mail_, "CAREOF", "CareOf");
    add(QStringLiteral("Address #1"), *mail_, "ADDRESS", "Address1");
    add(QStringLiteral("Address #2"), *mail_, "ADDRESS2", "Address2");
    add(QStringLiteral("Suburb"), *mail_, "SUBURB", "Suburb");
    add(QStringLiteral("State/City"), *mail_, "CITY", "City");
    add(QStringLiteral("Country"), *mail_, "COUNTRY", "Country");
    add(QStringLiteral("Home"), *name_, "HOME", "Home");
    add(QStringLiteral("Work"), *name_, "WORK", "Work");
    add(QStringLiteral("Fax"), *name_, "FAX", "Fax");
    add(QStringLiteral("Mobile"), *name_, "MOBILE", "Mobile");
    add(QStringLiteral("Email"), *name_, "EMAIL", "Email", ui::LetterCase::Lower);

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(ui::themeIcon(QStringLiteral("x-office-contact")).pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(form);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border
}

TEditpurDlg::~TEditpurDlg() = default;

void TEditpurDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TEditpurDlg::done(int result)
{
    const auto tables = {&contract_.NamePurchaser(), &contract_.MailPurchaser()};
    // A save that fails (a row deleted on another workstation, a locked file) says so, and the window has no
    // button to go on with: the user chooses between trying again with what was typed and closing without it.
    const bool saved = ui::guard(this, [&] {
        name_->flush();
        mail_->flush();
        for (db::Table* t : tables)
            if (t->isEditing())
                t->post();
        for (db::Table* t : tables)
            t->refresh();
    });
    if (!saved) {
        if (!ui::askYesNo(this, QStringLiteral("The purchaser details could not be saved. Close without saving them?")))
            return;
        // What was not saved is dropped, and the contract window shows the rows as they are stored now.
        ui::guard(this, [&] {
            for (db::Table* t : tables) {
                if (t->isEditing())
                    t->cancel();
                t->refresh();
            }
        });
    }
    QDialog::done(result);
}

void editPurchaserDetails(TContractDlg& contract)
{
    TEditpurDlg window(contract);
    ui::prompts().exec(&window);
}

} // namespace q::sales
