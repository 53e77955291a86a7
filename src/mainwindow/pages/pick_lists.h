#pragma once
// Pick lists: most lists of the detail pages read their items afresh from a text file in the data root's "text
// files" folder each time they drop down, so that a list the agency edits shows on every workstation at its next
// drop-down. The agency lists read the `agents` table instead.

#include <QString>
#include <QStringList>

namespace q::ui {
class DropDownBox;
}

namespace q::mainwindow {

// How a list shows the items of its file.
struct PickList {
    QString file; // under "text files", any letter case
    bool sorted = false;
    int rows = 0; // rows of the drop-down: a number, or 0 for as many as there are items, or -1 to keep its own
};

// The pick list of a list box, by the box's objectName; none for a box that has no file.
const PickList* pickListOf(const QString& objectName);

// The lines of a pick-list file, one item each, in the file's order; blank lines are blank items and repeated
// lines repeated items. Throws q::Error ("Cannot open file ...") when it cannot be read.
QStringList readPickList(const QString& dataRoot, const QString& file);

// The items as a list shows them: sorted without regard to case, or in the file's order.
QStringList shownItems(QStringList items, bool sorted);

// The file of the buyer's wanted-style list for the wanted type (upper-cased first): "style.txt" for a residential,
// empty or life-style type, "Busstyle.txt" for a business, "comstyle.txt" for commercial/industrial; none for
// rural or any other type.
QString wantedStyleFile(const QString& buyerType);
// The buyer's land-use list reads "mylanduse.txt" only for a rural or life-style wanted type.
bool wantsLandUseList(const QString& buyerType);

// The file that an "Edit list" button opens, by its Tag; the buyer's style button (Tag 9) follows the text of the
// buyer's type box as written. Empty for an unknown Tag.
QString editListFile(int tag, const QString& buyerTypeText = {});

// The drop-down height of a tick list: 13 pixels a row plus 3, at most 500.
int tickListHeight(int items);

// Loads a list box's items: empties the list, puts the items in, keeps the box's text and sets the rows of the
// drop-down (0: as many as items; -1: keep).
void fillList(ui::DropDownBox* box, const QStringList& items, int rows);

} // namespace q::mainwindow
