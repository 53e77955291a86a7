#include "contacts_diary/people/who_saw_what.h"

#include "contacts_diary/people/person_records.h"
#include "contacts_diary/people/tick_list.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/access.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

namespace q::contacts_diary {

using foundation::UnpadNumber;

db::Select whoSawWhatProperties()
{
    return db::Select(QStringLiteral("P.ID, P.UNIT, P.NUMBER, P.STREET, P.SUBURB"))
        .from(QStringLiteral("PROPERTY P"))
        .where(QStringLiteral("((P.REDUCTION IS NOT NULL) OR (UPPER(P.CLASS) LIKE 'AUCTION'))"))
        .where(QStringLiteral("(P.SALE IS NULL)"))
        .orderBy(QStringLiteral("P.SUBURB, P.STREET,P.NUMBER,P.UNIT"));
}

db::Select whoSawWhatBuyers(const mainwindow::MainContext& c)
{
    db::Select st(QStringLiteral("N.NAMEID, N.\"NAME 1\", N.\"NAME 2\", N.MOBILE"));
    st.from(QStringLiteral("NAME N, BUYER B"))
        .where(QStringLiteral("N.NAMEID=B.NAMEID"))
        .where(QStringLiteral("((NOT B.BUDGETLOW IS NULL) OR (NOT B.BUDGET IS NULL))"));
    mainwindow::restrictPeople(st, c.session);
    return st.orderBy(QStringLiteral("N.\"NAME 1\", N.\"NAME 2\""));
}

QString buyerLine(const QString& name1, const QString& name2, const QString& mobile)
{
    QString line = foundation::FlipSurnameFirst(name1).name;
    if (!name2.isEmpty())
        line += QStringLiteral(" and ") + foundation::FlipSurnameFirst(name2).name;
    return line + QStringLiteral("  Mobile:") + mobile;
}

QString propertyLine(const QString& unit, const QString& number, const QString& street, const QString& suburb)
{
    QString line = UnpadNumber(number) + u' ' + street + u' ' + suburb;
    if (!unit.isEmpty())
        line = UnpadNumber(unit) + u'/' + line;
    return line;
}

QString propertyRowLine(const db::DataSet& rows, int row)
{
    return propertyLine(rows.valueAt(row, QStringLiteral("UNIT")).toText(),
        rows.valueAt(row, QStringLiteral("NUMBER")).toText(), rows.valueAt(row, QStringLiteral("STREET")).toText(),
        rows.valueAt(row, QStringLiteral("SUBURB")).toText());
}

TWhoWhatDlg::TWhoWhatDlg(mainwindow::MainContext& c, QWidget* parent)
    : QDialog(parent), c_(c), Query1(std::make_unique<db::Query>(c.data.db())),
      Query2(std::make_unique<db::Query>(c.data.db())), properties_(new TickList), buyers_(new TickList)
{
    setObjectName(QStringLiteral("TWhoWhatDlg"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query2->setObjectName(QStringLiteral("Query2"));
    Query1->progress = c.lists.progress;
    Query2->progress = c.lists.progress;
    properties_->setObjectName(QStringLiteral("CheckListBox1"));
    buyers_->setObjectName(QStringLiteral("CheckListBox2"));
    properties_->ticks()->onToggle = [this](qint64 id, bool on) { return CheckListBox1ClickCheck(id, on); };
    buyers_->ticks()->onToggle = [this](qint64 id, bool on) { return CheckListBox2ClickCheck(id, on); };

    auto* label = new QLabel(QStringLiteral("Tick a box to select the buyer or property"));
    label->setObjectName(QStringLiteral("Label1"));
    // Both lists stand in one place; the mode shows one of them, or none.
    auto* lists = new QWidget;
    lists->setObjectName(QStringLiteral("Lists"));
    auto* stack = new QStackedLayout(lists);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(new QWidget);
    stack->addWidget(properties_);
    stack->addWidget(buyers_);
    lists->setMinimumSize(460, 380);
    auto* finished = new QPushButton(ui::themeIcon(QStringLiteral("dialog-ok")), QStringLiteral("Finished"));
    finished->setObjectName(QStringLiteral("BitBtn2"));
    finished->setDefault(true);
    connect(finished, &QPushButton::clicked, this, &QDialog::accept);
    ui::setLayout(this, ui::Column {label, lists, ui::Buttons {finished}});
}

TWhoWhatDlg::~TWhoWhatDlg() = default;

void TWhoWhatDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    ui::guard(this, [this] { FormShow(); });
}

void TWhoWhatDlg::FormShow()
{
    auto* stack = static_cast<QStackedLayout*>(findChild<QWidget*>(QStringLiteral("Lists"))->layout());
    db::Database& db = c_.data.db();
    if (LinkMode == QStringLiteral("Buyers")) {
        stack->setCurrentWidget(properties_);
        Query1->setStatement(whoSawWhatProperties());
        Query1->open();
        properties_->ticks()->bind(
            Query1.get(), propertyRowLine, QStringLiteral("ID"), linkedProperties(db, LinkNameId));
    } else if (LinkMode == QStringLiteral("Properties")) {
        stack->setCurrentWidget(buyers_);
        Query2->setStatement(whoSawWhatBuyers(c_));
        Query2->open();
        buyers_->ticks()->bind(
            Query2.get(),
            [](const db::DataSet& rows, int r) {
                return buyerLine(rows.valueAt(r, QStringLiteral("NAME 1")).toText(),
                    rows.valueAt(r, QStringLiteral("NAME 2")).toText(),
                    rows.valueAt(r, QStringLiteral("MOBILE")).toText());
            },
            QStringLiteral("NAMEID"), linkedBuyers(db, LinkPropertyId));
    }
}

bool TWhoWhatDlg::CheckListBox1ClickCheck(qint64 propertyId, bool ticked)
{
    return ui::guard(this, [&] {
        if (ticked)
            addLink(c_.data.db(), propertyId, LinkNameId);
        else
            removeLink(c_.data.db(), propertyId, LinkNameId);
    });
}

bool TWhoWhatDlg::CheckListBox2ClickCheck(qint64 nameId, bool ticked)
{
    return ui::guard(this, [&] {
        if (ticked)
            addLink(c_.data.db(), LinkPropertyId, nameId);
        else
            removeLink(c_.data.db(), LinkPropertyId, nameId);
    });
}

void TWhoWhatDlg::done(int result)
{
    mainwindow::clearProgress(c_);
    QDialog::done(result);
}

void WhoSawWhat(mainwindow::MainContext& c, int tag)
{
    TWhoWhatDlg dialog(c, c.window);
    if (tag == 0) {
        const std::optional<qint64> property = mainwindow::currentProperty(c);
        if (!property) {
            ui::warn(c.window, QStringLiteral("You must select a property first"));
            return;
        }
        dialog.LinkMode = QStringLiteral("Properties");
        dialog.LinkPropertyId = *property;
        dialog.setWindowTitle(QStringLiteral("Select the buyers that are interested in this property"));
    } else {
        db::Query& buyers = c.data.QueryBuyers;
        if (!buyers.isOpen() || buyers.isEmpty() || buyers.value(QStringLiteral("NAMEID")).isNull()) {
            ui::warn(c.window, QStringLiteral("You must select a buyer first"));
            return;
        }
        dialog.LinkMode = QStringLiteral("Buyers");
        dialog.LinkNameId = buyers.value(QStringLiteral("NAMEID")).toInteger();
        dialog.setWindowTitle(QStringLiteral("Select the properties that this buyer is interested in"));
    }
    ui::centreOnScreen(&dialog);
    ui::prompts().exec(&dialog);
}

} // namespace q::contacts_diary
