#pragma once
// The saved searches window (`TusersearchDlg`, "Saved searches"): lists the searches saved from the advanced
// search, runs one again with its date windows rolled forward to end today, and deletes them. "Repeat search" of
// the Properties, Listings and Sales panels opens it and shows what the chosen search finds.
#include "navigation/search/search_criteria.h"

#include <QDialog>

#include <optional>

class QPushButton;
class QTableWidget;

namespace q::mainwindow {
struct MainContext;
}

namespace q::navigation {

// The saved searches in key order.
QList<SavedSearch> savedSearches(db::Database& db);

class TusersearchDlg : public QDialog {
    Q_OBJECT
public:
    TusersearchDlg(mainwindow::MainContext& c, QWidget* parent);

    // The statement of the search that "Search now" loaded; nullopt after Exit.
    const std::optional<db::Select>& chosen() const { return chosen_; }

    void SearchNowClick(); // "Search now"
    void DeleteSearchClick(); // "Delete search"

private:
    void load(int row);
    int currentRow() const;

    mainwindow::MainContext& c_;
    QList<SavedSearch> searches_;
    QTableWidget* grid_;
    QPushButton* searchNow_;
    QPushButton* delete_;
    std::optional<db::Select> chosen_;
};

// "Repeat search": the saved searches window; a search chosen there fills the property list as "Your search".
void repeatSearch(mainwindow::MainContext& c);

} // namespace q::navigation
