#pragma once
// The detail pages `PageControl2`: nine top-level pages, six of them with sheets of their own, that show the
// current property, its owner and the owner's contact data through the window's data sets. Whatever row the
// current list rests on is what they show.
//
// Only the sheet in view reads its rows: the editors of the other sheets are bound through binders that wait
// while their sheet is out of sight, and the unbound boxes of a sheet are filled when it comes into view. Moving
// through a list so costs the rows of the sheet that a person looks at, and nothing else.
//
// Every editor carries the objectName that the window's definition gives it (`unum1`, `sub`, `housesqm1`,
// `venagent` ...); one that has none is named after its table and field ("property.GARDEN"), and a second box of
// the same field on a later page gets "#2", "#3" ("property.BUILT#2" on "Rural"). editors() finds them all.
// Buttons whose behaviour belongs to another part of the window run the handler of their name through Commands
// (`BitBtn12` runs "BitBtn12Click"); those of a later subject stay disabled until their handler is connected.
#include "mainwindow/main_context.h"
#include "mainwindow/pages/agency_display.h"
#include "mainwindow/pages/display.h"

#include <QHash>
#include <QPointer>
#include <QTabWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace q::db {
class DataSet;
}
namespace q::ui {
class DropDownBox;
class FocusRules;
class SpellChecker;
struct GridColumn;
} // namespace q::ui

namespace q::mainwindow {

class MainData;
class Tproperties;
class TickListBox;

namespace pages {
class Kit;
class Sheet;
class FolderView;
} // namespace pages

// The top-level pages in their design order: TabSheet4, TabSheet5, TabSheet22, TabSheet14, TabSheet28,
// TabSheet19, TabSheet6, TabSheet7, TabSheet8.
enum class Page { General, Residential, Business, Commercial, Rural, LifeStyle, Administration, Activity, Contact };

class DetailPages : public QTabWidget {
    Q_OBJECT
public:
    explicit DetailPages(MainContext& context, QWidget* parent = nullptr);
    ~DetailPages() override;

    // The pages of a window (the ones its data belongs to); null before they are built.
    static DetailPages* of(const MainContext& context);

    // The "Details" panel whose visibility is that of the pages; without one the pages themselves.
    void setPanel(QWidget* panel);
    bool isShown() const;
    void showDetails();
    void hideDetails();

    // Opening a record: the property or appraisal list, the owner list, the contact list (which opens it on the
    // Activity page).
    void PropertyDetails();
    void OwnerDetails();
    void ContactDetails();
    // The list cursor moved (the property and appraisal lists, the owner list, the contact list).
    void PropertyListRowUpdate();
    void OwnerListRowUpdate();
    void BuyerListRowUpdate();

    // Shows the pages that fit the current property's type, captions the Activity page and opens `open`; with
    // `resetSubPages` the first sheet of the General, Business, Rural, Administration and Contact pages.
    void TabDisplay(Page open, bool resetSubPages);
    // The user switched to another top-level page.
    void PageControl2Change();
    // The agency display and the responsible salesperson, from the keys.
    void setagencyDetails();
    // The unbound unit boxes, from the stored areas.
    void displayareas();
    // Suits the "Purchasing preferences" sheet to the buyer's wanted type.
    void ShowBuyerNeeds();
    // The type box changed, or was left.
    void proptypeChange();
    void proptypeExit();
    // The "Business source" tick list was left: its ticked items are stored with the person.
    void BsourceExit();
    // The Activity page's navigators and caption; the contact page's caption.
    void showActivityCaption();
    void setActivityNavigatorsVisible(bool visible);
    void setContactPageCaption(const QString& caption);
    void showResponsibleRep();
    // Points the correspondence view at the current property's folder.
    void showCorrespondenceFolder();

    QWidget* page(Page which) const;
    Page currentPage() const;
    // The sheet in view, or null while the pages are hidden.
    QWidget* sheetInView() const;
    // Every editor of a field ("property", "BUILT"), in page order.
    QList<QWidget*> editors(const QString& table, const QString& field) const;
    // The choices of the pending-task list's "Reponsibility" column, as last built.
    QStringList pendingTaskOwners() const { return taskOwners_; }
    // The columns of the pending-task list `DBTodoList2`, which its sheet binds while in view.
    void setPendingTaskColumns(const QList<ui::GridColumn>& columns);
    PartyNames& partyNames() { return names_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class pages::Kit;
    struct Fill {
        pages::Sheet* sheet = nullptr; // null: filled whenever the pages are shown
        std::function<void()> run;
        bool stale = true;
    };
    int addFill(pages::Sheet* sheet, const QList<db::DataSet*>& sources, std::function<void()> run);
    // Runs a fill now when its sheet is in view (or it has none), else leaves it for when the sheet comes into view.
    void runFill(int fill);
    template <typename T> T* named(const QString& name) const { return qobject_cast<T*>(named_.value(name)); }
    void scheduleRefresh();
    void refresh();
    void markAllStale();
    void updateView();
    pages::Sheet* currentLeaf() const;
    void openDetails(bool fromPropertyList);
    void linkRecordTables();
    void addFills();
    void fillPendingTasks();
    void fillAreas();
    void fillFarmBoxes(bool crops, bool rain);
    void fillAgencies();
    void setBoxText(const QString& name, const QString& text);
    void showPage(Page which, bool visible);
    void setCaption(Page which, const QString& caption);

    MainContext c_;
    MainData& d_;
    // The builder of the boxes; its handlers live as long as the boxes.
    std::unique_ptr<pages::Kit> kit_;
    PartyNames names_;
    std::unique_ptr<ui::SpellChecker> spelling_;
    QPointer<QWidget> panel_;
    bool open_ = false;
    ui::FocusRules* focus_ = nullptr;
    QHash<Page, QWidget*> pages_;
    QHash<QString, QTabWidget*>
        tabSets_; // PageControl3, PageControl5, ruralsub, PageControl4, xpPageControl1, PageControl1
    QHash<QString, QWidget*> named_; // unbound boxes, labels and sheets by name
    QHash<QString, QList<QWidget*>> editors_; // by "TABLE.FIELD", in page order
    QList<pages::Sheet*> sheets_;
    QList<Fill> fills_;
    pages::Sheet* inView_ = nullptr;
    bool refreshPending_ = false;
    bool closing_ = false; // the boxes are going: nothing comes into view any more
    bool typeJustChanged_ = false;
    QList<QWidget*> activityNavigators_;
    QStringList taskOwners_;
    int agencyFill_ = -1, areaFill_ = -1, folderFill_ = -1, buyerFill_ = -1, responsibleFill_ = -1;
};

// Builds the detail pages into the window's detail panel and makes them the window's.
void installDetailPages(Tproperties& window);

} // namespace q::mainwindow
