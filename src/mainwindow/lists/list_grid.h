#pragma once
// A list grid of the main window: the mark column, the list's columns, header clicks that re-order the list
// (with Shift, after the columns it is ordered by already), and tagging: with Ctrl held each click tags the row,
// a plain click on a tagged row untags it, Esc clears the tag set.
#include "mainwindow/lists/current_list.h"
#include "platform/ui/grid.h"

namespace q::mainwindow {

class TagSet;

class ListGrid : public ui::DataGrid {
    Q_OBJECT
public:
    // The grid's Tag says where a tagged value comes from: 0 the row's ID, 1 its NAMEID, 2 the ID of the
    // properties matched to a buyer.
    ListGrid(const QString& objectName, ListKind kind, CurrentList& lists, TagSet& tags, QWidget* parent = nullptr);

    ListKind kind() const { return kind_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool tagMode() const { return tagMode_; }
    bool multiColumnSort() const { return multiColumnSort_; }

    // RemoveTag on this grid: tag mode off, marks gone, tag set emptied.
    void removeTags();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void rebind();
    void showSortMarks();
    void clickRow(int row);
    qint64 valueToTag() const;

    ListKind kind_;
    CurrentList& lists_;
    TagSet& tags_;
    int tag_ = 0;
    bool tagMode_ = false;
    bool tagStartPending_ = false;
    bool multiColumnSort_ = false;
    QList<ListColumn> columns_;
};

} // namespace q::mainwindow
