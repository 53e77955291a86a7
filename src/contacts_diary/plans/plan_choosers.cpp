#include "contacts_diary/plans/plan_choosers.h"

#include "contacts_diary/plans/plan_store.h"
#include "foundation/session.h"
#include "foundation/text/names.h"
#include "mainwindow/main_context.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace q::contacts_diary {

QStringList offeredPlans(const QStringList& planNames, PlanChooser::Offer offer)
{
    QStringList out;
    for (const QString& name : planNames) {
        const QString shown = foundation::ProperCase(name);
        // By the shown form: "APPRAISAL" and "PRE APPRAISAL" qualify, as the user reads them.
        if (offer == PlanChooser::Offer::Every || shown.contains(QLatin1String("Appraisal")))
            out.append(shown);
    }
    return out;
}

PlanChooser::PlanChooser(db::Database& db, Offer offer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(offer == Offer::Appraisal ? QStringLiteral("TSelectPlanDlg") : QStringLiteral("TClienttypeDlg"));
    setWindowTitle(QStringLiteral("Action plan "));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumContentsLength(28);
    ComboBox1->addItems(offeredPlans(planNames(db), offer));
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText({});

    auto* name = new QLabel(QStringLiteral("Name"));
    name->setBuddy(ComboBox1);
    auto* ok = new QPushButton(ui::themeIcon(QStringLiteral("dialog-ok")), QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, [this] {
        ComboBox1->setEditText({});
        reject();
    });
    ui::setLayout(this, ui::Column {ui::Row {name, ComboBox1}, ui::Buttons {ok, cancel}});
}

void PlanChooser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::centreOnScreen(this);
    ComboBox1->setFocus();
}

QString PlanChooser::chosenPlan() const
{
    if (result() != QDialog::Accepted)
        return {};
    return upperAscii(trimBlanks(ComboBox1->currentText()));
}

namespace {
QString choose(mainwindow::MainContext& c, PlanChooser::Offer offer)
{
    PlanChooser chooser(*c.session.data, offer, c.window);
    ui::prompts().exec(&chooser);
    return chooser.chosenPlan();
}
} // namespace

QString selectAppraisalPlan(mainwindow::MainContext& c)
{
    return choose(c, PlanChooser::Offer::Appraisal);
}

QString chooseClientPlan(mainwindow::MainContext& c)
{
    return choose(c, PlanChooser::Offer::Every);
}

} // namespace q::contacts_diary
