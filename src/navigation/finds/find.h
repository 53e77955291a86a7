#pragma once
// A find of a tool panel as a row of a table: what it asks, its list's caption, and its statement, which names
// what it adds to the list it starts from. runFind does the rest as every panel does it: it asks, fills the list
// through CurrentList::show (rows, record tables, navigator, tags, marks and count together), and ends as the
// panel ends a find that was cancelled, found nothing or found rows.
//
//     Find {0, 8, Ask::text("Street name", "Enter the street name"),
//         [](const Answer& a) -> QString { return "Street - " + a.text; },
//         [](MainContext&, const Answer& a) { return narrow(propertyList(), streetStarts("P.STREET", a.text)); }}
#include "contacts_diary/people/price_range.h"
#include "foundation/dialogs/choice_dialog.h"
#include "foundation/period_dialog.h"
#include "mainwindow/lists/clauses.h"
#include "mainwindow/lists/current_list.h"
#include "navigation/panels/panel_table.h"

#include <optional>

namespace q::mainwindow {
enum class CentrePanel;
}

namespace q::navigation {

using mainwindow::ListKind;

// What the user gave a find.
struct Answer {
    QString text; // FindValue: as typed, a choice's comma list, or a plan name in upper case
    QStringList items; // a choice's items (SplitCommaList), every one of them
    mainwindow::EnteredAddress address; // the address prompt's parts
    foundation::Period period; // the period window's dates
    contacts_diary::PriceRange range; // the price-range window's limits
};

// What a find asks before it fills its list.
struct Ask {
    enum class Kind { Nothing, Text, Choice, Plan, Period, Address, Other };
    // What an empty answer (an empty choice or plan, an address left empty) means.
    enum class WhenEmpty { Search, Cancel, NothingFound };
    Kind kind = Kind::Nothing;
    WhenEmpty whenEmpty = WhenEmpty::Search;
    QString caption; // the input box's caption
    QString prompt; // the input box's prompt; the period window's explanation
    foundation::ChoiceSetup choice;
    std::function<std::optional<Answer>(MainContext&)> other; // a window of the find's own

    static Ask nothing() { return {}; }
    // An input box; an empty text confirmed is searched.
    static Ask text(QString caption, QString prompt);
    // The choice list over a pick list; an empty choice counts as cancelled.
    static Ask choose(QString caption, QString label, QString pickListFile, bool multiChoice);
    // The plan chooser `TClienttypeDlg`; an empty plan counts as cancelled.
    static Ask plan();
    // The period window with its explanation.
    static Ask period(QString explanation);
    // "Address" / "Enter street number and name", with a second prompt when the entry has no blank. An address
    // left empty (the second prompt cancelled or emptied) means whenEmpty.
    static Ask address(WhenEmpty whenEmpty);
    static Ask custom(std::function<std::optional<Answer>(MainContext&)> window);
};

// Asks; nullopt when the user cancelled (or gave what whenEmpty counts as cancelled).
std::optional<Answer> ask(MainContext& c, const Ask& ask);
// The address prompt of the panels: the entry, or nullopt when the first prompt was cancelled. An entry without a
// blank gets "You must enter a space between the number and name" and one more prompt, whose entry is taken as it
// is (empty when cancelled).
std::optional<QString> askAddress(MainContext& c);

struct Find {
    int section = 0;
    int item = 0;
    Ask ask;
    // ListCaption. A caption made by joining texts is declared to return a QString: a lambda's own type would be the
    // builder of the join, which keeps references to texts that are gone once the lambda returns.
    std::function<QString(const Answer&)> caption;
    std::function<db::Select(MainContext&, const Answer&)> statement;
    QString emptyMessage; // the panel's message when empty
    bool setsPeriod = false; // the find gives its list a period of its own: no period suffix follows its caption
};

// How a panel ends its finds.
struct PanelRules {
    enum class Then {
        MessagePanel, // the message panel in front ("Select a search .......")
        DefaultList, // the panel's default list again
        Stay, // the list panel stays in front, empty
    };
    int panel = 0;
    ListKind list = ListKind::Properties;
    QString emptyMessage; // "No properties could be found"
    Then afterCancel = Then::MessagePanel;
    Then afterEmpty = Then::MessagePanel;
    // An empty find that ends with the message panel: the panel comes to the front first and the message over it,
    // or (the Owners panel) the message first.
    bool messageBeforePanel = false;
    std::function<int(MainContext&)> defaultList; // for Then::DefaultList
    QString messageCaption; // the message panel's caption ("Properties")
    std::optional<QList<mainwindow::ListColumn>> columns; // the buyer columns of the buyer list
    // The period panels: what follows each caption (the period of the list, which the period bar names), an
    // empty list's message made of its caption and " NOT found", and what a fill does once the answer is in
    // (it leaves a match view for the list's own panel).
    std::function<QString(MainContext&)> captionSuffix;
    bool emptyNamesCaption = false;
    std::function<void(MainContext&)> beforeFill;
    // The finds keep the order that header clicks gave the list, and its arrow (ListFill::keepSort).
    bool keepSort = false;
};

// Runs one find of a panel: asks, fills, and ends as the panel's rules say. Answers the rows found (0 also when
// cancelled).
int runFind(MainContext& c, const PanelRules& rules, const Find& find);
// Ends a find that found nothing without filling its list (an address left empty, a cancelled window that counts
// as finding nothing): the list is closed and current, so that no command works on rows nobody sees, and the
// panel ends as after an empty find, with the message given or the panel's own.
void showNothingFound(MainContext& c, const PanelRules& rules, const QString& message = {});
// Adds the finds to the panel's items.
// Each find is found in the index of commands where addFinds was called, beside the panel's table of finds.
void addFinds(PanelTable& table, const PanelRules& rules, const QList<Find>& finds, const char* file = __builtin_FILE(),
    int line = __builtin_LINE());

// The advanced search window, when it is open, is closed and "Back" disabled (the start of most panels' clicks).
void closeSearchWindow(MainContext& c);

} // namespace q::navigation
