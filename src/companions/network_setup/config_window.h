#pragma once
// Network setup (configuration): points this workstation at the agency's data root and starts quandrel6.
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace q::ui {
class Binder;
}

namespace q::network_setup {

class TConfigDlg : public QDialog {
    Q_OBJECT
public:
    // programDir holds Local Data, versionnumber.txt and quandrel6.
    explicit TConfigDlg(QString programDir, QWidget* parent = nullptr);
    ~TConfigDlg() override;

    // The "Save" button. A failing step shows its error and keeps the window open, and quandrel6 is not started;
    // what was written before it stays written.
    bool save();

    // The images folder stored with a data root: the one stored, ending in one separator; when none is stored,
    // the data root's "images" folder.
    static QString imagePath(const QString& stored, const QString& netDrive);

private:
    void browse();

    QString programDir_;
    std::unique_ptr<db::Database> local_;
    std::unique_ptr<db::Table> netspec_;
    ui::Binder* binder_;
    QLineEdit* netDrive_;
};

} // namespace q::network_setup
