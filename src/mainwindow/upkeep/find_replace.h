#pragma once
// Find and replace: the "&Find and Replace" entries of the Edit menus choose a field (by their Tag), and the
// modeless `ReplaceDialog` steps through the current list to the next record whose field holds a text, or
// replaces a text in that field of the current record or of every record of the list.
#include "mainwindow/upkeep/upkeep_support.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace q::mainwindow {

// The field of a Tag, 0 to 11 (`FindReplaceField`).
struct ReplaceField {
    enum class Record { Property, Activity, Mailing };
    int tag;
    Record record; // the property, its client record, or its person's mailing address
    QString field;
    bool padded; // street and unit numbers: stored right-aligned in 10 characters
};
// nullptr for a Tag that names no field.
const ReplaceField* replaceField(int tag);

// ReplaceInCurrentRecord's rule, with the find text already in capitals: the whole value becomes the
// replacement when the find text is "*"; otherwise the first occurrence of the find text (in any case) is
// replaced, unless the replacement holds the find text and the value holds the replacement already (so that "ST"
// by "STREET" is not applied twice). A padded number is changed without its padding and padded again to 10.
// nullopt when the value stays as it is.
std::optional<QString> replacedValue(
    const QString& value, const QString& find, const QString& replacement, bool padded);
// Find Next's test: the value, without its padding, is the find text in any case.
bool findMatches(const QString& value, const QString& find);

// ReplaceDialogFind: moves the current list from its current record on to the next record whose field matches;
// at the end of the list it stays on the last record. Answers whether one matched.
bool findNextRecord(MainContext& c, int tag, const QString& find);
// ReplaceDialogReplace: applies the rule to the current record (Replace), or to every record of the list once,
// in list order (Replace All). Answers how many records changed.
int replaceInList(
    MainContext& c, int tag, const QString& find, const QString& replacement, bool all, const Progress& progress = {});

// The window with the find text, the replacement and the buttons Find Next, Replace, Replace All and Cancel.
// The direction can be chosen and has no effect: every search runs down the list.
class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget* parent = nullptr);
    QString findText() const;
    void setFindText(const QString& text);
    QString replaceText() const;
    void setReplaceText(const QString& text);
    QPushButton* button(const QString& objectName) const;

Q_SIGNALS:
    void findNextClicked();
    void replaceClicked(bool all);

private:
    QLineEdit* find_;
    QLineEdit* replace_;
};

// The commands' state for the run: the chosen field and the one dialog.
class FindAndReplace : public QObject {
    Q_OBJECT
public:
    FindAndReplace(MainContext& c, QObject* parent = nullptr);
    // FindandReplace1Click: chooses the field and opens the dialog, or brings it to the front.
    void open(int tag);
    int field() const { return FindReplaceField_; }
    ReplaceDialog* dialog() const { return dialog_; }

private:
    void find();
    void replace(bool all);

    MainContext& c_;
    int FindReplaceField_ = 0;
    QPointer<ReplaceDialog> dialog_;
};

} // namespace q::mainwindow
