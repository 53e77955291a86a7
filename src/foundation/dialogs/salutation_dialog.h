#pragma once
// "Possible salutations" (`TDearDlg`): the addressee and salutation pairs that the owners' two name lines allow,
// for the user to pick one.
#include "foundation/text/mailnames.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

namespace q::foundation {

class TDearDlg : public QDialog {
    Q_OBJECT
public:
    // The owner's "NAME 1" and "NAME 2" (the second may be empty).
    TDearDlg(const QString& name1, const QString& name2, QWidget* parent = nullptr);

    // The pair picked with OK; nullopt after Cancel or closing the window.
    std::optional<Salutation> chosen() const;
    bool okPressed() const { return ok_; }

private:
    QList<Salutation> pairs_;
    QListWidget* list_;
    bool ok_ = false;
};

// Shows the window and answers the pair picked, with DEAR cut to 80 characters.
std::optional<Salutation> chooseSalutation(QWidget* parent, const QString& name1, const QString& name2);

} // namespace q::foundation
