#include "foundation/login/password_dialog.h"

#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace q::foundation {

TpasswordDlg::TpasswordDlg(
    db::Database& data, int currentBranch, bool managePasswordsMode, QString masterPassword, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), data_(data), branch_(currentBranch),
      manage_(managePasswordsMode), master_(std::move(masterPassword))
{
    setObjectName(QStringLiteral("passwordDlg"));
    setWindowTitle(QStringLiteral("Password access"));

    user_ = new QComboBox;
    user_->setObjectName(QStringLiteral("user"));
    user_->setEditable(false);
    user_->setMinimumWidth(260);
    user_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("Password"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*" for each character
    level_ = new QComboBox;
    level_->setObjectName(QStringLiteral("level"));
    level_->addItems(accessLevelTexts());
    level_->setCurrentIndex(-1);
    level_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    ok_ = new QPushButton(manage_ ? QStringLiteral("Save && Exit") : QStringLiteral("&OK"));
    ok_->setObjectName(QStringLiteral("BitBtn1"));
    ok_->setIcon(ui::themeIcon(QStringLiteral("dialog-ok")));
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("BitBtn2"));
    cancel_->setIcon(ui::themeIcon(QStringLiteral("dialog-cancel")));
    save_ = new QPushButton(QStringLiteral("Save"));
    save_->setObjectName(QStringLiteral("BitBtn4"));
    save_->setIcon(ui::themeIcon(QStringLiteral("document-save")));
    delete_ = new QPushButton(QStringLiteral("Delete"));
    delete_->setObjectName(QStringLiteral("BitBtn3"));
    delete_->setIcon(ui::themeIcon(QStringLiteral("edit-delete")));

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(ui::themeIcon(QStringLiteral("dialog-password")).pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* heading = new QLabel(windowTitle());
    heading->setObjectName(QStringLiteral("heading"));
    QFont f = heading->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    heading->setFont(f);

    ui::Form form {
        {QStringLiteral("User"), user_}, {QStringLiteral("Password"), password_}, {QStringLiteral("Access"), level_}};
    levelLabel_ = qobject_cast<QLabel*>(form.layout()->labelForField(level_));

    // A window without a frame of its own: the panel draws its border.
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setFrameShape(QFrame::StyledPanel);
    ui::setLayout(panel,
        ui::Column {ui::Row {picture, ui::Column {heading, form, ui::Stretch {}}}, ui::Spacing {4},
            ui::Buttons {save_, delete_, ok_, cancel_}});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    ok_->setDefault(true); // once it is in the window, which then knows it as its default button

    const bool upkeep = manage_;
    level_->setVisible(upkeep);
    levelLabel_->setVisible(upkeep);
    save_->setVisible(upkeep);
    delete_->setVisible(upkeep);

    connect(ok_, &QPushButton::clicked, this, [this] {
        if (manage_)
            saveAndExit();
        else
            ui::guard(this, [this] { logIn(); });
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { save(); }); });
    connect(delete_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { deleteChosen(); }); });
}

void TpasswordDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::centreOnScreen(this);
    fillUsers();
    failedAttempts_ = 0;
    loggedIn_ = false;
    user_->setFocus();
}

void TpasswordDlg::fillUsers()
{
    user_->clear();
    user_->addItems(manage_ ? maintenanceUserNames(data_, branch_) : loginUserNames(data_));
    user_->setCurrentIndex(-1);
}

int TpasswordDlg::chosenLevel() const
{
    return level_->currentIndex() + 1; // no level chosen is level 0
}

void TpasswordDlg::logIn()
{
    loggedIn_ = false;
    ++failedAttempts_;
    const auto result = checkLogin(data_, branch_, user_->currentText(), password_->text(), master_);
    if (result) {
        failedAttempts_ = 0;
        loggedIn_ = true;
        outcome_ = *result;
        accept();
        return;
    }
    if (failedAttempts_ == 1) {
        ui::inform(this, QStringLiteral("This is not a valid password or username. Please try again"));
    } else if (failedAttempts_ >= 3) {
        ui::inform(
            this, QStringLiteral("This is not a valid password or username. The application will now terminate"));
        reject();
    }
}

void TpasswordDlg::saveAndExit()
{
    // Nothing chosen (as after "Save"): the window just closes, storing nothing.
    if (!ui::guard(this, [this] { saveUser(data_, user_->currentText(), password_->text(), chosenLevel()); }))
        return;
    accept();
}

void TpasswordDlg::save()
{
    saveUser(data_, user_->currentText(), password_->text(), chosenLevel());
    user_->setCurrentIndex(-1);
    level_->setCurrentIndex(-1);
    password_->clear();
    user_->setFocus();
}

void TpasswordDlg::deleteChosen()
{
    deleteUser(data_, user_->currentText());
    // The boxes empty as after "Save", so that leaving with "Save & Exit" does not store the user again.
    user_->setCurrentIndex(-1);
    level_->setCurrentIndex(-1);
    password_->clear();
    user_->setFocus();
}

} // namespace q::foundation
