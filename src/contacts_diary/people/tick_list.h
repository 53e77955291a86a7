#pragma once
// A list of rows with a tick box each, over a data set: a row's text is made when it comes into view, and the
// ticks are kept by the rows' keys. The who-saw-what window writes each tick at once; the new buyer window keeps
// them until it saves.
#include "platform/base/value.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QSet>

#include <functional>

namespace q::db {
class DataSet;
}

namespace q::contacts_diary {

class TickModel : public QAbstractListModel {
    Q_OBJECT
public:
    using RowText = std::function<QString(const db::DataSet& rows, int row)>;
    explicit TickModel(QObject* parent = nullptr);

    // The rows (open), how a row reads, the field that keys it, and the keys ticked at first.
    void bind(db::DataSet* rows, RowText text, const QString& keyField, QSet<qint64> ticked = {});
    // Runs when a person ticks (true) or unticks a row; answers whether the change stands. Without it every
    // change stands.
    std::function<bool(qint64 key, bool ticked)> onToggle;

    qint64 keyAt(int row) const;
    bool isTicked(int row) const;
    // The keys ticked, in the rows' order.
    QList<qint64> tickedInOrder() const;
    void untickAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QPointer<db::DataSet> rows_;
    RowText text_;
    QString keyField_;
    QSet<qint64> ticked_;
    int count_ = 0;
};

class TickList : public QListView {
    Q_OBJECT
public:
    explicit TickList(QWidget* parent = nullptr);
    TickModel* ticks() const { return model_; }

private:
    TickModel* model_;
};

} // namespace q::contacts_diary
