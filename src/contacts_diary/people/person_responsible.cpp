#include "contacts_diary/people/person_responsible.h"

#include "foundation/text/names.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace q::contacts_diary {

namespace {

// "Office", then the salespeople of the branch in name order, proper-cased.
QStringList responsibleChoices(db::Database& db, int branch)
{
    QStringList out {QStringLiteral("Office")};
    db::Statement st = db.prepare(QStringLiteral("SELECT R.REP FROM reps R WHERE AGENTID = ? ORDER BY REP, rowid"));
    st.bind(1, branch);
    while (st.step())
        out.append(foundation::ProperCase(st.value(0).toText()));
    return out;
}

class TPersonResponsibleDlg : public QDialog {
public:
    TPersonResponsibleDlg(mainwindow::MainContext& c, QWidget* parent, const QString& label) : QDialog(parent)
    {
        setObjectName(QStringLiteral("TPersonResponsibleDlg"));
        setWindowTitle(QStringLiteral("Person responsible"));
        auto* caption = new QLabel(label);
        caption->setObjectName(QStringLiteral("Label1"));
        choices_ = new ui::DropDownBox;
        choices_->setObjectName(QStringLiteral("choices"));
        choices_->setEditable(true);
        choices_->setInsertPolicy(QComboBox::NoInsert);
        choices_->setMinimumContentsLength(28);
        choices_->addItems(responsibleChoices(c.data.db(), c.session.CurrentBranch));
        caption->setBuddy(choices_);
        auto* ok = new QPushButton(ui::themeIcon(QStringLiteral("dialog-ok")), QStringLiteral("OK"));
        ok->setObjectName(QStringLiteral("OKBtn"));
        ok->setDefault(true);
        auto* cancel = new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QStringLiteral("Cancel"));
        cancel->setObjectName(QStringLiteral("CancelBtn"));
        connect(ok, &QPushButton::clicked, this, [this] {
            ChosenPerson = choices_->currentText();
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        ui::setLayout(this, ui::Column {caption, choices_, ui::Stretch {}, ui::Buttons {ok, cancel}});
        ui::centreOnScreen(this);
    }

    QString ChosenPerson;

private:
    ui::DropDownBox* choices_;
};

} // namespace

std::optional<QString> choosePersonResponsible(mainwindow::MainContext& c, QWidget* parent, const QString& label)
{
    TPersonResponsibleDlg dialog(c, parent ? parent : c.window, label);
    if (ui::prompts().exec(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.ChosenPerson;
}

} // namespace q::contacts_diary
