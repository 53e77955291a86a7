#pragma once
// What the detail pages are built of: sheets that read their rows only while they are in view, the kinds of box
// of the window's definition (edit, memo, date, tick, list, pick-only list, choice, text, unbound), tick lists,
// folder views, reminder bells and navigators. The page files (property_pages.cpp, admin_pages.cpp,
// contact_pages.cpp) lay the sheets out with these.
#include "mainwindow/pages/detail_pages.h"
#include "platform/ui/binding.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>

class QCheckBox;
class QFileSystemModel;
class QGridLayout;
class QPlainTextEdit;
class QToolButton;

namespace q::mainwindow {

// A drop-down list of ticks. Its text shows the ticked items between "[" and "]", separated by ","; the items come
// afresh at every drop-down (aboutToDropDown), and those the text names show ticked.
class TickListBox : public QComboBox {
    Q_OBJECT
public:
    explicit TickListBox(QWidget* parent = nullptr);
    QString text() const { return currentText(); }
    void wheelEvent(QWheelEvent* event) override; // scrolls the page unless the box has the focus
    void setText(const QString& text);
    // Replaces the items, keeping the text, and ticks the items it names.
    void setItems(const QStringList& items);
    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void aboutToDropDown();
    void ticked(); // a person ticked or unticked an item

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggle(int row);
    void showTicked();
    bool closing_ = false;
};

namespace pages {

// A sheet: one tab without tabs of its own, scrolled when the panel is smaller than its content.
class Sheet : public QScrollArea {
    Q_OBJECT
public:
    Sheet(const QString& objectName, Commands& commands);

    // The binder of a data set's editors on this sheet; it reads rows only while the sheet is in view.
    ui::Binder& on(db::DataSet& dataSet);
    void setBody(const ui::Item& body);
    // A grid is bound to its data set only while the sheet is in view.
    void addGrid(ui::DataGrid* grid, db::DataSet* dataSet, QList<ui::GridColumn> columns);
    // Gives a grid added before other columns, bound as the sheet binds it.
    void setGridColumns(ui::DataGrid* grid, QList<ui::GridColumn> columns);
    // A button of a later subject: enabled once its handler is connected.
    void addCommandButton(QPushButton* button, const QString& handler);

    void setInView(bool inView);
    bool inView() const { return inView_; }

private:
    struct BoundGrid {
        ui::DataGrid* grid;
        db::DataSet* dataSet;
        QList<ui::GridColumn> columns;
    };
    Commands& commands_;
    QHash<db::DataSet*, ui::Binder*> binders_;
    QList<BoundGrid> grids_;
    QList<std::pair<QPushButton*, QString>> commandButtons_;
    bool inView_ = false;
};

// A folder's files, sorted, with "Open" (and a double-click) through the shell: the correspondence folder and the
// standard document templates.
class FolderView : public QListView {
    Q_OBJECT
public:
    FolderView(const QString& objectName, QWidget* parent = nullptr);
    void setFolder(const QString& folder);
    QString folder() const { return folder_; }
    // The path of the selected file; empty when none is.
    QString selectedFile() const;

private:
    void openSelected();
    QFileSystemModel* model_;
    QString folder_;
};

// What a box is like beyond its kind: its length limit, letter case, hint, width in characters.
struct Box {
    int max = 0;
    bool upper = false;
    QString hint;
    int chars = 0; // a fixed width for about so many characters; 0 lets it grow
};

// The builder of the pages: the kinds of box of the window's definition, each registered under its name.
class Kit {
public:
    // The pages keep the kit as long as they live: the handlers of the boxes it makes refer to it.
    Kit(DetailPages& pages, MainContext& context);

    MainContext& c;
    MainData& d;

    Sheet* sheet(const QString& objectName);
    // A tab set of sheets (or pages) with the captions given.
    QTabWidget* tabs(const QString& objectName, const QList<std::pair<QString, QWidget*>>& sheets);

