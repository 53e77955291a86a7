#pragma once
// The person-responsible window (`TPersonResponsibleDlg`): one of the office or the salespeople, chosen for a
// task that has no owner yet.
#include <QString>

#include <optional>

class QWidget;

namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

// Shows the window modally with its label set to `label` ("Select a person"); the chosen name on OK, nothing on
// Cancel.
std::optional<QString> choosePersonResponsible(mainwindow::MainContext& c, QWidget* parent, const QString& label);

} // namespace q::contacts_diary
