#pragma once
// System setup (`AgencyIDdlg`): the agency's own settings, the fee scale, the backup reminder, this workstation's
// images folder, the internet, file transfer and SMS settings, and the scheduled download.
#include "mainwindow/main_context.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;

namespace q::db {
class Table;
}
namespace q::ui {
class Binder;
}

namespace q::mainwindow {

class TAgencyIDdlg : public QDialog {
    Q_OBJECT
public:
    explicit TAgencyIDdlg(MainContext& c, QWidget* parent = nullptr);
    ~TAgencyIDdlg() override;

    // The image picker for the logos (the pictures of the agency row); set by the picture windows.
    static std::function<void(MainContext&, QWidget* parent)>& logoPicker();

    void FormCreate();
    void saveexit(); // "Save && exit"
    void Exit1Click();
    void EditDefaults(); // "Default selections"
    void Editlogos();
    void logoDblClick(int logo); // 0 to 3: LOGO, LOGO2, LOGO3, LOGO4
    void DBEdit15Enter();
    void DBEdit15Exit();
    void CheckBox1Click(bool ticked);
    void BitBtn2Click(); // the listing feed's defaults
    void BitBtn3Click(); // the SMS account
    void CheckListBox1ClickCheck(int row);
    void Edit3Exit();
    void DBCheckBox11Exit();
    void DBCheckBox13Exit();
    void DBEdit71Exit();

    void reject() override; // Exit, the close box and Esc: nothing typed and not yet stored is kept

private:
    // The rules of the boxes edited and not yet left: "Save && exit" runs them first.
    void runPendingRules();
    QWidget* agencyPage();
    QWidget* internetPage();
    QWidget* downloadPage();
    void showLogos();
    void fillSuburbTicks();
    QStringList memoLines() const;
    // Writes a setting of this workstation both into the settings row in use and into the base row of
    // "Local Data" under the program folder, which the next login copies.
    void writeWorkstation(const QString& field, const Value& value);
    QLineEdit* sealedBox(db::Table& table, const QString& field, const QString& objectName);

    MainContext& c_;
    std::unique_ptr<db::Table> config_, suburbs_, serviceSuburbs_;
    std::unique_ptr<ui::Binder> agency_, branch_, fees_, workstation_, download_;
    QTabWidget* pages_ = nullptr;
    QList<QLabel*> logos_;
    QLineEdit* imagePath_ = nullptr;
    QString oldImageFolder_;
    QCheckBox* backupReminder_ = nullptr;
    QListWidget* suburbTicks_ = nullptr;
    QPlainTextEdit* suburbLines_ = nullptr;
    QLineEdit* newSuburbId_ = nullptr;
    QLineEdit* newSuburbName_ = nullptr;
    QCheckBox* autoUpdate_ = nullptr;
    QCheckBox* atStart_ = nullptr;
    QLineEdit* updateTime_ = nullptr;
    QList<QCheckBox*> imageChoice_;
    QLabel* dataFolder_ = nullptr;
    QList<std::function<void()>> sealedLoads_; // the password boxes, which show the opened secrets
    bool filling_ = false;
    bool imagePathEdited_ = false, autoUpdateEdited_ = false, timeEdited_ = false, atStartEdited_ = false;
};

// Tproperties.Agencyidentification1Click: the dialog, then the fee scale read again and the fee table linked to
// the current property again.
void openSystemSetup(MainContext& c);

void installSystemSetup(MainContext& c);

} // namespace q::mainwindow