    // Bound editors. `name` is the component's name; empty names it after its table and field.
    QLineEdit* edit(Sheet* s, db::DataSet& ds, const QString& field, const QString& name = {}, const Box& box = {});
    QLineEdit* money(
        Sheet* s, db::DataSet& ds, const QString& field, const QString& name = {}, const Box& box = {}, int dp = 0);
    QLineEdit* number(Sheet* s, db::DataSet& ds, const QString& field, const QString& name = {}, const Box& box = {});
    ui::DateBox* date(Sheet* s, db::DataSet& ds, const QString& field, const QString& name = {}, const Box& box = {});
    QLineEdit* time(Sheet* s, db::DataSet& ds, const QString& field, const QString& name = {}, const Box& box = {});
    QCheckBox* tick(Sheet* s, db::DataSet& ds, const QString& field, const QString& caption, const QString& name = {});
    // A list the user may type into; `file` lists load their items at each drop-down (pickListOf).
    ui::DropDownBox* list(Sheet* s, db::DataSet& ds, const QString& field, const QString& name,
        const QStringList& items = {}, const Box& box = {});
    // A list restricted to its items.
    ui::DropDownBox* pickOnly(Sheet* s, db::DataSet& ds, const QString& field, const QString& name,
        const QStringList& items, const Box& box = {});
    // A memo of a few lines; `lines` 0 lets it take the height there is.
    QPlainTextEdit* memo(Sheet* s, db::DataSet& ds, const QString& field, const QString& name = {}, const Box& box = {},
        bool spellCheck = true, int lines = 5);
    // F7 checks the spelling of the box.
    void spellCheck(QWidget* box);
    // A read-only display of a field.
    QLabel* text(Sheet* s, db::DataSet& ds, const QString& field, const QString& name = {},
        std::function<QString(const Value&)> format = {});
    // A radio group that stores the chosen item's text.
    QWidget* choice(Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const QStringList& items);

    // Unbound boxes, filled and read by code.
    QLineEdit* unbound(const QString& name, const Box& box = {}, bool amount = false);
    ui::DropDownBox* unboundList(const QString& name, const Box& box = {});
    TickListBox* tickList(const QString& name);
    QLabel* label(const QString& name, const QString& text = {});
    QLabel* bell(const QString& name);
    // An empty frame for a picture viewer, named as the viewer.
    QWidget* pictureFrame(const QString& name, QSize size);

    // A button that another part of the window hooks by its name, or connects through its handler.
    QPushButton* button(const QString& caption, const QString& name, const QString& hint = {}, int tag = 0,
        const QString& handler = {});
    // The UNIT and NUMBER boxes: they show the right-aligned stored text without its leading blanks.
    QLineEdit* addressNumber(Sheet* s, db::DataSet& ds, const QString& field, const QString& name, const Box& box);
    // A button whose behaviour is the pages' own.
    QPushButton* ownButton(const QString& caption, const QString& name, const QString& hint = {});
    // A button of a later subject: disabled until its handler is connected.
    QPushButton* command(Sheet* s, const QString& caption, const QString& name, const QString& handler, int tag = 0,
        const QString& hint = {});
    // "Edit list": opens the pick-list file of its Tag with the shell.
    QPushButton* editList(const QString& name, int tag, const QString& caption = QStringLiteral("Edit list"));
    // Prior and next over the current person's properties; hidden while there is only one.
    QWidget* activityNavigator(Sheet* s, const QString& name);

    // A grid over a data set, bound while its sheet is in view.
    ui::DataGrid* grid(Sheet* s, const QString& name, db::DataSet& ds, QList<ui::GridColumn> columns);

    // Connects a list's drop-down to its pick-list file.
    void loadAtDropDown(ui::DropDownBox* box);
    void addFill(Sheet* s, const QList<db::DataSet*>& sources, std::function<void()> run);
    template <typename T> T* named(const QString& name) const { return qobject_cast<T*>(pages_.named_.value(name)); }

private:
    QString register_(QWidget* editor, db::DataSet& ds, const QString& field, const QString& name);
    void dress(QWidget* editor, const Box& box);

    DetailPages& pages_;
};

// Layout helpers beyond the layout builder: a grid of cells, rows of labelled boxes in aligned columns, a box with
// a unit after it, a heading.
QGridLayout* grid(const QList<QList<ui::Item>>& rows, int spacing = 8);
using Labelled = std::pair<QString, ui::Item>;
// Each row holds pairs of a label and its box; the labels of one column stand right-aligned before their boxes.
// The boxes keep their own widths and the room left stays at the right; with `growLast` the boxes of the last
// column take it.
QGridLayout* fields(const QList<QList<Labelled>>& rows, bool growLast = false);
ui::Item withUnit(QWidget* box, const QString& unit);
QLabel* heading(const QString& text);

// The pages, one function per page group.
QWidget* generalPage(Kit& k); // "General details"
QWidget* residentialPage(Kit& k);
QWidget* businessPage(Kit& k);
QWidget* commercialPage(Kit& k);
QWidget* ruralPage(Kit& k);
QWidget* lifeStylePage(Kit& k);
QWidget* administrationPage(Kit& k);
QWidget* activityPage(Kit& k);
QWidget* contactPage(Kit& k);

} // namespace pages
} // namespace q::mainwindow
