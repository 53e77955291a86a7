#include "foundation/login/admin_password_dialog.h"

#include "foundation/login/users.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"
#include "platform/ui/focus.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace q::foundation {

TadminpasswordDlg::TadminpasswordDlg(db::Database& data, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(data)
{
    setObjectName(QStringLiteral("adminpasswordDlg"));
    setWindowTitle(QStringLiteral("Administrator password"));

    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("Password"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*" for each character
    password_->setMinimumWidth(220);
    verify_ = new QLineEdit;
    verify_->setObjectName(QStringLiteral("VerifyPassword"));
    verify_->setEchoMode(QLineEdit::Password);
    verify_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*" for each character
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setIcon(ui::themeIcon(QStringLiteral("dialog-ok")));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setIcon(ui::themeIcon(QStringLiteral("dialog-cancel")));

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(ui::themeIcon(QStringLiteral("dialog-password")).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    ui::Form form {{QStringLiteral("Password"), password_}, {QStringLiteral("Verify password"), verify_}};
    verifyLabel_ = qobject_cast<QLabel*>(form.layout()->labelForField(verify_));
    ui::setLayout(this, ui::Column {ui::Row {picture, ui::Column {form, ui::Stretch {}}}, ui::Buttons {ok, cancel}});
    ok->setDefault(true); // once it is in the window
    verify_->hide();
    verifyLabel_->hide();

    auto* rules = new ui::FocusRules(this);
    rules->onExit(verify_, [this] { verifyLeft(); });
    connect(ok, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { confirm(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        proceed_ = false;
        reject();
    });
}

void TadminpasswordDlg::confirm()
{
    proceed_ = false;
    if (!adminPasswordIsSet(data_)) {
        // First use: the password is typed twice and recorded when the second box is left.
        verifyLabel_->show();
        verify_->show();
        verify_->setFocus();
        return;
    }
    ++attempts_;
    if (!isAdminPassword(data_, password_->text())) {
        ui::prompts().message(this, QStringLiteral("This is an incorrect password. Please try again."),
            ui::Icon::Warning, ui::Answer::Ok);
    } else {
        proceed_ = true;
        accept();
    }
    // However the fourth try went, it ends the window without permission.
    if (attempts_ > 3) {
        proceed_ = false;
        reject();
    }
}

void TadminpasswordDlg::verifyLeft()
{
    if (!verify_->isVisible())
        return;
    if (upperAscii(verify_->text()) != upperAscii(password_->text())) {
        ui::prompts().message(
            this, QStringLiteral("These do not match. Please verify the password."), ui::Icon::Warning, ui::Answer::Ok);
        return;
    }
    verify_->hide();
    verifyLabel_->hide();
    setAdminPassword(data_, password_->text());
    // The administrator opens the command again to use the new password.
    proceed_ = false;
    reject();
}

} // namespace q::foundation
