#include "platform/ui/grid.h"

#include "platform/ui/binding.h"
#include "platform/ui/prompts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace q::ui {

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void DataSetModel::setDataSet(db::DataSet* dataSet, QList<GridColumn> columns)
{
    beginResetModel();
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    ds_ = dataSet;
    columns_ = std::move(columns);
    resolveFields();
    endResetModel();
    if (!ds_)
        return;
    connect(ds_, &db::DataSet::rowsChanged, this, [this] {
        beginResetModel();
        resolveFields();
        endResetModel();
    });
    connect(ds_, &db::DataSet::opened, this, [this] {
        beginResetModel();
        resolveFields();
        endResetModel();
    });
    connect(ds_, &db::DataSet::scrolled, this, [this] {
        if (!ds_ || !ds_->isOpen())
            return;
        const int r = ds_->recNo();
        if (r >= 0 && r < rows_)
            Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
    });
}

void DataSetModel::resolveFields()
{
    fieldIndex_.clear();
    rows_ = ds_ && ds_->isOpen() ? ds_->recordCount() : 0;
    for (const GridColumn& c : std::as_const(columns_))
        fieldIndex_.append(ds_ && ds_->isOpen() ? ds_->fieldIndex(c.field) : -1);
}

void DataSetModel::setColumnTitle(int column, const QString& title)
{
    if (column < 0 || column >= columns_.size() || columns_[column].title == title)
        return;
    columns_[column].title = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void DataSetModel::refreshRows()
{
    if (rows_ > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!ds_ || !ds_->isOpen() || !index.isValid())
        return {};
    const GridColumn& c = columns_.at(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.alignment);
    if (role == Qt::DecorationRole)
        return c.icon && index.row() < ds_->recordCount() ? QVariant(c.icon(*ds_, index.row())) : QVariant();
    if (role == Qt::ForegroundRole)
        return c.foreground.isValid() ? QVariant(c.foreground) : QVariant();
    if (role == Qt::EditRole) {
        if (index.row() >= ds_->recordCount())
            return {};
        if (c.editValue)
            return c.editValue(*ds_, index.row());
        const int f = fieldIndex_.value(index.column(), -1);
        if (f < 0)
            return {};
        const Value v = ds_->valueAt(index.row(), f);
        if (v.isNull())
            return QString();
        switch (ds_->columns().at(f).type) {
        case db::FieldType::Date:
            return v.toDate();
        default:
            return v.toText();
        }
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (c.rowText)
        return index.row() < ds_->recordCount() ? c.rowText(*ds_, index.row()) : QString();
    const int f = fieldIndex_.value(index.column(), -1);
    if (f < 0 || index.row() >= ds_->recordCount())
        return {};
    const Value v = ds_->valueAt(index.row(), f);
    return c.format ? c.format(v) : displayText(ds_->columns().at(f), v);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_.at(section).alignment);
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < columns_.size() && columns_.at(index.column()).write)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !ds_ || !ds_->isOpen() || !index.isValid() || index.row() >= ds_->recordCount())
        return false;
    const GridColumn& c = columns_.at(index.column());
    if (!c.write)
        return false;
    const bool written = guard(nullptr, [&] { c.write(*ds_, index.row(), value); });
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return written;
}

namespace {

// The editors of the editable columns: a drop-down for a column of choices, dates as "dd/mm/yyyy".
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(DataSetModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) { }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const GridColumn* c = column(index);
        if (c && c->choices) {
            auto* box = new QComboBox(parent);
            box->setObjectName(QStringLiteral("GridChoices"));
            box->setEditable(c->freeText);
            box->addItems(c->choices());
            return box;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* date = qobject_cast<QDateEdit*>(editor)) {
            date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            date->setCalendarPopup(true);
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor); box && column(index) && column(index)->choices) {
            const QString text = index.data(Qt::EditRole).toString();
            const int at = box->findText(text, Qt::MatchFixedString);
            if (at >= 0)
                box->setCurrentIndex(at);
            else if (box->isEditable())
                box->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor); box && column(index) && column(index)->choices) {
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const GridColumn* column(const QModelIndex& index) const
    {
        const auto& columns = model_->gridColumns();
        return index.column() >= 0 && index.column() < columns.size() ? &columns.at(index.column()) : nullptr;
    }
    DataSetModel* model_;
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this))
{
    setModel(model_);
    setItemDelegate(new GridDelegate(model_, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
        if (syncing_ || !now.isValid() || !dataSet())
            return;
        guard(this, [&] { dataSet()->setRecNo(now.row()); });
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { Q_EMIT rowActivated(i.row()); });
}

void DataGrid::bind(db::DataSet* dataSet, QList<GridColumn> columns)
{
    if (this->dataSet())
        disconnect(this->dataSet(), nullptr, this, nullptr);
    model_->setDataSet(dataSet, columns);
    const bool editable
        = std::any_of(columns.begin(), columns.end(), [](const GridColumn& c) { return bool(c.write); });
    // A double-click stays the row's command (rowActivated); a click on the current cell or F2 edits.
    setEditTriggers(editable
            ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
            : QAbstractItemView::NoEditTriggers);
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            setColumnWidth(static_cast<int>(i), columns[i].width);
    if (!dataSet)
        return;
    connect(dataSet, &db::DataSet::scrolled, this, &DataGrid::followDataSet);
    connect(dataSet, &db::DataSet::rowsChanged, this, &DataGrid::followDataSet);
    followDataSet();
}

void DataGrid::followDataSet()
{
    db::DataSet* ds = dataSet();
    if (!ds || !ds->isOpen())
        return;
    const int r = ds->recNo();
    syncing_ = true;
    if (r >= 0 && r < model_->rowCount()) {
        const QModelIndex i = model_->index(r, std::max(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(i);
    }
    syncing_ = false;
}

} // namespace q::ui
