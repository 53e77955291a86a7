#pragma once
// The advanced search: what a person filled in, as a value, and what it becomes. One build serves both commands of
// the search window: "Search" fills the property list with its statement, whose values are all bound, and "Save
// search" stores its lines, in which every value is a quoted literal and every date bound a named parameter that
// loading binds again (savedSearchStatement).
//
// The criteria are visited in a fixed order; each adds one condition, written as one or more lines ("AND ( (...)",
// "OR (...))"). The tables a condition names decide the head (SELECT, FROM, WHERE) put before them; the listings and
// sales modes add their own lines after the head.
//
//     SearchCriteria c;
//     c.mode = SearchMode::Listings;
//     c.suburbs = "FLOREAT,WEMBLEY";
//     c.bed = {"3", "4"};
//     const SearchBuild b = buildSearch(c, searchNames(db), q::now());
//     lists.show({ListKind::Properties, b.statement, "Your search"});
#include "platform/base/value.h"
#include "platform/db/select.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace q::db {
class Database;
}

namespace q::navigation {

// What the panel that opened the window looks for: any property, current listings, or sales.
enum class SearchMode { Properties, Listings, Sales };

// A window of dates on one of the three dates of a property. A pick in one of its pickers or a quick selection
// switches it on, and it stays on while the search window is open; a window that is on but has no dates adds
// nothing.
struct DateWindow {
    bool on = false;
    QDate lower; // invalid: no lower bound
    QDate upper;
};

// The two boxes of a range, as typed.
struct RangeBoxes {
    QString lower;
    QString upper;
};

// The "Yes" and "No" ticks of a feature. Both ticked find nothing.
struct YesNo {
    bool yes = false;
    bool no = false;
};

struct SearchCriteria {
    // The check lists hold what they show without the brackets: the ticked items joined by commas, empty when none
    // is ticked. A comma list gives one item per piece; a text without a comma is one item.
    QString suburbs; // Csuburb
    QString styles; // Cstyle
    QString statuses; // Cstatus
    QString categories; // Csource
    QString materials; // Cconstruction
    QString parking; // Cparking
    QString landUses; // Clanduse
    QString streets; // Cstreet: the beginnings of street names, separated by commas
    // One value each, commas and all.
    QString type; // Ctype
    QString location; // clocation
    QString views; // Cviews
    QString zoning; // Czoning
    RangeBoxes streetNumber, currentPrice, salePrice, bed, bath, landArea, age, rainfall;
    DateWindow listed; // ClistdateL, ClistdateU
    DateWindow sold; // CsaledateL, CsaledateU
    DateWindow appraised; // CappdateL, CappdateU
    // Found by name: the agencies and representatives of any agency, and the salesperson responsible for the owner.
    QString listingAgent, sellingAgent; // Lagent, sagent
    QString listingRep, sellingRep, responsibleRep; // Lrep, Srep, Rrep
    // Compared with the property's agency row as text.
    QString managingAgent, managingRep; // ManagAgent, ManagRep
    // The ticked Cropping and Grazing boxes, by caption: "Cereal", "Cotton", "Oilseed", "Viticulture",
    // "Horticulture", "Sheep", "Cattle", "Pigs", "Poultry", "Stud".
    QStringList products;
    SearchMode mode = SearchMode::Properties;
    YesNo family, games, study, pool, lounge, dining, sewerage, absentee;
    // The "Is not" boxes.
    bool stylesNot = false; // Cstyleisnot
    bool statusesNot = false; // cstatusisnot
    bool categoriesNot = false; // Csourceisnot
    bool materialsNot = false; // cConstructionisnot
};

// The captions of the Cropping and Grazing boxes, in the order the search visits them.
const QStringList& productCaptions();

// The keys of an agency and of a representative found by name, in any letter case; nullopt when no row has it.
struct SearchNames {
    std::function<std::optional<qint64>(const QString&)> agency;
    std::function<std::optional<qint64>(const QString&)> rep;
};
SearchNames searchNames(db::Database& db);

struct SearchBuild {
    // For "Search": the listings and sales modes bring a default window of a hundred years on their own date
    // when the person set none.
    db::Select statement;
    // For "Save search": head, mode lines (an exception of the status leaves an empty line), criteria, order,
    // without the default windows. A date window's line ends in a comment with its length ("/* 31 days */").
    QStringList lines;
    // The length in days of the last date window built (the saved searches roll a window by it), or the length
    // given to the build when it built none.
    double period = 0;
};

// Builds the search. `now` is the moment a window without an upper date ends and the default windows end.
// Throws q::Error, naming the box, when a range box holds no number.
SearchBuild buildSearch(
    const SearchCriteria& criteria, const SearchNames& names, const QDateTime& now, double previousPeriod = 0);

// What "Save search" stores in SEARCH: the lines, ended by CR LF.
QString savedSearchText(const SearchBuild& build);

// The quick selections of a date window, in the order the box offers them ("Last year" first).
const QStringList& quickSelections();
struct QuickRange {
    QDate lower;
    QDate upper;
    QString periodButton; // the main window's period button that stands for it, where there is one ("SixMonths")
};
// The dates of a quick selection on the day; an invalid range for an unknown one.
QuickRange quickRange(const QString& selection, const QDateTime& now);

// A saved search, as its row of `userfind` holds it.
struct SavedSearch {
    qint64 id = 0; // SEARCHID
    QString description; // SEARCH DESCRIPTION
    QString text; // SEARCH
    double period = 0; // PERIOD: the days after day zero
};

// The saved search as the statement of the property list. Each date window is rolled forward: it keeps the length
// it was saved with and ends today (a window with an upper date alone ends today). The length is the one the
// window's line carries, or PERIOD for a line without one. Throws q::Error with a message
// for the person when the text is not one statement that only reads, or is damaged.
db::Select savedSearchStatement(db::Database& db, const SavedSearch& search, const QDate& today);

} // namespace q::navigation
