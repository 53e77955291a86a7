#pragma once
// The tenancy schedule `TTenancyDlg` (form `TenancyDlg`): the tenancies of a commercial property with their
// dates, rent and outgoings, and each tenant's profile with its mailing details. It finds the leases that expire
// in a period, prints the schedule, writes a letter to one tenant or to all those listed, and starts an e-mail to
// a tenant. The main window's property pages open it ("&Tenancy schedule", command "BitBtn6Click").
#include "mainwindow/main_context.h"
#include "platform/db/table.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace q::ui {
class Binder;
class DataGrid;
} // namespace q::ui

namespace q::sales {

class TTenancyDlg : public QDialog {
    Q_OBJECT
public:
    // FormCreate: the tenancies of the main window's current property. Throws q::Error when the data root's
    // suburb list ("text files/suburbs.txt") cannot be read: the window is then not made.
    explicit TTenancyDlg(mainwindow::MainContext& c, QWidget* parent = nullptr);
    ~TTenancyDlg() override;

    db::Table& TenancyTable() { return *tenancies_; }
    ui::DataGrid* grid() const { return grid_; }
    // The tenant profile is in view.
    bool profileShown() const;

    void DBAdvToolBarButton5Click(); // a new tenancy of the property, stored at once with its key
    void deleteTenancy(); // after "Delete Record?"
    void TenancyGridDblClick(); // the tenant profile of the row
    void Findexpire(); // "Tenancy expiry dates": the leases of every property expiring in a period
    void PrintClick();
    void Sendalettertothistenant1Click();
    void Sendalettertoalltenants1Click();
    void Emailthistenant1Click();
    void Exit1Click();

    void done(int result) override; // what is being typed is saved first

private:
    void letter(const QList<qint64>& tenancies);
    QList<qint64> listed();
    void saveEdits();

    mainwindow::MainContext& c_;
    mainwindow::MainContext own_; // the window itself as the owner of what it opens
    qint64 propertyId_ = 0;
    std::unique_ptr<db::Table> tenancies_;
    std::unique_ptr<ui::Binder> fields_, profileFields_;
    ui::DataGrid* grid_;
    QLabel* heading_;
    QGroupBox* profile_;
    QLineEdit* tenant_;
};

// Connects the property pages' "&Tenancy schedule" buttons ("BitBtn6Click").
void installTenancy(mainwindow::MainContext& c);

} // namespace q::sales
