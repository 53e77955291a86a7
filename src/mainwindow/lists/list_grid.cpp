#include "mainwindow/lists/list_grid.h"

#include "mainwindow/lists/tag_set.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/prompts.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace q::mainwindow {

ListGrid::ListGrid(const QString& objectName, ListKind kind, CurrentList& lists, TagSet& tags, QWidget* parent)
    : ui::DataGrid(parent), kind_(kind), lists_(lists), tags_(tags)
{
    setObjectName(objectName);
    tag_ = subjectOf(kind) == Subject::People ? 1 : 0;
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    if (subjectOf(kind) == Subject::People)
        verticalHeader()->setDefaultSectionSize(2 * fontMetrics().height() + 8);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0)
            return;
        // Shift held with the click itself counts, wherever the keyboard focus was.
        const bool addToOrder = multiColumnSort_ || QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
        ui::guard(this, [&] { lists_.sortBy(kind_, section, addToOrder); });
    });
    connect(&lists_, &CurrentList::listShown, this, [this](ListKind k) {
        if (k == kind_)
            rebind();
    });
    connect(&tags_, &TagSet::changed, this, [this] { gridModel()->refreshRows(); });
    rebind();
}

void ListGrid::rebind()
{
    const QList<ListColumn> columns = lists_.columns(kind_);
    db::Query& q = lists_.query(kind_);
    const bool sameColumns = dataSet() == &q && columns.size() == columns_.size()
        && std::equal(columns.begin(), columns.end(), columns_.begin(),
            [](const ListColumn& a, const ListColumn& b) { return a.field == b.field && a.title == b.title; });
    if (!sameColumns) {
        columns_ = columns;
        QList<ui::GridColumn> grid;
        ui::GridColumn mark;
        mark.width = 22;
        mark.icon = [this](const db::DataSet& rows, int row) {
            if (tags_.isEmpty() || tags_.list() != kind_)
                return QIcon();
            const int f = rows.fieldIndex(keyFieldOf(kind_));
            return f >= 0 && tags_.contains(rows.valueAt(row, f).toInteger())
                ? ui::themeIcon(QStringLiteral("emblem-checked"))
                : QIcon();
        };
        grid.append(mark);
        for (const ListColumn& c : std::as_const(columns)) {
            ui::GridColumn g;
            g.title = c.title;
            g.field = c.field;
            g.width = c.width;
            if (c.right)
                g.right();
            if (c.twoLines)
                g.rowText = [](const db::DataSet& rows, int row) {
                    const QString second = rows.valueAt(row, QStringLiteral("NAME 2")).toText();
                    const QString first = rows.valueAt(row, QStringLiteral("NAME 1")).toText();
                    return second.isEmpty() ? first : first + QLatin1Char('\n') + second;
                };
            if (c.link)
                g.foreground = palette().color(QPalette::Link);
            grid.append(g);
        }
        bind(&q, grid);
        horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    } else {
        gridModel()->setDataSet(&q, gridModel()->gridColumns());
    }
    showSortMarks();
}

void ListGrid::showSortMarks()
{
    const QList<SortColumn> sort = lists_.sortColumns(kind_);
    for (int i = 0; i < columns_.size(); ++i) {
        QString title = columns_[i].title;
        for (int r = 0; r < sort.size(); ++r)
            if (sort[r].column == i + 1) {
                title += sort[r].descending ? QStringLiteral("  \u25BC") : QStringLiteral("  \u25B2");
                if (sort.size() > 1)
                    title += QString::number(r + 1);
            }
        gridModel()->setColumnTitle(i + 1, title);
    }
}

void ListGrid::removeTags()
{
    tagMode_ = false;
    tags_.clear();
    gridModel()->refreshRows();
}

qint64 ListGrid::valueToTag() const
{
    db::DataSet* rows = dataSet();
    if (!rows || rows->isEmpty())
        return -1;
    const Value v = rows->value(tag_ == 1 ? QStringLiteral("NAMEID") : QStringLiteral("ID"));
    return v.isNull() ? -1 : v.toInteger();
}

void ListGrid::clickRow(int row)
{
    db::DataSet* rows = dataSet();
    if (!rows || row < 0 || row >= rows->recordCount())
        return;
    if (rows->recNo() != row)
        rows->setRecNo(row);
    const qint64 key = valueToTag();
    if (key < 0)
        return;
    if (tagMode_) {
        if (tagStartPending_)
            tagStartPending_ = false;
        tags_.tag(kind_, key);
    } else if (tags_.list() == kind_) {
        tags_.untag(key);
    }
}

void ListGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Control:
        if (!tagMode_)
            tagMode_ = tagStartPending_ = true;
        break;
    case Qt::Key_Shift:
        multiColumnSort_ = true;
        break;
    case Qt::Key_Escape:
        ui::guard(this, [this] { removeTags(); });
        return;
    default:
        break;
    }
    ui::DataGrid::keyPressEvent(event);
}

void ListGrid::keyReleaseEvent(QKeyEvent* event)
{
    tagMode_ = false;
    if (event->key() == Qt::Key_Shift)
        multiColumnSort_ = false;
    ui::DataGrid::keyReleaseEvent(event);
}

void ListGrid::focusOutEvent(QFocusEvent* event)
{
    // A key released elsewhere is never heard here.
    tagMode_ = false;
    multiColumnSort_ = false;
    ui::DataGrid::focusOutEvent(event);
}

void ListGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // The modifiers of the click itself count, so that tagging works however the keys reached the window.
    tagMode_ = tagMode_ || event->modifiers().testFlag(Qt::ControlModifier);
    multiColumnSort_ = event->modifiers().testFlag(Qt::ShiftModifier);
    if (tagMode_ && at.isValid()) {
        ui::guard(this, [&] { clickRow(at.row()); });
        event->accept();
        return;
    }
    ui::DataGrid::mousePressEvent(event);
    if (at.isValid())
        ui::guard(this, [&] { clickRow(at.row()); });
}

} // namespace q::mainwindow
