#pragma once
// The virtual grid: a table view over a data set that asks only for the rows in view, so a list of any length
// shows at once. Its selection is the data set's current row, both ways.
#include "platform/db/dataset.h"

#include <QAbstractTableModel>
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

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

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
