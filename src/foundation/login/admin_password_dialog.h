#pragma once
// The administrator password window: it guards the users' upkeep, and on first use records the password.
#include "platform/db/database.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace q::foundation {

class TadminpasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TadminpasswordDlg(db::Database& data, QWidget* parent = nullptr);

    // The right administrator password was given: the caller may go on.
    bool ProceedFlag() const { return proceed_; }

private:
    void confirm();
    void verifyLeft();

    db::Database& data_;
    bool proceed_ = false;
    int attempts_ = 0;

    QLineEdit* password_;
    QLineEdit* verify_;
    QLabel* verifyLabel_;
};

} // namespace q::foundation
