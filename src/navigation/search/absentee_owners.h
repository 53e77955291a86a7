#pragma once
// The absentee owners: the owners of properties marked ABSENT (they live elsewhere), for the suburbs, streets and
// locations a person names. The window `TabsDlg` collects the three boxes; the statement is a function of them.
#include "mainwindow/main_context.h"
#include "platform/db/select.h"

#include <QDialog>

#include <optional>

class QLineEdit;

namespace q::navigation {

// What the three boxes hold: one entry each, or several separated by commas.
struct AbsenteeCriteria {
    QString suburbs;
    QString streets;
    QString locations;
};

// The entries of a box: each trimmed, the empty ones left out, every one of them kept however long the list.
QStringList absenteeEntries(const QString& box);
// The owners of absentee-marked properties ("N.*, P.*", street order). A box's entries are alternatives, each
// matching the field's beginning, letter case aside (suburbs, streets, locations); an empty box adds nothing.
db::Select absenteeOwnersStatement(const AbsenteeCriteria& criteria);

class TabsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TabsDlg(QWidget* parent = nullptr);
    AbsenteeCriteria criteria() const;

private:
    QLineEdit* suburb_;
    QLineEdit* street_;
    QLineEdit* location_;
};

// Shows the window modally; the criteria after "OK", nullopt after "Cancel".
std::optional<AbsenteeCriteria> askAbsenteeOwners(mainwindow::MainContext& c);

} // namespace q::navigation
