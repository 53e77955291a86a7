#include "mainwindow/properties.h"

#include "foundation/login/sign_in.h"
#include "foundation/startup/startup.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

namespace q::mainwindow {

QString mainCaption(const QString& userName)
{
    return userName.isEmpty() ? QStringLiteral("Quandrel") : QStringLiteral("Quandrel [") + userName + u']';
}

Tproperties::Tproperties(foundation::Session& session, foundation::StartupScreen* startup, QWidget* startupWindow)
    : s_(session), startup_(startup), startupWindow_(startupWindow)
{
    setObjectName(QStringLiteral("Properties"));
    setWindowTitle(mainCaption({}));
    if (const QScreen* screen = QApplication::primaryScreen())
        resize(screen->availableSize().boundedTo(QSize(1280, 800)) * 0.92);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    close1_ = file->addAction(ui::themeIcon(QStringLiteral("application-exit")), QStringLiteral("E&xit"));
    close1_->setObjectName(QStringLiteral("close1"));
    connect(close1_, &QAction::triggered, this, &QWidget::close);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("tools"));
    QAction* passwords
        = tools->addAction(ui::themeIcon(QStringLiteral("dialog-password")), QStringLiteral("Manage system passwords"));
    passwords->setObjectName(QStringLiteral("SystemPasswords"));
    connect(passwords, &QAction::triggered, this,
        [this] { ui::guard(this, [this] { foundation::manageSystemPasswords(this, *s_.data, s_.CurrentBranch); }); });

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(true);
}

void Tproperties::setStatus(const QString& text)
{
    if (startup_)
        startup_->setStatus(text);
}

bool Tproperties::Formcreate(const SignIn& signIn)
{
    setStatus(QStringLiteral("Password checking ...."));
    if (signIn && !signIn(this))
        return false;
    setWindowTitle(mainCaption(s_.userName));
    auto* root = new QLabel(QDir::toNativeSeparators(s_.NetDrive), statusBar());
    root->setObjectName(QStringLiteral("DataRoot"));
    statusBar()->addWidget(root);
    return true;
}

void Tproperties::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (startupWindow_) {
        startup_ = nullptr;
        startupWindow_->close();
        startupWindow_->deleteLater();
        startupWindow_.clear();
    }
}

void Tproperties::closeEvent(QCloseEvent* event)
{
    const ui::Answer a = ui::prompts().message(this, QStringLiteral("Do you want to close Quandrel?"),
        ui::Icon::Information, ui::Answer::Yes | ui::Answer::No, ui::Answer::Yes);
    if (a == ui::Answer::No) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace q::mainwindow
