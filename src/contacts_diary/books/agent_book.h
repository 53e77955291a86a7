#pragma once
// The agents address book `TAgentBookDlg` ("Agent address book"): the agencies by initial letter with their
// details and branches, the salespeople of the agency shown with their photos, and the book's upkeep (new
// agencies and salespeople, deletions, moves, the primary agent, the rebuild), its printed form and the export of
// an agency to the address book. New agencies are entered in `TAgentbookNewDlg` (new_agency.h).
#include "contacts_diary/books/agencies.h"
#include "mainwindow/main_context.h"
#include "platform/db/query.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;

namespace q::ui {
class Binder;
class DataGrid;
class LetterBar;
} // namespace q::ui

namespace q::contacts_diary {

class TAgentBookDlg : public QDialog {
    Q_OBJECT
public:
    TAgentBookDlg(mainwindow::MainContext& c, QWidget* parent = nullptr);
    ~TAgentBookDlg() override;

    db::Query& agencies() { return *agencies_; } // Agentstable: the agencies of the letters shown
    db::Query& salespeople() { return *reps_; } // QueryReps: those of the agency shown

    // Setbook and the letter bar: the agencies whose name begins with one of the letters.
    void Setbook(const QString& letters);
    // The salespeople and branches of the agency the list stands on (DBGridNameCellClick).
    void DBGridNameCellClick();
    void BranchChange(int n); // box n (1 to 8) was changed by the user

    void Add1Click();
    void DeleteClick();
    void Addrep1Click();
    void BitBtn3Click(); // "&Save" of the new salesperson
    void BitBtn4Click(); // "&Exit" of the new salesperson
    void Deleterep1Click();
    void Btnimage1Click(); // the shown salesperson's photo
    void Btnimage2Click(); // the new salesperson's photo
    void Removeimageofsalesperson1Click();
    void Movereptoanothercompany1Click();
    void BitBtn5Click(); // "&Move rep"
    void BitBtn6Click(); // "&Exit" of the move page
    void Moveprimaryagent1Click();
    void Resetagentstable1Click();
    void Print1Click();
    void Exportto1Click();
    void ExitClick();

    void done(int result) override; // what is being typed is saved first

    // The photo as a box shows it: fitted into 75 by 75 pixels, in proportion.
    static QPixmap fittedPhoto(const QImage& picture);

private:
    QWidget* agencyPage();
    QWidget* salespersonPage();
    QWidget* newSalespersonPage();
    QWidget* movePage();
    QWidget* progressPage();
    void findreps(std::optional<qint64> repId = {});
    void FindBranches();
    void Branchlists();
    void showPhoto();
    void agencyFieldLeft(const QString& field);
    void salespersonFieldLeft();
    std::optional<qint64> currentAgency() const;
    std::optional<qint64> currentSalesperson() const;
    // A chosen photo kept in the staff folder (keepStaffPhoto): its path there.
    QString keepPhoto(const QString& chosen);

    mainwindow::MainContext& c_;
    mainwindow::MainContext own_; // what this window opens belongs to it
    QString letters_;
    std::optional<qint64> shownAgency_; // whose salespeople and branches are shown
    std::unique_ptr<db::Query> agencies_, reps_, targets_;
    std::unique_ptr<ui::Binder> agencyFields_, repFields_;
    ui::DataGrid* list_;
    ui::LetterBar* letterBar_;
    QGroupBox* agencyPage_;
    QStackedWidget* pages_;
    QWidget *repPage_, *newRepPage_, *movePage_, *progressPage_, *noPage_;
    QList<QComboBox*> branches_;
    QList<bool> branchEdited_;
    bool fillingBranches_ = false;
    QLabel *photo_, *newPhoto_;
    QList<QLineEdit*> newRep_; // name, phone, mobile, fax, email, title, ID number
    QString newRepPhoto_; // the photo chosen for the next new salesperson, as kept in the staff folder
    QLabel* status_;
    QProgressBar *agentsGauge_, *repsGauge_;
};

// agent1Click and sol1Click of the main menu.
void installAddressBooks(mainwindow::MainContext& c);

} // namespace q::contacts_diary
