#pragma once
// The date windows of the advanced search: the list date, the sale date and the appraised date, each a "from" and a
// "to" picker with a quick selection beside it. A window takes part in the search or not, and the dates of one that
// does not are greyed and never read. A pick (a day picked in a calendar, or a date typed and left for another box of
// the window) makes its window the only one; a quick selection adds its window to the others.
#include "navigation/search/search_criteria.h"

#include <QWidget>

class QComboBox;
class QToolButton;

namespace q::ui {
class DateBox;
class FocusRules;
} // namespace q::ui

namespace q::navigation {

// A date box with a calendar: a day picked in the calendar is a pick, and so is a date typed, once it is left for
// another box of the window or searched by (takeTyped). Delete empties it.
class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(const QString& objectName, QWidget* parent = nullptr);

    ui::DateBox* box() const { return box_; }
    // The date; invalid when empty. Throws q::Error when the text is no date.
    QDate date() const;
    void setDate(const QDate& date);
    void clear();
    // What a click on a day of the calendar does.
    void pick(const QDate& day);
    // A text typed since the last pick counts as one now (nothing when it was emptied).
    void takeTyped();

Q_SIGNALS:
    void picked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::DateBox* box_;
    QToolButton* calendar_;
};

// The date windows, by kind.
enum DateKind { Listed, Sold, Appraised };

class DateWindows : public QObject {
    Q_OBJECT
public:
    // focus: the rules of the window that holds the pickers, through which a date typed and left becomes a pick.
    DateWindows(ui::FocusRules* focus, QObject* parent);

    // The window's "from" and "to" pickers, by their objectNames, with "to" between them.
    QWidget* range(DateKind kind, const QString& lower, const QString& upper);
    // The window's quick selections ("Today", "Past 6 months" ...).
    QComboBox* quickBox(DateKind kind, const QString& name);

    bool isOn(DateKind kind) const { return on_[kind]; }
    // The window as the search takes it; its dates are read only when it takes part. Throws q::Error, naming the
    // window by its label and the bound, for a text that is no date.
    DateWindow window(DateKind kind, const QString& label) const;
    // "Search", "Save search" and F9 leave the focus where it is: a date still being typed counts as a pick before
    // the search is built.
    void takeTyped();

Q_SIGNALS:
    // The period bar's button that the choice stands for: "Period" for a pick, a quick selection's own period
    // (none for the appraised date).
    void periodChosen(const QString& button);

private:
    void picked(DateKind kind);
    void quickSelection(DateKind kind, const QString& selection);
    void showSwitches();

    ui::FocusRules* focus_;
    bool on_[3] = {false, false, false};
    DatePicker* pickers_[3][2] = {};
};

} // namespace q::navigation
