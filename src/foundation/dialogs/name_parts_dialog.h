#pragma once
// "Check Full Name" (`TAddRecNameDlg`): a name typed in its parts, from which the entry windows build the stored
// name. Mind the names of the boxes: `First` holds the surname and `Last` the first given name.
#include <QDialog>

#include <optional>

class QLineEdit;

namespace q::foundation {

class TAddRecNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAddRecNameDlg(QWidget* parent = nullptr);

    // The stored name the parts make: the company alone when one is typed; otherwise the surname, then ", " and
    // the given name when there is one, then a blank and the middle names when there are any. nullopt when neither
    // a company nor a surname is typed (the caller then leaves its name as it was).
    std::optional<QString> storedName() const;

    QLineEdit* surnameBox() const { return first_; }
    QLineEdit* givenNameBox() const { return last_; }
    QLineEdit* middleBox() const { return middle_; }
    QLineEdit* companyBox() const { return company_; }

private:
    QLineEdit* last_;
    QLineEdit* middle_;
    QLineEdit* first_;
    QLineEdit* company_;
};

// Shows the window; the stored name after OK, nullopt after Cancel or when nothing makes a name.
std::optional<QString> askNameParts(QWidget* parent);

} // namespace q::foundation
