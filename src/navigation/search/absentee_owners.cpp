#include "navigation/search/absentee_owners.h"

#include "mainwindow/lists/clauses.h"
#include "mainwindow/lists/default_lists.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace q::navigation {

using mainwindow::Clause;

namespace {

// Any entry of the box at the beginning of the field, letter case aside.
Clause beginsWithAny(const QString& field, const QString& box)
{
    QList<Clause> any;
    for (const QString& entry : absenteeEntries(box))
        any.append(mainwindow::upperStarts(field, entry));
    return mainwindow::anyOf(any);
}

QLineEdit* box(const char* name, const char* hint)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(QLatin1String(hint));
    edit->setClearButtonEnabled(true);
    edit->setMinimumWidth(320);
    return edit;
}

} // namespace

QStringList absenteeEntries(const QString& box)
{
    QStringList out;
    for (const QString& part : box.split(u','))
        if (const QString entry = trimBlanks(part); !entry.isEmpty())
            out.append(entry);
    return out;
}

db::Select absenteeOwnersStatement(const AbsenteeCriteria& criteria)
{
    db::Select st(QStringLiteral("N.*, P.*"));
    st.from(QStringLiteral("PROPERTY P, NAME N"))
        .where(QStringLiteral("(N.ID=P.ID)"))
        .where(QStringLiteral("(P.ABSENT)"))
        .orderBy(mainwindow::propertyListOrder());
    mainwindow::narrow(st, beginsWithAny(QStringLiteral("P.SUBURB"), criteria.suburbs));
    mainwindow::narrow(st, beginsWithAny(QStringLiteral("P.STREET"), criteria.streets));
    mainwindow::narrow(st, beginsWithAny(QStringLiteral("P.BDA"), criteria.locations));
    return st;
}

TabsDlg::TabsDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      suburb_(box("suburb", "All suburbs")), street_(box("street", "All streets")),
      location_(box("BDA", "All locations"))
{
    setObjectName(QStringLiteral("absDlg"));
    setWindowTitle(QStringLiteral("Absentee owners"));

    auto* hint = new QLabel(QStringLiteral("Separate several suburbs, streets or locations by commas."));
    hint->setObjectName(QStringLiteral("Hint"));
    hint->setWordWrap(true);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("Btnsearch"));
    ok->setIcon(ui::themeIcon(QStringLiteral("edit-find")));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setIcon(ui::themeIcon(QStringLiteral("dialog-cancel")));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject); // Esc too

    ui::setLayout(this,
        ui::Column {ui::Form {{QStringLiteral("&Suburb(s)"), suburb_}, {QStringLiteral("S&treet(s)"), street_},
                        {QStringLiteral("&Location"), location_}},
            hint, ui::Stretch {}, ui::Buttons {ok, cancel}});
    ok->setDefault(true);
    suburb_->setFocus();
}

AbsenteeCriteria TabsDlg::criteria() const
{
    return {suburb_->text(), street_->text(), location_->text()};
}

std::optional<AbsenteeCriteria> askAbsenteeOwners(mainwindow::MainContext& c)
{
    TabsDlg dialog(c.window);
    ui::centreOnScreen(&dialog);
    if (ui::prompts().exec(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.criteria();
}

} // namespace q::navigation
