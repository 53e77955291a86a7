#pragma once
// The branch window ("Branch"): at start-up the user picks the office he works for, when the agency has branches.
#include "platform/base/value.h"
#include "platform/db/database.h"

#include <QDialog>

class QListWidget;

namespace q::foundation {

struct BranchChoice {
    int agentId = 0;
    QString name; // AGENT, upper-cased
};

// The first `agents` row (the own agency) links branches: BRANCH1 is set.
bool agencyHasBranches(db::Database& data);

// The own agency and its branches BRANCH1 to BRANCH8, each once, sorted by name. Agencies may share a name, so
// each entry keeps its AGENTID.
QList<BranchChoice> branchChoices(db::Database& data);

class TPrimaryAgentDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPrimaryAgentDlg(db::Database& data, QWidget* parent = nullptr);

    // The AGENTID of the picked entry: the new CurrentBranch.
    int chosenBranch() const { return chosen_; }

    // The window ends only when an entry is picked.
    void reject() override { }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pick(int row);

    db::Database& data_;
    QList<BranchChoice> choices_;
    int chosen_ = 0;
    QListWidget* branch_;
};

} // namespace q::foundation
