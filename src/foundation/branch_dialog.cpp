#include "foundation/branch_dialog.h"

#include "platform/base/text.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"

#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace q::foundation {

namespace {
// BRANCH1 to BRANCH8 of the own agency's row; the schema's BRANCH9 and BRANCH10 are not offered.
constexpr int offeredBranches = 8;

QList<Value> branchLinks(db::Database& data)
{
    db::Table agents(data, QStringLiteral("agents"));
    agents.open();
    QList<Value> links;
    for (int i = 1; i <= offeredBranches; ++i)
        links.append(agents.isEmpty() ? Value() : agents.value(QStringLiteral("BRANCH%1").arg(i)));
    return links;
}
} // namespace

bool agencyHasBranches(db::Database& data)
{
    return !branchLinks(data).first().isNull();
}

QList<BranchChoice> branchChoices(db::Database& data)
{
    const QList<Value> links = branchLinks(data);
    db::Select select(QStringLiteral("A.*"));
    select.from(QStringLiteral("AGENTS A"));
    QStringList terms {QStringLiteral("A.AGENTID=0")};
    for (int i = 1; i <= offeredBranches; ++i) {
        terms.append(QStringLiteral("A.AGENTID=:BRANCH%1").arg(i));
        // An empty link reads as 0, the own agency.
        select.bind(QStringLiteral("BRANCH%1").arg(i), links[i - 1].toInt());
    }
    select.where(u'(' + terms.join(QStringLiteral(" OR ")) + u')');
    db::Query query(data);
    query.setStatement(select);
    query.open();
    QList<BranchChoice> out;
    for (; !query.eof(); query.next())
        out.append({query.value(QStringLiteral("AGENTID")).toInt(),
            upperAscii(query.value(QStringLiteral("AGENT")).toText())});
    std::stable_sort(
        out.begin(), out.end(), [](const BranchChoice& a, const BranchChoice& b) { return a.name < b.name; });
    return out;
}

TPrimaryAgentDlg::TPrimaryAgentDlg(db::Database& data, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(data)
{
    setObjectName(QStringLiteral("PrimaryAgentDlg"));
    setWindowTitle(QStringLiteral("Branch"));
    branch_ = new QListWidget;
    branch_->setObjectName(QStringLiteral("Branch"));
    branch_->setMinimumSize(320, 200);
    branch_->setUniformItemSizes(true);
    auto* prompt = new QLabel(QStringLiteral("Choose the office you are working for today."));
    prompt->setObjectName(QStringLiteral("prompt"));
    ui::setLayout(this, ui::Column {prompt, branch_});

    // A click or Enter picks an entry; moving through the list with the arrow keys does not.
    connect(branch_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick(branch_->row(item)); });
    connect(branch_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { pick(branch_->row(item)); });
}

void TPrimaryAgentDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    branch_->clear();
    choices_ = branchChoices(data_);
    for (const BranchChoice& c : choices_)
        branch_->addItem(c.name);
    branch_->setCurrentRow(-1); // nothing looks picked before the user picks
    branch_->setFocus();
    ui::centreOnScreen(this);
}

void TPrimaryAgentDlg::pick(int row)
{
    if (row < 0 || row >= choices_.size())
        return;
    chosen_ = choices_[row].agentId;
    accept();
}

} // namespace q::foundation
