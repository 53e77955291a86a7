#pragma once
// The advanced search window (`TsearchDlg`): some fifty boxes that describe the wanted properties, in two panels,
// "Common features" and "Other features". "Search" makes the properties found the main window's current list;
// "Save search" stores the criteria under a name for the saved searches. The window is modeless and there is one
// at a time; the main window's "Back" and the window's own move the focus between the two. A panel switch closes
// it.
#include "foundation/dialogs/choice_dialog.h"
#include "navigation/search/date_windows.h"
#include "navigation/search/search_criteria.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStandardItemModel;

namespace q::ui {
class DropDownBox;
class FocusRules;
} // namespace q::ui

namespace q::mainwindow {
struct MainContext;
}

namespace q::navigation {

// A check list over a pick list: its entries are read from the file each time it drops down, and what it shows
// ("[a,b]", "[]" for none) stays ticked across the reading.
class CheckList : public foundation::CheckListBox {
    Q_OBJECT
public:
    // file: the pick list's path at the moment the list drops down.
    explicit CheckList(std::function<QString()> file, QWidget* parent = nullptr);
    void showPopup() override;

    // What the list shows without its brackets: the ticked items joined by commas, empty for none.
    QString items() const;
    void clearTicks();
    // A click on an entry of the open list: ticks it or unticks it.
    void toggle(const QString& entry);
    QStringList entries() const;

private:
    void load();
    void showTicked();

    std::function<QString()> file_;
    QStandardItemModel* model_;
};

class TsearchDlg : public QDialog {
    Q_OBJECT
public:
    using DateKind = navigation::DateKind;
    using enum navigation::DateKind;

    TsearchDlg(mainwindow::MainContext& c, QWidget* parent);
    ~TsearchDlg() override;

    // The opener's mode; the window keeps its boxes when it is opened again.
    void setMode(SearchMode mode) { mode_ = mode; }
    SearchMode mode() const { return mode_; }

    // What the boxes hold, with the date windows' switches and the mode. Throws q::Error, naming the box, for a
    // date whose text is no date.
    SearchCriteria criteria() const;
    bool dateWindowOn(DateKind kind) const { return dates_->isOn(kind); }

    void BtnsearchClick(); // "Search"
    void Save1Click(); // "Save search"
    void ClearSearch(); // "Clear search"
    void BackClick(); // "Back": the focus to the main window

private:
    QWidget* commonFeatures();
    QWidget* otherFeatures();
    QWidget* range(const QString& lower, const QString& upper, bool amount = false,
        const QString& toCaption = QStringLiteral("to"));
    CheckList* checkList(const QString& name, int tag);
    QWidget* withIsNot(QWidget* list, const QString& name);
    QLineEdit* box(const QString& name, bool amount = false);
    ui::DropDownBox* dropDown(const QString& name);
    QCheckBox* tick(const QString& name, const QString& caption);
    QWidget* yesNo(const QString& yes, const QString& no);
    void fillAgencies(ui::DropDownBox* box);
    void fillReps(ui::DropDownBox* box, const QString& agency);
    void fillResponsibleReps(ui::DropDownBox* box);
    void loadStreets(ui::DropDownBox* box);
    void addTypedStreets(ui::DropDownBox* box);
    QString pickListOf(int tag) const;
    void editPickList(int tag);
    void setPeriodButton(const QString& name);

    QString text(const char* name) const;
    bool ticked(const char* name) const;
    QString listed(const char* name) const;
    RangeBoxes rangeOf(const char* lower, const char* upper) const;
    YesNo yesNoOf(const char* yes, const char* no) const;

    mainwindow::MainContext& c_;
    SearchMode mode_ = SearchMode::Properties;
    double period_ = 0; // the length of the last date window built
    ui::FocusRules* focus_;
    DateWindows* dates_;
};

// "Create search" of the Properties, Listings and Sales panels: the window in that mode and with that caption, made
// when there is none and placed over the main window's central area; the property list will be "Your search".
void openSearchWindow(mainwindow::MainContext& c, SearchMode mode, const QString& caption);

} // namespace q::navigation
