#pragma once
// The virtual grid: a table view over a data set that asks only for the rows in view, so a list of any length
// shows at once. Its selection is the data set's current row, both ways.
#include "platform/db/dataset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QTableView>

#include <functional>

namespace q::ui {

struct GridColumn {
    QString title;
    QString field;
    int width = 0; // pixels; 0 sizes to the title
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::function<QString(const Value&)> format; // the cell's text; by the field's type when empty
    // The cell's text from the whole row (a column over several fields); takes the place of field and format.
    std::function<QString(const db::DataSet&, int row)> rowText;
    // A picture in the cell (a mark); none when it answers a null icon.
    std::function<QIcon(const db::DataSet&, int row)> icon;
    QColor foreground; // the text's colour; the palette's when invalid

    // In-place editing. A column with `write` is edited in place (a click on the current cell, F2, or typing): the
    // editor starts with `editValue` (the field's value when not given) and, when `choices` is given, is a
    // drop-down of them (taking typed text too when `freeText`). `write` puts the edited value into the row; an
    // error it throws is shown, and the row keeps its value.
    std::function<void(db::DataSet&, int row, const QVariant& value)> write;
    std::function<QVariant(const db::DataSet&, int row)> editValue;
    std::function<QStringList()> choices;
    bool freeText = false;

    GridColumn& right()
    {
        alignment = Qt::AlignRight | Qt::AlignVCenter;
        return *this;
    }
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);

    void setDataSet(db::DataSet* dataSet, QList<GridColumn> columns);
    db::DataSet* dataSet() const { return ds_; }
    const QList<GridColumn>& gridColumns() const { return columns_; }

    // Changes a column's title in place (sort marks), without reading the rows again.
    void setColumnTitle(int column, const QString& title);
    // Repaints every row in view (marks changed).
    void refreshRows();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    void resolveFields();
    QPointer<db::DataSet> ds_;
    QList<GridColumn> columns_;
    QList<int> fieldIndex_;
    int rows_ = 0;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void bind(db::DataSet* dataSet, QList<GridColumn> columns);
    db::DataSet* dataSet() const { return model_->dataSet(); }
    DataSetModel* gridModel() const { return model_; }

Q_SIGNALS:
    void rowActivated(int row); // double-click or Enter

private:
    void followDataSet();
    DataSetModel* model_;
    bool syncing_ = false;
};

} // namespace q::ui
