#pragma once
// The login window ("Password access") and, in ManagePasswordsMode, the upkeep of the users.
#include "foundation/login/users.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace q::foundation {

class TpasswordDlg : public QDialog {
    Q_OBJECT
public:
    // masterPassword opens the login as the administrator; empty when the agency has none.
    TpasswordDlg(db::Database& data, int currentBranch, bool managePasswordsMode, QString masterPassword = {},
        QWidget* parent = nullptr);

    bool ManagePasswordsMode() const { return manage_; }
    // The login succeeded; outcome() tells who logged in.
    bool loggedIn() const { return loggedIn_; }
    const LoginOutcome& outcome() const { return outcome_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillUsers();
    void logIn();
    void saveAndExit();
    void save();
    void deleteChosen();
    int chosenLevel() const;

    db::Database& data_;
    int branch_;
    bool manage_;
    QString master_;
    bool loggedIn_ = false;
    int failedAttempts_ = 0;
    LoginOutcome outcome_;

    QComboBox* user_;
    QLineEdit* password_;
    QComboBox* level_;
    QLabel* levelLabel_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* save_;
    QPushButton* delete_;
};

} // namespace q::foundation
