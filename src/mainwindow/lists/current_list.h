#pragma once
// The current list: which list the window shows, what its rows are, and how the record tables follow it.
//
// One function, show(), fills a list: it sets the rows, the links of `propertyTable`, `NameTable` and
// `MailTable`, the navigator, the marks, the sort and the count together, also when nothing is found. Header
// clicks and the alphabet jump change only the order or the letter filter of the list that is shown.
#include "mainwindow/lists/list_kind.h"
#include "platform/db/query.h"

#include <QObject>

#include <functional>
#include <optional>

namespace q::mainwindow {

class MainData;
class TagSet;

// How `propertyTable` and `NameTable` follow a list.
enum class Binding {
    Property, // propertyTable follows the list on ID; NameTable follows propertyTable on NAMEID
    Contact, // NameTable follows the list on NAMEID; propertyTable follows NameTable through "NAME INDEX"
    Owner, // both follow the list on NAMEID, propertyTable through "NAME INDEX"
    Task, // propertyTable follows the task list on NAMEID; NameTable follows propertyTable (or the task list)
};

// The navigator groups: `Nav1` (the current list), `NavP1` (properties matched to a buyer) and `NavB1` (buyers
// matched to a property).
enum class Navigator { Current, MatchedProperties, MatchedBuyers };

struct SortColumn {
    int column = 1; // grid column; 0 is the mark column
    bool descending = false;
    bool operator==(const SortColumn&) const = default;
};

// What a fill puts into a list.
struct ListFill {
    ListKind kind = ListKind::Properties;
    db::Select statement; // with its order
    QString caption; // ListCaption and ListCaptionSuffix
    QString emptyMessage; // an information box when nothing is found; none when empty
    Navigator navigator = Navigator::Current;
    std::optional<QList<ListColumn>> columns; // the contact list's buyer columns
    bool taskBindingFollowsList = false; // the Tasks panel: NameTable follows the task list too
    bool storedStatement = false; // a statement a user stored (a saved search): it may only read
    // The list keeps the order that header clicks gave it, and its arrow, in place of the statement's order; a
    // list nobody sorted takes the statement's order as usual.
    bool keepSort = false;
};

class CurrentList : public QObject {
    Q_OBJECT
public:
    CurrentList(MainData& data, TagSet& tags, QObject* parent = nullptr);

    db::Query& query(ListKind kind) const;

    // Fills a list and makes it the current one (or the match list of its navigator). The tag set is emptied
    // first, and the sort goes back to the statement's order unless the fill keeps it. Answers the number of rows.
    // An empty result is the current list as well, so that no command walks the list shown before; its message,
    // when given, is shown.
    int show(const ListFill& fill);
    // Makes a list that is already filled current again (the return from a match list), with its binding.
    void makeCurrent(ListKind kind, Navigator navigator = Navigator::Current);
    // Closes the property, owner and contact lists and makes the closed property list current, with its
    // binding: a panel that shows no list leaves no hidden list for a batch command to walk, and no hidden record
    // for a command on the current record. The appraisal list keeps its rows until it is filled again.
    void closeLists();
    // After a fill that failed: that list is closed and current, with its binding and no count.
    void showNothing(ListKind kind);
    // Applies a list's binding to the record tables.
    void bind(ListKind kind, bool taskBindingFollowsList = false);
    // Reads a filled list again, with its statement, order and letter filter, after a command deleted or changed
    // records: rows that are gone leave it, and the count follows when it is the current list. The tags stay.
    void refresh(ListKind kind);

    ListKind kind() const { return kind_; }
    // The data set of a navigator group: the current list, or a match list; null before the first fill.
    db::DataSet* navigator(Navigator group = Navigator::Current) const;
    // The statement of a list's last fill, as sorting left it, without the letter filter; empty before the first.
    const db::Select& statement(ListKind kind) const { return state(kind).base; }
    QString caption(ListKind kind) const { return state(kind).caption; }
    void setCaption(ListKind kind, const QString& caption);
    QList<ListColumn> columns(ListKind kind) const { return state(kind).columns; }
    // ItemsCount: "12 Records" (the task list: "12 Items"); empty after an empty fill.
    QString countText() const { return countText_; }
    void setCountText(const QString& text);

    // Header click: orders the list by a column, alone or (more) after the columns it is ordered by already.
    void sortBy(ListKind kind, int column, bool addToOrder);
    QList<SortColumn> sortColumns(ListKind kind) const { return state(kind).sort; }
    // Alphabet jump of the people lists: keeps the people whose NAME 1 begins with one of the letters (either
    // case); replaces the previous letter filter.
    void filterByLetters(ListKind kind, const QString& letters);

    // The records a batch command walks: the tag set in tagging order while it has rows of this subject, else
    // every row of the current list in its order. A snapshot: the command opens its own cursors.
    QList<qint64> walkKeys(Subject subject) const;
    // Every key of a data set's rows, in order.
    static QList<qint64> keysOf(db::DataSet& rows, const QString& keyField);

    // Called while a list query reads its rows: 0 before, 100 after (QueryProgress).
    std::function<void(int)> progress;

Q_SIGNALS:
    // A list was filled, re-ordered or filtered: grids, captions and the count follow.
    void listShown(ListKind kind);
    void navigatorChanged(Navigator group, db::DataSet* dataSet);
    void countChanged(const QString& text);

private:
    struct State {
        db::Select base; // the fill's statement
        QString letters;
        QList<SortColumn> sort {SortColumn {}};
        bool sorted = false; // a header click ordered the list
        QString caption;
        QList<ListColumn> columns;
    };
    State& state(ListKind kind) { return states_[static_cast<int>(kind)]; }
    const State& state(ListKind kind) const { return states_[static_cast<int>(kind)]; }
    void reopen(ListKind kind);
    void setNavigator(Navigator group, db::DataSet* dataSet);
    void showCount(ListKind kind);

    MainData& d_;
    TagSet& tags_;
    State states_[5];
    ListKind kind_ = ListKind::Tasks;
    db::DataSet* nav_[3] = {nullptr, nullptr, nullptr};
    QString countText_;
};

// "ORDER BY" text for sort columns: each column's fields, a blank-holding name in double quotes, ASC or DESC.
QString orderText(const QList<ListColumn>& columns, const QList<SortColumn>& sort);
// The alphabet jump's condition on N."NAME 1" and its values.
db::Select withLetterFilter(db::Select statement, const QString& letters);

} // namespace q::mainwindow
