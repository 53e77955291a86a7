#pragma once
// The small window `TAgentbookNewDlg` ("New real estate agent") in which the agents address book takes a new
// agency: its name, address, phone and fax numbers, e-mail and ABN.
#include "platform/db/database.h"

#include <QDialog>

class QLineEdit;

namespace q::contacts_diary {

class TAgentbookNewDlg : public QDialog {
    Q_OBJECT
public:
    TAgentbookNewDlg(db::Database& db, QWidget* parent = nullptr);
    // "&Save": refuses an empty name and stays; otherwise adds the agency and closes.
    void BitBtn1Click();
    qint64 added() const { return added_; } // the new AGENTID; -1 when none was added

private:
    db::Database& db_;
    qint64 added_ = -1;
    QLineEdit *name_, *address_, *suburb_, *phone_, *fax_, *email_, *abn_;
};

} // namespace q::contacts_diary
