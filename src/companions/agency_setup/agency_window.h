#pragma once
// Agency setup (brevenor): run on the first workstation of a new agency, and again whenever its details change.
// It makes the data root ready, records the agency's name and contact details in row 0 of `agents` and
// `agentid`, points this workstation at the data root and starts quandrel6.
#include "foundation/agency.h"

#include <QDialog>

class QLineEdit;

namespace q::agency_setup {

class TAgentIDDlg : public QDialog {
    Q_OBJECT
public:
    // programDir holds Local Data, versionnumber.txt and quandrel6; currentDir is the folder the program was
    // started in, the data folder a first run offers.
    TAgentIDDlg(QString programDir, const QString& currentDir, QWidget* parent = nullptr);

    // The save button. A failing step shows its error and keeps the window open, and quandrel6 is not started;
    // what was written before it stays written.
    bool save();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A second run starts from what row 0 of the data root that this workstation names already holds, so that
    // saving again does not blank the agency's details.
    void prefill();
    QString dataFolder() const;
    foundation::AgencyDetails details() const;
    void browse();

    QString programDir_;
    QLineEdit* company_;
    QLineEdit* address_;
    QLineEdit* suburb_;
    QLineEdit* state_;
    QLineEdit* phone_;
    QLineEdit* fax_;
    QLineEdit* email_;
    QLineEdit* abn_;
    QLineEdit* folder_;
};

} // namespace q::agency_setup
