#include "companions/agency_setup/agency_window.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace q::agency_setup {

namespace {
QLineEdit* lineEdit(const QString& objectName, int maxLength)
{
    auto* e = new QLineEdit;
    e->setObjectName(objectName);
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

TAgentIDDlg::TAgentIDDlg(QString programDir, const QString& currentDir, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir))
      // Each box takes what the narrower of the fields it goes to can hold.
      ,
      company_(lineEdit(QStringLiteral("Company"), 100)), address_(lineEdit(QStringLiteral("Address"), 80)),
      suburb_(lineEdit(QStringLiteral("Suburb"), 80)), state_(lineEdit(QStringLiteral("State"), 100)),
      phone_(lineEdit(QStringLiteral("Phone"), 50)), fax_(lineEdit(QStringLiteral("Fax"), 100)),
      email_(lineEdit(QStringLiteral("Email"), 200)), abn_(lineEdit(QStringLiteral("ACNABN"), 50)),
      folder_(lineEdit(QStringLiteral("DataFolder"), 255))
{
    setObjectName(QStringLiteral("TAgentIDDlg"));
    setWindowTitle(QStringLiteral("Quandrel agency setup"));
    // One command, the save button: no close box, and Escape does not leave the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    ui::forceCase(email_, ui::LetterCase::Lower);
    auto* browse = new QPushButton(QStringLiteral("Browse..."));
    browse->setObjectName(QStringLiteral("Browse"));
    connect(browse, &QPushButton::clicked, this, &TAgentIDDlg::browse);
    auto* saveButton = new QPushButton(ui::themeIcon(QStringLiteral("document-save")), QStringLiteral("Save"));
    saveButton->setObjectName(QStringLiteral("BtnREG"));
    saveButton->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, &TAgentIDDlg::save);

    ui::setLayout(this,
        ui::Column {ui::banner(QStringLiteral("Quandrel agency setup"),
                        QStringLiteral("The agency's name and contact details, and where its data is kept.")),
            ui::Form {{QStringLiteral("Company"), company_}, {QStringLiteral("Address"), address_},
                {QStringLiteral("Suburb"), suburb_}, {QStringLiteral("State"), state_},
                {QStringLiteral("Phone"), phone_}, {QStringLiteral("Fax"), fax_}, {QStringLiteral("Email"), email_},
                {QStringLiteral("ACN/ABN"), abn_},
                {QStringLiteral("Location of the data folders"), ui::Row {folder_, browse}}},
            ui::Stretch {}, ui::Buttons {saveButton}});
    setMinimumWidth(560);

    folder_->setText(QDir::toNativeSeparators(currentDir)); // the data folder starts as the current folder
    prefill();
}

void TAgentIDDlg::prefill()
{
    const QString localDir = joinPath(programDir_, QStringLiteral("Local Data"));
    if (!QFileInfo::exists(resolvePath(joinPath(localDir, QStringLiteral("netspec.dat")))))
        return;
    ui::guard(this, [&] {
        auto local = foundation::openLocal(localDir);
        db::Table netspec(*local, QStringLiteral("netspec"));
        netspec.open();
        const QString stored = netspec.value(QStringLiteral("Netdrive")).toText();
        if (stored.isEmpty())
            return;
        const foundation::DataRoot root(stored);
        if (!QFileInfo::exists(root.mainFile()))
            return;
        folder_->setText(QDir::toNativeSeparators(resolvePath(stored)));
        auto shared = foundation::openShared(root, db::Database::Mode::ReadOnly);
        const foundation::AgencyDetails d = foundation::storedAgency(*shared);
        company_->setText(d.company);
        address_->setText(d.address);
        suburb_->setText(d.suburb);
        state_->setText(d.state);
        phone_->setText(d.phone);
        fax_->setText(d.fax);
        email_->setText(d.email);
    });
}

QString TAgentIDDlg::dataFolder() const
{
    QString folder = normalSlashes(folder_->text().trimmed());
    if (folder.isEmpty())
        throw Error(QStringLiteral("Type the location of the data folders."));
    // Every workstation and program finds the data root by this path, whatever folder it runs in.
    if (QDir::isRelativePath(folder))
        folder = normalSlashes(QDir::current().absoluteFilePath(folder));
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

foundation::AgencyDetails TAgentIDDlg::details() const
{
    return {company_->text(), address_->text(), suburb_->text(), state_->text(), phone_->text(), fax_->text(),
        email_->text()};
}

void TAgentIDDlg::browse()
{
    const QString chosen
        = ui::prompts().folderName(this, QStringLiteral("Location of the data folders"), resolvePath(folder_->text()));
    if (!chosen.isEmpty())
        folder_->setText(QDir::toNativeSeparators(chosen));
}

bool TAgentIDDlg::save()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = ui::guard(this, [&] {
        const QString folder = dataFolder();
        const int version = foundation::programVersion(programDir_);
        // The folders are made as typed; every program then reaches them through the upper-cased NetDrive.
        foundation::prepareDataRoot(foundation::DataRoot(folder), programDir_);
        const QString netDrive = upperAscii(folder);
        auto shared = foundation::openShared(foundation::DataRoot(netDrive));
        foundation::recordAgency(*shared, details());
        auto local = foundation::openLocal(joinPath(programDir_, QStringLiteral("Local Data")));
        foundation::recordWorkstation(*local, netDrive, netDrive + QStringLiteral("/images/"), version);
    });
    if (!saved)
        return false;
    QApplication::restoreOverrideCursor();
    foundation::startQuandrel(this, programDir_);
    accept();
    return true;
}

void TAgentIDDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace q::agency_setup
