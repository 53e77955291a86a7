#include "companions/network_setup/config_window.h"

#include "foundation/agency.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace q::network_setup {

TConfigDlg::TConfigDlg(QString programDir, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)),
      local_(foundation::openLocal(joinPath(programDir_, QStringLiteral("Local Data")))),
      netspec_(std::make_unique<db::Table>(*local_, QStringLiteral("netspec"))),
      binder_(new ui::Binder(*netspec_, this)),
      netDrive_(binder_->text(QStringLiteral("Netdrive"), QStringLiteral("NetDriveEdit")))
{
    setObjectName(QStringLiteral("TConfigDlg"));
    setWindowTitle(QStringLiteral("Quandrel Network setup"));
    netspec_->open();

    auto* browse = new QPushButton(QStringLiteral("Browse..."));
    browse->setObjectName(QStringLiteral("Browse"));
    connect(browse, &QPushButton::clicked, this, &TConfigDlg::browse);
    auto* saveButton = new QPushButton(ui::themeIcon(QStringLiteral("document-save")), QStringLiteral("Save"));
    saveButton->setObjectName(QStringLiteral("BitBtn1"));
    saveButton->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, &TConfigDlg::save);

    ui::setLayout(this,
        ui::Column {ui::banner(QStringLiteral("Quandrel Network setup"),
                        QStringLiteral("Where this workstation finds the agency's shared data.")),
            ui::Form {{QStringLiteral("Location of data folders"), ui::Row {netDrive_, browse}}}, ui::Stretch {},
            ui::Buttons {saveButton}});
    // A data root is a long path as often as not: the box shows one whole.
    netDrive_->setMinimumWidth(netDrive_->fontMetrics().averageCharWidth() * 56);
    setMinimumWidth(520);
}

TConfigDlg::~TConfigDlg() = default;

QString TConfigDlg::imagePath(const QString& stored, const QString& netDrive)
{
    if (stored.isEmpty())
        return netDrive + QStringLiteral("/images/");
    if (stored.endsWith(u'/') || stored.endsWith(u'\\'))
        return stored;
    // A path written on another workstation keeps the separator it uses.
    return stored + (stored.contains(u'\\') && !stored.contains(u'/') ? u'\\' : u'/');
}

void TConfigDlg::browse()
{
    const QString chosen
        = ui::prompts().folderName(this, QStringLiteral("Location of data folders"), resolvePath(netDrive_->text()));
    if (chosen.isEmpty())
        return;
    // A choice in the folder dialog is an edit as much as typing is; the box follows the field.
    netspec_->setValue(QStringLiteral("Netdrive"), QDir::toNativeSeparators(chosen));
}

bool TConfigDlg::save()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = ui::guard(this, [&] {
        binder_->flush();
        if (netspec_->isEditing())
            netspec_->post();
        const QString netDrive = netspec_->value(QStringLiteral("Netdrive")).toText();
        const QString images = imagePath(netspec_->value(QStringLiteral("imagepath")).toText(), netDrive);
        foundation::recordWorkstation(*local_, netDrive, images, foundation::programVersion(programDir_));
    });
    if (!saved)
        return false;
    QApplication::restoreOverrideCursor();
    netspec_->close();
    foundation::startQuandrel(this, programDir_);
    accept();
    return true;
}

} // namespace q::network_setup
