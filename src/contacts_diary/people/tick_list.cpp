#include "contacts_diary/people/tick_list.h"

#include "platform/db/dataset.h"

namespace q::contacts_diary {

TickModel::TickModel(QObject* parent) : QAbstractListModel(parent)
{
}

void TickModel::bind(db::DataSet* rows, RowText text, const QString& keyField, QSet<qint64> ticked)
{
    beginResetModel();
    rows_ = rows;
    text_ = std::move(text);
    keyField_ = keyField;
    ticked_ = std::move(ticked);
    count_ = rows_ && rows_->isOpen() ? rows_->recordCount() : 0;
    endResetModel();
}

qint64 TickModel::keyAt(int row) const
{
    return rows_ && row >= 0 && row < count_ ? rows_->valueAt(row, keyField_).toInteger() : -1;
}

bool TickModel::isTicked(int row) const
{
    return row >= 0 && row < count_ && ticked_.contains(keyAt(row));
}

QList<qint64> TickModel::tickedInOrder() const
{
    QList<qint64> out;
    if (ticked_.isEmpty())
        return out;
    for (int r = 0; r < count_; ++r)
        if (const qint64 k = keyAt(r); ticked_.contains(k) && !out.contains(k))
            out.append(k);
    return out;
}

void TickModel::untickAll()
{
    ticked_.clear();
    if (count_ > 0)
        Q_EMIT dataChanged(index(0), index(count_ - 1), {Qt::CheckStateRole});
}

int TickModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count_;
}

QVariant TickModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !rows_ || index.row() >= count_)
        return {};
    if (role == Qt::DisplayRole)
        return text_ ? text_(*rows_, index.row()) : QString();
    if (role == Qt::CheckStateRole)
        return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TickModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= count_)
        return false;
    const bool tick = value.toInt() == Qt::Checked;
    const qint64 key = keyAt(index.row());
    if (tick == ticked_.contains(key))
        return true;
    // The tick shows what is stored: a change that could not be written goes back.
    if (onToggle && !onToggle(key, tick))
        return false;
    if (tick)
        ticked_.insert(key);
    else
        ticked_.remove(key);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TickModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

TickList::TickList(QWidget* parent) : QListView(parent), model_(new TickModel(this))
{
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setSpacing(1);
}

} // namespace q::contacts_diary
